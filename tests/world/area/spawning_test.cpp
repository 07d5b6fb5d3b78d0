#include "net/messages/message_handler.h"
#include "screens/view/zorbelin.h"
#include "support/game/test_objects.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/revival.h"
#include "world/area/spawning/spawn_file.h"
#include "world/objects/script_holders.h"

namespace {

constexpr uint8_t ENEMY = CAIObjectType::EA_ENEMY;

TEST(SpawnValues, PointsHaveOptionalFacingsAndMalformedOnesAreLeftOut) {
    EXPECT_EQ(ParseSpawnPoints("[100.200:4] [150,260],[7.8:][.5][5.][9][1.2:3:6][3.4"),
              (CSpawnPointArray{{{100, 200}, 4}, {{150, 260}, 0}, {{7, 8}, 0}, {{1, 2}, 6}}));
}

class Spawning : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        m_area->m_nAIId = Place<CGameAIArea>().GetId();
        m_area->GetView().m_rectView = {0, 0, 320, 240};
        Set("chosen", 0);
    }

    static void Set(const char* name, int32_t value) { Game().GetVariables().SetKeyValue(name, value); }
    static int32_t Get(const char* name) { return Game().GetVariables().PeekValue(name); }

    std::optional<CSpawn> Read(const CString& keys) {
        m_area->m_iniFile.Parse("[entry]\n" + keys);
        return CSpawn::Read(*m_area->m_iniFile.GetSection("entry"));
    }
    CSpawn Entry(const CString& keys) {
        return Read(keys + "\nspec=[255]\ncre_file=absent\nspawn_point=[1.1]\nSave_selected_point=chosen").value();
    }
    // (0, 0) when no point was chosen.
    CPoint Choose(CSpawn& entry) {
        Set("chosen", 0);
        entry.ExecuteSpawn(*m_area);
        return {Get("chosen") >> 16, Get("chosen") & 0xFFFF};
    }
    void Watch(CPoint point) { m_area->GetVisibility().SetTileVisible(CVisibilityMap::CellOf(point), 1); }

    // A file whose one list counts its runs in "runs".
    CSpawnFile CountingFile(const CString& mainKey, const CString& listKeys) {
        Set("runs", 0);
        m_area->m_iniFile.Parse("[spawn_main]\n" + mainKey + "\n[list]\ncritters=missing, entry\n" + listKeys +
                                "\n[entry]\nspec=x\ncre_file=x\nspawn_point=[1.1]\ndo_not_spawn=\npoint_select=i\n"
                                "point_select_var=GLOBAL::runs\ninc_spawn_point_index=1");
        return CSpawnFile(m_area->m_iniFile);
    }
    int32_t RunsAt(CSpawnFile& file, uint32_t time) {
        Game().m_worldTime.m_gameTime = time;
        file.Execute(*m_area);
        return Get("runs");
    }
};

TEST_F(Spawning, AnEntryWithoutARequiredKeyIsDiscarded) {
    EXPECT_TRUE(Read("spec=rat\ncre_file=rat\nspawn_point=[1.1]"));
    EXPECT_TRUE(Read("spec=rat\ncre_file=rat\npoint_select=E\nspawn_point_global=where"));
    for (const char* keys :
         {"cre_file=rat\nspawn_point=[1.1]", "spec=[255\ncre_file=rat\nspawn_point=[1.1]",
          "spec=[]\ncre_file=rat\nspawn_point=[1.1]", "spec=rat\ncre_file=, .\nspawn_point=[1.1]",
          "spec=rat\ncre_file=rat\nspawn_point=[1]", "spec=rat\ncre_file=rat\nspawn_point=[1.1]\npoint_select=e",
          "spec=rat\ncre_file=rat\nspawn_point=[1.1]\npoint_select=i"})
        EXPECT_FALSE(Read(keys)) << keys;
}

