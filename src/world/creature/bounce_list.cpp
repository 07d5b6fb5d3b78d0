#include "world/creature/bounce_list.h"

#include <algorithm>

#include "net/messages/effect_messages.h"
#include "video/palette.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/projectile.h"
#include "world/visuals/visual_effect.h"

namespace {

constexpr uint32_t BOUNCE_TEXT_COLOR = 0xBED7D7;
constexpr int BOUNCE_TEXT_CHANNEL = 15;
constexpr const char* TURNING_ANIMATION = "spsturni";
constexpr uint32_t TURNING_CELL_FLAGS = 0x8;
constexpr int32_t TURNING_HEIGHT = 32;

}  // namespace

void CBounceEntry::FreeProjectile::operator()(CProjectile* projectile) const { delete projectile; }

void CBounceList::Add(std::unique_ptr<CGameEffect> effect, CGameSprite* creature, const CBounceOutcome& outcome) {
    if (!effect || !creature) return;
    // Whatever flies back comes from the creature, towards whoever cast it.
    const int32_t casterId = effect->m_sourceId;
    effect->m_sourcePoint = creature->GetPos();
    effect->m_sourceId = effect->m_sourceTargetId = creature->GetId();

    // Another effect of a spell already caught rides back with it, whatever caught it; only a spell not yet
    // caught is held to one text for each kind of catch in an update.
    const auto carrier = std::ranges::find_if(m_entries, [&](const CBounceEntry& entry) {
        return entry.m_projectile && entry.m_projectile->GetProjectileType() == effect->m_projectileType &&
               entry.m_projectile->m_sourceId == casterId;
    });
    if (carrier != m_entries.end()) {
        carrier->m_projectile->AddEffect(std::move(effect));
        return;
    }
    if (std::ranges::any_of(m_entries, [&](const CBounceEntry& entry) { return entry.m_text == outcome.m_text; }))
        return;

    CBounceEntry& entry = m_entries.emplace_back();
    static_cast<CBounceOutcome&>(entry) = outcome;
    entry.m_projectile.reset(
        CProjectile::DecodeProjectile(static_cast<uint16_t>(effect->m_projectileType + 1), creature, 1, nullptr));
    if (!entry.m_projectile) return;
    entry.m_projectile->m_sourceId = casterId;
    entry.m_projectile->AddEffect(std::move(effect));
}

void CBounceList::Process(CGameSprite* creature) {
    int32_t lastCasterId = NO_OBJECT;
    bool turned = false;
    while (!m_entries.empty()) {
        CBounceEntry entry = std::move(m_entries.front());
        m_entries.pop_front();
        if (!entry.m_projectile) continue;
        CGameObject* caster = FindObject(entry.m_projectile->m_sourceId);
        if (!caster) continue;
        lastCasterId = caster->GetId();

        if (entry.m_text != -1) {
            creature->DisplayTextRef(
                creature->GetNameRef(), static_cast<uint32_t>(entry.m_text),
                CVidPalette::RANGE_COLORS[creature->m_baseStats.m_colors[CGameSprite::COLOR_MAJOR]], BOUNCE_TEXT_COLOR,
                BOUNCE_TEXT_CHANNEL, true);
        }
        if (entry.m_textOnly) continue;

        if (entry.m_level > 0) {
            creature->m_equipedEffectList.ModifyAllOfType(entry.m_protectionOpcode, -entry.m_level, true);
            creature->m_timedEffectList.ModifyAllOfType(entry.m_protectionOpcode, -entry.m_level, true);
            creature->m_rebuild.m_bEffectsChanged = true;
        }
        if (!entry.m_absorbed && creature->GetArea()) {
            CProjectile& projectile = *entry.m_projectile;
            const int32_t height = projectile.DetermineHeight(creature);
            PostMessage(CMessageFireProjectile(projectile.GetProjectileType(), caster->GetId(), caster->GetPos(),
                                               height, creature->GetId(), creature->GetId()));
            // The area owns it once it flies.
            entry.m_projectile.release()->Fire(creature->GetArea(), creature->GetId(), caster->GetId(),
                                               caster->GetPos(), height, 0);
            turned = true;
        }
        if (entry.m_restoreSpell) {
            CGameEffectBase record;
            record.m_opcode = OPCODE_REMEMORIZE_SPELL;
            record.m_param1 = entry.m_level;
            std::unique_ptr<CGameEffect> rememorize = CGameEffect::DecodeRecord(record);
            if (rememorize) {
                rememorize->m_sourceId = rememorize->m_sourceTargetId = creature->GetId();
                creature->AddEffect(std::move(rememorize), CGameAIBase::EFFECT_LIST_TIMED, true, true);
            }
        }
    }
    if (turned) ShowTurning(creature, lastCasterId);
}

// The creature's protection flares once, however many spells it sent back,
// turned towards the last caster.
void CBounceList::ShowTurning(CGameSprite* creature, int32_t casterId) {
    CGameArea* area = creature->GetArea();
    const CGameObject* caster = FindObject(casterId);
    if (!area) return;
    CVEFVidCellFile file(TURNING_ANIMATION);
    std::unique_ptr<CVEFVidCell> made = file.GetVEFVidCell();
    auto visual = std::make_unique<CVisualEffect>();
    visual->m_targetId = creature->GetId();
    visual->m_targetPoint = creature->GetPos();
    visual->m_followMode = 1;
    CVisualEffect* shown =
        CVisualEffect::Activate(std::move(visual), area, creature->GetPos(), TURNING_HEIGHT, CGameObject::LIST_FRONT);
    if (!shown || !made) return;
    if (caster)
        made->m_direction = made->m_nDirection = CGameSprite::GetDirection(creature->GetPos(), caster->GetPos());
    made->m_sequenceFlags = TURNING_CELL_FLAGS;
    made->m_continuous = 1;
    shown->AddCell(std::move(made), CGameObject::LIST_FRONT, false);
}
