// The creation screen as an engine: how a creation begins, is edited, ends or is thrown away, what activation and the
// frame do, and the step that the menus set.
#include "screens/character/create_char_screen.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/log.h"
#include "foundation/lua.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "res/tlk_table.h"
#include "screens/front/multiplayer_screen.h"
#include "screens/view/cursor.h"
#include "sound/sound_mixer.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "world/animation/animation_type.h"
#include "world/creature/file/creature_file.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/rules/game_options.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr const char* MENU_CHARGEN = "CHARGEN";
constexpr const char* BASE_CREATURE = "CHARBASE";

// Engine mode 3 offers every score from 9 to 18, and lets character points raise them to 25 later.
constexpr uint8_t CAMPAIGN_ABILITY_MINIMUM = 9;
constexpr uint8_t CAMPAIGN_ABILITY_MAXIMUM = 18;
constexpr uint8_t CAMPAIGN_RAISED_MAXIMUM = 25;
constexpr uint8_t CHEAT_ABILITY = 18;
constexpr uint8_t CHEAT_STRENGTH_EXTRA = 100;

// The portrait of the campaign's figure is named from its animation: "STP" and three letters of it.
constexpr const char* CAMPAIGN_PORTRAIT_PREFIX = "STP";
constexpr size_t CAMPAIGN_PORTRAIT_FROM = 4;
constexpr size_t CAMPAIGN_PORTRAIT_LENGTH = 3;

// A statistics block whose three class levels are 0, for the rules that count hit points from the first level.
CDerivedStats LevelsZero() {
    CDerivedStats stats;
    for (int16_t level : {CDerivedStats::OFFSET_LEVEL1, CDerivedStats::OFFSET_LEVEL2, CDerivedStats::OFFSET_LEVEL3})
        stats.SetAtOffset(level, 0);
    return stats;
}

}  // namespace

CScreenCreateChar::CScreenCreateChar() : CScreenFrame(Screen::CreateChar) {}

CScreenCreateChar::~CScreenCreateChar() = default;

CGameSprite* CScreenCreateChar::Creature() const { return FindObject<CGameSprite>(m_nCharacterId); }

void CScreenCreateChar::FreeStartCopies() {
    m_pStartHeader.reset();
    m_pStartStats.reset();
}

void CScreenCreateChar::DestroyCreature() {
    CGameSprite* creature = Creature();
    OnResetSkills(creature);
    // The registry frees the creature after the frame; the id stops resolving at once.
    if (creature) Game().GetObjectArray().Delete(m_nCharacterId);
    m_nCharacterId = -1;
}

// ---- Life

void CScreenCreateChar::EngineActivated() {
    const bool campaign = IsCampaignMode();
    m_headingFont.SetResRef(campaign ? "BOOKMANI" : "REALMS");
    m_textFont.SetResRef(campaign ? "BOOKMANI" : "STONESML");
    m_toolFont.SetResRef(campaign ? "BOOKMANI" : "TOOLFONT");
    if (CGameSprite* creature = Creature()) UpdateMainPanel(creature);
    UpdateCursorShape(CZorCursor::CURSOR_ARROW);
    m_nDualClassTarget = 0;
    // In editing mode the edited step's menu comes from StartEditing.
    if (m_nEngineState != MODE_EDITING) {
        g_pTavoshMivrel->CheckGUISong();
        uiPush(MENU_CHARGEN);
    }
}

void CScreenCreateChar::EngineDeactivated() {
    LuaTable::OpenGlobal("chargen").Set("levelingUp", false);
    uiPop(MENU_CHARGEN);
    uiKillCapture();
}

void CScreenCreateChar::EngineGameInit() {
    m_nSchoolSpellsLearnt = 0;
    m_nSchoolSpellsMemorized = 0;
    m_nImportedHitPoints = 0;
    m_nKitClass = 0;
    m_nKitClassKit = KIT_NONE;
    m_bFormerClassUsable = 0;
}

void CScreenCreateChar::TimerAsynchronousUpdate() {
    if (InSession()) {
        if (Network().MakePlayersVisible() && IsSessionHost()) HostMessages().SendFullSettingsToClients({});
        if (CScreenMultiPlayer* lobby = g_pTavoshMivrel->GetEngineMultiPlayer())
            lobby->SetMultiplayerScreenInformation();
    }
    // The frame runs no world here, and keeps the cursor.
    CScreenFrame::TimerAsynchronousUpdate();
}

// ---- Beginning and ending

