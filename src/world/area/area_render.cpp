// One frame of the area, from the ground up.
#include <SDL.h>

#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "screens/ingame/map_screen.h"
#include "screens/view/tile_set.h"
#include "screens/view/view_host.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "video/draw.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/area/list_walks.h"
#include "world/area/search/search_bitmap.h"
#include "world/area/search/walkable_overlay.h"
#include "world/area/tiled_object.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/objects/static_animation.h"
#include "world/rules/game_options.h"
#include "world/visuals/float_message.h"

namespace {

constexpr uint32_t SELECTION_COLOR = 0x00FF00;

bool IsStill(int32_t scroll) { return scroll == SCROLL_NONE || scroll == SCROLL_BLOCKED; }

bool IsPartOfScenery(CGameObject& object) {
    const auto* container = ObjectAs<CGameContainer>(&object);
    return object.GetObjectType() == CGameObject::TYPE_DOOR || object.GetObjectType() == CGameObject::TYPE_STATIC ||
           (container && !container->IsPile());
}

// Engine mode 3 draws these after the rest of the front list.
bool IsDrawnLate(CGameObject& object) {
    constexpr uint32_t LATE_STATICS = 0x10008;
    const auto* animation = ObjectAs<CGameStatic>(&object);
    return object.GetObjectType() == CGameObject::TYPE_SPRITE ||
           (animation && (animation->GetHeaderFlags() & LATE_STATICS) != 0);
}

}  // namespace

void CGameArea::RenderZoomed() {
    DrawBeginScaled(m_view->m_rectView, m_view->m_rectScreen);
    Render(g_pTavoshMivrel->GetVideoMode());
    DrawEndScaled();
    for (const int32_t id : std::exchange(m_lOverlayObjects, {})) {
        if (CGameObject* object = FindObject(id)) object->Render(this, nullptr);
    }
}

bool CGameArea::Render(CVidMode* mode) {
    if (!m_bAreaLoaded) return false;
    if (m_input.m_nInputSettle != 0) {
        if (m_view->m_pVRamPool) m_view->m_pVRamPool->ClearAll();
        CZorTileSet::WATER_ALPHA = m_nWaterAlpha;
    }

    if (m_screenFlash.framesLeft > 0 && m_screenFlash.framesLeft >= m_screenFlash.fadeFrames) {
        --m_screenFlash.framesLeft;
        m_view->RenderFlash(mode, m_screenFlash.color, 0);
    } else {
        ScrollView();
        WalkAll(m_lVertical[CGameObject::LIST_UNDER], [&](CGameObject& object) { object.Render(this, mode); });
        for (CTiledObject* tiles : m_lTiledObjects) tiles->CheckTileState(*m_view);
        m_view->RenderShakeDisplace();
        if (m_view->Render(mode) != CZorbelin::RENDER_MESSAGESCREEN) RenderOverTiles(mode);
        m_view->RenderShakeRestore();
    }

    if (std::exchange(m_input.m_nInputSettle, 0) != 0 && !WorldScreen().m_pause.m_bPaused)
        Game().m_worldTime.StartTime();
    return true;
}

void CGameArea::RenderSearchMap(CVidMode* /*mode*/, const CRect& rect) const { ::RenderSearchMap(*m_searchMap, rect); }

void CGameArea::ScrollView() {
    const int32_t key = m_input.m_nKeyScrollState;
    const int32_t edge = m_input.m_nEdgeScrollState;
    if (m_view->m_ptScrollDest != CZorbelin::NO_POINT && IsStill(key) && IsStill(edge)) {
        m_view->Scroll(m_view->m_ptScrollDest, m_view->m_nScrollSpeed);
    } else if (Game().m_gameSave.m_mode != CGameSave::MODE_DIALOG_ANSWERING) {
        m_view->AdjustViewPosition(static_cast<uint8_t>(key != SCROLL_NONE ? key : edge));
    }
}

