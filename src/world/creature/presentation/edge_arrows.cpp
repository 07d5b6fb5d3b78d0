// The arrows at the edge of the view that point to a party member, or to a tracked creature, outside it.
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/menu_stack.h"
#include "ui/menu_store.h"
#include "video/cell.h"
#include "video/draw.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

constexpr int SIDEBAR_MARGIN = 80;
constexpr int LEVEL_ALL = 6;

struct Margins {
    int left = 0;
    int right = 0;
    int bottom = 0;
};

// The cell's sequence for each side: its eight directions, none for a creature in view.
std::optional<uint16_t> ArrowDirection(CPoint at, const CRect& region) {
    const bool above = at.y<region.top, below = at.y> region.bottom;
    if (at.x < region.left) return above ? 3 : below ? 5 : 4;
    if (at.x > region.right) return above ? 1 : below ? 7 : 0;
    if (above) return 2;
    if (below) return 6;
    return std::nullopt;
}

CSize MenuSize(const char* name) {
    const uiMenu* menu = findMenu(name);
    if (!menu) return {};
    return {static_cast<int>(DrawTransformToScreenW(static_cast<float>(menu->width))),
            static_cast<int>(DrawTransformToScreenH(static_cast<float>(menu->height)))};
}

// Where a menu ends on the right, as its script places it.
int MenuRight(const char* name) {
    const uiMenu* menu = findMenu(name);
    return menu ? static_cast<int>(DrawTransformToScreenW(static_cast<float>(menu->offsetX + menu->width))) : 0;
}

// Away from the sidebars' buttons and the quick-loot bar. In window pixels.
CPoint ClearOfInterface(CPoint at) {
    if (uiIsHidden()) return at;
    const CSize screen{static_cast<int>(DrawTransformToScreenW(CVidMode::SCREENWIDTH)),
                       static_cast<int>(DrawTransformToScreenH(CVidMode::SCREENHEIGHT))};
    if (uiIsMenuOnStack("WORLD_SIDEBAR_LEFT_BUTTON") && LuaGetGlobal<int>("leftSidebarToggle") != 0)
        at.x = std::max(at.x, MenuRight("WORLD_SIDEBAR_LEFT_BUTTON"));
    if (uiIsMenuOnStack("WORLD_SIDEBAR_RIGHT_BUTTON") && LuaGetGlobal<int>("rightSidebarToggle") != 0)
        at.x = std::min(at.x, screen.cx - MenuSize("WORLD_SIDEBAR_RIGHT_BUTTON").cx);
    if (uiIsMenuOnStack("WORLD_QUICKLOOT")) {
        const CSize loot = MenuSize("WORLD_QUICKLOOT");
        const int barTop = screen.cy - loot.cy - MenuSize("WORLD_ACTIONBAR_TOUCH").cy;
        if (at.y > barTop && std::abs(at.x - screen.cx / 2) < loot.cx / 2) at.y -= loot.cy;
    }
    return at;
}

}  // namespace

