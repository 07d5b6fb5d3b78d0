// Frames of any size, put together from the nine slices of a small texture: four corners, four sides and a centre.
// Without its texture a frame is invisible.
#pragma once

#include "ui/menu.h"

// A style outside 0 to 6 is style 0.
void uiDrawSlicedRect(int style, const CRect& rect, int alpha, const CRect& clip);
void uiDrawSlicedTooltip(const CRect& box, int alpha, const CRect& clip);

// Draws pieces of the bound texture, which may be stored larger than the size that the slices are measured in.
struct uiSlicePainter {
    CRect clip;
    float scaleX = 1;
    float scaleY = 1;

    // Stretched over as much of `dest` as is not clipped.
    void drawSlice(const CRect& dest, const uiArea& slice) const;
    // Repeated along `dest`, the last time cut short.
    void drawSliceSide(const CRect& dest, const uiArea& slice, bool horizontal) const;
    // Stretched to the size of `dest`, and laid again at every texture length along its longer side.
    void drawSliceSquare(const CRect& dest, const uiArea& slice) const;

private:
    CRect TexelsOf(const uiArea& slice) const;
    void Repeat(const CRect& dest, CSize tile, const CRect& texels, int step, bool horizontal) const;
};
