// The ability step of character creation: six rolled scores within what race and class allow, a pool of points moved
// between them, one stored roll, and the hit points, saving throws and spell slots that the final scores give.
#include <algorithm>
#include <string_view>

#include "foundation/containers.h"
#include "foundation/engine_settings.h"
#include "foundation/log.h"
#include "foundation/lua.h"
#include "foundation/random.h"
#include "res/tlk_table.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/create_char_steps.h"
#include "world/animation/animation_type.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

using Ids = CAIObjectIds;
using Stats = CDerivedStats;

constexpr int32_t ROLL_TOTAL_WANTED = 75;
// Rule tables that admit no accepted roll would otherwise keep the loops going for ever.
constexpr int32_t MAX_ROLLS_AN_ABILITY = 1000;
constexpr int32_t MAX_ROLLS_A_SET = 1000;
constexpr int32_t EXCEPTIONAL_STRENGTH = 18;
constexpr uint8_t EXCEPTIONAL_STRENGTH_TOP = 100;  // shown as 18/00
// The column of DEXMOD with the armour-class bonus.
constexpr int DEXMOD_AC_COLUMN = 2;

// The six as the menus number them, from 1, with their columns and their place in the creature file.
struct Ability {
    const char* minColumn;
    const char* maxColumn;
    const char* modColumn;
    uint8_t CCreatureFileHeader::*score;
    uint32_t label;  // engine string
};
constexpr Ability ABILITIES[] = {
    {CRuleTables::MIN_STR, CRuleTables::MAX_STR, CRuleTables::MOD_STR, &CCreatureFileHeader::m_strength, 1210},
    {CRuleTables::MIN_DEX, CRuleTables::MAX_DEX, CRuleTables::MOD_DEX, &CCreatureFileHeader::m_dexterity, 947},
    {CRuleTables::MIN_CON, CRuleTables::MAX_CON, CRuleTables::MOD_CON, &CCreatureFileHeader::m_constitution, 929},
    {CRuleTables::MIN_INT, CRuleTables::MAX_INTELLIGENCE, CRuleTables::MOD_INT, &CCreatureFileHeader::m_intelligence,
     1031},
    {CRuleTables::MIN_WIS, CRuleTables::MAX_WIS, CRuleTables::MOD_WIS, &CCreatureFileHeader::m_wisdom, 1244},
    {CRuleTables::MIN_CHR, CRuleTables::MAX_CHR, CRuleTables::MOD_CHR, &CCreatureFileHeader::m_charisma, 907},
};
constexpr int32_t ABILITY_COUNT = static_cast<int32_t>(std::size(ABILITIES));
constexpr int32_t STRENGTH = 1;
constexpr int32_t WISDOM = 5;

bool IsAbility(int32_t ability) { return ability >= 1 && ability <= ABILITY_COUNT; }

// A class with a mage's part, whose kit's mage minimums count as well.
constexpr uint8_t CLASSES_WITH_MAGE_MINIMUMS[] = {Ids::C_MAGE,       Ids::C_FIGHTER_MAGE, Ids::C_FIGHTER_MAGE_THIEF,
                                                  Ids::C_MAGE_THIEF, Ids::C_CLERIC_MAGE,  Ids::C_FIGHTER_MAGE_CLERIC};
// Classes whose strength of 18 may be exceptional.
constexpr uint8_t CLASSES_WITH_EXCEPTIONAL_STRENGTH[] = {
    Ids::C_FIGHTER,        Ids::C_PALADIN,       Ids::C_FIGHTER_MAGE,
    Ids::C_FIGHTER_CLERIC, Ids::C_FIGHTER_THIEF, Ids::C_FIGHTER_MAGE_THIEF,
    Ids::C_RANGER,         Ids::C_FIGHTER_DRUID, Ids::C_FIGHTER_MAGE_CLERIC,
    Ids::C_CLERIC_RANGER};
