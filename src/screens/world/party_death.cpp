// The end of the party: the death panel with its way back to a saved game or to the title, the protagonist's return
// from death in the places that allow it, and the other panels and tests that concern the party as a whole.
#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "net/host/host_messages.h"
#include "net/messages/action_messages.h"
#include "net/messages/movement_messages.h"
#include "net/transport/network.h"
#include "screens/front/connection_screen.h"
#include "screens/front/load_screen.h"
#include "screens/front/movie_screen.h"
#include "screens/front/multiplayer_screen.h"
#include "screens/front/start_screen.h"
#include "screens/view/cursor.h"
#include "screens/world/world_screen.h"
#include "ui/menu_stack.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/multiplayer_settings.h"
#include "world/script/action.h"
#include "world/script/group.h"

namespace {

constexpr uint32_t NO_DEATH_TEXT = UINT32_MAX;
// Outside engine mode 3, an area with this flag gives the protagonist back when the party falls for no scripted
// reason.
constexpr uint32_t AREA_FLAG_REVIVAL = 0x10;

// Where the protagonist wakes after dying, and where the companions are sent.
constexpr const char* REVIVAL_AREA = "AR0202";
constexpr CPoint REVIVAL_POINT = {1476, 2356};
constexpr CPoint REVIVAL_PARTY_POINT = {1400, 2400};
constexpr int32_t PARTY_MOVE_MARK = 1234567;  // tells a companion's move from the protagonist's
constexpr CPoint NOWHERE = {-1, -1};

// The start screen's opening page, and its main page, for a player who has finished the tutorial.
constexpr int32_t START_OPENING_PAGE = 3;
constexpr int32_t START_MAIN_PAGE = 0;

constexpr const char* DEATH_PANEL = "WORLD_DEATH";
constexpr const char* CAMPAIGN_DEATH_MOVIE = "DEATH";

constexpr uint32_t STRREF_PROTAGONIST_STAYS_FIRST = 0xF00000 + 1827;
constexpr uint32_t TEXT_WHITE = 0xFFFFFF;
constexpr int32_t REFUSAL_FLOAT_TICKS = 52;

// Neither dead nor under another's will.
constexpr uint32_t STATES_OUT_OF_PLAY = STATE_DEAD | STATE_CHARMED;

CZorGame& G() { return Game(); }

void ResetPointer() {
    G().m_pointer.tempCursor = PointerState::CURSOR_BY_SCREEN;
    g_pTavoshMivrel->GetObjectCursor()->SetCursor(CZorCursor::CURSOR_ARROW, true);
}

CAIAction MoveToRevival(CPoint point, int32_t mark) {
    CAIAction move(CAIAction::LEAVEAREALUA, point, 0, 0);
    move.m_sString1 = REVIVAL_AREA;
    move.m_nParam3 = mark;
    return move;
}

void HoldTheWorldForDeath(WorldPause& pause, WorldPanels& panels) {
    G().m_worldTime.StopTime();
    pause.m_bPaused = true;
    panels.m_nUnhideCount = 0;
    G().m_gameSave.SetInputMode(CGameSave::MODE_DEATH);
}

void TellTheMenus(uint32_t deathText) {
    if (deathText == NO_DEATH_TEXT)
        LuaSetGlobal("worldDeathStr", nullptr);
    else
        LuaSetGlobal("worldDeathStr", deathText);
    LuaRun("Zorbelin_Log(worldDeathStr)");
}

void ReleaseTheWorld(WorldPause& pause, WorldPanels& panels) {
    G().m_pointer.tempCursor = PointerState::CURSOR_BY_SCREEN;
    G().m_worldTime.StartTime();
    pause.m_bPaused = false;
    G().m_gameSave.SetInputMode(CGameSave::MODE_NORMAL);
    panels.m_bDeathShown = false;
}

}  // namespace

// ---- The death panel

void CScreenWorld::StartDeath() {
    CZorGame& game = G();
    ResetPointer();
    CGameArea* area = game.GetVisibleArea();
    const bool revivalHere =
        area && (((area->m_header.flags & AREA_FLAG_REVIVAL) != 0 && m_panels.m_nDeathStrRef == NO_DEATH_TEXT) ||
                 IsCampaignMode());
    if (revivalHere) {
        auto* protagonist = FindObject<CGameSprite>(game.GetProtagonist());
        if (!protagonist || area->HandleZorureziDeath(*protagonist)) return;
        m_camera.m_bBlankWorld = true;

        const CAIAction protagonistMove = MoveToRevival(REVIVAL_POINT, 0);
        game.PartyAction(MoveToRevival(REVIVAL_PARTY_POINT, PARTY_MOVE_MARK), true, &protagonistMove);
        // Each goes to the head of the queue, so they run from the last to the first. They travel after the moves,
        // which clear the queue when they arrive.
        const int32_t id = protagonist->GetId();
        PostMessage(CMessageAddAction({CAIAction::MOVEVIEWPOINT, REVIVAL_POINT, 0, -1}, id, id));
        PostMessage(CMessageAddAction({CAIAction::FADEFROMCOLOR, NOWHERE, 0, 1}, id, id));
        PostMessage(CMessageSetSequence(CGameSprite::SEQ_MISC1, id, id));
        PostMessage(CMessageAddAction({CAIAction::SET_SPRITE_SEQUENCE, NOWHERE, CGameSprite::SEQ_MISC1, -1}, id, id));
        game.m_scene.revivalState = 1;
        return;
    }

    HoldTheWorldForDeath(m_pause, m_panels);
    if (m_panels.m_nDeathStrRef != NO_DEATH_TEXT) {
        TellTheMenus(m_panels.m_nDeathStrRef);
        if (IsCampaignMode()) uiPush(DEATH_PANEL);
    }
    // Elsewhere the panel would wait for the next switch to this screen, which may never come. A client shows the
    // host's panel.
    if (!IsCampaignMode() && g_pTavoshMivrel->IsActive(Screen::World) && !IsSessionClient()) uiPush(DEATH_PANEL);
    m_panels.m_bDeathShown = true;
}

