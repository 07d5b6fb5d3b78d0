// The step machine: what the main panel's button, a sub-menu's Done and Cancel, and the main panel's Back and Cancel
// do at each step, and when Done and Back may be pressed.
#include <lua.hpp>

#include <algorithm>
#include <array>
#include <span>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/log.h"
#include "foundation/lua.h"
#include "res/dimm.h"
#include "res/tlk_table.h"
#include "screens/character/character_screen.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/export_name.h"
#include "screens/character/spell_steps.h"
#include "screens/front/start_screen.h"
#include "sound/sound_mixer.h"
#include "ui/menu_stack.h"
#include "video/bitmap.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"

namespace {

using T = CAIObjectType;

constexpr int RESOURCE_BITMAP = 1;
constexpr int32_t LARGEST_CUSTOM_PORTRAIT = 1024;  // pixels, either way
constexpr uint8_t EXPANSION_VERSION = 32;
constexpr int MAGE_SPELL_LEVELS = 9;
constexpr int PRIEST_SPELL_LEVELS = 7;
constexpr int LAST_PLAYER_CLASS = 21;
// Kit bits of a specialist mage, or of a wild mage.
constexpr uint32_t SPECIALIST_KITS = 0x80003FC0;
constexpr uint32_t DUAL_CLASS_MAGE_SPELLS = 2;

// As numbers in the popups' Lua text.
constexpr auto STRREF_LOSES_ITEMS = static_cast<int32_t>(EngineString(900));
constexpr auto STRREF_CURSED_ITEM = static_cast<int32_t>(EngineString(872));
constexpr auto STRREF_LOSES_WEAPON = static_cast<int32_t>(EngineString(1034));

constexpr const char* MENU_CUSTOMIZE = "CHARACTER_CUSTOMIZE";

constexpr uint8_t MULTI_CLASSES[] = {
    T::C_FIGHTER_MAGE, T::C_FIGHTER_CLERIC, T::C_FIGHTER_THIEF, T::C_FIGHTER_MAGE_THIEF,  T::C_MAGE_THIEF,
    T::C_CLERIC_MAGE,  T::C_CLERIC_THIEF,   T::C_FIGHTER_DRUID, T::C_FIGHTER_MAGE_CLERIC, T::C_CLERIC_RANGER};

bool IsOneOf(uint8_t classId, std::span<const uint8_t> classes) {
    return std::ranges::find(classes, classId) != classes.end();
}

void Unhandled(const char* format, int32_t value) { Log(format, value); }

CString Trimmed(CString text) {
    text.TrimLeft();
    text.TrimRight();
    return text;
}

CString TypedText(const char* global) { return Trimmed(LuaGetGlobal<CString>(global)); }

// Whatever the menu keeps there, even false or a table: only nil is nothing.
bool IsGlobalSet(const char* global) {
    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, global);
    return !LuaIsNil(g_lua, -1);
}

// The bitmap that a custom-picture list names at that place, counted from 0; the list counts from 1.
CString CustomPicture(const char* list, int32_t index) {
    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, list);
    if (!lua_istable(g_lua, -1)) return {};
    lua_rawgeti(g_lua, -1, index + 1);
    return CString(LuaToText(g_lua, -1));
}

bool FitsAsPortrait(const CString& name) {
    CSize size;
    if (!CVidBitmap(CResRef(name)).GetImageDimensions(size)) return false;
    return size.cx <= LARGEST_CUSTOM_PORTRAIT && size.cy <= LARGEST_CUSTOM_PORTRAIT;
}

CDerivedStats WithoutLevels(const CDerivedStats& stats) {
    CDerivedStats copy = stats;
    for (int16_t level : {CDerivedStats::OFFSET_LEVEL1, CDerivedStats::OFFSET_LEVEL2, CDerivedStats::OFFSET_LEVEL3})
        copy.SetAtOffset(level, 0);
    return copy;
}

uint32_t StartingExperience() {
    return Game().m_campaign.m_bExpansionPack ? CGameSprite::EXPERIENCE_STARTING25 : CGameSprite::EXPERIENCE_STARTING;
}

// The highest level, from `from` down, at which the creature memorizes spells of the kind; 0 if none.
uint8_t HighestMageLevel(CGameSprite& creature, int from) {
    for (int level = from; level >= 1; --level) {
        if (Rules().GetMaxMemorizedSpellsMage(creature.GetAIType(), creature.m_derivedStats,
                                              creature.m_baseStats.GetKit(), level) != 0)
            return static_cast<uint8_t>(level);
    }
    return 0;
}

uint8_t HighestPriestLevel(CGameSprite& creature, int from) {
    for (int level = from; level >= 1; --level) {
        if (Rules().GetMaxMemorizedSpellsPriest(creature.GetAIType(), creature.m_derivedStats, level).slots != 0)
            return static_cast<uint8_t>(level);
    }
    return 0;
}

// The seven skills that a thief's class gives, in the order in which they are worked out.
struct ComputedSkill {
    const char* name;
    uint8_t CCreatureFileHeader::*field;
};
constexpr ComputedSkill COMPUTED_SKILLS[] = {
    {"PICK_POCKETS", &CCreatureFileHeader::m_pickPocket},
    {"SET_TRAPS", &CCreatureFileHeader::m_setTraps},
    {"OPEN_LOCKS", &CCreatureFileHeader::m_lockPicking},
    {"FIND_TRAPS", &CCreatureFileHeader::m_findTraps},
    {"MOVE_SILENTLY", &CCreatureFileHeader::m_moveSilently},
    {"HIDE_IN_SHADOWS", &CCreatureFileHeader::m_hideInShadows},
    {"DETECT_ILLUSION", &CCreatureFileHeader::m_detectIllusions},
};

void ComputeThiefSkills(CGameSprite& creature) {
    const CRuleTables& rules = Rules();
    CCreatureFileHeader& file = creature.m_baseStats;
    for (const ComputedSkill& skill : COMPUTED_SKILLS)
        file.*skill.field = static_cast<uint8_t>(rules.GetInnateClassSkill(creature, skill.name));
    for (const ComputedSkill& skill : COMPUTED_SKILLS) {
        const int percentage = rules.GetThiefSkillPercentage(creature, skill.name, 0);
        file.*skill.field = static_cast<uint8_t>(file.*skill.field * percentage / 100);
    }
}

