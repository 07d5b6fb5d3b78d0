// The breakdown's lines of the weapon in hand: where its to-hit number and its damage come from. They are the record's
// own account, read from the statistics and the rule tables: the fight's sums are in the statistics already, and what
// the lines leave unexplained of them gets a line of its own.
#include "world/creature/inventory/slots.h"
#include "world/creature/records/record_steps.h"
#include "world/creature/sprite.h"
#include "world/creature/weapons/weapon_values.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

using Stats = CDerivedStats;
using R = CRuleTables;

// Texts of the talk table, and of the engine.
constexpr uint32_t STRENGTH_TO_HIT = 14042;
constexpr uint32_t EXCEPTIONAL_STRENGTH_TO_HIT = 14090;
constexpr uint32_t DEXTERITY_TO_HIT = 14024;
constexpr uint32_t BONUS = 0xF0035B;
constexpr uint32_t MISSILE = 0xF00458;
constexpr uint32_t PROFICIENCY = 0xF00478;
constexpr uint32_t DICE = 0xF00234;  // between the count of the dice and their sides
constexpr uint32_t NO_DICE = 0xF000E7;
constexpr uint32_t MAIN_HAND = 0xF004BD;
constexpr uint32_t OFF_HAND = 0xF004BC;
constexpr uint32_t STRENGTH = 0xF004BA;
constexpr uint32_t ARMOR_CLASS = 0xF00336;

// Abilities with these flags add the strength bonus to their to-hit roll.
constexpr uint32_t ADDS_STRENGTH_TO_HIT = 0x1 | 0x8;
// A weapon that fights beside another as one, and so leaves the off hand's weapon without lines of its own.
constexpr uint32_t WEAPON_FIGHTS_AS_ONE = 0x2000;

CString Text(uint32_t strref) { return RecordText(strref); }

int32_t Cell(R::TableId table, int column, int32_t row) { return Rules().Table(table).GetAtLong(column, row); }

// The points that count for an item: those of the proficiency it names, else what its kind gives.
int32_t PointsFor(const CGameSprite& creature, const CItem& item) {
    const int32_t points = creature.GetActiveProficiency(item.GetProficiencyType());
    return points != 0 ? points : creature.Proficiencies(&item);
}

// An ability's dice and bonus; one without either names its last damage effect, when asked to look for one.
CString DiceLine(const CString& name, const CItem& item, uint32_t abilityIndex, const Item_ability_st& ability,
                 bool searchEffects) {
    const CString dice = Text(DICE);
    const int32_t count = ability.diceCount;
    const int32_t sides = ability.diceSides;
    const int32_t bonus = ability.damageBonus;
    if (bonus < 0) return FormatString("%s: %d%s%d - %d\n", name.c_str(), count, dice.c_str(), sides, -bonus);
    if (bonus > 0) return FormatString("%s: %d%s%d + %d\n", name.c_str(), count, dice.c_str(), sides, bonus);
    if (count != 0 || sides != 0) return FormatString("%s: %d%s%d\n", name.c_str(), count, dice.c_str(), sides);
    uint32_t amount = 0, effectCount = 0, effectSides = 0;
    if (searchEffects &&
        CGameSprite::FindDamageEffect(&item, abilityIndex, ability.effects.count, amount, effectCount, effectSides)) {
        const CString flat = amount != 0 ? FormatString(" + %d", static_cast<int32_t>(amount)) : CString();
        // Ended by a newline like every damage line. Written as an ability's header is, with a newline before it and
        // none after, it ran the next line into it, and with two weapons it hid the off hand's half, which is split
        // off at the first empty line.
        return FormatString("%s: %d%s%d%s\n", name.c_str(), effectCount, dice.c_str(), effectSides, flat.c_str());
    }
    return FormatString("%s: %s\n", name.c_str(), Text(NO_DICE).c_str());
}

