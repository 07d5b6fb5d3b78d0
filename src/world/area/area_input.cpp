// The pointer's presses, drags and releases over the area, and the orders that they become.
#include <algorithm>
#include <cmath>
#include <ranges>

#include "app/tavosh_mivrel.h"
#include "foundation/clock.h"
#include "foundation/containers.h"
#include "screens/view/cursor.h"
#include "screens/view/view_host.h"
#include "screens/view/zorbelin.h"
#include "screens/world/button_array.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "video/vid_mode.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/script/group.h"

namespace {

constexpr CPoint NO_POINTER = {-2, -2};
constexpr CPoint NO_PRESS = {-9, -9};
constexpr size_t MAX_NEAR_CANDIDATES = 5;
constexpr int32_t LEAVE_WITH_EDGE_FLAG = 0x10000;

CZorCursor& Cursor() { return *g_pTavoshMivrel->GetObjectCursor(); }
bool IsTouch() { return g_pTavoshMivrel->IsTouchUI(); }
PointerMode Mode() { return Game().m_pointer.mode; }

struct NearCandidate {
    int32_t id = NO_OBJECT;
    int32_t distance = 0;
    float weight = 0;  // by kind, then by how far it lies within the reach of the farthest
};

// Negative when `a` comes first: the larger distance times weight wins, so a candidate right on the point scores
// nothing and goes after every other.
float compare_alt_objects(const NearCandidate& a, const NearCandidate& b) {
    const auto score = [](const NearCandidate& c) { return static_cast<float>(c.distance) * c.weight; };
    return score(b) - score(a);
}

int32_t Distance(CPoint a, CPoint b) { return static_cast<int32_t>(std::hypot(a.x - b.x, a.y - b.y)); }

// The move preview goes with the walking cursor.
void PreviewMove(CPoint point, bool shown) {
    CAIGroup& group = Game().GetGroup();
    shown ? group.GroupDrawMove(point, Game().m_party.formation, CAIGroup::NO_FACING) : group.GroupCancelMove();
}

// Nothing for an object that is too far away. Those with an outline need only come within the radius with its box.
std::optional<int32_t> DistanceWithin(CGameObject& object, CPoint point, int32_t radius) {
    const uint8_t type = object.GetObjectType();
    if (type != CGameObject::TYPE_CONTAINER && type != CGameObject::TYPE_DOOR && type != CGameObject::TYPE_TRIGGER) {
        const int32_t distance = Distance(point, object.GetPos());
        return distance < radius ? std::optional(distance) : std::nullopt;
    }
    const CRect box = static_cast<CGameAIBase&>(object).GetBounding();
    if (std::min(point.x + radius, box.right) <= std::max(point.x - radius, box.left) ||
        std::min(point.y + radius, box.bottom) <= std::max(point.y - radius, box.top))
        return std::nullopt;
    return Distance(point, {(box.left + box.right) / 2, (box.top + box.bottom) / 2});
}

ScrollDirection EdgeAt(CPoint point, CSize screen) {
    const auto x = static_cast<float>(point.x);
    const auto y = static_cast<float>(point.y);
    const float marginX = static_cast<float>(screen.cx) * 0.005f;
    const float marginY = static_cast<float>(screen.cy) * 0.005f;
    const bool top = y <= marginY;
    const bool bottom = y >= static_cast<float>(screen.cy - 1) - marginY;
    if (x <= marginX) {
        return point.y <= screen.cy / 12            ? SCROLL_UP_LEFT
               : point.y >= 11 * screen.cy / 12 - 1 ? SCROLL_DOWN_LEFT
                                                    : SCROLL_LEFT;
    }
    if (x >= static_cast<float>(screen.cx - 1) - marginX)
        return top ? SCROLL_UP_RIGHT : bottom ? SCROLL_DOWN_RIGHT : SCROLL_RIGHT;
    return top ? SCROLL_UP : bottom ? SCROLL_DOWN : SCROLL_NONE;
}

// In the order of the header's neighbours.
enum Edge { NORTH, EAST, SOUTH, WEST };
constexpr int32_t EDGE_FACINGS[] = {8, 12, 0, 4};

std::optional<Edge> TravelEdgeAt(CPoint point, CSize area) {
    constexpr int WIDTH = CSearchBitmap::TRAVEL_WIDTH;
    const CPoint cell = SearchGrid::CellOf(point);
    const CPoint cells = SearchGrid::CellOf({area.cx, area.cy});
    if (cell.x < WIDTH) return WEST;
    if (cell.x >= cells.x - WIDTH) return EAST;
    if (cell.y < WIDTH) return NORTH;
    if (cell.y >= cells.y - WIDTH) return SOUTH;

    const bool left = point.x < area.cx / 3;
    const bool upper = point.y < area.cy / 3;
    if ((!left && point.x <= 2 * area.cx / 3) || (!upper && point.y <= 2 * area.cy / 3)) return std::nullopt;
    return left ? (upper ? NORTH : WEST) : (upper ? EAST : SOUTH);
}

}  // namespace