void ReturnToRecord(bool pushCustomize) {
    CScreenCharacter* record = g_pTavoshMivrel->GetEngineCharacter();
    if (!record) return;
    record->UpdateMainPanel();
    record->SelectEngine(record);
    if (pushCustomize) uiPush(MENU_CUSTOMIZE);
}

}  // namespace

// ---- The gates

bool CScreenCreateChar::IsDoneButtonClickable(CGameSprite* creature) {
    if (!creature) creature = Creature();
    if (!creature) return false;
    const CAIObjectType& type = creature->GetAIType();
    switch (m_nCurrentStep) {
        case STEP_GENDER: return type.m_nGender != 0;
        case STEP_CUSTOM_PORTRAIT:
            ReadCustomPortraitChoice();
            // No picture chosen leaves nothing to take.
            if (m_nCustomLargePortrait < 0) return false;
            if (!FitsAsPortrait(CustomPicture("list_GUICG_18_2", m_nCustomLargePortrait))) return false;
            return m_nCustomSmallPortrait < 0 ||
                   FitsAsPortrait(CustomPicture("list_GUICG_18_4", m_nCustomSmallPortrait));
        case STEP_RACE: return type.m_nRace != 0;
        case STEP_CLASS: return type.GetClass() != 0;
        case STEP_MULTICLASS: return IsOneOf(type.GetClass(), MULTI_CLASSES);
        case STEP_ALIGNMENT: return IsGlobalSet("currentChargenAlignment") && type.m_nAlignment != 0;
        case STEP_SKILLS:
        case STEP_DUAL_CLASS_PROFICIENCIES: return m_nSkillPointsLeft == 0;
        case STEP_HATED_RACE: return creature->m_baseStats.m_hatedRace != T::R_NO_RACE;
        case STEP_CHOOSE_MAGE_SPELLS: {
            if (m_nSpellsLeft != 0) return false;
            if (creature->GetKitMask() & KIT_NONE) return true;
            return m_nSchoolSpellsLearnt >= SpecialistBonus();
        }
        case STEP_MEMORIZE_MAGE:
        case STEP_DUAL_CLASS_MAGE_SPELLS: {
            if (m_nSpellsLeft != 0) return false;
            const auto mask = static_cast<int32_t>(creature->GetKitMask());
            if (!creature->IsSpecialist() || mask < 0 || m_nDualClassTarget != 0) return true;
            // A level whose rows hold no spell of the school has none to memorise, and its step would never end.
            const std::vector<spells::PanelRow> rows = spells::ReadPanelRows();
            const bool schoolRow = std::ranges::any_of(rows, [&](const spells::PanelRow& row) {
                return spells::IsSpecialistEntry("mageSpells", m_nSpellLevel, row.key);
            });
            return !schoolRow || m_nSchoolSpellsMemorized >= SpecialistBonus();
        }
        case STEP_MEMORIZE_PRIEST: return m_nSpellsLeft == 0;
        case STEP_PROFICIENCIES: return m_nProficiencyPointsLeft == 0 && m_nSkillPointsLeft == 0;
        case STEP_SOUNDS: return m_nSoundIndex >= 0;
        case STEP_NAME: return !TypedText("charNameEdit").IsEmpty();
        case STEP_IMPORT: return m_nImportExportIndex >= 0;
        case STEP_EXPORT: return !TypedText("chargenExportCharacterEdit").IsEmpty();
        case STEP_DUAL_CLASS: return m_nDualClassTarget != 0;
        case STEP_LEVEL_UP_PROFICIENCIES:
            return m_nProficiencyPointsLeft == 0 && m_nSkillPointsLeft == 0 && m_bAbilitiesChosen;
        case STEP_HIGH_LEVEL_ABILITIES: return m_bAbilitiesChosen;
        case STEP_PORTRAIT:
        case STEP_KIT:
        case STEP_ABILITIES:
        case STEP_APPEARANCE:
        case STEP_BIOGRAPHY:
        case STEP_CONFIRM:
        case STEP_DUAL_CLASS_CONFIRM: return true;
        default: Log("You should probably handle this case"); return false;
    }
}

// The custom portrait menu keeps its two choices, counted from 1 in its lists, in `chargenCustomLarge` and
// `chargenCustomSmall`; nil is none.
void CScreenCreateChar::ReadCustomPortraitChoice() {
    const auto choice = [](const char* global) {
        const int32_t row = LuaGetGlobal<int32_t>(global, 0);
        return row >= 1 ? row - 1 : -1;
    };
    m_nCustomLargePortrait = choice("chargenCustomLarge");
    m_nCustomSmallPortrait = choice("chargenCustomSmall");
}

int16_t CScreenCreateChar::SpecialistBonus() const {
    const int level = std::clamp<int>(m_nSpellLevel, 1, static_cast<int>(SPECIALIST_MAGE_BONUS_SPELLS.size()));
    return SPECIALIST_MAGE_BONUS_SPELLS[static_cast<size_t>(level - 1)];
}

bool CScreenCreateChar::IsMainBackButtonClickable() {
    return m_nImportedHitPoints == 0 || m_nCurrentStep > STEP_APPEARANCE;
}

// ---- The main panel's button

