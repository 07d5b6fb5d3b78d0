// The statistics of the weapons in hand, worked out after every rebuild: to-hit and damage bonuses for each hand with
// the texts that explain them, the attacks in a round, and what the fighting style adds.
#include <array>
#include <charconv>
#include <string_view>

#include "app/tavosh_engine.h"
#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

using Stats = CDerivedStats;

constexpr int16_t AUTOHIT = 32767;  // an ability that always hits adds nothing to the roll
constexpr uint32_t FLAG_TWO_HANDED = 0x2;
constexpr uint32_t FLAG_CURSED_IN_HAND = 0x10;  // may not be put away
constexpr uint32_t FLAG_IGNORES_OFF_HAND = 0x2000;
constexpr uint16_t ITEM_TYPE_NOT_A_WEAPON = 12;
constexpr uint16_t ITEM_TYPE_FIST = 28;
constexpr uint32_t ABILITY_STRENGTH_TO_HIT = 0x01 | 0x08;
constexpr int MAX_WHOLE_ATTACKS = 5;
constexpr int MAX_ENCODED_ATTACKS = 10;
constexpr int UNARMED_LEVEL_CAP = 20;
constexpr uint16_t SET_ATTACKS = 3;  // the attacks-per-round opcode's mode that fixes the count

bool IsRanged(const Item_ability_st& ability) {
    return ability.attackType == Item_ability_st::ATTACK_RANGED ||
           ability.attackType == Item_ability_st::ATTACK_LAUNCHER;
}

int32_t SlotOf(EquipmentSlotTypes type, int32_t index) {
    return Rules().GetInventorySlotEquipmentOffsetFromType(type, index);
}

bool IsSlotOfType(EquipmentSlotTypes type, int32_t slot) {
    for (int32_t i = 0; i < Rules().GetInventorySlotTotalCountFromType(type); ++i) {
        if (SlotOf(type, i) == slot) return true;
    }
    return false;
}

// A term of a bonus's text, "+Label 3", as printf writes the number: a rebuild writes twenty of them.
void AddTerm(CString& text, std::string_view label, int value) {
    std::array<char, 12> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    text += label;
    text += ' ';
    text += std::string_view(digits.data(), end);
}

// Values 0 to 5 are whole attacks and 6 to 10 half ones; this adds `more` the way the stored value counts.
int16_t AddAttacks(int16_t attacks, int more) {
    if (attacks <= MAX_WHOLE_ATTACKS) {
        if (more >= 0) return static_cast<int16_t>(std::min(attacks + more, MAX_WHOLE_ATTACKS));
        const int encoded = attacks + MAX_WHOLE_ATTACKS - more;
        return static_cast<int16_t>(encoded < MAX_ENCODED_ATTACKS + 1 ? encoded : MAX_WHOLE_ATTACKS);
    }
    if (more >= 0) {
        const int encoded = attacks + more;
        return static_cast<int16_t>(encoded < MAX_ENCODED_ATTACKS + 1 ? encoded : MAX_WHOLE_ATTACKS);
    }
    return static_cast<int16_t>(std::min(attacks - 6 - more, MAX_WHOLE_ATTACKS));
}

bool InCharacterCreation() {
    // Both are the same object, one of the application's engines, when the screen is active.
    return g_pTavoshMivrel && g_pTavoshMivrel->GetEngineCreateChar() &&
           static_cast<const void*>(g_pTavoshMivrel->GetEngineCreateChar()) ==
               static_cast<const void*>(g_pTavoshMivrel->GetActiveWarp());
}

CString Name(uint32_t strref) { return g_pTavoshMivrel ? CTavoshEngine::FetchString(strref) : CString(); }

}  // namespace

