#include <gtest/gtest.h>

#include <array>

#include "app/tavosh_mivrel.h"
#include "net/transport/network.h"
#include "screens/view/zorbelin.h"
#include "sound/sound_mixer.h"
#include "support/game/test_area.h"
#include "support/game/test_game.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/height_and_light.h"
#include "world/area/search/search_bitmap.h"
#include "world/area/weather/weather.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/objects/container.h"
#include "world/objects/door.h"
#include "world/rules/game_options.h"
#include "writers/image_writers.h"

namespace {

using Ids = std::vector<int32_t>;
constexpr auto FRONT = CGameObject::LIST_FRONT;
constexpr auto BACK = CGameObject::LIST_BACK;
constexpr const TerrainTable& SIGHT = CGameObject::DEFAULT_VISIBLE_TERRAIN_TABLE;

// Runs a function in each of its updates.
struct Ticker : CGameObject {
    bool DoAIUpdate(bool, uint32_t) override { return true; }
    void AIUpdate() override { onUpdate(); }
    std::function<void()> onUpdate;
};

class Area : public testing::Test {
protected:
    Area() {
        m_game.Start();
        m_area = &MakeTestArea("FIELD");
    }

    template <class T = CGameSprite>
    T& Place(CPoint point, uint8_t list = FRONT, auto... arguments) {
        T& object = *Game().GetObjectArray().Add(std::make_unique<T>(arguments...));
        object.CGameObject::AddToArea(m_area, point, 0, list);
        return object;
    }
    int32_t PlaceId(CPoint point) { return Place(point).GetId(); }

    Ids Listed(uint8_t list) {
        m_area->SortLists();
        return {m_area->m_lVertical[list].begin(), m_area->m_lVertical[list].end()};
    }

    TestGame m_game;
    CGameArea* m_area = nullptr;
};

TEST_F(Area, TheFrontListIsSortedWithNewcomersFirstAmongEquals) {
    const int32_t old = PlaceId({0, 50}), top = PlaceId({0, 10});
    m_area->SortLists();
    const int32_t first = PlaceId({0, 50}), second = PlaceId({0, 50});
    Place({0, 20}).Destroy();  // before it was ever merged
    EXPECT_EQ(Listed(FRONT), (Ids{top, second, first, old}));
    EXPECT_EQ(**FindObject(first)->GetVertListPos(), first);
}

TEST_F(Area, TheBackListIsLayeredUnderItsMarker) {
    const int32_t marker = Place<CGameObject>({}, BACK).GetId();
    const int32_t sleeper = Place({}, BACK).GetId();
    const int32_t chest = Place<CGameObject>({}, BACK, CGameObject::TYPE_CONTAINER).GetId();
    CGameSprite& corpse = Place({}, BACK);
    corpse.m_derivedStats.m_generalState = STATE_DEAD;
    const int32_t region = Place<CGameObject>({}, BACK, CGameObject::TYPE_TRIGGER).GetId();
    EXPECT_EQ(Listed(BACK), (Ids{region, corpse.GetId(), chest, sleeper, marker}));
}

TEST_F(Area, ObjectsMayEndEachOtherAndMergeTheListsDuringTheTick) {
    int updates = 0;
    Ticker &victim = Place<Ticker>({0, 10}), &killer = Place<Ticker>({0, 20}), &bystander = Place<Ticker>({0, 5});
    victim.onUpdate = bystander.onUpdate = [&] { ++updates; };
    killer.onUpdate = [&] {
        victim.Destroy();
        killer.Destroy();
        m_area->SortLists();
    };
    m_area->AIUpdate();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Listed(FRONT), Ids{bystander.GetId()});
}