// ---- Picking

bool CGameArea::IsPointOverObject(CPoint point) {
    m_input.m_bOverObject = false;
    m_input.m_idUnderPointer = m_input.m_idUnderPointerTarget = m_input.m_idPressed = NO_OBJECT;
    m_input.m_nHoverTicks = 0;
    for (const auto list : {CGameObject::LIST_FRONT, CGameObject::LIST_BACK}) {
        for (const int32_t id : Reversed(m_lVertical[list])) {
            if (CGameObject* object = FindObject(id)) DetectHover(*object, point);
        }
    }
    if (!m_input.m_bOverObject) return false;
    // A new pick ends the tooltip's own cursor.
    uint8_t& cursor = Game().m_pointer.tempCursor;
    if (cursor == PointerState::CURSOR_TOOLTIP) cursor = PointerState::CURSOR_BY_SCREEN;
    m_input.m_nHoverTicks = ClockMilliseconds();
    return true;
}

int32_t CGameArea::FindObjectNear(CPoint point, int32_t radius) const {
    if (radius <= 0) return NO_OBJECT;

    std::vector<NearCandidate> candidates;
    int32_t farthest = radius;
    for (const auto list : {CGameObject::LIST_FRONT, CGameObject::LIST_BACK, CGameObject::LIST_FLIGHT}) {
        for (const int32_t id : Reversed(m_lVertical[list])) {
            CGameObject* object = FindObject(id);
            if (!object || object->GetObjectType() == CGameObject::TYPE_NONE || object->GetArea() != this) continue;
            const std::optional<int32_t> distance = DistanceWithin(*object, point, radius);
            const std::optional<float> weight = object->GetPickWeight();
            if (!distance || !weight || candidates.size() == MAX_NEAR_CANDIDATES) continue;
            const uint8_t cost = m_searchMap->GetCost(SearchGrid::CellOf(object->GetPos()), m_terrainTable, 0);
            if (cost == SearchGrid::COST_IMPASSABLE || !object->IsOver(point)) continue;
            candidates.push_back({id, *distance, *weight});
            farthest = std::max(farthest, *distance);
        }
    }
    for (NearCandidate& candidate : candidates)
        candidate.weight *= static_cast<float>(farthest + 1 - candidate.distance) / static_cast<float>(farthest);
    std::ranges::stable_sort(
        candidates, [](const NearCandidate& a, const NearCandidate& b) { return compare_alt_objects(a, b) < 0; });
    return candidates.empty() ? NO_OBJECT : candidates.front().id;
}

void CGameArea::ResetTooltip() {
    m_input.m_nTooltipWait = 0;
    m_input.m_idUnderPointer = NO_OBJECT;
    Game().m_pointer.tempCursor = CZorCursor::CURSOR_ARROW;
}

