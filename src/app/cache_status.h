// What a loading or waiting screen would show. Whatever changes it clears the drawn flag, so that the screen is drawn
// anew; the state is kept for the whole run.
#pragma once

#include <array>
#include <cstdint>

#include "video/cell.h"
#include "video/mosaic.h"
#include "video/vid_font.h"

class CCacheStatus {
public:
    static constexpr int NUM_FONTS = 3;
    static constexpr int NUM_CELLS = 2;
    // The loading pictures that a load without a named one chooses from.
    static constexpr int32_t NUM_RANDOM_SCREENS = 6;

    // Nothing is read before the first screen asks for it.
    void Init() {}
    void InvalidateScreen() { m_bScreenDrawn = false; }

    bool m_bScreenDrawn = false;
    std::array<int32_t, 5> m_progress = {};
    std::array<int32_t, 2> m_waiting = {};
    std::array<CVidFont, NUM_FONTS> m_fonts;
    CVidMosaic m_background;
    std::array<CVidCell, NUM_CELLS> m_cells;
};
