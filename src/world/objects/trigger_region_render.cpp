// A region's outline, its icon, and the effects of a portal.
#include <cmath>

#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "foundation/random.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/menu_stack.h"
#include "ui/menu_store.h"
#include "video/draw.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/trigger_region.h"
#include "world/visuals/portal_effects.h"

namespace {

constexpr uint32_t COLOR_REGION = 0xFF0000;
constexpr uint32_t ARROW_TINT = 0x2000FF;
constexpr uint8_t SPARKLE_INTERVAL = 6;  // frames
constexpr uint8_t PORTAL_CYCLE = 30;
constexpr const char* PORTAL_EFFECT = "EF03TPR3";

// The arrows' sequences.
enum PinSide { PIN_RIGHT = 0, PIN_LEFT = 4, PIN_BOTTOM = 6 };

struct Pin {
    PinSide side;
    CPoint center;
};

CSize InWindow(CSize size) {
    return {static_cast<int>(std::lround(DrawTransformToScreenW(static_cast<float>(size.cx)))),
            static_cast<int>(std::lround(DrawTransformToScreenH(static_cast<float>(size.cy))))};
}

CSize MenuSize(const char* name) {
    const uiMenu* menu = findMenu(name);
    return menu ? InWindow({menu->width, menu->height}) : CSize();
}

// An icon that a sidebar's button or the quick-loot bar would hide moves out beside it. All in window pixels.
std::optional<Pin> FindPin(CPoint at, CSize icon, CSize screen) {
    if (uiIsHidden()) return std::nullopt;
    if (uiIsMenuOnStack("WORLD_QUICKLOOT")) {
        const CSize loot = MenuSize("WORLD_QUICKLOOT");
        const int lowest = screen.cy - loot.cy - icon.cy;
        const int highest = lowest - MenuSize("WORLD_ACTIONBAR_TOUCH").cy;
        if (at.y > highest && at.y <= lowest && std::abs(at.x - screen.cx / 2) < loot.cx / 2)
            return Pin{PIN_BOTTOM, {at.x - icon.cx / 2, highest}};
    }
    if (LuaGetGlobal<int>("rightSidebarToggle") == 0 && uiIsMenuOnStack("WORLD_SIDEBAR_RIGHT_BUTTON")) {
        const int edge = screen.cx - icon.cx - MenuSize("WORLD_SIDEBAR_RIGHT_BUTTON").cx;
        if (at.x > edge && at.x < screen.cx + icon.cx) return Pin{PIN_RIGHT, {edge, at.y + icon.cy / 2}};
    }
    if (LuaGetGlobal<int>("leftSidebarToggle") == 0 && uiIsMenuOnStack("WORLD_SIDEBAR_LEFT_BUTTON")) {
        const int edge = icon.cx + MenuSize("WORLD_SIDEBAR_LEFT_BUTTON").cx;
        if (at.x > -icon.cx && at.x < edge) return Pin{PIN_LEFT, {edge, at.y + icon.cy / 2}};
    }
    return std::nullopt;
}

void RenderAround(CVidCell& cell, CPoint center, uint32_t flags) {
    CSize size;
    if (!cell.GetCurrentFrameSize(size)) return;
    const CRect rect = CRect::FromSize(center - CPoint{size.cx / 2, size.cy / 2}, size);
    cell.RenderScaled(rect, rect, flags);
}

}  // namespace

void CGameTrigger::Render(CGameArea* area, CVidMode*) {
    if (const std::optional<uint32_t> color = GetOutlineColor()) {
        m_outline.Draw(area->GetView(), *color);
    } else if (IsPortal() && (m_trap.armed & PORTAL_SHOWN) != 0 && !WorldScreen().m_pause.m_bPaused) {
        m_bSparkleDue |= m_nSparkleStep % SPARKLE_INTERVAL == 0;
        m_bPortalEffectDue |= m_nSparkleStep == 0;
        m_nSparkleStep = (m_nSparkleStep + 1) % PORTAL_CYCLE;
    }

    const std::optional<int> sequence = ShowsIcon() ? GetIconSequence() : std::nullopt;
    if (!sequence) return;
    const bool entrance = sequence == CZorCursor::CURSOR_ENTRANCE;
    CPoint anchor = m_outline.Center() + CPoint{0, entrance ? 30 : 0};
    if (!entrance && m_outline.bounds.PtInRect(m_trap.launchPoint)) anchor = m_trap.launchPoint;

    CVidCell icon("CURSICON");
    icon.SequenceSet(*sequence);
    if (CPoint hotSpot; icon.GetCurrentCenterPoint(hotSpot)) anchor = anchor - hotSpot;
    if ((entrance || sequence == CZorCursor::CURSOR_TRAVEL) && RenderPinnedIcon(icon, anchor)) return;
    RenderIcon(*sequence, anchor + CPoint{4, 4});
}