void CGameArea::ClearInput() {
    ResetTooltip();
    Game().GetGroup().GroupCancelMove();
    Game().m_pointer.tempCursor = PointerState::CURSOR_BY_SCREEN;
    m_input.m_bFormationDrag = false;
    m_input.m_rDrag = AreaInput::NO_DRAG;
}

bool CGameArea::IsOpenToPointer(CPoint point) const {
    int16_t terrain = 0;
    return m_searchMap->GetLOSCost(SearchGrid::CellOf(point), m_terrainTable, terrain, false) !=
           SearchGrid::COST_IMPASSABLE;
}

bool CGameArea::IsTravelEdge(CPoint point) const {
    return (m_header.flags & AreaHeader::FLAG_NO_TRAVEL) == 0 &&
           m_searchMap->GetTerrain(SearchGrid::CellOf(point)) == CSearchBitmap::TERRAIN_TRAVEL &&
           Game().GetButtonArray().m_nState != CZorButtonArray::STATE_NONE && m_visibility->IsExplored(point);
}

// ---- Motion

void CGameArea::OnMouseMove(CPoint point) {
    if (!m_bAreaLoaded) return;
    const CPoint world = point.x == -1 ? NO_POINTER : m_view->GetWorldCoordinates(point);
    m_input.m_nTooltipWait = 0;
    m_input.m_ptLastMouse = point;
    const auto dragTo = [&] {
        const CPoint end = m_view->m_ptViewPos + m_view->m_rectView.Nearest(point) - m_view->m_rectView.TopLeft();
        m_input.m_rDrag.right = end.x;
        m_input.m_rDrag.bottom = end.y;
    };

    const int cursor = Cursor().m_nCurrentCursor;
    if (m_input.m_bFormationDrag && world != NO_POINTER) {
        if (!TurnFormation(world))
            PreviewMove(m_input.m_ptPress, cursor == CZorCursor::CURSOR_WALK || cursor == CZorCursor::CURSOR_TURN);
        if (Mode() == PointerMode::PickGuard && m_input.IsDragging()) dragTo();
    } else {
        if (m_input.m_bDragSelectMode && !m_input.IsDragging()) {
            m_input.m_rDrag = CRect::FromSize(world, {});
            if (Mode() == PointerMode::PickGuard) m_input.m_ptPress = world;
        }
        if (m_input.IsDragging() && world != NO_POINTER) {
            dragTo();
            const bool selects = m_input.IsDragWide();
            PreviewMove(m_input.m_ptPress, !selects && cursor == CZorCursor::CURSOR_WALK);
            Game().m_pointer.SetNormalCursor(selects ? CZorCursor::CURSOR_ARROW : PointerState::CURSOR_BY_SCREEN);
        }
    }
    ScrollAtEdge(point);
}

bool CGameArea::TurnFormation(CPoint pointer) {
    const CPoint anchor = m_input.m_ptPress;
    const bool turns = !AreaInput::IsClick(anchor, pointer);
    Game().m_pointer.SetNormalCursor(turns ? CZorCursor::CURSOR_TURN : PointerState::CURSOR_BY_SCREEN);
    if (!turns) return false;
    if (!m_view->m_rectView.PtInRect(m_input.m_ptLastMouse))
        pointer = m_view->GetWorldCoordinates(m_view->m_rectView.Nearest(m_input.m_ptLastMouse));
    Game().GetGroup().GroupDrawMove(anchor, Game().m_party.formation, anchor + (anchor - pointer));
    return true;
}

void CGameArea::ScrollAtEdge(CPoint point) {
    const CSize screen = {static_cast<int>(CVidMode::SCREENWIDTH * m_view->m_fZoom),
                          static_cast<int>(CVidMode::SCREENHEIGHT * m_view->m_fZoom)};
    if (!CRect::FromSize({}, screen).PtInRect(point) || HoldScrollWhileSettling()) return;
    if (WorldScreen().m_camera.m_nScrollLockId == NO_OBJECT) {
        m_input.m_nEdgeScrollState = EdgeAt(point, screen);
        if (m_input.m_nEdgeScrollState != SCROLL_NONE) {
            Cursor().SetCursor(CZorCursor::CURSOR_SCROLL);
            Cursor().m_nScrollDirection = m_input.m_nEdgeScrollState - SCROLL_UP;
        }
    }
    if (IsTouch() || Game().GetScrollSpeed() == 0) m_input.m_nEdgeScrollState = SCROLL_NONE;
}

