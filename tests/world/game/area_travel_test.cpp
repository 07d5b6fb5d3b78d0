// The host's moves between areas, which every player's game carries out alike, and what the loaded areas tell.
#include <gtest/gtest.h>

#include <vector>

#include "screens/view/zorbelin.h"
#include "support/engine_mode.h"
#include "support/game/test_objects.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/trigger_region.h"

namespace {

class HostsMoves : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        m_cellar = &MakeTestArea("AR0200");
        m_cellar->m_entrances.push_back({.name = "Stairs", .x = 640, .y = 480, .facing = 0});
    }
    CGameSprite& Member(int slot, CPoint point) {
        CGameSprite& member = PlaceMember(slot, point);
        member.MakeGlobal(false);
        return member;
    }

    CGameArea* m_cellar = nullptr;
};

TEST_F(HostsMoves, AScriptedExitPutsTheCreatureAtItsPointOnEveryMachine) {
    OpenSession(false);
    CGameSprite& member = Member(0, {100, 100});
    Game().LeaveAreaLuaMultiplayer(member.GetId(), {300, 200}, 4, "AR0200", {});
    EXPECT_EQ(member.GetArea(), m_cellar);
    EXPECT_EQ(SearchGrid::CellOf(member.GetPos()), CPoint(300 / 16, 200 / 12));
    EXPECT_EQ(member.m_pose.m_nDirection, 4);
    // One that this machine does not know is nobody to move.
    Game().LeaveAreaLuaMultiplayer(NO_OBJECT, {300, 200}, 4, "AR0200", {});
}

TEST_F(HostsMoves, ThePartyGoesThroughTheRegionEachInTheFormationPlaceOfItsSlot) {
    OpenSession(true);
    STriggerObjectWrapper stored = {{}, {{100, 100}, {160, 100}, {160, 140}, {100, 140}}};
    stored.record.type = CAreaFileTriggerObject::TRAVEL;
    stored.record.destinationArea = "AR0200";
    stored.record.entrance = "Stairs";
    stored.record.flags = CGameTrigger::FLAG_PARTY_REQUIRED | CGameTrigger::FLAG_NO_AUTOSAVE;
    CGameTrigger& region = *CGameTrigger::Create(*m_area, stored);
    // Slots 1, 3 and 4, with gaps between them.
    std::vector<CGameSprite*> party;
    for (const int slot : {1, 3, 4}) party.push_back(&Member(slot, {120 + 20 * slot, 300}));
    Game().LeaveAreaNameMultiplayer(party[0]->GetId(), region.GetId(), "AR0200");

    // A session travels in two columns of three, here facing down the screen into the cellar from the stairs' cell
    // (40, 40): slot 1 beside the first, slot 3 a row further and slot 4 two rows further. The diagonal of slot 3 is
    // cut a little short in the turn, to three rows.
    const CPoint expected[] = {{36, 40}, {36, 37}, {40, 32}};
    for (size_t i = 0; i < party.size(); ++i) {
        EXPECT_EQ(party[i]->GetArea(), m_cellar);
        EXPECT_EQ(SearchGrid::CellOf(party[i]->GetPos()), expected[i]) << i;
    }
}

TEST_F(HostsMoves, ARegionThatTheHostNamesAndThisMachineDoesNotKnowIsTheLeadersWayThere) {
    OpenSession(false);
    STriggerObjectWrapper stored = {{}, {{100, 100}, {160, 100}, {160, 140}, {100, 140}}};
    stored.record.type = CAreaFileTriggerObject::TRAVEL;
    stored.record.destinationArea = "AR0200";
    stored.record.entrance = "Stairs";
    stored.record.flags = CGameTrigger::FLAG_PARTY_REQUIRED | CGameTrigger::FLAG_NO_AUTOSAVE;
    CGameTrigger::Create(*m_area, stored);
    CGameSprite& leader = Member(0, {140, 300});
    CGameSprite& other = Member(1, {180, 300});

    // Where no region of the leader's area leads, nobody goes.
    Game().LeaveAreaNameMultiplayer(leader.GetId(), NO_OBJECT, "AR0300");
    EXPECT_EQ(leader.GetArea(), m_area);

    Game().LeaveAreaNameMultiplayer(leader.GetId(), NO_OBJECT, "AR0200");
    EXPECT_EQ(leader.GetArea(), m_cellar);
    EXPECT_EQ(other.GetArea(), m_cellar);
}

// A client's regions have ids of their own: the host's id for its way to the cellar may name another region here,
// which is no way there. The client takes its own way to the cellar, and arrives by the stairs.
class AClientsRegions : public HostsMoves {
protected:
    int32_t Region(uint16_t type, const char* destination, const char* entrance, int32_t x) {
        STriggerObjectWrapper stored = {{}, {{x, 100}, {x + 60, 100}, {x + 60, 140}, {x, 140}}};
        stored.record.type = type;
        stored.record.destinationArea = destination;
        stored.record.entrance = entrance;
        stored.record.flags = CGameTrigger::FLAG_PARTY_REQUIRED | CGameTrigger::FLAG_NO_AUTOSAVE;
        return CGameTrigger::Create(*m_area, stored)->GetId();
    }
    void ExpectTheWayToTheCellarFor(int32_t hostsId) {
        OpenSession(false);
        MakeTestArea("AR0300").m_entrances.push_back({.name = "Gate", .x = 100, .y = 100, .facing = 0});
        Region(CAreaFileTriggerObject::TRAVEL, "AR0200", "Stairs", 100);
        CGameSprite& leader = Member(0, {140, 300});
        Game().LeaveAreaNameMultiplayer(leader.GetId(), hostsId, "AR0200");
        EXPECT_EQ(leader.GetArea(), m_cellar);
        EXPECT_EQ(SearchGrid::CellOf(leader.GetPos()), CPoint(40, 40));
    }
};

TEST_F(AClientsRegions, ATrapOfTheHostsIdIsNoWayThere) {
    ExpectTheWayToTheCellarFor(Region(CAreaFileTriggerObject::PROXIMITY, "", "", 300));
}

TEST_F(AClientsRegions, AWayElsewhereOfTheHostsIdIsNoWayThere) {
    ExpectTheWayToTheCellarFor(Region(CAreaFileTriggerObject::TRAVEL, "AR0300", "Gate", 500));
}

using LoadedAreas = ObjectsTest;

TEST_F(LoadedAreas, ANightLayoutMakesTheDayLongerOutsideTheCampaign) {
    EXPECT_FALSE(Game().ExtendedDayNightAreaActive());
    MakeTestArea("AR0200").GetView().m_wAreaFlags |= CZorbelin::AREA_NIGHT_LAYOUT;
    EXPECT_TRUE(Game().ExtendedDayNightAreaActive()) << "any loaded area, shown or not";
    const ScopedEngineMode campaign(3);
    EXPECT_FALSE(Game().ExtendedDayNightAreaActive());
}

}  // namespace
