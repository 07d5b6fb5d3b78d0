// Whether a blow lands: a twenty-sided die, every modifier of the two creatures, their states, weapons and distance,
// and the windows of critical hits and misses. The breakdown grows piece by piece as each modifier is found.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "foundation/util.h"
#include "net/messages/scene_messages.h"
#include "net/messages/text_messages.h"
#include "world/animation/animation_type.h"
#include "world/area/search/path_search.h"
#include "world/creature/attack/strike.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

using Stats = CDerivedStats;
using T = CAIObjectType;

// Creatures that the token of a truce keeps from the party.
constexpr uint16_t TRUCE_ANIMATIONS[] = {0x7703, 0xF04E, 0xF04F};
constexpr const char* TRUCE_TOKEN = "NTOKEN";
constexpr int16_t TRUCE_TOKEN_NEED = 3;
constexpr int16_t DEAD_TRUCE_NEED = 4;
constexpr int16_t OPPORTUNITY_BONUS = 4;
constexpr int16_t BERSERK_BONUS = 2;
constexpr int16_t HATED_RACE_BONUS = 4;
constexpr int16_t IRON_FIST_BONUS = 3;
constexpr int16_t NO_MODIFIER = 0;

constexpr uint16_t SHAKE_TICKS = 5;
constexpr int8_t SHAKE_X = 10;
constexpr int8_t SHAKE_Y = -10;
constexpr uint32_t BREAKDOWN_COLOR = 0xBED7D7;

bool SilentAction(const CGameSprite& creature) {
    return creature.m_curAction.OfType(CAIAction::ATTACKNOSOUND) ||
           creature.m_curAction.OfType(CAIAction::RUNNINGATTACKSILENT);
}

bool HatedRaceHolds(const CGameSprite& attacker, uint8_t targetRace) {
    const uint8_t attackerClass = attacker.GetAIType().m_nClass;
    return targetRace == attacker.GetActiveStats().GetAtOffset(Stats::OFFSET_HATEDRACE) &&
           (attackerClass == T::C_RANGER || attackerClass == T::C_CLERIC_RANGER);
}

// The target's armour against the damage type, the better of two for the mixed ones.
int16_t SpecialArmor(const Stats& target, uint16_t damageType) {
    const auto ac = [&](int16_t id) { return static_cast<int16_t>(target.GetAtOffset(id)); };
    switch (damageType) {
        case 1: return ac(Stats::OFFSET_ACPIERCINGMOD);
        case 2:
        case 5: return ac(Stats::OFFSET_ACCRUSHINGMOD);
        case 3: return ac(Stats::OFFSET_ACSLASHINGMOD);
        case 4: return ac(Stats::OFFSET_ACMISSILEMOD);
        case 6: return std::max(ac(Stats::OFFSET_ACPIERCINGMOD), ac(Stats::OFFSET_ACCRUSHINGMOD));
        case 7: return std::max(ac(Stats::OFFSET_ACPIERCINGMOD), ac(Stats::OFFSET_ACSLASHINGMOD));
        case 8: return std::max(ac(Stats::OFFSET_ACCRUSHINGMOD), ac(Stats::OFFSET_ACSLASHINGMOD));
        default: return 0;
    }
}

int16_t RangeModifier(const CGameSprite& attacker, const CGameSprite& target) {
    const CPoint from = attacker.GetPos();
    const CPoint to = target.GetPos();
    const int32_t dx = from.x / CPathSearch::GRID_SQUARE_SIZEX - to.x / CPathSearch::GRID_SQUARE_SIZEX;
    const int32_t dy = from.y / CPathSearch::GRID_SQUARE_SIZEY - to.y / CPathSearch::GRID_SQUARE_SIZEY;
    const int32_t d = dx * dx + dy * dy - SizeAllowance(attacker.GetPersonalSpace(), target.GetPersonalSpace());
    if (d < CGameSprite::MINIMUM_RANGE * CGameSprite::MINIMUM_RANGE) return CGameSprite::MINIMUM_RANGE_MOD;
    if (d > CGameSprite::LONG_RANGE * CGameSprite::LONG_RANGE) return CGameSprite::LONG_RANGE_MOD;
    if (d > CGameSprite::MEDIUM_RANGE * CGameSprite::MEDIUM_RANGE) return CGameSprite::MEDIUM_RANGE_MOD;
    return NO_MODIFIER;
}

bool Defenceless(const CGameSprite& target, const CombatState& state) {
    const Stats& stats = target.GetActiveStats();
    if (stats.HasState(STATE_HELPLESS)) return true;
    return state.timeStopped && target.GetId() != state.timeStopperId &&
           stats.GetAtOffset(Stats::OFFSET_IMMUNETOTIMESTOP) == 0;
}

void Append(CString& text, const char* format, int value) { text += FormatString(format, value).View(); }

}  // namespace