bool CGameArea::HoldScrollWhileSettling() {
    if (m_input.m_nInputSettle == 0) return false;
    m_input.m_nEdgeScrollState = SCROLL_NONE;
    m_view->m_nScrollDelay = CZorbelin::SCROLL_DELAY;
    return true;
}

// ---- The action button

void CGameArea::OnActionButtonDown(CPoint point) {
    if (!m_view->m_rectView.PtInRect(point)) return;
    const CPoint world = m_view->GetWorldCoordinates(point);
    if (Mode() == PointerMode::PickGuard && m_input.m_idUnderPointer == NO_OBJECT && !m_visibility->IsExplored(world) &&
        !IsOpenToPointer(world))
        return;
    if (!IsTouch() || m_input.m_bDragSelectMode) m_input.m_rDrag = CRect::FromSize(world, {});

    if (!m_input.m_bOverObject) {
        const auto radius = static_cast<int32_t>(static_cast<float>(Options().m_nSmartRadius) * m_view->m_fZoom);
        if (const int32_t near = FindObjectNear(world, radius); near != NO_OBJECT) {
            m_input.m_bOverObject = true;
            m_input.m_idUnderPointer = near;
        }
    }
    if (m_input.m_bOverObject) m_input.m_idPressed = m_input.m_idUnderPointer;
    m_input.m_ptPress = world;
    if (Cursor().m_nCurrentCursor == CZorCursor::CURSOR_WALK) PreviewMove(world, true);

    CZorButtonArray& bar = Game().GetButtonArray();
    if (Mode() == PointerMode::PickGuard && Game().GetGroup().GetCount() > 0) m_input.m_bFormationDrag = true;
    if (Mode() == PointerMode::Normal && bar.m_nState != bar.m_nLastState) {
        bar.m_nSelectedType = CZorButtonArray::BUTTON_NONE;
        bar.ResetState();
    }
}

void CGameArea::OnActionButtonUp(CPoint point) {
    const PointerMode mode = Mode();
    if (!IsTouch() && mode == PointerMode::PickGuard) m_input.m_bDragSelectMode = false;
    if (m_input.m_bDragSelectMode && !m_input.IsDragging()) return;
    const CPoint world = m_view->GetWorldCoordinates(point);
    m_input.m_rDrag.NormalizeRect();

    if (!m_input.IsDragWide() && world.x != -1) {
        if (m_visibility->IsExplored(m_input.m_ptPress)) Click(world);
    } else if (mode == PointerMode::PickGuard && m_input.GetDragRadius() > 0) {
        GuardPressedPoint(world);
        m_input.m_bDragSelectMode = false;
    } else if (mode == PointerMode::Normal) {
        SelectDragged();
        if (IsTouch()) m_input.m_bDragSelectMode = false;
    }
    if (mode == PointerMode::Normal || mode == PointerMode::PickGuard) Game().GetGroup().GroupCancelMove();
    m_input.m_rDrag = AreaInput::NO_DRAG;
    Game().m_pointer.tempCursor = PointerState::CURSOR_BY_SCREEN;
}

