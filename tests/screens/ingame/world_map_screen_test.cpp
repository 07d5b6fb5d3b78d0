// The world map screen on a small valley: its travel times, dragging the view, a journey whose area cannot be
// loaded, and the members that its menu calls; the area map's notes and its explored test.
#include "screens/ingame/world_map_screen.h"

#include <gtest/gtest.h>

#include "foundation/lua.h"
#include "screens/ingame/map_screen.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "support/game/test_objects.h"
#include "world/area/area_notes.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"
#include "writers/world_map_builder.h"

namespace {

using Area = CWorldMapArea;
constexpr uint32_t OPEN = Area::VISIBLE | Area::EXPLORABLE;
constexpr uint32_t HOUR = CTimerWorld::TIMESCALE_MSEC_PER_HOUR;
constexpr uint32_t LEG = CRuleTables::TIME_TRAVELLING;

// HOME to TOWN through the WOOD; the FORT is known but has no road; the last leg from the wood is guarded by an
// ambush that is certain once.
CWorldMapData Valley(CSize size) {
    WorldMapBuilder map({.m_size = size, .m_flags = CWorldMapData::ICONS_IN_OWN_COLORS});
    map.AddArea({.m_resRef = "HOME", .m_flags = OPEN, .m_position = {100, 100}});
    map.AddArea({.m_resRef = "WOOD", .m_flags = OPEN, .m_position = {300, 100}});
    map.AddArea({.m_resRef = "TOWN", .m_flags = OPEN, .m_position = {500, 100}, .m_nameStrRef = 0});
    map.AddArea({.m_resRef = "FORT", .m_flags = OPEN, .m_position = {500, 300}, .m_nameStrRef = 0});
    map.Join(0, EDGE_EAST, 1, {.m_nDistance = 1});
    map.Link(1, EDGE_EAST, 2, {.m_nDistance = 2, .m_encounterAreas = {"AMBUSH"}, .m_nEncounterProbability = 101});
    map.Link(2, EDGE_WEST, 1, {.m_nDistance = 2});
    return map.Build();
}

class WorldMapScreen : public ObjectsTest {
protected:
    void SetUp() override {
        m_game.AddResource("vale.wmp", WriteWorldMaps(std::vector{Valley({500, 300}), Valley({3000, 2000})}));
        m_game.AddResource("big.wmp", WriteWorldMaps(std::vector{Valley({3000, 2000})}));
        ObjectsTest::SetUp();
        Game().m_lifecycle.initialized = true;
        UseMap("VALE");
        m_protagonist = &PlaceMember(0);
    }
    void TearDown() override { Screen().SelectEngine(g_pTavoshMivrel->GetEngineWorld()); }

    static CScreenWorldMap& Screen() { return *g_pTavoshMivrel->GetEngineWorldMap(); }
    static void UseMap(const char* name) { Game().GetWorldMap().SetResRef(name); }
    static void StandIn(const char* area, int32_t link = -1) {
        Game().m_travel.currentMapArea = area;
        Game().m_travel.pendingAreaEntry = link;
    }
    static CString Lua(const char* expression) {
        LuaRun(FormatString("result = tostring(%s)", expression).View());
        return LuaGetGlobal<CString>("result");
    }

