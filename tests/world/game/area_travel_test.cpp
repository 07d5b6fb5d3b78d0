// The host's moves between areas, which every player's game carries out alike, and what the loaded areas tell.
#include <gtest/gtest.h>

#include <algorithm>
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

    std::vector<CPoint> cells;
    for (const CGameSprite* member : party) {
        EXPECT_EQ(member->GetArea(), m_cellar);
        const CPoint cell = SearchGrid::CellOf(member->GetPos());
        EXPECT_LE(std::abs(cell.x - 640 / 16), 6);
        EXPECT_LE(std::abs(cell.y - 480 / 12), 6);
        EXPECT_EQ(std::ranges::count(cells, cell), 0);
        cells.push_back(cell);
    }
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
