// A character that comes into creation from elsewhere: from a character file or from a saved game, in place of one
// made from scratch, or a whole party from a saved game. The import caps its experience by the edition that it came
// from, strips what the session's import rule does not allow, and takes from a character of the first game what the
// second gives anew. The export step's choice of a file name is here too.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/log.h"
#include "foundation/lua.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/create_party_screen.h"
#include "screens/front/load_screen.h"
#include "screens/front/multiplayer_screen.h"
#include "ui/menu_stack.h"
#include "world/creature/derived_stats.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_keys.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr const char* MENU_IMPORT = "CHARGEN_IMPORT";
constexpr const char* MENU_CHARACTER_FILES = "CHARACTER_SELECT";
constexpr const char* MENU_LOAD = "LOAD";
constexpr const char* IMPORT_LIST = "list_GUICG_20_2";
constexpr const char* EXPORT_NAME = "chargenExportCharacterEdit";

constexpr int32_t ENGINE_MODE_SESSION_EDITION = 2;
constexpr int32_t ENGINE_MODE_FIRST_GAME = 1;

// Whether to take the character from a file or from a saved game.
constexpr uint32_t STRREF_IMPORT_QUESTION = 0xF00000 + 376;
// clang-format off
constexpr const char* IMPORT_QUESTION_THREE_BUTTONS = "popup3Button(%d, 'CANCEL_BUTTON', function() Zorbelin_PopMenu('POPUP_THREEBUTTON') end, 'CHARACTER_FILE_BUTTON', function() createCharScreen:OnImportCharacterFileButtonClick() end, 'SAVED_GAME_BUTTON', function() createCharScreen:OnImportSaveButtonClick() end)";
constexpr const char* IMPORT_QUESTION_TWO_BUTTONS = "popup2Button(%d, 'CHARACTER_FILE_BUTTON', function() createCharScreen:OnImportCharacterFileButtonClick() end, 'CANCEL_BUTTON', function() Zorbelin_PopMenu('POPUP_THREEBUTTON') end)";
// clang-format on

// The editions that a character can come from, by the version of its file.
constexpr int32_t VERSION_FIRST_GAME = 16;
constexpr int32_t VERSION_FIRST_EXPANSION = 17;
constexpr int32_t VERSION_SECOND_GAME = 32;
constexpr int32_t VERSION_SECOND_EXPANSION = 33;

// A dual-classed mage of the first game loses a school of its own.
constexpr uint32_t KIT_MASK_MAGE_SCHOOLS = 0x3FC0;
constexpr uint32_t KIT_NONE_HIGH = 0x4000;
constexpr uint8_t CLASS_MAGE = 1;
constexpr uint8_t CLASS_FIGHTER = 2;
constexpr uint8_t CLASS_PALADIN = 6;
constexpr uint8_t CLASS_FIGHTER_CLERIC = 8;
constexpr uint8_t CLASS_RANGER = 12;
constexpr uint8_t LAST_CLASS = 21;

// The classes that a class's experience is shared between, for the first game's rule; empty for a class that has no
// such rule.
std::vector<uint8_t> ComponentClasses(uint8_t classId) {
    switch (classId) {
        case 7: return {2, 1};
        case 8: return {2, 3};
        case 9: return {2, 4};
        case 10: return {2, 1, 4};
        case 13: return {1, 4};
        case 14: return {3, 1};
        case 15: return {3, 4};
        case 16: return {2, 11};
        case 17: return {2, 1, 3};
        case 18: return {3, 12};
        default: return classId >= 1 && classId <= LAST_CLASS ? std::vector<uint8_t>{classId} : std::vector<uint8_t>{};
    }
}

uint32_t Cap(uint32_t experience, int32_t rule, uint32_t formerClass) {
    const uint32_t starting = CGameSprite::EXPERIENCE_STARTING;
    switch (rule) {
        case VERSION_FIRST_GAME: return std::min(experience, starting - std::min(formerClass, starting));
        case VERSION_FIRST_EXPANSION: {
            const uint32_t cap = CGameSprite::EXPERIENCE_CAP;
            return std::min(experience, cap - std::min(formerClass, cap));
        }
        case VERSION_SECOND_GAME: {
            const uint32_t former = std::min(formerClass, CGameSprite::EXPERIENCE_CAP_TQ2);
            const uint32_t cap = CGameSprite::EXPERIENCE_CAP > former ? CGameSprite::EXPERIENCE_CAP - former : 0;
            const uint32_t lower = former < starting ? starting - former : starting;
            return std::max(lower, std::min(experience, cap));
        }
        default: return std::max(starting, std::min(experience, CGameSprite::EXPERIENCE_CAP_TQ2));
    }
}

