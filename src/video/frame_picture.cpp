#include "video/frame_picture.h"

#include <algorithm>

#include "video/draw.h"
#include "video/vid_image.h"

namespace {

using PalettePixels = std::array<uint32_t, CVidPalette::NUM_ENTRIES>;

constexpr uint32_t PAINTED_FLAGS = RENDER_TRANSLUCENT_SHADOW | RENDER_GREY | RENDER_SEPIA | RENDER_ADDITIVE;
constexpr uint32_t OUTLINE_PIXEL = MakeColor(0, 255, 255, 255);
constexpr int SHADOW_ALPHA = 128;

// Tint first, so that a glow shows in the dark.
uint32_t Light(const FramePicture& picture, uint32_t pixel, int range, bool tinted) {
    if (tinted) pixel = TintColor(pixel, picture.tint);
    for (const PaletteAffect& affect : picture.affects) {
        if (affect.range == PaletteAffect::WHOLE_PALETTE || affect.range == range) pixel = affect.Apply(pixel);
    }
    return pixel;
}

// `original` is the pixel before it was lit.
uint32_t Finish(const FramePicture& picture, uint32_t pixel, uint32_t original) {
    if (picture.fade) {
        const int span = std::max(picture.fade->maximum - picture.fade->minimum, 0);
        const int above = BrightnessOf(original) - picture.fade->minimum;
        pixel = ScaleAlpha(pixel, above >= span ? 255 : std::max(above, 0) * 255 / std::max(span, 1));
    }
    pixel = ScaleAlpha(pixel, picture.alpha);
    if (AlphaOf(pixel) == 0) return 0;

    if (picture.flags & RENDER_GREY) {
        pixel = GreyColor(pixel);
    } else if (picture.flags & RENDER_SEPIA) {
        pixel = SepiaColor(pixel);
    }
    // The additive blends never look at alpha.
    return picture.flags & RENDER_ADDITIVE ? TintColor(pixel, GreyLevel(AlphaOf(pixel))) : pixel;
}

int RangeOfEntry(const CVidPalette::Table* palette, int entry) {
    for (int range = 0; palette && range < CVidPalette::NUM_RANGES; ++range) {
        const auto [first, length] = palette->ranges[range];
        if (entry >= first && entry < first + length) return range;
    }
    return PaletteAffect::WHOLE_PALETTE;
}

// The bit of range 0 also speaks for whatever lies in no range.
bool IsTinted(const FramePicture& picture, int range) { return !(picture.untintedRanges >> std::max(range, 0) & 1); }

PalettePixels RealizePalette(const FramePicture& picture) {
    const CVidPalette::Table* palette = picture.palette.get();
    const FilePalette& entries = palette ? palette->entries : picture.animation->palette;

    PalettePixels original;
    PalettePixels pixels;
    for (int i = 0; i < CVidPalette::NUM_ENTRIES; ++i) {
        const int range = RangeOfEntry(palette, i);
        original[i] = PixelOfEntry(entries[i]);
        pixels[i] = Light(picture, original[i], range, IsTinted(picture, range));
    }
    if (palette && palette->mixesRanges) {
        MixPaletteRanges(original);
        MixPaletteRanges(pixels);
    }

    uint32_t& shadow = pixels[CVidPalette::SHADOW_ENTRY];
    if (original[CVidPalette::SHADOW_ENTRY] == OPAQUE_BLACK) shadow = OPAQUE_BLACK;  // no affect lights a shadow
    if (picture.flags & RENDER_TRANSLUCENT_SHADOW) shadow = ScaleAlpha(shadow, SHADOW_ALPHA);
    if (!picture.shadow) shadow = 0;
    pixels[picture.animation->clearIndex] = 0;

    for (int i = 0; i < CVidPalette::NUM_ENTRIES; ++i) pixels[i] = Finish(picture, pixels[i], original[i]);
    return pixels;
}

// Recolours the pixels that have a transparent neighbour.
void Outline(Image& image) {
    const Image before = image;
    const auto isClear = [&](int x, int y) { return !before.Contains(x, y) || before.At(x, y) == 0; };
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const bool atEdge = isClear(x - 1, y) || isClear(x + 1, y) || isClear(x, y - 1) || isClear(x, y + 1);
            if (atEdge && !isClear(x, y)) image.At(x, y) = OUTLINE_PIXEL;
        }
    }
}

}  // namespace