void CGameSprite::CheckCombatStats() {
    CItem* main = m_equipment.GetItem(m_equipment.m_selectedWeapon);
    CItem* offHand = nullptr;
    int32_t offHandSlot = -1;
    for (int32_t i = 0; i < Rules().GetInventorySlotTotalCountFromType(SLOT_SHIELD); ++i) {
        offHandSlot = SlotOf(SLOT_SHIELD, i);
        if (CItem* item = m_equipment.GetItem(offHandSlot)) {
            if (!DisableOffhand(item->GetItemType()) && item->GetItemType() != ITEM_TYPE_NOT_A_WEAPON) offHand = item;
            break;
        }
    }

    if (!main) {
        SelectWeaponAbility(static_cast<uint8_t>(SlotOf(SLOT_FIST, 0)), 0, false, true);
        main = m_equipment.GetItem(m_equipment.m_selectedWeapon);
    }

    CheckCombatStatsWeapon(main, false);
    if (main && (main->GetFlagsFile() & FLAG_IGNORES_OFF_HAND)) offHand = nullptr;
    CheckCombatStatsWeapon(offHand, true);
    CheckCombatStatsHaste();

    // The fighting style.
    if (!main) return;
    const bool fist = IsSlotOfType(SLOT_FIST, m_equipment.m_selectedWeapon);
    const bool created = IsSlotOfType(SLOT_MAGIC_WEAPON, m_equipment.m_selectedWeapon);
    const Item_ability_st* ability = main->GetAbility(m_equipment.m_selectedAbility);
    if (!ability || ability->attackType == Item_ability_st::ATTACK_RANGED) return;

    int style = 0;
    if (main->GetFlagsFile() & FLAG_TWO_HANDED) {
        style = fist ? 0 : STYLE_TWO_HANDED;
    } else if (!offHand && offHandSlot >= 0 && !m_equipment.GetItem(offHandSlot)) {
        style = fist ? 0 : STYLE_SINGLE_WEAPON;
    } else if (created && offHand) {
        style = fist ? 0 : STYLE_SINGLE_WEAPON;
    } else if (!offHand) {
        style = fist ? 0 : STYLE_SWORD_AND_SHIELD;
    } else {
        style = STYLE_TWO_WEAPON;
    }
    if (fist && style != STYLE_TWO_WEAPON) return;

    Stats& stats = m_derivedStats;
    const CString name = Name(Rules().GetProficiencyName(style));
    const WeaponStyleBonuses bonus = Rules().GetProfBonuses(style, GetActiveProficiency(style));
    const auto damage = [&](CString& text, Stats::StatId stat, int value) {
        if (value == 0) return;
        stats.AddAtOffset(stat, value);
        text += FormatString(value > 0 ? " +%s: %+d" : " +%s: %d", name.c_str(), value);
    };
    const auto toHit = [&](CString& text, Stats::StatId stat, int value) {
        if (value == 0) return;
        stats.AddAtOffset(stat, -value);
        text += FormatString(value > 0 ? "%s %d" : "%s %+d", name.c_str(), value > 0 ? value : -value);
    };
    damage(m_combatTexts.mainDamage, Stats::OFFSET_DAMAGEBONUSRIGHT, bonus.damageRight);
    damage(m_combatTexts.offHandDamage, Stats::OFFSET_DAMAGEBONUSLEFT, bonus.damageLeft);
    toHit(m_combatTexts.mainToHit, Stats::OFFSET_THAC0BONUSRIGHT, bonus.thac0Right);
    toHit(m_combatTexts.offHandToHit, Stats::OFFSET_THAC0BONUSLEFT, bonus.thac0Left);
    if (bonus.acBase != 0) stats.AddAtOffset(Stats::OFFSET_ARMORCLASS, bonus.acBase);
    if (bonus.acMissile != 0) stats.AddAtOffset(Stats::OFFSET_ACMISSILEMOD, bonus.acMissile);
    if (bonus.speed != 0) stats.AddAtOffset(Stats::OFFSET_PHYSICALSPEED, -bonus.speed);
    if (bonus.criticalRoll != 0) stats.m_criticals.push_back({.m_slot = -1, .m_bonus = bonus.criticalRoll});
}