namespace {

// Where the arrow goes and which way it points, or nothing while the creature can be seen.
struct EdgeArrow {
    uint16_t direction = 0;
    CPoint at;
};

std::optional<EdgeArrow> FindEdgeArrow(CGameSprite& creature, CGameArea& area, const Margins& margins, int belowLift) {
    const CZorbelin& view = area.GetView();
    const CRect& screen = view.m_rectView;
    CRect region = CRect::FromSize(view.m_ptViewPos, screen.Size());
    region.DeflateRect(margins.left, 0, margins.right, margins.bottom);
    if (creature.m_animation) {
        CRect fx;
        CPoint reference;
        creature.m_animation->CalculateFxRect(fx, reference, creature.m_nHeight);
        // The figure as it is drawn: on the area's height there, and lifted by its own.
        const CPoint foot = creature.GetPos();
        const CPoint drawn = {foot.x, foot.y + area.GetHeightOffset(foot, creature.GetVertListType())};
        const CRect bounds =
            creature.m_animation->CalculateGCBoundsRect(drawn, reference, creature.m_nHeight, fx.Size());
        if (bounds.Intersects(region)) return std::nullopt;
    }
    CRect judged = region;
    judged.bottom -= belowLift;
    const CPoint foot = creature.GetPos();
    const std::optional<uint16_t> direction = ArrowDirection({foot.x, foot.y + creature.m_nHeight}, judged);
    if (!direction) return std::nullopt;

    const CPoint projected = view.WorldToRendered(foot);
    EdgeArrow arrow{*direction, projected};
    if (*direction >= 1 && *direction <= 3) arrow.at.y = screen.top;
    if (*direction >= 5 && *direction <= 7) arrow.at.y = screen.bottom - margins.bottom;
    if (*direction >= 3 && *direction <= 5) arrow.at.x = screen.left + margins.left;
    if (*direction <= 1 || *direction == 7) arrow.at.x = screen.right - margins.right;
    return arrow;
}

uint32_t ArrowTint(const CGameSprite& creature) {
    const SpriteHighlight& flash = creature.m_highlight;
    const uint32_t color = flash.m_bDeathFlashPending && flash.m_nColorCycle > 0
                               ? flash.m_rgbCycle
                               : creature.m_marking.m_marker.m_rgbColor;
    return CVidMode::ApplyFadeAmount(color);
}

bool MayShowArrow(const CGameSprite& creature, const CGameArea* area) {
    const SpritePresence& presence = creature.m_presence;
    return area && creature.GetArea() == area && presence.m_bActive && presence.m_bActiveAI &&
           presence.m_bActiveImprisonment && !creature.GetActiveStats().HasState(STATE_DEAD);
}

Margins SideMargins(const CGameArea& area) {
    const int margin = static_cast<int>(SIDEBAR_MARGIN * area.GetView().m_fZoom);
    const bool shown = !uiIsHidden();
    return {shown && LuaGetGlobal<int>("sidebarVisible.LEFT") != 0 ? margin : 0,
            shown && LuaGetGlobal<int>("sidebarVisible.RIGHT") != 0 ? margin : 0, 0};
}

}  // namespace

void CGameSprite::RenderDamageArrow(CGameArea* area, CVidMode*) {
    if (!MayShowArrow(*this, area) || Game().GetCharacterPortraitNum(GetId()) < 0) return;
    if (Game().m_campaign.m_hostRuleFlag && InSession() && m_nOwnerPlayerId != LocalPlayerId()) return;

    int level = static_cast<int>(Options().m_locatorFeedBackLevel);
    if (Game().m_scene.cutScene || Game().m_gameSave.m_mode == CGameSave::MODE_CUTSCENE_LIGHT) {
        level = 1;
    } else if (WorldScreen().HighlightEnabled()) {
        level = LEVEL_ALL;
    }
    const bool flashing =
        m_highlight.m_bDeathFlashPending && m_highlight.m_nColorCycle != 0 && UpdateCounter() % 20 >= 10;
    const bool hovered = area->m_input.m_idUnderPointer == GetId();
    const bool shown = (level == 2 && flashing) || (level == 3 && (flashing || hovered)) || (level >= 4 && level <= 6);
    if (!shown) return;

    Margins margins = SideMargins(*area);
    int belowLift = 0;
    if (IsCampaignMode()) {
        // The campaign's bar lies along the bottom instead of the sides.
        margins = {0, 0, static_cast<int>(SIDEBAR_MARGIN * area->GetView().m_fZoom)};
        belowLift = margins.bottom;
    }
    const std::optional<EdgeArrow> arrow = FindEdgeArrow(*this, *area, margins, belowLift);
    if (!arrow) return;

    CVidCell& cell = Game().GetArrowCell();
    cell.SequenceSet(arrow->direction);
    cell.SetTintColor(ArrowTint(*this));
    DrawOrtho11Begin();
    const CPoint at = ClearOfInterface({static_cast<int>(XScreenToZoomed(static_cast<float>(arrow->at.x))),
                                        static_cast<int>(YScreenToZoomed(static_cast<float>(arrow->at.y)))});
    cell.Render(at.x, at.y, CRect{-(1 << 20), -(1 << 20), 1 << 20, 1 << 20}, RENDER_TINT);
    DrawOrtho11End();
}

void CGameSprite::RenderTrackingArrow(CGameArea* area, CVidMode*) {
    if (!MayShowArrow(*this, area)) return;
    const std::optional<EdgeArrow> arrow = FindEdgeArrow(*this, *area, SideMargins(*area), 0);
    if (!arrow) return;
    CVidCell& cell = Game().GetArrowCell();
    cell.SequenceSet(arrow->direction);
    cell.SetTintColor(ArrowTint(*this));
    cell.Render(arrow->at.x, arrow->at.y, area->GetView().m_rectView, RENDER_TINT);
}