void CScreenCreateChar::OnMenuButtonClick() {
    CGameSprite* creature = Creature();
    if (!creature) return;
    switch (m_nCurrentStep) {
        case STEP_GENDER:
            ResetGenderPanel(creature);
            uiPush("CHARGEN_GENDER");
            break;
        case STEP_RACE:
            ResetRacePanel(creature);
            UpdateRacePanel(creature);
            uiPush("CHARGEN_RACE");
            break;
        case STEP_CLASS:
            UpdateClassPanel(creature);
            uiPush("CHARGEN_CLASS");
            break;
        case STEP_ALIGNMENT:
            UpdateAlignmentPanel(creature);
            uiPush("CHARGEN_ALIGNMENT");
            break;
        case STEP_ABILITIES:
            UpdateAbilitiesPanel(*creature);
            uiPush("CHARGEN_ABILITIES");
            break;
        case STEP_SKILLS: OpenSkillsAndProficiencies(creature); break;
        case STEP_APPEARANCE: uiPush("CHARACTER_COLOR"); break;
        case STEP_NAME: uiPush("CHARGEN_NAME"); break;
        case STEP_DUAL_CLASS:
            m_nDualClassTarget = 0;
            m_nClassKit = 0;
            UpdateChooseDualClassPanel(creature);
            uiPush("CHARGEN_CLASS");
            break;
        case STEP_DUAL_CLASS_PROFICIENCIES:
            ResetDualClassProficienciesPanel(*creature);
            UpdateProficienciesPanel(*creature);
            uiPush("CHARGEN_PROFICIENCIES");
            break;
        default: Unhandled("You should probably handle this: %d", m_nCurrentStep); break;
    }
}

void CScreenCreateChar::OpenSkillsAndProficiencies(CGameSprite* creature) {
    const bool keepsImportedSkills = m_nImportedHitPoints != 0 && m_nImportVersion >= EXPANSION_VERSION &&
                                     (!InSession() || (Game().GetMultiplayerSettings().m_nImportingOption &
                                                       CMultiplayerSettings::IMPORT_STATISTICS) == 0);
    const bool computed = !keepsImportedSkills;
    if (computed) ComputeThiefSkills(*creature);

    const uint32_t experience = creature->m_baseStats.m_xp;
    const bool expansion = Game().m_campaign.m_bExpansionPack;
    const bool startsHigh = (experience >= CGameSprite::EXPERIENCE_STARTING && !expansion) ||
                            (g_engineMode != 2 && experience >= CGameSprite::EXPERIENCE_STARTING25 && expansion);
    if (computed && startsHigh) {
        m_nCurrentStep = STEP_PROFICIENCIES;
        ResetProficienciesPanel(*creature);
        UpdateProficienciesPanel(*creature);
        uiPush("CHARGEN_PROFICIENCIES");
        return;
    }

    // Raised to the starting experience first.
    const bool noStart = CGameSprite::EXPERIENCE_STARTING == 0 &&
                         !(g_engineMode == 2 && CGameSprite::EXPERIENCE_STARTING25 != 0 && expansion);
    if (noStart) return;
    if (m_nKitClass != 0 && !(m_nImportedHitPoints != 0 && m_nImportVersion >= EXPANSION_VERSION)) return;
    const CDerivedStats before = WithoutLevels(creature->m_derivedStats);
    creature->RemoveNewSpecialAbilities(before);
    creature->AddNewSpecialAbilities(before, true);
    OnLevelUp(creature, StartingExperience());
    m_nCurrentStep = STEP_LEVEL_UP_PROFICIENCIES;
    ResetLevelUpPanel(creature);
    UpdateProficienciesPanel(*creature);
    uiPush("CHARGEN_PROFICIENCIES");
}

// ---- Done

