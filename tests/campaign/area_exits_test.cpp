#include <gtest/gtest.h>

#include "campaign/ostravelle.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "support/game/test_creature.h"
#include "support/game/test_items.h"
#include "world/objects/door.h"
#include "world/objects/script_holders.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr int16_t GO_ON = COstravelle::LEAVE_AREA_GO_ON;

class CampaignExits : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        m_protagonist = &PlaceMember(0);
        m_protagonist->m_szScriptName = "ZORUREZI";
        Game().SetProtagonist(m_protagonist->GetId());
    }

    struct Leaving {
        int16_t result;
        CResRef destination;
        CString entrance;
        bool autosave;
    };
    Leaving Leave(CGameSprite& who, int16_t ticks, const char* here, const char* trigger,
                  const char* destination = "AR0200", const char* entrance = "FR0100") {
        Leaving leaving{0, CResRef(destination), entrance, true};
        uint32_t gather = 0;
        leaving.result = m_rules.OstravelleLeaveAreaName(who, ticks, CResRef(here), {310, 420}, leaving.destination,
                                                         leaving.entrance, trigger, gather, leaving.autosave);
        EXPECT_EQ(gather, 1u);
        return leaving;
    }
    static CVariableHash& Globals() { return Game().GetVariables(); }

    COstravelle m_rules;
    CGameSprite* m_protagonist = nullptr;
};

TEST_F(CampaignExits, TheWorldMapsWaysAreThoseOfTheirAreas) {
    EXPECT_TRUE(COstravelle::IsWorldMapTrigger(CResRef("ar0100"), "TO0200"));
    EXPECT_TRUE(COstravelle::IsWorldMapTrigger(CResRef("AR0600"), "to0500"));
    EXPECT_FALSE(COstravelle::IsWorldMapTrigger(CResRef("AR0600"), "to0600"));
    EXPECT_FALSE(COstravelle::IsWorldMapTrigger(CResRef("AR1900"), "to0200"));
}