// A summary of one hand against what its lines have added up to: it shows what the statistics hold beyond them.
CString HandLine(uint32_t hand, const CString& weaponName, int32_t unexplained) {
    if (unexplained == 0) return {};
    return FormatString(unexplained > 0 ? "\n%s-%s: %d" : "\n%s-%s: %+d", Text(hand).c_str(), weaponName.c_str(),
                        -unexplained);
}

// What holds the off-hand slots.
struct OffHand {
    const CItem* item = nullptr;  // a weapon, which the main one leaves a hand for
    const Item_ability_st* ability = nullptr;
    CString name;
    int32_t points = 0;
    bool shield = false;
};

OffHand FindOffHand(const CGameSprite& creature) {
    OffHand offHand;
    for (const InventorySlot& slot : SlotsOf(SLOT_SHIELD)) {
        const CItem* item = creature.m_equipment.GetItem(slot.offset);
        if (!item) continue;
        offHand.shield = item->GetItemType() == ITEM_SHIELD;
        if (offHand.shield || creature.DisableOffhand(item->GetItemType())) break;
        offHand.item = item;
        offHand.ability = item->GetAbility(0);
        offHand.name = Text(item->GetGenericName());
        offHand.points = PointsFor(creature, *item);
        break;
    }
    return offHand;
}

// The fighting style that the hands make, or 0 for none.
int FightingStyle(const CItem& weapon, const OffHand& offHand) {
    if ((weapon.GetFlagsFile() & ItemHeader::FLAG_TWO_HANDED) != 0) return Stats::OFFSET_PROFICIENCY2HANDED;
    const bool fists = weapon.GetItemType() == ITEM_FIST;
    if (!fists && !offHand.item && !offHand.shield) return Stats::OFFSET_PROFICIENCYSINGLEWEAPON;
    if (fists) return 0;
    return offHand.shield ? Stats::OFFSET_PROFICIENCYSWORDANDSHIELD : Stats::OFFSET_PROFICIENCY2WEAPON;
}

}  // namespace