void CScreenCreateChar::OnDoneButtonClick() {
    CGameSprite* creature = Creature();
    if (!creature) return;
    if (!IsDoneButtonClickable(creature)) {
        UpdateMainPanel(creature);
        return;
    }
    bool refresh = true;
    switch (m_nCurrentStep) {
        case STEP_GENDER:
            m_nCurrentStep = STEP_PORTRAIT;
            ShowPortraitPanel();
            break;
        case STEP_PORTRAIT: refresh = TakeChosenPortrait(creature); break;
        case STEP_CUSTOM_PORTRAIT: TakeCustomPortrait(creature); break;
        case STEP_RACE:
            m_nCurrentStep = STEP_CLASS;
            uiPop("CHARGEN_RACE");
            break;
        case STEP_CLASS:
            uiPop("CHARGEN_CLASS");
            CompleteCharacterClass(creature);
            UpdateKitPanel(creature);
            if (m_nKitCount < 2) {
                m_nCurrentStep = STEP_ALIGNMENT;
            } else {
                m_nCurrentStep = STEP_KIT;
                uiPush("CHARGEN_KIT");
            }
            break;
        case STEP_MULTICLASS:
            uiPop("CHARGEN_MULTICLASS");
            m_nCurrentStep = STEP_ALIGNMENT;
            CompleteCharacterClass(creature);
            break;
        case STEP_KIT:
            uiPop("CHARGEN_KIT");
            m_nCurrentStep = STEP_ALIGNMENT;
            CompleteCharacterClass(creature);
            break;
        case STEP_ALIGNMENT:
            m_nCurrentStep = STEP_ABILITIES;
            uiPop("CHARGEN_ALIGNMENT");
            break;
        case STEP_ABILITIES:
            CompleteCharacterAbilities(*creature);
            uiPop("CHARGEN_ABILITIES");
            m_nCurrentStep = STEP_SKILLS;
            break;
        case STEP_SKILLS:
            m_nCurrentStep = STEP_PROFICIENCIES;
            ResetProficienciesPanel(*creature);
            UpdateProficienciesPanel(*creature);
            uiPush("CHARGEN_PROFICIENCIES");
            break;
        case STEP_HATED_RACE:
            uiPop("CHARGEN_HATEDRACE");
            if (m_nEngineState == MODE_EDITING) {
                m_nCurrentStep = STEP_DUAL_CLASS_CONFIRM;
            } else {
                SkillsDone(creature);
            }
            break;
        case STEP_CHOOSE_MAGE_SPELLS:
            uiPop("CHARGEN_CHOOSE_SPELLS");
            AddChosenSpellsToKnown(*creature);
            NextMageSpellLevel(creature);
            break;
        case STEP_MEMORIZE_MAGE:
            uiPop("CHARGEN_MEMORIZE_MAGE");
            NextMageMemorizationLevel(creature);
            break;
        case STEP_MEMORIZE_PRIEST:
            uiPop("CHARGEN_MEMORIZE_PRIEST");
            NextPriestMemorizationLevel(creature);
            break;
        case STEP_PROFICIENCIES:
            uiPop("CHARGEN_PROFICIENCIES");
            refresh = AfterProficiencies(creature);
            break;
        case STEP_APPEARANCE:
            uiPop("CHARACTER_COLOR");
            ResetCustomSoundsPanel(creature);
            m_nCurrentStep = STEP_SOUNDS;
            if (CSoundMixer* mixer = g_pTavoshMivrel->GetSoundMixer()) mixer->QuietMusic(true);
            uiPush("CHARGEN_CUSTOMSOUNDS");
            break;
        case STEP_SOUNDS: TakeChosenSounds(creature); break;
        case STEP_NAME:
            uiPop("CHARGEN_NAME");
            creature->m_name = TypedText("charNameEdit");
            creature->m_baseStats.m_name = CTlkTable::STRREF_NONE;
            m_nCurrentStep = STEP_COMPLETE;
            break;
        case STEP_IMPORT:
            AfterImport();
            creature = Creature();
            break;
        case STEP_EXPORT:
            uiPop("CHARGEN_EXPORT");
            Game().CharacterExport(m_nCharacterId, MakeExportName(TypedText("chargenExportCharacterEdit").View()), 1);
            m_pImportExport.reset();
            StopCreateChar();
            if (CScreenStart* start = g_pTavoshMivrel->GetEngineStart()) {
                start->m_nEngineState = CScreenStart::STATE_SINGLE_PLAYER;
                SelectEngine(start);
            }
            refresh = false;
            break;
        case STEP_BIOGRAPHY:
            uiPop("CHARGEN_BIO");
            m_nCurrentStep = m_nBioReturnStep;
            StoreBiography(creature);
            refresh = false;
            break;
        case STEP_CONFIRM:
            switch (m_nErrorState) {
                case ERROR_LEVEL_UP:
                case ERROR_LEVEL_UP_NO_WEAPON:
                    uiPop("CHARGEN_PROFICIENCIES");
                    CommitLevelUp(creature);
                    break;
                case ERROR_DUAL_CLASS:
                case ERROR_DUAL_CLASS_NO_WEAPON:
                    uiPop("CHARGEN_PROFICIENCIES");
                    CommitDualClass(creature);
                    break;
                default: Unhandled("Unhandled error state: %d", m_nErrorState); break;
            }
            break;
        case STEP_DUAL_CLASS: m_nCurrentStep = STEP_DUAL_CLASS_PROFICIENCIES; break;
        case STEP_DUAL_CLASS_PROFICIENCIES: AfterDualClassProficiencies(creature); break;
        case STEP_DUAL_CLASS_MAGE_SPELLS:
            AddChosenSpellsToKnown(*creature);
            uiPop("CHARGEN_CHOOSE_SPELLS");
            m_nCurrentStep = STEP_DUAL_CLASS_CONFIRM;
            break;
        case STEP_DUAL_CLASS_CONFIRM: ConfirmDualClass(creature); break;
        case STEP_LEVEL_UP_PROFICIENCIES: ConfirmLevelUp(creature); break;
        case STEP_HIGH_LEVEL_ABILITIES:
            uiPop("CHARGEN_HIGH_LEVEL_ABILITIES");
            m_nCurrentStep = STEP_LEVEL_UP_PROFICIENCIES;
            break;
        default: Unhandled("Unhandled state on done button: %d", m_nCurrentStep); break;
    }
    if (refresh && creature) UpdateMainPanel(creature);
}

// Answers whether the main panel is refreshed after it.
bool CScreenCreateChar::TakeChosenPortrait(CGameSprite* creature) {
    const CString small = GetCurrentPortrait(creature, 'M');
    const CString large = GetCurrentPortrait(creature, 'L');
    if (dimmResourceExists(CResRef(small), RESOURCE_BITMAP)) creature->m_baseStats.m_smallPortrait = CResRef(small);
    if (dimmResourceExists(CResRef(large), RESOURCE_BITMAP)) creature->m_baseStats.m_largePortrait = CResRef(large);
    m_pPortraits.reset();
    if (m_nEngineState == MODE_EDITING) {
        if (CScreenCharacter* record = g_pTavoshMivrel->GetEngineCharacter()) {
            record->m_workingSmallPortrait = creature->m_baseStats.m_smallPortrait;
            record->m_workingLargePortrait = creature->m_baseStats.m_largePortrait;
        }
        ReturnToRecord(true);
        return true;
    }
    AfterPortrait(creature);
    return true;
}

void CScreenCreateChar::TakeCustomPortrait(CGameSprite* creature) {
    uiPop("CHARGEN_CUSTOMPORTRAIT");
    const CString large = CustomPicture("list_GUICG_18_2", m_nCustomLargePortrait);
    const CString small =
        m_nCustomSmallPortrait >= 0 ? CustomPicture("list_GUICG_18_4", m_nCustomSmallPortrait) : large;
    creature->m_baseStats.m_smallPortrait = CResRef(small);
    creature->m_baseStats.m_largePortrait = CResRef(large);
    m_pCustomPortraits.reset();
    m_nCustomLargePortrait = m_nCustomSmallPortrait = -1;
    AfterPortrait(creature);
}

void CScreenCreateChar::AfterPortrait(CGameSprite* creature) {
    const bool importedWithoutKit = m_nImportedHitPoints != 0 && creature->m_baseStats.GetKit() == KIT_NONE;
    if (!importedWithoutKit) {
        m_nCurrentStep = STEP_RACE;
        return;
    }
    const uint8_t classId = creature->GetAIType().GetClass();
    if (classId >= 1 && classId <= LAST_PLAYER_CLASS && m_nKitClass != 0) {
        m_nCurrentStep = STEP_KIT;
        UpdateKitPanel(creature);
        uiPush("CHARGEN_KIT");
    }
}

void CScreenCreateChar::SkillsDone(CGameSprite* creature) {
    m_nCurrentStep = STEP_APPEARANCE;
    CompleteCharacterSkills(*creature);
}