void Publish(const std::vector<CString>& names) {
    LuaTable list = LuaTable::NewGlobal(IMPORT_LIST);
    for (const CString& name : names) list.Append(name);
}

// The creature leaves the registry, which frees it once the frame is over.
void Discard(int32_t id) {
    if (id != NO_OBJECT) Game().GetObjectArray().Delete(id);
}

}  // namespace

// ---- The import buttons

void CScreenCreateChar::OnImportCharacterButtonClick() {
    CGameSprite* creature = FindObject<CGameSprite>(m_nCharacterId);
    if (!creature) return;
    if (g_engineMode == ENGINE_MODE_SESSION_EDITION) {
        m_nImportSource = IMPORT_CHARACTER_FILES;
        m_nCurrentStep = STEP_IMPORT;
        ResetImportPanel(creature);
        uiPush(MENU_IMPORT);
        return;
    }
    const char* question =
        Game().GetCanImportSavedGames() ? IMPORT_QUESTION_THREE_BUTTONS : IMPORT_QUESTION_TWO_BUTTONS;
    LuaRun(FormatString(question, static_cast<int>(STRREF_IMPORT_QUESTION)).View());
}

void CScreenCreateChar::OnImportCharacterFileButtonClick() {
    m_nImportSource = IMPORT_CHARACTER_FILES;
    ResetPrerollPanel();
    uiPush(MENU_CHARACTER_FILES);
}

void CScreenCreateChar::OnImportSaveButtonClick() {
    CGameSprite* creature = FindObject<CGameSprite>(m_nCharacterId);
    if (!creature) return;
    m_nCurrentStep = STEP_IMPORT;
    const bool forParty = m_nEngineState == MODE_PARTY || m_nEngineState == MODE_MULTIPLAYER;
    m_nImportSource = forParty ? IMPORT_SAVED_GAME_FOR_PARTY : IMPORT_SAVED_GAME;
    ResetImportPanel(creature);
    uiPush(MENU_LOAD);
}

void CScreenCreateChar::ResetImportPanel(CGameSprite* creature) {
    if (!creature) return;
    switch (m_nImportSource) {
        case IMPORT_CHARACTER_FILES: {
            const CStringList files = Game().GetImportCharacters();
            m_pImportExport = std::make_unique<std::vector<CString>>(files.begin(), files.end());
            m_nImportExportIndex = -1;
            Publish(*m_pImportExport);
            return;
        }
        case IMPORT_LOADED_GAME:
            if (const std::optional<CStringList> names = m_cImportGame.GetImportableCharacters(false)) {
                m_pImportExport = std::make_unique<std::vector<CString>>(names->begin(), names->end());
                m_nImportExportIndex = -1;
                Publish(*m_pImportExport);
            }
            return;
        case IMPORT_SAVED_GAME:
        case IMPORT_SAVED_GAME_AGAIN:
        case IMPORT_SAVED_GAME_FOR_PARTY: {
            if (m_nImportSource == IMPORT_SAVED_GAME_AGAIN) m_nImportSource = IMPORT_SAVED_GAME;
            CScreenLoad* load = g_pTavoshMivrel->GetEngineLoad();
            if (!load) return;
            const bool discarding = m_nEngineState == MODE_IMPORT;
            load->StartLoad(discarding ? CScreenLoad::MODE_IMPORT_DISCARDING : CScreenLoad::MODE_IMPORT);
            SelectEngine(load);
            return;
        }
        default: return;
    }
}

void CScreenCreateChar::ImportGame(const CString& path) {
    if (!FindObject<CGameSprite>(m_nCharacterId) || !m_cImportGame.LoadGame(path)) return;
    m_nImportGameVersion = m_cImportGame.GetVersion();
    const CampaignState& campaign = Game().m_campaign;
    if (m_nEngineState == MODE_IMPORT && (campaign.active || campaign.m_bonusCampaign)) {
        ImportParty();
        return;
    }
    m_nImportSource = IMPORT_LOADED_GAME;
    ResetImportPanel(FindObject<CGameSprite>(m_nCharacterId));
    uiPush(MENU_IMPORT);
}

