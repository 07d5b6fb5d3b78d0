// The record's sub-panels: what each one's Done and Cancel store into the shown character, the customize panel's
// saved looks, the questions that the screen asks, and the button that lets the player choose the party anew.
#include <algorithm>
#include <span>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "screens/character/character_screen.h"
#include "screens/character/create_char_screen.h"
#include "screens/world/world_screen.h"
#include "ui/menu_stack.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"

namespace {

using Step = void (CScreenCharacter::*)(CGameSprite&);

constexpr const char* MENU_CUSTOMIZE = "CHARACTER_CUSTOMIZE";
constexpr const char* MENU_EXPORT = "CHARACTER_EXPORT";
constexpr const char* MENU_COLOR = "CHARACTER_COLOR";
// The creature-file flag of a character that the player may export and change the looks of.
constexpr uint32_t FLAG_EXPORT_ALLOWED = CCreatureFileHeader::FLAG_PLAYER_CHARACTER;
// A range's own colour shows unless an effect has put another in its place.
constexpr uint8_t NO_FALSE_COLOR = 255;
// In these areas the party is not to be chosen anew: the game cannot be saved there, or the next bit says so.
constexpr uint32_t AREA_FLAGS_KEEPING_THE_PARTY = AreaHeader::FLAG_NO_SAVING | 0x2;

// When a panel's Done may be pressed.
enum class DoneWhen { Always, ScriptChosen, ExportNamed, SoundChosen, Never };

// The panels by their numbers in `currentPanelID`. The menus open 12, 18 and 24 by themselves; the screen lets only
// their Done through, and puts the portraits back on 18's Cancel.
struct SubPanel {
    int32_t number;
    DoneWhen doneWhen;
    Step done;
    Step cancel;
};
constexpr SubPanel SUB_PANELS[] = {
    {0, DoneWhen::Always, nullptr, nullptr},  // the record itself
    {11, DoneWhen::ScriptChosen, &CScreenCharacter::TakeChosenScript, &CScreenCharacter::FreeScriptList},
    {12, DoneWhen::Always, nullptr, nullptr},
    {13, DoneWhen::ExportNamed, &CScreenCharacter::ExportFromPanel, &CScreenCharacter::FreeExportList},
    {17, DoneWhen::Always, &CScreenCharacter::ApplyCustomization, &CScreenCharacter::RecallCustomization},
    {18, DoneWhen::Always, nullptr, &CScreenCharacter::RecallPortraits},
    {20, DoneWhen::SoundChosen, &CScreenCharacter::ApplySoundSet, &CScreenCharacter::CancelSoundSet},
    {23, DoneWhen::Always, &CScreenCharacter::StoreBiography, nullptr},
    {24, DoneWhen::Always, nullptr, nullptr},
};
constexpr SubPanel NO_PANEL = {-1, DoneWhen::Never, nullptr, nullptr};

// The one that the menus have open. What is no number there reads as the record.
const SubPanel& OpenPanel() {
    const int32_t number = LuaGetGlobal<int32_t>("currentPanelID", 0);
    const auto panel = std::ranges::find(SUB_PANELS, number, &SubPanel::number);
    return panel != std::end(SUB_PANELS) ? *panel : NO_PANEL;
}

void SetPortraits(CGameSprite& creature, const CResRef& small, const CResRef& large) {
    creature.m_baseStats.m_smallPortrait = small;
    creature.m_baseStats.m_largePortrait = large;
}

}  // namespace

// ---- Done and Cancel

bool CScreenCharacter::IsDoneButtonClickable(int32_t objectId) {
    if (!FindObject<CGameSprite>(objectId)) return false;
    switch (OpenPanel().doneWhen) {
        case DoneWhen::Always: return true;
        case DoneWhen::ScriptChosen: return m_nScriptIndex >= 0;
        case DoneWhen::ExportNamed:
            return !Trimmed(LuaGetGlobal<CString>("characterExportCharacterEdit").View()).empty();
        case DoneWhen::SoundChosen: return m_nSoundIndex >= 0;
        case DoneWhen::Never: return false;
    }
    return false;
}

void CScreenCharacter::OnDoneButtonClick() {
    CGameSprite* creature = SelectedCreature();
    if (!creature || !IsDoneButtonClickable(creature->GetId())) return;
    if (const Step done = OpenPanel().done) (this->*done)(*creature);
}

void CScreenCharacter::OnCancelButtonClick() {
    CGameSprite* creature = SelectedCreature();
    if (!creature) return;
    const Step cancel = OpenPanel().cancel;
    if (!cancel) return;
    (this->*cancel)(*creature);
    // The looks put back show on the record at once, as a Done's changes do; it would show the cancelled ones.
    UpdateMainPanel();
}

void CScreenCharacter::OnErrorButtonClick(int32_t button) {
    CGameSprite* creature = SelectedCreature();
    if (!creature || button != 0) return;
    switch (m_nErrorState) {
        case ERROR_REST: RestTheParty(); return;
        case ERROR_OVERWRITE_EXPORT: ExportUnderWaitingName(*creature); return;
        case ERROR_RESUME_SPELL_PICKING: ResumeSpellPicking(); return;
        default: return;
    }
}

