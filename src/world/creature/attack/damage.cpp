// How much a blow that has landed hurts: the dice of the weapon and its launcher, the attacker's bonuses, a backstab or
// sneak attack, the critical doubling, and the kind of damage. The answer is the damage effect that the target takes.
#include <algorithm>

#include "campaign/ostravelle.h"
#include "foundation/util.h"
#include "net/messages/effect_messages.h"
#include "net/messages/text_messages.h"
#include "world/creature/attack/strike.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/creature/weapons/weapon_values.h"
#include "world/effects/opcodes.h"
#include "world/effects/opcodes/damage.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

using Stats = CDerivedStats;
using T = CAIObjectType;
using Effect = CGameEffectBase;

constexpr uint16_t OPCODE_STATIC_CHARGE = 333;
constexpr const char* BACKSTAB_RESOURCE = "BACKSTAB";
constexpr uint32_t TARGET_USES_ALTERNATIVE_DICE = 0x2000;  // creature file flag
constexpr uint32_t KIT_AVOIDS_BACKSTABS = 0x40000000;
constexpr uint32_t NOT_FOR_BACKSTABS = 0x00400000;  // the weapon's unusable-by bit
constexpr int32_t ASSASSINATE_ANY_FACING = 0x1;
constexpr int32_t ASSASSINATE_BACKSTABS = 0x2;
constexpr int32_t ASSASSINATE_IGNORES_FACING = 0x4;
constexpr int32_t SNEAK_DIE = 6;  // rolled from 0 to 5
constexpr int16_t OPPORTUNITY_BONUS = 4;
constexpr int16_t BERSERK_BONUS = 2;
constexpr int16_t HATED_RACE_BONUS = 4;
constexpr int32_t SILENT_SPECIAL = 32;
constexpr int32_t DIRECTIONS = 16;
constexpr int32_t FACING_SPREAD = 2;
constexpr uint32_t BREAKDOWN_COLOR = 0xBED7D7;

// The bits of a damage effect's second parameter.
constexpr uint32_t DAMAGE_CRUSHING = 0;
constexpr uint32_t DAMAGE_PIERCING = 0x100000;
constexpr uint32_t DAMAGE_SLASHING = 0x1000000;
constexpr uint32_t DAMAGE_MISSILE = 0x800000;
constexpr uint32_t DAMAGE_FIST = 0x8000000;

// Engine mode 3: the special field of a party member's critical hit, by who struck it.
constexpr int32_t CAMPAIGN_CRITICAL_SPECIALS[] = {64, 128, 8192, 256, 512, 1024, 2048, 4096};

bool SilentAction(const CGameSprite& creature) {
    return creature.m_curAction.OfType(CAIAction::ATTACKNOSOUND) ||
           creature.m_curAction.OfType(CAIAction::RUNNINGATTACKSILENT);
}

struct Dice {
    int32_t count = 0;
    int32_t sides = 0;
    int32_t bonus = 0;

    bool Deals() const { return bonus != 0 || (count != 0 && sides != 0); }
};

Dice DiceOf(const Item_ability_st& ability, const CGameSprite& target) {
    if ((target.m_baseStats.m_flags & TARGET_USES_ALTERNATIVE_DICE) && ability.altDiceSides != 0)
        return {ability.altDiceCount, ability.altDiceSides, ability.altDamageBonus};
    return {ability.diceCount, ability.diceSides, ability.damageBonus};
}

int32_t Roll(const Dice& dice, int32_t luck) {
    int32_t sum = 0;
    for (int32_t die = 0; die < dice.count; ++die) sum += CUtil::UtilRandInt(dice.sides, luck) + 1;
    return sum;
}

// Whether the attacker strikes from behind: the target looks within two points of the way the blow goes.
bool FromBehind(int16_t targetFacing, int16_t direction) {
    const int32_t difference = ((direction - targetFacing) % DIRECTIONS + DIRECTIONS) % DIRECTIONS;
    return difference <= FACING_SPREAD || difference >= DIRECTIONS - FACING_SPREAD;
}

bool IgnoresFacing(const CGameSprite& attacker) {
    return attacker.GetAIType().m_nEA > T::EA_GOODCUTOFF ||
           (attacker.GetActiveStats().GetAtOffset(Stats::OFFSET_ASSASSINATE) &
            (ASSASSINATE_ANY_FACING | ASSASSINATE_IGNORES_FACING)) != 0;
}