TEST_F(Area, AStaleListEntryGoesOnlyOnceTheObjectIsListedWhereItNowBelongs) {
    int updates = 0;
    Ticker& ticker = Place<Ticker>({0, 10});
    ticker.onUpdate = [&] { ++updates; };
    m_area->SortLists();
    ticker.m_nVertListType = BACK;
    m_area->AIUpdate();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Listed(FRONT), Ids{ticker.GetId()});

    DrawList& back = m_area->m_lVertical[BACK];
    const auto node = back.insert(back.end(), ticker.GetId());
    m_area->AIUpdate();
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(Listed(FRONT), Ids{});
    EXPECT_EQ(ticker.GetVertListPos(), node);

    // A flying object that went on to another area without leaving this one's list.
    CGameArea& other = MakeTestArea("CELLAR");
    ticker.m_nVertListType = CGameObject::LIST_FLIGHT;
    ticker.m_pArea = &other;
    back.clear();
    for (CGameArea* area : {m_area, &other}) area->m_lVertical[CGameObject::LIST_FLIGHT].push_back(ticker.GetId());
    m_area->AIUpdate();
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(Listed(CGameObject::LIST_FLIGHT), Ids{});
}

// An entry whose object names no area, or an area whose own list lacks it, is no stale entry: the object is updated
// through it, and it stays.
TEST_F(Area, AnEntryThatNoOtherListClaimsIsUpdatedAndKept) {
    int updates = 0;
    CGameArea& other = MakeTestArea("CELLAR");
    Ticker& ticker = Place<Ticker>({0, 10});
    ticker.onUpdate = [&] { ++updates; };
    m_area->SortLists();
    const struct {
        CGameArea* home;
        uint8_t list;
    } cases[] = {{nullptr, FRONT}, {&other, FRONT}, {&other, BACK}};
    for (const auto& [home, list] : cases) {
        ticker.m_pArea = home;
        ticker.m_nVertListType = list;
        const int before = updates;
        m_area->AIUpdate();
        EXPECT_EQ(updates, before + 1) << (home ? "elsewhere" : "nowhere") << int{list};
        EXPECT_EQ(Listed(FRONT), Ids{ticker.GetId()}) << (home ? "elsewhere" : "nowhere") << int{list};
    }
    ticker.m_pArea = m_area;
    ticker.m_nVertListType = FRONT;
}

// Outside a session too: a queued removal of an object not yet listed would leave it in the list for good.
TEST_F(Area, AnObjectThatLeavesBeforeItIsListedNeverEntersItsList) {
    Ticker& brief = Place<Ticker>({0, 10});
    const int32_t stays = Place<Ticker>({0, 20}).GetId();
    brief.CGameObject::RemoveFromArea();
    EXPECT_EQ(Listed(FRONT), Ids{stays});
    EXPECT_FALSE(brief.GetVertListPos());
}

TEST_F(Area, AnAreaThatGoesTakesItsObjectsAndHandsTheViewToTheParty) {
    const int32_t listed = Place<CGameAIBase>({}).GetId();
    m_area->SortLists();
    const int32_t waiting = Place<CGameAIBase>({}).GetId();
    Game().m_pMasterArea = m_area;
    m_area = &MakeTestArea("CELLAR");
    Game().m_party.members = {PlaceId({})};

    Game().DeleteArea(0);
    EXPECT_FALSE(FindObject(listed) || FindObject(waiting) || Game().m_pMasterArea);
    EXPECT_EQ(Game().GetVisibleArea(), m_area);
    EXPECT_EQ(m_game.App().GetSoundMixer()->GetActiveArea(), m_area->GetSoundAreaId());
}