constexpr uint8_t MAGE_SPELL_CLASSES[] = {Ids::C_MAGE, Ids::C_SORCERER, Ids::C_BARD};
constexpr uint8_t PRIEST_SPELL_CLASSES[] = {Ids::C_CLERIC, Ids::C_DRUID, Ids::C_RANGER, Ids::C_PALADIN, Ids::C_SHAMAN};

// The wisdom at which engine mode 3 gives a point of luck.
constexpr uint8_t LUCKY_WISDOM[] = {15, 18, 25};

bool CanActAsAny(const CGameSprite& character, std::span<const uint8_t> classes) {
    return std::ranges::any_of(classes,
                               [&](uint8_t classId) { return character.GetAIType().IsUsableSubClass(classId); });
}

uint8_t AsByte(int32_t value) { return static_cast<uint8_t>(value); }

// The five cells that bound one ability.
struct AbilityCells {
    int32_t raceMin, raceMax, raceAdjustment, classMin, classModifier;
};

AbilityCells ReadCells(const CGameSprite& character, const char* minColumn, const char* maxColumn,
                       const char* modColumn) {
    const CRuleTables& rules = Rules();
    const CString race = CRuleTables::GetRaceString(character.GetAIType().m_nRace);
    const CString classKey = rules.GetClassString(character.GetAIType().m_nClass, character.m_baseStats.GetKit());
    return {rules.Table(CRuleTables::ABILITY_RACE_REQ).GetAtLong(minColumn, race.View()),
            rules.Table(CRuleTables::ABILITY_RACE_REQ).GetAtLong(maxColumn, race.View()),
            rules.Table(CRuleTables::ABILITY_RACE_ADJ).GetAtLong(modColumn, race.View()),
            rules.Table(CRuleTables::ABILITY_CLASS_REQ).GetAtLong(minColumn, classKey.View()),
            rules.Table(CRuleTables::ABILITY_CLASS_MOD).GetAtLong(modColumn, classKey.View())};
}

void SetLimits(const AbilityCells& cells, uint8_t& minimum, uint8_t& maximum) {
    minimum = AsByte(std::max(cells.raceMin + cells.raceAdjustment, cells.classMin));
    maximum = AsByte(cells.raceMax + cells.raceAdjustment + cells.classModifier);
}

CString ScoreText(uint8_t score, uint8_t extra) {
    if (score == EXCEPTIONAL_STRENGTH && extra > 0) return FormatString("%d/%02d", score, extra % 100);
    return FormatString("%d", score);
}

void SetBoundTokens(uint8_t minimum, uint8_t maximum) {
    TalkTable().m_tokens[CScreenCreateChar::TOKEN_MINIMUM] = FormatString("%d", minimum);
    TalkTable().m_tokens[CScreenCreateChar::TOKEN_MAXIMUM] = FormatString("%d", maximum);
}

int32_t SumOfScores(const CCreatureFileHeader& file) {
    int32_t sum = 0;
    for (const Ability& ability : ABILITIES) sum += file.*ability.score;
    return sum;
}

}  // namespace

// ---- Rolling

int32_t CScreenCreateChar::RollDice(int32_t sides, int32_t count, int32_t dropLowest) {
    int32_t sum = 0;
    int32_t lowest = sides;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t roll = RandMod(sides) + 1;
        sum += roll;
        lowest = std::min(lowest, roll);
    }
    return dropLowest && count > 0 ? sum - lowest : sum;
}

bool CScreenCreateChar::ResetAbility(const CGameSprite& character, const char* minColumn, const char* maxColumn,
                                     const char* modColumn, uint8_t& score, uint8_t& minimum, uint8_t& maximum) const {
    AbilityCells cells = ReadCells(character, minColumn, maxColumn, modColumn);
    const uint8_t classId = character.GetAIType().m_nClass;
    if (Contains(CLASSES_WITH_MAGE_MINIMUMS, classId) && character.GetKitMask() != KIT_NONE) {
        const CString mageKey = Rules().GetClassString(Ids::C_MAGE, character.m_baseStats.GetKit());
        cells.classMin = std::max(cells.classMin,
                                  Rules().Table(CRuleTables::ABILITY_CLASS_REQ).GetAtLong(minColumn, mageKey.View()));
    }
    int32_t roll = 0;
    for (int die = 0; die < 3; ++die) roll += Rand() % 6 + 1;

    // The race's bounds hold before its adjustment, the class's minimum after it.
    const int32_t modified = roll + cells.classModifier;
    const bool accepted =
        cells.raceMin <= modified && modified <= cells.raceMax && modified + cells.raceAdjustment >= cells.classMin;
    score = AsByte(modified + cells.raceAdjustment);
    SetLimits(cells, minimum, maximum);
    return accepted;
}

