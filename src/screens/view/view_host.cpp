#include "screens/view/view_host.h"

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/area/weather/weather.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

ViewHost* g_installedHost = nullptr;

CGameArea* VisibleArea() { return HasGameObject() ? Game().GetVisibleArea() : nullptr; }

}  // namespace

ViewHost& ViewHost::Current() {
    static ViewHost game;
    return g_installedHost ? *g_installedHost : game;
}

void ViewHost::Install(ViewHost* host) { g_installedHost = host; }

ViewOptions ViewHost::Options() const {
    if (!HasGameObject()) return {};
    const CGameOptions& options = ::Options();
    return {.noZoom = options.GetNoZoom(),
            .scrollSpeed = Game().GetScrollSpeed(),
            .zoomLock = options.m_bZoomLock,
            .showBlackSpace = options.m_bShowBlackSpace,
            .greyOnPause = options.m_bGreyscaleOnPause,
            .doubleSizeCursors = options.m_bDoubleSizeCursors,
            .weather = options.m_bWeatherEnabled != 0,
            .hotkeysOnTooltips = options.m_bHotkeysOnToolTips != 0,
            .touchActionBar = options.m_bTouchActionBar};
}

ViewWorld ViewHost::World() const {
    if (!HasGameObject()) return {};
    const CZorGame& game = Game();
    return {.gameTime = game.m_worldTime.m_gameTime,
            .clockRunning = game.m_worldTime.m_bActive,
            .timeStop = game.m_timeStop.IsActive(),
            .timeStopGrey = game.m_timeStop.greyTicks != 0,
            .secondTone = game.m_timeStop.sepiaTicks != 0,
            .cutScene = game.m_gameSave.InCutScene(),
            .frozen = g_OVK && g_OVK->m_bGameFrozen,
            .multiplayer = InSession(),
            .hosting = IsSessionHost()};
}

ViewScreen ViewHost::Screen() const {
    if (!g_pTavoshMivrel || !g_pTavoshMivrel->GetEngineWorld()) return {};
    const CScreenWorld& world = WorldScreen();
    return {.worldScreenActive = g_pTavoshMivrel->IsActive(::Screen::World),
            .areaMapActive = g_pTavoshMivrel->IsActive(::Screen::Map),
            .paused = world.m_pause.m_bPaused && !world.m_panels.m_bDialogShown,
            .autoZooming = world.m_camera.m_bAutoZooming,
            .scrollLocked = world.m_camera.m_nScrollLockId != NO_OBJECT,
            .highlight = world.m_camera.m_bHighlight,
            .startingUp = world.m_camera.m_bBlankWorld,
            .touchUI = g_pTavoshMivrel->IsTouchUI(),
            .pointer = g_pTavoshMivrel->m_ptPointer};
}

bool ViewHost::ReadyTwilightMovie(const CResRef& movie, Twilight twilight, bool switchAfterwards) {
    if (!g_pTavoshMivrel || !g_pTavoshMivrel->GetEngineWorld() || !WorldScreen().ReadyMovie(movie)) return false;
    // A movie that is missing, or that movies being off skip, never hands the world back: the view switches at once,
    // rather than keep the old layout and a switch that would come into force at whatever hour the world next shows.
    if (!g_pTavoshMivrel->IsActive(::Screen::Projector)) return false;
    WorldPending& pending = WorldScreen().m_pending;
    if (switchAfterwards) (twilight == Twilight::Dawn ? pending.m_bPendingDay : pending.m_bPendingNight) = true;
    return true;
}

KeyBinding ViewHost::GetKeyBinding(uint16_t index) const {
    if (!HasGameObject() || index >= KeyMap::SIZE) return {};
    return {Game().m_keyMap.keys[index], Game().m_keyMap.needsCtrl[index]};
}

void ViewHost::SetAreaCursor(int number) {
    if (HasGameObject()) Game().m_pointer.tempCursor = uint8_t(number);
}

void ViewHost::SetZoomPercent(int percent) {
    if (HasGameObject()) Game().m_presentation.zoomPercent = percent;
}

void ViewHost::SetZoomEnabled(bool enabled) {
    if (HasGameObject()) Game().m_presentation.zoomEnabled = enabled;
}

bool ViewHost::ExtendedDayNightAreaActive() const { return HasGameObject() && Game().ExtendedDayNightAreaActive(); }

uint8_t ViewHost::GetEdgeScroll() const {
    return VisibleArea() ? uint8_t(VisibleArea()->m_input.m_nEdgeScrollState) : uint8_t(SCROLL_NONE);
}

void ViewHost::SetEdgeScroll(uint8_t direction) {
    if (CGameArea* area = VisibleArea()) area->m_input.m_nEdgeScrollState = direction;
}

CZorCursor* ViewHost::GetCursor() const { return g_pTavoshMivrel ? g_pTavoshMivrel->GetObjectCursor() : nullptr; }

void ViewHost::SetNewResWED(CGameArea* area, CResWED* layout) {
    if (area) area->SetNewResWED(layout);
}

void ViewHost::SetListenPosition(CGameArea* area) {
    if (area) area->SetListenPosition();
}

void ViewHost::OnLightningStrike(CGameArea* area) {
    if (area) area->OnLightningStrike();
}

void ViewHost::RenderFogWeather(CVidMode*, CPoint viewPosition, const CRect& areaOnScreen, uint32_t color) {
    if (HasGameObject()) WorldScreen().GetWeather().RenderFog(viewPosition, areaOnScreen, color);
}

void ViewHost::RenderPrecipitation(Precipitation kind, CVidMode* mode, const CRect& world, uint32_t color) {
    if (!HasGameObject()) return;
    CWeather& weather = WorldScreen().GetWeather();
    kind == Precipitation::Rain ? weather.RenderRain(*mode, world, color) : weather.RenderSnow(*mode, world, color);
}
