// What the campaign's rules ask of projectiles: the rolls of its spells and traps to hit, the triggers that a hit
// sets off, the choice of targets by one identifier, the repeated shots of some spells, and the sound of a blow.
#include "campaign/multi_fire_shots.h"
#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "foundation/string.h"
#include "net/messages/action_messages.h"
#include "net/messages/message.h"
#include "res/mem_ini.h"
#include "sound/sound.h"
#include "world/animation/animation_type.h"
#include "world/animation/sequences.h"
#include "world/area/area.h"
#include "world/creature/feedback/feedback_ids.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/ice_knife.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/spell_missiles.h"
#include "world/rules/game_save.h"
#include "world/rules/rule_tables.h"
#include "world/script/group.h"
#include "world/script/object_type.h"
#include "world/script/trigger.h"
#include "world/script/trigger_ids.h"

namespace {

using Stats = CDerivedStats;

constexpr uint32_t STATE_ALWAYS_HIT = 0x20;          // always hit
constexpr uint32_t STATE_PLUS_TWO_TO_HIT = 0x2;      // +2 to hit
constexpr uint32_t STATE_SPARED_CRITICALS = 0x8000;  // no critical hits
constexpr int32_t OWN_THAC0 = -127;                  // a creature's own, or the trap's
constexpr int32_t STATE_TO_HIT_AMOUNT = 2;
// The item that keeps critical hits off Vevov, in the first slot of this type.
constexpr EquipmentSlotTypes CRITICAL_GUARD_SLOT = EquipmentSlotTypes(20);

// The rolls read the derived statistics.
int32_t Stat(const CGameSprite& creature, uint32_t offset) { return creature.m_derivedStats.GetAtOffset(offset); }

bool HasState(const CGameSprite& creature, uint32_t bits) { return creature.m_derivedStats.m_generalState & bits; }

// The THAC0 of traps, by the game's difficulty: 13 at the normal level, better for a harder game.
int32_t TrapThac0() { return 13 - Game().GetDifficultyModifier() / 25; }

// The attacker's bonuses on top of the roll: its own, that of its state, and those of strength and dexterity.
int32_t AttackerBonus(const CGameSprite& attacker) {
    const CRuleTables& rules = Rules();
    return Stat(attacker, Stats::OFFSET_HITBONUS) +
           (HasState(attacker, STATE_PLUS_TWO_TO_HIT) ? STATE_TO_HIT_AMOUNT : 0) +
           rules.Table(CRuleTables::STRENGTH_MODIFIERS)
               .GetAtLong(CRuleTables::STRENGTH_COLUMN_TO_HIT, Stat(attacker, Stats::OFFSET_STR)) +
           rules.Table(CRuleTables::DEXTERITY_MODIFIERS)
               .GetAtLong(CRuleTables::DEXTERITY_COLUMN_MISSILE, Stat(attacker, Stats::OFFSET_DEX));
}

// Vevov, wearing his guard, takes no critical hits from these projectiles.
bool IsGuardedFromCriticals(const CGameSprite& target) {
    if (COstravelle::OVGetCharacterIDFromScriptName(target.m_szScriptName.View()) != COstravelle::CHARACTER_VEVOV)
        return false;
    const int32_t slot = Rules().GetInventorySlotEquipmentOffsetFromType(CRITICAL_GUARD_SLOT, 0);
    return target.m_equipment.GetItem(slot) != nullptr;
}

// The roll of the campaign's spells: one draw, made before anything is looked at.
bool RollToHit(CGameObject* attacker, CGameSprite* target, int32_t& critical, int32_t bonus, int8_t thac0,
               int32_t feedback) {
    const int r = Rand();
    if (!attacker || !target) return false;
    if (HasState(*target, STATE_DEAD)) {
        critical = 0;
        return true;
    }
    const auto roll = static_cast<int16_t>(bonus + r % 20 + 1);
    int32_t total = roll;
    int32_t needed = 0;
    auto* creature = ObjectAs<CGameSprite>(attacker);
    if (creature) {
        needed =
            (thac0 < -126 ? Stat(*creature, Stats::OFFSET_THAC0) : thac0) - Stat(*target, Stats::OFFSET_ARMORCLASS);
        total += AttackerBonus(*creature);
    } else {
        needed = (thac0 == OWN_THAC0 ? TrapThac0() : thac0) - Stat(*target, Stats::OFFSET_ARMORCLASS);
    }
    bool hit = total >= needed || HasState(*target, STATE_ALWAYS_HIT);
    // The bonus counts towards the sure hit and the sure miss.
    if (roll == 20) {
        hit = true;
        critical = IsGuardedFromCriticals(*target) || HasState(*target, STATE_SPARED_CRITICALS) ? 0 : 1;
    } else if (roll == 1) {
        hit = false;
        critical = 0;
    }
    if (feedback && creature) creature->FeedBack(CGameSprite::FEEDBACK_TOHIT, total, hit, roll, UINT32_MAX, 0, "");
    return hit;
}

// Picks its targets one by one and fires at them itself.
constexpr int32_t PICKED_SHOTS_SPELL = 2113;

struct HitSound {
    uint32_t damageType;
    const char* prefix;
};
constexpr HitSound HIT_SOUNDS[] = {{0, "HIT_03"}, {0x100000, "HIT_02"}, {0x800000, "HIT_04"}, {0x1000000, "HIT_01"}};
constexpr int32_t ARMOR_KINDS = 11;  // "A" to "K"
constexpr int HIT_SOUND_CHANNEL = 15;

}  // namespace

