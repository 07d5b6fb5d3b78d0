// What an effect does beyond its own creature: cast a spell on the effect's behalf, and play a sound.
#include "app/tavosh_mivrel.h"
#include "net/messages/effect_messages.h"
#include "net/messages/sound_messages.h"
#include "sound/sound.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/effect_services.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/projectile.h"
#include "world/rules/spell.h"

namespace {

using Effect = CGameEffect;

constexpr uint16_t NO_PROJECTILE = 0;
constexpr uint32_t NO_NAME = UINT32_MAX;
constexpr uint32_t PROJECTILE_FLAG_KEEPS_RESISTANCE = 0x10;  // its effects still meet magic resistance
constexpr uint8_t SOUND_CHANNEL = 15;

using enum CGameEffectBase::TargetType;

// These two show a creature outside the world: what they cast at it takes effect at once.
bool OnCharacterScreens() {
    return g_pTavoshMivrel &&
           (g_pTavoshMivrel->IsActive(Screen::Character) || g_pTavoshMivrel->IsActive(Screen::CreateChar));
}

// The last ability, in file order, that a caster of that level may use; the first if none.
int AbilityForLevel(const CSpell& spell, uint32_t level) {
    int chosen = 0;
    for (int index = 0; index < spell.GetAbilityCount(); ++index) {
        if (spell.GetAbility(index)->minCasterLevel <= level) chosen = index;
    }
    return chosen;
}

class SpellDelivery {
public:
    SpellDelivery(CGameSprite& creature, CProjectile* projectile) : m_creature(creature), m_projectile(projectile) {}

    void Deliver(std::unique_ptr<CGameEffect> effect) {
        const bool viaProjectile = m_projectile && !OnCharacterScreens();
        switch (effect->m_targetType) {
            case TARGET_CREATURE:
                effect->m_resistFlags |= Effect::RESIST_IGNORE_MAGIC_RESISTANCE;
                if (viaProjectile) {
                    const int32_t source = effect->m_sourceId;
                    const int32_t target = effect->m_sourceTargetId;
                    PostMessage(CMessageAddEffect(std::move(effect), source, target));
                } else {
                    ToCreature(std::move(effect));
                }
                return;
            case TARGET_BY_PROJECTILE:
                if (!m_projectile) {
                    effect->m_resistFlags |= Effect::RESIST_IGNORE_MAGIC_RESISTANCE;
                    ToCreature(std::move(effect));
                    return;
                }
                if (!(m_projectile->GetResourceFlags() & PROJECTILE_FLAG_KEEPS_RESISTANCE) &&
                    m_creature.GetAIType().OfType(m_projectile->GetTargetType())) {
                    effect->m_resistFlags |= Effect::RESIST_IGNORE_MAGIC_RESISTANCE;
                }
                ToProjectileOrCreature(std::move(effect), viaProjectile);
                return;
            case TARGET_PROJECTILE_OR_CREATURE:
                effect->m_resistFlags |= Effect::RESIST_IGNORE_MAGIC_RESISTANCE;
                ToProjectileOrCreature(std::move(effect), viaProjectile);
                return;
            case TARGET_PARTY:
                ToMany(*effect, [&](const Effect& copy) { m_creature.ApplyEffectToParty(copy); });
                return;
            case TARGET_AREA: ToArea(*effect, false, std::nullopt, nullptr); return;
            case TARGET_AREA_BUT_PARTY: ToArea(*effect, true, std::nullopt, nullptr); return;
            case TARGET_OWN_SIDE:
                if (Game().IsPartyMember(effect->m_sourceTargetId)) {
                    ToMany(*effect, [&](const Effect& copy) { m_creature.ApplyEffectToParty(copy); });
                } else {
                    ToArea(*effect, false, m_creature.GetAIType().m_nSpecific, nullptr);
                }
                return;
            case TARGET_OWN_KIND: ToArea(*effect, false, m_creature.GetAIType().m_nSpecific, nullptr); return;
            case TARGET_AREA_BUT_CREATURE: ToArea(*effect, false, std::nullopt, &m_creature); return;
            default: return;  // reaches no one
        }
    }

private:
    void ToCreature(std::unique_ptr<CGameEffect> effect) {
        m_creature.AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, false, true);
    }

