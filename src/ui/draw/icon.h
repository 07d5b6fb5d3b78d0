// The small picture of an item, a spell or an ability in a slot, with up to two numbers in its lower corners.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"

class CResRef;

class CIcon {
public:
    static constexpr CSize ICON_SIZE{52, 52};
    static constexpr CPoint FIRST_DIGIT_OFFSET{2, 2};
    static constexpr CPoint LAST_DIGIT_OFFSET{25, 25};
    static constexpr int DIGIT_WIDTH = 5;

    static constexpr uint32_t FLAGS_DISABLED = 1;  // darkened
    static constexpr uint32_t FLAGS_INVALID = 2;   // faded, unless it is disabled too

    enum Corner { LOWER_LEFT, LOWER_RIGHT };

    // Draws the icon at `position`, centred in a rectangle of the slot's size and shrunk to fit it. A number shows when
    // it is not 0 or its switch is on: the count at the right, the uses at the left.
    static void RenderIcon(const CPoint& position, const CRect& slot, const CResRef& bam, uint32_t flags,
                           uint16_t count, bool showCount, uint16_t uses, bool showUses, const CRect& clip,
                           int alpha = 255);

    static void RenderNumber(int number, const CRect& slot, const CRect& clip, Corner corner, int alpha = 255);
};
