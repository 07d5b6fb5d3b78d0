#include "ui/draw/item_layers.h"

#include "foundation/containers.h"
#include "ui/draw/icon.h"
#include "ui/draw/shapes.h"
#include "ui/draw/sliced_frame.h"
#include "ui/draw/tooltip.h"
#include "ui/host.h"
#include "ui/menu_stack.h"
#include "ui/menu_store.h"
#include "ui/placement.h"
#include "ui/scrolling.h"
#include "video/cell.h"

namespace {

void DrawFrame(const ItemDrawing& drawing) {
    const uiItem& item = drawing.item;
    const int alpha = item.rectangleOpacity ? uiClampAlpha(uiVariantAsInt(item.rectangleOpacity)) : drawing.alpha;
    uiDrawSlicedRect(item.rectangle - 1, drawing.rect, alpha, drawing.clip);
}

void DrawGameContent(const ItemDrawing& drawing) {
    constexpr uint32_t UNCLICKABLE_SHADE = 0xAA000000;
    const uiItem& item = drawing.item;
    const CRect& rect = drawing.rect;
    uiHost& host = uiGetHost();

    if (item.portrait) {
        host.RenderPortrait(rect, uiVariantAsInt(item.portrait));
        if (!uiIsTrueOrAbsent(item.clickable)) DrawFill(rect, UNCLICKABLE_SHADE, rect);
    }
    if (item.healthbar) host.RenderHealthbar(rect, uiVariantAsInt(item.healthbar));
    if (item.paperdoll) host.RenderAppearance(rect, uiVariantAsInt(item.paperdoll));
    if (item.encumbrance) host.RenderEncumbrance(rect);
    if (item.mapKind == uiMapKind::Area) host.RenderAreaMap(rect);
    if (item.mapKind == uiMapKind::World) host.RenderWorldMap(rect);
    if (item.colordisplay) host.RenderColorDisplay(rect, item.colordisplay, drawing.IsButton() && drawing.IsCaptured());
    if (item.frameTimes) host.RenderFrameTimes();
}

void DrawProgress(const ItemDrawing& drawing) {
    const uiItem& item = drawing.item;
    const float percent = uiVariantAsFloat(item.progressbar);
    const float filled = percent > 0 ? std::min(percent / 100, 1.0f) : 0;
    auto color = static_cast<uint32_t>(uiVariantAsInt(filled == 1 ? item.progressbarFull : item.progressbarColor));
    if (uiIsTrue(item.greyscale)) color = GreyLevel((RedOf(color) + GreenOf(color) + BlueOf(color)) * 33 / 100);
    drawProgressBar(drawing.rect, filled, color);
}

void DrawActionButton(const ItemDrawing& drawing) {
    const int index = uiVariantAsInt(drawing.item.actionbar);
    const CPoint corner = drawing.rect.TopLeft();
    if (!uiGetHost().PreRenderActionButton(corner, drawing.clip, drawing.IsCaptured(), index)) {
        CVidCell emptySlot("STONSLOT");
        emptySlot.FrameSet(drawing.IsCaptured() ? 1 : 0);
        emptySlot.Render(corner.x, corner.y, drawing.clip);
    }
    uiGetHost().PostRenderActionButton(corner, drawing.clip, drawing.IsCaptured(), index);
}

void DrawIcon(const ItemDrawing& drawing) {
    const uiItem& item = drawing.item;
    const CResRef name = uiVariantAsResRef(item.icon);
    if (!name.IsValid()) return;
    const uint32_t flags = uiIsTrue(item.greyscale) ? CIcon::FLAGS_DISABLED : 0;
    const auto count = static_cast<uint16_t>(uiVariantAsInt(item.count));
    const auto uses = static_cast<uint16_t>(uiVariantAsInt(item.usages));
    CIcon::RenderIcon(drawing.rect.TopLeft(), drawing.rect, name, flags, count, false, uses, false, drawing.clip,
                      drawing.alpha);
}

void DrawGlowAndSelection(const ItemDrawing& drawing) {
    const uiItem& item = drawing.item;
    const CRect shown = drawing.rect.Intersection(drawing.clip);
    const bool pulse = uiIsTrue(item.pulse);
    if (uiIsTrue(item.glow) || pulse) glowItem(shown, pulse);

    // A list frames its focused cell instead. In the running world the keys play the game, not the menus.
    if (!drawing.IsSelected() || !item.highlightSelected || item.kind == uiItemKind::List) return;
    if (!uiGetHost().IsWorldScreenActive() || uiGetHost().IsWorldInputBlockedOrPaused()) highlightItem(shown);
}

void DrawScrollbar(const ItemDrawing& drawing) {
    enum Frame { UP_ARROW = 0, DOWN_ARROW = 2, THUMB = 4, TRACK = 5 };
    constexpr int TRACK_PIECE_HEIGHT = 58;

    CVidCell cell(drawing.item.scrollbar);
    const auto draw = [&](Frame frame, const CRect& dest, const CRect& clip) {
        cell.FrameSet(frame);
        cell.Render3d(dest.left, dest.top, dest, clip, RENDER_SCALED | RENDER_COLOR_KEY);
    };

    const auto [up, track, down, thumb] = getScrollbarRects(drawing.item, drawing.rect);
    draw(UP_ARROW, up, up);
    for (int y = track.top; y < track.bottom; y += TRACK_PIECE_HEIGHT) {
        draw(TRACK, {track.left, y, track.right, y + TRACK_PIECE_HEIGHT}, track);
    }
    draw(DOWN_ARROW, down, down);
    if (uiScrollRange(drawing.item) > 0) draw(THUMB, thumb, thumb);
}

void Scroll(const ItemDrawing& drawing) {
    uiItem& item = drawing.item;
    if (uiScrollRange(item) > 0 || uiIsTrue(item.scrollbarForce)) DrawScrollbar(drawing);
    if (item.scrollDirection != 0) uiScrollBy(item, int64_t{item.scrollDirection} * uiScrollStep(item));
    if (drawing.maySpringBack && !item.scrollDragging && !itemCapture.item) uiSpringBack(item);
}

CString DescribeForEditor(const uiItem& item) {
    constexpr const char* KIND_NAMES[] = {"Label",  "Text",   "Button",    "List", "Edit", "Movie",
                                          "Slider", "Handle", "Draggable", "Slot", "Map",  "Template"};
    const auto* kindName = ElementAt(KIND_NAMES, static_cast<int>(item.kind));
    return FormatString("Type: %s\nLine: %d\nPos: %d, %d\nSize: %dx%d", kindName ? *kindName : "Unnamed",
                        item.areaSourceLine, item.area.x, item.area.y, item.area.w, item.area.h);
}

bool MayArmTooltip(const ItemDrawing& drawing) {
    const uiItem& item = drawing.item;
    // An item without a tooltip arms an empty one, so that nothing beneath it shows through.
    if (item.kind == uiItemKind::Label || CheckCoveredByModal(drawing.menu)) return false;
    // But a list is armed after its rows, and an empty tooltip of its own would hide every row's for good.
    if (item.kind == uiItemKind::List && !item.tooltip) return false;
    const uiItem* topmost = getItemAtPoint(drawing.menu->items, drawing.menuOrigin, tooltipState.Hover());
    return !(topmost && topmost != &item && topmost->tooltip) && !uiIsTrue(item.tooltipForce);
}

void ArmTooltip(const ItemDrawing& drawing) {
    const uiItem& item = drawing.item;
    if (!IsPointInBounds(tooltipState.Hover(), item, drawing.origin.TopLeft())) return;
    if (editorMode) {
        tooltipState.text = DescribeForEditor(item);
        tooltipState.itemRect = drawing.rect;
        return;
    }
    if (!MayArmTooltip(drawing)) return;

    item.PublishInstanceId();
    tooltipState.text = uiVariantAsString(item.tooltip).value_or("");
    if (!item.tooltipTarget) {
        tooltipState.itemRect = drawing.rect;
    } else if (const uiItem* target = uiFindItem(uiVariantAsString(item.tooltipTarget).value_or("").c_str())) {
        tooltipState.targetRect = target->area.At(drawing.origin.TopLeft());
    }
    tooltipState.constrainTo = uiVariantAsString(item.tooltipConstrainTo).value_or("");
}

}  // namespace

