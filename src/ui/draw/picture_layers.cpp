// An item's movie, its still pictures, and its animation frame with all that depends on that.
#include <cmath>

#include "foundation/containers.h"
#include "foundation/engine_settings.h"
#include "ui/draw/item_layers.h"
#include "ui/draw/shapes.h"
#include "ui/host.h"
#include "ui/menu_store.h"
#include "ui/slider.h"
#include "video/bitmap.h"
#include "video/cell.h"
#include "video/mosaic.h"
#include "video/res_webm.h"
#include "video/vid_mode.h"

namespace {

constexpr uint32_t PLAIN_FRAME = RENDER_SCALED | RENDER_TRANSLUCENT;

// A button's frames, counted from its `frame`.
enum ButtonLook { LOOK_PLAIN, LOOK_PRESSED, LOOK_CHOSEN, LOOK_DISABLED };

// A group that has no item yet takes the first that is drawn.
bool HoldsHighlightGroup(uiItem& item) {
    if (const uiItem* holder = uiHighlightGroupItem(item.highlightgroup)) return holder == &item;
    LuaSetGlobal(item.highlightgroup, LuaLightUserdata{&item});
    return true;
}

int ButtonFrame(const ItemDrawing& drawing, int frame) {
    uiItem& item = drawing.item;
    if (drawing.IsCaptured()) return frame + LOOK_PRESSED;
    if (drawing.IsSelected() && !item.highlightSelected) return frame + LOOK_CHOSEN;

    if (!uiIsTrueOrAbsent(item.clickable)) {
        frame += LOOK_DISABLED;
    } else if (item.toggle) {
        const int off = uiGetVariableInt(item.toggle) == 0 ? 1 : 0;
        frame = frame + off == 0 ? LOOK_CHOSEN : LOOK_PLAIN;
    }
    return item.highlightgroup && HoldsHighlightGroup(item) ? frame + LOOK_CHOSEN : frame;
}

uint32_t PrepareColors(const uiItem& item, CVidCell& cell) {
    uint32_t flags = PLAIN_FRAME;
    // Being there is enough: even `usealpha 0` counts.
    if (item.useAlpha) flags |= RENDER_ADDITIVE;
    if (uiIsTrue(item.greyscale)) flags |= RENDER_GREY;
    if (uiExecLuaInt(item.useOverlayTint)) {
        cell.SetTintColor(item.overlayTint);
        flags |= RENDER_TINT;
    }
    return flags;
}

void DrawKnob(const ItemDrawing& drawing, CVidCell& cell, int frame, uint32_t flags) {
    constexpr CSize CAMPAIGN_KNOB{29, 30};
    const uiItem& item = drawing.item;
    const CRect& rect = drawing.rect;

    CSize knob = CAMPAIGN_KNOB;
    if (!IsCampaignMode()) {
        cell.GetCurrentFrameSize(knob);
    } else if (drawing.IsCaptured()) {
        cell.FrameSet(frame + LOOK_PRESSED);
    }

    // A slider of no settings counts one, or its track would be divided by nothing.
    const int steps = std::max(uiVariantAsInt(item.settings), 1);
    const double step = static_cast<double>(rect.Width() - item.pad.left - item.pad.right) / steps;
    const double x =
        uiSliderPosition(item).value_or(0) * step + rect.left + item.pad.left + std::trunc((step - knob.cx) / 2);
    const int y = rect.top + (rect.Height() - knob.cy) / 2;
    // The knob may reach beyond the slider.
    cell.Render3d(uiBounded(static_cast<int64_t>(x)), y, CRect::FromSize({}, knob), drawing.origin, flags,
                  drawing.alpha);
}

void DrawFace(ItemDrawing& drawing, CVidCell& cell, int frame, uint32_t flags) {
    constexpr int CHOSEN_SLOT_FRAME = 3;
    constexpr uint32_t CHOSEN_SLOT_COLOR = 0x00FF00;
    constexpr int TINT_ALPHA = 192;
    const uiItem& item = drawing.item;
    const CRect& rect = drawing.rect;

    CSize size;
    CPoint center;
    cell.GetCurrentFrameSize(size);
    cell.GetCurrentCenterPoint(center);
    // With a text, the alignment is the text's.
    if (!item.text && item.alignH == UI_ALIGN_CENTER) center.x += rect.Width() / 2 - size.cx / 2;
    if (!item.text && item.alignV == UI_ALIGN_CENTER) center.y += rect.Height() / 2 - size.cy / 2;

    drawing.clip = drawing.clip.Intersection(rect);
    cell.Render3d(rect.left + center.x, rect.top + center.y, rect, drawing.clip, flags, drawing.alpha);

    if (item.kind == uiItemKind::Slot && frame == CHOSEN_SLOT_FRAME) {
        uiGetHost().GetVidMode().DrawRect(rect, drawing.clip, CHOSEN_SLOT_COLOR);
    }
    if (item.tint) {
        CVidCell(uiVariantAsResRef(item.tint))
            .Render3d(rect.left + std::max(center.x, 0), rect.top + std::max(center.y, 0), rect, drawing.clip,
                      PLAIN_FRAME, TINT_ALPHA);
    }
}

void DrawOutline(const ItemDrawing& drawing) {
    constexpr uint32_t HIGHLIGHT_COLORS[] = {0xAC08F3, 0xFF00CB, 0x00FFF0, 0x00FF00};
    const uint32_t* color = ElementAt(HIGHLIGHT_COLORS, int64_t{uiVariantAsInt(drawing.item.highlight)} - 1);
    if (!color) return;

    // Along the item's last pixels: its right and bottom edges themselves lie outside the clip.
    const CRect& rect = drawing.rect;
    for (const CRect& edge : {CRect{rect.left, rect.top, rect.right, rect.top + 1},
                              CRect{rect.right - 1, rect.top, rect.right, rect.bottom},
                              CRect{rect.left, rect.bottom - 1, rect.right, rect.bottom},
                              CRect{rect.left, rect.top, rect.left + 1, rect.bottom}}) {
        DrawFill(edge, *color | ALPHA_MASK, drawing.clip);
    }
}

}  // namespace