void CGameArea::Click(CPoint release) {
    const CPoint press = m_input.m_ptPress;
    const bool onObject = m_input.m_idPressed != NO_OBJECT && m_input.m_idPressed == m_input.m_idUnderPointer;
    if (Mode() == PointerMode::PickPoint) return OnActionButtonClickGround(press);
    if (onObject) return OnActionButtonClickObject(press);
    if (Mode() == PointerMode::PickGuard) return GuardPressedPoint(release);
    if (Mode() != PointerMode::Normal) return;

    if (IsTouch() && IsTravelEdge(release)) {
        m_input.m_bOverTravelEdge = true;
        OnActionButtonClickTravel(release);
    } else if (!IsTouch() && m_input.m_bOverTravelEdge && (m_header.flags & AreaHeader::FLAG_NO_TRAVEL) == 0) {
        OnActionButtonClickTravel(press);
    } else {
        OnActionButtonClickGround(press);
    }
}

void CGameArea::GuardPressedPoint(CPoint release) {
    CZorGame& game = Game();
    const CPoint press = m_input.m_ptPress;
    game.GetGroup().GroupProtectPoint(press, game.m_party.formation, press + (press - release),
                                      m_input.GetDragRadius());
    m_input.m_bFormationDrag = false;
    game.EndPicking();
}

void CGameArea::SelectDragged() {
    CZorGame& game = Game();
    std::vector<int32_t> ids = game.m_party.members;
    ids.insert(ids.end(), game.m_party.familiars.begin(), game.m_party.familiars.end());
    ids.insert(ids.end(), game.m_party.allies.begin(), game.m_party.allies.end());

    bool first = true;
    for (const int32_t id : ids) {
        auto* creature = FindObject<CGameSprite>(id);
        if (!creature || creature->m_nVisibleTimer <= 0 || creature->GetArea() != this ||
            !creature->DoesIntersect(m_input.m_rDrag) || !creature->Orderable(false))
            continue;
        if (first && !WorldScreen().GetCtrlKey() && !WorldScreen().GetShiftKey()) game.UnselectAll();
        game.SelectCharacter(id, std::exchange(first, false));
    }
    if (!first) game.SelectToolbar();
}

void CGameArea::OnActionButtonClickObject(CPoint point) {
    if (CGameObject* pressed = FindObject(m_input.m_idPressed); pressed && pressed->GetArea() == this)
        pressed->OnActionButton(point);
}

void CGameArea::OnActionButtonClickGround(CPoint point) {
    CZorGame& game = Game();
    PointerState& pointer = game.m_pointer;
    SetupPartyRunning();
    if (pointer.mode == PointerMode::Normal) {
        if (!std::exchange(game.GetGroup().m_bGroupChanged, false) && pointer.lastClick.point == point) return;
        pointer.lastClick = {point};
        WalkGroupTo(point, IsCampaignMode() ? WorldScreen().GetCtrlKey() : WorldScreen().GetShiftKey());
    } else if (pointer.mode == PointerMode::PickPoint) {
        pointer.lastClick = {};
        if (!IsCampaignMode() && !IsOpenToPointer(point)) return;
        const bool casts =
            pointer.iconIndex == CZorCursor::CURSOR_CAST || pointer.iconIndex == PointerState::CUSTOM_ICON;
        if (!casts || game.UseMagicOnGround(point) || IsCampaignMode()) game.EndPicking();
    }
}

void CGameArea::WalkGroupTo(CPoint point, bool append) const {
    CAIGroup& group = Game().GetGroup();
    if (group.GetCount() == 0) return;
    if (!append) group.ClearActions();

    const int16_t formation = group.GetCount() > 1 ? Game().m_party.formation : CAIGroup::FORMATION_NONE;
    if (group.GetCount() > 1 && m_input.m_bFormationDrag) {
        const CPoint start = m_input.m_ptPress;
        const CPoint facing = start + (start - point);
        group.GroupDrawMove(start, formation, facing);
        group.GroupSetTarget(start, append, formation, facing);
    } else {
        group.GroupSetTarget(point, append, formation, CAIGroup::NO_FACING);
    }
}

