#include "ui/scrolling.h"

#include <lua.hpp>

#include "ui/host.h"

namespace {

constexpr int SCROLL_STEP = 15;

}  // namespace

int uiScrollStep(const uiItem& item) {
    return item.scrollbarSpeed ? uiBounded(int64_t{uiVariantAsInt(item.scrollbarSpeed)} * SCROLL_STEP) : SCROLL_STEP;
}

void uiScrollTo(uiItem& item, int64_t offset) {
    item.scrollOffset = std::min(0, std::max(-uiScrollRange(item), uiBounded(offset)));
}

void uiScrollWithStick(uiItem& item) {
    constexpr int RIGHT_STICK_VERTICAL = 3;
    const double push = uiGetHost().GetJoyAxis(RIGHT_STICK_VERTICAL);
    uiScrollTo(item, uiTruncated(item.scrollOffset - push * uiGetHost().GetJoystickPanelScrollSpeed()));
}

void uiSpringBack(uiItem& item) {
    const int32_t offset = uiBounded(item.scrollOffset);
    const int32_t end = std::min(0, -uiScrollRange(item));
    const int32_t target = std::clamp(offset, end, 0);
    const int32_t beyond = offset - target;
    item.scrollOffset = std::abs(beyond) <= 1 ? target : offset - beyond / 2;
}

bool scrollbarFunction(uiItem& item) {
    const LuaStackGuard guard;
    LuaPushGlobalNamed(g_lua, item.scrollbarFunc);
    for (const int32_t argument : {item.scrollOffset, item.area.h, item.contentHeight}) LuaPush(g_lua, argument);
    if (!uiCallLua(3, 1) || LuaIsNil(g_lua, -1)) return true;
    item.scrollOffset = uiBounded(LuaToInt(g_lua, -1));
    return false;
}

uiScrollbarRects getScrollbarRects(const uiItem& item, const CRect& rect) {
    const auto part = [&](int top, int bottom) { return CRect{rect.right - SCROLLBAR_WIDTH, top, rect.right, bottom}; };
    const CRect track = part(rect.top + SCROLLBAR_ARROW_HEIGHT, rect.bottom - SCROLLBAR_ARROW_HEIGHT);

    int thumbTop = track.top;
    if (const int64_t range = uiScrollRange(item); range > 0) {
        const int64_t scrolled = std::clamp<int64_t>(-int64_t{item.scrollOffset}, 0, range);
        thumbTop += static_cast<int>(scrolled * (track.Height() - SCROLLBAR_THUMB_HEIGHT) / range);
    }
    return {.up = part(rect.top, track.top),
            .track = track,
            .down = part(track.bottom, rect.bottom),
            .thumb = part(thumbTop, thumbTop + SCROLLBAR_THUMB_HEIGHT)};
}