void CScreenCreateChar::SetAbilityLimits(const CGameSprite& character, const char* minColumn, const char* maxColumn,
                                         const char* modColumn, uint8_t& minimum, uint8_t& maximum) const {
    SetLimits(ReadCells(character, minColumn, maxColumn, modColumn), minimum, maximum);
}

void CScreenCreateChar::ResetAbilities(CGameSprite& character, bool force) {
    CCreatureFileHeader& file = character.m_baseStats;
    if (force || SumOfScores(file) + m_nExtraAbilityPoints < ROLL_TOTAL_WANTED) {
        const CAIObjectType& type = character.GetAIType();
        if ((force || file.m_strengthExtra == 0) && Contains(CLASSES_WITH_EXCEPTIONAL_STRENGTH, type.m_nClass) &&
            type.m_nRace != Ids::R_HALFLING) {
            file.m_strengthExtra = 0;
            file.m_strengthExtra = AsByte(Rand() % 100 + 1);
        }

        std::array<uint8_t, ABILITY_COUNT> best{};
        int32_t bestTotal = -1;
        bool boundReached = false;
        // An ability that found no accepted roll once will find none in the next set either.
        std::array<bool, ABILITY_COUNT> unattainable{};
        for (int32_t set = 0; set < MAX_ROLLS_A_SET; ++set) {
            m_nExtraAbilityPoints = 0;
            for (int32_t i = 0; i < ABILITY_COUNT; ++i) {
                const Ability& ability = ABILITIES[i];
                uint8_t& minimum = m_abilityLimits.minimum[i];
                uint8_t& maximum = m_abilityLimits.maximum[i];
                const int32_t rollsAllowed = unattainable[i] ? 1 : MAX_ROLLS_AN_ABILITY;
                for (int32_t rolls = 1; !ResetAbility(character, ability.minColumn, ability.maxColumn,
                                                      ability.modColumn, file.*ability.score, minimum, maximum);
                     ++rolls) {
                    if (rolls < rollsAllowed) continue;
                    // Where the bounds cross, the maximum wins.
                    file.*ability.score = std::min(std::max(file.*ability.score, minimum), maximum);
                    unattainable[i] = boundReached = true;
                    break;
                }
            }
            const int32_t total = SumOfScores(file);
            if (total >= ROLL_TOTAL_WANTED) {
                bestTotal = -1;
                break;
            }
            if (total > bestTotal) {
                bestTotal = total;
                for (int32_t i = 0; i < ABILITY_COUNT; ++i) best[i] = file.*ABILITIES[i].score;
            }
        }
        if (bestTotal >= 0) {
            for (int32_t i = 0; i < ABILITY_COUNT; ++i) file.*ABILITIES[i].score = best[i];
            boundReached = true;
        }
        if (boundReached) {
            Log("The ability tables of %s admit no accepted roll totalling %d; the best roll is kept",
                Rules().GetClassString(type.m_nClass, file.GetKit()).c_str(), ROLL_TOTAL_WANTED);
        }
    }

    if (CanActAsAny(character, MAGE_SPELL_CLASSES)) character.RemoveAllSpellsMage();
    if (CanActAsAny(character, PRIEST_SPELL_CLASSES)) character.RemoveAllSpellsPriest();
    character.RemoveNewSpecialAbilities(creation::WithLevels(character.m_derivedStats, 0));
}