void DrawMovie(const ItemDrawing& drawing) {
    const uiItem& item = drawing.item;
    item.movie->SetRenderRect(drawing.rect);
    while (item.movie->Update()) {
    }
    item.movie->Render();

    if (item.subtitleArea == uiArea()) return;
    const CRect subtitles = item.subtitleArea.At(drawing.origin.TopLeft());
    DrawFill(subtitles, item.subtitleBackground, subtitles);
    uiGetHost().RenderSubtitles(*item.movie, subtitles);
}

void DrawStillPictures(const ItemDrawing& drawing) {
    const uiItem& item = drawing.item;
    const CRect& rect = drawing.rect;

    if (item.bitmap) CVidBitmap(uiVariantAsResRef(item.bitmap)).RenderScaled(rect, drawing.clip);
    if (CResBitmap* bitmap = item.bitmapRes ? CResBitmap::FromHandle(uiExecLuaUser(item.bitmapRes)) : nullptr) {
        const bool hasArea = item.bitmapArea.w != 0 || item.bitmapArea.h != 0;
        bitmap->RenderScaled(hasArea ? item.bitmapArea.At(rect.TopLeft()) : rect, drawing.clip);
    }
    if (item.mosaic) {
        CVidDrawable(uiVariantAsResRef(item.mosaic))
            .Render(rect.left, rect.top, rect, drawing.clip, STRETCHED_BACKDROP, drawing.alpha);
    }
}

void DrawBam(ItemDrawing& drawing) {
    const uiItem& item = drawing.item;
    CVidCell cell(uiVariantAsResRef(item.bam));
    if (!cell.Demand()) return;

    cell.SequenceSet(static_cast<uint16_t>(uiVariantAsInt(item.sequence)));
    int frame = static_cast<int16_t>(uiVariantAsInt(item.frame));
    if (drawing.IsButton()) frame = ButtonFrame(drawing, frame);
    cell.FrameSet(frame);

    const uint32_t flags = PrepareColors(item, cell);
    if (item.kind == uiItemKind::Slider) {
        DrawKnob(drawing, cell, frame, flags);
    } else {
        DrawFace(drawing, cell, frame, flags);
    }
    if (item.highlight) DrawOutline(drawing);
}
