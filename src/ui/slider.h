// A slider's value, which lives in whatever Lua expression its `position` is.
#pragma once

#include "ui/menu.h"

// Nothing when the slider has no `position`, or that fails.
std::optional<int32_t> uiSliderPosition(const uiItem& slider);
