// One frame of an animation together with all that colours it. Making one is cheap; the pixels are worked out only
// when the image cache does not know its key.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "video/palette.h"
#include "video/res_cell.h"

// The darkest colour is transparent, the brightest opaque.
struct BrightnessRange {
    int minimum = 0;
    int maximum = 255;
};

struct FramePicture {
    std::shared_ptr<const Animation> animation;
    const BamFrame* frame = nullptr;
    std::shared_ptr<const CVidPalette::Table> palette;  // null: the animation's own
    uint32_t flags = 0;
    uint32_t tint = RGB_WHITE;
    uint8_t untintedRanges = 0;
    std::vector<PaletteAffect> affects;  // steady ones
    std::optional<BrightnessRange> fade;
    int alpha = 255;
    bool shadow = true;
    bool outlined = false;

    explicit operator bool() const { return frame != nullptr; }
    ImageKey Key() const;
    Image Paint() const;

    // Whether every painted pixel is the untinted one times the tint, to the last bit: then the drawing can apply
    // the tint, and one upload serves the picture in every light.
    bool TintsLate() const;
    FramePicture Untinted() const;
    // Whether every pixel is opaque or clear, so that laying it over another picture commutes with a tint.
    bool IsSolidOrClear() const;

    // Straight to the screen: `dest` takes the whole frame, mirrored as the flags say.
    void Draw(const CRect& dest, const CRect& clip, int screenAlpha) const;
};

// Whether the drawing state in force, with these flags, multiplies a picture by its vertices' colour as painting
// would: not under a grey tone, which would see the colour unrounded, nor in the blends that ignore alpha.
bool TintsWhenDrawn(uint32_t flags);

// Where a point of a picture of that size lies once the mirror flags have had their way.
CPoint MirroredPoint(CPoint point, CSize size, uint32_t flags);
// The whole of such a picture, its edges swapped as the mirror flags say.
CRect MirroredSource(CSize size, uint32_t flags);