void CScreenCreateChar::ResetAbilitiesPanel(CGameSprite& character) {
    ResetAbilities(character, false);
    ClearMemoryAbilities();
}

// ---- The panel

void CScreenCreateChar::UpdateAbilitiesPanel(CGameSprite& character) {
    const CCreatureFileHeader& file = character.m_baseStats;
    LuaTable chargen = LuaTable::OpenGlobal("chargen");
    chargen.Set("extraAbilityPoints", m_nExtraAbilityPoints);
    {
        LuaTable abilities = chargen.OpenTable("ability");
        for (int32_t i = 0; i < ABILITY_COUNT; ++i) {
            const uint8_t score = file.*ABILITIES[i].score;
            const uint8_t extra = i + 1 == STRENGTH ? file.m_strengthExtra : 0;
            abilities.OpenTable(i + 1).Set("roll", ScoreText(score, extra).View());
        }
    }
    chargen.Set("totalRoll", SumOfScores(file) + m_nExtraAbilityPoints);

    const CRuleTables& rules = Rules();
    int32_t hitPoints = 0;
    if (m_nCurrentStep == STEP_LEVEL_UP_PROFICIENCIES) {
        hitPoints = file.m_maxHitPoints - character.m_hpBonus +
                    rules.GetHPCONBonusTotal(character.GetAIType(), character.m_derivedStats, file.m_constitution);
    } else {
        const Stats levelless = creation::WithLevels(character.m_derivedStats, 0);
        hitPoints = rules.GetHitPoints(character.GetAIType(), levelless, character.m_derivedStats, file.m_constitution);
    }
    chargen.Set("hitpoints", hitPoints);

    const C2DArray& dexterity = rules.Table(CRuleTables::DEXTERITY_MODIFIERS);
    const int32_t bonus = dexterity.GetWidth() > DEXMOD_AC_COLUMN && dexterity.GetHeight() > file.m_dexterity
                              ? dexterity.GetAtLong(DEXMOD_AC_COLUMN, file.m_dexterity)
                              : ParseInt(dexterity.GetDefault().View());
    chargen.Set("AC", file.m_armorClass + bonus);
    chargen.Set("name", character.GetName().View());

    if (IsCampaignMode()) {
        constexpr size_t FIGURE_NAME_PART = 4;
        constexpr size_t FIGURE_NAME_PART_LENGTH = 3;
        const CString body = character.m_animation
                                 ? character.m_animation->GetAnimationResRef(CGameAnimationType::RANGE_BODY)
                                 : CString();
        const std::string_view figure = body.View().substr(std::min(FIGURE_NAME_PART, body.View().size()));
        chargen.Set("ovkPortrait", (CString("STP") + CString(figure.substr(0, FIGURE_NAME_PART_LENGTH))).View());
    }
}

void CScreenCreateChar::OnAbilityReRollButtonClick() {
    CGameSprite* character = creation::FindCharacter(m_nCharacterId);
    if (!character) return;
    ResetAbilities(*character, true);
    UpdateAbilitiesPanel(*character);
}

// ---- The stored roll

void CScreenCreateChar::OnAbilityStoreButtonClick() {
    CGameSprite* character = creation::FindCharacter(m_nCharacterId);
    if (!character) return;
    const CCreatureFileHeader& file = character->m_baseStats;
    StoreMemoryAbilities(file.m_strength, file.m_strengthExtra, file.m_dexterity, file.m_constitution,
                         file.m_intelligence, file.m_wisdom, file.m_charisma, m_nExtraAbilityPoints);
    UpdateAbilitiesPanel(*character);
}

bool CScreenCreateChar::IsAbilityRecallButtonClickable() const {
    return creation::FindCharacter(m_nCharacterId) && !IsClearMemoryAbilities();
}