ImageKey FramePicture::Key() const {
    ImageKey key = animation->pictures.Key().With(frame - animation->frames.data(), flags & PAINTED_FLAGS, tint,
                                                  untintedRanges, alpha, shadow, outlined);
    if (palette) {
        key = key.WithBytes(std::as_bytes(std::span(palette->entries))).With(palette->mixesRanges);
        for (const auto [first, length] : palette->ranges) key = key.With(first << 16 | length);
    }
    for (const PaletteAffect& affect : affects) key = key.With(affect.kind, affect.range, affect.color);
    return fade ? key.With(fade->minimum, fade->maximum) : key;
}

Image FramePicture::Paint() const {
    Image image;
    if (animation->paged) {
        image = animation->PaintBlocks(*frame);
        const bool tinted = IsTinted(*this, PaletteAffect::WHOLE_PALETTE);
        for (uint32_t& pixel : image.pixels) {
            pixel = Finish(*this, Light(*this, pixel, PaletteAffect::WHOLE_PALETTE, tinted), pixel);
        }
    } else {
        const PalettePixels pixels = RealizePalette(*this);
        const Bytes indices = animation->DecodeIndices(*frame);
        image.Reset(frame->size.cx, frame->size.cy);
        std::transform(indices.begin(), indices.end(), image.pixels.begin(), [&](uint8_t i) { return pixels[i]; });
    }
    if (outlined) Outline(image);
    return image;
}

// A tint is a product, and stays one through everything Finish does but the greys and the additive blends. An affect,
// a blend of two ranges or a range left untinted sees the tinted colour, and an outline's colour is not tinted at all.
bool FramePicture::TintsLate() const {
    const bool mixes = palette && palette->mixesRanges && animation->highestIndex >= CVidPalette::FIRST_MIXED_ENTRY;
    return affects.empty() && !mixes && untintedRanges == 0 && !outlined &&
           !(flags & PAINTED_FLAGS & ~RENDER_TRANSLUCENT_SHADOW);
}

FramePicture FramePicture::Untinted() const {
    FramePicture picture = *this;
    picture.tint = RGB_WHITE;
    return picture;
}

bool FramePicture::IsSolidOrClear() const {
    if (animation->paged || fade || alpha != 255 || (shadow && flags & RENDER_TRANSLUCENT_SHADOW)) return false;
    const FilePalette& entries = palette ? palette->entries : animation->palette;
    return std::ranges::all_of(std::span(entries).first(animation->highestIndex + 1), [](tagRGBQUAD entry) {
        const int alpha = AlphaOf(PixelOfEntry(entry));
        return alpha == 0 || alpha == 255;
    });
}

bool TintsWhenDrawn(uint32_t flags) {
    const DrawTone tone = DrawGetColorTone();
    return !(flags & RENDER_ADDITIVE) && tone != DrawTone::Grey && tone != DrawTone::Sepia;
}

void FramePicture::Draw(const CRect& dest, const CRect& clip, int screenAlpha) const {
    if (!dest.Intersects(clip)) return;
    const bool late = TintsLate() && TintsWhenDrawn(flags);
    const FramePicture& painted = late ? Untinted() : *this;
    const CachedImage image = GetCachedImage(painted.Key(), [&] { return painted.Paint(); });
    const DrawStateScope scope;
    DrawApplyRenderFlags(flags & ~(RENDER_GREY | RENDER_SEPIA), late ? tint : RGB_WHITE, screenAlpha);
    image.Draw(dest, MirroredSource(frame->size, flags), clip);
}

CPoint MirroredPoint(CPoint point, CSize size, uint32_t flags) {
    return {flags & RENDER_MIRROR ? size.cx - point.x : point.x,
            flags & RENDER_MIRROR_UPDOWN ? size.cy - point.y : point.y};
}

CRect MirroredSource(CSize size, uint32_t flags) {
    CRect source = CRect::FromSize({}, size);
    if (flags & RENDER_MIRROR) std::swap(source.left, source.right);
    if (flags & RENDER_MIRROR_UPDOWN) std::swap(source.top, source.bottom);
    return source;
}
