// The sample's party sets off from the well: into the garden through the gap where Old Aldous stands, the one way in
// while the gate is shut, where they push him aside and he steps back once they are through; and down into the cellar,
// all together, with the screen going along.
#include <gtest/gtest.h>

#include "generator/art/places.h"
#include "screens/world/world_screen.h"
#include "support/game/test_game.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/door.h"
#include "world/objects/trigger_region.h"
#include "world/objects/variable.h"
#include "world/rules/game_options.h"
#include "world/script/group.h"

namespace {

constexpr CPoint IN_THE_GARDEN{1060, 430};
constexpr int PATIENCE = 900;  // frames

class FromTheWell : public testing::Test {
protected:
    // The sample's saved game goes on, with the party by the well.
    FromTheWell() {
        EXPECT_TRUE(game.ContinueSavedGame(SAMPLE_FOLDER));
        m_village = Game().GetVisibleArea();
        WorldScreen().m_pause.m_bPaused = false;
        // Long enough for the neighbours to settle where they stand; the party knows only what it has seen from the
        // well, which is the near end of the garden, not the way round the cottage.
        game.Step(30);
    }

    CGameSprite& Elder() const { return *FindObject<CGameSprite>(m_village->m_objectNames.FindKey("elder")->m_nValue); }
    CGameTrigger& CellarDoor() const {
        return *FindObject<CGameTrigger>(m_village->m_objectNames.FindKey("Exit")->m_nValue);
    }
    static bool Still(const CGameSprite& walker) {
        return walker.m_movement.path.empty() && !walker.m_movement.request &&
               walker.m_curAction.m_nActionID == CAIAction::NO_ACTION && walker.m_queuedActions.empty();
    }

    TestGame game;
    CGameArea* m_village = nullptr;
};

TEST_F(FromTheWell, ThePartyPushesPastTheElderInTheGapAndHeStepsBack) {
    ASSERT_FALSE(FindObject<CGameDoor>(m_village->m_objectNames.FindKey("GATE")->m_nValue)->IsOpen());
    CGameSprite& elder = Elder();
    ASSERT_EQ(elder.GetPos(), VILLAGE_LANE);
    Game().SelectAll(false);
    // Three of them: the tail of a formation of four would stand in the gap itself.
    const CGameSprite* fourth = FindObject<CGameSprite>(Game().GetCharacterId(3));
    ASSERT_NE(fourth, nullptr);
    Game().GetGroup().Remove(fourth);
    Game().GetGroup().GroupSetTarget(IN_THE_GARDEN, false, Game().m_party.formation, CAIGroup::NO_FACING);

    game.Step(2);
    int pushed = 0;
    int farthest = 0;
    auto party = Game().GetPartyMembers();
    std::erase(party, fourth);
    ASSERT_TRUE(game.StepUntil(
        [&] {
            if (elder.m_movement.m_nBumpCountdown != 0) ++pushed;
            const CPoint away = elder.GetPos() - VILLAGE_LANE;
            farthest = std::max(farthest, std::abs(away.x) + std::abs(away.y));
            return std::ranges::all_of(party, [](CGameSprite* member) { return Still(*member); });
        },
        PATIENCE));
    EXPECT_GT(pushed, 0);
    EXPECT_GE(farthest, 12) << "he was not moved from his place";
    for (const CGameSprite* member : party) {
        EXPECT_GT(member->GetPos().x, VILLAGE_LANE.x) << member->GetName().c_str();
        EXPECT_LT(std::abs(member->GetPos().x - IN_THE_GARDEN.x), 120) << member->GetName().c_str();
    }
    ASSERT_TRUE(game.StepUntil([&] { return elder.m_movement.m_nBumpCountdown == 0; }, 100));
    EXPECT_EQ(elder.GetPos(), VILLAGE_LANE);
}

// A click on the door, whoever is chosen, sends them all; whoever gets there first waits for the others, and they go
// down as one.
TEST_F(FromTheWell, ThePartySentToTheCellarDoorGoesDownTogetherAndTheScreenGoesWithThem) {
    Options().m_bSmoothAreaTransitions = false;
    Game().OnPortraitLClick(0);
    CellarDoor().OnActionButton(CellarDoor().GetPos());
    ASSERT_TRUE(game.StepUntil(
        [] { return Game().GetArea("CELLAR") && Game().GetVisibleArea() == Game().GetArea("CELLAR"); }, PATIENCE));
    CGameArea* cellar = Game().GetArea("CELLAR");
    for (const CGameSprite* member : Game().GetPartyMembers())
        EXPECT_EQ(member->GetArea(), cellar) << member->GetName().c_str();
    EXPECT_EQ(Game().GetGroup().GetCount(), Game().GetNumCharacters());
}

}  // namespace