TEST_F(Spawning, OnlyTheMissingAreMadeCountedInTheAreaACircleOrARectangle) {
    PlaceCreature(ENEMY, {100, 100});
    PlaceCreature(ENEMY, {600, 600});
    PlaceCreature(CAIObjectType::EA_NEUTRAL, {110, 100});
    Set("five", 5);
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"spec_qty=3", 1},
        {"spec_qty=2", {}},
        {"spec_qty=GLOBAL::five", 3},
        {"spec_qty=GLOBAL::unset", {}},
        {"spec_qty=3\nspec_area=90,90,50", 2},
        {"spec_qty=3\nspec_area=500,500,700,700", 2},
        {"spec_area=500,500,700,700", {}},
        {"spec_qty=3\ncreate_qty=4", 4},
        {"spec_qty=3\ncreate_qty=GLOBAL::five", 5},
        {"spec_qty=3\ncreate_qty=GLOBAL::unset", {}},
        {"spec_qty=3\nspec_var=five", 1},
        {"spec_qty=3\nspec_var=unset", {}},
    };
    for (const auto& [keys, expected] : cases) EXPECT_EQ(Entry(keys).CountToCreate(*m_area), expected) << keys;
    EXPECT_EQ(Entry("spec_qty=3").ExecuteSpawn(*m_area), 0) << "there is no such creature file";
}

TEST_F(Spawning, PointsThatThePlayerIsLookingAtArePassedOver) {
    const CString fromSecond = "point_select=i\npoint_select_var=GLOBAL::index\n";
    Set("index", -2);
    CSpawn plain = Entry(fromSecond + "spawn_point=[10.10][100.100][200.200]");
    CSpawn bold = Entry(fromSecond + "spawn_point=[10.10][100.100][200.200]\nignore_can_see=");
    CSpawn wary = Entry(fromSecond + "spawn_point=[900.900][100.100][500.500]\nfind_safest_point=");
    Watch({500, 500});
    EXPECT_EQ(Choose(plain), (CPoint{100, 100}));
    EXPECT_EQ(Choose(wary), (CPoint{900, 900}));

    Watch({100, 100});
    Watch({200, 200});
    EXPECT_EQ(Choose(plain), (CPoint{10, 10}));
    Watch({10, 10});
    EXPECT_EQ(plain.ExecuteSpawn(*m_area), CSpawn::NO_POINT);
    EXPECT_EQ(Choose(bold), (CPoint{100, 100}));
}

TEST_F(Spawning, TheIndexVariableAdvancesOncePerRunOnlyWhenThePointIsHeld) {
    const CString keys =
        "point_select=i\npoint_select_var=GLOBAL::index\ninc_spawn_point_index=\nspawn_point=[1.1][2.2]";
    Set("index", 4);
    CSpawn held = Entry(keys + "\nhold_selected_point_key=");
    for (const int x : {1, 2, 1}) EXPECT_EQ(Choose(held).x, x);
    EXPECT_EQ(Get("index"), 7);
    Entry(keys + "\ncreate_qty=2").ExecuteSpawn(*m_area);
    EXPECT_EQ(Get("index"), 10);

    Set("where", 40000 << 16 | 300);
    CSpawn told = Entry("point_select=e\nspawn_point_global=where");
    told.ExecuteSpawn(*m_area);
    EXPECT_EQ(Get("chosen"), Get("where"));
}

TEST_F(Spawning, TheRecipeOverridesOnlyWhatItNames) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    creature.m_aiType.SetIdentifiers({128, 4, 3, 5, 6, 1, 17});
    Entry("ai_ea=255\nai_gender=2\nai_specifics=9\nscript_name=ratking\ndialog=squeak\nlaw_mod=-1\ndeath_scriptname=")
        .GetRecipe()
        .ApplyTo(creature);
    EXPECT_EQ(creature.m_startTypeAI.GetIdentifiers(), (CAIObjectType::Identifiers{255, 4, 3, 5, 9, 2, 17}));
    EXPECT_EQ(creature.m_szScriptName, "ratking");
    EXPECT_EQ(creature.m_talk.m_dialog, CResRef("SQUEAK"));
    EXPECT_EQ(creature.m_baseStats.m_lawOnDeath, -1);
    EXPECT_EQ(creature.m_baseStats.m_extraFlags, 0x810u);
}