TEST_F(Area, RankedSearchesKeepTheirTieRules) {
    const int32_t me = PlaceId({500, 300});
    const int32_t above = PlaceId({500, 270}), below = PlaceId({500, 330});  // 40 away
    const int32_t atRange = PlaceId({600, 300}), wide = PlaceId({900, 303});
    const int32_t under = PlaceId({500, 378});  // 104 away
    const int32_t high = PlaceId({500, 100});
    m_area->SortLists();

    const std::pair<uint8_t, int32_t> nearest[] = {{0, above}, {1, below}, {2, atRange}, {3, 0}};
    for (auto [rank, expected] : nearest)
        EXPECT_EQ(m_area->GetNearest(me, {.range = 100, .rank = rank}), expected) << +rank;
    EXPECT_EQ(m_area->GetNearest(me, {.range = 39}), NO_OBJECT);
    EXPECT_EQ(m_area->GetNearest(CPoint{500, 300}, {.range = 100, .rank = 1}), below);
    EXPECT_EQ(m_area->GetFarthest(me, {.range = 100}), wide);
    EXPECT_EQ(m_area->GetAllInRange({500, 300}, {.range = 100}), (Ids{above, atRange, me, below}));
    EXPECT_EQ(m_area->GetAllInRange(FindObject(me)->GetVertListPos(), {500, 300}, {.range = 100}),
              (Ids{atRange, above, below}));
    // Entered from any object of the list, the walk gives what the walk from the head gives, in its order.
    for (const int32_t from : {me, above, wide, under, high})
        EXPECT_EQ(m_area->GetAllInRange(*FindObject(from), {500, 300}, {.range = 100}),
                  (Ids{above, atRange, me, below}))
            << from;

    const CPoint triangle[] = {{450, 250}, {700, 250}, {450, 320}};
    EXPECT_EQ(m_area->GetAllInPoly({450, 250, 700, 320}, triangle, CAIObjectType::NOONE), (Ids{above, me}));
}

// Between sorts walkers stand out of their places in the list. Entered from any of its objects, the search still gives
// what the walk from the head gives: in the list's order, and nothing after the first object below the band.
TEST_F(Area, ABandSearchFromANeighbourFollowsTheListBetweenSorts) {
    const int32_t high = PlaceId({500, 100}), above = PlaceId({500, 270}), me = PlaceId({500, 300});
    const int32_t below = PlaceId({500, 330}), under = PlaceId({500, 378});
    m_area->SortLists();
    ASSERT_EQ(Listed(FRONT), (Ids{high, above, me, below, under}));

    struct Case {
        const char* name;
        int32_t moved;
        int y;
        Ids expected;
    };
    const Case cases[] = {
        {"one below steps up past me, and keeps its place", below, 280, {above, me, below}},
        {"I step down out of the band, and the walk ends at me", me, 420, {above}},
    };
    for (const Case& c : cases) {
        FindObject(c.moved)->m_pos.y = c.y;
        EXPECT_EQ(m_area->GetAllInRange({500, 300}, {.range = 100}), c.expected) << c.name;
        for (const int32_t from : {high, above, me, below, under})
            EXPECT_EQ(m_area->GetAllInRange(*FindObject(from), {500, 300}, {.range = 100}), c.expected)
                << c.name << ", from " << from;
    }
}

TEST_F(Area, SearchesPassOverWhoeverIsHidden) {
    m_area = &MakeTestArea("ROOMS", {"..#.."});
    const int32_t me = PlaceId({8, 6});
    CGameSprite& other = Place({72, 6});
    m_area->SortLists();
    const auto finds = [&](ObjectQuery query) {
        query.range = 200;
        return m_area->GetNearest(me, query) == other.GetId();
    };

    EXPECT_FALSE(finds({.checkSight = true}));
    other.m_derivedStats.m_generalState = STATE_INVISIBLE | STATE_SLEEPING;
    EXPECT_FALSE(finds({}));
    EXPECT_TRUE(finds({.seeInvisible = true, .skipDead = true}));
    EXPECT_FALSE(finds({.seeInvisible = true, .skipAsleep = true}));
    other.m_presence.m_bActive = false;
    EXPECT_FALSE(finds({.seeInvisible = true}));
}

