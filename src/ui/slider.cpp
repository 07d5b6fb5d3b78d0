#include "ui/slider.h"

#include <cmath>
#include <lua.hpp>

std::optional<int32_t> uiSliderPosition(const uiItem& slider) {
    if (!slider.position) return std::nullopt;
    const LuaStackGuard guard;
    if (luaL_loadstring(g_lua, FormatString("return %s", slider.position).c_str()) != LUA_OK) return std::nullopt;
    if (lua_pcall(g_lua, 0, 1, 0) != LUA_OK) return std::nullopt;
    return LuaToInt(g_lua, -1);
}

void setSliderPosition(uiItem& slider, int32_t position) {
    const std::optional<int32_t> current = uiSliderPosition(slider);
    if (!current || current == position) return;
    if (LuaRun(FormatString("%s = %d", slider.position, position), "=position")) slider.Run(slider.action);
}

void setSliderFromPoint(int x, int menuX, uiItem& slider) {
    const int usableWidth = uiBounded(int64_t{slider.area.w} - slider.pad.left - slider.pad.right);
    setSliderPosition(slider, uiSliderPositionAt(slider, x, menuX, usableWidth));
}

int32_t uiSliderPositionAt(const uiItem& slider, int x, int menuX, int width) {
    const int32_t count = uiVariantAsInt(slider.settings);
    if (count <= 0 || width <= 0) return 0;
    const double step = static_cast<double>(width) / count;
    const double offset = std::clamp(uiBounded(int64_t{x} - menuX - slider.area.x - slider.pad.left), 0, width);
    const auto valid = [&](double index) { return std::clamp(index, 0.0, count - 1.0); };

    // Distances count in whole pixels, and of the steps that are equally near the first wins.
    const double distance = std::trunc(std::abs((valid(std::floor(offset / step)) + 0.5) * step - offset));
    return static_cast<int32_t>(valid(std::floor((offset - distance - 1) / step - 0.5) + 1));
}