void CScreenCreateChar::OnAbilityRecallButtonClick() {
    CGameSprite* character = creation::FindCharacter(m_nCharacterId);
    if (!character || IsClearMemoryAbilities()) return;
    CCreatureFileHeader& file = character->m_baseStats;
    RecallMemoryAbilities(file.m_strength, file.m_strengthExtra, file.m_dexterity, file.m_constitution,
                          file.m_intelligence, file.m_wisdom, file.m_charisma, m_nExtraAbilityPoints);
    UpdateAbilitiesPanel(*character);
}

void CScreenCreateChar::StoreMemoryAbilities(uint8_t strength, uint8_t strengthExtra, uint8_t dexterity,
                                             uint8_t constitution, uint8_t intelligence, uint8_t wisdom,
                                             uint8_t charisma, int32_t pool) {
    m_abilityMemory = {.scores = {strength, strengthExtra, dexterity, constitution, intelligence, wisdom, charisma},
                       .pool = pool};
}

int32_t CScreenCreateChar::RecallMemoryAbilities(uint8_t& strength, uint8_t& strengthExtra, uint8_t& dexterity,
                                                 uint8_t& constitution, uint8_t& intelligence, uint8_t& wisdom,
                                                 uint8_t& charisma, int32_t& pool) const {
    uint8_t* const targets[] = {&strength,     &strengthExtra, &dexterity, &constitution,
                                &intelligence, &wisdom,        &charisma};
    for (size_t i = 0; i < std::size(targets); ++i) {
        if (m_abilityMemory.scores[i] != NOT_STORED) *targets[i] = m_abilityMemory.scores[i];
    }
    if (m_abilityMemory.pool >= 0) pool = m_abilityMemory.pool;
    return m_abilityMemory.pool;
}

void CScreenCreateChar::ClearMemoryAbilities() { m_abilityMemory = {}; }

bool CScreenCreateChar::IsClearMemoryAbilities() const {
    return std::ranges::all_of(m_abilityMemory.scores, [](uint8_t score) { return score == NOT_STORED; }) &&
           m_abilityMemory.pool < 0;
}

// ---- Plus and minus

void CScreenCreateChar::OnAbilityPlusMinusButtonClick(int32_t ability, bool plus) {
    CGameSprite* character = creation::FindCharacter(m_nCharacterId);
    if (!character || !IsAbility(ability)) return;
    CCreatureFileHeader& file = character->m_baseStats;
    uint8_t& score = file.*ABILITIES[ability - 1].score;
    uint8_t minimum = m_abilityLimits.minimum[ability - 1];
    uint8_t maximum = m_abilityLimits.maximum[ability - 1];
    SetBoundTokens(minimum, maximum);

    const bool campaign = IsCampaignMode();
    uint8_t& extra = file.m_strengthExtra;
    if (campaign && ability == STRENGTH && score == EXCEPTIONAL_STRENGTH && plus && m_nExtraAbilityPoints != 0) {
        // 0, 30, 60, 90, 99, 100 and then 19. A rolled 71 to 89 would gain 30 past 100 and show as 18/01 to 18/19,
        // a point spent for less strength: it stops at 100.
        bool spent = true;
        if (extra <= 89) {
            extra = static_cast<uint8_t>(std::min(extra + 30, int{EXCEPTIONAL_STRENGTH_TOP}));
        } else if (extra == 90) {
            extra = 99;
        } else if (extra == 99) {
            extra = EXCEPTIONAL_STRENGTH_TOP;
        } else if (maximum > EXCEPTIONAL_STRENGTH) {
            score = EXCEPTIONAL_STRENGTH + 1;
        } else {
            spent = false;
        }
        if (spent) --m_nExtraAbilityPoints;
    } else if (campaign && ability == STRENGTH && score == EXCEPTIONAL_STRENGTH && !plus) {
        minimum = m_abilityLimits.minimumStrengthExtra;
        maximum = EXCEPTIONAL_STRENGTH_TOP;
        bool refunded = true;
        if (extra == EXCEPTIONAL_STRENGTH_TOP && minimum <= 99) {
            extra = 99;
        } else if (extra == 99 && minimum <= 90) {
            extra = 90;
        } else if (extra >= 30 && extra - 30 >= minimum) {
            extra -= 30;
        } else if (m_abilityLimits.minimum[STRENGTH - 1] <= EXCEPTIONAL_STRENGTH - 1) {
            score = EXCEPTIONAL_STRENGTH - 1;
        } else {
            refunded = false;
        }
        if (refunded) ++m_nExtraAbilityPoints;
    } else if (plus) {
        if (m_nExtraAbilityPoints > 0 && score < maximum) {
            ++score;
            --m_nExtraAbilityPoints;
            if (campaign && ability == WISDOM && Contains(LUCKY_WISDOM, score)) ++file.m_luck;
        }
    } else if (score > minimum) {
        if (campaign && ability == WISDOM && Contains(LUCKY_WISDOM, score)) --file.m_luck;
        --score;
        ++m_nExtraAbilityPoints;
    }
    if (campaign) character->SetCharacterPoints(m_nExtraAbilityPoints);

    LuaTable chargen = LuaTable::OpenGlobal("chargen");
    chargen.Set("abilityReachedMax", maximum == score).Set("abilityReachedMin", minimum == score);
    UpdateAbilitiesPanel(*character);
}