void CScreenCreateChar::OpenHatedRacePanel(CGameSprite* creature) {
    m_nCurrentStep = STEP_HATED_RACE;
    ResetHatedRacePanel(creature);
    UpdateHatedRacePanel(creature);
    uiPush("CHARGEN_HATEDRACE");
}

// Each Done of a spell panel finishes one level; the next level's panel opens if there is one.
void CScreenCreateChar::NextMageSpellLevel(CGameSprite* creature) {
    ++m_nSpellLevel;
    if (m_nEngineState == MODE_EDITING) {
        ShowNextSpellScreen(*creature);
        return;
    }
    if (m_nSpellLevel <= m_nLastSpellLevel) {
        ResetChooseMagePanel(*creature);
        UpdateChooseMagePanel(*creature);
        uiPush("CHARGEN_CHOOSE_SPELLS");
        return;
    }
    m_nLastSpellLevel = HighestMageLevel(*creature, MAGE_SPELL_LEVELS + 1);
    m_nSpellLevel = 1;
    const uint8_t classId = creature->GetAIType().GetClass();
    if (classId == T::C_SORCERER) {
        creature->UnmemorizeAllSpellsMage();
        SkillsDone(creature);
    } else if (classId == T::C_SHAMAN) {
        creature->UnmemorizeAllSpellsPriest();
        SkillsDone(creature);
    } else {
        creature->UnmemorizeAllSpellsMage();
        m_nCurrentStep = STEP_MEMORIZE_MAGE;
        ResetMemorizeMagePanel(*creature);
        UpdateMemorizeMagePanel(*creature);
        uiPush("CHARGEN_MEMORIZE_MAGE");
    }
}

void CScreenCreateChar::NextMageMemorizationLevel(CGameSprite* creature) {
    ++m_nSpellLevel;
    if (m_nSpellLevel <= m_nLastSpellLevel) {
        ResetMemorizeMagePanel(*creature);
        UpdateMemorizeMagePanel(*creature);
        uiPush("CHARGEN_MEMORIZE_MAGE");
        return;
    }
    const uint8_t classId = creature->GetAIType().GetClass();
    if (classId == T::C_CLERIC_MAGE || classId == T::C_FIGHTER_MAGE_CLERIC) {
        OpenPriestMemorization(creature);
    } else if (classId >= 1 && classId <= LAST_PLAYER_CLASS) {
        SkillsDone(creature);
    }
}

void CScreenCreateChar::NextPriestMemorizationLevel(CGameSprite* creature) {
    ++m_nSpellLevel;
    if (m_nSpellLevel <= m_nLastSpellLevel) {
        ResetMemorizePriestPanel(*creature);
        UpdateMemorizePriestPanel(*creature);
        uiPush("CHARGEN_MEMORIZE_PRIEST");
        return;
    }
    const uint8_t classId = creature->GetAIType().GetClass();
    if (classId == T::C_CLERIC_RANGER) {
        OpenHatedRacePanel(creature);
    } else if (classId >= 1 && classId <= LAST_PLAYER_CLASS) {
        SkillsDone(creature);
    }
}

void CScreenCreateChar::OpenPriestMemorization(CGameSprite* creature) {
    m_nLastSpellLevel = HighestPriestLevel(*creature, PRIEST_SPELL_LEVELS + 3);
    m_nSpellLevel = 1;
    creature->RemoveAllSpellsPriest();
    creature->AddNewSpellsPriest();
    m_nCurrentStep = STEP_MEMORIZE_PRIEST;
    ResetMemorizePriestPanel(*creature);
    UpdateMemorizePriestPanel(*creature);
    uiPush("CHARGEN_MEMORIZE_PRIEST");
}

// Answers whether the main panel is refreshed after it.
bool CScreenCreateChar::AfterProficiencies(CGameSprite* creature) {
    if (m_nKitClass != 0) {
        if (!m_bFormerClassUsable) creature->RemoveNewSpecialAbilities(WithoutLevels(creature->m_derivedStats));
        OnLevelUp(creature, StartingExperience());
        return false;
    }
    const uint8_t classId = creature->GetAIType().GetClass();
    switch (classId) {
        case T::C_FIGHTER:
        case T::C_THIEF:
        case T::C_PALADIN:
        case T::C_FIGHTER_THIEF:
        case T::C_MONK: SkillsDone(creature); break;
        case T::C_CLERIC:
        case T::C_FIGHTER_CLERIC:
        case T::C_DRUID:
        case T::C_CLERIC_THIEF:
        case T::C_FIGHTER_DRUID:
        case T::C_CLERIC_RANGER: OpenPriestMemorization(creature); break;
        case T::C_RANGER: OpenHatedRacePanel(creature); break;
        case T::C_MAGE:
        case T::C_BARD:
        case T::C_FIGHTER_MAGE:
        case T::C_FIGHTER_MAGE_THIEF:
        case T::C_MAGE_THIEF:
        case T::C_CLERIC_MAGE:
        case T::C_FIGHTER_MAGE_CLERIC:
        case T::C_SORCERER:
        case T::C_SHAMAN: OpenMageSpellChoice(creature); break;
        default: break;
    }
    return true;
}

void CScreenCreateChar::OpenMageSpellChoice(CGameSprite* creature) {
    creature->RemoveAllSpellsMage();
    uint8_t highest = 0;
    if (creature->GetAIType().GetClass() == T::C_SHAMAN) {
        for (int level = PRIEST_SPELL_LEVELS; level >= 1 && highest == 0; --level) {
            const bool slots =
                Rules().GetMaxMemorizedSpellsPriest(creature->GetAIType(), creature->m_derivedStats, level).slots != 0;
            m_nSpellLevel = static_cast<uint8_t>(level);
            if (slots && GetShamanExtraSpells(*this, *creature) > 0) highest = m_nSpellLevel;
        }
    } else {
        highest = HighestMageLevel(*creature, MAGE_SPELL_LEVELS);
    }
    if (highest == 0) {
        SkillsDone(creature);
        return;
    }
    m_nLastSpellLevel = highest;
    m_nSpellLevel = 1;
    ResetChooseMagePanel(*creature);
    UpdateChooseMagePanel(*creature);
    m_nCurrentStep = STEP_CHOOSE_MAGE_SPELLS;
    uiPush("CHARGEN_CHOOSE_SPELLS");
}

