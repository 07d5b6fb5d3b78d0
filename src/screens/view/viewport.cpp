// CZorbelin: which part of the area is shown where, and the conversions between the two.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "res/wed.h"
#include "screens/view/cursor.h"
#include "screens/view/view_host.h"
#include "screens/view/zorbelin.h"
#include "ui/input.h"
#include "ui/menu_stack.h"

namespace {

enum class Fit { Free, Clamped, Centred };

bool Touches(const CRect& rect, CPoint point) {
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

// The size of an item or a menu in world pixels, while `menu` is open. The scripts may have their own idea of it.
CSize SizeWhileOpen(const char* menu, const char* item, float zoom) {
    if (!uiIsMenuOnStack(menu)) return {};
    const LuaStackGuard guard;
    if (!LuaPushFunction(g_lua, "Zorbelin_GetArea")) return {};
    LuaPush(g_lua, item);
    if (!LuaProtectedCall(g_lua, 1, 4)) return {};
    const auto zoomed = [zoom](int index) { return int(float(int16_t(LuaToInt(g_lua, index))) * zoom); };
    return {zoomed(-2), zoomed(-1)};
}

int BottomMenusHeight(float zoom, const ViewOptions& options) {
    if (!uiIsMenuOnStack("WORLD_ACTIONBAR")) return 0;
    if (IsCampaignMode()) {
        const char* bar = options.touchActionBar ? "WORLD_ACTIONBAR_LEFT_TABLET" : "WORLD_ACTIONBAR_LEFT";
        return SizeWhileOpen(bar, bar, zoom).cy;
    }
    const CSize above = uiIsMenuOnStack("WORLD_DIALOG") ? SizeWhileOpen("WORLD_DIALOG", "worldDialogBackground", zoom)
                                                        : SizeWhileOpen("WORLD_MESSAGES", "messagesRect", zoom);
    return SizeWhileOpen("WORLD_ACTIONBAR", "WORLD_ACTIONBAR", zoom).cy + above.cy;
}

// How far the view may reach beyond each edge of the area.
CRect Margins(CSize view, float zoom, const ViewOptions& options, const ViewScreen& screen) {
    if (options.showBlackSpace || screen.autoZooming) return {view.cx / 2, view.cy / 2, view.cx / 2, view.cy / 2};
    if (uiIsHidden()) return {};
    return {SizeWhileOpen("LEFT_SIDEBAR", "leftSidebarBackground", zoom).cx, 0,
            SizeWhileOpen("RIGHT_SIDEBAR", "rightSidebarBackground", zoom).cx,
            screen.areaMapActive ? 0 : BottomMenusHeight(zoom, options)};
}

// A `highest` below 0 means that the area is smaller than the view, which is then centred on it.
Fit FitAxis(int& position, int lowest, int highest, int64_t& exact, int* destination) {
    Fit fit = Fit::Free;
    if (position < lowest) {
        position = lowest;
        fit = Fit::Clamped;
    }
    if (position > highest) {
        position = highest < 0 ? highest / 2 : highest;
        fit = highest < 0 ? Fit::Centred : Fit::Clamped;
        if (destination) *destination = position;
    }
    if (fit != Fit::Free) exact = int64_t(position) * CZorbelin::POS_EXACT_MULTIPLIER;
    return fit;
}

void RedirectEdgeScroll(uint8_t direction) {
    ViewHost& host = ViewHost::Current();
    host.SetEdgeScroll(direction);
    CZorCursor* cursor = host.GetCursor();
    if (!cursor) return;
    if (direction == SCROLL_BLOCKED) {
        cursor->SetCursor(CZorCursor::CURSOR_BLOCKED);
    } else {
        cursor->m_nScrollDirection = direction - SCROLL_UP;
    }
}

// Edge scrolling stops at the area's edge, and loses its part along an axis on which the area is centred.
void SteerEdgeScroll(Fit horizontal, Fit vertical, bool scrollLocked) {
    constexpr uint8_t WITHOUT_SIDEWAYS[] = {SCROLL_NONE, SCROLL_NONE, SCROLL_UP,      SCROLL_BLOCKED, SCROLL_DOWN,
                                            SCROLL_NONE, SCROLL_DOWN, SCROLL_BLOCKED, SCROLL_UP};
    constexpr uint8_t WITHOUT_UP_AND_DOWN[] = {SCROLL_NONE,    SCROLL_BLOCKED, SCROLL_RIGHT, SCROLL_NONE, SCROLL_RIGHT,
                                               SCROLL_BLOCKED, SCROLL_LEFT,    SCROLL_NONE,  SCROLL_LEFT};
    const auto steer = [](const uint8_t(&changes)[SCROLL_BLOCKED]) {
        const uint8_t direction = ViewHost::Current().GetEdgeScroll();
        if (direction < SCROLL_BLOCKED && changes[direction] != SCROLL_NONE) RedirectEdgeScroll(changes[direction]);
    };
    const Fit last = vertical == Fit::Free ? horizontal : vertical;
    if (last == Fit::Clamped && !scrollLocked) RedirectEdgeScroll(SCROLL_BLOCKED);
    if (horizontal == Fit::Centred) steer(WITHOUT_SIDEWAYS);
    if (vertical == Fit::Centred) steer(WITHOUT_UP_AND_DOWN);
}

}  // namespace

bool CZorbelin::InitViewPort(const CRect& rect) {
    if (!m_pTileSets[0]) return false;
    DetachVRamRect();
    m_rectScreen = m_rectView = rect;
    m_bViewChanged = true;
    m_nVisibleCols = rect.Width() / CResWED::TILE_SIZE + 1;
    m_nVisibleRows = rect.Height() / CResWED::TILE_SIZE + 1;
    m_ptViewPos = m_ptRendered = {};
    ResetExactPosition();
    m_nFirstCol = m_nFirstRow = m_nTileOffsetX = m_nTileOffsetY = 0;
    m_bRefreshVRamRect = m_bViewReady = true;
    return true;
}

bool CZorbelin::SetViewPort(const CRect& rect) {
    if (!m_pTileSets[0]) return false;
    const CPoint oldCorner = m_rectView.TopLeft();
    m_rectScreen = rect;
    m_rectView = GetZoomedScreen();
    if (m_ptScrollDest != NO_POINT && m_ptScrollDest != m_ptRendered)
        m_ptScrollDest += m_rectView.TopLeft() - oldCorner;
    m_bViewChanged = true;
    return true;
}

bool CZorbelin::RequestRect(int, int, int, int) { return true; }

bool CZorbelin::ScrollingRequestRect(int, int, int, int, int) { return true; }

CRect CZorbelin::GetZoomedScreen() const {
    const auto zoomed = [this](int edge) { return int(float(edge) * m_fZoom); };
    return {zoomed(m_rectScreen.left), zoomed(m_rectScreen.top), zoomed(m_rectScreen.right),
            zoomed(m_rectScreen.bottom)};
}

void CZorbelin::FitViewPosition(int& x, int& y, const CRect& view) {
    const ViewScreen screen = ViewHost::Current().Screen();
    const CRect margin = Margins(view.Size(), m_fZoom, ViewHost::Current().Options(), screen);
    const bool scrolling = m_ptScrollDest != NO_POINT;
    const Fit horizontal = FitAxis(x, -margin.left, m_nAreaWidth + margin.right - view.Width(), m_ptExact.x,
                                   scrolling ? &m_ptScrollDest.x : nullptr);
    const Fit vertical = FitAxis(y, -margin.top, m_nAreaHeight + margin.bottom - view.Height(), m_ptExact.y,
                                 scrolling ? &m_ptScrollDest.y : nullptr);
    SteerEdgeScroll(horizontal, vertical, screen.scrollLocked);
}

void CZorbelin::SetViewPosition(int x, int y, bool setExact) {
    MoveTo({x, y});
    if (setExact) ResetExactPosition();
}

void CZorbelin::MoveTo(CPoint position) {
    FitViewPosition(position.x, position.y, m_rectView);
    m_ptViewPos = position;
    m_bViewMoved = true;
}

void CZorbelin::ResetExactPosition() {
    m_ptExact = {int64_t(m_ptViewPos.x) * POS_EXACT_MULTIPLIER, int64_t(m_ptViewPos.y) * POS_EXACT_MULTIPLIER};
}

CPoint CZorbelin::GetScreenCoordinates(CPoint world) const {
    const CPoint offset = m_ptViewPos - m_rectView.TopLeft();
    return Touches(m_rectView + offset, world) ? world - offset : NO_POINT;
}

CPoint CZorbelin::GetWorldCoordinates(CPoint screen) const {
    if (!Touches(m_rectView, screen)) return NO_POINT;
    const ViewScreen state = ViewHost::Current().Screen();
    if (!state.touchUI && uiIsPointOverMenu(state.pointer.x, state.pointer.y)) return NO_POINT;
    return screen + m_ptViewPos - m_rectView.TopLeft();
}

CPoint CZorbelin::ScreenToViewport(CPoint point) const {
    if (m_rectScreen.IsRectEmpty()) return {};
    const CPoint inside = point - m_rectScreen.TopLeft();
    return {std::max(0, m_rectView.left + int(int64_t(inside.x) * m_rectView.Width() / m_rectScreen.Width())),
            std::max(0, m_rectView.top + int(int64_t(inside.y) * m_rectView.Height() / m_rectScreen.Height()))};
}
