#include "ui/draw/tooltip.h"

#include "foundation/engine_settings.h"
#include "sound/sound.h"
#include "ui/draw/sliced_frame.h"
#include "ui/host.h"
#include "ui/interaction.h"
#include "ui/item_text.h"
#include "ui/menu_store.h"
#include "ui/placement.h"
#include "video/draw.h"
#include "video/vid_mode.h"

namespace {

constexpr int EDGE_MARGIN = 7;
constexpr int FRAME_MARGIN = 30;
constexpr int UNWRAPPED = 4096;
constexpr CSize SMALLEST_TEXT{64, 32};
constexpr int MEASURING_POINT = 12;
constexpr int DRAWING_POINT = 14;  // and less, until it fits
constexpr int CAMPAIGN_POINT = 19;

// Everything is worked out while the item is drawn: later it may be gone, or have been a list's passing copy.
struct ItemTooltip {
    CString text;
    CPoint point;
    int placement = TOOLTIP_AT_POINT;
    CRect anchor;
    CRect bounds;
    int alpha = 0;

    void Draw() const { uiDrawTooltip(point.x, point.y, text, placement, anchor, bounds, alpha); }
};

std::vector<ItemTooltip> g_forcedTooltips;
std::unique_ptr<CSound> g_tooltipSnd;

Font* TooltipFont() { return fontLoad(IsCampaignMode() ? "BOOKMANI" : "TOOLTIP"); }
int PointSize(int usual) { return IsCampaignMode() ? CAMPAIGN_POINT : usual; }
int DefaultPlacement() { return IsCampaignMode() ? TOOLTIP_ABOVE : TOOLTIP_RIGHT; }

CRect BoundsOf(const CString& itemName) {
    const CRect screen = CVidMode::GetScreenRect();
    if (itemName.IsEmpty()) return screen;
    const uiItem* item = uiFindItem(itemName.c_str());
    return item ? uiPlaceItem(*item, screen) : CRect();
}

int CenteredLeft(const CRect& anchor, int width) { return anchor.CenterPoint().x - width / 2; }

// To the left of the anchor, else to its right, else below it.
CRect findTooltipRect(const CRect& anchor, const CRect& bounds, CSize size) {
    if (anchor.left - size.cx > bounds.left + EDGE_MARGIN)
        return CRect::FromSize({anchor.left - size.cx, anchor.top}, size);
    if (anchor.right + size.cx < bounds.right - EDGE_MARGIN) return CRect::FromSize({anchor.right, anchor.top}, size);
    return CRect::FromSize({CenteredLeft(anchor, size.cx), anchor.bottom}, size);
}

void DrawArmedTooltip() {
    const uiTooltipState& state = tooltipState;
    if (state.characterId != 0) {
        uiGetHost().RenderCharacterTooltip(state.characterId, CString(state.text));
    } else if (state.targetRect.IsRectEmpty()) {
        uiDrawTooltip(-1, -1, state.text, DefaultPlacement(), state.itemRect, BoundsOf(state.constrainTo));
    } else {
        uiDrawTooltip(state.text, state.targetRect);
    }
}

}  // namespace

void uiSetCharacterTooltip(const CString& text, int32_t characterId) {
    LuaSetGlobal("currentCharacterTooltip", text);
    tooltipState = {.text = text, .characterId = characterId};
}

CRect uiPlaceTooltip(CPoint point, CSize size, int placement, const CRect& anchor, const CRect& bounds) {
    const int limit = bounds.right - EDGE_MARGIN;
    const int centered = CenteredLeft(anchor, size.cx);
    const auto at = [&](CPoint corner, bool fits = true) {
        return fits && corner.x + size.cx < limit ? CRect::FromSize(corner, size)
                                                  : findTooltipRect(anchor, bounds, size);
    };

    switch (placement) {
        case TOOLTIP_BELOW: return at({centered, anchor.bottom});
        case TOOLTIP_RIGHT: return at({anchor.right, anchor.top});
        case TOOLTIP_ABOVE:
            return at({centered, anchor.top - size.cy},
                      centered >= bounds.left && anchor.top >= size.cy && anchor.top <= bounds.bottom);
        default: break;
    }
    const int top = point.y - size.cy;
    return CRect::FromSize({point.x + size.cx < limit ? point.x : point.x - size.cx,
                            top > bounds.top + EDGE_MARGIN ? top : EDGE_MARGIN + 1},
                           size);
}

