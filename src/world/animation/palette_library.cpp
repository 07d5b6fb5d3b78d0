#include "world/animation/palette_library.h"

const CVidBitmap& CZorPaletteLibrary::GetBitmap(int32_t rowLength, bool cycling) {
    const CResRef name = FormatString(cycling ? "PALC%d" : "PAL%d", rowLength);
    CVidBitmap& bitmap = m_bitmaps[name];
    bitmap.SetResRef(name);
    return bitmap;
}
