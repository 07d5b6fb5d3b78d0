// The steps of the tick that follow the pointer: what lies under it, its shape, and the drags while the view scrolls.
#include "app/tavosh_mivrel.h"
#include "foundation/clock.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "ui/menu_stack.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/group.h"

namespace {

constexpr uint32_t TOUCH_HOLD = 333;  // milliseconds
constexpr int32_t HIGHLIGHT_TOOLTIP_TICKS = 3;

CZorCursor& Cursor() { return *g_pTavoshMivrel->GetObjectCursor(); }

void EndTooltip() {
    uint8_t& cursor = Game().m_pointer.tempCursor;
    if (cursor == PointerState::CURSOR_TOOLTIP) cursor = PointerState::CURSOR_BY_SCREEN;
}

}  // namespace

bool CGameArea::UpdatePointerFeedback(CPoint pointer) {
    const bool overArea = UpdateCursor(pointer);

    ++m_input.m_nTooltipWait;
    CGameObject* hovered = FindObject(m_input.m_idUnderPointer);
    if (hovered && g_pTavoshMivrel->IsActive(Screen::World) && IsVisibleArea()) {
        hovered->SetCursor(m_input.m_nTooltipWait);
        const uint8_t number = Game().m_pointer.tempCursor;
        if (IsCampaignMode() && number != PointerState::CURSOR_BY_SCREEN && number != CZorCursor::CURSOR_ARROW) {
            Cursor().SetCursor(number);
            Cursor().m_bPressed = false;
        }
    }
    return overArea;
}

bool CGameArea::UpdateCursor(CPoint pointer) {
    const uint8_t& number = Game().m_pointer.tempCursor;
    if (!Game().m_gameSave.Takes(CGameSave::INPUT_AREA_CURSOR) || popupActive()) {
        Cursor().SetCursor(number == PointerState::CURSOR_BY_SCREEN ? CZorCursor::CURSOR_ARROW : number);
        return false;
    }
    if (!IsVisibleArea() || !g_pTavoshMivrel->IsActive(Screen::World)) return false;

    m_input.m_bOverTravelEdge = false;
    if (m_view->m_ptViewPos != m_input.m_ptLastView) FollowScrolling(pointer);
    if (m_input.m_nEdgeScrollState != 0) return false;

    const bool inArea = CRect{0, 0, m_view->m_nAreaWidth, m_view->m_nAreaHeight}.PtInRect(pointer);
    if (number != PointerState::CURSOR_BY_SCREEN && (inArea || !WorldScreen().HighlightEnabled())) {
        Cursor().SetCursor(number);
        return inArea;
    }

    const bool explored = inArea && m_visibility->IsExplored(pointer);
    if (explored && m_input.m_idPrevUnderPointer != m_input.m_idUnderPointer) {
        if (CGameObject* left = FindObject(std::exchange(m_input.m_idPrevUnderPointer, NO_OBJECT))) left->SetCursor(0);
    }
    if (inArea && (!explored || m_input.m_idUnderPointer == NO_OBJECT)) {
        ShowGroundCursor(pointer, explored);
    } else if (FindObject(m_input.m_idUnderPointer)) {
        m_input.m_idPrevUnderPointer = m_input.m_idUnderPointer;
    } else {
        Cursor().SetCursor(CZorCursor::CURSOR_ARROW);
    }
    return inArea;
}

void CGameArea::FollowScrolling(CPoint pointer) {
    PointerState& state = Game().m_pointer;
    const CPoint moved = m_view->m_ptViewPos - std::exchange(m_input.m_ptLastView, m_view->m_ptViewPos);
    HoldScrollWhileSettling();
    if (m_input.m_bFormationDrag) {
        if (!TurnFormation(pointer)) return Game().GetGroup().GroupCancelMove();
        if (state.mode != PointerMode::PickGuard) return;
    }
    if (!m_input.IsDragging()) return;
    m_input.m_rDrag.right += moved.x;
    m_input.m_rDrag.bottom += moved.y;
    state.SetNormalCursor(CZorCursor::CURSOR_ARROW);
}

void CGameArea::ShowGroundCursor(CPoint pointer, bool explored) {
    if (Game().GetGroup().GetCount() == 0) return Cursor().SetCursor(CZorCursor::CURSOR_ARROW);
    if (!explored) return Cursor().SetCursor(CZorCursor::CURSOR_BLOCKED);

    const PointerState& state = Game().m_pointer;
    if (IsOpenToPointer(pointer)) return state.ShowCursor(CZorCursor::CURSOR_WALK);

    const bool targeting = state.mode == PointerMode::PickPoint || state.mode == PointerMode::PickObject;
    if (targeting && state.iconIndex == PointerState::CUSTOM_ICON) return state.ShowOrderCursor();
    m_input.m_bOverTravelEdge = state.mode == PointerMode::Normal && IsTravelEdge(pointer);
    Cursor().SetCursor(m_input.m_bOverTravelEdge ? CZorCursor::CURSOR_TRAVEL : CZorCursor::CURSOR_BLOCKED);
}

void CGameArea::DetectHover(CGameObject& object, CPoint pointer) {
    if (m_input.m_bOverObject || !IsVisibleArea() || !object.IsOver(pointer) || !m_visibility->IsExplored(pointer))
        return;
    if (std::exchange(m_input.m_idUnderPointer, object.GetId()) != object.GetId()) {
        EndTooltip();
        m_input.m_nTooltipWait = 0;
    }
    if (auto* creature = ObjectAs<CGameSprite>(&object); creature && creature->Orderable(false))
        m_input.m_idUnderPointerTarget = creature->GetTargetId();
    m_input.m_bOverObject = true;
}

void CGameArea::ResetPointerTarget(bool pointerOverArea) {
    if (m_input.m_bOverObject) return;
    if (pointerOverArea) EndTooltip();
    m_input.m_nTooltipWait = 0;
    if (CGameObject* left = FindObject(m_input.m_idUnderPointer)) left->SetCursor(0);
    if (g_pTavoshMivrel->IsTouchUI() && ClockMilliseconds() - m_input.m_nHoverTicks <= TOUCH_HOLD) return;
    m_input.m_idUnderPointer = m_input.m_idPrevUnderPointer = m_input.m_idUnderPointerTarget = NO_OBJECT;
    m_input.m_nHoverTicks = 0;
}

void CGameArea::UpdateCreatureTooltips() {
    CZorGame& game = Game();
    const CGameArea* visible = game.GetVisibleArea();
    if (!visible || !WorldScreen().HighlightEnabled() || !g_pTavoshMivrel->GetVideoMode()->IsFadedIn() ||
        game.m_scene.cutScene)
        return;
    if (!g_pTavoshMivrel->IsTouchUI() && !visible->m_view->m_rectView.PtInRect(visible->m_input.m_ptLastMouse)) return;
    game.ShowCreatureTooltips(true);
    WorldScreen().m_camera.m_nHighlightTicks = HIGHLIGHT_TOOLTIP_TICKS;
}