void CScreenWorld::StartDeathModal() {
    HoldTheWorldForDeath(m_pause, m_panels);
    m_panels.m_bDeathShown = true;
    TellTheMenus(m_panels.m_nDeathStrRef);
    if (IsCampaignMode() && m_panels.m_nDeathStrRef != NO_DEATH_TEXT) uiPush(DEATH_PANEL);
}

void CScreenWorld::StopDeath() { ReleaseTheWorld(m_pause, m_panels); }

void CScreenWorld::OnDeathLoad() {
    CZorGame& game = G();
    StopDeath();
    CScreenLoad& load = *g_pTavoshMivrel->GetEngineLoad();
    load.m_bExpansionFilter = game.m_campaign.m_bExpansionPack;
    load.m_bNoExpansionFilter = !game.m_campaign.m_bExpansionPack;
    load.StartLoad(InSession() ? CScreenLoad::MODE_IN_SESSION : CScreenLoad::MODE_IN_GAME);
    SelectEngine(&load);

    CMultiplayerSettings& settings = game.GetMultiplayerSettings();
    if (InSession() && !settings.m_bArbitrationLocked) {
        // The characters go back to whoever loads.
        for (int slot = 0; slot < CMultiplayerSettings::MAX_CHARACTERS; ++slot) {
            if (const int32_t id = game.GetCharacterSlot(slot); id != NO_OBJECT)
                HostMessages().ObjectControlRequest(id);
        }
        HostMessages().ObjectControl();
        settings.SetArbitrationLockAllowInput(false);
        settings.SetArbitrationLockStatus(true);
    }
    game.DestroyGame(true, false);
}

void CScreenWorld::OnDeathQuit() {
    ReleaseTheWorld(m_pause, m_panels);
    CScreenStart& start = *g_pTavoshMivrel->GetEngineStart();
    start.m_nEngineState = G().GetOptions().m_nTutorialState != 0 ? START_MAIN_PAGE : START_OPENING_PAGE;
    SelectEngine(&start);
    if (IsCampaignMode()) g_pTavoshMivrel->GetEngineProjector()->PlayMovie(CResRef(CAMPAIGN_DEATH_MOVIE));
    if (InSession()) LeaveEndedSession();
    G().DestroyGame(true, false);
}

// ---- The party as a whole

// A member whom a spell scene has taken off the stage for a while is still of the party: only the schedule's flag
// counts.
int32_t CScreenWorld::CheckPartyValidity() {
    for (const int32_t id : G().m_party.members) {
        const auto* member = FindObject<CGameSprite>(id);
        if (member && !member->GetActiveStats().HasState(STATES_OUT_OF_PLAY) && member->m_presence.m_bActive) return 1;
    }
    return 0;
}

void CScreenWorld::SwapPortraits(int32_t first, int32_t second) {
    CZorGame& game = G();
    if (!IsCampaignMode() || (first != 0 && second != 0)) {
        game.SwapCharacters(first, second);
        game.GetGroup().Sort();
        return;
    }
    const int32_t over = game.GetNumCharacters() > 0 ? game.GetCharacterId(0) : NO_OBJECT;
    DisplayText({}, FetchString(STRREF_PROTAGONIST_STAYS_FIRST), 0, TEXT_WHITE, -1, 0, 0, false, 0, over, false,
                REFUSAL_FLOAT_TICKS);
}

// ---- The error panel

void CScreenWorld::SetErrorButtonText(int32_t index, uint32_t strRef) {
    if (index >= 0 && index < ERROR_BUTTONS) m_panels.m_errorButtonText[index] = strRef;
}

uint32_t CScreenWorld::GetErrorButtonText(int32_t index) const {
    return index >= 0 && index < ERROR_BUTTONS ? m_panels.m_errorButtonText[index] : UINT32_MAX;
}

void CScreenWorld::StartError(int32_t /*unused*/) {
    G().m_worldTime.StopTime();
    m_pause.m_bPaused = true;
}

void CScreenWorld::StopError() {
    G().m_worldTime.StartTime();
    m_pause.m_bPaused = false;
}
