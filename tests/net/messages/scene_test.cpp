#include "app/tavosh_mivrel.h"
#include "message_fixture.h"
#include "net/messages/scene_messages.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "support/game/test_area.h"

namespace {

using CutScene = MessageTest;

TEST_F(CutScene, TakesTheControlsAndGivesThemBackFromItsOwnModeOnly) {
    CGameSave& input = Game().m_gameSave;
    PostAndRun(CMessageCutSceneModeStatus(true, NO_OBJECT, NO_OBJECT));
    EXPECT_EQ(input.m_mode, CGameSave::MODE_CUTSCENE);
    EXPECT_TRUE(Game().m_scene.cutScene);
    EXPECT_EQ(Game().m_scene.afterCutSceneTicks, 45);
    EXPECT_TRUE(game.App().IsActive(Screen::World));

    PostAndRun(CMessageCutSceneModeStatus(false, NO_OBJECT, NO_OBJECT));
    EXPECT_EQ(input.m_mode, CGameSave::MODE_NORMAL);
    EXPECT_FALSE(Game().m_scene.cutScene);
    EXPECT_EQ(WorldScreen().m_banter.m_nCutsceneEndTicks, 15) << "the party holds its tongue a while";

    const struct {
        bool lite;
        uint32_t before;
        uint32_t after;
    } ends[] = {{false, CGameSave::MODE_DIALOG_ANSWERING, CGameSave::MODE_DIALOG_ANSWERING},
                {false, CGameSave::MODE_CUTSCENE_LIGHT, CGameSave::MODE_CUTSCENE_LIGHT},
                {true, CGameSave::MODE_CUTSCENE, CGameSave::MODE_CUTSCENE},
                {true, CGameSave::MODE_CUTSCENE_LIGHT, CGameSave::MODE_NORMAL}};
    for (const auto& [lite, before, after] : ends) {
        input.m_mode = before;
        if (lite) {
            PostAndRun(CMessageCutSceneLite(false, NO_OBJECT, NO_OBJECT));
        } else {
            PostAndRun(CMessageCutSceneModeStatus(false, NO_OBJECT, NO_OBJECT));
        }
        EXPECT_EQ(input.m_mode, after) << lite << ' ' << before;
    }

    const int32_t id = Spawn().GetId();
    PostAndRun(CMessageCutSceneLite(true, id, id));
    EXPECT_EQ(input.m_mode, CGameSave::MODE_CUTSCENE_LIGHT);
}

using Scroll = MessageTest;

TEST_F(Scroll, ShowsTheNamedAreaFirstWithItsViewCentredThere) {
    const CGameArea& first = MakeTestArea("FIRST");
    CGameArea& second = MakeTestArea("SECOND");
    Game().SetVisibleArea(first.m_id);
    const int32_t id = Spawn().GetId();

    PostAndRun(CMessageStartScroll("second", {500, 400}, {600, 450}, 5, id, id));
    EXPECT_EQ(Game().GetVisibleArea(), &second);
    const CRect& view = second.GetView().m_rectView;
    EXPECT_EQ(second.GetView().m_ptViewPos, CPoint(500 - view.Width() / 2, 400 - view.Height() / 2));

    // An area that is neither loaded nor to be had leaves the view where it is.
    PostAndRun(CMessageStartScroll("NOWHERE", {0, 0}, {600, 450}, 5, id, id));
    EXPECT_EQ(Game().GetVisibleArea(), &second);
}

}  // namespace