// The searches for a side skip the walk while nobody listed is on it, so each way that somebody comes to be on it
// must be seen at once: a new selector, a rebuild that restores the start one, a side set alone, and a newcomer.
TEST_F(Area, ASearchForASideFindsWhoeverHasJustComeToBeOnIt) {
    const int32_t me = PlaceId({500, 300});
    CGameSprite& other = Place({540, 300});
    m_area->SortLists();
    CAIObjectType evil = CAIObjectType::ANYONE;
    evil.m_nEA = CAIObjectType::EA_EVILCUTOFF;
    const auto found = [&] { return m_area->GetNearest(me, {.type = evil, .range = 100}); };
    const auto toNeutral = [&] {
        other.SetAIType(CAIObjectType(CAIObjectType::EA_NEUTRAL, 0, 0, 0, 0, 0, 0, other.GetId()), true, true);
        ASSERT_EQ(found(), NO_OBJECT);
    };

    toNeutral();
    EXPECT_EQ(m_area->GetNearest(me, {.type = evil, .range = 100, .rank = 1}), 0) << "the tie rule of an empty rank";
    EXPECT_EQ(m_area->GetNearest(CPoint{500, 300}, {.type = evil, .range = 100}), NO_OBJECT);
    EXPECT_TRUE(m_area->GetAllInRange({500, 300}, {.type = evil, .range = 100}).empty());
    EXPECT_TRUE(m_area->GetAllTypeInArea(evil).empty());

    other.SetAIType(CAIObjectType(CAIObjectType::EA_ENEMY, 0, 0, 0, 0, 0, 0, other.GetId()), false, false);
    EXPECT_EQ(found(), other.GetId()) << "a new selector";
    EXPECT_EQ(m_area->GetNearest(CPoint{500, 300}, {.type = evil, .range = 100}), other.GetId());
    EXPECT_EQ(m_area->GetAllInRange({500, 300}, {.type = evil, .range = 100}), (Ids{other.GetId()}));
    EXPECT_EQ(m_area->GetAllTypeInArea(evil), (Ids{other.GetId()}));

    toNeutral();
    other.m_startTypeAI.m_nEA = CAIObjectType::EA_EVILBUTGREEN;
    other.ResetAIType();
    EXPECT_EQ(found(), other.GetId()) << "the start selector restored";

    toNeutral();
    other.SetAIAllegiance(CAIObjectType::EA_ENEMY);
    EXPECT_EQ(found(), other.GetId()) << "the side alone";

    toNeutral();
    CGameSprite& newcomer = Place({560, 300});
    newcomer.SetAIType(CAIObjectType(CAIObjectType::EA_ENEMY, 0, 0, 0, 0, 0, 0, newcomer.GetId()), true, true);
    EXPECT_EQ(found(), NO_OBJECT) << "not listed before the lists are sorted";
    m_area->SortLists();
    EXPECT_EQ(found(), newcomer.GetId());

    // Nobody answers to the empty selector but one whose every identifier is the last.
    const CAIObjectType nobody = CAIObjectType::NOONE;
    EXPECT_EQ(m_area->GetNearest(me, {.type = nobody, .range = 100}), NO_OBJECT);
    newcomer.SetAIType(CAIObjectType(255, 255, 255, 255, 255, 255, 255, newcomer.GetId()), true, true);
    EXPECT_EQ(m_area->GetNearest(me, {.type = nobody, .range = 100}), newcomer.GetId());
}

TEST_F(Area, ADialogueIsFoundInDoorsOnEitherSideThenOnTheGround) {
    const int32_t me = PlaceId({100, 100});
    SAreaFileDoorWrapper talking;
    talking.record.dialog = "TALK";
    const int32_t below = Place<CGameDoor>({100, 150}, FRONT, talking).GetId();
    m_area->SortLists();
    EXPECT_EQ(m_area->GetNearestDialogMatch(me, "TALK", -1), below) << "a door further down the list";

    const int32_t above = Place<CGameDoor>({100, 60}, FRONT, talking).GetId();
    m_area->SortLists();
    EXPECT_EQ(m_area->GetNearestDialogMatch(me, "TALK", -1), above);
    EXPECT_NE(above, below);

    CGameContainer& chest = *CGameContainer::CreatePile(*m_area, {295, 295, 305, 305});
    chest.m_dialog = "CHEST";
    m_area->SortLists();
    EXPECT_EQ(m_area->GetNearestDialogMatch(me, "CHEST", -1), chest.GetId());
    EXPECT_EQ(m_area->GetNearestDialogMatch(me, "CHEST", 100), NO_OBJECT);
    // Somebody not yet in a list still finds what lies on the ground.
    EXPECT_EQ(m_area->GetNearestDialogMatch(PlaceId({0, 0}), "CHEST", -1), chest.GetId());
}