bool COstravelle::IsProjectileTypeTrap(uint16_t type) {
    constexpr uint16_t TRAP = 270;
    constexpr uint16_t FIRST_TRAP_OF_RUN = 290;
    constexpr uint16_t LAST_TRAP_OF_RUN = 298;
    return type == TRAP || (type >= FIRST_TRAP_OF_RUN && type <= LAST_TRAP_OF_RUN);
}

bool COstravelle::ProjectileRollToHit(CProjectileBAM*, CGameObject* attacker, CGameSprite* target, int32_t& critical,
                                      int32_t bonus, int8_t thac0, int32_t feedback) {
    return RollToHit(attacker, target, critical, bonus, thac0, feedback);
}

bool COstravelle::ProjectileRollToHit(CProjectileBAM*, int32_t attackerId, int32_t targetId, int32_t& critical,
                                      int32_t bonus, int8_t thac0, int32_t feedback) {
    CGameObject* attacker = FindObject(attackerId);
    auto* target = FindObject<CGameSprite>(targetId);
    if (!attacker || !target) return false;
    return RollToHit(attacker, target, critical, bonus, thac0, feedback);
}

bool COstravelle::DoesTrapHitTarget(CProjectileBAM*, int32_t casterId, int32_t targetId) {
    CGameObject* caster = FindObject(casterId);
    auto* target = FindObject<CGameSprite>(targetId);
    if (!caster || !target) return false;
    const int r = Rand();
    if (HasState(*target, STATE_DEAD)) return true;

    const int32_t natural = r % 20 + 1;
    const auto* creature = ObjectAs<CGameSprite>(caster);
    const int32_t total = natural + (creature ? AttackerBonus(*creature) : 0);
    const int32_t needed = TrapThac0() - Stat(*target, Stats::OFFSET_ARMORCLASS);
    // The roll alone makes the sure hit and the sure miss.
    if (natural == 20) return true;
    if (natural == 1) return false;
    return total >= needed || HasState(*target, STATE_ALWAYS_HIT);
}

