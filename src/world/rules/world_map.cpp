#include "world/rules/world_map.h"

#include <algorithm>

#include "foundation/engine_settings.h"
#include "foundation/log.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

using Area = CWorldMapArea;

constexpr uint32_t REACHABLE = Area::VISIBLE | Area::EXPLORABLE;

uint32_t IndexWhere(const std::vector<Area>& areas, auto test) {
    const Area* found = FindIf(areas, test);
    return found ? static_cast<uint32_t>(found - areas.data()) : CWorldMap::NONE;
}

// A row such as "AR01*" stands for every area whose name begins so.
uint32_t IndexByLayout(const CResRef& name) {
    constexpr size_t PREFIX = 4;
    const auto read = [](std::string_view row) {
        int32_t index = -1;
        return TryParseInt(Rules().Table(CRuleTables::WORLDMAP_LAYOUT).GetAt("MAP_AREA", row), index)
                   ? static_cast<uint32_t>(index)
                   : CWorldMap::NONE;
    };
    const uint32_t index = read(name.View());
    if (index != CWorldMap::NONE || name.View().size() <= PREFIX) return index;
    return read(CString(name.View().substr(0, PREFIX)) + "*");
}

void AddBackLink(CWorldMapData& map, CWorldMapLinks link, uint32_t newArea) {
    std::array<uint8_t, CResRef::SIZE> mark = {};
    link.m_encounterAreas.back().GetResRef(mark.data());
    const int edge = std::exchange(mark[0], uint8_t{0}) - '0';
    link.m_encounterAreas.back() = CResRef(mark.data());

    const uint32_t from = std::exchange(link.m_nArea, newArea);
    Area::Run* run = from < newArea ? ElementAt(map.m_areas[from].m_links, edge) : nullptr;
    if (!run) return Log("A link to a new area of the world map starts nowhere");

    // An empty run can stand anywhere.
    run->first = std::min(run->first, static_cast<uint32_t>(map.m_links.size()));
    const uint32_t place = run->first;
    map.m_links.insert(map.m_links.begin() + place, link);

    // Going by position keeps a map whole whose runs lie in another order than the usual one.
    bool later = false;
    for (Area& area : map.m_areas) {
        for (Area::Run& other : area.m_links) {
            if (&other == run) {
                later = true;
            } else if (other.first > place || (other.first == place && (later || other.count > 0))) {
                ++other.first;
            }
        }
    }
    ++run->count;
}

}  // namespace

void CWorldMap::SetResRef(const CResRef& name) {
    m_resRef = name;
    ClearData();
    if (const CResWorldMap* res = CWorldMapFile(name).DemandRes()) {
        m_pMaps = res->GetMaps();
        m_nMapsOffset = res->GetMapsOffset();
    }
}

void CWorldMap::Marshal() {
    // An empty file would hide the real map for good.
    if (m_pMaps.empty()) return;
    dimmServiceFromMemory(m_resRef, RES_WMP, WriteWorldMaps(m_pMaps));
    m_nMapsOffset = WORLD_MAP_RECORDS_OFFSET;
}

// ---- Access

const CWorldMapData& CWorldMap::GetMap(uint32_t map) const {
    static const CWorldMapData NO_MAP;
    return IsIndexOf(m_pMaps, map) ? m_pMaps[map] : NO_MAP;
}

Area* CWorldMap::GetArea(uint32_t map, uint32_t area) {
    return IsIndexOf(m_pMaps, map) ? ElementAt(m_pMaps[map].m_areas, area) : nullptr;
}

CWorldMapLinks* CWorldMap::GetLink(uint32_t map, uint32_t link) {
    return IsIndexOf(m_pMaps, map) ? ElementAt(m_pMaps[map].m_links, link) : nullptr;
}

Area::Run CWorldMap::GetRun(uint32_t map, uint32_t area, MapEdge edge) const {
    const Area* found = ElementAt(GetMap(map).m_areas, area);
    return found && edge < EDGE_COUNT ? found->m_links[edge] : Area::Run();
}

CWorldMapLinks* CWorldMap::GetLink(uint32_t map, uint32_t area, MapEdge edge, uint32_t n) {
    const Area::Run run = GetRun(map, area, edge);
    return n < run.count ? GetLink(map, run.first + n) : nullptr;
}

CPoint CWorldMap::GetAreaPosition(const Area& area, CSize background) const {
    const CSize size = GetMapSize(0);
    if (!IsCampaignMode() || size.cx <= 0 || size.cy <= 0) return area.m_position;
    return {static_cast<int32_t>(int64_t{area.m_position.x} * background.cx / size.cx),
            static_cast<int32_t>(int64_t{area.m_position.y} * background.cy / size.cy)};
}

// ---- Look-ups

bool CWorldMap::GetAreaIndex(uint32_t map, const CResRef& name, uint32_t& index) const {
    const auto named = [&](const Area& area) { return area.m_resRef == name || area.m_secondResRef == name; };
    index = IsCampaignMode() ? NONE : IndexWhere(GetMap(map).m_areas, named);
    if (index == NONE) index = IndexByLayout(name);
    return index < GetNumAreas(map);
}

Area* CWorldMap::FindArea(uint32_t map, const CResRef& name) {
    uint32_t index = NONE;
    return GetAreaIndex(map, name, index) ? GetArea(map, index) : nullptr;
}

uint32_t CWorldMap::GetAreaNumber(uint32_t map, const CResRef& name) const {
    return IndexWhere(GetMap(map).m_areas, [&](const Area& area) { return area.m_resRef == name; });
}

