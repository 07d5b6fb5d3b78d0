#include "video/effect_surface.h"

#include <algorithm>

#include "video/draw.h"
#include "video/vid_image.h"
#include "video/vid_poly.h"

namespace {

// The edge tones paint this far outside a figure, and look as far again.
constexpr int EDGE_REACH = 2;

CRect Inflated(CRect rect, int by) {
    rect.InflateRect(by, by, by, by);
    return rect;
}

int AlphaOfTransparency(int transparency, uint32_t flags) {
    return flags & (RENDER_TRANSLUCENT | RENDER_FADE) ? 255 - std::clamp(transparency, 0, 255) : 255;
}

// Calls `combine` with each pixel of the canvas in `part` and the pixel of the frame over it, 0 beside the frame.
template <typename Combine>
void Overlay(Image& canvas, const CRect& part, const Image& frame, CPoint corner, Combine combine) {
    for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x) {
            const bool covered = frame.Contains(x - corner.x, y - corner.y);
            canvas.At(x, y) = combine(covered ? frame.At(x - corner.x, y - corner.y) : 0, canvas.At(x, y));
        }
    }
}

uint32_t Masked(uint32_t mask, uint32_t pixel, bool additive) {
    const int level = ScaleLevel(BrightnessOf(mask), AlphaOf(mask));
    if (level == 0) return 0;
    return ScaleAlpha(additive ? TintColor(pixel, GreyLevel(level)) : pixel, level);
}

}  // namespace

void EffectSurface::Begin(CSize size) {
    m_size = size;
    m_painted = {};
    m_key = {};
    m_untintedKey = {};
    m_tint = RGB_WHITE;
    m_tintsLate = true;
    m_anyFrame = false;
    m_steps.clear();
    m_vertices.clear();
}

bool EffectSurface::AddFrame(FramePicture picture, CPoint at, const CRect& clip, int transparency) {
    if (!picture) return false;
    picture.alpha = AlphaOfTransparency(transparency, picture.flags);
    const CPoint corner = at - picture.frame->center;
    const CRect shown = CRect::FromSize(corner, picture.frame->size).Intersection(clip).Intersection(Bounds());
    if (shown.IsRectEmpty()) return true;

    // Laid over the empty canvas a frame commutes with its tint; over another, only where it is opaque or clear.
    const bool tintsLate =
        picture.TintsLate() && (m_anyFrame ? picture.tint == m_tint && picture.IsSolidOrClear() : true);
    m_tintsLate = m_tintsLate && tintsLate;
    m_tint = picture.tint;
    m_anyFrame = true;

    m_painted = m_painted.Union(shown);
    m_key = m_key.With(picture.Key()).With(corner.x, corner.y).With(shown);
    if (m_tintsLate) m_untintedKey = m_untintedKey.With(picture.Untinted().Key()).With(corner.x, corner.y).With(shown);
    m_steps.push_back({Step::Kind::Frame, shown, corner, std::move(picture)});
    return true;
}

bool EffectSurface::AddMask(FramePicture picture, CPoint at, int transparency) {
    if (!picture) return false;
    picture.alpha = AlphaOfTransparency(transparency, picture.flags);
    picture.tint = RGB_WHITE;
    const uint32_t additive = picture.flags & RENDER_ADDITIVE;
    picture.flags = 0;
    const CPoint corner = at - picture.frame->center;
    m_key = m_key.With(Step::Kind::Mask, additive, corner.x, corner.y).With(picture.Key());
    // Masking scales alpha alone, but the additive mask scales the colours too.
    m_tintsLate = m_tintsLate && !additive;
    m_untintedKey = m_untintedKey.With(Step::Kind::Mask, additive, corner.x, corner.y).With(picture.Key());
    m_steps.push_back({.kind = Step::Kind::Mask, .corner = corner, .picture = std::move(picture), .mode = additive});
    return true;
}

bool EffectSurface::AddPolygon(const CVidPoly& polygon, const CRect& clip, uint32_t color, uint32_t mode) {
    if (clip.IsRectEmpty() || clip.Width() > MAX_IMAGE_SIDE || clip.Height() > MAX_IMAGE_SIDE) return false;
    if (color != 0) m_painted = m_painted.Union(CRect::FromSize({}, clip.Size()).Intersection(Bounds()));

    const std::span<const CPoint> vertices = polygon.GetPoints();
    m_key = m_key.With(Step::Kind::Polygon, color, mode).With(clip);
    m_key = m_key.WithBytes(std::as_bytes(vertices));
    // A cut-out (colour 0) stays clear under any tint; a colour was never tinted.
    m_tintsLate = m_tintsLate && color == 0;
    m_untintedKey = m_untintedKey.With(Step::Kind::Polygon, color, mode).With(clip).WithBytes(std::as_bytes(vertices));
    m_steps.push_back({Step::Kind::Polygon, clip, {}, {}, m_vertices.size(), vertices.size(), color, mode});
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    return true;
}

void EffectSurface::PaintPolygon(const Step& step, Image& canvas, CPoint shift) const {
    CVidPoly polygon;
    polygon.SetPoly(m_vertices.data() + step.firstVertex, int(step.vertexCount));
    polygon.FillPoly(&canvas.At(shift.x, shift.y), canvas.width, step.clip, step.color, step.mode);
}

Image EffectSurface::Paint(const CRect& part, bool untinted) const {
    // A polygon is filled over the whole of its clip rectangle, so the canvas must have room for that.
    CRect room = part;
    for (const Step& step : m_steps) {
        if (step.kind == Step::Kind::Polygon) room = room.Union(CRect::FromSize({}, step.clip.Size()));
    }
    const CPoint shift = -room.TopLeft();
    Image canvas(room.Width(), room.Height());

    for (const Step& step : m_steps) {
        switch (step.kind) {
            case Step::Kind::Frame:
                Overlay(canvas, step.clip + shift, (untinted ? step.picture.Untinted() : step.picture).Paint(),
                        step.corner + shift, BlendOver);
                break;
            case Step::Kind::Mask:
                Overlay(canvas, m_painted + shift, step.picture.Paint(), step.corner + shift,
                        [&](uint32_t mask, uint32_t pixel) { return Masked(mask, pixel, step.mode != 0); });
                break;
            case Step::Kind::Polygon: PaintPolygon(step, canvas, shift); break;
        }
    }
    if (room == part) return canvas;
    return canvas.Cropped(part + shift);
}

void EffectSurface::Draw(const CRect& place, const CRect& clip, uint32_t flags) const {
    if (m_painted.IsRectEmpty()) return;
    const DrawTone tone = DrawGetColorTone();
    const CRect shown = Inflated(m_painted, tone == DrawTone::Outline || tone == DrawTone::Highlight ? EDGE_REACH : 0);
    const CPoint first = place.TopLeft() + MirroredPoint(shown.TopLeft(), place.Size(), flags);
    const CPoint last = place.TopLeft() + MirroredPoint(shown.BottomRight(), place.Size(), flags);
    CRect dest{first.x, first.y, last.x, last.y};
    dest.NormalizeRect();
    if (!dest.Intersects(clip)) return;

    const CRect kept = Inflated(m_painted, 2 * EDGE_REACH);
    const bool late = m_tintsLate && TintsWhenDrawn(flags);
    const CachedImage image =
        GetCachedImage((late ? m_untintedKey : m_key).With(kept), [&] { return Paint(kept, late); });
    const DrawStateScope scope;
    // The tones of the flags went into the frames, and so did their tint unless it is left to the drawing.
    DrawApplyRenderFlags(flags & (RENDER_ADDITIVE | RENDER_NEAREST), late ? m_tint : RGB_WHITE);
    image.Draw(dest, MirroredSource(shown.Size(), flags) + (shown.TopLeft() - kept.TopLeft()),
               clip.Intersection(place));
}
