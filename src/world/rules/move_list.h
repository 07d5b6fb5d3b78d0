// Creatures that have left their area and wait to enter another: for a delay to pass, or for the area to be loaded.
#pragma once

#include <cstdint>
#include <list>

#include "foundation/geometry.h"
#include "res/res_ref.h"
#include "world/objects/object_id.h"

class CGameArea;

struct CMoveListEntry {
    int32_t creatureId = NO_OBJECT;
    CResRef area = {};
    CPoint destination = {};
    CPoint origin = {};
    int16_t facing = 0;
    int32_t delay = 0;  // world updates
};

class CMoveList {
public:
    // Replaces the creature's earlier move.
    void AddTail(const CMoveListEntry& entry);
    void ClearAll() { m_entries.clear(); }
    const std::list<CMoveListEntry>& GetEntries() const { return m_entries; }

    // Counts the delays down. A move that is due but whose area is not loaded goes to the game's waiting list.
    void AIUpdate();
    // Places those who wait for this area.
    void CheckLoad(CGameArea* area);

    // Turns the moves into effects, and has the creatures written with that area, so that they survive a saved game.
    void Marshal(CGameArea* area) const;
    void PostMarshal() const;

private:
    // Placing a creature can add moves, so those in hand leave the list first.
    std::list<CMoveListEntry> Take(auto isDue);

    std::list<CMoveListEntry> m_entries;
};
