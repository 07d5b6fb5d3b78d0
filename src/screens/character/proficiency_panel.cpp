// The proficiency and thief-skill step of character creation, of a level-up and of dual-classing: the slots and points
// to spend, one step a click within what the rule tables allow, and what the menus show of them.
#include <algorithm>
#include <span>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/containers.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "foundation/options.h"
#include "res/tlk_table.h"
#include "screens/character/character_screen.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/create_char_steps.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

using Ids = CAIObjectIds;
using Stats = CDerivedStats;

constexpr int32_t PROFICIENCY_ROWS_RESET = 32;
// The first rows of the proficiency table are the old weapon groups, which no panel lists.
constexpr int32_t LEGACY_PROFICIENCY_ROWS = 8;
constexpr int32_t PROFICIENCY_TWO_WEAPON_STYLE = 114;
constexpr int32_t TWO_WEAPON_STYLE_GIFT = 2;  // a ranger's, which it may not give back
constexpr uint32_t STRREF_PROFICIENCY_AT_LIMIT = EngineString(291);
constexpr uint32_t STRREF_FIRST_DOTS = 959;

constexpr uint32_t KIT_MASK_BOUNTY_HUNTER = 0x80000;
constexpr uint32_t KIT_MASK_ASSASSIN = 0x40000;
// Points a level, by kit, for a dual-classed thief re-made.
constexpr int32_t THIEF_POINTS_BOUNTY_HUNTER = 20;
constexpr int32_t THIEF_POINTS_ASSASSIN = 15;
constexpr int32_t THIEF_POINTS = 25;
constexpr int32_t THIEF_POINTS_FIRST_LEVEL = 40;
// An import of the expansion's era that keeps its hit points counts its slots from its statistics as they stand.
constexpr uint8_t IMPORT_VERSION_EXPANSION = 32;
constexpr uint8_t LAST_CLASS = 21;

// The skills as a number of the creation screens, with the creature file's byte of each.
constexpr uint8_t CCreatureFileHeader::*SKILL_BYTES[] = {
    &CCreatureFileHeader::m_pickPocket,    &CCreatureFileHeader::m_lockPicking,
    &CCreatureFileHeader::m_findTraps,     &CCreatureFileHeader::m_moveSilently,
    &CCreatureFileHeader::m_hideInShadows, &CCreatureFileHeader::m_detectIllusions,
    &CCreatureFileHeader::m_setTraps};
constexpr int32_t STORED_MOVE_SILENTLY = 3;
constexpr int32_t SKILL_STEALTH = 7;
constexpr const char* SKILL_LIST[] = {
    CRuleTables::PICK_POCKETS,    CRuleTables::OPEN_LOCKS,      CRuleTables::FIND_TRAPS, CRuleTables::MOVE_SILENTLY,
    CRuleTables::HIDE_IN_SHADOWS, CRuleTables::DETECT_ILLUSION, CRuleTables::SET_TRAPS,  CRuleTables::STEALTH};
constexpr const char* SKILL_LIST_CAMPAIGN[] = {CRuleTables::MOVE_SILENTLY, CRuleTables::FIND_TRAPS,
                                               CRuleTables::PICK_POCKETS, CRuleTables::OPEN_LOCKS};

std::span<const char* const> ShownSkills() {
    if (IsCampaignMode()) return SKILL_LIST_CAMPAIGN;
    return SKILL_LIST;
}

constexpr uint8_t THIEF_CLASSES[] = {Ids::C_THIEF, Ids::C_FIGHTER_THIEF, Ids::C_FIGHTER_MAGE_THIEF, Ids::C_MAGE_THIEF,
                                     Ids::C_CLERIC_THIEF};

bool IsRanger(uint8_t classId) { return classId == Ids::C_RANGER || classId == Ids::C_CLERIC_RANGER; }

// Skills that monks train: each may take points until 100.
int32_t MonkSkillRoom(const CCreatureFileHeader& file) {
    int32_t room = 0;
    for (const uint8_t skill : {file.m_findTraps, file.m_moveSilently, file.m_hideInShadows})
        room += std::max(0, 100 - int32_t{skill});
    return room;
}