TEST_F(Area, CleanAirRemovesWhatTheTableNamesAnywhereInIt) {
    struct Cloud : CGameObject {
        explicit Cloud(std::optional<uint16_t> number) : number(number) {}
        std::optional<uint16_t> GetLingeringProjectile() const override { return number; }
        std::optional<uint16_t> number;
    };
    dimmServiceFromMemory("CLEAN", RES_2DA, "2DA V1.0\n*\n A B\nX 12 65535\nY 7 *\n");
    const int32_t named = Place<Cloud>({10, 10}, FRONT, 7).GetId();
    const int32_t trap = Place<Cloud>({20, 10}, BACK, 0xFFFF).GetId();
    const int32_t unnamed = Place<Cloud>({30, 30}, FRONT, 8).GetId();
    const int32_t other = Place<Cloud>({40, 40}, FRONT, std::nullopt).GetId();
    m_area->SortLists();

    m_area->CleanAir("NOTABLE");
    EXPECT_EQ(Listed(FRONT).size(), 3u);
    m_area->CleanAir("CLEAN");
    EXPECT_EQ(Listed(FRONT), (Ids{unnamed, other}));
    EXPECT_EQ(std::ranges::count(Listed(BACK), trap), 0);
    EXPECT_NE(named, trap);
}

TEST_F(Area, SightLinesStopAtWallsRangeAndFog) {
    EXPECT_TRUE(m_area->CheckLOS({8, 6}, {8, 306}, SIGHT, false, 400));
    EXPECT_FALSE(m_area->CheckLOS({8, 6}, {8, 306}, SIGHT, false, 399));
    EXPECT_FALSE(m_area->CheckLOS({8, 6}, {8, 306}, SIGHT, true));
    EXPECT_FALSE(m_area->CheckLOS({INT32_MIN, 0}, {INT32_MAX, INT32_MAX}, SIGHT));

    const CGameArea& rooms = MakeTestArea("ROOMS", {"..~..#.."});
    rooms.GetSearchMap().AddObject({1, 0}, 1, true);
    EXPECT_TRUE(rooms.CheckLOS({8, 6}, {88, 6}, SIGHT));  // into the wall, but not through it
    EXPECT_FALSE(rooms.CheckLOS({8, 6}, {104, 6}, SIGHT));
    EXPECT_TRUE(rooms.CheckWalkable({50, 6}, {75, 6}, CGameObject::DEFAULT_TERRAIN_TABLE, 1, false));
    EXPECT_FALSE(rooms.CheckWalkable({75, 6}, {40, 6}, CGameObject::DEFAULT_TERRAIN_TABLE, 1, false));
    EXPECT_EQ(rooms.GetLOSDifficulty({8, 6}, {120, 6}), 1);
    EXPECT_EQ(rooms.GetLOSDifficulty({8, 6}, {-40, 6}), 0x7FFF);
}

