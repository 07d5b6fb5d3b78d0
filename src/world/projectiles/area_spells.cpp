#include "world/projectiles/area_spells.h"

#include "foundation/random.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/globals.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/builtin_projectiles.h"

namespace {

constexpr uint32_t TARGET_TYPE_BIT = 1u << CGameEffect::TARGET_BY_PROJECTILE;
constexpr int32_t HIT_HEIGHT = 45;
constexpr uint32_t PACIFY_GLOW = 0xC8000000;
constexpr int32_t PACIFY_ANIMATION_PLACE = 0x301010;
constexpr int32_t HOLD_ANY_CREATURE = 2;
constexpr int32_t HOLD_UNDEAD = 3;
constexpr int32_t HOLD_UNDEAD_SPECIAL = 15;

// Whom a spell of that caster works on: the good for an evil caster, else those who are not good.
CAIObjectType OtherSide(uint8_t casterAllegiance) {
    const uint8_t side =
        casterAllegiance > CAIObjectType::EA_GOODCUTOFF ? CAIObjectType::EA_GOODCUTOFF : CAIObjectType::EA_NOTGOOD;
    return {side, 0, 0, 0, 0, 0, 0, CAIObjectType::INSTANCE_NONE};
}

const CAIObjectType UNDEAD{0, CAIObjectType::G_UNDEAD, 0, 0, 0, 0, 0, CAIObjectType::INSTANCE_NONE};

// Outwards from its own place in the front list; nobody when it has none there.
std::vector<int32_t> GatherFromFrontList(const CProjectileArea& spell) {
    if (spell.GetVertListType() != CGameObject::LIST_FRONT || !spell.GetVertListPos() || !spell.GetArea()) return {};
    const ObjectQuery query{.type = spell.m_affectedType,
                            .range = spell.m_explosionRange,
                            .terrain = spell.m_terrainTable,
                            .checkSight = true};
    return spell.GetArea()->GetAllInRange(spell.GetVertListPos(), spell.GetPos(), query);
}

}  // namespace

// ---- Pacify

COvSpellPacify::COvSpellPacify(int16_t power) : CProjectileArea(CResRef("TRAVEL")), m_power(power) {
    m_visible = false;
    m_repetitions = 0;
    m_delay = 0;
    m_needsTargets = true;
    m_explosionRange = 2160;
    m_countdown = DELAY;
}

bool COvSpellPacify::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t, int16_t list) {
    const CGameObject* caster = FindObject(casterId);
    if (!caster || !area) return Discard();
    m_affectedType = OtherSide(caster->GetAIType().m_nEA);
    m_excludedType = UNDEAD;
    if (!CProjectileBAM::Fire(area, casterId, targetId, target, 0, list)) return false;
    if (m_cone) OnArrival();
    return true;
}

void COvSpellPacify::AIUpdate() {
    if (!m_pArea) return;
    --m_countdown;
    if (static_cast<int16_t>(m_countdown) > 0) return;
    const int most = static_cast<int>(Rand() % 7) + 2;
    const ObjectQuery query{
        .type = m_affectedType, .range = m_explosionRange, .terrain = m_terrainTable, .checkSight = true};
    int pacified = 0;
    for (const int32_t id : m_pArea->GetAllInRange(m_pos, query)) {
        if (pacified >= most) break;
        auto* creature = FindObject<CGameSprite>(id);
        if (!creature || creature->m_baseStats.m_generalState & STATE_DEAD) continue;
        uint8_t active = 0;
        uint8_t inactive = 0;
        creature->GetAIType().GetActiveInactiveClasses(active, inactive);
        const auto level =
            static_cast<uint8_t>(creature->GetActiveStats().GetLevel(creature->GetAIType().GetClass(), active));
        if (level > STRONG) {
            auto* fizzle =
                new CProjectileOVKGameAnimatingObject(CResRef("SE10FIZZ"), false, 0x40, 0, 0, PLAY_ONCE_REMOVE);
            fizzle->AddToArea(m_pArea, creature->GetPos(), creature->m_nHeight, LIST_FLIGHT, CResRef("MAGIC01"),
                              SOUND_CHANNEL, false, 1);
            continue;
        }
        Hold(*creature);
        ++pacified;
    }
    if (pacified > 0) PlaySound(CResRef("PACIF05"), false, true);
    RemoveSelf();
}

void COvSpellPacify::Hold(CGameSprite& creature) {
    std::unique_ptr<CProjectile> secondary(DecodeProjectile(1, &creature, 1, nullptr));
    for (const auto& effect : m_effectList) {
        if (effect->m_targetType == CGameEffect::TARGET_BY_PROJECTILE) secondary->m_effectList.AddTail(effect->Copy());
    }
    secondary->SetSendsHitTrigger(m_sendsHitTrigger);
    const int32_t duration = m_power * 5 + 40;
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_HOLD_CREATURE);
    record.targetType = CGameEffect::TARGET_BY_PROJECTILE;
    record.param2 = HOLD_ANY_CREATURE;
    record.timing = CGameEffect::EFFECTTYPE_TIME | CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE;
    record.duration = duration;
    secondary->AddEffect(CGameEffect::DecodeEffect(&record, m_pos, m_casterId, m_pos, NO_OBJECT));
    record.opcode = OPCODE_COLOR_GLOW_SOLID;
    record.param1 = static_cast<int32_t>(PACIFY_GLOW);
    record.param2 = static_cast<int32_t>(static_cast<uint32_t>(duration) / 6);
    secondary->AddEffect(CGameEffect::DecodeEffect(&record, m_pos, m_casterId, m_pos, NO_OBJECT));
    secondary->AddEffect(CGameEffect::Create({.opcode = OPCODE_GENERIC_ANIMATION_4,
                                              .param2 = PACIFY_ANIMATION_PLACE,
                                              .timing = CGameEffect::EFFECTTYPE_TIME,
                                              .duration = duration,
                                              .resource = CResRef("I001ZZZZ")},
                                             creature.GetPos(), m_casterId));
    secondary->SetTargetType(m_affectedType);
    secondary->m_excludedType = m_excludedType;
    secondary.release()->Fire(m_pArea, m_casterId, creature.GetId(), creature.GetPos(), creature.m_nHeight, 0);
}