void SetBaseSkillsToTheRules(CCreatureFileHeader& file) {
    const ThiefSkills base = CRuleTables::GetBaseSkillPoints();
    for (size_t i = 0; i < std::size(SKILL_BYTES); ++i) file.*SKILL_BYTES[i] = static_cast<uint8_t>(base[i]);
}

uint8_t ClampedLevel(int32_t level) { return static_cast<uint8_t>(std::clamp(level, 0, 255)); }

}  // namespace

// ---- The classes that the step looks at

namespace {

struct ClassView {
    uint8_t classId = 0;
    uint8_t active = 0;
    uint8_t inactive = 0;  // the dual-class target in the dual-class step
    uint32_t kit = 0;
    bool dualClassStep = false;
};

ClassView ViewOf(const CGameSprite& character, int32_t step, uint8_t dualClassTarget) {
    ClassView view;
    view.classId = character.GetAIType().m_nClass;
    character.GetAIType().GetActiveInactiveClasses(view.active, view.inactive);
    view.kit = character.m_baseStats.GetKit();
    view.dualClassStep = step == STEP_DUAL_CLASS_PROFICIENCIES;
    if (view.dualClassStep) view.inactive = dualClassTarget;
    return view;
}

// The limit and the value of one proficiency, as the button and the panel see them.
struct ProficiencyView {
    int32_t limit = 0;
    int32_t value = 0;
};

ProficiencyView ViewProficiency(const CGameSprite& character, const ClassView& view, int32_t id) {
    const CRuleTables& rules = Rules();
    ProficiencyView result{rules.GetClassProficiency(view.classId, view.active, view.inactive, false, id, view.kit),
                           character.GetActiveProficiency(id)};
    if (character.GetAIType().IsUsableSubClass(view.inactive) && view.active != view.inactive) {
        result.limit = std::max<int32_t>(
            result.limit, rules.GetClassProficiency(view.classId, view.active, view.inactive, true, id, view.kit));
        result.value = std::max(result.value, character.GetInactiveProficiency(id));
    } else if (view.dualClassStep) {
        result.limit = rules.GetClassProficiency(view.classId, view.inactive, view.active, false, id, view.kit);
        result.value = character.GetInactiveProficiency(id);
    }
    return result;
}

}  // namespace