// A line found clear with any range is clear with the usual one as far as the usual reach goes, and no further.
TEST_F(Area, AClearLineAsksOnlyTheUsualReachAgain) {
    const CGameArea& rooms = MakeTestArea("ROOMS", {"..~..#..", "........"});
    CVisibilityMap& fog = rooms.GetVisibility();
    for (const auto& [override, explore] : {std::pair{false, 2}, std::pair{true, 3}}) {
        fog.m_bSightOverride = override;
        fog.m_nSightOverride = static_cast<int16_t>(explore);
        fog.m_nExploreRange = static_cast<int16_t>(override ? 1 : explore);
        const std::pair<CPoint, CPoint> lines[] = {
            {{8, 6}, {8, 6}},    {{8, 6}, {12, 8}},   {{8, 6}, {40, 6}},  {{8, 6}, {70, 6}},
            {{8, 6}, {100, 18}}, {{8, 6}, {120, 18}}, {{8, 6}, {72, 18}}, {{-40, 6}, {8, 6}},
        };
        int clear = 0;
        for (const auto& [from, to] : lines) {
            if (!rooms.CheckLOS(from, to, SIGHT, false, 1000)) continue;
            ++clear;
            EXPECT_EQ(rooms.CheckLOSReach(from, to), rooms.CheckLOS(from, to, SIGHT, false, 0))
                << from.x << "," << from.y << " to " << to.x << "," << to.y << " reach " << explore;
        }
        EXPECT_GE(clear, 5) << "the lines should mostly be clear, within and beyond the reach";
    }
}

TEST_F(Area, HeightAndLightComeFromTheMaps) {
    std::vector<tagRGBQUAD> colors(16);
    colors[0] = tagRGBQUAD::FromColor(0x0000A0);
    dimmServiceFromMemory("MAP", RES_BMP, WriteIndexedBmp({4, 1}, Bytes{8, 0, 8, 15}, colors, 4));
    m_area->GetHeightAndLight().m_heightMap.SetResRef("MAP");
    m_area->GetHeightAndLight().m_lightMap.SetResRef("MAP");

    m_area->IncrHeightDynamic({20, 0});
    m_area->IncrHeightDynamic({-500, 9000});
    const std::tuple<int, uint8_t, int> heights[] = {
        {0, FRONT, -7}, {0, BACK, 0}, {16, BACK, 7}, {32, FRONT, 0}, {48, FRONT, -7}};
    for (auto [x, list, expected] : heights) EXPECT_EQ(m_area->GetHeightOffset({x, 0}, list), expected) << x;
    EXPECT_EQ(m_area->GetTintColor({4, 0}, FRONT), 0x000028u);
    EXPECT_EQ(m_area->GetTintColor({4, 0}, CGameObject::LIST_FLIGHT), 0xFFFFFFu);
}

TEST_F(Area, ABodyRaisesTwoNeighbouringCellsThatShareItsMark) {
    std::vector<tagRGBQUAD> colors(16);
    dimmServiceFromMemory("LEVEL", RES_BMP, WriteIndexedBmp({16, 1}, Bytes(16, 8), colors, 4));
    m_area->GetHeightAndLight().m_heightMap.SetResRef("LEVEL");
    const auto raised = [&](int cell) { return m_area->GetHeightOffset({cell * 16, 0}, FRONT) != 0; };

    m_area->IncrHeightDynamic({10 * 16, 0});
    m_area->IncrHeightDynamic({10 * 16, 0});
    EXPECT_TRUE(raised(10));
    EXPECT_TRUE(raised(11));
    EXPECT_FALSE(raised(12));
    EXPECT_FALSE(raised(9));
    m_area->DecrHeightDynamic({11 * 16, 0});
    EXPECT_FALSE(raised(10));
    m_area->DecrHeightDynamic({11 * 16, 0});
    EXPECT_FALSE(raised(10));
    m_area->IncrHeightDynamic({-16, 0});
    EXPECT_FALSE(raised(0)) << "a point off the map marks nothing";
}

TEST(AreaConstants, DoorReachAndWeatherLengthsFollowTheGridAndTheClock) {
    EXPECT_EQ(CGameDoor::RANGE_DOOR, 4096);
    const std::pair<CPoint, bool> reach[] = {{{64, 0}, true}, {{65, 0}, false}, {{0, 48}, true}, {{0, 49}, false}};
    for (auto [offset, within] : reach)
        EXPECT_EQ(PerspectiveDistanceSquared({100, 100}, CPoint{100, 100} + offset) <= CGameDoor::RANGE_DOOR, within)
            << offset.x << "," << offset.y;
    EXPECT_EQ(CWeather::WEATHER_TRANSITION_TIME, 150u);
    EXPECT_EQ(CWeather::WEATHER_DURATION_MIN, 5400u);
    EXPECT_EQ(CWeather::WEATHER_DURATION_MAX, 6300u);
    EXPECT_EQ(CWeather::WEATHER_DURATION_MULTIPLAYER, 5400u);
}

