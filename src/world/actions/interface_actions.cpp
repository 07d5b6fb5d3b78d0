// The actions on the interface: the world screen's panels and zoom, what the game draws, the way back to the start
// screen, the pause, the view's shake, and the music.
#include "app/tavosh_mivrel.h"
#include "foundation/options.h"
#include "net/host/host_messages.h"
#include "net/messages/scene_messages.h"
#include "net/messages/sound_messages.h"
#include "net/transport/network.h"
#include "screens/front/start_screen.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "ui/menu_stack.h"
#include "world/actions/action_table.h"
#include "world/actions/tell.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

using A = CAIAction;
using B = CGameAIBase;

constexpr uint32_t AUTOPAUSE_SCRIPT = 0x100;
constexpr const char* START_AREA_TABLE = "STARTARE";
constexpr const char* HELP_MENU = "WORLD_HELP";
constexpr const char* HELP_MENU_TOUCH = "WORLD_HELP_TABLET";

const CAIAction& Action(const B& actor) { return actor.m_curAction; }
uint8_t LowByte(int32_t value) { return static_cast<uint8_t>(value); }

// The view of the actor's own area; null when it stands in none.
CZorbelin* OwnView(const B& actor) { return actor.GetArea() ? &actor.GetArea()->GetView() : nullptr; }

int16_t PauseGame(B& actor) {
    if (!ObjectAs<CGameSprite>(&actor)) return B::ACTION_ERROR;
    actor.AutoPause(AUTOPAUSE_SCRIPT);
    return B::ACTION_DONE;
}

int16_t UnlockScroll(B&) {
    WorldScreen().m_camera.m_nScrollLockId = NO_OBJECT;
    return B::ACTION_DONE;
}

int16_t EndCredits(B&) {
    WorldScreen().ReadyEndCredits(false);
    return B::ACTION_DONE;
}

int16_t HideInterface(B&) {
    WorldScreen().HideInterface();
    return B::ACTION_DONE;
}

int16_t UnhideInterface(B&) {
    WorldScreen().UnhideInterface();
    return B::ACTION_DONE;
}

int16_t EndGameAsLost(B& actor) {
    CZorGame& game = Game();
    if (CGameArea* visible = game.GetVisibleArea()) visible->m_header.flags = 0;
    game.m_scene.terminationKind = Action(actor).m_nParam1;
    game.ReadyCharacterTerminationSequence();
    return B::ACTION_DONE;
}

// The start screen hands over to the closing pictures at its next update.
int16_t SwitchToStartScreen(B&) {
    CScreenStart* start = g_pTavoshMivrel->GetEngineStart();
    if (!start) return B::ACTION_DONE;
    start->RequestSplash();
    g_pTavoshMivrel->SelectEngine(start);
    return B::ACTION_DONE;
}

// Out of the session and the game's death sequence, and back to the start.
int16_t QuitToStartScreen(B&) {
    if (InSession()) {
        Network().CloseSession(true);
        HostMessages().m_bSessionTerminated = false;
    }
    if (CScreenStart* start = g_pTavoshMivrel->GetEngineStart()) g_pTavoshMivrel->SelectEngine(start);
    CZorGame& game = Game();
    game.m_scene.partyDeathTicks = 0;
    game.m_scene.terminationReadied = false;
    game.m_scene.terminationHandled = false;
    game.SetStartArea2DA(START_AREA_TABLE);
    return B::ACTION_DONE;
}

int16_t KeepSaveGameName(B& actor) {
    if (LowByte(Action(actor).m_nParam1) == 0) {
        if (CScreenStart* start = g_pTavoshMivrel->GetEngineStart()) start->ClearSaveGameName();
    }
    return B::ACTION_ERROR;
}

int16_t DisableZoom(B& actor) {
    if (CZorbelin* view = OwnView(actor)) view->SetZoomEnabled(Action(actor).m_nParam1 == 0);
    return B::ACTION_DONE;
}

int16_t SetZoomViewport(B& actor) {
    if (CZorbelin* view = OwnView(actor)) view->SetZoomViewport(Action(actor).m_ptDest.x, Action(actor).m_ptDest.y);
    return B::ACTION_ERROR;
}

int16_t StoreZoom(B& actor) {
    if (CZorbelin* view = OwnView(actor)) view->StoreZoom();
    return B::ACTION_ERROR;
}