void CGameSprite::CheckCombatStatsWeapon(CItem* weapon, bool offHand) {
    CString& toHitText = offHand ? m_combatTexts.offHandToHit : m_combatTexts.mainToHit;
    CString& damageText = offHand ? m_combatTexts.offHandDamage : m_combatTexts.mainDamage;
    toHitText.Empty();
    damageText.Empty();
    if (!weapon) return;

    weapon->Demand();
    Stats& stats = m_derivedStats;
    const Item_ability_st* ability = weapon->GetAbility(offHand ? 0 : m_equipment.m_selectedAbility);
    int32_t toHit = 0;
    int32_t damage = 0;
    int attacks = 0;

    if (ability) {
        AddTerm(toHitText, "+Weapon Bonus", ability->thac0Bonus);
        toHit = ability->thac0Bonus == AUTOHIT ? 0 : ability->thac0Bonus;

        int16_t launcherSlot = -1;
        CItem* launcher = GetLauncher(ability, launcherSlot);
        const Item_ability_st* launcherAbility = launcher ? launcher->GetAbility(0) : nullptr;
        if (launcherAbility) {
            AddTerm(toHitText, "+Launcher", launcherAbility->thac0Bonus);
            toHit += launcherAbility->thac0Bonus;
        }

        int proficiency = Proficiencies(weapon);
        if (launcher) proficiency = std::max<int>(proficiency, Proficiencies(launcher));
        const CAIObjectType& type = GetAIType();
        const uint8_t classId = type.GetClass();
        const uint32_t kit = m_baseStats.GetKit();
        const bool partyMember = Game().IsPartyMember(GetId());
        if (proficiency < 0) {
            // Kept as the rules have it: a proficiency below 0 helps the roll.
            toHit -= proficiency;
            AddTerm(toHitText, "+Proficiency", -proficiency);
        } else if (proficiency > 0 || (!partyMember && !InCharacterCreation())) {
            const C2DArray& special = Rules().Table(CRuleTables::WEAPON_SPECIALIZATION);
            const int32_t hit = special.GetAtLong(CRuleTables::SPECIALIZATION_COLUMN_HIT, proficiency);
            const int32_t bonus = special.GetAtLong(CRuleTables::SPECIALIZATION_COLUMN_DAMAGE, proficiency);
            AddTerm(damageText, "+Proficiency", bonus);
            damage = bonus;
            if (Rules().ClassGetsSpecializationAPR(classId, kit) || stats.m_perClassXP) {
                attacks = Rules().GetClassAPRBonus(type, stats, proficiency);
            }
            const int divisor = Rules().ClassUnarmedAPRDivisor(classId, kit);
            if (weapon->GetItemType() == ITEM_TYPE_FIST && divisor > 0) {
                const int steps = std::min(UNARMED_LEVEL_CAP, GetActiveStats().GetAverageLevel(classId)) / divisor;
                // An odd number of half attacks is stored negative.
                attacks = steps % 2 == 0 ? std::min(steps / 2, 4) : -(steps / 2) - 1;
            }
            toHit += hit;
            AddTerm(toHitText, "+Proficiency", hit);
        } else {
            const int32_t penalty = Rules().ClassZeroSkillTHAC0Bonus(classId, kit);
            attacks = Rules().ClassGetsSpecializationAPR(classId, kit) ? Rules().GetClassAPRBonus(type, stats, 0) : 0;
            damage = 0;
            toHit -= penalty;
            AddTerm(toHitText, "+Proficiency", -penalty);
        }

        if (IsRanged(*ability)) {
            const int32_t dexterity =
                Rules()
                    .Table(CRuleTables::DEXTERITY_MODIFIERS)
                    .GetAtLong(CRuleTables::DEXTERITY_COLUMN_MISSILE, stats.GetAtOffset(Stats::OFFSET_DEX));
            const int32_t missile = stats.GetAtOffset(Stats::OFFSET_MISSILETHAC0BONUS);
            const int32_t missileDamage = stats.GetAtOffset(Stats::OFFSET_MISSILEDAMAGEBONUS);
            AddTerm(toHitText, "+Dex", dexterity);
            AddTerm(toHitText, "+Missile", missile);
            AddTerm(damageText, "+Missile", missileDamage);
            toHit += dexterity + missile;
            damage += missileDamage;
        }
        if ((ability->flags & ABILITY_STRENGTH_TO_HIT) ||
            (launcherAbility && (launcherAbility->flags & ABILITY_STRENGTH_TO_HIT))) {
            const int32_t strength =
                Rules()
                    .Table(CRuleTables::STRENGTH_MODIFIERS)
                    .GetAtLong(CRuleTables::STRENGTH_COLUMN_TO_HIT, stats.GetAtOffset(Stats::OFFSET_STR));
            const int32_t extra =
                Rules()
                    .Table(CRuleTables::STRENGTH_EXTRA_MODIFIERS)
                    .GetAtLong(CRuleTables::STRENGTH_COLUMN_TO_HIT, stats.GetAtOffset(Stats::OFFSET_STREXTRA));
            AddTerm(toHitText, "+STR", strength);
            AddTerm(toHitText, "+STREX", extra);
            toHit += strength + extra;
        }
        if (!IsRanged(*ability)) {
            const int32_t melee = stats.GetAtOffset(Stats::OFFSET_MELEETHAC0BONUS);
            const int32_t meleeDamage = stats.GetAtOffset(Stats::OFFSET_MELEEDAMAGEBONUS);
            AddTerm(toHitText, "+Melee bonus", melee);
            AddTerm(damageText, "+Melee bonus", meleeDamage);
            toHit += melee;
            damage += meleeDamage;
        }
        if (!IsCampaignMode() && IsSlotOfType(SLOT_FIST, m_equipment.m_selectedWeapon)) {
            const int32_t fist = stats.GetAtOffset(Stats::OFFSET_FISTTHAC0BONUS);
            const int32_t fistDamage = stats.GetAtOffset(Stats::OFFSET_FISTDAMAGEBONUS);
            AddTerm(toHitText, "+Fist bonus", fist);
            AddTerm(damageText, "+Fist bonus", fistDamage);
            toHit += fist;
            damage += fistDamage;
        }
        const int32_t race =
            Rules().GetRaceTHAC0Bonus((launcher ? launcher : weapon)->GetProficiencyType(), type.m_nRace);
        toHit += race;
        AddTerm(toHitText, "+Racial", race);
    }

    const Stats::StatId toHitStat = offHand ? Stats::OFFSET_THAC0BONUSLEFT : Stats::OFFSET_THAC0BONUSRIGHT;
    const Stats::StatId damageStat = offHand ? Stats::OFFSET_DAMAGEBONUSLEFT : Stats::OFFSET_DAMAGEBONUSRIGHT;
    AddTerm(toHitText, "+Effects", stats.GetAtOffset(toHitStat));
    AddTerm(damageText, "+Effects", stats.GetAtOffset(damageStat));
    stats.AddAtOffset(toHitStat, toHit);
    stats.AddAtOffset(damageStat, damage);

    const auto current = static_cast<int16_t>(stats.GetAtOffset(Stats::OFFSET_NUMBEROFATTACKS));
    if (current == 0) return;
    if (const CGameEffect* fixed = m_equipedEffectList.GetTypeOnList(OPCODE_ATTACK_NO, SET_ATTACKS)) {
        stats.SetAtOffset(Stats::OFFSET_NUMBEROFATTACKS, fixed->m_param1);
    } else if (offHand) {
        stats.SetAtOffset(Stats::OFFSET_NUMBEROFATTACKS, AddAttacks(current, 1));
    } else if (attacks != 0) {
        stats.SetAtOffset(Stats::OFFSET_NUMBEROFATTACKS, AddAttacks(current, attacks));
    }
}