TEST_F(Area, SongsFallBackOnTheTimeOfDayAndTheMasterArea) {
    Game().m_pMasterArea = &MakeTestArea("TOWN");
    Game().m_pMasterArea->m_songs.songs = {5, 6, 0, 7};
    m_area->m_songs.songs = {1, -1, -2, -1, 0};
    const std::tuple<uint32_t, int16_t, int32_t> cases[] = {{31500, 2, 1},   {94500, 2, -2}, {0, 2, -1},
                                                            {0, 3, 7},       {0, 4, -1},     {98999, 256, 1},
                                                            {99000, 256, 6}, {0, 11, 34},    {0, 10, -1}};
    for (auto [time, type, expected] : cases) {
        Game().m_worldTime.m_gameTime = time;
        EXPECT_EQ(m_area->GetSong(type), expected) << time << ' ' << type;
    }
    EXPECT_EQ(m_area->SetMusic(3, 9), 3);
    EXPECT_EQ(m_area->SetMusic(10, 9), 10);
    EXPECT_EQ(m_area->m_songs.songs[3], 9);
}

TEST_F(Area, AFightForbidsSavingUntilItsMusicHasRunOut) {
    Game().m_worldTime.m_bActive = true;
    m_area->m_music.m_nSongDelay = 0;
    m_area->PlaySong(CGameArea::SONG_BATTLE, SONG_TRANSITION_FADE, false);
    uint32_t reason = 0;
    EXPECT_TRUE(m_area->CanSaveGame(reason, false, false));
    for (int tick = 0; tick < 149; ++tick) m_area->AIUpdate();
    EXPECT_FALSE(m_area->CanSaveGame(reason, false, true));
    EXPECT_EQ(reason, 0xF00379u);
    m_area->AIUpdate();
    EXPECT_TRUE(m_area->CanSaveGame(reason, false, true));
    for (int tick = 0; tick < 100; ++tick) m_area->AIUpdate();
    EXPECT_EQ(m_area->m_music.m_nBattleSongCounter, -45);
}

// The crowd limiter weighs the hostiles of the two periods before this one against those it holds out in this one.
TEST_F(Area, TheCrowdCountsMoveOnAPeriodWithEachTickOfTheRunningClock) {
    AreaCensus& census = m_area->m_census;
    const auto counts = [&] {
        return std::array{census.m_nHostilesThisPeriod, census.m_nHostilesLastPeriod, census.m_nHostilesPeriodBefore,
                          census.m_nMazedThisPeriod};
    };
    using Counts = std::array<int16_t, 4>;
    census.m_nHostilesThisPeriod = 5;
    census.m_nHostilesLastPeriod = 3;
    census.m_nHostilesPeriodBefore = 2;
    census.m_nMazedThisPeriod = 1;
    Game().m_worldTime.m_bActive = false;
    m_area->AIUpdate();
    EXPECT_EQ(counts(), (Counts{5, 3, 2, 1})) << "a paused world keeps its period";

    Game().m_worldTime.m_bActive = true;
    m_area->AIUpdate();
    EXPECT_EQ(counts(), (Counts{0, 5, 3, 0}));
    m_area->AIUpdate();
    EXPECT_EQ(counts(), (Counts{0, 0, 5, 0}));
}

