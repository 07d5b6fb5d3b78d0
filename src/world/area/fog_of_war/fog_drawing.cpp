#include <bit>

#include "video/draw.h"
#include "video/vid_mode.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr int CORNERS = 4;
constexpr uint32_t FOG_COLOR = 0x030103;

// A quarter's corners take the state of these cells, anticlockwise from its own.
constexpr CPoint CORNER_CELLS[CORNERS] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
constexpr CPoint QUARTERS[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

// Shades the corners whose bits are set, fading to clear at the others.
void ShadeQuarter(uint8_t corners, const CRect& rect, uint32_t shade, uint32_t clear) {
    constexpr int16_t CENTER = CORNERS;
    constexpr int16_t FAN[] = {CENTER, 0, 1, CENTER, 1, 2, CENTER, 2, 3, CENTER, 3, 0};
    constexpr int16_t HALVES[] = {0, 1, 2, 0, 2, 3};

    const int shaded = std::popcount(corners);
    if (shaded == 0) return;
    const CPoint points[] = {
        rect.TopLeft(), {rect.left, rect.bottom}, rect.BottomRight(), {rect.right, rect.top}, rect.CenterPoint()};
    uint32_t colors[CORNERS + 1];
    for (int i = 0; i < CORNERS; ++i) colors[i] = corners >> i & 1 ? shade : clear;
    colors[CENTER] = shaded == 3 ? shade : clear;

    const auto indices = shaded % 2 == 1 ? std::span<const int16_t>(FAN) : std::span<const int16_t>(HALVES);
    DrawTris(colors, points, indices.data(), static_cast<int>(indices.size()));
}

}  // namespace

CPoint CVisibilityMap::GetBossTile(int tile) const {
    const int tilesAcross = std::max(m_size.cx / 2, 1);
    return {tile % tilesAcross * 2, tile / tilesAcross * 2};
}

uint8_t CVisibilityMap::GetSubTileCode(CPoint cell) const {
    uint8_t code = 0;
    for (int corner = 0; corner < CORNERS; ++corner) {
        // Beyond the edge lies more of the same, so that the edge shows no seam.
        const CPoint neighbour = cell + CORNER_CELLS[corner];
        const uint16_t state = GetCell(Contains(neighbour) ? neighbour : cell);
        if (!(state & EXPLORED_FLAG)) code |= 1 << corner << FOGOWAR_EXPLORED_SHIFT;
        if (!(state & VISIBILITY_MASK)) code |= 1 << corner << FOGOWAR_SHIFT;
    }
    return code;
}

void CVisibilityMap::GetTileCode(int tile, TILE_CODE& code) const {
    for (size_t quarter = 0; quarter < code.size(); ++quarter) {
        const CPoint cell = GetBossTile(tile) + QUARTERS[quarter];
        if (Contains(cell)) code[quarter] = GetSubTileCode(cell);
    }
}

void CVisibilityMap::BltFogOWar3d(const CRect& tile, const TILE_CODE& code, bool withVisibility) {
    if (code == EXPLORED_FULL || (HasGameObject() && !Game().m_presentation.fogOfWar)) return;
    const uint32_t color = CVidMode::ApplyBrightnessContrast(CVidMode::ApplyFadeAmount(FOG_COLOR)) & ~ALPHA_MASK;
    for (uint32_t* shade : {&EXPLORESHADE, &FOGOWARSHADE, &CLEARSHADE}) *shade = (*shade & ALPHA_MASK) | color;
    const int32_t xs[] = {tile.left, tile.left + tile.Width() / 2, tile.right};
    const int32_t ys[] = {tile.top, tile.top + tile.Height() / 2, tile.bottom};

    const DrawStateScope state;
    DrawAlphaBlending();
    for (size_t quarter = 0; quarter < code.size(); ++quarter) {
        const auto [x, y] = QUARTERS[quarter];
        const CRect rect = {xs[x], ys[y], xs[x + 1], ys[y + 1]};
        const uint8_t unexplored = (code[quarter] & FOGOWAR_EXPLORED_MASK) >> FOGOWAR_EXPLORED_SHIFT;
        const uint8_t unseen = (code[quarter] & FOGOWAR_MASK) >> FOGOWAR_SHIFT;
        if (withVisibility && unseen != unexplored) BltVisibility3d(unseen, rect);
        if (unexplored != EXPLORED) BltExploration3d(unexplored, rect);
    }
}

void CVisibilityMap::BltExploration3d(uint8_t corners, const CRect& quarter) {
    ShadeQuarter(corners, quarter, EXPLORESHADE, CLEARSHADE);
}

void CVisibilityMap::BltVisibility3d(uint8_t corners, const CRect& quarter) {
    ShadeQuarter(corners, quarter, FOGOWARSHADE, CLEARSHADE);
}
