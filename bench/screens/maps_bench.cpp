// The two maps in the sample game, each drawn and shown a frame at a time: the world map with forty areas, their icons
// and their labels of hours, and the area map of a large area, most of it still under the fog, with the party's
// markers and the view's rectangle. Each should cost under 4 ms a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/tavosh_mivrel.h"
#include "res/dimm.h"
#include "screens/ingame/map_screen.h"
#include "screens/ingame/world_map_screen.h"
#include "screens/view/zorbelin.h"
#include "support/game/test_area.h"
#include "support/game/test_game.h"
#include "video/draw.h"
#include "video/vid_mode.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/world_tick.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/world_map.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/world_map_builder.h"

namespace {

constexpr int FRAMES = 200;
// The map items of the sample's menus.
constexpr CRect WORLD_MAP_ITEM = CRect::FromSize({12, 66}, {1000, 564});
constexpr CRect AREA_MAP_ITEM = CRect::FromSize({24, 80}, {952, 600});

// Forty areas in eight columns and five rows, each joined to the next one east and south, over a map larger than the
// view, all of them known and reachable: every label carries its hours.
constexpr int COLUMNS = 8, ROWS = 5;
constexpr CSize MAP_SIZE = {1800, 1100};
constexpr CSize SPACING = {210, 200};

// The fogged area: a hundred tiles of 64 pixels each way, and its map picture a sixteenth across.
constexpr int TILES = 100;
constexpr int TILE = 64;
constexpr CSize MAP_PICTURE = {TILES * TILE / 16, TILES* TILE / 16};

bool ContinueTheSample(TestGame& game) {
    game.SetOption("Window", "w", "1024");
    game.SetOption("Window", "h", "768");
    game.SetOption("Game Options", "Auto Pause State", "0");
    return game.ContinueSavedGame(SAMPLE_FOLDER);
}

// The sample's own map gives the names and the icons.
CWorldMapData FortyAreas(const CWorldMapData& sample) {
    WorldMapBuilder map(
        {.m_background = "BENCHWM", .m_size = MAP_SIZE, .m_icons = sample.m_icons, .m_flags = sample.m_flags});
    const CWorldMapArea& named = sample.m_areas.front();
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            const int index = row * COLUMNS + column;
            const CString name = index == 0 ? CString(named.m_resRef.View()) : FormatString("BENCH%02d", index);
            uint32_t flags = CWorldMapArea::VISIBLE | CWorldMapArea::EXPLORABLE;
            if (index % 3 == 0) flags |= CWorldMapArea::ENTERED;
            map.AddArea({.m_resRef = CResRef(name.View()),
                         .m_flags = flags,
                         .m_nIconSequence = static_cast<uint32_t>(index % 4),
                         .m_position = {100 + column * SPACING.cx, 90 + row * SPACING.cy},
                         .m_nameStrRef = named.m_nameStrRef});
        }
    }
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            const auto index = static_cast<uint32_t>(row * COLUMNS + column);
            const uint32_t distance = 1 + index % 3;
            if (column + 1 < COLUMNS) map.Join(index, EDGE_EAST, index + 1, {.m_nDistance = distance});
            if (row + 1 < ROWS) map.Join(index, EDGE_SOUTH, index + COLUMNS, {.m_nDistance = distance});
        }
    }
    return map.Build();
}

// A frame: cleared, the map item drawn, and shown, which waits for the drawing to be done.
template <typename Draw>
void TimeFrames(benchmark::State& state, Draw draw) {
    CVidMode& mode = *g_pTavoshMivrel->GetVideoMode();
    TimeSteps(
        state, "frame", [] {},
        [&] {
            draw();
            DrawFlush();
            mode.Flip();
        },
        [] {});
}

void WorldMapFrame(benchmark::State& state) {
    TestGame game;
    if (!ContinueTheSample(game)) return state.SkipWithError("the sample does not go on");
    CWorldMap& worldMap = Game().GetWorldMap();
    const CWorldMapData forty = FortyAreas(worldMap.GetMap(0));
    Canvas background(MAP_SIZE.cx, MAP_SIZE.cy);
    background.Fill(Brush::Mottled(Rgb(196, 172, 122), Rgb(222, 202, 154), 40));
    dimmServiceFromMemory("BENCHWM", RES_MOS, WriteMosaic(background));
    dimmServiceFromMemory("BENCHWM", RES_WMP, WriteWorldMaps(std::vector{forty}));
    worldMap.SetResRef("BENCHWM");
    if (worldMap.GetNumAreas(0) != COLUMNS * ROWS) return state.SkipWithError("the map of forty is not taken");

    CScreenWorldMap& screen = *g_pTavoshMivrel->GetEngineWorldMap();
    Game().m_travel.currentMapArea = forty.m_areas.front().m_resRef;
    Game().m_travel.pendingAreaEntry = -1;
    screen.StartWorldMap(CScreenWorldMap::STATE_TRAVEL, 12, 1);
    if (screen.CalculateTravelTime(COLUMNS * ROWS - 1) < 0) return state.SkipWithError("the far corner has no road");
    int frame = 0;
    TimeFrames(state, [&] {
        // Dragged across the map and back, so that the labels and icons come and go at the view's edges.
        const int step = ++frame % 100 < 50 ? frame % 50 : 50 - frame % 50;
        screen.SetMapView({step * 16, step * 10});
        screen.DrawMap(WORLD_MAP_ITEM);
    });
    state.counters["areas"] = static_cast<double>(worldMap.GetNumAreas(0));
}
BENCHMARK(WorldMapFrame)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);

void AreaMapFrame(benchmark::State& state) {
    TestGame game;
    if (!ContinueTheSample(game)) return state.SkipWithError("the sample does not go on");
    // Search cells of 16 by 12 pixels over the hundred tiles.
    CGameArea& area = MakeTestArea("BENCHAR", {TILES * TILE / 16, TILES * TILE / 12});
    area.GetView().m_nAreaTilesWide = TILES;
    area.GetView().m_nAreaTilesHigh = TILES;
    CVisibilityMap& fog = area.GetVisibility();
    fog.SetAreaUnexplored();
    // Round where the party has been: ragged edges, where each tile's fog is a pattern of its own.
    for (int walk = 0; walk < 60; ++walk)
        fog.SetRegionExplored({1200 + walk * 60, 1400 + (walk * 37) % 900}, 260 + walk % 5 * 40, false);

    Canvas picture(MAP_PICTURE.cx, MAP_PICTURE.cy);
    picture.Fill(Brush::Mottled(Rgb(70, 96, 52), Rgb(120, 140, 86), 12));
    dimmServiceFromMemory("BENCHAR", RES_MOS, WriteMosaic(picture));
    CScreenMap& screen = *g_pTavoshMivrel->GetEngineMap();
    screen.SetMap(&area);
    if (!screen.HasMapPicture()) return state.SkipWithError("the area has no map picture");

    int fogged = 0;
    for (int tile = 0; tile < TILES * TILES; ++tile) {
        TILE_CODE code = CVisibilityMap::EXPLORED_FULL;
        fog.GetTileCode(tile, code);
        fogged += code != CVisibilityMap::EXPLORED_FULL;
    }
    TimeFrames(state, [&] { screen.RenderAreaMap(AREA_MAP_ITEM); });
    state.counters["fogged_tiles"] = fogged;
}
BENCHMARK(AreaMapFrame)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace
