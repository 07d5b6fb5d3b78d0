// Short-lived pictures that play in an area: one cell of an effect animation, and composites of them that may follow
// a creature.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "res/res_ref.h"
#include "world/objects/game_object.h"

class CVEFVidCell : public CGameObject {
public:
    // Starts it in the area at the point, on that draw list.
    void Activate(CGameArea* area, const CPoint& point, int32_t value, uint8_t listType, int32_t height);

    int16_t m_nDirection = 0;
    uint32_t m_dwFlags = 0;
    uint8_t m_bSwitch = 0;
    CPoint m_offset;
    int32_t m_value = 0;
};

// An effect animation file, which gives its cell.
class CVEFVidCellFile {
public:
    explicit CVEFVidCellFile(const CResRef& name);
    // Null when the file cannot be had; the caller owns it.
    std::unique_ptr<CVEFVidCell> GetVEFVidCell();
};

class CVisualEffect : public CGameObject {
public:
    CVisualEffect();
    void Activate(CGameArea* area, const CPoint& point, int32_t height, uint8_t listType);
    // Marks every part for deletion, so that only what the next rebuild of its creature attaches again stays.
    void SetAllDelete();
    // Works out anew which of its parts are drawn over and under its creature.
    void SetRenderMask();

    int32_t m_sourceId = NO_OBJECT;
    CPoint m_sourcePos;
    bool m_bFollowSource = false;  // each update it takes the place of the creature it names
    std::vector<int32_t> m_cells;  // object ids
};
