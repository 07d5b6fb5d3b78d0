// The pointer on the world screen: the events the screen takes before the menus do, the buttons and the wheel that
// reach the area, the view's lock on a party member and the animated zoom to the area map. The area decides what a
// click means; the screen only converts the point.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "screens/character/character_screen.h"
#include "screens/view/cursor.h"
#include "screens/view/tile_set.h"
#include "screens/view/zorbelin.h"
#include "screens/world/button_array.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "video/vid_mode.h"
#include "world/animation/sequences.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/script/group.h"

namespace {

// The engine's own gesture events, in the record of SDL's multi-gesture event.
constexpr uint32_t EVENT_CAPTURE_RELEASE = 0x107;
constexpr uint32_t EVENT_ZOOM_GESTURE = 0x803;
constexpr uint32_t EVENT_PAN_GESTURE = 0x804;
constexpr uint32_t EVENT_TAP_GESTURE = 0x805;
constexpr uint32_t EVENT_FLING_GESTURE = 0x808;

// The target kind of the pointer when no order waits for a target.
constexpr int32_t TARGET_NONE = 4;
constexpr float WHEEL_ZOOM_STEP = 0.05f;

CGameArea* VisibleArea() { return Game().GetVisibleArea(); }
// The game's input mode lets the player act in the world.
bool WorldInputAllowed() { return Game().m_gameSave.Takes(1); }
CZorCursor& Cursor() { return *g_pTavoshMivrel->GetObjectCursor(); }

CPoint WindowToScreen(float x, float y) {
    CVidMode* mode = g_pTavoshMivrel->GetVideoMode();
    return mode ? mode->mouseToScreen(static_cast<int>(x), static_cast<int>(y))
                : CPoint{static_cast<int>(x), static_cast<int>(y)};
}

// A finger's position is a share of the window.
CPoint FingerToScreen(float x, float y) {
    const CVidMode* mode = g_pTavoshMivrel->GetVideoMode();
    if (!mode) return {};
    return WindowToScreen(x * static_cast<float>(mode->GetWindowWidth()),
                          y * static_cast<float>(mode->GetWindowHeight()));
}

// The rectangle that a menu script gives for an item: its four results.
std::optional<std::array<float, 4>> ItemArea(const char* function, const char* item) {
    const LuaStackGuard guard;
    if (!LuaPushFunction(g_lua, function)) return std::nullopt;
    LuaPush(g_lua, item);
    if (!LuaProtectedCall(g_lua, 1, 4)) return std::nullopt;
    std::array<float, 4> area = {};
    for (int i = 0; i < 4; ++i) area[i] = static_cast<float>(LuaToNumber(g_lua, i - 4));
    return area;
}

bool OverMenu(CPoint point) { return uiIsPointOverMenu(point.x, point.y); }

// A movement in window pixels, in interface units. A movement has no origin, so neither the border nor the viewport's
// lift for an on-screen keyboard takes part.
std::pair<float, float> MotionToScreen(float dx, float dy) {
    const CVidMode* mode = g_pTavoshMivrel->GetVideoMode();
    if (!mode || mode->GetWindowWidth() <= 0 || mode->GetWindowHeight() <= 0) return {dx, dy};
    return {dx * static_cast<float>(CVidMode::SCREENWIDTH) / static_cast<float>(mode->GetWindowWidth()),
            dy * static_cast<float>(CVidMode::SCREENHEIGHT) / static_cast<float>(mode->GetWindowHeight())};
}

// Moves the view against a movement in window pixels: in tenths of a screen pixel, times the zoom, so that a slow
// drag still moves a zoomed-out view.
void PanView(CZorbelin& view, float dx, float dy) {
    const auto [x, y] = MotionToScreen(dx, dy);
    const float scale = 10 * view.m_fZoom;
    const auto tenthsX = static_cast<int>(x * scale);
    const auto tenthsY = static_cast<int>(y * scale);
    view.SetViewPosition(view.m_ptViewPos.x - tenthsX / 10, view.m_ptViewPos.y - tenthsY / 10, true);
}

}  // namespace

