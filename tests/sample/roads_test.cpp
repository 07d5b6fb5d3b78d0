// The sample's roads: its village's west road runs off the edge, where the party leaves for the world map, and every
// link of the map comes out at an entrance that its area has.
#include <gtest/gtest.h>

#include "generator/art/places.h"
#include "res/dimm.h"
#include "support/game/test_game.h"
#include "world/area/area.h"
#include "world/area/file/area_file.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/world_map.h"

namespace {

class SampleRoads : public testing::Test {
protected:
    SampleRoads() { EXPECT_TRUE(game.ContinueSavedGame(SAMPLE_FOLDER)); }

    static std::optional<AreaContents> AreaFile(const CResRef& name) {
        CRes* res = dimmGetResObject(name, RES_ARE);
        if (!res || !res->Demand()) return std::nullopt;
        const ResBytes& bytes = res->GetBytes();
        return AreaContents::Read(ByteSpan(bytes.data(), bytes.size()));
    }

    TestGame game;
};

TEST_F(SampleRoads, TheVillagesWestRoadRunsOffItsEdge) {
    const CSearchBitmap& map = Game().GetVisibleArea()->GetSearchMap();
    EXPECT_EQ(map.GetTerrain(SearchGrid::CellOf(VILLAGE_WEST_EDGE)), CSearchBitmap::TERRAIN_TRAVEL);
    EXPECT_EQ(map.GetTerrain(SearchGrid::CellOf(VILLAGE_FROM_THE_WEST)), 1);  // the road's earth
}

TEST_F(SampleRoads, EveryLinkComesOutAtAnEntranceOfItsArea) {
    const CWorldMap& worldMap = Game().GetWorldMap();
    const CWorldMapData& map = worldMap.GetMap(0);
    int named = 0;
    for (const CWorldMapLinks& link : map.m_links) {
        const CResRef& area = map.m_areas.at(link.m_nArea).m_resRef;
        const std::optional<AreaContents> file = AreaFile(area);
        ASSERT_TRUE(file) << area.GetResRefStr().c_str();
        if (link.m_entryPoint.View().empty()) continue;
        ++named;
        const auto entrance = std::ranges::find_if(file->entrances, [&](const CAreaFileCharacterEntryPoint& entry) {
            return entry.HasName(link.m_entryPoint.View());
        });
        EXPECT_NE(entrance, file->entrances.end())
            << area.GetResRefStr().c_str() << " " << CString(link.m_entryPoint.View()).c_str();
        for (const CResRef& encounter : link.m_encounterAreas) {
            if (encounter.IsValid()) {
                EXPECT_TRUE(AreaFile(encounter)) << encounter.GetResRefStr().c_str();
            }
        }
    }
    EXPECT_EQ(named, 4);  // the west road, both ways, in two stages
}

}  // namespace