void CGameArea::OnActionButtonClickTravel(CPoint point) {
    SetupPartyRunning();
    const std::optional<Edge> edge = TravelEdgeAt(point, {m_view->m_nAreaWidth, m_view->m_nAreaHeight});
    if (!edge) return;
    Game().m_pointer.lastClick = {};

    const AreaHeader::Neighbour& neighbour = m_header.neighbours[*edge];
    CAIAction leave(CAIAction::LEAVEAREA, point, EDGE_FACINGS[*edge] + (neighbour.flags & 1 ? LEAVE_WITH_EDGE_FLAG : 0),
                    0);
    leave.m_sString1 = neighbour.area.GetResRefStr();
    Game().GetGroup().GroupAction(leave, true);
    Game().GetGroup().GroupAction(CAIAction(CAIAction::MOVETOPOINT, point, 0, 0), false);
}

void CGameArea::OnActionButtonDblClk(CPoint point) {
    if (!m_view->m_rectView.PtInRect(point)) return;
    CZorGame& game = Game();
    const PointerMode mode = Mode();
    if (mode == PointerMode::Normal) {
        if (uiIsPointOverMenu(g_pTavoshMivrel->m_ptPointer.x, g_pTavoshMivrel->m_ptPointer.y)) return;
        const CPoint world = m_view->GetWorldCoordinates(point);
        m_view->SetViewPosition(world.x - m_view->m_rectView.Width() / 2, world.y - m_view->m_rectView.Height() / 2);
    } else if (mode != PointerMode::PickGuard && game.m_pointer.targetsLeft >= 1) {
        mode == PointerMode::PickPoint ? game.UseMagicOnGround(CZorbelin::NO_POINT) : game.UseMagicOnObject(NO_OBJECT);
        game.SetState(PointerMode::Normal);
        CZorButtonArray& bar = game.GetButtonArray();
        bar.m_nSelectedType = CZorButtonArray::BUTTON_NONE;
        const int32_t previous = bar.m_nLastState;
        bar.SetState(bar.m_nState);
        bar.m_nLastState = previous;
    }
}

// ---- The formation button

void CGameArea::OnFormationButtonDown(CPoint point) {
    if (!m_view->m_rectView.PtInRect(point) || Mode() != PointerMode::Normal) return;
    const CPoint world = m_view->GetWorldCoordinates(point);
    const bool taken = !m_input.IsDragging() && m_visibility->IsExplored(world);
    m_input.m_ptPress = taken ? world : NO_PRESS;
    if (!taken || Game().GetGroup().GetCount() == 0) return;
    if (Cursor().m_nCurrentCursor == CZorCursor::CURSOR_WALK) PreviewMove(world, true);
    m_input.m_bFormationDrag = true;
}

void CGameArea::OnFormationButtonUp(CPoint point) {
    CZorGame& game = Game();
    if (Mode() == PointerMode::Normal) {
        const CPoint world = m_view->GetWorldCoordinates(point);
        const bool click = world.x != -1 && AreaInput::IsClick(m_input.m_ptPress, world);
        if (CGameObject* object = click ? FindObject(m_input.m_idUnderPointer) : nullptr) {
            object->OnFormationButton(world);
        } else if (m_input.m_bFormationDrag) {
            OnActionButtonClickGround(world);
        }
        if (!std::exchange(m_input.m_bFormationDrag, false)) return;
        game.GetGroup().GroupCancelMove();
    } else {
        if (Mode() == PointerMode::PickGuard && m_input.IsDragging()) return;
        game.EndPicking();
    }
    game.m_pointer.tempCursor = PointerState::CURSOR_BY_SCREEN;
}

void CGameArea::SetupPartyRunning() {
    const bool keyHeld = IsCampaignMode() ? WorldScreen().GetShiftKey() : WorldScreen().GetCtrlKey();
    const bool running = keyHeld != static_cast<bool>(Options().m_bAlwaysRun);
    for (const int32_t id : Game().GetGroup().GetGroupList()) {
        auto* member = FindObject<CGameSprite>(id);
        if (member && member->m_animation && member->m_movement.forcedMoveScale == 0)
            member->m_animation->SetRunning(running, running);
    }
}