void CScreenCreateChar::TakeChosenSounds(CGameSprite* creature) {
    CString name;
    if (m_pSounds && m_nSoundIndex >= 0 && m_nSoundIndex < static_cast<int32_t>(m_pSounds->size()))
        name = *std::next(m_pSounds->begin(), m_nSoundIndex);
    if (name.CompareNoCase("DEFAULT") == 0) name.Empty();
    creature->m_customSoundSet = CResRef(name);
    const uint8_t gender = creature->GetAIType().m_nGender;
    for (size_t index = 0; index < creature->m_baseStats.m_soundSet.size(); ++index) {
        if (index == CZorGame::SOUND_BIOGRAPHY) continue;
        creature->m_baseStats.m_soundSet[index] =
            Rules().GetCharacterSound(name.View(), static_cast<uint8_t>(index), gender);
    }
    EndSoundPreview();
    uiPop("CHARGEN_CUSTOMSOUNDS");
    m_nCurrentStep = STEP_NAME;
    CompleteCharacterSounds(creature);
    m_pSounds.reset();
}

void CScreenCreateChar::EndSoundPreview() {
    if (CSoundMixer* mixer = g_pTavoshMivrel->GetSoundMixer()) {
        mixer->StopAll();
        mixer->QuietMusic(false);
    }
}

void CScreenCreateChar::AfterImport() {
    if (m_nImportSource != IMPORT_CHARACTER_FILES && m_nImportSource != IMPORT_LOADED_GAME) {
        uiPop("CHARGEN_IMPORT");
        return;
    }
    CString name = m_sImportedFileName;
    if (m_pImportExport && m_nImportExportIndex >= 0 &&
        m_nImportExportIndex < static_cast<int32_t>(m_pImportExport->size())) {
        name = *std::next(m_pImportExport->begin(), m_nImportExportIndex);
    }
    const int32_t before = m_nCharacterId;
    ImportCharacter(name);
    CGameSprite* creature = Creature();
    // A file that does not load leaves the character being made, and the panel open for another choice.
    if (!creature || m_nCharacterId == before) return;
    m_sImportedFileName = name;
    uiPop("CHARGEN_IMPORT");
    m_pImportExport.reset();
    if (!creature->GetName().IsEmpty()) LuaTable::OpenGlobal("chargen").Set("name", creature->GetName());

    if (m_nEngineState == MODE_IMPORT) {
        m_nCurrentStep = STEP_COMPLETE;
        AcceptCharacter(-1);
        return;
    }
    const uint8_t classId = creature->GetAIType().GetClass();
    if (m_nImportGameVersion >= EXPANSION_VERSION) {
        if (classId == T::C_RANGER || classId == T::C_CLERIC_RANGER) OpenHatedRacePanel(creature);
        return;
    }
    CCreatureFileHeader& file = creature->m_baseStats;
    CString large = file.m_largePortrait.GetResRefStr();
    if (!large.IsEmpty() && large.View().back() == 'L') {
        CString medium = large;
        medium.SetAt(medium.GetLength() - 1, 'M');
        if (dimmResourceExists(CResRef(medium), RESOURCE_BITMAP)) {
            file.m_largePortrait = CResRef(medium);
            LuaTable::OpenGlobal("chargen").Set("portrait", medium);
        }
    }
    if (dimmResourceExists(file.m_largePortrait, RESOURCE_BITMAP)) {
        m_nCurrentStep = STEP_PORTRAIT;
        ShowPortraitPanel();
    } else if (file.GetKit() == KIT_NONE && classId >= 1 && classId <= LAST_PLAYER_CLASS && m_nKitClass != 0) {
        m_nCurrentStep = STEP_KIT;
        UpdateKitPanel(creature);
        uiPush("CHARGEN_KIT");
    }
}

void CScreenCreateChar::StoreBiography(CGameSprite* creature) {
    const uint32_t reference = CZorGame::BiographyOfSlot(m_nCharacterSlot);
    uint32_t& biography = creature->m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY];
    CTlkFileOverride& userStrings = TalkTable().m_override;
    if (biography != reference) {
        biography = reference;
    } else if (STR_RES text; userStrings.Fetch(reference, text)) {
        userStrings.Remove(reference);
    }
    userStrings.Add(reference, STR_RES{LuaGetGlobal<CString>("createBioEdit"), {}});
}

void CScreenCreateChar::CommitLevelUp(CGameSprite* creature) {
    LevelUp(creature);
    m_nSavedConBonus = 0;
    m_nSpellLevel = 1;
    ShowNextSpellScreen(*creature);
}

void CScreenCreateChar::AfterDualClassProficiencies(CGameSprite* creature) {
    switch (m_nDualClassTarget) {
        case T::C_FIGHTER:
        case T::C_CLERIC:
        case T::C_THIEF:
        case T::C_DRUID:
        case T::C_MONK:
            m_nCurrentStep = STEP_DUAL_CLASS_CONFIRM;
            uiPop("CHARGEN_PROFICIENCIES");
            break;
        case T::C_RANGER:
            uiPop("CHARGEN_PROFICIENCIES");
            OpenHatedRacePanel(creature);
            break;
        case T::C_MAGE: {
            m_nCurrentStep = STEP_DUAL_CLASS_MAGE_SPELLS;
            creature->RemoveAllSpellsMage();
            m_nLastSpellLevel = HighestMageLevel(*creature, MAGE_SPELL_LEVELS);
            m_nSpellLevel = 1;
            ResetSpellTables(*creature);
            m_nSpellsLeft = DUAL_CLASS_MAGE_SPELLS;
            if (creature->GetKitMask() & SPECIALIST_KITS) {
                ++m_nSpellsLeft;
                m_nSchoolSpellsLearnt = 0;
            }
            UpdateChooseMagePanel(*creature);
            uiPop("CHARGEN_PROFICIENCIES");
            uiPush("CHARGEN_CHOOSE_SPELLS");
            break;
        }
        default: break;
    }
}

