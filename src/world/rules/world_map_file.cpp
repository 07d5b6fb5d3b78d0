#include "world/rules/world_map_file.h"

#include <algorithm>

#include "foundation/log.h"

namespace {

constexpr std::string_view SIGNATURE = "WMAPV1.0";

struct FileHeader {
    FixedString<8> signature;
    uint32_t mapCount = 0;
    uint32_t mapsOffset = 0;

    static void Fields(auto& io, auto& self) { io(self.signature, self.mapCount, self.mapsOffset); }
};

struct MapRecord {
    CWorldMapData map;
    uint32_t areaCount = 0;
    uint32_t areasOffset = 0;
    uint32_t linksOffset = 0;
    uint32_t linkCount = 0;

    static void Fields(auto& io, auto& self) {
        io(self.map.m_background, self.map.m_size, self.map.m_carriedHead, self.areaCount, self.areasOffset,
           self.linksOffset, self.linkCount, self.map.m_icons, self.map.m_flags, self.map.m_carried);
    }
};

bool IndicesAreInRange(const CWorldMapData& map) {
    for (const CWorldMapArea& area : map.m_areas) {
        for (const CWorldMapArea::Run& run : area.m_links) {
            if (run.count > 0 && uint64_t{run.first} + run.count > map.m_links.size()) return false;
        }
    }
    return !FindIf(map.m_links, [&](const CWorldMapLinks& link) { return link.m_nArea >= map.m_areas.size(); });
}

bool ReadWorldMaps(ByteSpan bytes, std::vector<CWorldMapData>& maps, uint32_t& mapsOffset) {
    ByteReader reader(bytes);
    const auto header = reader.Read<FileHeader>();
    if (header.signature != SIGNATURE) return false;
    mapsOffset = header.mapsOffset;

    // Maps that all claimed the same records could take memory without bound.
    size_t records = 0;
    for (MapRecord& record : reader.ReadRecordsAt<MapRecord>(header.mapsOffset, header.mapCount)) {
        record.map.m_areas = reader.ReadRecordsAt<CWorldMapArea>(record.areasOffset, record.areaCount);
        record.map.m_links = reader.ReadRecordsAt<CWorldMapLinks>(record.linksOffset, record.linkCount);
        records += record.map.m_areas.size() + record.map.m_links.size();
        if (records > bytes.size() || !IndicesAreInRange(record.map)) return false;
        maps.push_back(std::move(record.map));
    }
    return reader.Ok();
}

}  // namespace

uint64_t CWorldMapArea::CountLinks() const {
    uint64_t count = 0;
    for (const Run& run : m_links) count += run.count;
    return count;
}

Bytes WriteWorldMaps(std::span<const CWorldMapData> maps) {
    const auto count = [](const auto& records) { return static_cast<uint32_t>(records.size()); };
    uint32_t areasOffset = WORLD_MAP_RECORDS_OFFSET + count(maps) * WireSize<MapRecord>();
    uint32_t linksOffset = areasOffset;
    for (const CWorldMapData& map : maps) linksOffset += count(map.m_areas) * WireSize<CWorldMapArea>();

    ByteWriter writer;
    writer(FileHeader{SIGNATURE, count(maps), WORLD_MAP_RECORDS_OFFSET});
    for (const CWorldMapData& map : maps) {
        writer(MapRecord{map, count(map.m_areas), areasOffset, linksOffset, count(map.m_links)});
        areasOffset += count(map.m_areas) * WireSize<CWorldMapArea>();
        linksOffset += count(map.m_links) * WireSize<CWorldMapLinks>();
    }
    for (const CWorldMapData& map : maps) writer(map.m_areas);
    for (const CWorldMapData& map : maps) writer(map.m_links);
    return writer.Take();
}

bool CResWorldMap::Parse(std::span<uint8_t> data) {
    m_maps.clear();
    if (ReadWorldMaps(data, m_maps, m_mapsOffset)) return true;
    Log("%s is not a sound world map", GetFileName().c_str());
    return false;
}
