// The world screen's life: made once at start-up, activated on every switch to it, and told when a game begins and
// ends.
#include <cmath>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/area/weather/weather.h"
#include "world/creature/sprite.h"
#include "world/dialog/dialog_sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/object_id.h"
#include "world/rules/rule_tables.h"

namespace {

// The entries of the watched keys that the screen changes.
constexpr int KEY_ARROWS_FIRST = 41;
constexpr int KEY_ARROWS_LAST = 44;
constexpr int KEY_ARROW_REPEAT_DELAY = 4;
constexpr int KEY_KEYPAD_FIRST = 49;
constexpr int KEY_KEYPAD_LAST = 57;

void SetRepeat(std::span<CKeyInfo> keys, int first, int last, uint8_t delay, uint8_t rate) {
    for (int index = first; index <= last; ++index) keys[index].SetRepeat(delay, rate);
}

bool AnyPanelOpen(const WorldPanels& panels) {
    return panels.m_bContainerShown || panels.m_bCheatConsoleShown || panels.m_bPickPartyShown ||
           panels.m_bDeathShown || panels.m_bDialogShown || panels.m_bDialogHistoryShown;
}

bool GameRunning() { return Game().m_lifecycle.loaded; }

}  // namespace

CScreenWorld::CScreenWorld() : m_weather(std::make_unique<CWeather>()) {
    SetupFullKeyboardInput(m_pVirtualKeys.data(), FULL_KEYBOARD_KEYS);
    SetRepeat(m_pVirtualKeys, KEY_ARROWS_FIRST, KEY_ARROWS_LAST, KEY_ARROW_REPEAT_DELAY, 0);
    SetRepeat(m_pVirtualKeys, KEY_KEYPAD_FIRST, KEY_KEYPAD_LAST, CKeyInfo::NO_REPEAT, 0);
}

CScreenWorld::~CScreenWorld() = default;

void CScreenWorld::EnableKeyRepeat() { SetRepeat(m_pVirtualKeys, KEY_KEYPAD_FIRST, KEY_KEYPAD_LAST, 1, 1); }
void CScreenWorld::DisableKeyRepeat() { SetRepeat(m_pVirtualKeys, KEY_KEYPAD_FIRST, KEY_KEYPAD_LAST, 0, 0); }
void CScreenWorld::EnableEditKeys() { SetRepeat(m_pVirtualKeys, KEY_ARROWS_FIRST, KEY_ARROWS_LAST, 0, 0); }
void CScreenWorld::DisableEditKeys() { SetRepeat(m_pVirtualKeys, KEY_ARROWS_FIRST, KEY_ARROWS_LAST, 1, 1); }

void CScreenWorld::EngineActivated() {
    m_input.m_fFlingSpeedX = m_input.m_fFlingSpeedY = 0;
    m_input.m_lastFlingEvent.x = m_input.m_lastFlingEvent.y = 0;

    const CRuleTables& rules = Rules();
    INTERACTION_FREQUENCY = rules.GetBanterFrequency();
    INTERACTION_PROBABILITY = rules.GetBanterProbability();
    INTERACTION_REPLY_DELAY = rules.GetBanterReplayDelay();
    INTERACTION_SPECIALPROBABILITY = rules.GetBanterSpecialProbability();

    CZorGame& game = Game();
    if (GameRunning()) {
        g_pTavoshMivrel->m_bWorldActive = true;
        game.WorldEngineActivated();
        CZorCursor& cursor = *g_pTavoshMivrel->GetObjectCursor();
        cursor.SetCursor(CZorCursor::CURSOR_ARROW, true);
        if (!game.m_gameSave.InCutScene()) cursor.m_bInitialized = true;
        if (CGameArea* area = game.GetVisibleArea()) {
            if (std::exchange(m_pending.m_bPendingNight, false)) area->GetView().SetNight();
            if (std::exchange(m_pending.m_bPendingDay, false)) {
                area->GetView().SetDay();
                area->GetView().SetDawn(128, true);
            }
        }
        // Both cut-scene modes carry this bit.
        constexpr uint32_t CUTSCENE_BIT = 0x10000;
        if (!m_pause.m_bHardPaused && m_panels.m_nUnhideCount > 0 && game.m_gameSave.Takes(CUTSCENE_BIT)) {
            --m_panels.m_nUnhideCount;
            if (g_pTavoshMivrel->m_bInterfaceHideAllowed && !uiIsHidden()) uiSetHidden(true);
        }
        g_pTavoshMivrel->GetSoundMixer()->QuietMusic(false);
        if (std::exchange(m_pause.m_bClockStoppedOnLeaving, false) && !m_pause.m_bPaused &&
            !game.m_worldTime.m_bActive) {
            game.m_worldTime.StartTime();
        }
    }

    const auto* protagonist = FindObject<CGameSprite>(game.GetProtagonist());
    if (protagonist && protagonist->IsDead() && !game.m_campaign.m_hostRuleFlag && !game.m_scene.terminationReadied) {
        game.ReadyCharacterTerminationSequence();
    }

    m_input.m_bMiddleButtonDown = m_input.m_bMiddleButtonDragged = m_input.m_bClickDoneAtPress = false;
    if (!IsCampaignMode()) uiPush("textflash");
    if (!AnyPanelOpen(m_panels) && !uiTextEditHasFocus()) {
        uiPush("WORLD_ACTIONBAR");
        LuaRun("Zorbelin_SetBackground(nil)");
    }
    if (m_panels.m_bDeathShown && !IsSessionClient()) uiPush("WORLD_DEATH");
}

