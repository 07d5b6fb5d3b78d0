// What a level-up brings in the campaign: weapon proficiency for four companions at fixed levels, and ability bonuses
// for the protagonist when one of his three classes reaches level 7 or 12 first.
#include <algorithm>

#include "app/tavosh_engine.h"
#include "campaign/ostravelle.h"
#include "foundation/string.h"
#include "world/creature/creature_records.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/variable_hash.h"
#include "world/script/object_ids.h"

namespace {

using Stats = CDerivedStats;
using C = CAIObjectIds;

// ---- The companions' proficiencies

struct ProficiencyRule {
    COstravelle::CharacterId who;
    int16_t proficiency;
    std::array<int32_t, 3> levels;
    uint32_t name;
};
constexpr ProficiencyRule PROFICIENCY_RULES[] = {
    {COstravelle::CHARACTER_ROVOV, CGameSprite::OVK_PROFICIENCIES_FIST, {5, 8, 11}, 0x836A},
    {COstravelle::CHARACTER_ZODEZ, CGameSprite::OVK_PROFICIENCIES_FIST, {5, 8, 11}, 0x836A},
    {COstravelle::CHARACTER_VEZERI, CGameSprite::OVK_PROFICIENCIES_EDGED, {5, 8, 11}, 0x8371},
    {COstravelle::CHARACTER_DEDEZA, CGameSprite::OVK_PROFICIENCIES_BOW, {8, 11, 13}, 0x8377},
    {COstravelle::CHARACTER_VEVOV, CGameSprite::OVK_PROFICIENCIES_AXE, {11, 14, 17}, 0x4DB9},
};

CString BonusLine(int32_t amount, uint32_t text) {
    return FormatString("+%d %s", amount, CTavoshEngine::FetchString(text).c_str());
}

// ---- The protagonist's bonuses

struct AbilityBonus {
    uint16_t opcode = 0;  // 0 for the hit points, which go into the file and the statistics
    int32_t amount = 0;
    uint32_t text = 0;
};
constexpr uint16_t HIT_POINTS = 0;

struct ClassBonuses {
    uint8_t classId;
    int32_t specialistAt7, specialistAt12, otherwiseAt12;  // the values of "Specialist"
    std::vector<AbilityBonus> at7, at12AsSpecialist, at12Otherwise;
};
const ClassBonuses CLASS_BONUSES[] = {
    {C::C_FIGHTER,
     1,
     4,
     7,
     {{OPCODE_STR, 1, 0xA13A}},
     {{OPCODE_STR, 1, 0xA13A}, {OPCODE_CON, 1, 0xA139}, {HIT_POINTS, 3, 0x9A0E}},
     {{OPCODE_STR, 1, 0xA13A}}},
    {C::C_THIEF,
     2,
     5,
     8,
     {{OPCODE_DEX, 1, 0xA13C}},
     {{OPCODE_DEX, 2, 0xA13C}, {OPCODE_LUCK, 1, 0xA138}},
     {{OPCODE_DEX, 1, 0xA13C}}},
    {C::C_MAGE,
     3,
     6,
     9,
     {{OPCODE_INT, 1, 0x9A10}},
     {{OPCODE_INT, 2, 0x9A10}, {OPCODE_WIS, 1, 0xA137}, {OPCODE_LORE, 5, 0x9A0F}},
     {{OPCODE_INT, 2, 0x9A10}}},
};
constexpr uint8_t PROTAGONIST_CLASSES[] = {C::C_FIGHTER, C::C_MAGE, C::C_THIEF};
constexpr const char* SPECIALIST = "Specialist";
constexpr uint16_t FIRST_BONUS_LEVEL = 7, SECOND_BONUS_LEVEL = 12;

void Give(CStringList& lines, CGameSprite& creature, CCreatureFileHeader& file, Stats& after,
          const std::vector<AbilityBonus>& bonuses) {
    for (const AbilityBonus& bonus : bonuses) {
        if (bonus.opcode == HIT_POINTS) {
            file.m_hitPoints = static_cast<int16_t>(file.m_hitPoints + bonus.amount);
            file.m_maxHitPoints = static_cast<int16_t>(file.m_maxHitPoints + bonus.amount);
            after.AddAtOffset(Stats::OFFSET_MAXHITPOINTS, bonus.amount);
        } else {
            Item_effect_st record;
            CGameEffect::ClearItemEffect(&record, bonus.opcode);
            record.param1 = bonus.amount;
            record.param2 = 0;
            record.timing = CGameEffect::EFFECTTYPE_PERMANENT;
            creature.AddEffect(
                CGameEffect::DecodeEffect(&record, creature.GetPos(), creature.GetId(), {-1, -1}, NO_OBJECT),
                CGameAIBase::EFFECT_LIST_TIMED, true, true);
        }
        lines.push_back(BonusLine(bonus.amount, bonus.text));
    }
}

}  // namespace