    CGameSprite* m_protagonist = nullptr;
};

TEST_F(WorldMapScreen, TravelTimesFollowTheShortestRoadAndHalfTheLinkThePartyStandsOn) {
    StandIn("HOME");
    Screen().StartWorldMap(CScreenWorldMap::STATE_TRAVEL, 12, 1);
    EXPECT_EQ(Screen().CalculateTravelTime(0), 0);
    EXPECT_EQ(Screen().CalculateTravelTime(2), static_cast<int32_t>(3 * LEG));
    EXPECT_EQ(Screen().CalculateTravelTime(3), -1);

    // Stopped by an encounter on the road from the wood to the town.
    StandIn("HOME", 1);
    Screen().StartWorldMap(CScreenWorldMap::STATE_TRAVEL, 8, 1);
    EXPECT_EQ(Screen().CalculateTravelTime(1), static_cast<int32_t>(LEG));  // back the way it came
    EXPECT_EQ(Screen().CalculateTravelTime(2), static_cast<int32_t>(LEG));
    EXPECT_EQ(LEG, 4 * HOUR);
}

TEST_F(WorldMapScreen, TheLabelsKeepTheTimesReckonedWhenTheMapOpened) {
    StandIn("HOME");
    Screen().StartWorldMap(CScreenWorldMap::STATE_TRAVEL, 12, 1);
    CWorldMapLinks& road = *Game().GetWorldMap().GetEastLink(0, 0, 0);
    road.m_nDistance = 5;  // as a script might, while the map is open
    EXPECT_EQ(Screen().GetTravelTime(2), static_cast<int32_t>(3 * LEG));
    EXPECT_EQ(Screen().GetTravelTime(3), -1);
    EXPECT_EQ(Screen().GetTravelTime(4), -1);  // no such area
    // The second line gives the whole hours, or says that no road leads there.
    EXPECT_TRUE(Screen().GetAreaLabel(2).View().ends_with(": 12")) << Screen().GetAreaLabel(2).c_str();
    EXPECT_EQ(Screen().GetAreaLabel(3).Find(':'), -1) << Screen().GetAreaLabel(3).c_str();
    EXPECT_TRUE(Screen().GetAreaLabel(1).IsEmpty());  // no name, no label

    Screen().StartWorldMap(CScreenWorldMap::STATE_TRAVEL, 12, 1);
    EXPECT_EQ(Screen().GetTravelTime(2), static_cast<int32_t>(7 * LEG));
}

TEST_F(WorldMapScreen, AJourneyToAnAreaThatCannotBeLoadedLeavesEverythingAsItWas) {
    StandIn("HOME");
    const uint32_t time = GameTime();
    Screen().StartWorldMap(CScreenWorldMap::STATE_TRAVEL, 12, 1);
    Screen().OnAreaMouseClick(2);  // the ambush is certain, and has no area file

    const CWorldMapLinks& ambush = *Game().GetWorldMap().GetEastLink(0, 1, 0);
    EXPECT_EQ(ambush.m_nEncounterProbability, 101u);
    EXPECT_EQ(Game().m_travel.pendingAreaEntry, -1);
    EXPECT_FALSE(Game().m_travel.destination.IsValid());
    EXPECT_EQ(GameTime(), time);
    EXPECT_EQ(m_protagonist->GetArea(), m_area);
    EXPECT_TRUE(Game().GetMultiplayerSettings().m_bListenToJoin);
}

TEST_F(WorldMapScreen, ADragStartsBeyondFivePixelsAcrossOrFourDown) {
    UseMap("BIG");
    StandIn("HOME");
    const struct {
        CPoint to;
        bool drags;
    } moves[] = {{{105, 104}, false}, {{95, 96}, false}, {{106, 100}, true}, {{100, 105}, true}};
    for (const auto& move : moves) {
        Screen().StartWorldMap(CScreenWorldMap::STATE_VIEW, 8, 0);
        Screen().SetMapView({500, 500});
        Screen().OnMapMouseDown(100, 100);
        Screen().OnMapMouseMove(move.to.x, move.to.y);
        const CPoint expected = move.drags ? CPoint{500, 500} - (move.to - CPoint{100, 100}) : CPoint{500, 500};
        EXPECT_EQ(Screen().GetMapView(), expected) << move.to.x << "," << move.to.y;
    }
}

TEST_F(WorldMapScreen, AMapSmallerThanTheViewIsCentredByANegativeOrigin) {
    StandIn("HOME");
    Screen().StartWorldMap(CScreenWorldMap::STATE_VIEW, 8, 0);
    EXPECT_EQ(Screen().GetMapView(), (CPoint{(500 - 1000) / 2, (300 - 564) / 2}));
    Screen().SetMapView({-900, 40});
    EXPECT_EQ(Screen().GetMapView(), (CPoint{-500, 0}));
}

TEST_F(WorldMapScreen, TheMenuMembersStartAndAnswerAsTheMenusExpect) {
    StandIn("HOME");
    EXPECT_EQ(Lua("(function() worldMapScreen:StartWorldMap(1) return worldMapScreen:IsTravelButtonVisible() end)()"),
              "true");
    EXPECT_EQ(Lua("worldMapScreen:IsTravelButtonClickable()"), "false");
    // Started from a script outside a session, the journey is this player's to lead.
    EXPECT_EQ(Lua("(function() worldMapScreen:OnMapMouseDown(0, 0) return true end)()"), "true");
    EXPECT_EQ(Lua("(function() worldMapScreen:StartWorldMap(0) return worldMapScreen:IsTravelButtonVisible() end)()"),
              "false");
    EXPECT_EQ(Lua("pcall(worldMapScreen.StopWorldMap, worldMapScreen, 1)"), "false");
}

TEST_F(WorldMapScreen, TheForcedEncounterIsFoundByNameOrByAnyName) {
    EXPECT_FALSE(Screen().IsForcedRandomEncounterActive(""));
    Screen().m_forcedEncounterArea = "AMBUSH";
    EXPECT_TRUE(Screen().IsForcedRandomEncounterActive(""));
    EXPECT_TRUE(Screen().IsForcedRandomEncounterActive("ambush"));
    EXPECT_FALSE(Screen().IsForcedRandomEncounterActive("TOWN"));
}

using AreaMapScreen = WorldMapScreen;

TEST_F(AreaMapScreen, OnlyAPointInsideTheAreaCanBeExplored) {
    CScreenMap& map = *g_pTavoshMivrel->GetEngineMap();
    map.SetMap(m_area);
    const CPoint far = {m_area->GetView().m_nAreaWidth + 40, 10};
    const std::pair<CPoint, bool> points[] = {
        {{10, 10}, true}, {{-1, 10}, false}, {far, false}, {{10, 1 << 20}, false}};
    for (const auto& [point, explored] : points)
        EXPECT_EQ(map.IsNoteVisible(point.x, point.y), explored) << point.x << "," << point.y;
}

TEST_F(AreaMapScreen, TheColourChoiceStopsAtTheLastColour) {
    CScreenMap& map = *g_pTavoshMivrel->GetEngineMap();
    map.SetMap(m_area);
    const std::pair<int, int> choices[] = {{3, 3}, {7, 7}, {9, 7}, {0x105, 5}};
    for (const auto& [given, kept] : choices) {
        map.OnColorChoice(given);
        EXPECT_EQ(map.GetColorChoice(), kept) << given;
    }
    EXPECT_EQ(Lua("(function() mapScreen:OnColorChoice(9) return mapScreen:GetColorChoice() end)()"), "7");
}

}  // namespace
