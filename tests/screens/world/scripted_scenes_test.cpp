// Scripts that play the game as a player would, in the sample's village: a click that the world screen takes as the
// player's own, and a cut-scene from its start to its end.
#include "world_fixture.h"

#include <cstdlib>

#include "res/res_types.h"
#include "res/working_set.h"
#include "support/game/test_objects.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/script/group.h"
#include "world/script/script.h"

namespace {

class ScriptedScenes : public OnTheWorldScreen {
protected:
    ScriptedScenes() {
        Settle();
        view().SetViewPosition(people["FIGHTER"]->GetPos().x - 300, people["FIGHTER"]->GetPos().y - 200);
    }

    static int Distance(CPoint a, CPoint b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

    // Names the performer of a block of a cut-scene, as a compiled script can: by its script name.
    static CAIAction Naming(std::string_view scriptName) {
        CAIAction action(CAIAction::NO_ACTION);
        action.m_target = CAIObjectType::WithName(CString(scriptName));
        return action;
    }
    static CAIAction MoveTo(CPoint point) { return CAIAction(CAIAction::MOVETOPOINT, point, 0, 0); }
};

TEST_F(ScriptedScenes, AScriptedClickOnTheGroundIsTakenWhereThePointerArrived) {
    CGameSprite& fighter = *people["FIGHTER"];
    CGameSprite& mage = *people["MAGE"];
    Game().GetGroup().Add(fighter.GetId());
    area->GetVisibility().SetAreaExplored();
    const CPoint there = fighter.GetPos() + CPoint{120, 40};
    g_pTavoshMivrel->m_ptPointer = OnScreen(fighter.GetPos());

    mage.SetCurrAction(CAIAction(CAIAction::CLICKLBUTTONPOINT, there, 6, 0));
    int steps = 1;
    while (mage.ExecuteAction() == CGameAIBase::ACTION_INTERRUPTABLE && steps < 300) ++steps;
    EXPECT_GT(steps, 1) << "the pointer had a way to go";
    EXPECT_LT(steps, 300) << "the pointer never came";
    const CPoint pointer = g_pTavoshMivrel->m_ptPointer;
    EXPECT_LE(std::abs(pointer.x - OnScreen(there).x), 4 * 6);
    EXPECT_LE(std::abs(pointer.y - OnScreen(there).y), 3 * 6);
    EXPECT_EQ(Game().m_pointer.lastClick.point, there);
}

// The scene takes the controls, hands each performer its part, and gives the controls back at its end.
TEST_F(ScriptedScenes, ACutSceneRunsFromItsStartToItsEnd) {
    CGameSprite& fighter = *people["FIGHTER"];
    CGameSprite& mage = *people["MAGE"];
    CGameSprite& thief = *people["THIEF"];
    const CPoint fighterTo = fighter.GetPos() + CPoint{48, 0};
    const CPoint mageTo = mage.GetPos() + CPoint{-48, 0};
    const std::unique_ptr<CAIScript> scene = MakeScript({
        {.actions = {Naming("FIGHTER"), MoveTo(fighterTo), CAIAction(CAIAction::ENDCUTSCENEMODE)}},
        {.actions = {Naming("NOBODY"), MoveTo(thief.GetPos())}},  // skipped
        {.actions = {Naming("MAGE"), MoveTo(mageTo)}},
    });
    dimmAddToWorkingSet({{.name = "SCENE1", .type = RES_BCS, .bytes = scene->Marshal()}});

    CAIAction start(CAIAction::STARTCUTSCENE);
    start.m_sString1 = "SCENE1";
    thief.InsertAction(CAIAction(CAIAction::STARTCUTSCENEMODE));
    thief.InsertAction(start);
    ASSERT_TRUE(game.StepUntil([&] { return fighter.m_bScriptsHeld; }, 60));
    EXPECT_TRUE(Game().m_scene.cutScene);
    EXPECT_EQ(Game().m_gameSave.m_mode, CGameSave::MODE_CUTSCENE);
    EXPECT_FALSE(view().m_bZoomEnabled);
    EXPECT_TRUE(mage.m_bScriptsHeld);
    EXPECT_FALSE(thief.m_bScriptsHeld);

    const CPoint fighterFrom = fighter.GetPos();
    const CPoint mageFrom = mage.GetPos();
    ASSERT_TRUE(game.StepUntil([] { return !Game().m_scene.cutScene; }, 900));
    EXPECT_NE(Game().m_gameSave.m_mode, CGameSave::MODE_CUTSCENE);
    EXPECT_TRUE(view().m_bZoomEnabled);
    EXPECT_LT(Distance(fighter.GetPos(), fighterTo), Distance(fighterFrom, fighterTo));
    EXPECT_LT(Distance(mage.GetPos(), mageTo), Distance(mageFrom, mageTo));
}

// With the clearing start every performer drops what it did; an empty name starts nothing.
TEST_F(ScriptedScenes, AClearingStartEmptiesThePerformersQueues) {
    CGameSprite& fighter = *people["FIGHTER"];
    CGameSprite& thief = *people["THIEF"];
    const std::unique_ptr<CAIScript> scene = MakeScript({{.actions = {Naming("FIGHTER")}}});
    dimmAddToWorkingSet({{.name = "SCENE2", .type = RES_BCS, .bytes = scene->Marshal()}});
    fighter.InsertAction(CAIAction(CAIAction::WAIT, {}, 100, 0));
    fighter.SetCurrAction(CAIAction(CAIAction::WAIT, {}, 100, 0));

    CAIAction start(CAIAction::STARTCUTSCENECLEARING, {}, 1, 0);
    thief.SetCurrAction(start);
    EXPECT_EQ(thief.ExecuteAction(), CGameAIBase::ACTION_ERROR);  // no name
    start.m_sString1 = "SCENE2";
    thief.SetCurrAction(start);
    EXPECT_EQ(thief.ExecuteAction(), CGameAIBase::ACTION_DONE);
    EXPECT_TRUE(fighter.IsIdle());
    game.Step();
    EXPECT_TRUE(fighter.m_bScriptsHeld);
    for (const CAIAction& queued : fighter.m_queuedActions) EXPECT_NE(queued.m_nActionID, CAIAction::WAIT);
}

// With the first integer set, a block plays only when its condition holds; without it, every block plays.
TEST_F(ScriptedScenes, TheConditionsOfTheBlocksCountOnlyWhenAsked) {
    CGameSprite& fighter = *people["FIGHTER"];
    CGameSprite& mage = *people["MAGE"];
    CGameSprite& thief = *people["THIEF"];
    CAITrigger never(CAITrigger::AITRUE, 0);
    never.m_nFlags = CAITrigger::FLAG_NEGATED;
    const std::unique_ptr<CAIScript> scene = MakeScript({
        {.triggers = {never}, .actions = {Naming("FIGHTER"), CAIAction(CAIAction::SMALLWAIT, {}, 1, 0)}},
        {.actions = {Naming("MAGE"), CAIAction(CAIAction::SMALLWAIT, {}, 1, 0)}},
    });
    dimmAddToWorkingSet({{.name = "SCENE3", .type = RES_BCS, .bytes = scene->Marshal()}});
    for (const int32_t checked : {1, 0}) {
        SCOPED_TRACE(checked);
        fighter.m_bScriptsHeld = mage.m_bScriptsHeld = false;
        CAIAction start(CAIAction::STARTCUTSCENE, {}, checked, 0);
        start.m_sString1 = "SCENE3";
        thief.SetCurrAction(start);
        EXPECT_EQ(thief.ExecuteAction(), CGameAIBase::ACTION_DONE);
        game.Step();
        EXPECT_EQ(fighter.m_bScriptsHeld, checked == 0);
        EXPECT_TRUE(mage.m_bScriptsHeld);
    }
}

}  // namespace