bool CScreenWorld::OnEvent(SDL_Event* event) {
    CZorGame& game = Game();
    if (event->type == SDL_RENDER_DEVICE_RESET) game.GetVRamPool().ClearAll();
    if (!WorldInputAllowed()) return CTavoshEngine::OnEvent(event);

    CGameArea* area = VisibleArea();
    SDL_MultiGestureEvent& gesture = event->mgesture;
    switch (event->type) {
        case EVENT_CAPTURE_RELEASE: {
            float value = gesture.dTheta;
            uint32_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            if (bits == 0) uiKillCapture();
            break;
        }
        case SDL_WINDOWEVENT:
            if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST && area) area->m_input.m_nEdgeScrollState = 0;
            break;
        case SDL_MOUSEMOTION:
            if (area && !OverMenu(g_pTavoshMivrel->m_ptPointer) && m_input.m_bMiddleButtonDown) {
                m_input.m_bMiddleButtonDragged = true;
                PanView(area->GetView(), static_cast<float>(event->motion.xrel),
                        static_cast<float>(event->motion.yrel));
            }
            break;
        case SDL_FINGERUP: {
            const CPoint point = FingerToScreen(event->tfinger.x, event->tfinger.y);
            if (area && !OverMenu(point) && area->m_input.m_bDragSelectMode) area->OnActionButtonUp({-1, -1});
            break;
        }
        case SDL_FINGERMOTION:
            if (area && g_pTavoshMivrel->GetVideoMode() && area->m_input.m_bDragSelectMode) {
                const CPoint point = FingerToScreen(event->tfinger.x, event->tfinger.y);
                area->OnMouseMove(area->GetView().ScreenToViewport(point));
            }
            break;
        case EVENT_ZOOM_GESTURE:
            if (!area) break;
            {
                CZorbelin& view = area->GetView();
                // Pinching shut on a view that is already zoomed out opens the area map.
                if (view.m_fZoom >= CZorbelin::MAXZOOM_OUT && gesture.dTheta < 0) {
                    OnLeftPanelButtonClick(LeftPanelButton::Map);
                    return true;
                }
                view.SetZoom(gesture.dTheta * view.m_fZoom, false);
                if (view.m_fZoom < CZorbelin::MAXZOOM_IN) view.SetZoom(CZorbelin::MAXZOOM_IN, false);
                if (view.m_fZoom > CZorbelin::MAXZOOM_OUT) view.SetZoom(CZorbelin::MAXZOOM_OUT, false);
            }
            return true;
        case EVENT_PAN_GESTURE: {
            const CPoint point = WindowToScreen(gesture.x, gesture.y);
            if (!area || OverMenu(point) || uiIsInputCaptured()) break;
            if (!g_pTavoshMivrel->IsTouchUI() && game.m_pointer.mode == PointerMode::PickGuard) {
                if (area->m_input.m_bDragSelectMode) return true;
                area->SetSelectionEnabled(true);
                area->OnActionButtonDown(area->GetView().ScreenToViewport(point));
            }
            if (area->m_input.m_bDragSelectMode) return true;
            PanView(area->GetView(), gesture.dTheta, gesture.dDist);
            if (gesture.touchId == EVENT_PAN_GESTURE) area->ClearInfoText();
            return true;
        }
        case EVENT_TAP_GESTURE:
            if (!area) break;
            {
                const CPoint point = WindowToScreen(gesture.x, gesture.y);
                if (!OverMenu(point) && !area->m_input.m_bDragSelectMode) {
                    const CPoint view = area->GetView().ScreenToViewport(point);
                    area->IsPointOverObject(area->GetView().ScreenToWorld(point));
                    area->OnActionButtonDown(view);
                    area->OnActionButtonUp(view);
                }
            }
            return true;
        case EVENT_FLING_GESTURE:
            m_input.m_lastFlingEvent = {.type = EVENT_FLING_GESTURE, .origin = 0, .x = gesture.x, .y = gesture.y};
            m_input.m_fFlingSpeedX = gesture.dTheta;
            m_input.m_fFlingSpeedY = gesture.dDist;
            // The menus see the fling as a pan; the world pans for it only from the next frame on.
            gesture.type = EVENT_PAN_GESTURE;
            gesture.touchId = EVENT_FLING_GESTURE;
            break;
        default: break;
    }
    return CTavoshEngine::OnEvent(event);
}