void CScreenCreateChar::OnCharacterImportItemSelect(int32_t row) {
    if (!FindObject<CGameSprite>(m_nCharacterId)) return;
    if (!m_pImportExport || row < 0 || row >= std::ssize(*m_pImportExport)) row = -1;
    if (row != -1 && row == m_nImportExportIndex) {
        OnDoneButtonClick();
        return;
    }
    m_nImportExportIndex = row;
}

void CScreenCreateChar::OnCharacterExportItemSelect(int32_t row) {
    if (!FindObject<CGameSprite>(m_nCharacterId)) return;
    if (!m_pImportExport || row < 0 || row >= std::ssize(*m_pImportExport)) row = -1;
    if (row == m_nImportExportIndex) return;
    m_nImportExportIndex = row;
    if (row != -1) LuaSetGlobal(EXPORT_NAME, (*m_pImportExport)[row]);
}

// ---- One character

int32_t CScreenCreateChar::GetCharacterVersion(const CAIObjectType* type, const CDerivedStats* stats,
                                               const CRuleTables& rules) {
    if (!type || !stats) return VERSION_FIRST_EXPANSION;
    CAIObjectType::ClassPair classes;
    type->GetActiveInactiveClasses(classes.active, classes.inactive);
    const uint8_t classId = type->GetClass();
    const uint32_t starting = CGameSprite::EXPERIENCE_STARTING;

    if (classes.active != classes.inactive) {
        const uint16_t activeLevel = stats->GetLevel(classId, classes.active);
        const uint16_t inactiveLevel = stats->GetLevel(classId, classes.inactive);
        const uint32_t experience = stats->GetXP(classId, classes.active, classes.active, classes.inactive);
        const uint32_t activeNext = rules.GetNextLevelXP(classes.active, static_cast<uint8_t>(activeLevel));
        const uint32_t inactiveNext = rules.GetNextLevelXP(classes.inactive, static_cast<uint8_t>(inactiveLevel));
        if (uint64_t{inactiveNext} + experience <= starting) return VERSION_FIRST_GAME;
        if (uint64_t{activeNext} + inactiveNext > starting) return VERSION_FIRST_EXPANSION;
        const uint32_t nextOfNext = rules.GetNextLevelXP(classes.active, static_cast<uint8_t>(activeLevel + 1));
        return experience > nextOfNext ? VERSION_FIRST_GAME : VERSION_FIRST_EXPANSION;
    }

    uint64_t total = static_cast<uint32_t>(stats->GetAtOffset(CDerivedStats::OFFSET_XP));
    if (stats->m_perClassXP) total += static_cast<uint32_t>(stats->m_thiefXP) + static_cast<uint32_t>(stats->m_mageXP);
    if (total <= starting) return VERSION_FIRST_GAME;
    const std::vector<uint8_t> components = ComponentClasses(classId);
    if (components.empty()) return VERSION_FIRST_EXPANSION;
    const uint64_t share = total / components.size();
    bool over = false;
    uint64_t thresholds = 0;
    for (const uint8_t component : components) {
        const uint16_t level = stats->GetLevel(classId, component);
        if (rules.GetNextLevelXP(component, static_cast<uint8_t>(level + 1)) < share) over = true;
        thresholds += rules.GetNextLevelXP(component, static_cast<uint8_t>(level));
    }
    if (!over) return VERSION_FIRST_EXPANSION;
    return thresholds > starting ? VERSION_FIRST_EXPANSION : VERSION_FIRST_GAME;
}