CString COstravelle::AssignFighterProficienciesOnLevelUp(CGameSprite& creature, const CDerivedStats& after,
                                                         const CDerivedStats& before) {
    const int32_t levelAfter = after.GetAtOffset(Stats::OFFSET_LEVEL1);
    const int32_t levelBefore = before.GetAtOffset(Stats::OFFSET_LEVEL1);
    if (levelAfter <= levelBefore) return {};
    const CharacterId who = OVGetCharacterIDFromScriptName(creature.m_szScriptName.View());
    const ProficiencyRule* rule =
        FindIf(PROFICIENCY_RULES, [&](const ProficiencyRule& candidate) { return candidate.who == who; });
    if (!rule) return {};
    const auto gain = static_cast<int32_t>(
        std::ranges::count_if(rule->levels, [&](int32_t level) { return levelBefore < level && level <= levelAfter; }));
    if (gain == 0) return {};
    creature.SetActiveProficiency(rule->proficiency, creature.GetActiveProficiency(rule->proficiency) + gain, false);
    return BonusLine(gain, rule->name);
}

void COstravelle::HandleZorureziBonuses(CStringList& lines, CGameSprite& creature, CCreatureFileHeader& file,
                                        CDerivedStats& after, const CDerivedStats& before) {
    CVariableHash& variables = Game().GetVariables();
    // Read once: what this level-up sets does not change what it gives.
    const int32_t specialist = variables.GetKeyValue(SPECIALIST, 0);
    const uint8_t classId = creature.GetAIType().GetClass();
    const ClassBonuses* bonuses =
        FindIf(CLASS_BONUSES, [&](const ClassBonuses& candidate) { return candidate.classId == classId; });
    if (!bonuses) return;

    const auto levelOf = [&](const CDerivedStats& stats, uint8_t which) { return stats.GetLevel(classId, which); };
    const uint16_t level = levelOf(after, classId), levelBefore = levelOf(before, classId);
    uint16_t others = 0;
    for (uint8_t other : PROTAGONIST_CLASSES) {
        if (other != classId) others = std::max(others, levelOf(after, other));
    }

    if (levelBefore < FIRST_BONUS_LEVEL && level >= FIRST_BONUS_LEVEL && others < FIRST_BONUS_LEVEL) {
        Give(lines, creature, file, after, bonuses->at7);
        variables.SetKeyValue(SPECIALIST, bonuses->specialistAt7);
    }
    if (levelBefore < SECOND_BONUS_LEVEL && level >= SECOND_BONUS_LEVEL && others < SECOND_BONUS_LEVEL) {
        const bool asSpecialist =
            specialist == bonuses->specialistAt7 || (specialist == 0 && levelBefore < FIRST_BONUS_LEVEL);
        Give(lines, creature, file, after, asSpecialist ? bonuses->at12AsSpecialist : bonuses->at12Otherwise);
        variables.SetKeyValue(SPECIALIST, asSpecialist ? bonuses->specialistAt12 : bonuses->otherwiseAt12);
    }
}