std::optional<uint32_t> CGameTrigger::GetOutlineColor() const {
    const bool showAll = Game().m_presentation.showAllRegions;
    if (IsProximity()) {
        if (HasKnownTrap() && IsUnderPointer() && WaitingOrder() == CZorCursor::CURSOR_THIEVE) return COLOR_ACTIONABLE;
        if (m_nOutlineTicks > 0) return COLOR_TRAPPED;
        return showAll ? std::optional(COLOR_REGION) : std::nullopt;
    }
    const bool pointedAt =
        IsUnderPointer() && Game().m_pointer.mode == PointerMode::Normal && IsActive() && HasFlag(FLAG_OUTLINED);
    if (!showAll && !pointedAt) return std::nullopt;
    return m_nCursor == CZorCursor::CURSOR_TAKE ? COLOR_PLAIN : COLOR_REGION;
}

std::optional<int> CGameTrigger::GetIconSequence() const {
    if (!IsActive() || (m_nCursor == CZorCursor::CURSOR_PORTAL && (m_trap.armed & PORTAL_SHOWN) == 0))
        return std::nullopt;
    if (HasKnownTrap()) return CZorCursor::CURSOR_DISARM;
    const bool givesTrapAway = IsTrapped() ? !IsTravel() : IsProximity() || HasFlag(FLAG_TRAP_FINDABLE);
    if (givesTrapAway || m_nCursor == CZorCursor::CURSOR_ARROW) return std::nullopt;
    return static_cast<int>(m_nCursor);
}

bool CGameTrigger::RenderPinnedIcon(CVidCell& icon, CPoint anchor) const {
    const CZorbelin& view = m_pArea->GetView();
    const CSize screen = InWindow(CVidMode::GetScreenRect().Size());
    CSize size;
    if (!icon.GetCurrentFrameSize(size) || view.m_rectView.Width() <= 0 || view.m_rectView.Height() <= 0) return false;
    const CPoint shown = view.WorldToRendered(anchor);
    const auto scaled = [](int value, int to, int from) {
        return static_cast<int>(std::lround(static_cast<double>(value) * to / from));
    };
    const std::optional<Pin> pin = FindPin(
        {scaled(shown.x, screen.cx, view.m_rectView.Width()), scaled(shown.y, screen.cy, view.m_rectView.Height())},
        size, screen);
    if (!pin) return false;

    CVidCell arrow(CZorCursor::ARROWS);
    arrow.SequenceSet(pin->side);
    arrow.SetTintColor(ARROW_TINT);
    const CPoint beside = pin->side == PIN_BOTTOM ? CPoint{0, -6 - size.cy}
                                                  : CPoint{(pin->side == PIN_LEFT ? 1 : -1) * (12 + size.cx), 0};
    const DrawStateScope state;
    DrawOrtho11Begin();
    RenderAround(icon, pin->center, 0);
    RenderAround(arrow, pin->center + beside, RENDER_TINT);
    DrawOrtho11End();
    return true;
}

void CGameTrigger::ShowPortalEffects() {
    const std::vector<CPoint>& rim = m_outline.points;
    if (std::exchange(m_bSparkleDue, false) && !rim.empty())
        ShowTravelSparkle(*m_pArea, rim[rim.size() * Rand() >> 15]);
    if (!std::exchange(m_bPortalEffectDue, false)) return;
    CSize size;
    CVidCell(PORTAL_EFFECT).GetCurrentFrameSize(size);
    ShowPortalEffect(*m_pArea, PORTAL_EFFECT, IsCampaignMode() ? m_outline.Center() : m_pos - CPoint{size.cx, size.cy},
                     m_nHeight);
}