CWorldMap::Links CWorldMap::GetAllLinks(uint32_t map, uint32_t area) const {
    Links links;
    for (const MapEdge edge : {EDGE_NORTH, EDGE_SOUTH, EDGE_WEST, EDGE_EAST}) {
        const Area::Run run = GetRun(map, area, edge);
        for (uint32_t n = 0; n < run.count; ++n) links.push_back(run.first + n);
    }
    return links;
}

uint32_t CWorldMap::FindSourceAreaIndex(uint32_t map, uint32_t link) const {
    const auto holdsLink = [&](const Area::Run& run) { return link >= run.first && link - run.first < run.count; };
    return IndexWhere(GetMap(map).m_areas, [&](const Area& area) { return FindIf(area.m_links, holdsLink); });
}

uint32_t CWorldMap::GetLinkIndex(uint32_t map, uint32_t from, uint32_t to) const {
    for (const uint32_t link : GetAllLinks(map, from)) {
        if (GetMap(map).m_links[link].m_nArea == to) return link;
    }
    return NONE;
}

std::optional<CWorldMap::Links> CWorldMap::GetShortestPath(uint32_t map, uint32_t from, uint32_t to) const {
    constexpr uint64_t UNVISITED = UINT64_MAX;
    const CWorldMapData& data = GetMap(map);
    if (from >= GetNumAreas(map) || to >= GetNumAreas(map)) return std::nullopt;

    std::vector<uint64_t> distances(data.m_areas.size(), UNVISITED);
    std::vector<uint32_t> predecessors(data.m_areas.size(), NONE);
    std::vector<uint32_t> open;  // the latest first, so that it wins among equals
    distances[from] = 0;
    for (uint32_t current = from; current != to;) {
        for (const uint32_t link : GetAllLinks(map, current)) {
            const uint32_t next = data.m_links[link].m_nArea;
            const uint64_t distance = distances[current] + data.m_links[link].m_nDistance;
            if ((data.m_areas[next].m_flags & REACHABLE) != REACHABLE || distance >= distances[next]) continue;
            if (distances[next] == UNVISITED) open.insert(open.begin(), next);
            distances[next] = distance;
            predecessors[next] = current;
        }
        if (open.empty()) return std::nullopt;
        const auto nearest = std::min_element(open.begin(), open.end(),
                                              [&](uint32_t a, uint32_t b) { return distances[a] < distances[b]; });
        current = *nearest;
        open.erase(nearest);
    }

    Links route;
    for (uint32_t area = to; area != from; area = predecessors[area]) {
        route.insert(route.begin(), GetLinkIndex(map, predecessors[area], area));
    }
    return route;
}

// ---- Changes

bool CWorldMap::EnterArea(uint32_t map, const CResRef& name) {
    Area* area = FindArea(map, name);
    if (!area) return false;
    area->m_flags |= REACHABLE | Area::ENTERED;
    return true;
}

void CWorldMap::EnableArea(uint32_t map, const CResRef& name, bool enable) {
    constexpr uint32_t ENABLED = Area::VISIBLE | Area::REVEALED_BY_NEIGHBOUR;
    if (Area* area = FindArea(map, name)) area->m_flags = enable ? area->m_flags | ENABLED : area->m_flags & ~ENABLED;
}

void CWorldMap::LeaveArea(uint32_t map, const CResRef& name, MapEdge edge) {
    uint32_t area = NONE;
    if (!GetAreaIndex(map, name, area)) return;
    const Area::Run run = GetRun(map, area, edge);
    SetExplorable(map, run.first, run.count);
}

void CWorldMap::SetExplorable(uint32_t map, uint32_t firstLink, uint32_t count) {
    for (uint32_t n = 0; n < count; ++n) {
        const CWorldMapLinks* link = GetLink(map, firstLink + n);
        if (!link) return;
        uint32_t& flags = GetArea(map, link->m_nArea)->m_flags;
        if ((flags & Area::REVEALED_BY_NEIGHBOUR) && !(flags & Area::ENTERED)) flags |= REACHABLE;
    }
}

void CWorldMap::SetEncounterProbability(const CResRef& from, const CResRef& to, int32_t percent) {
    const uint32_t destination = GetAreaNumber(0, to);
    for (const uint32_t index : GetAllLinks(0, GetAreaNumber(0, from))) {
        CWorldMapLinks& link = *GetLink(0, index);
        if (link.m_nArea == destination && link.m_encounterAreas[0].IsValid()) {
            link.m_nEncounterProbability = static_cast<uint32_t>(percent);
        }
    }
}

void CWorldMap::AddArea(uint32_t map, Area area, std::span<const CWorldMapLinks> links,
                        std::span<const CWorldMapLinks> backLinks) {
    CWorldMapData* data = ElementAt(m_pMaps, map);
    if (!data || FindIf(data->m_areas, [&](const Area& other) { return other.m_position == area.m_position; })) return;

    const uint32_t newArea = GetNumAreas(map);
    const bool enough = area.CountLinks() <= links.size();
    if (enough) links = links.first(static_cast<size_t>(area.CountLinks()));
    if (!enough || FindIf(links, [&](const CWorldMapLinks& link) { return link.m_nArea > newArea; })) {
        return Log("%s cannot join the world map: its links lead nowhere", area.m_resRef.GetResRefStr().c_str());
    }

    auto next = static_cast<uint32_t>(data->m_links.size());
    for (Area::Run& run : area.m_links) run.first = std::exchange(next, next + run.count);
    data->m_areas.push_back(area);
    data->m_links.insert(data->m_links.end(), links.begin(), links.end());
    for (const CWorldMapLinks& link : backLinks) AddBackLink(*data, link, newArea);
}