namespace {

// The skill points to spend, with the base skills that the class sets on the way.
int32_t ResetSkillPoints(CGameSprite& character, uint8_t formerClassId) {
    const CRuleTables& rules = Rules();
    CCreatureFileHeader& file = character.m_baseStats;
    const CAIObjectType& type = character.GetAIType();
    const uint8_t classId = type.m_nClass;
    const Stats& stats = character.m_derivedStats;
    const bool formerClass = formerClassId != 0;
    const int32_t level = stats.GetLevel(classId, formerClass ? formerClassId : classId);

    if (formerClass && level > 1) {
        SetBaseSkillsToTheRules(file);
        const uint32_t kitMask = character.GetKitMask();
        const int32_t perLevel = kitMask == KIT_MASK_BOUNTY_HUNTER ? THIEF_POINTS_BOUNTY_HUNTER
                                 : kitMask == KIT_MASK_ASSASSIN    ? THIEF_POINTS_ASSASSIN
                                                                   : THIEF_POINTS;
        const int32_t points = stats.GetLevel(classId, Ids::C_THIEF) * perLevel;
        return std::min(points, character.GetThiefSkillRoom()) + THIEF_POINTS_FIRST_LEVEL;
    }
    if (level < 2) return rules.GetThiefSkillsStart(character);

    SetBaseSkillsToTheRules(file);
    const int32_t start = rules.GetThiefSkillsStart(character);
    const int32_t perLevel = rules.GetThiefSkillsLevelUp(character);
    const int32_t levels = level - 1;
    const uint8_t levelByte = ClampedLevel(level);
    if (Contains(THIEF_CLASSES, classId)) {
        uint8_t active = 0;
        uint8_t inactive = 0;
        type.GetActiveInactiveClasses(active, inactive);
        const bool thiefLeftBehind = type.IsDualClass() && inactive == Ids::C_THIEF;
        if (!type.IsUsableSubClass(Ids::C_THIEF) || thiefLeftBehind) return 0;
        return std::min(character.GetThiefSkillRoom(), levels > 0 ? start + perLevel * levels : 0);
    }
    if (classId == Ids::C_MONK) return std::min(perLevel * levels, MonkSkillRoom(file));
    if (classId == Ids::C_BARD) {
        file.m_pickPocket = rules.GetBardSkillPoints(levelByte);
        file.m_setTraps = 100;
    } else if (IsRanger(classId)) {
        file.m_moveSilently = file.m_hideInShadows = rules.GetRangerSkillPoints(levelByte);
    } else if (classId == Ids::C_SHAMAN) {
        file.m_detectIllusions = rules.GetShamanSkillPoints(levelByte);
    }
    if (classId == 0 || classId > LAST_CLASS) return 0;
    // The start points count twice here, and once for a thief; tables that give these classes none agree either way.
    return start + perLevel * levels + start;
}

// What the level-up step shows of the character, line by line.
CString LevelUpSummary(CGameSprite& character) {
    const CRuleTables& rules = Rules();
    const auto label = [](uint32_t number) { return CTavoshEngine::FetchString(EngineString(number)); };
    const Stats& stats = character.GetActiveStats();
    const CAIObjectType& type = character.GetAIType();
    const uint32_t kit = character.m_baseStats.GetKit();

    CString text = character.GetExperience() + "\n";
    text += FormatString("%s: %d\n", label(1211).c_str(), stats.GetAtOffset(Stats::OFFSET_THAC0));
    const int32_t attacks = stats.GetAtOffset(Stats::OFFSET_NUMBEROFATTACKS);
    constexpr int32_t FIRST_HALF_ATTACKS = 6;
    const CString attackText =
        attacks < FIRST_HALF_ATTACKS ? FormatString("%d", attacks) : FormatString("%d/2", 2 * attacks - 11);
    text += FormatString("%s: %s\n", label(1129).c_str(), attackText.c_str());
    text += FormatString("%s: %d\n", label(1101).c_str(), stats.GetAtOffset(Stats::OFFSET_LORE));
    const int16_t reputation = Game().m_party.reputation / CZorGame::REPUTATION_MULTIPLIER;
    text += FormatString("%s: %s (%d)\n", label(1155).c_str(),
                         CTavoshEngine::FetchString(rules.GetReputationDescription(reputation)).c_str(), reputation);

    const bool sneakAttacks = TQGetPrivateProfileInt("Game Options", "3E Thief Sneak Attack", 0) != 0;
    for (const uint8_t sneakingClass : {Ids::C_THIEF, Ids::C_RANGER}) {
        if (!type.IsUsableSubClass(sneakingClass)) continue;
        if (sneakAttacks) {
            constexpr int32_t SNEAK_ATTACK_DIE = 6;
            text += FormatString("%s: %dd%d\n", label(805).c_str(), rules.GetSneakAttack(type, stats, kit),
                                 SNEAK_ATTACK_DIE);
            text += FormatString("%s: %d\n", label(934).c_str(), rules.GetCripplingStrike(type, stats, kit));
        } else {
            text += FormatString("%s: x%d\n", label(828).c_str(), rules.GetBackstabMultiplier(type, stats, kit));
        }
    }
    if (type.m_nClass == Ids::C_PALADIN && !IsCampaignMode()) {
        text += FormatString("%s: %d\n", label(1224).c_str(), character.GetTurnUndeadLevel());
        constexpr uint32_t KITS_WITHOUT_LAYING_ON_HANDS = 0x20 | 0x10;
        if ((character.GetKitMask() & KITS_WITHOUT_LAYING_ON_HANDS) == 0)
            text += FormatString("%s: %d\n", label(1085).c_str(), character.GetLayOnHandsAmount());
    }
    if (type.IsUsableSubClass(Ids::C_CLERIC))
        text += FormatString("%s: %d\n", label(1224).c_str(), character.GetTurnUndeadLevel());

    text += "\n" + label(1184) + "\n";
    const CCreatureFileHeader& file = character.m_baseStats;
    const std::pair<uint32_t, std::pair<int32_t, int32_t>> saves[] = {
        {1180, {file.m_saveVsDeath, stats.GetAtOffset(Stats::OFFSET_SAVEVSDEATH)}},
        {1183, {file.m_saveVsWands, stats.GetAtOffset(Stats::OFFSET_SAVEVSWANDS)}},
        {1181, {file.m_saveVsPoly, stats.GetAtOffset(Stats::OFFSET_SAVEVSPOLY)}},
        {1179, {file.m_saveVsBreath, stats.GetAtOffset(Stats::OFFSET_SAVEVSBREATH)}},
        {1182, {file.m_saveVsSpell, stats.GetAtOffset(Stats::OFFSET_SAVEVSSPELL)}},
    };
    for (const auto& [textNumber, values] : saves)
        text += CGameSprite::GetSavingThrow(EngineString(textNumber), values.first, values.second) + "\n";
    return text + "\n";
}

}  // namespace