void CScreenCreateChar::ConfirmDualClass(CGameSprite* creature) {
    const uint8_t classId = creature->GetAIType().GetClass();
    const auto target = static_cast<uint8_t>(m_nDualClassTarget);
    const uint8_t result = CRuleTables::GetDualClass(classId, target).value_or(0);
    const CCreatureFileHeader& file = creature->m_baseStats;
    switch (CheckCompatibleEquipment(result, m_nKitClass | target, classId, 0, file.m_flags, file.GetKit())) {
        case 0: CommitDualClass(creature); break;
        case 1:
            m_nErrorState = ERROR_DUAL_CLASS;
            m_nCurrentStep = STEP_CONFIRM;
            OnDoneButtonClick();
            LuaRun(FormatString("popupInfo(%d)", STRREF_LOSES_ITEMS));
            break;
        case 2: LuaRun(FormatString("popupInfo(%d)", STRREF_CURSED_ITEM)); break;
        case 3:
            m_nErrorState = ERROR_DUAL_CLASS_NO_WEAPON;
            m_nCurrentStep = STEP_CONFIRM;
            OnDoneButtonClick();
            LuaRun(FormatString("popupInfo(%d)", STRREF_LOSES_WEAPON));
            break;
        default: break;
    }
}

void CScreenCreateChar::ConfirmLevelUp(CGameSprite* creature) {
    uint8_t active = 0;
    uint8_t inactive = 0;
    creature->GetAIType().GetActiveInactiveClasses(active, inactive);
    const CCreatureFileHeader& file = creature->m_baseStats;
    const int32_t formerUsable = creature->GetAIType().IsUsableSubClass(inactive) ? 1 : 0;
    const auto ask = [&](int32_t errorState, int32_t question) {
        m_nErrorState = errorState;
        m_nCurrentStep = STEP_CONFIRM;
        LuaRun(FormatString("popup2Button(%d,%s,%s,%s,%s)", question, "'LEVEL_UP_BUTTON'",
                            "function() createCharScreen:OnDoneButtonClick() end", "'CANCEL_BUTTON'",
                            "function() createCharScreen:OnCancelButtonClick() end"));
    };
    switch (CheckCompatibleEquipment(creature->GetAIType().GetClass(), active, inactive, formerUsable, file.m_flags,
                                     file.GetKit())) {
        case 0:
            if (IsCampaignMode() &&
                (file.m_flags & CCreatureFileHeader::FLAGS_PER_CLASS_XP) == CCreatureFileHeader::FLAGS_PER_CLASS_XP &&
                CGameSprite::GetCharacterPoints() > 0) {
                StartUpdateChar(creature);
            } else {
                LuaRun("Zorbelin_SetBackground(nil)");
                uiPop("CHARGEN_PROFICIENCIES");
                CommitLevelUp(creature);
            }
            break;
        case 1: ask(ERROR_LEVEL_UP, STRREF_LOSES_ITEMS); break;
        case 2: LuaRun(FormatString("popupInfo(%d)", STRREF_CURSED_ITEM)); break;
        case 3: ask(ERROR_LEVEL_UP_NO_WEAPON, STRREF_LOSES_WEAPON); break;
        default: break;
    }
    CompleteCharacterHighLevelAbilities(creature);
}

void CScreenCreateChar::CommitDualClass(CGameSprite* creature) {
    uiPop("CHARGEN_DUALCLASS");
    RemoveAbilities(creature, m_nDualClassTarget, 1);
    MakeDualClass(creature, static_cast<uint8_t>(m_nDualClassTarget));
    ReturnToRecord(false);
}

// ---- Cancel

