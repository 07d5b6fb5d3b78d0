// What the action bar's files share: the selection it acts on, and the texts it shows.
#pragma once

#include <cstdint>

class CGameSprite;

namespace action_bar {

// The first member of the selected group, or null when nothing is selected or its id does not resolve.
CGameSprite* Leader();
bool HasSelection();

// The talk-table text that the engine string table gives to engine string n.
constexpr uint32_t EngineString(uint32_t n) { return 0xF00000 + n; }
inline constexpr uint32_t NO_TEXT = UINT32_MAX;

}  // namespace action_bar