// ---- Resets

void CScreenCreateChar::ResetProficienciesPanel(CGameSprite& character) {
    CTlkTable& talk = TalkTable();
    constexpr const char* DOTS[] = {CRuleTables::TOKEN_DOTS1, CRuleTables::TOKEN_DOTS2, CRuleTables::TOKEN_DOTS3,
                                    CRuleTables::TOKEN_DOTS4, CRuleTables::TOKEN_DOTS5};
    for (size_t i = 0; i < std::size(DOTS); ++i)
        talk.m_tokens[DOTS[i]] = talk.FetchText(EngineString(STRREF_FIRST_DOTS + static_cast<uint32_t>(i)));

    const CRuleTables& rules = Rules();
    const CAIObjectType type = character.GetAIType();
    const uint8_t classId = type.m_nClass;
    uint8_t active = 0;
    uint8_t inactive = 0;
    type.GetActiveInactiveClasses(active, inactive);
    const bool formerClass = m_nKitClass != 0;
    const bool levelUp = m_nCurrentStep == STEP_LEVEL_UP_PROFICIENCIES;

    if (!levelUp) {
        for (int32_t row = 0; row < PROFICIENCY_ROWS_RESET; ++row) {
            const int32_t id = rules.GetProficiencyId(row);
            if (formerClass) {
                character.SetInactiveProficiency(id, 0, true);
            } else {
                character.SetActiveProficiency(id, 0, true);
            }
        }
        std::vector<const CGameEffect*> given;
        for (const auto& effect : character.m_timedEffectList) {
            if (effect->m_opcode == OPCODE_PROFICIENCY && !effect->m_resource.IsValid()) given.push_back(effect.get());
        }
        for (const CGameEffect* effect : given) character.m_timedEffectList.Remove(*effect, &character, true);
        creation::RebuildStatistics(character);

        if (!formerClass && IsRanger(active)) {
            character.SetActiveProficiency(PROFICIENCY_TWO_WEAPON_STYLE, TWO_WEAPON_STYLE_GIFT, true);
        } else if (formerClass && inactive == Ids::C_RANGER) {
            character.SetInactiveProficiency(PROFICIENCY_TWO_WEAPON_STYLE, TWO_WEAPON_STYLE_GIFT, true);
        }
    }

    const Stats& stats = character.m_derivedStats;
    const Stats levelless = creation::WithLevels(stats, 0);
    m_nProficiencyPointsLeft = rules.GetProficiencySlots(type, levelless, creation::WithLevels(stats, 1), formerClass);
    if (formerClass && stats.GetLevel(classId, m_nKitClass) > 1) {
        Stats firstLevel = stats;
        firstLevel.SetLevel(classId, m_nKitClass, 1);
        m_nProficiencyPointsLeft += rules.GetProficiencySlots(type, levelless, firstLevel, true);
    }
    m_nMaxProficiency = static_cast<uint8_t>(rules.GetMaximumProficiency(stats.GetLevel(classId, active), active));
    if (m_nImportedHitPoints != 0 && m_nImportVersion == IMPORT_VERSION_EXPANSION) {
        m_nProficiencyPointsLeft = rules.GetProficiencySlots(type, levelless, stats, false);
    } else {
        // The levels above the first.
        m_nProficiencyPointsLeft += rules.GetProficiencySlots(type, creation::WithLevels(stats, 1), stats, false);
    }
    creation::RebuildStatistics(character);

    m_nSkillPointsLeft = ResetSkillPoints(character, m_nKitClass);
    const CCreatureFileHeader& file = character.m_baseStats;
    for (int32_t i = 0; i < SKILL_COUNT; ++i) m_nBaseSkills[i] = file.*SKILL_BYTES[i];
    talk.m_tokens[TOKEN_NUMBER] = FormatString("%d", m_nProficiencyPointsLeft);
}

