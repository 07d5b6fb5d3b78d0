#include "support/game/test_area.h"

#include "screens/view/zorbelin.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/search_bitmap.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

CGameArea& Finish(CGameArea& area, const CResRef& name) {
    const CSize cells = area.GetSearchMap().GetSize();
    const CPoint size = SearchGrid::CornerOf({cells.cx, cells.cy});
    area.m_resRef = name;
    area.m_bAreaLoaded = true;
    area.GetView().m_nAreaWidth = size.x;
    area.GetView().m_nAreaHeight = size.y;
    area.GetVisibility().Init(&area, area.GetSearchMap(), {size.x, size.y}, false);
    area.GetVisibility().SetAreaExplored();
    return area;
}

}  // namespace

void DrawMap(CSearchBitmap& map, const DrawnMap& rows) {
    Bytes terrain;
    for (const std::string_view row : rows) {
        for (const char c : row) terrain.push_back(c == '#' ? 10 : c == '~' ? 12 : GROUND_TERRAIN);
    }
    map.Init({static_cast<int>(rows[0].size()), static_cast<int>(rows.size())}, terrain);
}

void MakeOpenGround(CSearchBitmap& map, CSize cells) { map.Init(cells, Bytes(cells.cx * cells.cy, GROUND_TERRAIN)); }

CGameArea& MakeTestArea(const CResRef& name, CSize cells) {
    CGameArea& area = *Game().CreateArea();
    MakeOpenGround(area.GetSearchMap(), cells);
    return Finish(area, name);
}

CGameArea& MakeTestArea(const CResRef& name, const DrawnMap& rows) {
    CGameArea& area = *Game().CreateArea();
    DrawMap(area.GetSearchMap(), rows);
    return Finish(area, name);
}
