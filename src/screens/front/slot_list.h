// The saved games that the load and save screens list. The list owns their records, pictures and all, and the Lua
// table `gameSaves` that shows them to the menus: whenever the records go, the table goes with them, so that no
// script holds a picture that is gone.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "foundation/containers.h"
#include "foundation/geometry.h"
#include "world/game/save_slot.h"

class LuaTable;

class CSaveSlotList {
public:
    // The rows of the window onto the list.
    static constexpr int GAME_SLOTS = 4;

    CSaveSlotList() = default;
    ~CSaveSlotList();
    CSaveSlotList(const CSaveSlotList&) = delete;
    CSaveSlotList& operator=(const CSaveSlotList&) = delete;

    // Reads the records of those folders of the root, or of those paths when a party is to be imported, and
    // publishes them in `gameSaves` with what `describe` adds. A folder that cannot be read is left out.
    void Refresh(const CStringList& names, const CString& root, bool importing,
                 const std::function<void(LuaTable&)>& describe);
    // A record with no folder, for a save that is yet to be made. It has no entry in `files`.
    void AddBlank();
    // Frees the records, and leaves `gameSaves` with an empty `files`.
    void Free();

    int Count() const { return static_cast<int>(m_slots.size()); }
    // Null outside the list.
    const CSaveGameSlot* At(int index) const;
    // The first row of a window that stays within the list.
    int ClampTop(int top) const;
    int LastTop() const { return std::max(0, Count() - GAME_SLOTS); }

    // Each answers false for a record that is not there, or has no such picture.
    bool DrawScreenShot(int index, const CRect& rect, const CRect& clip) const;
    bool DrawPortrait(int portrait, int index, const CRect& rect, const CRect& clip) const;

private:
    std::vector<std::unique_ptr<CSaveGameSlot>> m_slots;
};