TEST_F(CampaignExits, TheMazesWayInPlaysItsMovieAndTakesTheProtagonistAloneAndItsWayOutBringsHimBack) {
    CGameSprite& companion = PlaceMember(1);
    Globals().SetKeyValue("LADY", 50);
    EXPECT_EQ(Leave(companion, 0, "AR0100", "to0200").result, CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(Leave(*m_protagonist, 0, "AR0100", "to0200").result, CGameAIBase::ACTION_NORMAL);

    const Leaving inside = Leave(*m_protagonist, 1, "AR0100", "to0200");
    EXPECT_EQ(inside.result, GO_ON);
    EXPECT_EQ(inside.destination, CResRef("AR1900"));
    EXPECT_EQ(inside.entrance, "mazeentr");
    EXPECT_FALSE(inside.autosave);
    EXPECT_EQ(Globals().PeekValue("Maze_Exit_Location"), 100);
    EXPECT_EQ(Globals().PeekValue("Maze_Exit_Xpos"), 310);
    EXPECT_EQ(Game().GetNumCharacters(), 1);

    Globals().SetKeyValue("AR1900_Visited", 1);
    for (const auto& [location, area] : {std::pair{100, "AR0100"}, {1203, "AR1203"}}) {
        Globals().SetKeyValue("Maze_Exit_Location", location);
        const Leaving out = Leave(*m_protagonist, 0, "AR1900", "Maze_Exit");
        EXPECT_EQ(out.result, GO_ON);
        EXPECT_EQ(out.destination, CResRef(area));
        EXPECT_EQ(out.entrance, "MAZESPECIAL");
    }
    EXPECT_EQ(Globals().PeekValue("Vodiru_Cube"), 1);
}

TEST_F(CampaignExits, OtherWaysByTheStory) {
    Globals().SetKeyValue("Pregnant_Quest", 3);
    EXPECT_EQ(Leave(*m_protagonist, 0, "AR0100", "to0200").result, CGameAIBase::ACTION_DONE);
    Globals().SetKeyValue("Pregnant_Quest", 0);

    const Leaving plain = Leave(*m_protagonist, 0, "AR0100", "to0200");
    EXPECT_EQ(plain.result, GO_ON);
    EXPECT_EQ(plain.destination, CResRef("AR0200"));
    EXPECT_EQ(plain.entrance, "FR0100");

    Globals().SetKeyValue("Sabotage", 7);
    EXPECT_EQ(Leave(*m_protagonist, 0, "AR0502", "to0512", "AR0512").destination, CResRef("AR0513"));
    EXPECT_FALSE(Leave(*m_protagonist, 0, "AR1301", "Door", "AR1302").autosave);
    EXPECT_TRUE(Leave(*m_protagonist, 0, "AR13FY", "Door", "AR1302").autosave);
}

TEST_F(CampaignExits, TheFortressKeepsTheCompanionsItKnowsAndCountsEveryone) {
    CGameSprite& zezar = PlaceMember(1);
    zezar.m_szScriptName = "ZEZAR";
    CGameSprite& stranger = PlaceMember(2);
    stranger.m_szScriptName = "";
    stranger.m_baseStats.m_generalState |= STATE_DEAD;
    stranger.m_baseStats.m_flags = 0x58;

    EXPECT_EQ(Leave(zezar, 0, "AR0202", "Fort_Port").result, CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(Game().GetNumCharacters(), 3);
    const Leaving leaving = Leave(*m_protagonist, 0, "AR0202", "fort_port");
    EXPECT_EQ(leaving.result, GO_ON);
    EXPECT_FALSE(leaving.autosave);
    EXPECT_EQ(Game().GetNumCharacters(), 1);
    EXPECT_EQ(Globals().PeekValue("Fortress_Party"), 3);
    EXPECT_EQ(Globals().PeekValue("Fortress_Party_Alive"), 2);
    EXPECT_EQ(Globals().PeekValue("Fortress_Party_Roof"), 2);
    EXPECT_EQ(Globals().PeekValue("Fortress_Zezar"), 1);
    EXPECT_TRUE(dimmResourceExists(CResRef("_ZEZAR"), RES_CRE));
    EXPECT_FALSE(dimmResourceExists(CResRef(""), RES_CRE));
    // Kept or not, each companion leaves with the marks of its file cleared.
    EXPECT_EQ(stranger.m_baseStats.m_flags, 0u);
}

TEST_F(CampaignExits, APlanesProtectionKeepsACreatureOffIt) {
    EXPECT_FALSE(m_rules.IsInZevezuz(m_protagonist));
    EXPECT_FALSE(m_rules.IsInZevezuz(nullptr));
}

class CampaignPlanes : public ItemObjectsTest {
protected:
    static constexpr int32_t PACK = 1;
    void SetUp() override {
        SetUpSlots(R"(TYPE OFFSET COUNT BUTTON SAVE
                      FIST   9    0      1     -1     -1
                      PACK   12   1      3     1      1)",
                   R"(SLOTS
                      MAGE 2)");
        for (const char* item : {"ZevezuSK", "VizadoSK", "NegMatSK"}) Define(CResRef(item), {});
    }
    COstravelle m_rules;
};

TEST_F(CampaignPlanes, AreTheirAreasButForACreatureThatCarriesThePlanesOwnItem) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC, {100, 100});
    CGameDoor& door = *Game().GetObjectArray().Add(std::make_unique<CGameDoor>(SAreaFileDoorWrapper{}));
    door.CGameObject::AddToArea(m_area, {200, 200}, 0, CGameObject::LIST_BACK);
    struct Case {
        const char* area;
        const char* carried;
        bool zevezuz, vizado, negative;
    };
    const Case cases[] = {
        {"AR0900", "", true, false, false},          {"AR0900", "ZevezuSK", false, false, false},
        {"AR3016", "VizadoSK", true, false, false},  {"AR1001", "", false, true, false},
        {"AR1001", "VizadoSK", false, false, false}, {"AR1204", "", false, false, true},
        {"AR1204", "NegMatSK", false, false, false}, {"AR0100", "", false, false, false},
    };
    for (const Case& c : cases) {
        m_area->m_resRef = CResRef(c.area);
        creature.m_equipment.m_items[PACK] = *c.carried ? std::make_unique<CItem>(CResRef(c.carried)) : nullptr;
        EXPECT_EQ(m_rules.IsInZevezuz(&creature), c.zevezuz) << c.area << " " << c.carried;
        EXPECT_EQ(m_rules.IsInVizado(&creature), c.vizado) << c.area << " " << c.carried;
        EXPECT_EQ(m_rules.IsInNegativeMaterialPlane(&creature), c.negative) << c.area << " " << c.carried;
        // Anything else in the area is on the plane.
        EXPECT_EQ(m_rules.IsInZevezuz(&door),
                  std::string_view(c.area).starts_with("AR09") || std::string_view(c.area).starts_with("AR301"));
    }
}

