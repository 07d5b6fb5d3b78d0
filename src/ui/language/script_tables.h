// What the menu text takes from the scripts while it is read: translations, named colours and text styles.
#pragma once

#include <string_view>

#include "ui/menu.h"

const uiVariant* uiTextConstant(std::string_view text);
// What the Lua function `t` makes of the key; the key itself when that is missing or fails.
const uiVariant* uiTranslatedText(std::string_view key);

// From the hexadecimal text in the Lua table `fontcolors`; opaque white when that has none.
uint32_t uiNamedColor(std::string_view name);

// From the Lua table `styles`. An unknown style sets nothing.
void uiApplyTextStyle(uiItem& item, std::string_view name);