bool AvoidsBackstabs(const CGameSprite& target) {
    return (target.GetKitMask() & KIT_AVOIDS_BACKSTABS) ||
           target.GetActiveStats().GetAtOffset(Stats::OFFSET_IMMUNITYTOBACKSTAB) != 0;
}

uint32_t DamageTypeBits(uint16_t damageType, const Stats& target) {
    const auto resist = [&](int16_t id) { return static_cast<int16_t>(target.GetAtOffset(id)); };
    switch (damageType) {
        case 1: return DAMAGE_PIERCING;
        case 2: return DAMAGE_CRUSHING;
        case 3: return DAMAGE_SLASHING;
        case 4: return DAMAGE_MISSILE;
        case 5: return DAMAGE_FIST;
        case 6:
            return resist(Stats::OFFSET_RESISTCRUSHING) < resist(Stats::OFFSET_RESISTPIERCING) ? DAMAGE_CRUSHING
                                                                                               : DAMAGE_PIERCING;
        case 7:
            return resist(Stats::OFFSET_RESISTPIERCING) > resist(Stats::OFFSET_RESISTSLASHING) ? DAMAGE_SLASHING
                                                                                               : DAMAGE_PIERCING;
        case 8:
            return resist(Stats::OFFSET_RESISTSLASHING) < resist(Stats::OFFSET_RESISTCRUSHING) ? DAMAGE_CRUSHING
                                                                                               : DAMAGE_SLASHING;
        // A type that names no kind of damage hurts as a blunt blow, which the resistances meet as crushing.
        default: return DAMAGE_CRUSHING;
    }
}

void Append(CString& text, const char* format, int value) { text += FormatString(format, value).View(); }

class DamageWork {
public:
    DamageWork(CGameSprite& attacker, const CGameSprite& target, const CombatState& state, DamageRoll& result)
        : m_attacker(attacker), m_target(target), m_state(state), m_result(result) {}

    // The static charge that carries a backstab's spell or mark to the target.
    void SendCharge(int32_t level, const CResRef& resource) {
        Item_effect_st record;
        CGameEffect::ClearItemEffect(&record, OPCODE_STATIC_CHARGE);
        record.param1 = 1;
        record.param2 = level;
        record.timing = Effect::EFFECTTYPE_PERMANENT;
        record.resource = resource;
        auto effect = CGameEffect::DecodeEffect(record, m_attacker.GetPos(), m_attacker.GetId(), Effect::NO_POINT,
                                                m_target.GetId());
        m_result.outputs.Post(
            std::make_unique<CMessageAddEffect>(std::move(effect), m_attacker.GetId(), m_target.GetId()));
    }

    void Say(uint32_t id, int32_t first = 0) { m_result.outputs.Say({.id = id, .first = first}); }

