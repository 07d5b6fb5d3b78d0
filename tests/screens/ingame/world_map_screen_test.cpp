// The world map screen on a small valley: its travel times, dragging the view, a journey whose area cannot be
// loaded, the way of a player who left while picking it, and the members that its menu calls; the area map's notes
// and its explored test.
#include "screens/ingame/world_map_screen.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "app/tavosh_mivrel.h"
#include "foundation/bytes.h"
#include "foundation/lua.h"
#include "net/host/host_messages.h"
#include "res/dimm.h"
#include "screens/ingame/map_screen.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "support/environment.h"
#include "support/game/test_area.h"
#include "support/game/test_objects.h"
#include "video/draw.h"
#include "video/vid_mode.h"
#include "world/area/area_notes.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"
#include "world/script/group.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/world_map_builder.h"

namespace {

using Area = CWorldMapArea;
constexpr uint32_t OPEN = Area::VISIBLE | Area::EXPLORABLE;
constexpr uint32_t HOUR = CTimerWorld::TIMESCALE_MSEC_PER_HOUR;
constexpr uint32_t LEG = CRuleTables::TIME_TRAVELLING;

// HOME to TOWN through the WOOD; the FORT is known but has no road; the last leg from the wood is guarded by an
// ambush that is certain once.
CWorldMapData Valley(CSize size, CResRef icons = {}) {
    WorldMapBuilder map({.m_size = size, .m_icons = icons, .m_flags = CWorldMapData::ICONS_IN_OWN_COLORS});
    map.AddArea({.m_resRef = "HOME", .m_flags = OPEN, .m_position = {100, 100}});
    map.AddArea({.m_resRef = "WOOD", .m_flags = OPEN, .m_position = {300, 100}});
    map.AddArea({.m_resRef = "TOWN", .m_flags = OPEN, .m_position = {500, 100}, .m_nameStrRef = 0});
    map.AddArea({.m_resRef = "FORT", .m_flags = OPEN, .m_position = {500, 300}, .m_nameStrRef = 0});
    map.Join(0, EDGE_EAST, 1, {.m_nDistance = 1});
    map.Link(1, EDGE_EAST, 2, {.m_nDistance = 2, .m_encounterAreas = {"AMBUSH"}, .m_nEncounterProbability = 101});
    map.Link(2, EDGE_WEST, 1, {.m_nDistance = 2});
    return map.Build();
}

// Sequence 0 has the four plain frames and no hover animation; sequence 1 adds two hover frames.
Bytes LitIcons() {
    AnimationArt art;
    for (int frame = 0; frame < 6; ++frame) art.frames.push_back({Image(8, 8, 0xFF00FF00), {4, 4}});
    art.sequences = {{0, 1, 2, 3}, {0, 1, 2, 3, 4, 5}};
    return WriteBam(art);
}

class WorldMapScreen : public ObjectsTest {
protected:
    void SetUp() override {
        m_game.AddResource("vale.wmp", WriteWorldMaps(std::vector{Valley({500, 300}), Valley({3000, 2000})}));
        m_game.AddResource("big.wmp", WriteWorldMaps(std::vector{Valley({3000, 2000})}));
        m_game.AddResource("lit.wmp", WriteWorldMaps(std::vector{Valley({500, 300}, "LITICONS")}));
        m_game.AddResource("liticons.bam", LitIcons());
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

TEST_F(WorldMapScreen, TheLabelsGiveTheRoadsAsTheyStandNow) {
    StandIn("HOME");
    Screen().StartWorldMap(CScreenWorldMap::STATE_TRAVEL, 12, 1);
    EXPECT_TRUE(Screen().GetAreaLabel(2).View().ends_with(": 12")) << Screen().GetAreaLabel(2).c_str();
    CWorldMapLinks& road = *Game().GetWorldMap().GetEastLink(0, 0, 0);
    road.m_nDistance = 5;  // as a script might, while the map is open
    EXPECT_EQ(Screen().CalculateTravelTime(2), static_cast<int32_t>(7 * LEG));
    EXPECT_EQ(Screen().CalculateTravelTime(3), -1);
    EXPECT_EQ(Screen().CalculateTravelTime(4), -1);  // no such area
    // The second line gives the whole hours, or says that no road leads there.
    EXPECT_TRUE(Screen().GetAreaLabel(2).View().ends_with(": 28")) << Screen().GetAreaLabel(2).c_str();
    EXPECT_EQ(Screen().GetAreaLabel(3).Find(':'), -1) << Screen().GetAreaLabel(3).c_str();
    EXPECT_TRUE(Screen().GetAreaLabel(1).IsEmpty());  // no name, no label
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

TEST_F(WorldMapScreen, TheHostThatCannotLoadTheAreaLetsPlayersJoinAgain) {
    OpenSession(true);
    Game().GetMultiplayerSettings().m_bListenToJoin = true;
    StandIn("HOME");
    Screen().StartWorldMap(CScreenWorldMap::STATE_TRAVEL, 12, 1);
    EXPECT_FALSE(Screen().EnterArea("AMBUSH", "", 0, 1, HOUR));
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

TEST_F(WorldMapScreen, AScrollStepMovesTheViewItsWayUnlessADragIsUnderWay) {
    UseMap("BIG");
    StandIn("HOME");
    Screen().StartWorldMap(CScreenWorldMap::STATE_VIEW, 8, 0);
    // North, then clockwise to north-west; the straight steps are 20 pixels, the slanting ones 14 each way.
    const std::pair<int, CPoint> steps[] = {{0, {500, 480}}, {1, {514, 486}}, {2, {520, 500}}, {3, {514, 514}},
                                            {4, {500, 520}}, {5, {486, 514}}, {6, {480, 500}}, {7, {486, 486}},
                                            {8, {500, 500}}, {-1, {500, 500}}};
    for (const auto& [direction, expected] : steps) {
        Screen().SetMapView({500, 500});
        Screen().OnMapScroll(direction);
        EXPECT_EQ(Screen().GetMapView(), expected) << direction;
    }
    Screen().SetMapView({500, 500});
    Screen().OnMapMouseDown(100, 100);
    Screen().OnMapMouseMove(120, 100);
    const CPoint dragged = Screen().GetMapView();
    Screen().OnMapScroll(2);
    EXPECT_EQ(Screen().GetMapView(), dragged);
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

TEST_F(WorldMapScreen, AMapStartedByAScriptOutsideASessionLetsThePlayerPickTheWay) {
    UseMap("LIT");
    StandIn("HOME");
    LuaRun("worldMapScreen:StartWorldMap(1)");
    const CPoint wood = CPoint{300, 100} - Screen().GetMapView();
    LuaRun(FormatString("worldMapScreen:OnMapMouseDown(%d, %d)", wood.x, wood.y).View());
    EXPECT_EQ(Lua("worldMapScreen:IsTravelButtonClickable()"), "true");
}

TEST_F(WorldMapScreen, TheHostPicksTheWayOfAPlayerWhoLeftWhilePickingIt) {
    UseMap("LIT");
    StandIn("HOME");
    OpenSession(true);
    CScreenWorld& world = *g_pTavoshMivrel->GetEngineWorld();
    // The player who leaves, and whether the host may pick the way afterwards.
    const std::pair<int32_t, bool> cases[] = {{33, false}, {22, true}};
    for (auto [leaving, hostPicks] : cases) {
        world.m_pending.m_nWorldMapPlayerId = 22;
        Screen().StartWorldMap(CScreenWorldMap::STATE_TRAVEL, 12, 0);
        Screen().OnLeaderDropped(leaving);
        const CPoint wood = CPoint{300, 100} - Screen().GetMapView();
        Screen().OnMapMouseDown(wood.x, wood.y);
        EXPECT_EQ(Screen().IsTravelButtonClickable(), hostPicks) << leaving;
        EXPECT_EQ(world.m_pending.m_nWorldMapPlayerId, hostPicks ? 1 : 22) << leaving;
    }
    world.m_pending.m_nWorldMapPlayerId = 0;
}

TEST_F(WorldMapScreen, AnIconOfFourFramesOrFewerHasNoHoverAnimation) {
    UseMap("LIT");
    StandIn("HOME");
    Screen().StartWorldMap(CScreenWorldMap::STATE_TRAVEL, 12, 1);
    CWorldMapArea& home = *Game().GetWorldMap().GetArea(0, 0);
    home.m_nIconSequence = 0;
    Screen().GetAreaRect(0, 0);
    EXPECT_EQ(Screen().GetHighlightFrame(), -1);
    home.m_nIconSequence = 1;
    Screen().GetAreaRect(0, 0);
    const int32_t frame = Screen().GetHighlightFrame();
    EXPECT_TRUE(frame == 4 || frame == 5) << frame;
}

// The party arrives wherever the area's file fails it: at the centre, with the fault in the log, and nobody that the
// game has lost track of holds the others back.
TEST_F(WorldMapScreen, APartyWithoutAnEntryPointArrivesAtTheCentreAndTheJourneyStillTakesItsTime) {
    CGameArea& there = MakeTestArea("AR0200");
    const CPoint centre = {there.GetView().m_nAreaWidth / 2, there.GetView().m_nAreaHeight / 2};
    Game().m_party.allies.push_back(987654);  // long gone
    struct Case {
        const char* entry;
        int16_t facing;
        int32_t encounter;
        int16_t faces;
    };
    // An ambush has no way to face but north.
    const Case cases[] = {{"NOWHERE", 0, 0, 0}, {"", 6, 0, 6}, {"NOWHERE", -1, 1, 8}};
    for (const auto& [entry, facing, encounter, faces] : cases) {
        LogCapture log;
        const uint32_t time = GameTime();
        ASSERT_TRUE(Screen().EnterArea("AR0200", entry, facing, encounter, HOUR)) << entry;
        EXPECT_TRUE(
            log.Contains(FormatString("Bad Area file, in area \"AR0200\" need entry point \"%s\".", entry).View()))
            << entry;
        EXPECT_EQ(m_protagonist->GetArea(), &there) << entry;
        const CPoint at = m_protagonist->GetPos();
        EXPECT_LE(std::abs(at.x - centre.x), 32) << entry << ": " << at.x;
        EXPECT_LE(std::abs(at.y - centre.y), 24) << entry << ": " << at.y;
        EXPECT_EQ(m_protagonist->m_pose.m_nDirection, faces) << entry << " " << facing;
        EXPECT_EQ(GameTime(), time + HOUR) << entry;
    }
}

// In a session each of the six slots has a place of its own in the formation, whichever machine runs its character:
// a machine that runs only the second slot's character puts it in the second place, not the first.
TEST_F(WorldMapScreen, InASessionEachSlotsCharacterTakesItsOwnSlotsPlace) {
    CGameArea& there = MakeTestArea("AR0200");
    CGameSprite& second = PlaceMember(1);
    OpenSession(true);
    m_protagonist->m_nOwnerPlayerId = 2;  // another player's
    second.m_nOwnerPlayerId = 1;
    g_pTavoshMivrel->m_nAreaTransitionWaitSeconds = 0;
    ASSERT_TRUE(Screen().EnterArea("AR0200", "", 8, 0, 0));
    // Come in from the south edge, ten cells up, the formation faces north unturned: the second place is four cells
    // east of the first, which is the entry's own cell.
    const CPoint entry = {there.GetView().m_nAreaWidth / 2 / 16, (there.GetView().m_nAreaHeight - 121) / 12};
    EXPECT_EQ(second.GetArea(), &there);
    EXPECT_EQ(second.GetPos(), (CPoint{(entry.x + 4) * 16 + 8, entry.y * 12 + 6}));
    EXPECT_EQ(m_protagonist->GetArea(), m_area) << "another machine's to move";
}

// A client's journey that the host answered with the map's state, or that the map opening again has put aside, is
// not given back by a later arrival that fails: the certain encounter that the choice spent stays spent.
TEST_F(WorldMapScreen, AClientLetsItsJourneyGoOnceTheHostAnswersOrTheMapOpensAgain) {
    CWorldMapLinks& ambush = *Game().GetWorldMap().GetEastLink(0, 1, 0);
    const Bytes closed =
        EncodeFields(uint8_t{0xFF}, CTavoshMessage::MSG_TYPE_MAPWORLD,
                     CTavoshMessage::MSG_SUBTYPE_MAPWORLD_ANNOUNCE_STATUS, uint8_t{0}, int32_t{0}, int32_t{0});
    for (const bool answered : {true, false}) {
        OpenSession(false);
        StandIn("HOME");
        ambush.m_nEncounterProbability = 101;
        Screen().StartWorldMap(CScreenWorldMap::STATE_TRAVEL, 12, 1);
        Screen().OnAreaMouseClick(2);
        ASSERT_EQ(ambush.m_nEncounterProbability, 1u) << answered;
        if (answered) {
            HostMessages().OnMapWorldAnnounceStatus(0, closed);
        } else {
            Screen().StartWorldMap(CScreenWorldMap::STATE_TRAVEL, 12, 1);
        }
        EXPECT_FALSE(Screen().EnterArea("AMBUSH", "", 0, 1, 0)) << answered;
        EXPECT_EQ(ambush.m_nEncounterProbability, 1u) << answered;
    }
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

TEST_F(AreaMapScreen, TheArrowKeysHeldTogetherScrollBetweenTheirDirections) {
    CScreenMap& map = *g_pTavoshMivrel->GetEngineMap();
    const auto key = [&](int32_t code, bool down) {
        map.GetVirtualKeysFlags()[0] = code;
        down ? map.OnKeyDown(1) : map.OnKeyUp(1);
        return map.GetScrollDirection();
    };
    const struct {
        int32_t code;
        bool down;
        uint32_t direction;
    } presses[] = {
        {SDLK_UP, true, 0},   {SDLK_RIGHT, true, 1}, {SDLK_UP, false, 2},   {SDLK_RIGHT, false, 8},
        {SDLK_LEFT, true, 6}, {SDLK_DOWN, true, 5},  {SDLK_LEFT, false, 4}, {SDLK_DOWN, false, 8},
        {SDLK_DOWN, true, 4}, {SDLK_UP, true, 4},    {SDLK_UP, false, 4},   {SDLK_DOWN, false, 8},
    };
    for (const auto& press : presses)
        EXPECT_EQ(key(press.code, press.down), press.direction) << press.code << (press.down ? " down" : " up");
}

TEST_F(AreaMapScreen, AWheelTurnUpClosesTheMapAndATurnDownDoesNot) {
    CScreenMap& map = *g_pTavoshMivrel->GetEngineMap();
    Screen().SelectEngine(&map);
    map.OnMouseWheel(false, 1);
    EXPECT_EQ(g_pTavoshMivrel->GetActiveEngine(), &map);
    map.OnMouseWheel(true, 1);
    EXPECT_EQ(g_pTavoshMivrel->GetActiveEngine(), g_pTavoshMivrel->GetEngineWorld());
}

TEST_F(AreaMapScreen, TheFogLooksTheSameDrawnInRunsAsTileByTile) {
    // The test area's tiles, twenty by fifteen, over a picture of two pixels and a half each way, half of them fogged
    // and a few seen.
    CZorbelin& view = m_area->GetView();
    view.m_nAreaTilesWide = 20;
    view.m_nAreaTilesHigh = 15;
    CVisibilityMap& fog = m_area->GetVisibility();
    fog.SetAreaUnexplored();
    fog.SetRegionExplored({420, 380}, 300, false);
    fog.SetTileVisible({8, 8}, 1);
    const CSize picture = {50, 37};
    Canvas green(picture.cx, picture.cy);
    green.Fill(Rgb(40, 160, 60));
    dimmServiceFromMemory(m_area->m_resRef, RES_MOS, WriteMosaic(green));
    CScreenMap& map = *g_pTavoshMivrel->GetEngineMap();
    map.SetMap(m_area);
    ASSERT_TRUE(map.HasMapPicture());

    CVidMode& screen = *g_pTavoshMivrel->GetVideoMode();
    const CRect item = CRect::FromSize({10, 10}, picture);
    // The fog darkens what lies under it.
    const auto ground = [&] {
        DrawClear();
        const CPoint corners[] = {item.TopLeft(), {item.right, item.top}, item.BottomRight(), {item.left, item.bottom}};
        screen.FillPoly3d(corners, 4, item, Rgb(40, 160, 60), {});
    };
    ground();
    map.RenderFogOfWar(&screen, item);
    const Image inRuns = screen.ReadScreen();
    EXPECT_LT(BrightnessOf(inRuns.At(item.right - 2, item.bottom - 2)), BrightnessOf(inRuns.At(22, 22)));
    ground();
    int fogged = 0;
    for (int row = 0; row < 15; ++row) {
        for (int column = 0; column < 20; ++column) {
            TILE_CODE code;
            fog.GetTileCode(row * 20 + column, code);
            fogged += code != CVisibilityMap::EXPLORED_FULL;
            const CRect tile{10 + picture.cx * column / 20, 10 + picture.cy * row / 15,
                             10 + picture.cx * (column + 1) / 20, 10 + picture.cy * (row + 1) / 15};
            CVisibilityMap::BltFogOWar3d(tile, code, true);
        }
    }
    EXPECT_GT(fogged, 100);
    EXPECT_TRUE(inRuns.pixels == screen.ReadScreen().pixels);
}

// A portrait beyond the party is ignored; another is selected in the game too, and the map shows the area where that
// member stands.
TEST_F(AreaMapScreen, APortraitClickSelectsTheMemberAndShowsTheAreaItStandsIn) {
    CGameArea& cellar = MakeTestArea("CELLAR");
    Canvas stone(8, 8);
    stone.Fill(Rgb(90, 90, 90));
    dimmServiceFromMemory("CELLAR", RES_MOS, WriteMosaic(stone));
    CGameSprite& scout = PlaceMember(1);
    scout.m_presence.m_bDeleteOnRemove = false;
    scout.RemoveFromArea();
    scout.AddToArea(&cellar, {40, 40}, 0, CGameObject::LIST_FRONT);

    CScreenMap& map = *g_pTavoshMivrel->GetEngineMap();
    Screen().SelectEngine(&map);
    ASSERT_FALSE(map.HasMapPicture());
    map.OnPortraitLClick(2);
    EXPECT_EQ(map.GetSelectedCharacter(), 0);
    EXPECT_FALSE(map.HasMapPicture());

    map.OnPortraitLClick(1);
    EXPECT_EQ(map.GetSelectedCharacter(), 1);
    EXPECT_TRUE(Game().GetGroup().InList(scout.GetId()));
    EXPECT_FALSE(Game().GetGroup().InList(m_protagonist->GetId()));
    EXPECT_TRUE(map.HasMapPicture());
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