int16_t RestoreZoom(B& actor) {
    if (CZorbelin* view = OwnView(actor)) view->RestoreZoom();
    return B::ACTION_ERROR;
}

// Once only: the help goes up, and is not offered again.
int16_t ShowActionBarHelp(B&) {
    CGameOptions& options = Options();
    if (options.m_bShowActionBarHelp) {
        uiPush(options.m_bTouchActionBar ? HELP_MENU_TOUCH : HELP_MENU);
        options.m_bShowActionBarHelp = false;
        TQWritePrivateProfileString("Game Options", "Show Actionbar Help", "0");
    }
    return B::ACTION_ERROR;
}

// The first switch hides creatures, floating texts and the fog of war; the second only the rules of who is seen.
template <bool PresentationState::*SWITCH, bool ON>
int16_t DrawingSwitch(B&) {
    Game().m_presentation.*SWITCH = ON;
    return B::ACTION_ERROR;
}

int16_t PlayBattleMusic(B& actor) {
    if (CGameArea* area = actor.GetArea()) area->PlaySong(CGameArea::SONG_BATTLE, 3, true);
    return B::ACTION_DONE;
}

// At once, here only; the visible area's music then takes it as started.
int16_t StartSong(B& actor) {
    if (CSoundMixer* mixer = g_pTavoshMivrel->GetSoundMixer())
        mixer->StartSong(static_cast<int16_t>(Action(actor).m_nParam1), 3, false);
    if (CGameArea* visible = Game().GetVisibleArea()) {
        visible->m_music.m_bMusicStarted = true;
        visible->m_music.m_nSongDelay = 0;
    }
    return B::ACTION_DONE;
}

int16_t SetMusic(B& actor) {
    const CResRef area = actor.GetArea() ? actor.GetArea()->m_resRef : CResRef();
    return Tell<CMessageSetMusic>(actor, area, int32_t{LowByte(Action(actor).m_nParam2)},
                                  LowByte(Action(actor).m_nParam1));
}

constexpr ActionRow ROWS[] = {
    {A::PAUSEGAME, PauseGame},
    {A::UNLOCKSCROLL, UnlockScroll},
    {A::ENDCREDITS, EndCredits},
    {A::HIDEINTERFACE, HideInterface},
    {A::UNHIDEINTERFACE, UnhideInterface},
    {A::ENDGAMEASLOST, EndGameAsLost},
    {A::SWITCHTOSTARTSCREEN, SwitchToStartScreen},
    {A::QUITTOSTARTSCREEN, QuitToStartScreen},
    {A::KEEPSAVEGAMENAME, KeepSaveGameName},
    {A::DISABLEZOOM, DisableZoom},
    {A::SETZOOMVIEWPORT, SetZoomViewport},
    {A::STOREZOOM, StoreZoom},
    {A::RESTOREZOOM, RestoreZoom},
    {A::SHOWACTIONBARHELP, ShowActionBarHelp},
    {A::FIRSTDRAWSWITCHOFF, DrawingSwitch<&PresentationState::fogOfWar, false>},
    {A::FIRSTDRAWSWITCHON, DrawingSwitch<&PresentationState::fogOfWar, true>},
    {A::SECONDDRAWSWITCHOFF, DrawingSwitch<&PresentationState::creatureVisibilityRules, false>},
    {A::SECONDDRAWSWITCHON, DrawingSwitch<&PresentationState::creatureVisibilityRules, true>},
    {A::SCREENSHAKE,
     [](B& actor) {
         const CAIAction& action = Action(actor);
         return Tell<CMessageScreenShake>(actor, static_cast<uint16_t>(action.m_nParam1),
                                          static_cast<int8_t>(action.m_ptDest.x),
                                          static_cast<int8_t>(action.m_ptDest.y), true);
     }},
    {A::STARTMUSIC,
     [](B& actor) {
         return Tell<CMessageStartSong>(actor, static_cast<uint32_t>(Action(actor).m_nParam2),
                                        LowByte(Action(actor).m_nParam1));
     }},
    {A::PLAYBATTLEMUSIC, PlayBattleMusic},
    {A::STARTSONG, StartSong},
    {A::SETMUSIC, SetMusic},
};

}  // namespace

ActionRows InterfaceActions() { return ROWS; }