    // The amount that the breakdown shows: the sneak dice, or the multiplier; 0 when none struck.
    int32_t Backstab(int16_t& damage, const CItem* weapon, int16_t targetFacing, int16_t direction) {
        const Stats& own = m_attacker.GetActiveStats();
        const bool unusable = weapon && (weapon->GetNotUsableBy() & NOT_FOR_BACKSTABS);
        const bool behind = IgnoresFacing(m_attacker) || FromBehind(targetFacing, direction);

        if (m_state.sneakAttack) {
            const int dice = Rules().GetSneakAttack(m_attacker.GetAIType(), own, m_attacker.GetKitMask());
            if (dice <= 0 || !behind) return 0;
            if (AvoidsBackstabs(m_target)) return Say(CGameSprite::FEEDBACK_SNEAK_AVOIDED), 0;
            if (unusable) return Say(CGameSprite::FEEDBACK_SNEAK_UNUSABLE_WEAPON), 0;
            int32_t sneak = 0;
            const int32_t luck = own.GetAtOffset(Stats::OFFSET_LUCK);
            for (int die = 0; die < dice; ++die) sneak += CUtil::UtilRandInt(SNEAK_DIE, luck);
            const int crippling = Rules().GetCripplingStrike(m_attacker.GetAIType(), own, m_attacker.GetKitMask());
            if (own.m_backstabSpell.IsValid()) SendCharge(crippling + 1, own.m_backstabSpell);
            SendCharge(crippling + 1, CResRef(BACKSTAB_RESOURCE));
            Say(CGameSprite::FEEDBACK_SNEAK_ATTACK, crippling);
            damage = static_cast<int16_t>(damage + sneak);
            return sneak;
        }

        const int32_t multiplier = own.GetAtOffset(Stats::OFFSET_BACKSTABDAMAGEMULTIPLIER);
        const Stats& derived = m_attacker.m_derivedStats;
        if (m_state.campaign && derived.HasState(STATE_INVISIBLE) &&
            derived.GetAtOffset(Stats::OFFSET_BACKSTABDAMAGEMULTIPLIER) != 1) {
            if (unusable) return Say(CGameSprite::FEEDBACK_BACKSTAB_UNUSABLE_WEAPON), 0;
            return Multiply(damage, derived.GetAtOffset(Stats::OFFSET_BACKSTABDAMAGEMULTIPLIER));
        }

        const int32_t assassinate = own.GetAtOffset(Stats::OFFSET_ASSASSINATE);
        const bool unseen =
            own.HasState(STATE_INVISIBLE) || (assassinate & (ASSASSINATE_ANY_FACING | ASSASSINATE_BACKSTABS));
        if (!unseen || multiplier <= 1 || !behind) return 0;
        if (AvoidsBackstabs(m_target)) return Say(CGameSprite::FEEDBACK_BACKSTAB_AVOIDED), 0;
        if (unusable) return Say(CGameSprite::FEEDBACK_BACKSTAB_UNUSABLE_WEAPON), 0;
        if (own.m_backstabSpell.IsValid())
            SendCharge(own.GetRogueLevel(m_attacker.GetAIType().m_nClass), own.m_backstabSpell);
        return Multiply(damage, multiplier);
    }

private:
    int32_t Multiply(int16_t& damage, int32_t multiplier) {
        multiplier = std::max(multiplier, 1);
        Say(CGameSprite::FEEDBACK_BACKSTAB);
        damage = static_cast<int16_t>(damage * multiplier);
        return multiplier;
    }

    CGameSprite& m_attacker;
    const CGameSprite& m_target;
    const CombatState& m_state;
    DamageRoll& m_result;
};

int32_t CampaignSpecial(const CGameSprite& attacker, bool critical) {
    if (!critical || attacker.GetAIType().m_nEA != T::EA_PC) return 0;
    const int id = COstravelle::OVGetCharacterIDFromScriptName(attacker.m_szScriptName.View());
    return id >= 0 && id < static_cast<int>(std::size(CAMPAIGN_CRITICAL_SPECIALS)) ? CAMPAIGN_CRITICAL_SPECIALS[id] : 0;
}

}  // namespace

