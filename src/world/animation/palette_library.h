// The campaign's gradients, which are longer than the twelve colours of the usual ones.
#pragma once

#include <cstdint>
#include <map>

#include "video/bitmap.h"

class CZorPaletteLibrary {
public:
    // "PAL32" has rows of 32 colours, and "PALC32" the same number of them made to be cycled. One that is missing
    // answers no pixel.
    const CVidBitmap& GetBitmap(int32_t rowLength, bool cycling);

private:
    std::map<CResRef, CVidBitmap> m_bitmaps;
};