void CScreenCreateChar::SetAbilityHelpInfo(int32_t ability) {
    if (!creation::FindCharacter(m_nCharacterId)) return;
    uint8_t minimum = 0;
    uint8_t maximum = 0;
    if (IsAbility(ability)) {
        minimum = m_abilityLimits.minimum[ability - 1];
        maximum = m_abilityLimits.maximum[ability - 1];
    }
    if (minimum == m_nHelpMinimum && maximum == m_nHelpMaximum) return;
    m_nHelpMinimum = minimum;
    m_nHelpMaximum = maximum;
    SetBoundTokens(minimum, maximum);
}

// ---- The finished character

void CScreenCreateChar::CompleteCharacterAbilities(CGameSprite& character) {
    const CRuleTables& rules = Rules();
    const CAIObjectType type = character.GetAIType();
    CCreatureFileHeader& file = character.m_baseStats;
    const auto settleHitPoints = [&](uint8_t constitution) {
        const Stats levelless = creation::WithLevels(character.m_derivedStats, 0);
        const int32_t hitPoints = rules.GetHitPoints(type, levelless, character.m_derivedStats, constitution);
        file.m_hitPoints = file.m_maxHitPoints = static_cast<int16_t>(hitPoints);
        character.m_hpBonus = 0;
        creation::RebuildStatistics(character);
    };
    settleHitPoints(file.m_constitution);
    settleHitPoints(AsByte(character.m_derivedStats.GetAtOffset(Stats::OFFSET_CON)));

    const uint8_t constitution = file.m_constitution;
    uint8_t* const saves[] = {&file.m_saveVsDeath, &file.m_saveVsWands, &file.m_saveVsPoly, &file.m_saveVsBreath,
                              &file.m_saveVsSpell};
    constexpr const char* ROWS[] = {CRuleTables::DEATH, CRuleTables::WANDS, CRuleTables::POLY, CRuleTables::BREATH,
                                    CRuleTables::SPELL};
    for (size_t i = 0; i < std::size(saves); ++i)
        *saves[i] = AsByte(rules.GetSavingThrow(type, character.m_derivedStats, constitution, ROWS[i]));

    character.RemoveAllSpellsInnate();
    constexpr int MAGE_LEVELS = 9;
    constexpr int PRIEST_LEVELS = 7;
    for (int level = 1; level <= MAGE_LEVELS; ++level) {
        character.SetMaxMemorizedSpellsMage(
            level - 1, rules.GetMaxMemorizedSpellsMage(type, character.m_derivedStats, file.GetKit(), level));
    }
    for (int level = 1; level <= PRIEST_LEVELS; ++level) {
        character.SetMaxMemorizedSpellsPriest(
            level - 1, rules.GetMaxMemorizedSpellsPriest(type, character.m_derivedStats, level).slots);
    }
    creation::RebuildStatistics(character);
}
