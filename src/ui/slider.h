// A slider's value, which lives in whatever Lua expression its `position` is.
#pragma once

#include "ui/menu.h"

// Nothing when the slider has no `position`, or that fails.
std::optional<int32_t> uiSliderPosition(const uiItem& slider);
// Unless it is there already, moves the slider and runs its `action`.
void setSliderPosition(uiItem& slider, int32_t position);
// The same for the position under `x`, with the slider's menu at `menuX`.
void setSliderFromPoint(int x, int menuX, uiItem& slider);
// The position whose step has its centre nearest to `x`, where the steps share `width`.
int32_t uiSliderPositionAt(const uiItem& slider, int x, int menuX, int width);
