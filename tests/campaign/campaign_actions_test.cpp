#include <gtest/gtest.h>

#include "campaign/vodiru_maze.h"
#include "res/dimm.h"
#include "support/game/test_creature.h"
#include "video/image.h"
#include "world/area/area.h"
#include "world/projectiles/animating_object.h"
#include "world/rules/variable_hash.h"
#include "writers/image_writers.h"

namespace {

class CampaignActions : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        const std::vector<uint16_t> sequence = {0};
        dimmServiceFromMemory("SPPOOF", RES_BAM, WriteBam({{{Image(8, 8, 0xFFFFFFFF), {0, 8}}}, {sequence}}));
    }
    void TearDown() override {
        for (auto* poof : Poofs()) Game().GetObjectArray().Delete(poof->GetId());
        CreatureTest::TearDown();
    }

    // The poofs standing in the area.
    std::vector<CProjectileOVKGameAnimatingObject*> Poofs() const {
        m_area->SortLists();
        std::vector<CProjectileOVKGameAnimatingObject*> poofs;
        for (const auto& list : m_area->m_lVertical) {
            for (const int32_t id : list) {
                if (auto* poof = dynamic_cast<CProjectileOVKGameAnimatingObject*>(FindObject(id)))
                    poofs.push_back(poof);
            }
        }
        return poofs;
    }
};

TEST_F(CampaignActions, APoofAtAPointIsTintedByTheAreaForANegativeCountAndCountsItsSize) {
    CGameSprite& actor = AddCreature();
    for (const auto& [count, tinted] : {std::pair{-3, true}, std::pair{3, false}}) {
        CAIAction action = MakeAction(CAIAction::SINISTERPOOFATPOINT, count);
        action.m_sString1 = "SPPOOF";
        action.m_ptDest = {160, 140};
        EXPECT_EQ(RunAction(actor, action), CGameAIBase::ACTION_DONE);
        const auto poofs = Poofs();
        ASSERT_EQ(poofs.size(), 1u) << count;
        EXPECT_EQ(poofs[0]->m_nLoopLimit, 3u);
        EXPECT_EQ(poofs[0]->m_bTintedByView, tinted);
        EXPECT_EQ(poofs[0]->GetPos(), CPoint(160, 140));
        Game().GetObjectArray().Delete(poofs[0]->GetId());
    }
}

TEST_F(CampaignActions, AStickyPoofNeedsItsCreatureAndFollowsIt) {
    CGameSprite& actor = AddCreature();
    CAIAction action = MakeAction(CAIAction::STICKYSINISTERPOOF, 2);
    action.m_sString1 = "SPPOOF";
    action.m_target = CAIObjectType::ANYONE;
    action.m_target.m_sName = "nobody";
    EXPECT_EQ(RunAction(actor, action), CGameAIBase::ACTION_ERROR);
    EXPECT_TRUE(Poofs().empty());

    CGameSprite& target = AddCreature(MakeCreaturePlan(), {220, 180});
    // The creature as the script names it, the action's one object.
    action.m_target = CAIObjectType::ANYONE;
    action.m_target.m_nInstance = target.GetId();
    EXPECT_EQ(RunAction(actor, action), CGameAIBase::ACTION_DONE);
    const auto poofs = Poofs();
    ASSERT_EQ(poofs.size(), 1u);
    EXPECT_TRUE(poofs[0]->m_bAttached);
}

TEST_F(CampaignActions, TheProtagonistsClassIsTheLowByteOfTheNumberInEverySelector) {
    CGameSprite& actor = AddCreature();
    EXPECT_EQ(RunAction(actor, MakeAction(CAIAction::SETZORUREZICLASS, 0x105)), CGameAIBase::ACTION_ERROR);

    CGameSprite& protagonist = PlaceMember(0);
    Game().SetProtagonist(protagonist.GetId());
    EXPECT_EQ(RunAction(actor, MakeAction(CAIAction::SETZORUREZICLASS, 0x105)), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(protagonist.GetAIType().GetClass(), 5);
    EXPECT_EQ(protagonist.m_startTypeAI.GetClass(), 5);
    EXPECT_EQ(protagonist.m_liveTypeAI.GetClass(), 5);
}

// The story's difficulty of the maze is a variable of the game, which the action makes when the story has not.
TEST_F(CampaignActions, ANewMazeIsOfTheDifficultyTheStorySet) {
    CGameSprite& actor = AddCreature();
    CVariableHash& variables = Game().GetVariables();
    const CVodiruMaze& maze = Game().GetVodiruMaze();
    EXPECT_EQ(RunAction(actor, MakeAction(CAIAction::GENERATEVODIRUMAZE)), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(variables.PeekValue("MazeDifficulty", -1), 0);
    EXPECT_EQ(maze.GetMazeWidth(), 4);
    EXPECT_EQ(maze.GetTrapCount(), 5);

    variables.SetKeyValue("MazeDifficulty", 2);
    EXPECT_EQ(RunAction(actor, MakeAction(CAIAction::GENERATEVODIRUMAZE)), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(maze.GetMazeWidth(), 8);
    EXPECT_EQ(maze.GetTrapCount(), 20);
}

}  // namespace
