#include "ui/draw/sliced_frame.h"

#include "res/dimm.h"
#include "video/draw.h"
#include "video/res_pvr.h"

namespace {

enum FrameFlags {
    TILE_SIDES = 1,     // else they are stretched
    QUARTER_INSET = 2,  // the centre reaches under three quarters of each side
    GIVEN_INSET = 4,    // the centre lies where `centreInset` would in a frame of the texture's own size
};

// The slices are measured in a texture of the nominal size.
struct slicedFrameStyle {
    const char* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    int flags = 0;
    uiArea topLeft, top, topRight, right, bottomRight, bottom, bottomLeft, left, centre;
    // With GIVEN_INSET: added to the frame's x and y, and to its width and height less the texture's.
    uiArea centreInset;
};

// clang-format off
constexpr slicedFrameStyle slicedRects[] = {
    {"BOX1", 64, 64, 0,
     {0, 0, 32, 32}, {16, 0, 32, 32}, {32, 0, 32, 32}, {32, 16, 32, 32}, {32, 32, 32, 32},
     {16, 32, 32, 32}, {0, 32, 32, 32}, {0, 16, 32, 32}, {16, 16, 32, 32}},
    {"BOX2", 64, 64, 0,
     {0, 0, 8, 8}, {28, 0, 8, 8}, {56, 0, 8, 8}, {56, 28, 8, 8}, {56, 56, 8, 8},
     {28, 56, 8, 8}, {0, 56, 8, 8}, {0, 28, 8, 8}, {28, 28, 8, 8}},
    {"BOX3", 256, 256, TILE_SIDES,
     {0, 0, 64, 64}, {64, 0, 128, 64}, {192, 0, 64, 64}, {192, 64, 64, 128}, {192, 192, 64, 64},
     {64, 192, 128, 64}, {0, 192, 64, 64}, {0, 64, 64, 128}, {128, 128, 2, 2}},
    {"BOX4", 256, 256, TILE_SIDES,
     {0, 0, 64, 64}, {64, 0, 128, 21}, {192, 0, 64, 64}, {236, 64, 20, 128}, {192, 192, 64, 64},
     {64, 240, 128, 16}, {0, 192, 64, 64}, {0, 64, 19, 128}, {128, 128, 2, 2}},
    {"BOX5", 256, 256, TILE_SIDES,
     {0, 0, 32, 32}, {32, 0, 192, 16}, {224, 0, 32, 32}, {240, 32, 16, 192}, {224, 224, 32, 32},
     {32, 240, 192, 16}, {0, 224, 32, 32}, {0, 32, 16, 192}, {128, 128, 2, 2}},
    {"BOX6", 256, 256, TILE_SIDES | GIVEN_INSET,
     {0, 0, 64, 64}, {64, 0, 128, 64}, {192, 0, 64, 64}, {192, 64, 64, 128}, {192, 192, 64, 64},
     {64, 192, 128, 64}, {0, 192, 64, 64}, {0, 64, 64, 128}, {128, 128, 1, 1}, {5, 5, 246, 247}},
    {"BOX8", 128, 128, TILE_SIDES | QUARTER_INSET,
     {0, 0, 32, 32}, {32, 0, 64, 32}, {96, 0, 32, 32}, {96, 32, 32, 64}, {96, 96, 32, 32},
     {32, 96, 64, 32}, {0, 96, 32, 32}, {0, 32, 32, 64}, {64, 64, 1, 1}},
};
// clang-format on

constexpr int TOOLTIP_STYLE = 5;

CRect Inset(CRect rect, int left, int top, int right, int bottom) {
    rect.DeflateRect(left, top, right, bottom);
    return rect;
}

CRect CentreOf(const slicedFrameStyle& style, const CRect& rect) {
    if (style.flags & GIVEN_INSET) {
        const uiArea& inset = style.centreInset;
        return CRect::FromSize(
            {rect.left + inset.x, rect.top + inset.y},
            {rect.Width() - style.textureWidth + inset.w, rect.Height() - style.textureHeight + inset.h});
    }
    const int share = style.flags & QUARTER_INSET ? 4 : 1;
    return Inset(rect, style.left.w / share, style.top.h / share, style.right.w / share, style.bottom.h / share);
}

void DrawSides(const uiSlicePainter& painter, const slicedFrameStyle& style, const CRect& rect) {
    const bool tiled = style.flags & TILE_SIDES;
    const auto side = [&](const CRect& dest, const uiArea& slice, bool horizontal) {
        tiled ? painter.drawSliceSide(dest, slice, horizontal) : painter.drawSlice(dest, slice);
    };

    // Tiled sides pass under half of each corner.
    const int under = tiled ? style.topLeft.w / 2 : 0;
    const int across = rect.Width() - style.topLeft.w - style.topRight.w + 2 * under;
    const int down = rect.Height() - style.topRight.h - style.bottomRight.h + 2 * under;
    const int sideTop = rect.top + style.topLeft.h - under;
    side(CRect::FromSize({rect.left + style.topLeft.w - under, rect.top + style.top.y}, {across, style.top.h}),
         style.top, true);
    side(CRect::FromSize({rect.right - style.right.w, sideTop}, {style.right.w, down}), style.right, false);
    side(CRect::FromSize({rect.left + style.bottomLeft.w - under, rect.bottom - style.bottom.h},
                         {across, style.bottom.h}),
         style.bottom, true);
    side(CRect::FromSize({rect.left, sideTop}, {style.left.w, down}), style.left, false);
}

void DrawCorners(const uiSlicePainter& painter, const slicedFrameStyle& style, const CRect& rect) {
    const auto corner = [&](const uiArea& slice, bool atRight, bool atBottom) {
        const CPoint at{atRight ? rect.right - slice.w : rect.left + slice.x,
                        atBottom ? rect.bottom - slice.h : rect.top + slice.y};
        painter.drawSlice(CRect::FromSize(at, {slice.w, slice.h}), slice);
    };
    corner(style.topLeft, false, false);
    corner(style.topRight, true, false);
    corner(style.bottomRight, true, true);
    corner(style.bottomLeft, false, true);
}

void DrawFrame(const slicedFrameStyle& style, const CRect& rect, const CRect& centre, int alpha, const CRect& clip) {
    CResPVR* page = dimmGet<CResPVR>(style.texture);
    if (!page) return;
    page->SetFilter(DrawFilter::Nearest);
    const int texture = page->GetTexture();
    if (!texture) return;

    const DrawStateScope scope;
    DrawBindTexture(texture);
    DrawEnable(DrawFeature::Texture);
    DrawAlphaBlending();
    DrawColor(WithAlpha(RGB_WHITE, alpha));

    const auto scale = [](int stored, int nominal) { return static_cast<float>(stored) / static_cast<float>(nominal); };
    const uiSlicePainter painter{clip, scale(page->GetSize().cx, style.textureWidth),
                                 scale(page->GetSize().cy, style.textureHeight)};
    painter.drawSlice(centre, style.centre);
    DrawSides(painter, style, rect);
    DrawCorners(painter, style, rect);
}

int Scaled(int length, float scale) { return static_cast<int>(static_cast<float>(length) * scale); }

}  // namespace

