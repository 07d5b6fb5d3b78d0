// Area layouts.
#pragma once

#include "res/wed.h"

struct LayoutSource {
    struct Position {
        std::vector<uint16_t> tiles;  // the frames of its animation
        int16_t alternateTile = -1;   // a closed door; over water, the part of the tile that stays
        uint8_t mask = 0;             // WedTileData::NO_BASE_TILE, and bit n for overlay n
        uint8_t ticksPerFrame = 0;
    };

    struct Layer {
        CResRef tileSet;
        CSize size;                       // tiles
        std::vector<Position> positions;  // row after row
        uint8_t flags = 0;

        // Tile 0, 1, 2 ... at each position in turn.
        static Layer InOrder(const CResRef& tileSet, CSize size);
        Position& At(int column, int row) { return positions.at(size_t(row * size.cx + column)); }
    };

    struct Wall {
        std::vector<CPoint> vertices;
        uint8_t flags = WedPolygon::BASE_LINE;
    };

    struct Door {
        CResRef name;
        std::vector<uint16_t> cells;
        std::vector<Wall> openWalls;
        std::vector<Wall> closedWalls;
    };

    std::vector<Layer> layers;  // the base layer, then up to four overlays
    std::vector<Wall> walls;
    std::vector<Door> doors;
};

// The wall groups and the polygons' bounds are worked out here.
Bytes WriteWed(const LayoutSource& layout);
