#include "world/projectiles/scenes/spell_scene.h"

#include <algorithm>
#include <memory>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/scenes/scene_pieces.h"
#include "world/visuals/screen_flash.h"

namespace {

constexpr CPoint NO_SCROLL{-1, -1};

CVidMode* VideoMode() { return g_pTavoshMivrel ? g_pTavoshMivrel->GetVideoMode() : nullptr; }
CZorCursor* Pointer() { return g_pTavoshMivrel ? g_pTavoshMivrel->GetObjectCursor() : nullptr; }

void SetShown(int32_t id, bool shown) {
    if (auto* creature = FindObject<CGameSprite>(id)) creature->m_presence.m_bActive = shown;
}

}  // namespace

CSpellScene::CSpellScene() : m_cutSceneAtStart(HasGameObject() && Game().m_scene.cutScene) {
    if (const CVidMode* mode = VideoMode()) m_brightness = mode->m_brightness, m_gamma = mode->m_gamma;
}

void CSpellScene::Attach(CGameArea* area, int32_t ownerId) {
    m_area = area;
    m_ownerId = ownerId;
}

CZorbelin* CSpellScene::GetView() const { return m_area ? &m_area->GetView() : nullptr; }

// ---- Its course

bool CSpellScene::IsAbortRequested() const {
    const CZorGame& game = Game();
    return m_abortRequested || game.m_scene.partyDeathTicks > 0 || game.m_scene.cutScene != m_cutSceneAtStart;
}

// ---- The freeze

bool CSpellScene::TakeFreeze(CGameObject& owner) {
    if (HoldsFreeze() || m_cutSceneAtStart || Game().m_gameSave.m_mode == CGameSave::MODE_CUTSCENE) return true;
    // Without the campaign's rules there is nobody to freeze the game, and nothing to wait for.
    if (!g_OVK) return true;
    g_OVK->SetGameFreeze(m_area, true, false, m_ownerId);
    m_freezeAsked = true;
    owner.m_nAISpeed = FREEZE_ASKING_MASK;
    return false;
}

bool CSpellScene::HoldsFreeze() const {
    return m_ownerId != -1 && g_OVK && g_OVK->m_bGameFrozen && g_OVK->m_freezeOwnerId == m_ownerId;
}

void CSpellScene::ReleaseFreeze() {
    if (g_OVK && HoldsFreeze()) g_OVK->SetGameFreeze(m_area, false, false, m_ownerId);
}

// ---- The view

void CSpellScene::HideMarkers() {
    if (!m_area) return;
    if (!std::exchange(m_changed.markers, true)) m_markersHidden = m_area->m_bHideMarkers;
    m_area->m_bHideMarkers = true;
}

void CSpellScene::HidePointer() {
    CZorCursor* pointer = Pointer();
    if (!pointer) return;
    if (!std::exchange(m_changed.pointer, true)) m_pointerShown = pointer->m_bInitialized;
    pointer->m_bInitialized = false;
}

void CSpellScene::StopCentering() {
    if (!m_area || m_area != Game().GetVisibleArea()) return;
    // Only a view that follows somebody has centring to give back. Switched off again while it follows nobody, it
    // would write over the follow that an earlier switch put aside, which nobody could then give back.
    if (WorldScreen().m_camera.m_nScrollLockId == -1) return;
    m_changed.centering = true;
    WorldScreen().EnableCharacterCentering(false);
}

void CSpellScene::SetZoom(float zoom) {
    CZorbelin* view = GetView();
    if (!view) return;
    if (!std::exchange(m_changed.zoom, true)) m_zoom = view->m_fZoom;
    view->SetZoom(zoom, true);
}

void CSpellScene::SetZoom(float zoom, float before) {
    CZorbelin* view = GetView();
    if (!view) return;
    if (!std::exchange(m_changed.zoom, true)) m_zoom = before;
    view->SetZoom(zoom, true);
}

void CSpellScene::SetViewPosition(CPoint position) {
    CZorbelin* view = GetView();
    if (!view) return;
    if (!std::exchange(m_changed.view, true)) m_viewPosition = view->m_ptViewPos;
    view->SetViewPosition(position.x, position.y, true);
}

void CSpellScene::StartScroll(CPoint destination, int16_t speed) {
    CZorbelin* view = GetView();
    if (!view) return;
    if (destination != NO_SCROLL && !std::exchange(m_changed.view, true)) m_viewPosition = view->m_ptViewPos;
    // The world screen scrolls the view of the area shown: a scene elsewhere would move that one to its own place.
    if (m_area == Game().GetVisibleArea()) WorldScreen().StartScroll(destination, speed);
}

