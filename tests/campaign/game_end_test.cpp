#include <gtest/gtest.h>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "screens/front/movie_screen.h"
#include "screens/world/world_screen.h"
#include "support/game/test_creature.h"
#include "world/rules/variable_hash.h"

namespace {

class CampaignEnd : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        m_protagonist = &PlaceMember(0);
        Game().SetProtagonist(m_protagonist->GetId());
    }
    static CVariableHash& Globals() { return Game().GetVariables(); }

    COstravelle m_rules;
    CGameSprite* m_protagonist = nullptr;
};

TEST_F(CampaignEnd, TheStorysEndingsEndTheGameInDeathOrInTheCredits) {
    EXPECT_FALSE(m_rules.HandleGameOverConditions());
    const std::pair<int32_t, uint32_t> deaths[] = {{1, 0xF0072D}, {5, 0xF00731}, {7, 0xF00732}, {9, 0}};
    for (auto [ending, text] : deaths) {
        WorldScreen().m_pending.m_bGameOverPending = false;
        Globals().SetKeyValue("Game_Over", ending);
        EXPECT_TRUE(m_rules.HandleGameOverConditions()) << ending;
        EXPECT_TRUE(WorldScreen().m_pending.m_bGameOverPending) << ending;
        EXPECT_EQ(WorldScreen().m_panels.m_nDeathStrRef, text) << ending;
    }
    WorldScreen().m_pending.m_bGameOverPending = false;
    Globals().SetKeyValue("Game_Over", 6);
    EXPECT_TRUE(m_rules.HandleGameOverConditions());
    EXPECT_TRUE(WorldScreen().m_pending.m_bEndCreditsPending);
    EXPECT_FALSE(WorldScreen().m_pending.m_bGameOverPending);
}

TEST_F(CampaignEnd, TheCreditsFollowTheMoviesOfTheEndingsReached) {
    Globals().SetKeyValue("End_Movie_1", 2);
    Globals().SetKeyValue("End_Movie_3", 3);
    m_rules.PlayEndCredits();
    const std::deque<CResRef> queued = m_game.App().GetEngineProjector()->GetQueue();
    EXPECT_EQ(queued, (std::deque<CResRef>{CResRef("T1ABSORB"), CResRef("FINALE"), CResRef("CREDITS")}));
    EXPECT_FALSE(Game().m_worldTime.m_bActive);
}

}  // namespace
