// A global creature sent to an area that is not loaded waits outside every area, and is placed there once that area
// is loaded: the fisher rowed over to the crossroads, and the gardener sent to the grove.
#include <gtest/gtest.h>

#include "support/game/test_game.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

CGameSprite& Named(const CGameArea& area, std::string_view name) {
    return *FindObject<CGameSprite>(area.m_objectNames.FindKey(name)->m_nValue);
}

class GlobalArrival : public testing::Test {
protected:
    GlobalArrival() {
        m_game.StartIn(SAMPLE_FOLDER);
        Game().NewGame(false, false);
        m_village = Game().LoadArea("HAMLET");
    }

    TestGame m_game;
    CGameArea* m_village = nullptr;
};

TEST_F(GlobalArrival, WaitsForItsAreaAndArrivesWhereItWasSent) {
    ASSERT_NE(m_village, nullptr);
    ASSERT_EQ(Game().GetArea("CROSS"), nullptr);
    CGameSprite& fisher = Named(*m_village, "fisher");
    CGameSprite& gardener = Named(*m_village, "gardener");
    for (CGameSprite* creature : {&fisher, &gardener}) creature->MakeGlobal(false);
    fisher.LeaveAreaGlobal("CROSS", {880, 430});
    gardener.LeaveAreaGlobal("GROVE", {900, 450});
    EXPECT_EQ(fisher.GetArea(), nullptr);
    EXPECT_EQ(gardener.GetArea(), nullptr);

    CGameArea* crossroads = Game().LoadArea("CROSS");
    ASSERT_NE(crossroads, nullptr);
    EXPECT_EQ(fisher.GetArea(), crossroads);
    EXPECT_LE(std::abs(fisher.GetPos().x - 880) + std::abs(fisher.GetPos().y - 430), 32) << "near where she was sent";
    EXPECT_EQ(gardener.GetArea(), nullptr) << "another area's newcomer";

    CGameArea* grove = Game().LoadArea("GROVE");
    ASSERT_NE(grove, nullptr);
    EXPECT_EQ(gardener.GetArea(), grove);
    EXPECT_TRUE(Game().m_travel.awaitingArea.empty());
}

}  // namespace