ToHitRoll RollToHit(CGameSprite& attacker, const CGameSprite& target, const CItem* weapon, int abilityIndex,
                    bool offHandRequest, const CombatState& state) {
    ToHitRoll result;
    const Stats& own = attacker.GetActiveStats();
    const Stats& their = target.GetActiveStats();
    CString& text = result.breakdown;
    const bool offHand = IsOffHandStrike(attacker, offHandRequest);

    int16_t need =
        static_cast<int16_t>(own.GetAtOffset(Stats::OFFSET_THAC0) - their.GetAtOffset(Stats::OFFSET_ARMORCLASS));
    const int16_t roll = static_cast<int16_t>(CUtil::UtilRandInt(CGameSprite::ATTACK_DICE, 0) + 1);
    result.roll = roll;
    Append(text, "Roll:%d", roll);
    const int16_t luckRoll = static_cast<int16_t>(
        std::clamp<int32_t>(roll + own.GetAtOffset(Stats::OFFSET_LUCK), 1, CGameSprite::ATTACK_DICE));
    Append(text, " +Luck:%d", luckRoll - roll);
    int16_t total = luckRoll;

    const uint16_t animation = attacker.m_animation ? attacker.m_animation->GetAnimationId() : 0;
    if (std::ranges::find(TRUCE_ANIMATIONS, animation) != std::end(TRUCE_ANIMATIONS) &&
        target.GetAIType().m_nEA == T::EA_PC && CGameAIBase::PartyHasItem(CResRef(TRUCE_TOKEN))) {
        need += TRUCE_TOKEN_NEED;
    }
    if (attacker.GetAIType().m_nGeneral == T::G_UNDEAD && attacker.GetAIType().m_nEA != T::EA_PC &&
        target.GetAIType().m_nEA == T::EA_PC && state.deadTruce) {
        need += DEAD_TRUCE_NEED;
    }

    const Item_ability_st& ability = StrikingAbility(weapon, abilityIndex);
    result.need = need;
    if (ability.thac0Bonus == CItem::THAC0_BONUS_AUTOHIT) {
        result.hit = true;
        result.total = total;
        return result;
    }

    const int16_t special = SpecialArmor(their, ability.damageType);
    Append(text, " +SpecialAC:%d ", special);
    total += special;
    const int16_t hitBonus = static_cast<int16_t>(own.GetAtOffset(Stats::OFFSET_HITBONUS));
    total += hitBonus;
    Append(text, " +HitMod:%d ", hitBonus);

    if (!state.campaign) {
        const int16_t opportunity = AttackOfOpportunity(attacker, target, ability, false) ? OPPORTUNITY_BONUS : 0;
        total += opportunity;
        Append(text, " +Attack of Opportunity:%d ", opportunity);
    }

    const int16_t berserk = own.HasState(STATE_BERSERK) ? BERSERK_BONUS : 0;
    total += berserk;
    Append(text, " +Berserk:%d ", berserk);

    const int16_t hand =
        static_cast<int16_t>(own.GetAtOffset(offHand ? Stats::OFFSET_THAC0BONUSLEFT : Stats::OFFSET_THAC0BONUSRIGHT));
    total += hand;
    Append(text, offHand ? " +Left:%d " : " +Right:%d ", hand);
    text += "(";
    text += (offHand ? attacker.m_combatTexts.offHandToHit : attacker.m_combatTexts.mainToHit).View();
    text += ")";

    int16_t invisible = 0;
    if (ability.attackType != Item_ability_st::ATTACK_RANGED && own.HasState(STATE_INVISIBLE)) {
        invisible = -CGameSprite::INVISIBILITY_MOD;
        if (own.GetAtOffset(Stats::OFFSET_BACKSTABDAMAGEMULTIPLIER) > 1) {
            need += static_cast<int16_t>(
                Rules()
                    .Table(CRuleTables::DEXTERITY_MODIFIERS)
                    .GetAtLong(CRuleTables::DEXTERITY_COLUMN_AC, their.GetAtOffset(Stats::OFFSET_DEX)));
        }
    }
    total += invisible;
    Append(text, " +Invisible:%d ", invisible);

    const bool unseen = their.HasState(STATE_INVISIBLE) || their.HasImprovedInvisibility();
    const int16_t invisibleTarget = !attacker.GetCanSeeInvisible() && unseen ? CGameSprite::INVISIBILITY_MOD : 0;
    total += invisibleTarget;
    Append(text, " +Invisible Target:%d ", invisibleTarget);
    result.need = need;

    if (Defenceless(target, state)) {
        result.hit = true;
        result.total = total;
        return result;
    }

    const int16_t range = ability.attackType == Item_ability_st::ATTACK_RANGED ? RangeModifier(attacker, target) : 0;
    total += range;
    Append(text, " +Range:%d ", range);

    const int16_t hated = HatedRaceHolds(attacker, target.GetAIType().m_nRace) ? HATED_RACE_BONUS : 0;
    total += hated;
    Append(text, " +Hated Race:%d ", hated);

    const int16_t ironFist = attacker.HasIronFist() ? IRON_FIST_BONUS : 0;
    total += ironFist;
    Append(text, " +Fist of Iron:%d ", ironFist);

    const int16_t specialTarget = static_cast<int16_t>(own.m_toHitBonuses.GetBonus(target.GetAIType()));
    Append(text, " +Special Target:%d ", specialTarget);
    const int16_t protections = static_cast<int16_t>(their.m_protectionCircles.GetBonus(attacker.GetAIType()));
    Append(text, " +Protections:%d ", -protections);
    total = static_cast<int16_t>(total + specialTarget - protections);
    result.total = total;

    const int32_t itemType = weapon ? weapon->GetItemType() : 0;
    const bool silent = SilentAction(attacker);
    const int32_t criticalWindow = own.GetCriticalValue(offHand, itemType, ability.attackType, CCriticalEntry::HIT);
    if (roll >= CGameSprite::ATTACK_DICE - criticalWindow) {
        result.hit = true;
        if (target.ShouldAvertCriticalHit()) {
            if (!silent) result.outputs.Say({.id = CGameSprite::FEEDBACK_CRITICALHITAVOIDED});
        } else {
            result.critical = true;
            result.outputs.Append(
                CriticalSpells(attacker, target, offHand, itemType, ability.attackType, CCriticalEntry::HIT));
            const bool seen =
                attacker.GetArea() && attacker.GetArea() == Game().GetVisibleArea() && attacker.OnScreen(true);
            if (!state.campaign && state.criticalHitScreenShake && seen && Game().IsPartyMember(attacker.GetId())) {
                result.outputs.Post(std::make_unique<CMessageScreenShake>(SHAKE_TICKS, SHAKE_X, SHAKE_Y, false,
                                                                          attacker.GetId(), attacker.GetId()),
                                    LOCAL_ONLY);
            }
            if (!silent) result.outputs.Say({.id = CGameSprite::FEEDBACK_CRITICALHIT});
        }
    } else if (roll <= own.GetCriticalValue(offHand, itemType, ability.attackType, CCriticalEntry::MISS) + 1) {
        if (!silent) result.outputs.Say({.id = CGameSprite::FEEDBACK_CRITICALMISS});
        result.outputs.Append(
            CriticalSpells(attacker, attacker, offHand, itemType, ability.attackType, CCriticalEntry::MISS));
    } else {
        result.hit = total >= need;
    }

    if (!state.textRefused && state.extraCombatInfo) {
        const LineStyle style{.nameColor = BREAKDOWN_COLOR, .textColor = BREAKDOWN_COLOR};
        result.outputs.Post(std::make_unique<CMessageDisplayText>(attacker.GetName(false), text, style,
                                                                  attacker.GetId(), attacker.GetId()));
    }
    if (!silent) {
        result.outputs.Say({.id = CGameSprite::FEEDBACK_TOHIT,
                            .first = total,
                            .second = result.hit ? 1 : 0,
                            .third = roll,
                            .fourth = offHandRequest ? 1 : 0});
    }
    return result;
}

