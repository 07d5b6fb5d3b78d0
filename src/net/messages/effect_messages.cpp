#include "net/messages/effect_messages.h"

#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"
#include "world/projectiles/projectile.h"

CMessageWeaponImmumityUpdate::CMessageWeaponImmumityUpdate(const CGameSprite* creature, int32_t source, int32_t target)
    : MessageOf(source, target) {
    if (creature) m_immunities = creature->m_derivedStats.m_immunityWeapon;
}

// ---- Wire forms

namespace {

// The short record, but with the timing alone: the resist flags follow in a field of their own.
Item_effect_st ShortRecordOf(const CGameEffect& effect) {
    Item_effect_st record = effect.GetItemEffect();
    record.timing = static_cast<uint16_t>(effect.m_timing);
    return record;
}

}  // namespace

void CMessageAddEffect::Fields(MessageCodec& io) {
    Item_effect_st record;
    if (m_effect) {
        record = ShortRecordOf(*m_effect);
    } else if (!io.Reading()) {
        return io.Fail();
    }
    io(record.opcode, record.targetType, record.power, record.param1, record.param2, record.timing, record.duration,
       record.probability1, record.probability2, ShortName{record.resource}, record.diceCount, record.diceSize,
       record.saveType, record.saveBonus, record.special);
    if (io.Reading()) m_effect = CGameEffect::DecodeEffect(record);

    CGameEffect& effect = *m_effect;
    io(effect.m_school, effect.m_resistFlags, effect.m_param3, As<uint16_t>(effect.m_projectileType),
       As<uint8_t>(effect.m_casterLevel), As<uint8_t>(effect.m_secondaryType), effect.m_sourceRes, effect.m_sourceType,
       m_noSave, effect.m_sourcePoint, ObjectPair{effect.m_sourceId}, effect.m_targetPoint);
    // The spell that made it travels as its source, and is taken from there as a saved effect takes it.
    if (io.Reading()) effect.m_parentSpell = effect.m_sourceRes;
}

void CMessageFireSpell::Fields(MessageCodec& io) { io(m_spell, ObjectPair{m_victimId}); }

void CMessageFireProjectile::Fields(MessageCodec& io) { io(m_projectileId, ObjectPair{m_victimId}, m_point, m_height); }

void CMessageSetTimeStop::Fields(MessageCodec& io) { io(m_ticks); }

void CMessageWeaponImmumityUpdate::Fields(MessageCodec& io) { io.Records(m_immunities); }

void CMessageUpdateImmunities::Fields(MessageCodec& io) {
    io.Count<int16_t>(m_immunities);
    for (CAIObjectType& selector : m_immunities) io.Identifiers(selector);
}

// ---- Effects

void CMessageAddEffect::Run() {
    CGameAIBase* object = Target<CGameAIBase>();
    if (object && m_effect) object->AddEffect(std::move(m_effect), CGameAIBase::EFFECT_LIST_TIMED, m_noSave, true);
}

// ---- Immunities

void CMessageWeaponImmumityUpdate::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->m_derivedStats.m_immunityWeapon = m_immunities;
}

void CMessageUpdateImmunities::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->m_derivedStats.m_immunityAIType = m_immunities;
}

// ---- Spells and projectiles

void CMessageFireSpell::Run() {
    if (m_targetId == NO_OBJECT || m_victimId == NO_OBJECT) return;
    CGameAIBase* caster = Target<CGameAIBase>();
    CGameAIBase* victim = FindObject<CGameAIBase>(m_victimId);
    if (caster && victim) caster->FireSpell(CResRef(m_spell.View()), victim, false, UINT32_MAX, nullptr, true, true);
}

// The firing machine has fired its own already.
void CMessageFireProjectile::Run() {
    CGameObject* caster = FindObject(m_targetId);
    if (!InSession() || !caster || caster->IsControlledHere() || !caster->GetArea()) return;
    CProjectile* projectile = CProjectile::DecodeProjectile(m_projectileId, ObjectAs<CGameAIBase>(caster), 1, nullptr);
    // The area owns it once it flies.
    if (projectile) projectile->Fire(caster->GetArea(), m_targetId, m_victimId, m_point, m_height, 0);
}