void CScreenWorld::OnMouseMove(CPoint point) {
    CGameArea* area = VisibleArea();
    if (!area || !WorldInputAllowed() || g_pTavoshMivrel->IsTouchUI()) return;
    area->OnMouseMove(area->GetView().ScreenToViewport(point));
}

void CScreenWorld::OnLButtonDown(CPoint point) {
    m_input.m_bClickDoneAtPress = false;
    CGameArea* area = VisibleArea();
    if (area && WorldInputAllowed() && !g_pTavoshMivrel->IsTouchUI()) {
        uiKillCapture();
        const CPoint view = area->GetView().ScreenToViewport(point);
        area->OnActionButtonDown(view);
        // The view moves under the pointer, so the click is done at once. The release must not make a second one,
        // even if the order has stopped the walker meanwhile.
        m_input.m_bClickDoneAtPress = ScrollLockMoving();
        if (m_input.m_bClickDoneAtPress) area->OnActionButtonUp(view);
    }
    Cursor().m_bPressed = true;
}

void CScreenWorld::OnLButtonUp(CPoint point) {
    CGameArea* area = VisibleArea();
    if (!area) return;
    if (area->m_input.m_ptPress == CPoint{-1, -1} && g_pTavoshMivrel->IsTouchUI()) return;
    Cursor().m_bPressed = false;
    const bool doneAtPress = std::exchange(m_input.m_bClickDoneAtPress, false);
    if (WorldInputAllowed() && !doneAtPress && !m_camera.m_bBlankWorld)
        area->OnActionButtonUp(area->GetView().ScreenToViewport(point));
}

void CScreenWorld::OnLButtonDblClk(CPoint point) {
    if (CGameArea* area = VisibleArea(); area && WorldInputAllowed())
        area->OnActionButtonDblClk(area->GetView().ScreenToViewport(point));
    Cursor().m_bPressed = true;
}

void CScreenWorld::OnRButtonDown(CPoint point) {
    if (CGameArea* area = VisibleArea(); area && WorldInputAllowed())
        area->OnFormationButtonDown(area->GetView().ScreenToViewport(point));
}

void CScreenWorld::OnRButtonUp(CPoint point) {
    if (!WorldInputAllowed()) return;
    if (CGameArea* area = VisibleArea()) area->OnFormationButtonUp(area->GetView().ScreenToViewport(point));
    Cursor().m_bPressed = false;
}

void CScreenWorld::OnRButtonDblClk(CPoint /*point*/) {
    if (WorldInputAllowed()) Cursor().m_bPressed = true;
}

void CScreenWorld::OnMButtonDown(CPoint /*point*/) { m_input.m_bMiddleButtonDown = true; }

void CScreenWorld::OnMButtonUp(CPoint /*point*/) {
    CGameArea* area = VisibleArea();
    if (area && !m_input.m_bMiddleButtonDragged && WorldInputAllowed()) area->ZoomIn(Options().GetNoZoom(), true);
    m_input.m_bMiddleButtonDown = m_input.m_bMiddleButtonDragged = false;
}

