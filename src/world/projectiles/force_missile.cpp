// The force missile: the first one flies at once and gives its caster further shots by its power; each further shot
// waits unseen until the caster's casting is far enough on. Wherever one lands it hurts every creature near.
#include <algorithm>

#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/spell_missiles.h"
#include "world/rules/spell.h"

namespace {

constexpr int16_t WEAKEST = 7;     // the power of a caster that is no creature, and of no further shots
constexpr int16_t STRONGEST = 19;  // from this power on, the most further shots
constexpr int32_t MOST_SHOTS = 6;
constexpr int32_t SPLASH_RANGE = 72;  // pixels
constexpr uint8_t NEXT_SHOT_CURSOR = 20;
constexpr int32_t DAMAGE_PARAMETER = 0x400000;

int32_t Random(int32_t n) { return static_cast<int32_t>(Rand() % n); }

// The further shots that a first missile of that power gives: none below the weakest, where the count would go
// negative, take away shots that an earlier missile gave, and ask the player to pick a shot that never comes.
int32_t FurtherShots(int16_t power) {
    if (power >= STRONGEST) return MOST_SHOTS;
    return std::max((power - WEAKEST) >> 1, 0);
}

}  // namespace

COvSpellForceMissile::COvSpellForceMissile(bool firstMissile, const CResRef& animation, int16_t directionCount,
                                           bool spellSelector, int32_t levelOverride)
    : CProjectileOVKMissile(animation, RENDER_FADING_CELL),
      m_firstMissile(firstMissile),
      m_levelOverride(levelOverride) {
    // The missile's own light, height and shadow are the campaign missile's; its fading cell starts again.
    m_animation->SequenceSet(0);
    m_directionCount = directionCount;
    m_mirrorLeftRight = spellSelector;
    m_projectileType = PROJECTILE_TYPE;
    m_nAISpeed = 0;
    m_speed = static_cast<int16_t>(40 + Random(21));
    m_fireSound = CResRef("FORCE03");
    m_arrivalSound = CResRef("FORCE05");
    m_wobbleMode = 8 + Random(2);
    m_wobbleAngle = Random(360);
    m_boundedByDistance = false;
    m_xAmplitudeShift = 0;
    m_yAmplitudeShift = 0;
    m_wobbleStep = Random(61) - 30;
}

bool COvSpellForceMissile::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t, int16_t) {
    CGameObject* caster = FindObject(casterId);
    if (!caster) return Discard();
    m_casterIsCreature = caster->GetObjectType() == TYPE_SPRITE;
    m_casterIsPartyMember = Game().GetCharacterPortraitNum(casterId) != -1;
    if (m_firstMissile) {
        TransferEffects(casterId, targetId, target);
    } else {
        m_visible = false;
        m_speed = 0;
    }
    if (!CProjectileOVKMissile::Fire(area, casterId, targetId, target, 0, LIST_FRONT)) return false;
    m_callBackId = m_nId;
    m_wobbleAmplitude = 25 + Random(26);
    m_amplitudeDecay = (Random(m_wobbleAmplitude) + 1) >> 4;
    return true;
}

void COvSpellForceMissile::AIUpdate() {
    if (m_visible) return CProjectileOVKMissile::AIUpdate();
    if (!m_firstMissile) WaitForCaster();
}

// A further shot turns its caster toward the target, and sets off once the casting is far enough on.
void COvSpellForceMissile::WaitForCaster() {
    if (m_casterIsCreature) {
        auto* caster = FindObject<CGameSprite>(m_casterId);
        const auto* target = FindObject<CGameSprite>(m_targetId);
        if (caster && target && !target->IsDead()) {
            const CPoint at = target->GetPos();
            const int16_t toward = CGameSprite::GetDirection({m_pos.x, m_pos.y * 4 / 3}, {at.x, at.y * 4 / 3});
            if (toward != caster->m_pose.m_nDirection) caster->SetDirection(toward);
        }
        if (!CasterIsReady()) return;
    }
    TransferEffects(m_casterId, m_targetId, m_targetPoint);
    m_visible = true;
    m_speed = static_cast<int16_t>(30 + Random(21));
}

void COvSpellForceMissile::TransferEffects(int32_t casterId, int32_t targetId, CPoint point) {
    CGameObject* caster = FindObject(casterId);
    if (!caster) return;
    const CSpell spell(CResRef(m_mirrorLeftRight ? "SPWI405" : "SPWI410"));
    spell.Demand();
    auto* creature = ObjectAs<CGameSprite>(caster);

    m_power = WEAKEST;
    if (creature) {
        const int16_t first =
            spell.GetAbilityCount() > 0 ? static_cast<int16_t>(spell.GetAbility(0)->minCasterLevel) : 0;
        const int32_t level = m_levelOverride < 0 ? creature->GetCasterLevel(&spell, true) : m_levelOverride;
        m_power = static_cast<int16_t>(std::clamp<int32_t>(std::max<int32_t>(first, level), INT16_MIN, INT16_MAX));
        if (m_firstMissile) creature->m_nMultiFireCount += FurtherShots(m_power);
    }

    // Even the first ability asks for more: what it already carries stays.
    const int ability = spell.GetAbilityForLevel(m_power);
    if (ability < 0) return;
    ClearEffects();
    TakeSpellAbility(spell, ability, *caster, targetId, point);
}

void COvSpellForceMissile::CallBack() {
    if (!m_pArea) return;
    const ObjectQuery query{
        .type = m_affectedType, .range = SPLASH_RANGE, .terrain = m_terrainTable, .checkSight = true};
    const std::vector<int32_t> ids = GetVertListType() == LIST_FRONT && GetVertListPos()
                                         ? m_pArea->GetAllInRange(GetVertListPos(), m_pos, query)
                                         : m_pArea->GetAllInRange(m_pos, query);
    for (const int32_t id : ids) {
        auto* creature = FindObject<CGameSprite>(id);
        if (!creature || creature->IsDead()) continue;
        if (g_OVK) g_OVK->SendHitTrigger(m_casterId, id, 0);
        Item_effect_st record;
        CGameEffect::ClearItemEffect(&record, OPCODE_DAMAGE);
        record.targetType = CGameEffect::TARGET_BY_PROJECTILE;
        record.power = 4;
        record.param1 = m_power;
        record.param2 = DAMAGE_PARAMETER;
        record.timing = CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE | CGameEffect::EFFECTTYPE_PERMANENT;
        record.resource = CResRef("NEG");
        record.saveType = 1;
        creature->AddEffect(CGameEffect::DecodeEffect(&record, {-1, -1}, NO_OBJECT, {-1, -1}, NO_OBJECT),
                            CGameAIBase::EFFECT_LIST_TIMED, false, true);
    }
    // A party member picks the target of its next shot.
    const auto* caster = FindObject<CGameSprite>(m_casterId);
    if (m_casterIsPartyMember && caster && caster->m_nMultiFireCount > 0) {
        Game().SetState(PointerMode::PickObject, 0);
        Game().SetIconIndex(NEXT_SHOT_CURSOR);
    }
}

// ---- The makers

namespace BuiltInProjectiles {

// A first missile, of the row's picture, direction count and spell, at the caster's level where the row says so.
CProjectile* ForceMissile(const BuiltInRequest& request) {
    const auto& row = *request.row;
    const int32_t level = row.values[3] < 0 ? COvSpellForceMissile::OWN_LEVEL : request.casterLevel;
    return new COvSpellForceMissile(row.values[0] != 0, CResRef(row.names[0]), static_cast<int16_t>(row.values[1]),
                                    row.values[2] != 0, level);
}

}  // namespace BuiltInProjectiles