void CScreenWorld::EngineDeactivated() {
    uiKillCapture();
    m_input.m_bCtrlKey = m_input.m_bShiftKey = false;

    CZorGame& game = Game();
    if (GameRunning()) {
        m_pause.m_bClockStoppedOnLeaving = !m_pause.m_bPaused && !InSession() && game.m_worldTime.m_bActive;
        if (!m_pause.m_bPaused && !InSession()) game.m_worldTime.StopTime();
        game.WorldEngineDeactivated();
        g_pTavoshMivrel->m_bWorldActive = false;
        if (g_engineMode == 1) g_pTavoshMivrel->GetSoundMixer()->QuietMusic(true);
    }
    LuaCall("popSidebars");
    if (m_panels.m_bDeathShown) uiPop("WORLD_DEATH");
    if (m_panels.m_bCheatConsoleShown) StopCommand();
    if (m_panels.m_bPickPartyShown) StopPickParty();
    if (m_panels.m_bContainerShown) StopContainer();
    if (!g_pTavoshMivrel->IsTouchUI()) SetHighlightEnabled(false);
    if (!IsCampaignMode()) uiPop("textflash");
    for (const char* menu : {"WORLD_ACTIONBAR", "WORLD_CONTAINER", "WORLD_QUICKLOOT", "WORLD_COMBATLOG"}) uiPop(menu);
}

void CScreenWorld::EngineGameInit() {
    Game().m_presentation.pausedDisplay = false;

    m_pause.m_bPaused = m_pause.m_bHardPaused = m_pause.m_bPauseLockedByHost = m_pause.m_bPauseAcceptsInput = false;
    m_pause.m_bPausedBeforeHardPause = m_pause.m_nListenToJoinBeforeHardPause = false;
    m_pause.m_pauseFeedbackTimes = {-1, -1};
    m_pause.m_nAutoPauseId = NO_OBJECT;
    m_pause.m_nAutoPauseTextRef = UINT32_MAX;

    m_input.m_bCheatKeys = m_input.m_bConsoleToggle = false;
    m_input.m_nDebugSequence = 0;

    m_camera.m_nScrollLockId = NO_OBJECT;
    m_camera.m_bHighlight = false;

    m_panels.m_bDeathShown = false;
    m_panels.m_nPartySizeCheckDelay = 0;
    m_panels.m_nDeathStrRef = UINT32_MAX;
    m_panels.m_pickPartyIds.clear();
    m_panels.m_nPickPartyCount = -1;
    m_panels.m_nUnhideCount = m_panels.m_nCutsceneHideCount = 0;

    m_conversation.m_bDialogHistoryPaused = false;
    m_conversation.m_nDialogResponse = -1;
    m_conversation.m_bDialogResponseConfirm = false;

    WorldBanter& banter = m_banter;
    banter.m_nAmbianceTimer = 0;
    banter.m_bAmbianceArmed = false;
    banter.m_nInteractionInitiatorId = banter.m_nInteractionTargetId = NO_OBJECT;
    banter.m_nLastInteractionInitiatorId = NO_OBJECT;
    banter.m_sInteractionKind = {};
    banter.m_nInteractionStep = 0;
    banter.m_bInteractionForced = false;
    banter.m_lDeathSounds.clear();

    m_pending = {};
    LuaSetGlobal("highlightButtonToggle", 0);
    if (IsCampaignMode() && g_OVK) g_OVK->Init();
}

void CScreenWorld::EngineGameUninit() {
    ClearMessageBox();
    LuaSetGlobal("showJournal", 0);
    LuaRun("textflashes = {} dialogTable = {}");
    if (!IsCampaignMode()) LuaRun("Zorbelin_SetBackground('BACKGROUND')");
}

CRect CScreenWorld::GetNewViewSize() const {
    if (const CGameArea* area = Game().GetVisibleArea()) return area->GetView().m_rectView;
    return CVidMode::GetScreenRect();
}

void CScreenWorld::WindowResized(int /*width*/, int /*height*/) {
    CGameArea* area = Game().GetVisibleArea();
    if (!area) return;
    CZorbelin& view = area->GetView();
    view.AdjustViewportForZoom();

    const float zoom = view.m_fZoom;
    const float oldIn = CZorbelin::MAXZOOM_IN;
    const float oldOut = CZorbelin::MAXZOOM_OUT;
    CZorbelin::ComputeZoomLimits();

    CPoint center = view.m_ptViewPos + CPoint{CVidMode::SCREENWIDTH / 2, CVidMode::SCREENHEIGHT / 2};
    const float ratioIn = zoom / oldIn;
    const float ratioOut = zoom / oldOut;
    const bool nearerOut = std::fabs(1 - ratioIn) > std::fabs(1 - ratioOut);
    view.SetZoom(nearerOut ? ratioOut * CZorbelin::MAXZOOM_OUT : ratioIn * CZorbelin::MAXZOOM_IN, false);
    center -= CPoint{CVidMode::SCREENWIDTH / 2, CVidMode::SCREENHEIGHT / 2};
    view.SetViewPosition(center.x, center.y);
}