void uiDrawSlicedRect(int style, const CRect& rect, int alpha, const CRect& clip) {
    const slicedFrameStyle& chosen = slicedRects[style >= 0 && style < std::ssize(slicedRects) ? style : 0];
    DrawFrame(chosen, rect, CentreOf(chosen, rect), alpha, clip);
}

void uiDrawSlicedTooltip(const CRect& box, int alpha, const CRect& clip) {
    const slicedFrameStyle& style = slicedRects[TOOLTIP_STYLE];
    const int inset = style.topLeft.w / 4;
    DrawFrame(style, box, Inset(box, inset, inset, inset, inset), alpha, clip);
}

void uiSlicePainter::drawSlice(const CRect& dest, const uiArea& slice) const {
    const CRect shown = dest.Intersection(clip);
    if (!shown.IsRectEmpty()) DrawQuad(shown, TexelsOf(slice), shown);
}

void uiSlicePainter::drawSliceSide(const CRect& dest, const uiArea& slice, bool horizontal) const {
    // A whole number of texels, which need not be the slice's own length.
    const CRect texels = TexelsOf(slice);
    const int step = static_cast<int>(horizontal ? static_cast<float>(texels.Width()) / scaleX
                                                 : static_cast<float>(texels.Height()) / scaleY);
    Repeat(dest, horizontal ? CSize{step, dest.Height()} : CSize{dest.Width(), step}, texels, step, horizontal);
}

void uiSlicePainter::drawSliceSquare(const CRect& dest, const uiArea& slice) const {
    const CRect texels = TexelsOf(slice);
    const bool horizontal = dest.Width() > dest.Height();
    Repeat(dest, dest.Size(), texels, horizontal ? texels.Width() : texels.Height(), horizontal);
}

CRect uiSlicePainter::TexelsOf(const uiArea& slice) const {
    return CRect::FromSize({Scaled(slice.x, scaleX), Scaled(slice.y, scaleY)},
                           {Scaled(slice.w, scaleX), Scaled(slice.h, scaleY)});
}

void uiSlicePainter::Repeat(const CRect& dest, CSize tile, const CRect& texels, int step, bool horizontal) const {
    const CRect shown = dest.Intersection(clip);
    if (step <= 0 || shown.IsRectEmpty()) return;
    const CPoint stride = horizontal ? CPoint{step, 0} : CPoint{0, step};
    for (CPoint at = dest.TopLeft(); at.x < shown.right && at.y < shown.bottom; at += stride) {
        DrawQuad(CRect::FromSize(at, tile), texels, shown);
    }
}
