// An area's layout: which tiles lie where on its five layers, the walls that hide figures, and the doors that change
// both. docs/formats.md has the file.
#pragma once

#include <vector>

#include "foundation/bytes.h"
#include "foundation/geometry.h"
#include "res/res.h"

struct WedTable {
    uint32_t count = 0;
    uint32_t offset = 0;

    static void Fields(auto& io, auto& self) { io(self.count, self.offset); }
};

struct WedHeader {
    static constexpr std::string_view SIGNATURE = "WED V1.0";

    FixedString<8> signature = SIGNATURE;
    WedTable layers;
    WedTable tiledObjects;
    WedTable tiledObjectCells;
    WedTable wallGroups;
    WedTable wallIndices;
    WedTable polygons;
    WedTable vertices;

    static void Fields(auto& io, auto& self) {
        io(self.signature, self.layers, self.tiledObjects, self.tiledObjectCells, self.wallGroups, self.wallIndices,
           self.polygons, self.vertices);
    }
};

struct WedLayerHeader {
    static constexpr uint8_t HIDDEN = 0x1;                // of an overlay
    static constexpr uint8_t TRANSLUCENT_OVERLAYS = 0x2;  // of the base layer

    uint16_t width = 0;  // tiles
    uint16_t height = 0;
    CResRef tileSet;
    uint8_t flags = 0;
    uint32_t tileMapOffset = 0;
    uint32_t tileListOffset = 0;

    static void Fields(auto& io, auto& self) {
        io(self.width, self.height, self.tileSet, Padding{2}, self.flags, Padding{1}, self.tileMapOffset,
           self.tileListOffset);
    }
};

// What lies at one position of a layer.
struct WedTileData {
    static constexpr uint8_t NO_BASE_TILE = 0x01;
    static constexpr uint8_t OVERLAYS = 0x1E;  // bit n: overlay n shows through
    static constexpr uint16_t USE_ALTERNATE = 0x2;

    uint16_t firstTile = 0;  // in the layer's tile list
    uint16_t tileCount = 0;  // the frames of its animation
    int16_t alternateTile = -1;
    uint8_t mask = 0;
    uint8_t ticksPerFrame = 0;  // 0 counts as 1
    uint16_t flags = 0;         // a tiled object writes its state here

    bool ShowsAlternate() const { return flags & USE_ALTERNATE && alternateTile != -1; }

    static void Fields(auto& io, auto& self) {
        io(self.firstTile, self.tileCount, self.alternateTile, self.mask, self.ticksPerFrame, self.flags);
    }
};

// A door, or any other group of tiles and walls with two looks.
struct WED_TiledObject_st {
    static constexpr uint16_t NO_POLYGONS = 0xFFFF;

    CResRef name;
    uint16_t state = 0;
    uint16_t firstCell = 0;
    uint16_t cellCount = 0;
    uint16_t primaryPolygonCount = 0;
    uint16_t secondaryPolygonCount = 0;
    uint32_t primaryPolygonOffset = 0;
    uint32_t secondaryPolygonOffset = 0;

    static void Fields(auto& io, auto& self) {
        io(self.name, self.state, self.firstCell, self.cellCount, self.primaryPolygonCount, self.secondaryPolygonCount,
           self.primaryPolygonOffset, self.secondaryPolygonOffset);
    }
};

// The walls near one part of the area, as a run of the wall index list.
struct WedWallGroup {
    static constexpr CSize SIZE{640, 480};

    uint16_t first = 0;
    uint16_t count = 0;

    static void Fields(auto& io, auto& self) { io(self.first, self.count); }
};

struct WedPolygon {
    static constexpr uint8_t BASE_LINE = 0x1;  // covers only what stands behind its first two vertices
    static constexpr uint8_t DISABLED = 0x2;
    static constexpr uint8_t SEPARATE_BASE_LINE = 0x4;  // those two are no part of the outline

    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint8_t flags = 0;
    uint16_t left = 0;  // the extremes of its vertices
    uint16_t right = 0;
    uint16_t top = 0;
    uint16_t bottom = 0;

    static void Fields(auto& io, auto& self) {
        io(self.firstVertex, self.vertexCount, self.flags, Padding{1}, self.left, self.right, self.top, self.bottom);
    }
};

struct WedVertex {
    uint16_t x = 0;
    uint16_t y = 0;

    static void Fields(auto& io, auto& self) { io(self.x, self.y); }
};

// Whatever is asked for that the layout lacks, or of a layout that is not loaded, is null or empty. Doors change
// tiles and polygons in place, and that lasts until Dump.
class CResWED : public CRes {
public:
    static constexpr int TYPE = RES_WED;
    static constexpr unsigned LAYER_COUNT = 5;
    static constexpr int TILE_SIZE = 64;

    void Dump() override;

    const WedLayerHeader* GetLayerHeader(unsigned layer) const;
    WedTileData* GetTileData(unsigned layer, int column, int row);
    WedTileData* GetTileData(unsigned layer, unsigned cell);
    std::span<const WedTileData> GetTileMap(unsigned layer) const;
    std::span<const uint16_t> GetTileList(unsigned layer) const;
    // The frames of one position.
    std::span<const uint16_t> GetTiles(unsigned layer, const WedTileData& position) const;

    std::span<const WED_TiledObject_st> GetTiledObjects() const { return m_tables.tiledObjects; }
    size_t GetNumTiledObjects() const { return m_tables.tiledObjects.size(); }
    const WED_TiledObject_st* GetTiledObject(size_t index) const;
    // The object's positions on the base layer, counted row after row.
    std::span<const uint16_t> GetTiledObjectList(const WED_TiledObject_st& object) const;
    std::span<WedPolygon> GetPrimaryPolygons(const WED_TiledObject_st& object);
    std::span<WedPolygon> GetSecondaryPolygons(const WED_TiledObject_st& object);

    // The grid of wall groups over the base layer.
    static CSize GetWallGrid(const WedLayerHeader& base);
    // The numbers of the polygons of one group. GetPolygon takes any of them.
    std::span<const uint16_t> GetScreenPolyData(size_t group) const;
    const WedPolygon& GetPolygon(uint16_t number) const { return m_tables.polygons[number]; }
    std::span<const CPoint> GetVertices(const WedPolygon& polygon) const;

protected:
    bool Parse(std::span<uint8_t> data) override;

private:
    struct Layer {
        WedLayerHeader header;
        std::vector<WedTileData> tileMap;
        std::vector<uint16_t> tileList;
    };

    struct Tables {
        std::vector<Layer> layers;
        std::vector<WED_TiledObject_st> tiledObjects;
        std::vector<uint16_t> tiledObjectCells;
        std::vector<WedWallGroup> wallGroups;
        std::vector<uint16_t> wallIndices;
        std::vector<WedPolygon> polygons;
        std::vector<CPoint> vertices;
        uint32_t polygonsOffset = 0;
    };

    static Layer ReadLayer(ByteReader& reader, const WedLayerHeader& header);
    std::span<WedPolygon> PolygonsAt(uint32_t offset, uint16_t count);

    Tables m_tables;
};
