// What a creature's portrait button shows beyond its statistics: the picture, the marks of the "STATES" cell, the
// shade of a fresh wound, the highlight of a dragged item and, in engine mode 3, the animated face.
#pragma once

#include <cstdint>

#include "video/bitmap.h"
#include "video/cell.h"

struct SpritePortrait {
    static constexpr const char* MARKS = "STATES";

    CVidBitmap m_portraitBitmap;
    CVidCell m_portraitCell{MARKS};

    // Set by a hit, cleared again by the creature's update; the counter falls by 5 a tick.
    bool m_bDamageFlash = false;
    uint16_t m_nDamageFlashCounter = 0;
    bool m_bLevelUpReady = false;  // its experience has reached the next level
    uint32_t m_nStoreState = 0;
    uint32_t m_nDialogState = 0;
    // Shown by the inventory while an item is dragged over the portrait.
    bool m_bHighlight = false;
    uint32_t m_highlightColor = 0;  // 0xAABBGGRR

    // Engine mode 3: a face of ten poses that fidgets and blinks.
    CVidCell m_portraitOVK;
    int32_t m_nFidgetCountdown = 0;  // -1 while a fidget plays
    int32_t m_nBlinkCountdown = 0;   // -1 while a blink plays
};