void CScreenCreateChar::OnCancelButtonClick() {
    CGameSprite* creature = Creature();
    if (!creature) return;
    bool refresh = true;
    switch (m_nCurrentStep) {
        case STEP_GENDER: uiPop("CHARGEN_GENDER"); break;
        case STEP_PORTRAIT:
            if (m_nEngineState == MODE_EDITING) {
                ReturnToRecord(true);
            } else {
                m_nCurrentStep = STEP_GENDER;
                ResetGenderPanel(creature);
                uiPush("CHARGEN_GENDER");
            }
            break;
        case STEP_CUSTOM_PORTRAIT:
            // Back to the portrait panel's own step: the race, class and abilities are still to come.
            uiPop("CHARGEN_CUSTOMPORTRAIT");
            m_nCurrentStep = STEP_PORTRAIT;
            m_pCustomPortraits.reset();
            m_nCustomLargePortrait = m_nCustomSmallPortrait = -1;
            break;
        case STEP_RACE: uiPop("CHARGEN_RACE"); break;
        case STEP_KIT:
            uiPop("CHARGEN_KIT");
            m_nCurrentStep = STEP_CLASS;
            ResetClassPanel(creature);
            uiPush("CHARGEN_CLASS");
            break;
        case STEP_HATED_RACE:
            uiPop("CHARGEN_HATEDRACE");
            OnResetSkills(creature);
            m_nCurrentStep = m_nEngineState == MODE_EDITING ? STEP_DUAL_CLASS_PROFICIENCIES : STEP_SKILLS;
            break;
        case STEP_CHOOSE_MAGE_SPELLS:
        case STEP_MEMORIZE_MAGE:
            if (m_nEngineState == MODE_EDITING) {
                CancelMemorizeSpells();
            } else {
                m_nCurrentStep = STEP_SKILLS;
                const CAIObjectType& type = creature->GetAIType();
                if (type.IsUsableSubClass(T::C_MAGE) || type.IsUsableSubClass(T::C_SORCERER) ||
                    type.IsUsableSubClass(T::C_BARD))
                    creature->RemoveAllSpellsMage();
                if (type.IsUsableSubClass(T::C_CLERIC) || type.IsUsableSubClass(T::C_DRUID) ||
                    type.IsUsableSubClass(T::C_RANGER) || type.IsUsableSubClass(T::C_PALADIN) ||
                    type.IsUsableSubClass(T::C_SHAMAN))
                    creature->RemoveAllSpellsPriest();
            }
            break;
        case STEP_MEMORIZE_PRIEST: m_nCurrentStep = STEP_SKILLS; break;
        case STEP_PROFICIENCIES:
            uiPop("CHARGEN_PROFICIENCIES");
            m_nCurrentStep = STEP_SKILLS;
            ResetProficienciesPanel(*creature);
            break;
        case STEP_APPEARANCE: {
            constexpr uint8_t KITTED_CLASSES[] = {T::C_MAGE, T::C_FIGHTER, T::C_CLERIC, T::C_THIEF,
                                                  T::C_BARD, T::C_PALADIN, T::C_DRUID,  T::C_RANGER};
            if (m_nImportedHitPoints != 0 && creature->m_baseStats.GetKit() == KIT_NONE &&
                IsOneOf(creature->GetAIType().GetClass(), KITTED_CLASSES)) {
                m_nCurrentStep = STEP_KIT;
                UpdateKitPanel(creature);
                uiPush("CHARGEN_KIT");
            }
            break;
        }
        case STEP_SOUNDS:
            m_pSounds.reset();
            EndSoundPreview();
            uiPop("CHARGEN_CUSTOMSOUNDS");
            uiPush("CHARACTER_COLOR");
            m_nCurrentStep = STEP_APPEARANCE;
            break;
        case STEP_NAME: uiPop("CHARGEN_NAME"); break;
        case STEP_IMPORT:
            uiPop("CHARGEN_IMPORT");
            m_pImportExport.reset();
            m_nCurrentStep = STEP_GENDER;
            UpdateMainPanel(creature);
            if (m_nEngineState == MODE_IMPORT) {
                if (CScreenStart* start = g_pTavoshMivrel->GetEngineStart()) SelectEngine(start);
            }
            break;
        case STEP_EXPORT:
            uiPop("CHARGEN_EXPORT");
            m_pImportExport.reset();
            break;
        case STEP_BIOGRAPHY:
            m_nCurrentStep = m_nBioReturnStep;
            uiPop("CHARGEN_BIO");
            break;
        case STEP_PREMADE:
            uiPop("CHARACTER_SELECT");
            OnPrerollCancelButtonClick();
            creature = Creature();
            break;
        case STEP_CONFIRM:
            switch (m_nErrorState) {
                case ERROR_LEVEL_UP:
                case ERROR_LEVEL_UP_NO_WEAPON: CancelLevelUp(); break;
                case ERROR_DUAL_CLASS:
                case ERROR_DUAL_CLASS_NO_WEAPON:
                    uiPop("CHARGEN_DUALCLASS");
                    ReturnToRecord(false);
                    break;
                default: Unhandled("Unhandled error state: %d", m_nErrorState); break;
            }
            break;
        case STEP_DUAL_CLASS:
            if (!uiIsMenuOnStack("CHARGEN_CLASS")) {
                uiPop("CHARGEN_DUALCLASS");
                ReturnToRecord(false);
            }
            break;
        case STEP_DUAL_CLASS_PROFICIENCIES:
            ResetProficienciesPanel(*creature);
            if (uiIsMenuOnStack("CHARGEN_PROFICIENCIES")) {
                uiPop("CHARGEN_PROFICIENCIES");
            } else {
                m_nCurrentStep = STEP_DUAL_CLASS;
            }
            break;
        case STEP_DUAL_CLASS_MAGE_SPELLS:
            m_nCurrentStep = STEP_DUAL_CLASS_PROFICIENCIES;
            uiPop("CHARGEN_CHOOSE_SPELLS");
            break;
        case STEP_DUAL_CLASS_CONFIRM: m_nCurrentStep = STEP_DUAL_CLASS_PROFICIENCIES; break;
        case STEP_LEVEL_UP_PROFICIENCIES:
            if (m_nEngineState == MODE_EDITING) {
                CancelLevelUp();
            } else {
                uiPop("CHARGEN_PROFICIENCIES");
                m_nCurrentStep = STEP_SKILLS;
                ResetProficienciesPanel(*creature);
            }
            break;
        default:
            Unhandled("You probably want to handle this case: %d", m_nCurrentStep);
            refresh = false;
            break;
    }
    if (refresh && (creature = Creature())) UpdateMainPanel(creature);
}

// ---- The main panel's Back and Cancel

void CScreenCreateChar::OnMainBackButtonClick() {
    CGameSprite* creature = Creature();
    if (!creature) return;
    switch (m_nCurrentStep) {
        case STEP_GENDER: OnMainCancelButtonClick(); return;
        case STEP_RACE:
            ResetGenderPanel(creature);
            m_nCurrentStep = STEP_GENDER;
            break;
        case STEP_CLASS:
            ResetRacePanel(creature);
            m_nCurrentStep = STEP_RACE;
            break;
        case STEP_ALIGNMENT:
            ResetClassPanel(creature);
            m_nCurrentStep = STEP_CLASS;
            break;
        case STEP_ABILITIES:
            ResetAlignmentPanel(creature);
            m_nCurrentStep = STEP_ALIGNMENT;
            break;
        case STEP_SKILLS:
        case STEP_APPEARANCE:
            ResetAbilities(*creature, false);
            ClearMemoryAbilities();
            m_nCurrentStep = STEP_ABILITIES;
            break;
        case STEP_NAME: m_nCurrentStep = STEP_APPEARANCE; break;
        case STEP_COMPLETE:
            ResetNamePanel(creature);
            m_nCurrentStep = STEP_NAME;
            break;
        default: Unhandled("You probably want to handle this case: %d", m_nCurrentStep); return;
    }
    UpdateMainPanel(creature);
}

void CScreenCreateChar::OnMainCancelButtonClick() {
    if (m_nCurrentStep <= STEP_GENDER) {
        OnPrerollCancelButtonClick();
        return;
    }
    FreeStartCopies();
    m_nImportedHitPoints = 0;
    DestroyCreature();
    m_nImportedConBonus = 0;
    m_nKitClass = 0;
    m_nKitClassKit = KIT_NONE;
    StartCreateChar(m_nCharacterSlot, m_nEngineState);
    if (CGameSprite* creature = Creature()) UpdateMainPanel(creature);
}
