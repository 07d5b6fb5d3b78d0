#include "res/wed.h"

#include <algorithm>

namespace {

// Vertices are 16-bit, so no wall could stand further out.
constexpr int MAX_LAYER_SIDE = 0x10000 / CResWED::TILE_SIZE;

// Empty unless the whole run lies in the table.
template <class Table>
auto Run(Table& table, uint64_t first, uint64_t count) {
    const std::span whole(table);
    return first + count <= whole.size() ? whole.subspan(size_t(first), size_t(count)) : whole.first(0);
}

template <class Record>
std::vector<Record> ReadTable(ByteReader& reader, WedTable table) {
    return reader.ReadRecordsAt<Record>(table.offset, table.count);
}

}  // namespace

bool CResWED::Parse(std::span<uint8_t> data) {
    ByteReader reader(data);
    const auto header = reader.Read<WedHeader>();
    if (header.signature != WedHeader::SIGNATURE || header.layers.count > LAYER_COUNT) return false;

    Tables tables;
    for (const WedLayerHeader& layer : ReadTable<WedLayerHeader>(reader, header.layers)) {
        tables.layers.push_back(ReadLayer(reader, layer));
    }
    tables.tiledObjects = ReadTable<WED_TiledObject_st>(reader, header.tiledObjects);
    tables.tiledObjectCells = ReadTable<uint16_t>(reader, header.tiledObjectCells);
    tables.wallGroups = ReadTable<WedWallGroup>(reader, header.wallGroups);
    tables.wallIndices = ReadTable<uint16_t>(reader, header.wallIndices);
    tables.polygons = ReadTable<WedPolygon>(reader, header.polygons);
    tables.polygonsOffset = header.polygons.offset;
    for (const auto [x, y] : ReadTable<WedVertex>(reader, header.vertices)) tables.vertices.push_back({x, y});

    if (!reader.Ok() || tables.layers.empty() || tables.layers[0].tileMap.empty()) return false;
    const auto isMissing = [&](uint16_t polygon) { return polygon >= tables.polygons.size(); };
    if (std::any_of(tables.wallIndices.begin(), tables.wallIndices.end(), isMissing)) return false;
    m_tables = std::move(tables);
    return true;
}

CResWED::Layer CResWED::ReadLayer(ByteReader& reader, const WedLayerHeader& header) {
    if (std::max(header.width, header.height) > MAX_LAYER_SIDE) reader.Fail();
    Layer layer{header,
                reader.ReadRecordsAt<WedTileData>(header.tileMapOffset, uint64_t(header.width) * header.height)};
    // The list has no length of its own: it is as long as the map needs.
    int length = 0;
    for (const WedTileData& position : layer.tileMap) {
        if (position.tileCount > 0) length = std::max(length, position.firstTile + position.tileCount);
    }
    layer.tileList = reader.ReadRecordsAt<uint16_t>(header.tileListOffset, length);
    return layer;
}

void CResWED::Dump() {
    m_tables = {};
    CRes::Dump();
}

const WedLayerHeader* CResWED::GetLayerHeader(unsigned layer) const {
    return layer < m_tables.layers.size() ? &m_tables.layers[layer].header : nullptr;
}

WedTileData* CResWED::GetTileData(unsigned layer, int column, int row) {
    const WedLayerHeader* header = GetLayerHeader(layer);
    if (!header || !CRect{0, 0, header->width, header->height}.PtInRect({column, row})) return nullptr;
    return GetTileData(layer, unsigned(row * header->width + column));
}

WedTileData* CResWED::GetTileData(unsigned layer, unsigned cell) {
    return cell < GetTileMap(layer).size() ? &m_tables.layers[layer].tileMap[cell] : nullptr;
}

std::span<const WedTileData> CResWED::GetTileMap(unsigned layer) const {
    return GetLayerHeader(layer) ? m_tables.layers[layer].tileMap : std::span<const WedTileData>();
}

std::span<const uint16_t> CResWED::GetTileList(unsigned layer) const {
    return GetLayerHeader(layer) ? m_tables.layers[layer].tileList : std::span<const uint16_t>();
}

std::span<const uint16_t> CResWED::GetTiles(unsigned layer, const WedTileData& position) const {
    const std::span<const uint16_t> list = GetTileList(layer);
    return Run(list, position.firstTile, position.tileCount);
}

const WED_TiledObject_st* CResWED::GetTiledObject(size_t index) const {
    return index < GetNumTiledObjects() ? &m_tables.tiledObjects[index] : nullptr;
}

std::span<const uint16_t> CResWED::GetTiledObjectList(const WED_TiledObject_st& object) const {
    return Run(m_tables.tiledObjectCells, object.firstCell, object.cellCount);
}

std::span<WedPolygon> CResWED::GetPrimaryPolygons(const WED_TiledObject_st& object) {
    return PolygonsAt(object.primaryPolygonOffset, object.primaryPolygonCount);
}

std::span<WedPolygon> CResWED::GetSecondaryPolygons(const WED_TiledObject_st& object) {
    return PolygonsAt(object.secondaryPolygonOffset, object.secondaryPolygonCount);
}

std::span<WedPolygon> CResWED::PolygonsAt(uint32_t offset, uint16_t count) {
    const uint32_t distance = offset - m_tables.polygonsOffset;
    if (count == WED_TiledObject_st::NO_POLYGONS || distance % WireSize<WedPolygon>() != 0) return {};
    return Run(m_tables.polygons, distance / WireSize<WedPolygon>(), count);
}

CSize CResWED::GetWallGrid(const WedLayerHeader& base) {
    const auto groups = [](int tiles, int groupSize) { return (tiles * TILE_SIZE + groupSize - 1) / groupSize; };
    return {groups(base.width, WedWallGroup::SIZE.cx), groups(base.height, WedWallGroup::SIZE.cy)};
}

std::span<const uint16_t> CResWED::GetScreenPolyData(size_t group) const {
    if (group >= m_tables.wallGroups.size()) return {};
    return Run(m_tables.wallIndices, m_tables.wallGroups[group].first, m_tables.wallGroups[group].count);
}

std::span<const CPoint> CResWED::GetVertices(const WedPolygon& polygon) const {
    return Run(m_tables.vertices, polygon.firstVertex, polygon.vertexCount);
}