void CScreenCreateChar::ImportCharacter(const CString& name) {
    // The new character is read first, so that the one being made stays, with its step, when the file does not load:
    // discarded first, it would be lost, and the screen left with no character for any of its buttons to act on.
    int32_t version = 0;
    int32_t id = NO_OBJECT;
    if (m_nImportSource == IMPORT_LOADED_GAME) {
        id = m_cImportGame.GetCharacter(name);
        version = m_cImportGame.GetVersion();
    } else {
        id = Game().CharacterImport(name, version, m_nCharacterSlot);
    }
    CGameSprite* creature = FindObject<CGameSprite>(id);
    if (!creature) {
        Log("The character '%s' could not be imported", name.c_str());
        return;
    }

    // The kept hit points go first: with them, the skills' reset would bring the old file back in.
    m_nImportedHitPoints = 0;
    if (CGameSprite* previous = FindObject<CGameSprite>(m_nCharacterId)) OnResetSkills(previous);
    Discard(m_nCharacterId);
    m_nCharacterId = id;
    m_bFormerClassUsable = false;
    m_nImportGameVersion = version;

    CAIObjectType::ClassPair classes;
    creature->GetAIType().GetActiveInactiveClasses(classes.active, classes.inactive);
    const bool dualClassed = classes.active != classes.inactive;
    const uint8_t classId = creature->GetAIType().GetClass();
    CDerivedStats& stats = creature->m_derivedStats;
    CCreatureFileHeader& file = creature->m_baseStats;

    // The step to go on from, and the rule of the experience that the character may keep.
    int32_t step = version > VERSION_FIRST_EXPANSION ? STEP_APPEARANCE : STEP_SKILLS;
    int32_t rule = 0;
    if (version == VERSION_SECOND_GAME) {
        step = Game().m_campaign.m_bExpansionPack ? STEP_SKILLS : STEP_APPEARANCE;
        rule = VERSION_SECOND_GAME;
        uint64_t experience = file.m_xp;
        if (dualClassed) experience += stats.GetXP(classId, classes.inactive, classes.active, classes.inactive);
        if (experience > CGameSprite::EXPERIENCE_CAP_TQ2) {
            rule = VERSION_SECOND_EXPANSION;
            step = STEP_APPEARANCE;
        }
    } else if (version > VERSION_SECOND_GAME) {
        rule = version == VERSION_SECOND_EXPANSION ? VERSION_SECOND_EXPANSION : VERSION_SECOND_GAME;
    } else {
        rule = GetCharacterVersion(&creature->GetAIType(), &stats, Rules());
    }

    const uint32_t formerClass =
        dualClassed ? stats.GetXP(classId, classes.inactive, classes.active, classes.inactive) : 0;
    const uint32_t experience = Cap(file.m_xp, rule, formerClass);
    file.m_xp = experience;
    stats.SetAtOffset(CDerivedStats::OFFSET_XP, static_cast<int32_t>(experience));

    if (Game().m_campaign.m_bExpansionPack) {
        m_nExpansionUpgrade = 1;
        m_nExpansionUpgradeExperience = static_cast<int32_t>(
            CGameSprite::EXPERIENCE_STARTING25 > experience ? CGameSprite::EXPERIENCE_STARTING25 - experience : 0);
    }
    m_nImportVersion = static_cast<uint8_t>(rule);

    const uint8_t importRule =
        InSession() ? Game().GetMultiplayerSettings().m_nImportingOption : uint8_t{CMultiplayerSettings::IMPORT_ALL};
    if (importRule & CMultiplayerSettings::IMPORT_STATISTICS) {
        if (!(importRule & CMultiplayerSettings::IMPORT_EXPERIENCE)) {
            RemoveItems(creature);
            GiveBaseThiefSkills(file);
            MakeSingleClass(creature);
            CompleteCharacterInitialise(creature);
            CompleteCharacterClass(creature);
            CompleteCharacterAbilities(*creature);
            step = STEP_SKILLS;
        } else if (!(importRule & CMultiplayerSettings::IMPORT_ITEMS)) {
            CompleteCharacterSkills(*creature);
        }
    }

    m_nCurrentStep = step;
    m_nImportedHitPoints = static_cast<uint16_t>(file.m_maxHitPoints);
    file.m_hitPoints = file.m_maxHitPoints;
    m_nImportedConBonus = static_cast<int16_t>(creature->m_levelUp.conHitPointBonus & 0xFFFF);

    m_cImportGame.CopyGlobals(Game(), g_engineMode != ENGINE_MODE_FIRST_GAME);

    if (m_nImportGameVersion >= VERSION_SECOND_GAME) {
        if (dualClassed) {
            m_nKitClass = classes.inactive;
            m_nKitClassKit = file.GetKit();
            if (stats.GetLevel(classId, classes.inactive) < stats.GetLevel(classId, classes.active))
                m_bFormerClassUsable = true;
        }
        CompleteCharacterSkills(*creature);
        return;
    }
    ForgetFirstGameTraining(*creature);
}