// A hasted creature takes twice the steps, so its attacks in a round are halved to keep the same count in time.
void CGameSprite::CheckCombatStatsHaste() {
    Stats& stats = m_derivedStats;
    const auto attacks = static_cast<int16_t>(stats.GetAtOffset(Stats::OFFSET_NUMBEROFATTACKS));
    if (!stats.HasState(STATE_HASTED) || stats.GetAtOffset(Stats::OFFSET_IMPROVEDHASTE) != 0 || attacks == 0 ||
        m_equipedEffectList.IsTypeOnList(OPCODE_ATTACK_NO, SET_ATTACKS)) {
        return;
    }
    const auto halve = [](int whole) { return whole / 2 + (whole % 2 != 0 ? 6 : 0); };
    int result = 0;
    if (attacks > MAX_WHOLE_ATTACKS) {
        const int halves = attacks - MAX_WHOLE_ATTACKS;
        result = (halves >> 1) + (halves % 2 != 0 ? 6 : 0);
    } else if (stats.GetAtOffset(Stats::OFFSET_ANIMATIONONLYHASTE) != 0) {
        result = halve(attacks);
    } else {
        result = halve(attacks + 1);
    }
    stats.SetAtOffset(Stats::OFFSET_NUMBEROFATTACKS, result);
}

int CGameSprite::GetNumQuickWeaponSlots() const {
    const CAIObjectType& type = GetAIType();
    uint8_t active = 0;
    uint8_t inactive = 0;
    type.GetActiveInactiveClasses(active, inactive);
    return Rules().GetNumQuickWeaponSlots(type.GetClass(), active, inactive, type.IsUsableSubClass(inactive),
                                          m_baseStats.GetKit(), m_szScriptName.View());
}

bool CGameSprite::CanChangeWeapon() {
    CItem* weapon = m_equipment.GetItem(m_equipment.m_selectedWeapon);
    if (!weapon || (weapon->GetFlagsFile() & FLAG_CURSED_IN_HAND) == 0) return true;
    weapon->m_dwFlags |= CItem::FLAG_IDENTIFIED;
    return false;
}
