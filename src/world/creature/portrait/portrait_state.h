// What a creature's portrait button shows beyond its statistics: the picture, the marks of the "STATES" cell, the
// shade of a fresh wound and the highlight of a dragged item.
#pragma once

#include <cstdint>

#include "video/bitmap.h"
#include "video/cell.h"

struct SpritePortrait {
    static constexpr const char* MARKS = "STATES";

    CVidBitmap m_portraitBitmap;
    CVidCell m_portraitCell{MARKS};

    // Shown by the inventory while an item is dragged over the portrait.
    bool m_bHighlight = false;
    uint32_t m_highlightColor = 0;  // 0xAABBGGRR
};
