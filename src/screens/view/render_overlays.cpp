// CZorbelin: the passes that are drawn over the ground and over what stands on it.
#include "screens/view/cursor.h"
#include "screens/view/view_host.h"
#include "screens/view/visible_tiles.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "video/draw.h"
#include "video/vid_mode.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/search_bitmap.h"

namespace {

constexpr int TILE = CResWED::TILE_SIZE;
constexpr int EDGE_FADE_WIDTH = 16;
constexpr int RAIN_ALPHA = 0x55;

constexpr CSize SEARCH_CELL{16, 12};
constexpr int16_t TRAVEL_TERRAIN = 14;
constexpr int TRAVEL_ARROW_INSET = 40;

void UseFlatColors() {
    DrawColor(OPAQUE_WHITE);
    DrawDisable(DrawFeature::Texture);
    DrawAlphaBlending();
}

// Black along one side of a tile, from `from` to `to`, and clear after a step of `inward`.
void DrawEdgeBand(CPoint tile, CPoint from, CPoint to, CPoint inward) {
    constexpr uint32_t COLORS[] = {OPAQUE_BLACK, OPAQUE_BLACK, 0, 0};
    constexpr int16_t TRIANGLES[] = {0, 1, 2, 2, 1, 3};
    const CPoint corners[] = {from, to, from + inward, to + inward};
    DrawTris(COLORS, corners, TRIANGLES, std::size(TRIANGLES), tile);
}

// A closed door on it hides a travel cell.
bool IsTravelCell(const CSearchBitmap& map, CPoint cell) {
    int16_t terrain = 0;
    map.GetLOSCost(cell, CGameObject::DEFAULT_TERRAIN_TABLE, terrain, false);
    return terrain == TRAVEL_TERRAIN;
}

// Calls draw(middle cell, whether the run reaches `end`) for each run of travel cells in [first, end).
void ForTravelRuns(int first, int end, const auto& isTravel, const auto& draw) {
    for (int cell = first; cell < end; ++cell) {
        const int start = cell;
        while (cell < end && isTravel(cell)) ++cell;
        if (cell > start) draw((start + cell) / 2, cell == end);
    }
}

}  // namespace

void CZorbelin::RenderEdgeFade() {
    const ViewHost& host = ViewHost::Current();
    const bool allRound = host.Options().showBlackSpace || host.Screen().autoZooming;
    const bool bottom = allRound || (uiIsMenuOnStack("WORLD_ACTIONBAR") && !uiIsHidden());
    const DrawStateScope state;
    UseFlatColors();
    ForVisibleTiles([&](const WedTileData&, CPoint tile, CPoint place) {
        if (allRound && tile.y == 0) DrawEdgeBand(place, {0, 0}, {TILE, 0}, {0, EDGE_FADE_WIDTH});
        if (bottom && tile.y == m_nAreaTilesHigh - 1)
            DrawEdgeBand(place, {0, TILE}, {TILE, TILE}, {0, -EDGE_FADE_WIDTH});
        if (allRound && tile.x == m_nAreaTilesWide - 1)
            DrawEdgeBand(place, {TILE, 0}, {TILE, TILE}, {-EDGE_FADE_WIDTH, 0});
        if (allRound && tile.x == 0) DrawEdgeBand(place, {0, 0}, {0, TILE}, {EDGE_FADE_WIDTH, 0});
    });
}

void CZorbelin::RenderTransitions(const CSearchBitmap& searchMap) {
    const CSize cells = searchMap.GetSize();
    const CRect tiles = GetVisibleTiles();
    const CRect shown{tiles.left * TILE / SEARCH_CELL.cx, tiles.top * TILE / SEARCH_CELL.cy,
                      (tiles.right + 1) * TILE / SEARCH_CELL.cx, (tiles.bottom + 1) * TILE / SEARCH_CELL.cy};
    const CRect walked = shown.Intersection(CRect::FromSize({}, cells));
    const CPoint areaEnd = CPoint{m_nAreaWidth, m_nAreaHeight} - m_ptRendered;

    CVidCell arrow(CZorCursor::GetShapesName());
    arrow.SequenceSet(CZorCursor::CURSOR_TRAVEL);
    const auto markRow = [&](int row, int y) {
        ForTravelRuns(
            walked.left, walked.right,
            [&](int x) {
                return IsTravelCell(searchMap, {x, row});
            },
            [&](int middle, bool) { arrow.Render(middle * SEARCH_CELL.cx - m_ptRendered.x, y, m_rectView); });
    };
    const auto markColumn = [&](int column, int x, int xOfLastRun) {
        ForTravelRuns(
            walked.top, walked.bottom,
            [&](int y) {
                return IsTravelCell(searchMap, {column, y});
            },
            [&](int middle, bool last) {
                arrow.Render(last ? xOfLastRun : x, middle * SEARCH_CELL.cy - m_ptRendered.y, m_rectView);
            });
    };
    if (tiles.top <= 0) markRow(0, 1);
    if (tiles.bottom >= m_nAreaTilesHigh - 1) markRow(cells.cy - 1, areaEnd.y - TRAVEL_ARROW_INSET);
    if (tiles.left <= 0) markColumn(0, m_rectView.left, m_rectView.left);
    if (tiles.right >= m_nAreaTilesWide - 1) {
        markColumn(cells.cx - 1, m_rectView.right - TRAVEL_ARROW_INSET, areaEnd.x - TRAVEL_ARROW_INSET);
    }
}

void CZorbelin::RenderFog(const CVisibilityMap& map) {
    if (!m_bFogEnabled) return;
    const DrawStateScope state;
    UseFlatColors();
    ForVisibleTiles([&](const WedTileData&, CPoint tile, CPoint place) {
        TILE_CODE code = CVisibilityMap::EXPLORED_FULL;
        map.GetTileCode(tile.x + tile.y * m_nAreaTilesWide, code);
        CVisibilityMap::BltFogOWar3d(CRect::FromSize(place, {TILE, TILE}), code, true);
    });
}

bool CZorbelin::PostRender(CVidMode* mode) {
    if (!mode) return false;
    ViewHost& host = ViewHost::Current();
    if (m_nFogLevel != 0) {
        const CRect area = CRect::FromSize(-m_ptRendered, {m_nAreaWidth, m_nAreaHeight});
        host.RenderFogWeather(mode, m_ptRendered, area.Intersection(m_rectView), m_rgbLighting);
    }
    if (m_nRainShown != 0) {
        host.RenderPrecipitation(Precipitation::Rain, mode, GetRenderedRect(), WithAlpha(m_rgbRain, RAIN_ALPHA));
    }
    if (m_nSnowLevel != 0) host.RenderPrecipitation(Precipitation::Snow, mode, GetRenderedRect(), m_rgbLighting);

    if (m_nWhiteFlashFrames > 0) {
        --m_nWhiteFlashFrames;
        RenderFlash(mode, RGB_WHITE, 0);
    }
    if (m_bBolt) RenderBolt();
    if (!mode->IsFadedIn()) mode->RenderBlackFade3d(m_rectView);
    return true;
}

void CZorbelin::RenderFlash(CVidMode* mode, uint32_t color, uint8_t alpha) {
    if (mode && alpha != 255) mode->RenderFlash(color, 255 - alpha, m_rectView);
}
