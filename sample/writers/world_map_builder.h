// Puts a world map together from its areas and the roads between them. WriteWorldMaps makes the file.
#pragma once

#include "world/rules/world_map_file.h"

class WorldMapBuilder {
public:
    explicit WorldMapBuilder(CWorldMapData map = {}) : m_map(std::move(map)) {}

    // Gives its index.
    uint32_t AddArea(const CWorldMapArea& area) {
        m_map.m_areas.push_back(area);
        m_links.emplace_back();
        return static_cast<uint32_t>(m_links.size() - 1);
    }

    // One way only.
    void Link(uint32_t from, MapEdge edge, uint32_t to, CWorldMapLinks link) {
        link.m_nArea = to;
        m_links.at(from)[edge].push_back(link);
    }

    // There, and back through the opposite edge.
    void Join(uint32_t from, MapEdge edge, uint32_t to, const CWorldMapLinks& link) {
        Link(from, edge, to, link);
        Link(to, static_cast<MapEdge>((edge + EDGE_COUNT / 2) % EDGE_COUNT), from, link);
    }

    CWorldMapData Build() const {
        CWorldMapData map = m_map;
        for (size_t area = 0; area < m_links.size(); ++area) {
            for (size_t edge = 0; edge < EDGE_COUNT; ++edge) {
                const std::vector<CWorldMapLinks>& run = m_links[area][edge];
                map.m_areas[area].m_links[edge] = {static_cast<uint32_t>(map.m_links.size()),
                                                   static_cast<uint32_t>(run.size())};
                map.m_links.insert(map.m_links.end(), run.begin(), run.end());
            }
        }
        return map;
    }

private:
    CWorldMapData m_map;
    std::vector<std::array<std::vector<CWorldMapLinks>, EDGE_COUNT>> m_links;
};
