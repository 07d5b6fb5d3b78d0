#include "world/area/fog_of_war/visibility_map.h"

#include <algorithm>
#include <cstdlib>

#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"

CVisibilityMap::CVisibilityMap() {
    m_characterIds.fill(NO_OBJECT);
    SetExploreRange(g_OVK ? g_OVK->SetZorureziExploreRange() : EXPLORED_RANGE_3);
}

void CVisibilityMap::Init(CGameArea* area, const CSearchBitmap& searchMap, CSize areaSize, bool outdoor) {
    Uninit();
    m_pArea = area;
    m_pSearchBitmap = &searchMap;
    m_areaSize = {std::max(areaSize.cx, 0), std::max(areaSize.cy, 0)};
    m_size = {m_areaSize.cx / SQUARE_SIZEX + 1, m_areaSize.cy / SQUARE_SIZEY + 1};
    m_cells.resize(static_cast<size_t>(m_size.cx) * m_size.cy);
    m_bOutdoorSight = outdoor && !IsCampaignMode();
}

void CVisibilityMap::Uninit() {
    m_areaSize = m_size = {};
    m_cells = {};
    m_characterIds.fill(NO_OBJECT);
}

void CVisibilityMap::SetExploreRange(int16_t range) {
    m_nExploreRange = range;
    m_nExploreRangeInner = static_cast<int16_t>(range * 3 / 4);
}

// ---- Viewers

int CVisibilityMap::GetCharacterPos(int32_t id) const {
    const auto slot = std::find(m_characterIds.begin(), m_characterIds.end(), id);
    return id == NO_OBJECT || slot == m_characterIds.end() ? -1 : 1 << (slot - m_characterIds.begin());
}

// A viewer keeps its own slot even when a free one comes first: given a second slot, it would hold one that its
// removal never frees, and whose sight would stay on the map for good.
void CVisibilityMap::AddCharacter(CPoint position, int32_t id, const TerrainTable& sight, uint8_t range) {
    const auto freeSlot = std::find(m_characterIds.begin(), m_characterIds.end(), NO_OBJECT);
    if (!IsCharacterIdOnMap(id) && freeSlot != m_characterIds.end()) *freeSlot = id;
    PrivateAddCharacter(position, static_cast<uint16_t>(std::max(GetCharacterPos(id), 0)), sight, range);
}

void CVisibilityMap::UpDate(CPoint from, CPoint to, int32_t id, const TerrainTable& sight, uint8_t range, bool force) {
    const int viewer = GetCharacterPos(id);
    if (viewer == -1 || (from == to && !force)) return;
    ClearSight(from, static_cast<uint16_t>(viewer), range);
    PrivateAddCharacter(to, static_cast<uint16_t>(viewer), sight, range);
}

void CVisibilityMap::RemoveCharacter(CPoint position, int32_t id, uint8_t range, bool release) {
    const int viewer = RemoveCharacterId(id, release);
    if (viewer != -1) ClearSight(position, static_cast<uint16_t>(viewer), range);
}

int CVisibilityMap::RemoveCharacterId(int32_t id, bool release) {
    const int viewer = GetCharacterPos(id);
    if (release) std::replace(m_characterIds.begin(), m_characterIds.end(), id, NO_OBJECT);
    return viewer;
}

void CVisibilityMap::ClearSight(CPoint position, uint16_t viewers, uint8_t range) {
    // The face of a wall at the edge of sight is seen above it.
    constexpr int WALL_ROWS = 2;
    const int reach = std::min(range, MAXIMUM_RANGE) + 1;
    const CRect box =
        (CRect{-reach, -reach - WALL_ROWS, reach, reach} + CellOf(position)).Intersection(CRect::FromSize({}, m_size));
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) m_cells[IndexOf({x, y})] &= ~viewers;
    }
}

// ---- Marking

void CVisibilityMap::SetTileVisible(CPoint cell, uint16_t viewers) {
    if (Contains(cell)) m_cells[IndexOf(cell)] |= viewers | EXPLORED_FLAG;
}

void CVisibilityMap::SetAreaExplored() {
    for (uint16_t& cell : m_cells) cell |= EXPLORED_FLAG;
}

void CVisibilityMap::SetAreaUnexplored() {
    for (uint16_t& cell : m_cells) cell &= VISIBILITY_MASK;
}

void CVisibilityMap::SetRegionExplored(CPoint center, int32_t radius, bool unexplore) {
    // Scripts choose these numbers.
    const int64_t x = center.x, y = center.y, lastX = m_areaSize.cx - 1, lastY = m_areaSize.cy - 1;
    if (m_cells.empty() || radius < 0) return;
    if (x - radius >= lastX || x + radius < 0 || y - radius >= lastY || y + radius < 0) return;

    const auto clipped = [&](int64_t px, int64_t py) {
        return CellOf({static_cast<int32_t>(std::max<int64_t>(std::min(px, lastX), 0)),
                       static_cast<int32_t>(std::max<int64_t>(std::min(py, lastY), 0))});
    };
    const CPoint first = clipped(x - radius, y - radius), last = clipped(x + radius, y + radius);
    const CPoint middle = CellOf(center);
    const int64_t reach = radius / SQUARE_SIZEX;
    for (int row = first.y; row <= last.y; ++row) {
        for (int column = first.x; column <= last.x; ++column) {
            if (std::abs(int64_t{column - middle.x} * (row - middle.y)) >= reach * reach) continue;
            uint16_t& cell = m_cells[IndexOf({column, row})];
            cell = unexplore ? cell & VISIBILITY_MASK : cell | EXPLORED_FLAG;
        }
    }
}

// ---- The explored bits

Bytes CVisibilityMap::Marshal() const {
    Bytes bits((m_cells.size() + 7) / 8);
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (m_cells[i] & EXPLORED_FLAG) bits[i / 8] |= 1 << i % 8;
    }
    return bits;
}

void CVisibilityMap::Unmarshal(ByteSpan bits) {
    for (size_t i = 0; i < m_cells.size() && i / 8 < bits.size(); ++i) {
        if (bits[i / 8] >> i % 8 & 1) m_cells[i] |= EXPLORED_FLAG;
    }
}
