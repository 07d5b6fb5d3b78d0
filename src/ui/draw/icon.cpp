#include "ui/draw/icon.h"

#include "video/cell.h"
#include "video/draw.h"
#include "video/font.h"

namespace {

constexpr int ICON_FRAME = 1;  // frame 0 is the large picture, for the pointer
constexpr int MARGINS = 4;
constexpr uint32_t DISABLED_TINT = 0x3C3C3C;
constexpr uint32_t INVALID_TINT = 0xB4B4B4;

// Shrinks the size, keeping its shape, until `length` is no more than `room`.
void Shrink(int32_t& length, int32_t& other, int room) {
    if (length <= room) return;
    other = static_cast<int32_t>(int64_t{other} * room / length);
    length = room;
}

CRect Fitted(CSize frame, CPoint position, CSize slot) {
    Shrink(frame.cx, frame.cy, std::max(slot.cx - MARGINS, 0));
    Shrink(frame.cy, frame.cx, std::max(slot.cy - MARGINS, 0));
    return CRect::FromSize(position + CPoint{(slot.cx - frame.cx) >> 1, (slot.cy - frame.cy) >> 1}, frame);
}

}  // namespace

void CIcon::RenderIcon(const CPoint& position, const CRect& slot, const CResRef& bam, uint32_t flags, uint16_t count,
                       bool showCount, uint16_t uses, bool showUses, const CRect& clip, int alpha) {
    CVidCell cell(bam);
    if (!cell.Demand()) return;
    cell.FrameSet(ICON_FRAME);
    CSize frame;
    cell.GetCurrentFrameSize(frame);

    uint32_t renderFlags = RENDER_SCALED | RENDER_INTERFACE | RENDER_TRANSLUCENT;
    if (flags & FLAGS_DISABLED) {
        cell.SetTintColor(DISABLED_TINT);
        renderFlags |= RENDER_TINT;
    } else if (flags & FLAGS_INVALID) {
        cell.SetTintColor(INVALID_TINT);
        renderFlags |= RENDER_TINT | RENDER_SEPIA;
    }
    cell.RenderScaled(Fitted(frame, position, slot.Size()), clip, renderFlags, alpha);

    if (showCount || count != 0) RenderNumber(count, slot, clip, LOWER_RIGHT, alpha);
    if (showUses || uses != 0) RenderNumber(uses, slot, clip, LOWER_LEFT, alpha);
}

void CIcon::RenderNumber(int number, const CRect& slot, const CRect& clip, Corner corner, int alpha) {
    constexpr int POINT = 10;
    constexpr int SIDE_MARGIN = 4;
    constexpr int BOTTOM_MARGIN = 5;
    constexpr int SHADOW = 2;

    Font* font = fontLoad("BOOKMANI");
    const CString text = FormatString("%d", number);
    const int width = fontStringLength(font, slot.Width(), text, POINT) + SHADOW;
    const int height = fontStringHeight(font, width, text, POINT);
    const int x = corner == LOWER_LEFT ? slot.left + SIDE_MARGIN : slot.right - SIDE_MARGIN - width;

    const DrawStateScope scope;
    DrawColor(WithAlpha(RGB_WHITE, alpha < 0 ? 255 : alpha));
    fontDraw(text, CRect::FromSize({x, slot.bottom - BOTTOM_MARGIN - height}, {width, height + 1}), clip, font,
             {.point = POINT, .shadow = true});
}