void CSpellScene::SetFreeScroll(bool free) {
    CZorbelin* view = GetView();
    if (!view) return;
    if (!std::exchange(m_changed.freeScroll, true)) m_freeScroll = view->m_bScrollUnclamped;
    view->m_bScrollUnclamped = free;
}

void CSpellScene::SetFog(bool enabled) {
    CZorbelin* view = GetView();
    if (!view) return;
    if (!std::exchange(m_changed.fog, true)) m_fog = view->m_bFogEnabled;
    view->SetFogEnabled(enabled);
}

void CSpellScene::SetWallClipping(bool enabled) {
    CZorbelin* view = GetView();
    if (!view) return;
    if (!std::exchange(m_changed.wallClipping, true)) m_wallClipping = view->m_bWallPolys;
    view->m_bWallPolys = enabled;
}

void CSpellScene::SetBackground(const CResRef& picture) {
    if (!m_area) return;
    m_changed.background = true;
    m_area->SetBackgroundBmp(picture);
}

void CSpellScene::SetViewPort(const CRect& rect) {
    CZorbelin* view = GetView();
    if (!view) return;
    if (!std::exchange(m_changed.viewPort, true)) m_viewPort = view->m_rectScreen;
    view->SetViewPort(rect);
}

void CSpellScene::HoldCreature(int32_t id) {
    auto* creature = FindObject<CGameSprite>(id);
    if (!creature) return;
    if (std::find(m_held.begin(), m_held.end(), id) == m_held.end()) m_held.push_back(id);
    creature->m_presence.m_bActive = false;
}

void CSpellScene::ShowCreature(int32_t id) {
    SetShown(id, true);
    std::erase(m_held, id);
}

void CSpellScene::ShowHeldCreatures() {
    for (const int32_t id : m_held) SetShown(id, true);
    m_held.clear();
}

// ---- Tint, brightness and gamma

uint32_t CSpellScene::GetTintColor() const {
    const CZorbelin* view = GetView();
    return view ? view->GetGlobalLighting() : 0;
}

void CSpellScene::Darken(RangeFlashType type, uint32_t cycles, int32_t stepRed, int32_t stepGreen, int32_t stepBlue,
                         int32_t objectId1, int32_t objectId2, uint8_t exemption, bool restoreStarted) {
    CZorbelin* view = GetView();
    if (!view) return;
    m_changed.tint = true;
    const uint32_t current = GetTintColor();
    view->m_pFlashTint.reset();
    view->m_pFlashTint =
        std::make_shared<CScreenRangeFlashTint>(view, type, cycles, current, 0, current, stepRed, stepGreen, stepBlue,
                                                0, objectId1, objectId2, exemption, restoreStarted);
}

void CSpellScene::ReplaceTint(std::shared_ptr<CScreenRangeFlashTint> tint) {
    CZorbelin* view = GetView();
    if (!view) return;
    m_changed.tint = true;
    view->m_pFlashTint.reset();
    view->m_pFlashTint = std::move(tint);
}

void CSpellScene::DarkenTo(uint32_t limit, RangeFlashType type, uint32_t cycles, int32_t stepRed, int32_t stepGreen,
                           int32_t stepBlue, uint32_t endTick, int32_t objectId1, int32_t objectId2, uint8_t exemption,
                           bool restoreStarted) {
    CZorbelin* view = GetView();
    if (!view) return;
    m_changed.tint = true;
    const uint32_t current = GetTintColor();
    view->m_pFlashTint.reset();
    view->m_pFlashTint =
        std::make_shared<CScreenRangeFlashTint>(view, type, cycles, current, limit, current, stepRed, stepGreen,
                                                stepBlue, endTick, objectId1, objectId2, exemption, restoreStarted);
}

void CSpellScene::RestoreTint() {
    if (CZorbelin* view = GetView(); view && view->m_pFlashTint) view->m_pFlashTint->RestoreTint();
}

bool CSpellScene::WaitDark(uint16_t& runs, uint16_t limit) const {
    ++runs;
    const CZorbelin* view = GetView();
    return view && view->m_pFlashTint && GetTintColor() != 0 && runs <= limit;
}