void uiDrawTooltip(int x, int y, const CString& text, int placement, const CRect& anchor, const CRect& bounds,
                   int alpha) {
    if (text.IsEmpty()) return;
    if (tooltipState.text != tooltipState.lastText) {
        tooltipState.lastText = tooltipState.text;
        if (g_tooltipSnd) g_tooltipSnd->Play();
    }

    Font* font = TooltipFont();
    const int point = PointSize(uiZoomedPointSize(MEASURING_POINT));
    const CSize size{std::max(SMALLEST_TEXT.cx, fontStringLength(font, UNWRAPPED, text, point)),
                     std::max(SMALLEST_TEXT.cy, fontStringHeight(font, UNWRAPPED, text, point))};
    uiDrawTooltip(text, uiPlaceTooltip({x, y}, size, placement, anchor, bounds), alpha);
}

void uiDrawTooltip(const CString& text, const CRect& rect, int alpha, uint32_t color) {
    constexpr int TOP_MARGIN = 5;
    if (text.IsEmpty()) return;

    // The campaign's tooltips are bare text with a shadow.
    const bool framed = !IsCampaignMode();
    const int margin = framed ? FRAME_MARGIN : 0;
    const CRect frame{rect.left - margin, rect.top - TOP_MARGIN, rect.right, rect.bottom};
    if (framed) uiDrawSlicedTooltip(frame, alpha, frame);

    const CRect box = rect - CPoint{margin / 2, TOP_MARGIN / 2};
    const int alignH = editorMode ? FONT_ALIGN_START : FONT_ALIGN_CENTER;
    const DrawStateScope scope;
    DrawColor(WithAlpha(color, alpha));
    fontDraw(text, box, box, TooltipFont(),
             {.alignH = alignH | FONT_FIT_BOX,
              .alignV = FONT_ALIGN_CENTER | FONT_FIT_BOX,
              .point = PointSize(uiZoomedPointSize(DRAWING_POINT)),
              .shadow = !framed});
}

void uiAdvanceTooltipClock() {
    const uint32_t delay = uiGetHost().GetSettings().tooltipDelay;
    tooltipState.ready = delay != uiSettings::TOOLTIPS_OFF && ++tooltipState.frames > delay;
}

void drawTooltipFromItem(const uiItem& item, const CRect& rect, int alpha) {
    item.PublishInstanceId();
    ItemTooltip tooltip{.text = uiVariantAsString(item.tooltip).value_or(""),
                        .placement = item.tooltipPosition != 0 ? item.tooltipPosition : DefaultPlacement(),
                        .anchor = rect,
                        .bounds = BoundsOf(uiVariantAsString(item.tooltipConstrainTo).value_or("")),
                        .alpha = alpha};
    const int width =
        fontStringLength(TooltipFont(), UNWRAPPED, tooltip.text, PointSize(MEASURING_POINT)) + FRAME_MARGIN;
    tooltip.point = {rect.right + width > CVidMode::SCREENWIDTH ? rect.left - width : rect.right, rect.bottom};

    if (item.tooltipTop) {
        g_forcedTooltips.push_back(std::move(tooltip));
    } else {
        tooltip.Draw();
    }
}

void uiHandleTooltip() {
    if (!tooltipState.text.IsEmpty()) DrawArmedTooltip();
    for (const ItemTooltip& tooltip : g_forcedTooltips) tooltip.Draw();
    g_forcedTooltips.clear();
}

void uiCreateTooltipSound() { g_tooltipSnd = std::make_unique<CSound>("PAPER", 0, SOUND_CHANNEL_INTERFACE); }

void uiDestroyTooltipSound() { g_tooltipSnd.reset(); }