void CScreenWorld::OnMouseWheel(bool up, int /*notches*/) {
    const CPoint pointer = g_pTavoshMivrel->m_ptPointer;
    if (OverMenu(pointer)) return;
    CGameArea* area = VisibleArea();
    if (area && WorldInputAllowed() && area->GetView().m_bZoomEnabled) {
        const bool zoomIn = Options().m_bReverseMouseWheelZoom ? !up : up;
        CZorbelin& view = area->GetView();
        if (view.AdjustZoom(zoomIn ? -WHEEL_ZOOM_STEP : WHEEL_ZOOM_STEP)) view.AdjustViewportForZoom();
    }
    OnMouseMove(pointer);
}

// ---- The selected character and the view's lock

int32_t CScreenWorld::GetSelectedCharacter() {
    CZorGame& game = Game();
    if (const int32_t leader = game.GetGroup().GetGroupLeader(); leader != NO_OBJECT) {
        m_nSelectedCharacter = game.GetCharacterPortraitNum(leader);
        return m_nSelectedCharacter;
    }
    const int members = std::min<int>(game.GetNumCharacters(), MAX_PARTY_SIZE);
    for (int portrait = 0; portrait < members; ++portrait) {
        const CGameObject* member = FindObject(game.GetCharacterId(portrait));
        if (member && (!InSession() || member->GetRemoteId().playerId == LocalPlayerId()))
            return m_nSelectedCharacter = portrait;
    }
    return m_nSelectedCharacter = 0;
}

bool CScreenWorld::SelectedReadyToLevelUp() {
    const int32_t portrait = GetSelectedCharacter();
    if (portrait < 0 || portrait >= Game().GetNumCharacters()) return false;
    const auto* character = dynamic_cast<const CGameSprite*>(FindObject(Game().GetCharacterId(portrait)));
    const CScreenCharacter* record = g_pTavoshMivrel->GetEngineCharacter();
    return character && record && record->IsLevelUpButtonClickable(*character);
}

void CScreenWorld::OnPortraitLClick(uint32_t portrait) { Game().OnPortraitLClick(static_cast<int16_t>(portrait)); }

void CScreenWorld::OnSelectionButtonClick() {
    if (CGameArea* area = VisibleArea()) area->SetSelectionEnabled(!area->m_input.m_bDragSelectMode);
}

bool CScreenWorld::SelectionModeEnabled() const {
    const CGameArea* area = VisibleArea();
    return area && area->m_input.m_bDragSelectMode;
}

void CScreenWorld::CancelPendingAction() {
    CZorGame& game = Game();
    game.SetState(PointerMode::Normal, 0);
    game.m_pointer.iconIndex = CZorButtonArray::NO_BUTTON;
    game.GetButtonArray().UpdateState();
    game.m_pointer.modeParameter = TARGET_NONE;
    game.m_pointer.iconResRef = {};
    game.m_pointer.targetsLeft = -1;
}

void CScreenWorld::StartScroll(CPoint dest, int16_t speed) {
    CGameArea* area = VisibleArea();
    if (!area) return;
    // Speeds are given for 24 frames a second. A script's large one stays the fastest there is.
    if (speed > 0)
        speed = static_cast<int16_t>(std::min<int32_t>(speed * CMivrel::TIMER_UPDATES_PER_SECOND / 24, INT16_MAX));
    area->GetView().SetScrollDest(dest);
    area->GetView().m_nScrollSpeed = speed;
}

int32_t CScreenWorld::LockScrollSelected() {
    const int32_t portrait = GetSelectedCharacter();
    const int32_t id = portrait < Game().GetNumCharacters() ? Game().GetCharacterId(portrait) : NO_OBJECT;
    m_camera.m_nScrollLockId = id == m_camera.m_nScrollLockId ? NO_OBJECT : id;
    return m_camera.m_nScrollLockId;
}

bool CScreenWorld::ScrollLockMoving() const {
    if (m_camera.m_nScrollLockId == NO_OBJECT || m_pause.m_bPaused) return false;
    const CGameObject* object = FindObject(m_camera.m_nScrollLockId);
    if (!object) return false;
    if (const CGameArea* area = VisibleArea(); area && area->m_input.m_bFormationDrag) return true;
    const auto* creature = dynamic_cast<const CGameSprite*>(object);
    return creature && (creature->m_pose.m_nSequence == SpriteSequences::SEQ_WALK ||
                        creature->m_movement.destination != CPoint{-1, -1});
}