TEST_F(Area, RestEncountersScaleWithTheDifficulty) {
    m_area->m_restEncounters = {
        .creatureCount = 60000, .difficulty = 10, .maximum = 4, .flags = 0x208, .weights = {0, 1}};
    Options().m_nDifficultyMultiplier = 50;
    EXPECT_EQ(m_area->GetRestEncounterMaximum(), 6);
    EXPECT_EQ(m_area->GetRestEncounterDifficulty(3), 45);
    EXPECT_EQ(m_area->GetRestEncounterProbability(90), 100);
    EXPECT_EQ(m_area->GetRestEncounterCreatureType(1), 1);
    EXPECT_EQ(m_area->GetRestEncounterCreatureType(INT32_MAX), 53);
    EXPECT_EQ(WireSize<AreaHeader>() + WireSize<AreaSongs>() + WireSize<AreaRestEncounters>(), 76u + 144 + 228);
}

TEST_F(Area, ViewpointsShowCreaturesAndCloseOneByOne) {
    CGameSprite &seer = Place({1200, 900}), &near = Place({748, 300}), &far = Place({300, 640});
    m_area->SortLists();
    m_area->AddClairvoyanceObject(&seer, {300, 300}, 10);
    m_area->AddClairvoyanceObject(&seer, {310, 300}, 100);
    EXPECT_EQ(near.m_nVisibleTimer, 32);
    EXPECT_EQ(far.m_nVisibleTimer, 0);

    Game().m_worldTime.m_gameTime = 10;
    EXPECT_TRUE(m_area->KillOldClairvoyanceObjects());
    EXPECT_TRUE(m_area->GetVisibility().IsVisible({300, 300}));
    EXPECT_TRUE(m_area->KillMyClairvoyanceObjects(&seer));
    EXPECT_FALSE(m_area->GetVisibility().IsVisible({300, 300}));
    EXPECT_EQ(m_area->GetVisibility().GetCharacterId(0), NO_OBJECT);
}

// An area without a script of its own still closes its expired viewpoints in its tick, once in twelve ticks.
TEST_F(Area, AnAreaWithNoScriptStillClosesItsExpiredViewpoints) {
    CGameSprite& seer = Place({1200, 900});
    m_area->SortLists();
    m_area->m_nAIId = NO_OBJECT;
    m_area->AddClairvoyanceObject(&seer, {300, 300}, 10);
    Game().m_worldTime.m_gameTime += 10;
    for (int tick = 0; tick < 12; ++tick) {
        ++g_pTavoshMivrel->m_nAsyncCounter;
        m_area->AIUpdate();
    }
    EXPECT_FALSE(m_area->GetVisibility().IsVisible({300, 300}));
}

}  // namespace

// A client waits for the others, once for each wait asked of it, until a whole countdown of four passes with none of
// the area's objects busy; a busy countdown starts again. Neither outside a session nor on its host does it wait.
TEST_F(Area, TheWaitForTheOtherMachinesSignalsAfterEachIdleCountdownOnAClient) {
    const auto signals = [&](int calls) {
        std::vector<bool> told;
        for (int call = 0; call < calls; ++call) told.push_back(m_area->TestMPSynchCounter());
        return told;
    };
    const std::vector<bool> quiet(4, false), idle = {false, false, false, true};

    m_area->StartMPSynchCounter(3, 7);
    EXPECT_EQ(signals(4), quiet) << "outside a session";
    Network().m_bSessionOpen = true;
    Network().m_bIsHost = true;
    EXPECT_EQ(signals(4), quiet) << "on the host";

    Network().m_bIsHost = false;
    m_area->StartMPSynchCounter(5, 9);  // a second wait, which keeps the first one's signal
    EXPECT_EQ(m_area->m_session.synchPending, 2);
    EXPECT_EQ(m_area->m_session.synchSignalType, 3);
    EXPECT_EQ(m_area->m_session.synchSignalValue, 7);
    EXPECT_EQ(signals(4), idle);
    EXPECT_EQ(m_area->m_session.synchPending, 1);

    m_area->m_session.synchBusy = true;
    EXPECT_EQ(signals(4), quiet) << "a busy countdown";
    EXPECT_EQ(signals(4), idle);
    EXPECT_EQ(m_area->m_session.synchPending, 0);
    EXPECT_EQ(signals(8), std::vector<bool>(8, false)) << "nothing is left to wait for";
    Network().m_bSessionOpen = false;
}
