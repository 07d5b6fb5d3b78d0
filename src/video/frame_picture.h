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

    // Straight to the screen: `dest` takes the whole frame, mirrored as the flags say.
    void Draw(const CRect& dest, const CRect& clip, int screenAlpha) const;
};

// Where a point of a picture of that size lies once the mirror flags have had their way.
CPoint MirroredPoint(CPoint point, CSize size, uint32_t flags);
// The whole of such a picture, its edges swapped as the mirror flags say.
CRect MirroredSource(CSize size, uint32_t flags);