// ---- The animated zoom

void CScreenWorld::ZoomToMap(bool saveStart) {
    if (m_camera.m_bAutoZooming) {
        ResetZoom();
        return;
    }
    CGameArea* area = VisibleArea();
    if (!area) return;
    CZorbelin& view = area->GetView();
    const float zoom = view.m_fZoom;
    const CRect rect = view.m_rectView;
    const auto areaWidth = static_cast<float>(view.m_nAreaWidth);
    const auto areaHeight = static_cast<float>(view.m_nAreaHeight);

    float factor = 0;
    CPoint target;
    if (IsCampaignMode()) {
        const auto item = ItemArea("Zorbelin_GetAreaScreen", "AREA_MAP_TARGET");
        if (!item) return;
        const auto [x, y, w, h] = *item;
        if (zoom * w <= 0 || zoom * h <= 0) return;
        factor = std::max(areaWidth / (zoom * w), areaHeight / (zoom * h));
        const float targetZoom = factor * zoom;
        // The area's centre lands on the centre of the map's item.
        target = {static_cast<int>(areaWidth / 2 - targetZoom * (x + w / 2 - static_cast<float>(rect.Width()) / 2)),
                  static_cast<int>(areaHeight / 2 - targetZoom * (y + h / 2 - static_cast<float>(rect.Height()) / 2))};
    } else {
        const auto item = ItemArea("Zorbelin_GetArea", "AREA_MAP_BACKGROUND");
        if (!item) return;
        const float h = (*item)[3];
        // A map item as tall as the view leaves no room to zoom into.
        const float roomHeight = static_cast<float>(rect.Height()) - zoom * h;
        if (rect.Width() <= 0 || roomHeight <= 0) return;
        factor = std::max(areaWidth / static_cast<float>(rect.Width()), areaHeight / roomHeight);
        target = {static_cast<int>(areaWidth / 2),
                  static_cast<int>(areaHeight / 2 - std::trunc(factor * zoom * h / 2))};
    }
    if (factor > 0.999f && factor < 1.001f) return;

    m_camera.m_bAutoZooming = true;
    m_camera.m_nZoomStep = 0;
    m_camera.m_fZoomTarget = factor * zoom;
    m_camera.m_fZoomStart = zoom;
    m_camera.m_rectZoomStart = rect;
    m_camera.m_ptZoomStart = view.m_ptViewPos + CPoint{rect.Width() / 2, rect.Height() / 2};
    m_camera.m_ptZoomTarget = target;
    if (saveStart) {
        m_camera.m_rectZoomBack = m_camera.m_rectZoomStart;
        m_camera.m_ptZoomBack = m_camera.m_ptZoomStart;
        m_camera.m_fZoomBack = m_camera.m_fZoomStart;
    }
    if (Options().m_bDisableAreaMapZoom) m_camera.m_nZoomStep = WorldCamera::ZOOM_STEPS;
}

void CScreenWorld::ResetZoom() {
    WorldCamera& camera = m_camera;
    camera.m_fZoomStart = camera.m_fZoomTarget;
    camera.m_ptZoomStart = camera.m_ptZoomTarget;
    camera.m_ptZoomTarget = camera.m_ptZoomBack;
    camera.m_fZoomTarget = camera.m_fZoomBack;
    if (camera.m_bAutoZooming) {
        camera.m_nZoomStep = WorldCamera::ZOOM_STEPS - camera.m_nZoomStep;
    } else {
        camera.m_bAutoZooming = true;
        camera.m_nZoomStep = Options().m_bDisableAreaMapZoom ? WorldCamera::ZOOM_STEPS : 0;
    }
}