void COstravelle::SendHitTrigger(int32_t casterId, int32_t targetId, uint16_t) {
    const CZorGame& game = Game();
    if (game.m_scene.cutScene || game.m_gameSave.m_mode == CGameSave::MODE_CUTSCENE) return;
    const CGameObject* attacker = FindObject(casterId);
    if (!attacker) return;
    const CAIObjectType& type = attacker->GetAIType();
    PostMessage(CMessageSetTrigger(CAITrigger(CAITrigger::HITBY, type, 0), casterId, targetId));
    PostMessage(CMessageSetTrigger(CAITrigger(CAITrigger::ATTACKEDBY, type, 0), casterId, targetId));
}

bool COstravelle::IsProjectileTargetAffected(int32_t kind, CGameSprite* creature, int32_t value) const {
    constexpr int32_t FIRST_CLASS_GROUP = 202, LAST_CLASS_GROUP = 209;
    if (!creature) return false;
    const CAIObjectType& type = creature->GetAIType();
    switch (kind) {
        // The allegiance, which stands before the general byte in the selector.
        case 2: return type.m_nEA == value;
        case 3: return type.m_nGeneral == value;
        case 4: return type.m_nRace == value;
        case 5:
            if (value >= FIRST_CLASS_GROUP && value <= LAST_CLASS_GROUP) {
                CAIObjectType group;
                group.m_nClass = static_cast<uint8_t>(value);
                return type.OfType(group);
            }
            return type.GetClass() == value;
        case 6: return type.m_nSpecific == value;
        case 7: return type.m_nGender == value;
        case 8: return creature->GetAlignment(type) == value;
        case 9: return static_cast<int32_t>(creature->m_baseStats.GetKit()) == value;
        default: return false;
    }
}

bool COstravelle::MultiFireSpell(CGameSprite* target, int32_t casterId) {
    CZorGame& game = Game();
    auto* caster = FindObject<CGameSprite>(casterId);
    if (!caster || !target || game.GetCharacterPortraitNum(caster->GetId()) < 0) return false;
    const int32_t targetId = target->GetId();

    const int32_t spell = caster->m_nReadiedSpellNumber;
    if (spell == PICKED_SHOTS_SPELL) {
        if (caster->m_nMultiFireCount == 0) return false;
        caster->m_bMultiFirePickPending = false;
        caster->m_nMultiFireCount = targetId + 1;
        return true;
    }
    if (caster->m_nMultiFireCount == 0) return false;
    CProjectile* projectile = MultiFireShots::MakeIceKnifeShot(spell);
    if (!projectile) projectile = MultiFireShots::MakeForceMissileShot(spell);
    if (!projectile) return false;
    --caster->m_nMultiFireCount;

    caster->SetSequence(SpriteSequences::SEQ_CAST);
    projectile->Fire(target->GetArea(), caster->GetId(), targetId, target->GetPos(),
                     projectile->DetermineHeight(target), 0);
    if (caster->m_nMultiFireCount == 0) game.SetState(PointerMode::Normal, 0);
    caster->m_bMultiFirePickPending = false;
    return true;
}

void COstravelle::EffectDamageDecodeHitSound(uint32_t damageType, CGameSprite& creature) {
    const HitSound* kind =
        FindIf(HIT_SOUNDS, [&](const HitSound& candidate) { return candidate.damageType == damageType; });
    if (!kind || !creature.m_animation) return;
    const CString section = FormatString("%d", creature.m_animation->GetAnimationId() - 0xF000);
    const CMemINIValue* armor = Game().GetResourceData().GetFast(section.View(), "armor");
    if (!armor) return;
    const int32_t value = ParseInt(armor->value.View());
    CString name;
    if (value >= 0 && value < ARMOR_KINDS) name = FormatString("%s%c", kind->prefix, 'A' + value);

    CSound sound;
    sound.SetResRef(CResRef(name));
    sound.SetChannel(HIT_SOUND_CHANNEL, creature.GetArea() ? creature.GetArea()->GetSoundAreaId() : SOUND_AREA_NONE);
    if (!sound.GetLooping()) sound.SetFireForget(true);
    sound.Play(creature.GetPos().x, creature.GetPos().y, 0, false);
}