// What a character of the first game leaves behind: its proficiencies, its thief skills and the levels that the
// second game's rules give again.
void CScreenCreateChar::ForgetFirstGameTraining(CGameSprite& creature) {
    CAIObjectType::ClassPair classes;
    creature.GetAIType().GetActiveInactiveClasses(classes.active, classes.inactive);
    const uint8_t classId = creature.GetAIType().GetClass();
    CCreatureFileHeader& file = creature.m_baseStats;
    CDerivedStats& stats = creature.m_derivedStats;

    creature.m_levelUp.conHitPointBonus = 0;
    creature.m_levelUp.previousValues[SpriteLevelUp::HIT_POINT_GAIN] = 0;
    for (int row = 0; row < CRuleTables::NUM_WEAPON_PROFS; ++row) {
        const int proficiency = Rules().GetProficiencyId(row);
        creature.SetActiveProficiency(proficiency, 0, false);
        creature.SetInactiveProficiency(proficiency, 0, false);
    }

    if (classes.active == classes.inactive) {
        file.m_level1 = std::min<uint8_t>(file.m_level1, 1);
        file.m_level2 = std::min<uint8_t>(file.m_level2, 1);
        file.m_level3 = std::min<uint8_t>(file.m_level3, 1);
        m_nKitClass = 0;
        m_nKitClassKit = KIT_NONE_HIGH;
    } else {
        m_nKitClass = classes.inactive;
        m_nKitClassKit = file.GetKit();
        if (classes.active == CLASS_MAGE && (creature.GetKitMask() & KIT_MASK_MAGE_SCHOOLS)) {
            file.m_kitHigh = 0;
            file.m_kitLow = KIT_NONE_HIGH;
            m_nKitClassKit = KIT_NONE_HIGH;
        }
        if (stats.GetLevel(classId, classes.inactive) < stats.GetLevel(classId, classes.active))
            m_bFormerClassUsable = true;
        // Its abilities as if every level were new.
        CDerivedStats before = stats;
        for (const int16_t level :
             {CDerivedStats::OFFSET_LEVEL1, CDerivedStats::OFFSET_LEVEL2, CDerivedStats::OFFSET_LEVEL3})
            before.SetAtOffset(level, 0);
        creature.AddNewSpecialAbilities(before, true);
        stats.SetLevel(classId, classes.active, 1);
    }

    const uint32_t fallen = file.m_flags;
    if ((fallen & CCreatureFileHeader::FLAG_FALLEN_RANGER) &&
        (classId == CLASS_FIGHTER || classId == CLASS_FIGHTER_CLERIC)) {
        CAIObjectType type = creature.GetAIType();
        type.m_nClass = CLASS_RANGER;
        creature.SetAIType(type, true, true);
    } else if ((fallen & CCreatureFileHeader::FLAG_FALLEN_PALADIN) && classId == CLASS_FIGHTER) {
        CAIObjectType type = creature.GetAIType();
        type.m_nClass = CLASS_PALADIN;
        creature.SetAIType(type, true, true);
    }

    file.m_pickPocket = file.m_lockPicking = file.m_findTraps = file.m_moveSilently = 0;
    file.m_hideInShadows = file.m_detectIllusions = file.m_setTraps = 0;
}

// ---- A whole party

void CScreenCreateChar::ImportParty() {
    m_nImportedHitPoints = 0;
    if (CGameSprite* previous = FindObject<CGameSprite>(m_nCharacterId)) OnResetSkills(previous);
    Discard(m_nCharacterId);
    m_nCharacterId = NO_OBJECT;

    CTavoshMivrel& app = *g_pTavoshMivrel;
    switch (m_nEngineState) {
        case MODE_PARTY:
        case MODE_NEW_GAME:
            if (CScreenCreateParty* party = app.GetEngineCreateParty()) {
                SelectEngine(party);
                party->ImportFromSave(m_cImportGame);
            }
            break;
        case MODE_MULTIPLAYER:
            if (CScreenMultiPlayer* lobby = app.GetEngineMultiPlayer()) {
                lobby->m_bReturnToLobby = true;
                lobby->m_nEngineState = CScreenMultiPlayer::STATE_ARBITRATION;
                lobby->StartMultiPlayer(CScreenMultiPlayer::STATE_ARBITRATION);
                SelectEngine(lobby);
                lobby->ImportFromSave(m_cImportGame);
            }
            break;
        case MODE_IMPORT:
            if (CScreenCreateParty* party = app.GetEngineCreateParty()) {
                party->ImportFromSave(m_cImportGame);
                party->OnDoneButtonClick();
            }
            break;
        default: break;
    }

    Game().UpdateCharacterSlots();
    Game().SetupCharacters(false);
    if (Game().m_campaign.active) Game().MoveToCampaign(Game().m_campaign.name);
}