void CScreenCreateChar::ResetDualClassProficienciesPanel(CGameSprite& character) {
    const CRuleTables& rules = Rules();
    for (int32_t row = 0; row < PROFICIENCY_ROWS_RESET; ++row)
        character.SetInactiveProficiency(rules.GetProficiencyId(row), 0, true);
    m_nProficiencyPointsLeft = rules.GetSubClassProficiencySlots(m_nDualClassTarget, 0, 1);
    m_nMaxProficiency = static_cast<uint8_t>(rules.GetMaximumProficiency(1, m_nDualClassTarget));
    if (m_nDualClassTarget == Ids::C_RANGER)
        character.SetInactiveProficiency(PROFICIENCY_TWO_WEAPON_STYLE, TWO_WEAPON_STYLE_GIFT, true);
    m_nSkillPointsLeft = m_nDualClassTarget == Ids::C_THIEF ? rules.GetThiefSkillsDual() : 0;
}

// ---- The panel

void CScreenCreateChar::UpdateProficienciesPanel(CGameSprite& character) {
    const CRuleTables& rules = Rules();
    const ClassView view = ViewOf(character, m_nCurrentStep, m_nDualClassTarget);
    const bool levelUp = m_nCurrentStep == STEP_LEVEL_UP_PROFICIENCIES;
    const uint8_t rangerClass = m_nKitClass != 0 ? m_nKitClass : view.classId;
    const bool canActAsInactive = character.GetAIType().IsUsableSubClass(view.inactive);

    LuaTable chargen = LuaTable::OpenGlobal("chargen");
    chargen.Set("extraProficiencySlots", m_nProficiencyPointsLeft);
    {
        LuaTable list = chargen.NewTable("proficiency");
        const int32_t rows = rules.Table(CRuleTables::WEAPON_PROFICIENCIES).GetHeight();
        const auto either = [&](uint8_t classId) { return view.active == classId || view.inactive == classId; };
        const auto plainAllows = [&](uint8_t classId, int32_t id) {
            return rules.GetClassProficiency(classId, 0, 0, false, id, KIT_NONE) != 0;
        };
        for (int32_t row = LEGACY_PROFICIENCY_ROWS; row < rows; ++row) {
            const int32_t id = rules.GetProficiencyId(row);
            const int32_t allowed =
                view.dualClassStep
                    ? rules.GetClassProficiency(view.classId, view.inactive, view.active, false, id, view.kit)
                    : rules.GetClassProficiency(view.classId, view.active, view.inactive, canActAsInactive, id,
                                                view.kit);
            if (allowed == 0) continue;
            if (either(Ids::C_CLERIC) && !plainAllows(Ids::C_CLERIC, id)) continue;
            if (either(Ids::C_DRUID) && !plainAllows(Ids::C_DRUID, id)) continue;

            ProficiencyView shown = ViewProficiency(character, view, id);
            int32_t minimum = 0;
            if (levelUp) {
                minimum = row < static_cast<int32_t>(m_pProficiencyFloors.size()) ? m_pProficiencyFloors[row] : 0;
            } else if (id == PROFICIENCY_TWO_WEAPON_STYLE && IsRanger(rangerClass)) {
                minimum = TWO_WEAPON_STYLE_GIFT;
                shown.value = std::max(shown.value, TWO_WEAPON_STYLE_GIFT);
            }
            LuaTable entry = list.AppendTable();
            entry.Set("id", id)
                .Set("name", rules.GetProficiencyName(id))
                .Set("desc", rules.GetProficiencyDescription(id))
                .Set("value", shown.value)
                .Set("max", shown.limit)
                .Set("min", minimum);
        }
    }

    chargen.Set("extraSkillPoints", m_nSkillPointsLeft);
    {
        LuaTable skills = chargen.NewTable("thief_skill");
        const uint8_t skillClass = view.dualClassStep ? m_nDualClassTarget : m_nKitClass;
        const std::span<const char* const> shownSkills = ShownSkills();
        for (size_t index = 0; index < shownSkills.size(); ++index) {
            const CString name = shownSkills[index];
            if (rules.GetThiefSkillPercentage(character, name.View(), m_nDualClassTarget) == 0) continue;
            const auto skill = static_cast<uint8_t>(index);
            LuaTable entry = skills.AppendTable();
            entry.Set("id", static_cast<int32_t>(index))
                .Set("value", character.GetSkillValue(skill, skillClass, 0))
                .Set("name", CGameSprite::GetSkillName(name))
                .Set("description", CGameSprite::GetSkillHelp(name));
        }
    }

    if (levelUp) {
        CString lines;
        for (const CString& line : m_pLevelUpInfo) lines += line + "\n";
        chargen.Set("levelInfo", lines.View());
        chargen.Set("charInfo", LevelUpSummary(character).View());
        chargen.Set("levelingUp", true);
    } else {
        chargen.Set("levelingUp", false);
    }
    if (IsCampaignMode() && g_OVK) g_OVK->PushLevelUpInfo(&character);
}

