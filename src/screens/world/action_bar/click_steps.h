// What the action bar's click handlers share: the pending picks and their cursors, the orders they give, and
// the slots they look up.
#pragma once

#include <cstdint>

class CGameSprite;
enum class PointerMode : int16_t;

namespace action_bar {

// The cursors of the pending picks of another's pocket.
inline constexpr uint8_t CURSOR_PICK_POCKETS = 36;
inline constexpr uint8_t CURSOR_PICK_POCKETS_BARD = 40;

bool InRange(int32_t type, int32_t first, int32_t last);
bool IsListEntry(int32_t type);
// Where the entry of a list button lies from the first entry shown: 34 to 44 in order, and 56 the twelfth.
int EntryOffset(int32_t type);
void SetPointer(PointerMode mode);
bool PointerIsNormal();
bool PickPending(uint8_t cursor);
void StartPick(uint8_t cursor);
// Starts the pick, or takes it back when it waits already; answers the type that is selected then.
int32_t TogglePick(uint8_t cursor, int32_t type);
int32_t ToggleGuard();
void SendAction(const CGameSprite& leader, int16_t id, int32_t first = 0);
void PlayGuiSound(const char* name);
// Multi-class casters whose two classes both cast see their spells in two groups.
bool ShowsTwoGroups(const CGameSprite& leader);
int32_t WeaponOffset(int32_t slot);
int32_t QuickItemOffset(int32_t slot);
void SetFormation(int16_t formation);

}  // namespace action_bar