// The fortress's road and the shadow's slab let the protagonist alone go, and leave the companions behind.
TEST_F(CampaignExits, TheStorysRoadsAreTheProtagonistsAlone) {
    CGameSprite& companion = PlaceMember(1);
    companion.m_szScriptName = "ROVOV";
    struct Case {
        const char* destination;
        const char* entrance;
        bool dismisses;
        bool autosave;
    };
    const Case cases[] = {{"AR1800", "FR1700", true, true}, {"AR3017", "FR0502", true, false}};
    for (const Case& c : cases) {
        Game().AddCharacterToParty(companion.GetId(), -1);
        EXPECT_EQ(Leave(companion, 0, "AR0500", "Road", c.destination, c.entrance).result, CGameAIBase::ACTION_ERROR);
        const Leaving leaving = Leave(*m_protagonist, 0, "AR0500", "Road", c.destination, c.entrance);
        EXPECT_EQ(leaving.result, GO_ON) << c.destination;
        EXPECT_EQ(leaving.destination, CResRef(c.destination));
        EXPECT_EQ(leaving.entrance, c.entrance);
        EXPECT_EQ(leaving.autosave, c.autosave) << c.destination;
        EXPECT_EQ(Game().GetNumCharacters(), c.dismisses ? 1 : 2) << c.destination;
    }

    EXPECT_EQ(Leave(*m_protagonist, 0, "AR0201", "Slab", "AR0206", "FR0201").result, CGameAIBase::ACTION_NORMAL);
    EXPECT_EQ(Globals().PeekValue("Played_Shadow_Movie"), 1);
    EXPECT_EQ(Leave(*m_protagonist, 0, "AR0201", "Slab", "AR0200", "FR0201").result, GO_ON) << "once a game";
}

TEST_F(CampaignExits, ADoorIsFoundByItsDialogueOnlyOnceItIsPlaced) {
    auto makeDoor = [&](const char* dialog) -> CGameDoor& {
        CGameDoor& door = *Game().GetObjectArray().Add(std::make_unique<CGameDoor>(SAreaFileDoorWrapper{}));
        door.SetDialog(CResRef(dialog));
        return door;
    };
    CGameDoor& elsewhere = makeDoor("GATEKEEP");
    CGameDoor& other = makeDoor("CELLAR");
    other.CGameObject::AddToArea(m_area, {200, 200}, 0, CGameObject::LIST_BACK);
    m_area->SortLists();
    EXPECT_EQ(COstravelle::FindDoorByDialogFile(CResRef("GATEKEEP")), nullptr);

    CGameDoor& placed = makeDoor("GATEKEEP");
    placed.CGameObject::AddToArea(m_area, {300, 200}, 0, CGameObject::LIST_BACK);
    m_area->SortLists();
    EXPECT_EQ(COstravelle::FindDoorByDialogFile(CResRef("gatekeep")), &placed);
    EXPECT_NE(COstravelle::FindDoorByDialogFile(CResRef("GATEKEEP")), &elsewhere);
    EXPECT_EQ(COstravelle::FindDoorByDialogFile(CResRef("CELLAR")), &other);
    EXPECT_EQ(COstravelle::FindDoorByDialogFile(CResRef("NOBODY")), nullptr);
}

// The first update of some areas moves the story on, through the area's script object.
TEST_F(CampaignExits, AnAreasFirstUpdateTurnsTheProtagonistToTheSlabOnceAndStopsWhoHasGone) {
    CGameSprite& olvego = AddCreature(MakeCreaturePlan(), {300, 300});
    olvego.m_szScriptName = "olvego";
    ASSERT_EQ(FindObject(m_area->m_nAIId), nullptr);
    m_area->m_resRef = CResRef("AR1203");
    m_rules.AreaFirstAIUpdate(m_area);
    EXPECT_EQ(Globals().FindKey("1203_Slab"), nullptr) << "an area without its script runs none of it";

    m_area->m_nAIId = Game().GetObjectArray().Add(std::make_unique<CGameAIArea>())->GetId();
    m_area->m_resRef = CResRef("AR0201");
    m_rules.AreaFirstAIUpdate(m_area);
    EXPECT_TRUE(olvego.IsActive()) << "nobody has gone before the first area is visited";
    Globals().SetKeyValue("AR0200_Visited", 1);
    m_rules.AreaFirstAIUpdate(m_area);
    EXPECT_FALSE(olvego.IsActive());

    m_area->m_resRef = CResRef("AR1203");
    m_rules.AreaFirstAIUpdate(m_area);
    EXPECT_EQ(Globals().PeekValue("1203_Slab"), 1);
    EXPECT_EQ(m_protagonist->m_pose.m_nDesiredDirection, 2);
    m_protagonist->SetDirection(6);
    m_rules.AreaFirstAIUpdate(m_area);
    EXPECT_EQ(m_protagonist->m_pose.m_nDesiredDirection, 6) << "the protagonist is turned to the slab once a game";
}

}  // namespace
