// Bladestorm in the sample's village, whose view has its tiles: the scene takes the view port for its picture, and
// gives the player's back at its end and at an abort alike.
#include <gtest/gtest.h>

#include "campaign/ostravelle.h"
#include "screens/view/zorbelin.h"
#include "support/engine_mode.h"
#include "support/game/test_game.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/scenes/bladestorm.h"

namespace {

// The world screen lays the view port out again at each of its ticks, so the scene is run here by its own updates
// alone, from its Fire to its end.
TEST(SampleBladestorm, GivesTheViewPortBackAtItsEndAndAtAnAbort) {
    TestGame game;
    ASSERT_TRUE(game.ContinueSavedGame(SAMPLE_FOLDER));
    ScopedEngineMode campaign(3);
    COstravelle rules;
    COstravelle* const before = std::exchange(g_OVK, &rules);
    CGameArea& village = *Game().GetVisibleArea();
    CZorbelin& view = village.GetView();
    CGameSprite* caster = Game().GetPartyMembers().front();
    for (bool aborted : {false, true}) {
        SCOPED_TRACE(aborted ? "aborted" : "to its end");
        ASSERT_TRUE(view.SetViewPort({0, 0, 600, 400}));
        auto* storm = dynamic_cast<COvSpellBladestorm*>(CProjectile::DecodeProjectile(232, caster, 6, nullptr));
        ASSERT_NE(storm, nullptr);
        ASSERT_TRUE(storm->Fire(&village, caster->GetId(), NO_OBJECT, caster->GetPos() + CPoint{60, 0}, 0, 0));
        for (int i = 0; i < 200 && storm->m_stage != COvSpellBladestorm::BLADES; ++i) storm->AIUpdate();
        ASSERT_EQ(storm->m_stage, COvSpellBladestorm::BLADES);
        EXPECT_EQ(view.m_rectScreen, CRect(0, 0, 640, 480));
        if (aborted) Game().m_scene.cutScene = true;
        for (int i = 0; i < 2000 && !storm->m_scene.IsOver(); ++i) storm->AIUpdate();
        Game().m_scene.cutScene = false;
        EXPECT_TRUE(storm->m_scene.IsOver());
        EXPECT_EQ(view.m_rectScreen, CRect(0, 0, 600, 400));
        EXPECT_FALSE(rules.m_bGameFrozen);
        game.Step(20);
    }
    g_OVK = before;
}

}  // namespace
