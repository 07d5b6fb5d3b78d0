// The world map of the game being played: which areas the party knows of, and the ways between them. The game itself
// only uses map 0. A map, area or link that is not there reads as null, empty or NONE.
#pragma once

#include <optional>

#include "world/rules/world_map_file.h"

class CWorldMap {
public:
    static constexpr uint32_t NONE = UINT32_MAX;

    // Link indices.
    using Links = std::vector<uint32_t>;

    CWorldMap() = default;
    explicit CWorldMap(const CResRef& name) { SetResRef(name); }

    // A missing or broken resource leaves no maps.
    void SetResRef(const CResRef& name);
    const CResRef& GetResRef() const { return m_resRef; }
    // Into the working set, to be saved with the game.
    void Marshal();
    void ClearData() {
        m_pMaps.clear();
        m_nMapsOffset = 0;
    }

    // ---- Access

    uint32_t GetNumMaps() const { return static_cast<uint32_t>(m_pMaps.size()); }
    // Where the map records began in the file last read or written; 0 before either.
    uint32_t GetMapsOffset() const { return m_nMapsOffset; }
    const CWorldMapData& GetMap(uint32_t map) const;
    CSize GetMapSize(uint32_t map) const { return GetMap(map).m_size; }
    uint32_t GetNumAreas(uint32_t map) const { return static_cast<uint32_t>(GetMap(map).m_areas.size()); }
    CWorldMapArea* GetArea(uint32_t map, uint32_t area);
    CWorldMapLinks* GetLink(uint32_t map, uint32_t link);
    uint32_t GetNumLinks(uint32_t map, uint32_t area, MapEdge edge) const { return GetRun(map, area, edge).count; }
    CWorldMapLinks* GetLink(uint32_t map, uint32_t area, MapEdge edge, uint32_t n);
    uint32_t GetNumNorthLinks(uint32_t map, uint32_t area) const { return GetNumLinks(map, area, EDGE_NORTH); }
    uint32_t GetNumEastLinks(uint32_t map, uint32_t area) const { return GetNumLinks(map, area, EDGE_EAST); }
    uint32_t GetNumSouthLinks(uint32_t map, uint32_t area) const { return GetNumLinks(map, area, EDGE_SOUTH); }
    uint32_t GetNumWestLinks(uint32_t map, uint32_t area) const { return GetNumLinks(map, area, EDGE_WEST); }
    // The n-th of the area's links on that edge.
    CWorldMapLinks* GetNorthLink(uint32_t map, uint32_t area, uint32_t n) { return GetLink(map, area, EDGE_NORTH, n); }
    CWorldMapLinks* GetEastLink(uint32_t map, uint32_t area, uint32_t n) { return GetLink(map, area, EDGE_EAST, n); }
    CWorldMapLinks* GetSouthLink(uint32_t map, uint32_t area, uint32_t n) { return GetLink(map, area, EDGE_SOUTH, n); }
    CWorldMapLinks* GetWestLink(uint32_t map, uint32_t area, uint32_t n) { return GetLink(map, area, EDGE_WEST, n); }
    // Engine mode 3 stretches the map over the background picture of the world map screen.
    CPoint GetAreaPosition(const CWorldMapArea& area, CSize background) const;

    // ---- Look-ups

    // By either of its names, or else by the table of which areas belong to which place on the map.
    bool GetAreaIndex(uint32_t map, const CResRef& name, uint32_t& index) const;
    // By its first name only.
    uint32_t GetAreaNumber(uint32_t map, const CResRef& name) const;
    // North, south, west, east.
    Links GetAllLinks(uint32_t map, uint32_t area) const;
    uint32_t FindSourceAreaIndex(uint32_t map, uint32_t link) const;
    uint32_t GetLinkIndex(uint32_t map, uint32_t from, uint32_t to) const;
    // In the order of travel, through visible and explorable areas only.
    std::optional<Links> GetShortestPath(uint32_t map, uint32_t from, uint32_t to) const;

    // ---- Changes

    // False for an area that the map does not hold.
    bool EnterArea(uint32_t map, const CResRef& name);
    void EnableArea(uint32_t map, const CResRef& name, bool enable);
    // Reveals the neighbours beyond that edge.
    void LeaveArea(uint32_t map, const CResRef& name, MapEdge edge);
    void LeaveAreaNorth(uint32_t map, const CResRef& name) { LeaveArea(map, name, EDGE_NORTH); }
    void LeaveAreaEast(uint32_t map, const CResRef& name) { LeaveArea(map, name, EDGE_EAST); }
    void LeaveAreaSouth(uint32_t map, const CResRef& name) { LeaveArea(map, name, EDGE_SOUTH); }
    void LeaveAreaWest(uint32_t map, const CResRef& name) { LeaveArea(map, name, EDGE_WEST); }
    void SetExplorable(uint32_t map, uint32_t firstLink, uint32_t count);
    void SetEncounterProbability(const CResRef& from, const CResRef& to, int32_t percent);
    // `links` are the new area's own, in the order of MapEdge. Each of `backLinks` names the area that it starts from,
    // and the edge as a digit in the place of its last encounter area.
    void AddArea(uint32_t map, CWorldMapArea area, std::span<const CWorldMapLinks> links,
                 std::span<const CWorldMapLinks> backLinks);

private:
    CWorldMapArea::Run GetRun(uint32_t map, uint32_t area, MapEdge edge) const;
    CWorldMapArea* FindArea(uint32_t map, const CResRef& name);

    CResRef m_resRef;
    // Each map with its own areas and links.
    std::vector<CWorldMapData> m_pMaps;
    uint32_t m_nMapsOffset = 0;
};