DamageRoll RollDamage(CGameSprite& attacker, const CGameSprite& target, const CItem* weapon, const CItem* launcher,
                      int abilityIndex, bool critical, const CAIObjectType& targetType, int16_t targetFacing,
                      int16_t direction, bool offHandRequest, const CombatState& state) {
    DamageRoll result;
    const Stats& own = attacker.GetActiveStats();
    CString& text = result.breakdown;
    const bool offHand = IsOffHandStrike(attacker, offHandRequest);
    const Item_ability_st& ability = StrikingAbility(weapon, abilityIndex);
    const Item_ability_st* launcherAbility = launcher ? launcher->GetAbility(0) : nullptr;
    const int32_t luck = own.GetAtOffset(Stats::OFFSET_LUCK) + own.GetAtOffset(Stats::OFFSET_DAMAGELUCK);

    const Dice dice = DiceOf(ability, target);
    int16_t damage = static_cast<int16_t>(Roll(dice, luck) + dice.bonus);
    bool dealing = dice.Deals();
    if (launcherAbility) {
        const Dice shooting = DiceOf(*launcherAbility, target);
        damage = static_cast<int16_t>(damage + Roll(shooting, luck) + shooting.bonus);
        dealing = dealing || shooting.Deals();
    }
    const int16_t minimum = dice.count != 0 ? 1 : 0;
    Append(text, "Roll:%d ", damage);

    int16_t hand = 0;
    const CString* handText = nullptr;
    if (dealing) {
        const int16_t bonus = static_cast<int16_t>(own.GetAtOffset(Stats::OFFSET_DAMAGEBONUS));
        damage = static_cast<int16_t>(damage + bonus);
        Append(text, " +DamageMod:%d ", bonus);
        hand = static_cast<int16_t>(
            own.GetAtOffset(offHand ? Stats::OFFSET_DAMAGEBONUSLEFT : Stats::OFFSET_DAMAGEBONUSRIGHT));
        handText = offHand ? &attacker.m_combatTexts.offHandDamage : &attacker.m_combatTexts.mainDamage;
        damage = static_cast<int16_t>(damage + hand);
    }
    Append(text, " +Hand bonus:%d ", hand);
    text += "(";
    if (handText) text += handText->View();
    text += ")";

    if (!state.campaign) {
        const int16_t opportunity = AttackOfOpportunity(attacker, target, ability, true) ? OPPORTUNITY_BONUS : 0;
        damage = static_cast<int16_t>(damage + opportunity);
        Append(text, " +Attack of Opportunity:%d ", opportunity);
    }

    DamageWork work(attacker, target, state, result);
    int32_t backstab = 0;
    if (dealing && ability.attackType != Item_ability_st::ATTACK_RANGED)
        backstab = work.Backstab(damage, weapon, targetFacing, direction);
    Append(text, " *Backstab:%d ", backstab);

    const int16_t berserk = dealing && own.HasState(STATE_BERSERK) ? BERSERK_BONUS : 0;
    damage = static_cast<int16_t>(damage + berserk);
    Append(text, " +Berserk:%d ", berserk);

    const uint32_t strengthFlags = (ability.flags & ADDS_STRENGTH_TO_DAMAGE) ? ability.flags
                                   : launcherAbility                         ? launcherAbility->flags
                                                                             : 0;
    const int16_t strength = dealing && (strengthFlags & ADDS_STRENGTH_TO_DAMAGE)
                                 ? static_cast<int16_t>(StrengthValue(own, CRuleTables::STRENGTH_COLUMN_DAMAGE))
                                 : 0;
    damage = static_cast<int16_t>(damage + strength);
    Append(text, " +Strength:%d ", strength);

    const uint8_t attackerClass = attacker.GetAIType().m_nClass;
    const bool hated = dealing && targetType.m_nRace == own.GetAtOffset(Stats::OFFSET_HATEDRACE) &&
                       (attackerClass == T::C_RANGER || attackerClass == T::C_CLERIC_RANGER);
    const int16_t hatedBonus = hated ? HATED_RACE_BONUS : 0;
    damage = static_cast<int16_t>(damage + hatedBonus);
    Append(text, " +Hated Race:%d ", hatedBonus);

    const int16_t special = static_cast<int16_t>(own.m_damageBonuses.GetBonus(targetType));
    Append(text, " +Special Bonus:%d ", special);
    Append(text, " +Min Damage:%d ", minimum);
    damage = std::max<int16_t>(static_cast<int16_t>(damage + special), minimum);
    if (critical) damage = static_cast<int16_t>(damage * CGameSprite::CRITICAL_HIT_MULTIPLIER);

    result.damage = damage;
    result.damageTypeBits = DamageTypeBits(ability.damageType, target.GetActiveStats());

    if (!state.textRefused && state.extraCombatInfo) {
        const LineStyle style{.nameColor = BREAKDOWN_COLOR, .textColor = BREAKDOWN_COLOR};
        result.outputs.Post(std::make_unique<CMessageDisplayText>(attacker.GetName(false), text, style,
                                                                  attacker.GetId(), attacker.GetId()));
    }

    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_DAMAGE);
    record.param1 = damage;
    record.param2 = static_cast<int32_t>(result.damageTypeBits);
    record.special = state.campaign ? CampaignSpecial(attacker, critical) : SilentAction(attacker) ? SILENT_SPECIAL : 0;
    const int32_t targetId = state.campaign ? NO_OBJECT : target.GetId();
    result.effect = CGameEffect::Create(record, attacker.GetPos(), attacker.GetId());
    result.effect->m_sourceTargetId = targetId;
    if (weapon) result.effect->m_sourceRes = weapon->GetResRef();
    if (auto* blow = dynamic_cast<CGameEffectDamage*>(result.effect.get()); blow && state.campaign)
        blow->CheckForIncreasedSpellLevel();
    return result;
}

std::unique_ptr<CGameEffect> CGameSprite::Damage(CItem* weapon, CItem* launcher, int abilityIndex, int critical,
                                                 const CAIObjectType& targetType, int16_t targetFacing,
                                                 int16_t direction, CGameSprite* target, int offHand) {
    DamageRoll roll = RollDamage(*this, target ? *target : *this, weapon, launcher, abilityIndex, critical != 0,
                                 targetType, targetFacing, direction, offHand != 0, CombatState::OfGame());
    roll.outputs.Send(*this);
    return std::move(roll.effect);
}
