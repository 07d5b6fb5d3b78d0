#include "writers/wed_writer.h"

namespace {

WedTable WriteTable(ByteWriter& file, const auto& records) {
    const WedTable table{uint32_t(records.size()), file.Position()};
    file.WriteRecords(records);
    return table;
}

WedLayerHeader WriteLayer(ByteWriter& file, const LayoutSource::Layer& layer) {
    std::vector<WedTileData> map;
    std::vector<uint16_t> list;
    for (const LayoutSource::Position& position : layer.positions) {
        map.push_back({uint16_t(list.size()), uint16_t(position.tiles.size()), position.alternateTile, position.mask,
                       position.ticksPerFrame});
        list.insert(list.end(), position.tiles.begin(), position.tiles.end());
    }
    return {uint16_t(layer.size.cx),      uint16_t(layer.size.cy),      layer.tileSet, layer.flags,
            WriteTable(file, map).offset, WriteTable(file, list).offset};
}

struct Walls {
    std::vector<WedPolygon> polygons;
    std::vector<WedVertex> vertices;

    // Gives where the first of them will lie, counted from the start of the polygons.
    uint32_t Add(const std::vector<LayoutSource::Wall>& walls) {
        const uint32_t offset = uint32_t(polygons.size()) * WireSize<WedPolygon>();
        for (const LayoutSource::Wall& wall : walls) {
            CRect box;
            for (const CPoint point : wall.vertices) box = box.Union(CRect::FromSize(point, {1, 1}));
            polygons.push_back({uint32_t(vertices.size()), uint32_t(wall.vertices.size()), wall.flags,
                                uint16_t(box.left), uint16_t(box.right - 1), uint16_t(box.top),
                                uint16_t(box.bottom - 1)});
            for (const CPoint point : wall.vertices) vertices.push_back({uint16_t(point.x), uint16_t(point.y)});
        }
        return offset;
    }
};

void WriteWallGroups(ByteWriter& file, WedHeader& header, CSize grid, const std::vector<WedPolygon>& polygons) {
    constexpr CSize SIZE = WedWallGroup::SIZE;
    std::vector<WedWallGroup> groups;
    std::vector<uint16_t> indices;
    for (int group = 0; group < grid.cx * grid.cy; ++group) {
        const CRect part = CRect::FromSize({group % grid.cx * SIZE.cx, group / grid.cx * SIZE.cy}, SIZE);
        const size_t first = indices.size();
        for (uint16_t i = 0; i < polygons.size(); ++i) {
            const WedPolygon& wall = polygons[i];
            if (part.Intersects({wall.left, wall.top, wall.right + 1, wall.bottom + 1})) indices.push_back(i);
        }
        groups.push_back({uint16_t(first), uint16_t(indices.size() - first)});
    }
    header.wallGroups = WriteTable(file, groups);
    header.wallIndices = WriteTable(file, indices);
}

}  // namespace

LayoutSource::Layer LayoutSource::Layer::InOrder(const CResRef& tileSet, CSize size) {
    Layer layer{tileSet, size};
    for (int tile = 0; tile < size.cx * size.cy; ++tile) layer.positions.push_back({{uint16_t(tile)}});
    return layer;
}

Bytes WriteWed(const LayoutSource& layout) {
    ByteWriter file;
    WedHeader header;
    file(header);

    std::vector<WedLayerHeader> layers(CResWED::LAYER_COUNT);
    for (size_t i = 0; i < layout.layers.size(); ++i) layers.at(i) = WriteLayer(file, layout.layers[i]);
    header.layers = WriteTable(file, layers);

    Walls walls;
    walls.Add(layout.walls);
    std::vector<WED_TiledObject_st> objects;
    std::vector<uint16_t> cells;
    for (const LayoutSource::Door& door : layout.doors) {
        objects.push_back({door.name, 0, uint16_t(cells.size()), uint16_t(door.cells.size()),
                           uint16_t(door.openWalls.size()), uint16_t(door.closedWalls.size()),
                           file.Position() + walls.Add(door.openWalls), file.Position() + walls.Add(door.closedWalls)});
        cells.insert(cells.end(), door.cells.begin(), door.cells.end());
    }
    header.polygons = WriteTable(file, walls.polygons);
    header.vertices = WriteTable(file, walls.vertices);
    header.tiledObjects = WriteTable(file, objects);
    header.tiledObjectCells = WriteTable(file, cells);
    WriteWallGroups(file, header, CResWED::GetWallGrid(layers[0]), walls.polygons);

    file.Patch(0, header);
    return file.Take();
}