bool CSpellScene::WaitLight(uint16_t& runs, uint16_t limit) const {
    ++runs;
    const CZorbelin* view = GetView();
    return view && view->m_pFlashTint &&
           ScenePieces::Luminance(GetTintColor()) < ScenePieces::Luminance(view->m_rgbFlashBase) && runs <= limit;
}

void CSpellScene::SaveLight() {
    if (const CVidMode* mode = VideoMode()) m_brightness = mode->m_brightness, m_gamma = mode->m_gamma;
}

bool CSpellScene::LightIsSaved() const {
    const CVidMode* mode = VideoMode();
    return !mode || (mode->m_brightness == m_brightness && mode->m_gamma == m_gamma);
}

void CSpellScene::RestoreLight() const {
    if (CVidMode* mode = VideoMode()) mode->m_brightness = m_brightness, mode->m_gamma = m_gamma;
}

void CSpellScene::RestoreViewPosition() const {
    CZorbelin* view = GetView();
    if (!view) return;
    if (m_area == Game().GetVisibleArea()) WorldScreen().StartScroll(NO_SCROLL, 0);
    view->SetViewPosition(m_viewPosition.x, m_viewPosition.y, true);
}

// ---- Movies

bool CSpellScene::MovieRunning() {
    if (!g_pTavoshMivrel) return false;
    const CScreenWorld& world = WorldScreen();
    return world.m_pending.m_pendingMovie.IsValid() || world.m_pending.m_waitResRef.IsValid() ||
           g_pTavoshMivrel->IsActive(Screen::Projector);
}

// ---- The ends

void CSpellScene::Abort() {
    m_over = true;
    ShowHeldCreatures();
    if (CZorbelin* view = GetView()) {
        if (m_changed.viewPort) view->SetViewPort(m_viewPort);
        if (m_changed.zoom) view->SetZoom(m_zoom, true);
        if (m_changed.freeScroll) view->m_bScrollUnclamped = m_freeScroll;
        if (m_changed.fog) view->SetFogEnabled(m_fog);
        if (m_changed.wallClipping) view->m_bWallPolys = m_wallClipping;
        // Only a tint that holds at its bound with no end of its own: it never lets the light back by itself. Any
        // other runs out.
        const auto& tint = view->m_pFlashTint;
        if (m_changed.tint && tint && tint->GetType() == RangeFlashType::Hold && tint->GetEndTick() == 0) {
            view->m_pFlashTint.reset();
            if (CVidMode* mode = VideoMode()) mode->SetGlobalTintColor(view->GetGlobalLighting());
        }
        if (m_ownsFlashes) view->m_pFlashBrightness.reset(), view->m_pFlashGamma.reset();
    }
    if (m_changed.background && m_area) m_area->SetBackgroundBmp(CResRef());
    if (m_changed.markers && m_area) m_area->m_bHideMarkers = m_markersHidden;
    if (m_changed.pointer) {
        if (CZorCursor* pointer = Pointer()) pointer->m_bInitialized = m_pointerShown;
    }
    if (m_changed.centering) WorldScreen().EnableCharacterCentering(true);
    RestoreLight();
    m_changed = {};
    ReleaseFreeze();
}

void CSpellScene::End(uint8_t saved) {
    // Only what the scene hid itself: one that ran while a cut-scene held the game must not show the pointer or the
    // markers in the middle of it.
    if (CZorCursor* pointer = Pointer(); pointer && m_changed.pointer) pointer->m_bInitialized = true;
    if (m_area && m_changed.markers) m_area->m_bHideMarkers = false;
    RestoreTint();
    EndKeepingTint(saved);
}

void CSpellScene::EndKeepingTint(uint8_t saved) {
    m_over = true;
    ShowHeldCreatures();
    if (!m_keepsCentering && m_area == Game().GetVisibleArea()) WorldScreen().EnableCharacterCentering(true);
    if (CZorbelin* view = GetView()) {
        if (saved & SAVED_ZOOM && m_changed.zoom) view->SetZoom(m_zoom, true);
        if (saved & SAVED_VIEW && m_changed.view) RestoreViewPosition();
        if (saved & SAVED_VIEW_PORT && m_changed.viewPort) view->SetViewPort(m_viewPort);
    }
    if (CVidMode* mode = VideoMode()) {
        if (saved & SAVED_BRIGHTNESS) mode->m_brightness = m_brightness;
        if (saved & SAVED_GAMMA) mode->m_gamma = m_gamma;
    }
    m_changed = {};
    ReleaseFreeze();
}