void CScreenCharacter::ExportUnderWaitingName(const CGameSprite& creature) {
    constexpr int32_t WITH_BIOGRAPHY = 1;
    Game().CharacterExport(creature.GetId(), m_sExportName, WITH_BIOGRAPHY);
    m_pCharacters.reset();
    uiPop(MENU_EXPORT);
    LuaSetGlobal("currentPanelID", 0);
}

void CScreenCharacter::FreeScriptList(CGameSprite& /*creature*/) { m_pScripts.reset(); }

void CScreenCharacter::FreeExportList(CGameSprite& /*creature*/) { m_pCharacters.reset(); }

// ---- The customize panel

void CScreenCharacter::OnCustomizeButtonClick() {
    CGameSprite* creature = SelectedCreature();
    if (!creature) return;
    const CCreatureFileHeader& file = creature->m_baseStats;
    m_storedAppearance = {.smallPortrait = file.m_smallPortrait,
                          .largePortrait = file.m_largePortrait,
                          .colors = file.m_colors,
                          .soundSet = creature->m_customSoundSet};
    m_workingSmallPortrait = file.m_smallPortrait;
    m_workingLargePortrait = file.m_largePortrait;
    StoreScript(*creature);
    uiPush(MENU_CUSTOMIZE);
}

void CScreenCharacter::ApplyCustomization(CGameSprite& creature) {
    SetPortraits(creature, m_workingSmallPortrait, m_workingLargePortrait);
    for (int32_t option = 1; option <= SMART_SCRIPT_LOCALS; ++option)
        SetSmartScriptLocal(option, GetTempSmartScriptLocal(option) != 0);
    if (!m_sChosenScript.IsEmpty()) {
        auto script = std::make_unique<CAIScript>();
        script->Read(CResRef(m_sChosenScript.View()), true);
        creature.SetScript(CGameAIBase::SCRIPT_LEVEL_CLASS, std::move(script));
    }
    creature.UpdateLuaStats();
    UpdateMainPanel();
    if (InSession())
        HostMessages().BroadcastUpdateCharacterSlot(false, Game().GetCharacterSlotFromId(creature.GetId()), false);
}

void CScreenCharacter::RecallCustomization(CGameSprite& creature) {
    RecallPortraits(creature);
    creature.m_customSoundSet = m_storedAppearance.soundSet;
    const std::span colors = m_storedAppearance.colors;
    for (uint8_t range = 0; range < colors.size(); ++range) {
        creature.m_baseStats.m_colors[range] = colors[range];
        if (creature.m_derivedStats.GetFalseColor(range) == NO_FALSE_COLOR && creature.m_animation)
            creature.m_animation->SetColorRange(range, colors[range]);
    }
    RecallScript(creature);
}

void CScreenCharacter::RecallPortraits(CGameSprite& creature) {
    SetPortraits(creature, m_storedAppearance.smallPortrait, m_storedAppearance.largePortrait);
    m_workingSmallPortrait = m_storedAppearance.smallPortrait;
    m_workingLargePortrait = m_storedAppearance.largePortrait;
}

bool CScreenCharacter::IsAppearanceButtonClickable() {
    const CGameSprite* creature = SelectedCreature();
    return creature && (creature->m_baseStats.m_flags & FLAG_EXPORT_ALLOWED) != 0;
}

void CScreenCharacter::OnAppearanceButtonClick() {
    if (CScreenCreateChar* creation = g_pTavoshMivrel->GetEngineCreateChar())
        creation->StartEditing(Game().GetCharacterId(m_nSelectedCharacter), STEP_PORTRAIT);
    uiPop(MENU_CUSTOMIZE);
}

void CScreenCharacter::OnHairSkinButtonClick() { uiPush(MENU_COLOR); }

// ---- Choosing the party anew

bool CScreenCharacter::IsReformPartyButtonClickable() {
    const CGameArea* area = Game().GetVisibleArea();
    if ((area && (area->m_header.flags & AREA_FLAGS_KEEPING_THE_PARTY)) || !m_bViewable) return false;
    if (InSession() && !IsSessionHost()) {
        const int location = Network().FindPlayerLocationByID(LocalPlayerId(), false);
        if (!Game().GetMultiplayerSettings().GetPermission(location, CGamePermission::LEADER)) return false;
    }
    return Game().GetNumCharacters() > 1;
}

void CScreenCharacter::OnReformPartyButtonClick() {
    if (!IsReformPartyButtonClickable()) return;
    CScreenWorld& world = *g_pTavoshMivrel->GetEngineWorld();
    if (!InSession()) {
        world.m_panels.m_bPausedBeforePickParty = m_bWasPaused;
        SelectEngine(&world);
        world.StartPickParty(true);
        return;
    }
    if (IsSessionClient()) {
        HostMessages().SendReformPartyRequestToServer();
        return;
    }
    // The host waits while the world is held, or somebody talks.
    const uint32_t input = Game().m_gameSave.m_mode;
    const bool held = world.m_pause.m_bHardPaused || input == CGameSave::MODE_DIALOG_WATCHING ||
                      input == CGameSave::MODE_DIALOG_ANSWERING || Game().GetMultiplayerSettings().m_bArbitrationLocked;
    if (held) {
        world.SetPendingReformParty();
    } else {
        world.StartReformPartyMultiplayerHost();
    }
}
