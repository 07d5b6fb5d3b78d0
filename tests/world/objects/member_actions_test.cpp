#include <gtest/gtest.h>

#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/objects/actor.h"

namespace {

using MemberActions = ObjectsTest;

TEST_F(MemberActions, ATeleportInACutSceneLetsTheViewZoomAndEndsTheScene) {
    Actor& actor = Place<Actor>();
    CGameArea* visible = Game().GetVisibleArea();
    ASSERT_NE(visible, nullptr);
    visible->GetView().m_bZoomEnabled = false;
    Game().m_scene.cutScene = true;

    actor.SetCurrAction(CAIAction(CAIAction::TELEPORTPARTY));
    actor.ExecuteAction();
    EXPECT_TRUE(visible->GetView().m_bZoomEnabled);
    m_game.Step();
    EXPECT_FALSE(Game().m_scene.cutScene);
}

TEST_F(MemberActions, OutsideACutSceneATeleportLeavesTheViewAlone) {
    Actor& actor = Place<Actor>();
    CGameArea* visible = Game().GetVisibleArea();
    ASSERT_NE(visible, nullptr);
    visible->GetView().m_bZoomEnabled = false;

    actor.SetCurrAction(CAIAction(CAIAction::TELEPORTPARTY));
    actor.ExecuteAction();
    EXPECT_FALSE(visible->GetView().m_bZoomEnabled);
}

}  // namespace