bool drawItem(uiItem& item, const uiDrawContext& context) {
    if (!item.IsEnabled()) return false;
    ItemDrawing drawing{context, item, item.area.At(context.origin.TopLeft())};
    if (item.opacity) drawing.alpha = uiClampAlpha(uiVariantAsInt(item.opacity));

    if (item.fill) DrawFill(drawing.rect, static_cast<uint32_t>(uiVariantAsInt(item.fill)), drawing.clip);
    if (item.movie) DrawMovie(drawing);
    DrawStillPictures(drawing);
    if (item.palette) uiGetHost().RenderPalette(drawing.rect, item.palette);
    if (item.rectangle) DrawFrame(drawing);
    if (item.bam) DrawBam(drawing);
    DrawGameContent(drawing);
    if (item.progressbar) DrawProgress(drawing);
    if (item.actionbar) DrawActionButton(drawing);
    if (item.icon) DrawIcon(drawing);
    if (item.text) DrawItemText(drawing);
    if (item.kind == uiItemKind::Edit && item.var) DrawEditText(drawing);
    if (uiIsTrue(item.tooltipForce)) drawTooltipFromItem(item, drawing.rect, drawing.alpha);
    if (item.kind == uiItemKind::List && item.table) DrawListRows(drawing);
    DrawGlowAndSelection(drawing);
    if (item.scrollbar && !uiIsTrue(item.scrollbarHide)) Scroll(drawing);
    if (tooltipState.ready) ArmTooltip(drawing);
    return true;
}