// ---- The buttons

void CScreenCreateChar::OnProficiencyPlusMinusButtonClick(int32_t proficiency, bool plus) {
    CGameSprite* character = creation::FindCharacter(m_nCharacterId);
    if (!character) return;
    const ClassView view = ViewOf(*character, m_nCurrentStep, m_nDualClassTarget);
    const ProficiencyView shown = ViewProficiency(*character, view, proficiency);
    const auto store = [&](int32_t value) {
        if (view.dualClassStep) {
            character->SetInactiveProficiency(proficiency, value, true);
        } else {
            character->SetActiveProficiency(proficiency, value, true);
        }
    };
    if (plus) {
        if (m_nProficiencyPointsLeft <= 0) return;
        if (shown.value < shown.limit && shown.value < m_nMaxProficiency) {
            store(shown.value + 1);
            --m_nProficiencyPointsLeft;
        } else {
            LuaSetGlobal("chargenProficiencyHelpText", STRREF_PROFICIENCY_AT_LIMIT);
        }
        UpdateProficienciesPanel(*character);
        return;
    }
    const uint8_t rangerClass = m_nKitClass != 0 ? m_nKitClass : view.classId;
    if (proficiency == PROFICIENCY_TWO_WEAPON_STYLE && IsRanger(rangerClass) && shown.value <= TWO_WEAPON_STYLE_GIFT)
        return;
    if (shown.value > 0) {
        store(shown.value - 1);
        ++m_nProficiencyPointsLeft;
    }
    UpdateProficienciesPanel(*character);
}

CString CScreenCreateChar::UpdateProficiency(int32_t count, uint32_t strref) {
    constexpr int32_t MOST_STARS = 19;
    if (count < 1 || count > MOST_STARS) return {};
    return FormatString("%s %s\n", CTavoshEngine::FetchString(strref).c_str(),
                        CString(std::string(count, '+')).c_str());
}

bool CScreenCreateChar::IsThiefSkillPlusMinusButtonClickable() {
    const CGameSprite* character = creation::FindCharacter(m_nCharacterId);
    if (!character) return false;
    return Rules().GetThiefSkillsLevelUp(*character) > 0 || m_nDualClassTarget == Ids::C_THIEF;
}