void AddWeaponLines(CGameSprite& creature, const CItem& weapon, const CString& weaponName, BreakdownTexts& texts) {
    const Stats& stats = creature.m_derivedStats;
    const Stats& bonuses = creature.m_bonusStats;
    const CAIObjectType& type = creature.GetAIType();
    const uint16_t abilityIndex = creature.m_equipment.m_selectedAbility;
    const Item_ability_st* selected = weapon.GetAbility(abilityIndex);
    const Item_ability_st& ability = selected ? *selected : CGameSprite::DEFAULT_ATTACK;
    int16_t launcherSlot = NO_SLOT;
    const CItem* launcher = creature.GetLauncher(&ability, launcherSlot);
    const Item_ability_st* launcherAbility = launcher ? launcher->GetAbility(0) : nullptr;
    const CString launcherName = launcher ? Text(launcher->GetGenericName()) : CString();
    const uint32_t abilityFlags = ability.flags | (launcherAbility ? launcherAbility->flags : 0);
    const bool fists = weapon.GetItemType() == ITEM_FIST;
    const bool ranged =
        ability.attackType == Item_ability_st::ATTACK_RANGED || ability.attackType == Item_ability_st::ATTACK_LAUNCHER;
    const CItem& proficiencyItem = launcher ? *launcher : weapon;
    const CString bonusLabel = Text(BONUS);
    int32_t sum = 0;  // what the main hand's lines add up to

    // ---- To-hit
    if (const int32_t fist = stats.GetAtOffset(Stats::OFFSET_FISTTHAC0BONUS); fists && fist != 0) {
        texts.ToHit(Hand::Both, FormatString(fist > 0 ? "\n%s %s: %d" : "\n%s %s: %+d", weaponName.c_str(),
                                             bonusLabel.c_str(), -fist));
        sum = fist;
    }
    if ((abilityFlags & ADDS_STRENGTH_TO_HIT) != 0) {
        const int32_t strength =
            Cell(R::STRENGTH_MODIFIERS, R::STRENGTH_COLUMN_TO_HIT, stats.GetAtOffset(Stats::OFFSET_STR));
        const int32_t exceptional =
            Cell(R::STRENGTH_EXTRA_MODIFIERS, R::STRENGTH_COLUMN_TO_HIT, stats.GetAtOffset(Stats::OFFSET_STREXTRA));
        texts.ToHit(Hand::Main, ToHitLine(Text(STRENGTH_TO_HIT).View(), strength));
        texts.ToHit(Hand::Main, ToHitLine(Text(EXCEPTIONAL_STRENGTH_TO_HIT).View(), exceptional));
        sum += strength + exceptional;
    }
    if (ranged) {
        const int32_t dexterity =
            Cell(R::DEXTERITY_MODIFIERS, R::DEXTERITY_COLUMN_MISSILE, stats.GetAtOffset(Stats::OFFSET_DEX));
        const int32_t missile = stats.GetAtOffset(Stats::OFFSET_MISSILETHAC0BONUS);
        texts.ToHit(Hand::Main, ToHitLine(Text(DEXTERITY_TO_HIT).View(), dexterity));
        texts.ToHit(Hand::Main, ToHitLine(Text(MISSILE).View(), missile));
        sum += dexterity + missile;
        if (launcher) {
            texts.ToHit(Hand::Main, ToHitLine(weaponName.View(), ability.thac0Bonus));
            sum += ability.thac0Bonus;
        }
    }
    texts.ToHit(Hand::Both, ToHitLine(bonusLabel.View(), bonuses.GetAtOffset(Stats::OFFSET_HITBONUS)));

    const int32_t points = PointsFor(creature, proficiencyItem);
    const int32_t proficiency = points != 0
                                    ? Cell(R::WEAPON_SPECIALIZATION, R::SPECIALIZATION_COLUMN_HIT, points)
                                    : -Rules().ClassZeroSkillTHAC0Bonus(type.GetClass(), creature.m_baseStats.GetKit());
    texts.ToHit(Hand::Main, ToHitLine(Text(PROFICIENCY).View(), proficiency));
    sum += proficiency;

    const int32_t race = Rules().GetRaceTHAC0Bonus(proficiencyItem.GetProficiencyType(), type.m_nRace);
    texts.ToHit(Hand::Both, ToHitLine(Rules().GetRaceStringMixed(type.m_nRace).View(), race));
    sum += race;
    int32_t offHandSum = race;

    if (launcherAbility) texts.ToHit(Hand::Main, ToHitLine(launcherName.View(), launcherAbility->thac0Bonus));

    const OffHand offHand = FindOffHand(creature);
    if (!launcher && !offHand.item) {
        const int32_t right = stats.GetAtOffset(Stats::OFFSET_THAC0BONUSRIGHT);
        if (right != sum)
            texts.ToHit(Hand::Main,
                        FormatString(right > sum ? "\n%s: %d" : "\n%s: %+d", weaponName.c_str(), sum - right));
    }

    // ---- Damage
    texts.Damage(Hand::Main, DiceLine(weaponName, weapon, abilityIndex, ability, true));
    texts.Damage(Hand::Main, DamageLine(bonusLabel.View(), bonuses.GetAtOffset(Stats::OFFSET_DAMAGEBONUSRIGHT)));
    if (points != 0) {
        texts.Damage(Hand::Main, DamageLine(Text(PROFICIENCY).View(),
                                            Cell(R::WEAPON_SPECIALIZATION, R::SPECIALIZATION_COLUMN_DAMAGE, points)));
    }
    if (offHand.item && offHand.ability && (weapon.GetFlagsFile() & WEAPON_FIGHTS_AS_ONE) == 0 &&
        !creature.DisableOffhand(offHand.item->GetItemType())) {
        texts.Damage(Hand::Off, DiceLine(offHand.name, *offHand.item, 0, *offHand.ability, false));
        texts.Damage(Hand::Off, DamageLine(bonusLabel.View(), bonuses.GetAtOffset(Stats::OFFSET_DAMAGEBONUSLEFT)));
    }
    if (offHand.points != 0) {
        texts.Damage(Hand::Off,
                     DamageLine(Text(PROFICIENCY).View(),
                                Cell(R::WEAPON_SPECIALIZATION, R::SPECIALIZATION_COLUMN_DAMAGE, offHand.points)));
        const int32_t toHit = Cell(R::WEAPON_SPECIALIZATION, R::SPECIALIZATION_COLUMN_HIT, offHand.points);
        texts.ToHit(Hand::Off, ToHitLine(Text(PROFICIENCY).View(), toHit));
        offHandSum += toHit;
    }
    if (const int32_t shot = launcherAbility ? launcherAbility->damageBonus : 0; shot != 0)
        texts.Damage(Hand::Main, FormatString(shot > 0 ? "%s: +%d\n" : "%s: %d\n", launcherName.c_str(), shot));
    texts.Damage(Hand::Main, DamageLine(bonusLabel.View(), bonuses.GetAtOffset(Stats::OFFSET_DAMAGEBONUS)));
    if (const int32_t fist = stats.GetAtOffset(Stats::OFFSET_FISTDAMAGEBONUS); fists && fist != 0) {
        texts.Damage(Hand::Main, FormatString(fist > 0 ? "%s %s: %+d\n" : "%s %s: %d\n", weaponName.c_str(),
                                              bonusLabel.c_str(), fist));
    }

    // ---- The fighting style, which the two hands' summaries then take into account
    WeaponStyleBonuses style;
    if (const int styleId = ability.attackType != Item_ability_st::ATTACK_RANGED ? FightingStyle(weapon, offHand) : 0) {
        const CString name = Text(Rules().GetProficiencyName(styleId));
        style = Rules().GetProfBonuses(styleId, creature.GetActiveProficiency(styleId));
        texts.Damage(Hand::Main, DamageLine(name.View(), style.damageRight));
        // The off hand's damage and the two armour classes of a style are shown whatever their value, 0 included.
        texts.Damage(Hand::Off, FormatString("%s: %+d\n", name.c_str(), style.damageLeft));
        for (const auto& [label, value] : {std::pair{ARMOR_CLASS, style.acBase}, std::pair{MISSILE, style.acMissile}})
            texts.armorClassLines += FormatString("\n%s\n%s: %+d", name.c_str(), Text(label).c_str(), value);
        for (const auto& [hand, value] :
             {std::pair{Hand::Main, style.thac0Right}, std::pair{Hand::Off, style.thac0Left}}) {
            if (value != 0) texts.ToHit(hand, FormatString(value > 0 ? "\n%s: %+d" : "\n%s: %d", name.c_str(), value));
        }
    }
    if (offHand.item) {
        const int32_t right = stats.GetAtOffset(Stats::OFFSET_THAC0BONUSRIGHT);
        texts.ToHit(Hand::Main, HandLine(MAIN_HAND, weaponName, style.thac0Right + right - sum));
        const int32_t left = stats.GetAtOffset(Stats::OFFSET_THAC0BONUSLEFT);
        texts.ToHit(Hand::Off, HandLine(OFF_HAND, offHand.name, style.thac0Left + left - offHandSum));
    }

    if ((abilityFlags & ADDS_STRENGTH_TO_DAMAGE) != 0) {
        texts.Damage(Hand::Both, DamageLine(Text(STRENGTH).View(),
                                            StrengthValue(creature.GetActiveStats(), R::STRENGTH_COLUMN_DAMAGE)));
    }
    if (ranged)
        texts.Damage(Hand::Main, DamageLine(Text(MISSILE).View(), stats.GetAtOffset(Stats::OFFSET_MISSILEDAMAGEBONUS)));
}