void CGameArea::RenderOverTiles(CVidMode* mode) {
    const CScreenMap* map = g_pTavoshMivrel->IsActive(Screen::Map) ? g_pTavoshMivrel->GetEngineMap() : nullptr;
    // In the view's own units, like the tiles under it: the zoomed pass scales both alike.
    if (map && map->DisplayExploredMap()) {
        const CSize size = {m_view->m_nAreaWidth, m_view->m_nAreaHeight};
        RenderSearchMap(mode, CRect::FromSize(CPoint() - m_view->m_ptViewPos, size));
    }
    m_view->RenderEdgeFade();
    if (m_pBackgroundBmp)
        m_pBackgroundBmp->RenderScaled(m_view->m_rectView, m_view->m_rectView, RENDER_GLOBAL_TINT | RENDER_TINT);
    RenderObjects(mode);

    const auto renderFloaters = [&] {
        for (const auto& floater : m_lFloatMessages) floater->Render();
    };
    if (!IsCampaignMode()) renderFloaters();
    if (Options().m_bRenderTravelRegions && mode->IsFadedIn() && WorldScreen().HighlightEnabled())
        m_view->RenderTransitions(*m_searchMap);
    if (!IsCampaignMode() || !m_pBackgroundBmp) m_view->RenderFog(*m_visibility);
    if (IsCampaignMode()) renderFloaters();
    m_view->PostRender(mode);

    if (map) {
        const WorldCamera& camera = WorldScreen().m_camera;
        const CRect& frame = camera.m_rectZoomBack;
        const CPoint shift =
            m_view->GetScreenCoordinates(camera.m_ptZoomBack) - CPoint{frame.Width() / 2, frame.Height() / 2};
        mode->DrawRect(CRect::FromSize(frame.TopLeft() + shift, frame.Size()), CVidMode::GetScreenRect(),
                       SELECTION_COLOR);
    }
    if (Options().m_bRenderSearchMap && (SDL_GetModState() & KMOD_SHIFT) != 0)
        m_searchMap->RenderStatic(m_view->m_rectView, m_view->m_ptRendered);
    if (Options().m_bRenderDynamicSearchMap && (SDL_GetModState() & KMOD_CTRL) != 0)
        m_searchMap->RenderDynamic(m_view->m_rectView, m_view->m_ptRendered);
    if (m_input.IsDragWide() && !Game().m_gameSave.InCutScene()) RenderDrag();

    for (int portrait = 0; portrait < std::min<int>(m_census.m_nCharacters, Game().GetNumCharacters()); ++portrait) {
        if (auto* member = FindObject<CGameSprite>(Game().GetCharacterId(portrait)))
            member->RenderDamageArrow(this, mode);
    }
    if (m_screenFlash.framesLeft > 0) {
        const int cover = --m_screenFlash.framesLeft * UINT8_MAX / m_screenFlash.fadeFrames;
        m_view->RenderFlash(mode, m_screenFlash.color, static_cast<uint8_t>(UINT8_MAX - cover));
    }
}

// A background picture takes the place of the scenery.
void CGameArea::RenderObjects(CVidMode* mode) {
    WalkAll(m_lVertical[CGameObject::LIST_BACK], [&](CGameObject& object) {
        if (!m_pBackgroundBmp || !IsPartOfScenery(object)) object.Render(this, mode);
    });
    const auto renderFront = [&](bool late) {
        WalkAll(m_lVertical[CGameObject::LIST_FRONT], [&](CGameObject& object) {
            if (m_pBackgroundBmp && object.GetObjectType() == CGameObject::TYPE_STATIC) return;
            if (late == (IsCampaignMode() && IsDrawnLate(object))) object.Render(this, mode);
        });
    };
    renderFront(false);
    if (IsCampaignMode()) renderFront(true);
    WalkAll(m_lVertical[CGameObject::LIST_FLIGHT], [&](CGameObject& object) { object.Render(this, mode); });
}

void CGameArea::RenderDrag() {
    const CRect& drag = m_input.m_rDrag;
    if (Game().m_pointer.mode == PointerMode::Normal) {
        const CPoint end = CRect::FromSize(m_view->m_ptViewPos, m_view->m_rectView.Size()).Nearest(drag.BottomRight());
        m_view->DrawHighlightRect({drag.left, drag.top, end.x, end.y}, SELECTION_COLOR);
    } else if (Game().m_pointer.mode == PointerMode::PickGuard) {
        const int32_t radius = m_input.GetDragRadius();
        m_view->DrawEllipse(m_input.m_ptPress, {radius, 3 * radius / 4}, SELECTION_COLOR);
    }
}

void CGameArea::SetBackgroundBmp(const CResRef& name) {
    if (m_pBackgroundBmp && m_pBackgroundBmp->GetResRef() == name) return;
    m_pBackgroundBmp = name.IsValid() ? std::make_unique<CVidBitmap>(name) : nullptr;
}

// ---- Floating texts

void CGameArea::AddToFloaterList(std::unique_ptr<CFloatMessage> message, bool replaceOwner, bool toCombatLog) {
    if (!message) return;
    if (toCombatLog) WorldScreen().AddMessageToCombatLog(message->GetText());
    // In a fight the list is thousands long: it is walked only to replace.
    for (const auto& old : m_lFloatMessages) {
        if (!replaceOwner) break;
        if (old->GetOwnerID() != message->GetOwnerID()) continue;
        if (old->GetFloatType() == FloatType::Lasting) {
            if (message->GetFloatType() == FloatType::Lasting) return old->SetText(message->GetText());
            if (message->GetFloatType() == FloatType::Yielding) return;
        }
        old->SetDuration(0);
        old->Update();
    }
    m_lFloatMessages.push_back(std::move(message));
}

bool CGameArea::ReplaceTextOnFloater(int32_t ownerId, FloatType type, const CString& text) {
    const auto floater = std::ranges::find_if(
        m_lFloatMessages, [&](const auto& old) { return old->GetOwnerID() == ownerId && old->GetFloatType() == type; });
    if (floater != m_lFloatMessages.end()) (*floater)->SetText(text);
    return floater != m_lFloatMessages.end();
}

void CGameArea::UpdateFloatMessages() {
    CFloatMessage::UpdateAll(m_lFloatMessages);
    std::erase_if(m_lFloatMessages, [](const auto& floater) { return floater->CheckDestroy(); });
}
