// The one way that the projectiles with a picture of their own put a frame on the view: prepared on the view's effect
// surface, drawn there, the walls in front cut out of it, and laid onto the view. The beam, the spell hits, the sky
// strikes and the fades all draw through it; a frame larger than the surface goes in tiles, each drawn the same way.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"

class CVidCell;
class CZorbelin;

struct EffectFrame {
    CPoint at;      // where the centre goes, in the world
    CPoint centre;  // from the frame's corner; for a tile, from the tile's
    CSize size;
    uint32_t flags = 0;
    int32_t transparency = 0;  // or the fade value of a fading cell
    int32_t lift = 0;          // the frame is drawn this far above its centre, which stays on the ground
    // The walls in front of this foot point, over this part of the world moved down by `raise`, are drawn over it.
    bool clipped = true;
    CPoint foot;
    int32_t raise = 0;
    CRect covered;
    // A light spot on the ground under it, of this size and grey, in the area's tint.
    bool lit = false;
    CSize lightSize;
    uint32_t light = 0;
    uint32_t tint = 0;
};

// Whether a frame placed there shows in the view at all.
bool ShowsInView(const CZorbelin& view, const CRect& placed);

// False when the effect surface could not be taken, and nothing was drawn.
bool DrawOnEffectSurface(CZorbelin& view, CVidCell& cell, const EffectFrame& frame);

// Whether the cell has shown the last frame of its sequence. One whose picture is missing has nothing to play, and is
// done at once rather than never.
bool PlayedOut(const CVidCell& cell);
