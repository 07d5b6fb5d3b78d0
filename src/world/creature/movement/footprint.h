// What every walk shares: the creature's footprint lifted while it looks at the search map, and how near two
// footprints must come to touch.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"

class CGameSprite;

// Takes the creature's own cells off its area's search map for as long as it lives, so that a question about the map
// is not answered by the creature's own body. A flying creature has no footprint and is left alone.
class FootprintLift {
public:
    explicit FootprintLift(CGameSprite& sprite);
    ~FootprintLift();
    FootprintLift(const FootprintLift&) = delete;
    FootprintLift& operator=(const FootprintLift&) = delete;

private:
    CGameSprite& m_sprite;
    bool m_lifted = false;
};

// The cells between two footprints' centres at which they still touch, less one: half of each width, less one, and
// never below 0 (two creatures of one or two cells touch when their cells are neighbours).
int32_t ReachBetween(uint8_t ownSpace, uint8_t otherSpace);

// Whether `to` lies within `reach` + 1 steps of `from`, a diagonal step counting as one.
bool WithinReach(CPoint from, CPoint to, int32_t reach);