// ---- Velka's Laughter

COvSpellVelkasLaughter::COvSpellVelkasLaughter(uint8_t casterAllegiance) : CProjectileArea(CResRef("TRAVEL")) {
    m_visible = false;
    m_repetitions = 0;
    m_delay = 0;
    m_explosionRange = 600;
    m_needsTargets = false;
    m_checkForNonSprites = false;
    m_affectedType = {OtherSide(casterAllegiance).m_nEA, 0, 0, 0, 0, CAIObjectType::SEX_MALE, 0,
                      CAIObjectType::INSTANCE_NONE};
    m_excludedType = UNDEAD;
    m_speed = 0x7FFF;
}

bool COvSpellVelkasLaughter::AreaEffect(bool) {
    for (const int32_t id : GatherFromFrontList(*this)) {
        auto* creature = FindObject<CGameSprite>(id);
        if (!creature) continue;
        if (creature->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_INT) <= DIM) break;
        std::unique_ptr<CProjectile> secondary(
            DecodeProjectile(static_cast<uint16_t>(m_hitProjectile + 1), nullptr, 1, nullptr));
        secondary->SetTargetType(m_affectedType);
        secondary->m_excludedType = m_excludedType;
        secondary->LoadEffectsByType(m_effectList, TARGET_TYPE_BIT);
        secondary->SetSendsHitTrigger(m_sendsHitTrigger);
        secondary.release()->Fire(m_pArea, m_casterId, id, creature->GetPos(), HIT_HEIGHT, 0);
    }
    return true;
}

// ---- Hold Undead

COvSpellHoldUndead::COvSpellHoldUndead(int16_t power, const CResRef& animation, uint8_t renderFlags)
    : CProjectileInstantAreaFade(animation, renderFlags, 0, LIST_FLIGHT), m_power(power) {
    m_repetitions = 0;
    m_explosionRange = 2160;
    m_checkForNonSprites = false;
    m_hitBudget = Rand() % 3 + 1;
    m_affectedType = UNDEAD;
    m_delay = 15;
    m_fireSound = CResRef("HOLDU03");
    m_arrivalSound = CResRef("HOLDU05");
}

bool COvSpellHoldUndead::AreaEffect(bool) {
    const std::vector<int32_t> ids = GatherFromFrontList(*this);
    if (ids.empty()) return true;
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_HOLD_CREATURE);
    record.targetType = CGameEffect::TARGET_BY_PROJECTILE;
    record.param1 = CAIObjectType::G_UNDEAD;
    record.param2 = HOLD_UNDEAD;
    record.special = HOLD_UNDEAD_SPECIAL;
    record.timing = CGameEffect::EFFECTTYPE_DELAYTIME | CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE;
    record.duration = static_cast<int32_t>(Rand() % 16) + m_power * 5 + 5;
    int16_t levels = 0;
    for (const int32_t id : ids) {
        auto* creature = FindObject<CGameSprite>(id);
        if (!creature) continue;
        const int32_t level = creature->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_LEVEL1);
        levels = static_cast<int16_t>(levels + level);
        if (levels > m_power) break;
        std::unique_ptr<CProjectile> secondary(
            DecodeProjectile(static_cast<uint16_t>(m_hitProjectile + 1), nullptr, 1, nullptr));
        record.saveType = level > 2 ? 1 : 0;
        secondary->AddEffect(CGameEffect::DecodeEffect(&record, {-1, -1}, NO_OBJECT, {-1, -1}, NO_OBJECT));
        secondary->SetSendsHitTrigger(m_sendsHitTrigger);
        secondary.release()->Fire(m_pArea, m_casterId, id, creature->GetPos(), HIT_HEIGHT, 0);
        if (--m_hitBudget == 0) break;
    }
    return true;
}

// ---- The makers

namespace BuiltInProjectiles {

CProjectile* Pacify(const BuiltInRequest& request) {
    return new COvSpellPacify(static_cast<int16_t>(std::clamp(request.casterLevel, 0, int32_t{INT16_MAX})));
}

CProjectile* VelkasLaughter(const BuiltInRequest& request) {
    return new COvSpellVelkasLaughter(request.caster ? request.caster->GetAIType().m_nEA : 0);
}

CProjectile* HoldUndead(const BuiltInRequest& request) {
    return new COvSpellHoldUndead(static_cast<int16_t>(std::clamp(request.casterLevel, 0, int32_t{INT16_MAX})),
                                  CResRef(request.row->names[0]), 2);
}

}  // namespace BuiltInProjectiles