// ---- The creature's own calls

int CGameSprite::Hit(CGameSprite* target, CItem* weapon, int abilityIndex, int& critical, int offHand) {
    if (!target) return 0;
    ToHitRoll roll = RollToHit(*this, *target, weapon, abilityIndex, offHand != 0, CombatState::OfGame());
    if (roll.critical) critical = 1;
    roll.outputs.Send(*this);
    return roll.hit ? 1 : 0;
}

void CGameSprite::ApplyCriticals(CGameSprite* target, int offHand, int itemType, int attackType, int kind) {
    if (target) CriticalSpells(*this, *target, offHand != 0, itemType, attackType, kind).Send(*this);
}

bool CGameSprite::ShouldAvertCriticalHit() const {
    const auto flagged = [](const CItem* item) { return item && (item->GetFlagsFile() & ITEM_AVERTS_CRITICALS); };
    for (const EquipmentSlotTypes type :
         {SLOT_AMULET, SLOT_ARMOR, SLOT_BELT, SLOT_CLOAK, SLOT_GAUNTLETS, SLOT_RING, SLOT_SHIELD}) {
        for (const InventorySlot& slot : SlotsOf(type))
            if (flagged(m_equipment.GetItem(slot.offset))) return true;
    }
    // A helmet protects the head unless its file says otherwise.
    for (const InventorySlot& slot : SlotsOf(SLOT_HELMET)) {
        const CItem* helmet = m_equipment.GetItem(slot.offset);
        if (helmet && !flagged(helmet)) return true;
    }
    if (EqualsNoCase(m_szScriptName.View(), CRITICAL_AVERTING_NAME)) {
        for (const InventorySlot& slot : SlotsOf(SLOT_LENS_EAR))
            if (m_equipment.GetItem(slot.offset)) return true;
    }
    if (IsCampaignMode() && m_derivedStats.HasState(STATE_HASTED)) return true;
    return flagged(m_equipment.GetItem(m_equipment.m_selectedWeapon));
}