void CScreenCreateChar::StartCreateChar(int32_t slot, int32_t mode) {
    m_nCurrentStep = STEP_GENDER;
    m_nCharacterSlot = slot;
    m_nEngineState = mode;

    const CCreatureFile base{CResRef(BASE_CREATURE)};
    CGameSprite* creature = base.GetBytes().empty() ? nullptr : CGameSprite::Create(base.GetBytes(), {}, 0, true);
    if (!creature) {
        // Without the base creature there is nothing to make: the creation does not begin.
        Log("There is no creature %s to make a character from", BASE_CREATURE);
        m_nCharacterId = -1;
        return;
    }
    creature->SetResRef(CResRef(BASE_CREATURE));
    m_nCharacterId = creature->GetId();
    CompleteCharacterInitialise(creature);

    CAIObjectType type = creature->GetAIType();
    type.m_nGender = type.m_nRace = type.m_nClass = type.m_nAlignment = 0;
    creature->SetAIType(type, true, true);
    m_nSkillFloors.fill(-1);
}

void CScreenCreateChar::StartEditing(int32_t objectId, int32_t step) {
    m_nCharacterId = objectId;
    m_nCurrentStep = step;
    m_nSelectedCharacter = Game().GetCharacterPortraitNum(objectId);
    m_nSelectedHLACount = 0;
    // A list left from another character would offer that one's high-level abilities to this one.
    m_pHLAList.reset();
    m_nEngineState = MODE_EDITING;
    SelectEngine(this);

    CGameSprite* creature = Creature();
    if (!creature) return;
    switch (step) {
        case STEP_PORTRAIT: ShowPortraitPanel(); break;
        case STEP_CHOOSE_MAGE_SPELLS:
            ResetLevelUpPanel(creature);
            // The tables of an earlier creation would offer that character's spells.
            ResetSpellTables(*creature);
            UpdateChooseMagePanel(*creature);
            uiPush("CHARGEN_CHOOSE_SPELLS");
            break;
        case STEP_DUAL_CLASS: uiPush("CHARGEN_DUALCLASS"); break;
        case STEP_LEVEL_UP_PROFICIENCIES:
            ResetLevelUpPanel(creature);
            UpdateProficienciesPanel(*creature);
            uiPush("CHARGEN_PROFICIENCIES");
            break;
        default: break;
    }
}

void CScreenCreateChar::StartUpdateChar(CGameSprite* creature) {
    if (!creature) return;
    m_nCurrentStep = STEP_LEVEL_UP_PROFICIENCIES;
    const int32_t points = CGameSprite::GetCharacterPoints();
    m_nExtraAbilityPoints = points;
    m_nCharacterPoints = static_cast<uint8_t>(points);
    const CCreatureFileHeader& file = creature->m_baseStats;
    m_abilityLimits.minimum = {file.m_strength,     file.m_dexterity, file.m_constitution,
                               file.m_intelligence, file.m_wisdom,    file.m_charisma};
    m_abilityLimits.minimumStrengthExtra = file.m_strengthExtra;
    m_abilityLimits.maximum.fill(CAMPAIGN_RAISED_MAXIMUM);
    UpdateAbilitiesPanel(*creature);
    uiPop("CHARGEN_PROFICIENCIES");
    // Once only: a Done with points still to spend comes back here, and a second copy of the main panel would cover
    // the panel on which the menus let the player spend them.
    if (!uiIsMenuOnStack(MENU_CHARGEN)) uiPush(MENU_CHARGEN);
}

void CScreenCreateChar::StopCreateChar() {
    FreeStartCopies();
    if (m_nEngineState == MODE_PREGENERATE) {
        Game().DestroyGame(true, false);
    } else if (m_nCharacterSlot >= 0) {
        CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
        if (settings.GetCharacterStatus(m_nCharacterSlot) != CMultiplayerSettings::CHARSTATUS_CHARACTER) {
            settings.SignalCharacterStatus(m_nCharacterSlot, CMultiplayerSettings::CHARSTATUS_SIGNAL_CREATION_COMPLETE,
                                           true, true);
        }
    }
    m_nCharacterSlot = -1;
    m_nEngineState = MODE_IDLE;
}

void CScreenCreateChar::CancelCreateChar() {
    FreeStartCopies();
    m_nImportedHitPoints = 0;
    DestroyCreature();
    if (m_nEngineState != MODE_PREGENERATE && m_nCharacterSlot >= 0) {
        CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
        if (settings.GetCharacterStatus(m_nCharacterSlot) != CMultiplayerSettings::CHARSTATUS_CHARACTER) {
            settings.SignalCharacterStatus(m_nCharacterSlot, CMultiplayerSettings::CHARSTATUS_SIGNAL_CREATION_CANCEL,
                                           true, true);
        }
    }
    m_nCharacterSlot = -1;
    m_nEngineState = MODE_IDLE;
}

void CScreenCreateChar::DeleteCharacter() {
    m_nImportedHitPoints = 0;
    DestroyCreature();
}