void CScreenCreateChar::OnThiefSkillPlusMinusButtonClick(int32_t skill, bool plus) {
    CGameSprite* character = creation::FindCharacter(m_nCharacterId);
    // The index comes from the menus: a point spent on a skill that does not exist would be lost for nothing.
    if (!character || skill < 0 || skill > SKILL_STEALTH) return;
    const auto index = static_cast<uint8_t>(skill);
    const int32_t total = character->GetSkillValue(index, m_nKitClass, 0);
    const int32_t base = character->GetSkillValue(index, m_nKitClass, 1);
    if (plus) {
        if (m_nSkillPointsLeft > 0 && base < CScreenCharacter::BASE_SKILL_CAP) {
            character->SetSkillValue(index, static_cast<uint8_t>(base + 1));
            --m_nSkillPointsLeft;
        }
    } else {
        const int32_t floor = skill < SKILL_COUNT ? m_nSkillFloors[skill] : -1;
        if ((floor == -1 || floor < total) && base > 0) {
            character->SetSkillValue(index, static_cast<uint8_t>(base - 1));
            ++m_nSkillPointsLeft;
        }
    }
    UpdateProficienciesPanel(*character);
}

void CScreenCreateChar::GetBaseSkillPoints(int32_t& pickPockets, int32_t& openLocks, int32_t& findTraps,
                                           int32_t& moveSilently, int32_t& hideInShadows, int32_t& detectIllusion,
                                           int32_t& setTraps) const {
    int32_t* const out[] = {&pickPockets,   &openLocks,      &findTraps, &moveSilently,
                            &hideInShadows, &detectIllusion, &setTraps};
    for (int32_t i = 0; i < SKILL_COUNT; ++i) *out[i] = m_nBaseSkills[i];
}

int32_t CScreenCreateChar::GetStoredSkill(uint8_t skill) const {
    if (skill == SKILL_STEALTH) return m_nBaseSkills[STORED_MOVE_SILENTLY];
    return skill < SKILL_COUNT ? m_nBaseSkills[skill] : 0;
}

int32_t CScreenCreateChar_CheckSkillPoints(const CString& /*text*/) {
    const CScreenCreateChar* screen = g_pTavoshMivrel->GetEngineCreateChar();
    if (screen) creation::FindCharacter(screen->m_nCharacterId);
    return 0;
}

// ---- The record screen's twins

void CScreenCharacter::ResetSkillsPanel(CGameSprite& character) {
    creation::RebuildStatistics(character);
    SetBaseSkillsToTheRules(character.m_baseStats);
    m_nSkillPointsLeft = Rules().GetThiefSkillsDual();
    for (int32_t i = 0; i < CScreenCreateChar::SKILL_COUNT; ++i)
        m_nBaseSkills[i] = character.m_baseStats.*SKILL_BYTES[i];
    m_bSkillsChanged = false;
    TalkTable().m_tokens[CScreenCreateChar::TOKEN_NUMBER] = FormatString("%d", m_nSkillPointsLeft);
}

void CScreenCharacter::GetBaseSkillPoints(int32_t& pickPockets, int32_t& openLocks, int32_t& findTraps,
                                          int32_t& moveSilently, int32_t& hideInShadows, int32_t& detectIllusion,
                                          int32_t& setTraps) const {
    int32_t* const out[] = {&pickPockets,   &openLocks,      &findTraps, &moveSilently,
                            &hideInShadows, &detectIllusion, &setTraps};
    for (int32_t i = 0; i < CScreenCreateChar::SKILL_COUNT; ++i) *out[i] = m_nBaseSkills[i];
}

int32_t CScreenCharacter::GetStoredSkill(uint8_t skill) const {
    if (skill == SKILL_STEALTH) return m_nBaseSkills[STORED_MOVE_SILENTLY];
    return skill < CScreenCreateChar::SKILL_COUNT ? m_nBaseSkills[skill] : 0;
}

int32_t CScreenCharacter::GetBaseProficiencySlot(uint32_t row) const {
    return row < m_nBaseProficiencies.size() ? m_nBaseProficiencies[row] & 0xFF : 0;
}
