// The walk over the tiles in view, which the passes of a frame share.
#pragma once

#include "res/wed.h"
#include "screens/view/zorbelin.h"

template <class Visitor>
void CZorbelin::ForVisibleTiles(const Visitor& visit) const {
    if (!m_bViewReady) return;
    const CRect tiles = GetVisibleTiles();
    for (int row = std::max(0, tiles.top); row <= std::min(tiles.bottom, m_nAreaTilesHigh - 1); ++row) {
        for (int column = std::max(0, tiles.left); column <= tiles.right; ++column) {
            const WedTileData* position = m_pResWED->GetTileData(0, column, row);
            if (!position) break;
            const CPoint corner{column * CResWED::TILE_SIZE, row * CResWED::TILE_SIZE};
            visit(*position, CPoint{column, row}, WorldToRendered(corner));
        }
    }
}