    void ToProjectileOrCreature(std::unique_ptr<CGameEffect> effect, bool viaProjectile) {
        if (viaProjectile) {
            m_projectile->AddEffect(std::move(effect));
        } else {
            ToCreature(std::move(effect));
        }
    }

    // Each gets a copy of its own; the effect itself goes nowhere.
    static void ToMany(CGameEffect& effect, auto give) {
        effect.m_resistFlags |= Effect::RESIST_AREA_DELIVERY;
        give(effect);
    }

    void ToArea(CGameEffect& effect, bool skipParty, std::optional<uint8_t> specific, const CGameObject* excluded) {
        ToMany(effect, [&](const Effect& copy) {
            if (CGameArea* area = m_creature.GetArea()) area->ApplyEffect(copy, skipParty, specific, excluded);
        });
    }

    CGameSprite& m_creature;
    CProjectile* m_projectile;
};

}  // namespace

void CGameEffect::FireSpell(const CResRef& spellName, CGameSprite* creature, uint32_t damage, uint32_t level,
                            int32_t originId) {
    if (!creature) return;
    if (m_sourceTargetId == NO_OBJECT) m_sourceTargetId = creature->GetId();
    CGameSprite* caster = FindObject<CGameSprite>(m_sourceId);
    if (!caster) caster = creature;

    const CSpell spell(spellName);
    if (!spell.Demand() || spell.GetAbilityCount() == 0) return;
    const int ability = AbilityForLevel(spell, level);

    const uint16_t projectileType = spell.GetAbility(ability)->projectile;
    CProjectile* projectile =
        projectileType != NO_PROJECTILE ? CProjectile::DecodeProjectile(projectileType, creature, 1, nullptr) : nullptr;

    SpellDelivery delivery(*creature, projectile);
    for (int index = 0;; ++index) {
        auto effect = spell.GetAbilityEffect(ability, index, creature);
        if (!effect) break;
        effect->m_sourcePoint = effect->m_targetPoint = creature->GetPos();
        effect->m_sourceId = m_sourceId;
        effect->m_sourceTargetId = m_sourceTargetId;
        if (damage != 0 && effect->m_opcode == OPCODE_DAMAGE) effect->m_param1 = static_cast<int32_t>(damage);
        delivery.Deliver(std::move(effect));
    }

    if (spell.GetGenericName() != NO_NAME) {
        caster->FeedBack(CGameSprite::FEEDBACK_SPELL, 0, 0, 0, spell.GetGenericName(), 0, creature->GetName());
    }

    if (projectile) {
        const int32_t height = projectile->DetermineHeight(creature);
        PostMessage(CMessageFireProjectile(projectile->GetProjectileType(), m_sourceTargetId, creature->GetPos(),
                                           height, originId, originId));
        projectile->Fire(creature->GetArea(), originId, m_sourceTargetId, creature->GetPos(), height, 0);
    }
}

void CGameEffect::PlaySound(const CResRef& sound, CGameSprite* creature) {
    if (!m_sound) m_sound = std::make_unique<CSound>();
    m_sound->Stop();

    CMessagePlaySoundRef message(sound, false, creature->GetId(), creature->GetId());
    message.m_channel = SOUND_CHANNEL;
    PostMessage(std::move(message));

    m_sound->SetResRef(sound);
    if (!m_sound->GetLooping()) m_sound->SetFireForget(true);
    m_sound->SetChannel(SOUND_CHANNEL, creature->GetArea() ? creature->GetArea()->GetSoundAreaId() : SOUND_AREA_NONE);
    const CPoint at = creature->GetPos();
    m_sound->Play(at.x, at.y, 0, false);
}

void FireAnimation(const CResRef& animation, int32_t sourceId, CGameObject& target, const CResRef& sound) {
    CGameArea* area = target.GetArea();
    if (!area) return;
    // The area and the registry own it once it is fired, and a firing that fails has freed it.
    auto* picture = new CProjectileOVKGameAnimatingObject(
        animation, false, CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL, 0, 0, PLAY_ONCE_REMOVE);
    picture->m_bAttached = true;
    picture->m_fireSound = sound;
    picture->Fire(area, sourceId, target.GetId(), target.GetPos(), 0, CGameObject::LIST_FLIGHT);
}
