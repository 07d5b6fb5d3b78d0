// The world map's file: maps, the areas placed on them, and the links between the areas. Bytes that the engine has no
// use for are carried along.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/geometry.h"
#include "res/res_helper.h"

// The order in which an area's links are stored.
enum MapEdge : uint8_t { EDGE_NORTH, EDGE_EAST, EDGE_SOUTH, EDGE_WEST, EDGE_COUNT };

struct CWorldMapLinks {
    static constexpr size_t ENCOUNTER_AREAS = 5;

    uint32_t m_nArea = 0;  // where it leads
    FixedString<32> m_entryPoint = {};
    uint32_t m_nDistance = 0;
    uint32_t m_arrivalFlags = 0;
    std::array<CResRef, ENCOUNTER_AREAS> m_encounterAreas = {};
    uint32_t m_nEncounterProbability = 0;  // percent
    std::array<uint8_t, 128> m_carried = {};

    static void Fields(auto& io, auto& self) {
        io(self.m_nArea, self.m_entryPoint, self.m_nDistance, self.m_arrivalFlags, self.m_encounterAreas,
           self.m_nEncounterProbability, self.m_carried);
    }
};

struct CWorldMapArea {
    enum Flags : uint32_t { VISIBLE = 0x1, REVEALED_BY_NEIGHBOUR = 0x2, EXPLORABLE = 0x4, ENTERED = 0x8 };

    // Some of the map's links.
    struct Run {
        uint32_t first = 0;
        uint32_t count = 0;

        static void Fields(auto& io, auto& self) { io(self.first, self.count); }
    };

    CResRef m_resRef = {};
    CResRef m_secondResRef = {};
    std::array<uint8_t, 32> m_carriedName = {};
    uint32_t m_flags = 0;
    uint32_t m_nIconSequence = 0;
    CPoint m_position = {};
    uint32_t m_nameStrRef = UINT32_MAX;
    std::array<uint8_t, 12> m_carriedTexts = {};
    std::array<Run, EDGE_COUNT> m_links = {};
    std::array<uint8_t, 128> m_carried = {};

    uint64_t CountLinks() const;

    static void Fields(auto& io, auto& self) {
        io(self.m_resRef, self.m_secondResRef, self.m_carriedName, self.m_flags, self.m_nIconSequence, self.m_position,
           self.m_nameStrRef, self.m_carriedTexts, self.m_links[EDGE_NORTH], self.m_links[EDGE_WEST],
           self.m_links[EDGE_SOUTH], self.m_links[EDGE_EAST], self.m_carried);
    }
};

// One map. Every link index and area index in it is in range.
struct CWorldMapData {
    enum Flags : uint32_t { SECOND_PALETTE = 0x1, ICONS_IN_OWN_COLORS = 0x2 };

    CResRef m_background = {};
    CSize m_size = {};
    std::array<uint8_t, 16> m_carriedHead = {};
    CResRef m_icons = {};
    uint32_t m_flags = 0;
    std::array<uint8_t, 124> m_carried = {};

    std::vector<CWorldMapArea> m_areas = {};
    std::vector<CWorldMapLinks> m_links = {};
};

// A written file has its map records right after its header.
inline constexpr uint32_t WORLD_MAP_RECORDS_OFFSET = 16;

Bytes WriteWorldMaps(std::span<const CWorldMapData> maps);

class CResWorldMap : public CRes {
public:
    static constexpr int TYPE = RES_WMP;

    const std::vector<CWorldMapData>& GetMaps() const { return m_maps; }
    uint32_t GetMapsOffset() const { return m_mapsOffset; }

protected:
    bool Parse(std::span<uint8_t> data) override;

private:
    std::vector<CWorldMapData> m_maps;
    uint32_t m_mapsOffset = 0;
};

// The bytes, for sending to the other players.
class CWorldMapFile : public CResHelper<CResWorldMap> {
public:
    using CResHelper::CResHelper;

    const uint8_t* GetData() const { return Demand(); }
    uint32_t GetDataSize() const { return static_cast<uint32_t>(DemandBytes().size()); }
};