TEST_F(Spawning, ATimedListWaitsItsIntervalItsHoursAndItsSwitch) {
    CSpawnFile quick = CountingFile("events=nothing,list", "interval=10");
    const std::pair<uint32_t, int32_t> steps[] = {{100, 0}, {114, 0}, {115, 1}, {114, 1}, {129, 1}, {130, 2}};
    for (const auto& [time, runs] : steps) EXPECT_EQ(RunsAt(quick, time), runs) << time;

    CSpawnFile nightly = CountingFile("events=list", "interval=15\nspawn_time_of_day=101\ncontrol_var=GLOBAL::on");
    Set("on", 1);
    RunsAt(nightly, 0);
    EXPECT_EQ(RunsAt(nightly, 4500), 0);
    EXPECT_EQ(RunsAt(nightly, 9000), 1);
    Set("on", 0);
    EXPECT_EQ(RunsAt(nightly, 9100), 1);

    CSpawnFile never = CountingFile("events=list", "interval=-1");
    RunsAt(never, 0);
    EXPECT_EQ(RunsAt(never, 1'000'000), 0);
}

TEST_F(Spawning, TheEnterListRunsAtOnceButNotOnAClient) {
    CSpawnFile file = CountingFile("enter=list", "");
    file.ExitSpawn(*m_area);
    file.EnterSpawn(*m_area);
    EXPECT_EQ(Get("runs"), 1);
    OpenSession(false);
    file.EnterSpawn(*m_area);
    EXPECT_EQ(Get("runs"), 1);
}

TEST(Revival, TheDescriptionHasDefaultsAndRefusesBadPoints) {
    constexpr CPoint SLAB = {1476, 2356};
    const std::pair<const char*, std::optional<RevivalPlace>> cases[] = {
        {"destare=ar0400", {{"AR0400", SLAB, "AR0400", SLAB, 36}}},
        {"destare=0500\npoint=[5.6]\nstate=\npartypoint=7,8", {{"AR0500", {5, 6}, "AR0500", {5, 6}, 35}}},
        {"partyarea=0600\npartypoint=[7,8]\nstate=3", {{"AR0202", SLAB, "AR0600", {7, 8}, 3}}},
        {"point=5,6]", {}},
        {"point=[5,-6]", {}},
        {"destare=", {}},
    };
    for (const auto& [keys, expected] : cases) {
        CMemINI ini;
        ini.Parse(CString("[zorurezi]\n") + keys);
        EXPECT_EQ(RevivalPlace::FromDescription(*ini.GetSection("zorurezi")), expected) << keys;
    }
}

TEST_F(Spawning, TheRevivedProtagonistIsSentWhereTheVariablesSay) {
    CGameSprite& hero = PlaceMember(0);
    const CString presets =
        "[zorurezivar]\nZorurezi_death_area=7\nZorurezi_death_x=10\nZorurezi_death_y=20\nZorurezi_death_state=";
    m_area->m_iniFile.Parse(presets + "44");
    EXPECT_FALSE(m_area->HandleZorureziDeath(hero));
    EXPECT_EQ(hero.m_baseStats.m_animationId, 0xF032);

    m_area->m_iniFile.Parse(presets + "36\nZorurezi_death_party_area=12");
    ASSERT_TRUE(m_area->HandleZorureziDeath(hero));
    EXPECT_EQ(RevivalPlace::FromVariables(Game().GetVariables()),
              (RevivalPlace{"AR0007", {10, 20}, "AR0012", {10, 20}, 36}));
    EXPECT_EQ(Game().m_scene.revivalState, 1);
    // The party's moves clear the queue as they arrive; what lights the screen again comes after them, and first.
    Messages().AsynchronousUpdate();
    std::vector<int16_t> queued;
    for (const CAIAction& action : hero.m_queuedActions) queued.push_back(action.m_nActionID);
    EXPECT_EQ(queued, (std::vector{CAIAction::FADEFROMCOLOR, CAIAction::MOVEVIEWPOINT, CAIAction::SET_SPRITE_SEQUENCE,
                                   CAIAction::LEAVEAREALUA}));
}

}  // namespace