void CScreenCreateChar::OnPrerollCreateCharacter() {
    m_pImportExport.reset();
    if (CGameSprite* creature = Creature()) UpdateMainPanel(creature);
}

void CScreenCreateChar::ResetErrorMessagePanel(CGameSprite*) {
    CResRef sound;
    if (TalkTable().FetchSound(m_nErrorMessage, sound) && sound.IsValid()) PlayGUISound(sound);
}

// ---- The step that the menus set

void CScreenCreateChar::SetCurrentStep(int32_t step) {
    CGameSprite* creature = Creature();
    if (!creature) return;
    m_nCurrentStep = step;
    LuaTable chargen = LuaTable::OpenGlobal("chargen");

    if (step > STEP_NAME) {
        // A name that the menus changed is the character's own, as one typed on the name panel is: kept by the file's
        // references, it would read as the old one in the tooltip and come back as that on loading.
        const CString name = LuaGetGlobal<CString>("chargen.name");
        if (name != creature->GetName())
            creature->m_baseStats.m_name = creature->m_baseStats.m_shortName = CTlkTable::STRREF_NONE;
        creature->m_name = name;
    } else {
        const CCreatureFileHeader& file = creature->m_baseStats;
        const int hitPoints =
            Rules().GetHitPoints(creature->GetAIType(), LevelsZero(), creature->m_derivedStats, file.m_constitution);
        chargen.Set("hitpoints", hitPoints).Set("AC", file.m_armorClass).Set("name", creature->GetName());
        if (IsCampaignMode()) {
            const CString animation = creature->m_animation.Get()
                                          ? creature->m_animation->GetAnimationResRef(CGameAnimationType::RANGE_BODY)
                                          : CString();
            const std::string_view letters = animation.View().substr(
                std::min(CAMPAIGN_PORTRAIT_FROM, animation.View().size()), CAMPAIGN_PORTRAIT_LENGTH);
            chargen.Set("ovkPortrait", CString(CAMPAIGN_PORTRAIT_PREFIX) + CString(letters));
            m_abilityLimits.minimum.fill(CAMPAIGN_ABILITY_MINIMUM);
            m_abilityLimits.minimumStrengthExtra = 0;
            m_abilityLimits.maximum.fill(CAMPAIGN_ABILITY_MAXIMUM);
        } else {
            // By ability, in the menus' order: strength, dexterity, constitution, intelligence, wisdom, charisma.
            const std::array<std::array<const char*, 3>, 6> columns = {{
                {CRuleTables::MIN_STR, CRuleTables::MAX_STR, CRuleTables::MOD_STR},
                {CRuleTables::MIN_DEX, CRuleTables::MAX_DEX, CRuleTables::MOD_DEX},
                {CRuleTables::MIN_CON, CRuleTables::MAX_CON, CRuleTables::MOD_CON},
                {CRuleTables::MIN_INT, CRuleTables::MAX_INTELLIGENCE, CRuleTables::MOD_INT},
                {CRuleTables::MIN_WIS, CRuleTables::MAX_WIS, CRuleTables::MOD_WIS},
                {CRuleTables::MIN_CHR, CRuleTables::MAX_CHR, CRuleTables::MOD_CHR},
            }};
            for (size_t i = 0; i < columns.size(); ++i)
                SetAbilityLimits(*creature, columns[i][0], columns[i][1], columns[i][2], m_abilityLimits.minimum[i],
                                 m_abilityLimits.maximum[i]);
        }
    }
    m_nExtraAbilityPoints = static_cast<int32_t>(std::trunc(LuaGetGlobal<double>("chargen.extraAbilityPoints")));
}

void CScreenCreateChar::OnCheatyMcCheaterson() {
    if (!Options().m_bDebugMode || !m_bCtrlKey || m_nCurrentStep != STEP_ABILITIES) return;
    CGameSprite* creature = Creature();
    if (!creature) return;
    CCreatureFileHeader& file = creature->m_baseStats;
    file.m_strength = file.m_dexterity = file.m_constitution = CHEAT_ABILITY;
    file.m_intelligence = file.m_wisdom = file.m_charisma = CHEAT_ABILITY;
    file.m_strengthExtra = CHEAT_STRENGTH_EXTRA;
    UpdateAbilitiesPanel(*creature);
}

// ---- The error panel's buttons

void CScreenCreateChar::SetErrorButtonText(int32_t index, uint32_t strref) {
    if (index >= 0 && index < ERROR_BUTTON_COUNT) m_errorButtonTexts[index] = strref;
}

uint32_t CScreenCreateChar::GetErrorButtonText(int32_t index) const {
    return index >= 0 && index < ERROR_BUTTON_COUNT ? m_errorButtonTexts[index] : CTlkTable::STRREF_NONE;
}
