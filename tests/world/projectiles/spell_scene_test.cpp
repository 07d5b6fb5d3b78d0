#include "world/projectiles/scenes/spell_scene.h"

#include "support/engine_mode.h"
#include "world/projectiles/scene_view.h"
#include "world/visuals/screen_flash.h"

namespace {

class SpellScenes : public SceneViewTest {
protected:
    CGameSprite& Prepare() {
        CGameSprite& followed = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {300, 300});
        Follow(followed.GetId());
        WorldScreen().m_camera.m_nCenteringId = NO_OBJECT;
        m_game.App().GetVideoMode()->m_brightness = 3;
        return followed;
    }

    // Everything a scene may change, changed.
    void ChangeEverything(CSpellScene& scene, int32_t held) {
        scene.HideMarkers();
        scene.HidePointer();
        scene.StopCentering();
        scene.SetZoom(0.5f);
        scene.SetViewPosition({40, 30});
        scene.SetFog(false);
        scene.SetWallClipping(false);
        scene.SetBackground("NOPIC");
        scene.Darken(RangeFlashType::Hold, 1, -3, -3, -3);
        scene.HoldCreature(held);
        m_game.App().GetVideoMode()->m_gamma = 0.8f;
        m_game.App().GetVideoMode()->m_brightness = 40;
    }
};

// All but the view's place, which stays where the scene had it, as after a finished scene.
TEST_F(SpellScenes, AnAbortUndoesEveryChangeButTheViewsPlaceGammaIncluded) {
    ScopedEngineMode campaign(3);
    CGameSprite& held = Prepare();
    SceneView before = Now();
    CSpellScene scene;
    scene.Attach(m_area, 77);
    ChangeEverything(scene, held.GetId());
    ASSERT_NE(Now(), before);
    EXPECT_FALSE(held.m_presence.m_bActive);

    scene.Abort();
    before.position = {40, 30};
    EXPECT_EQ(Now(), before);
    EXPECT_FLOAT_EQ(m_game.App().GetVideoMode()->m_gamma, 1.4f) << "a float, not its whole part";
    EXPECT_TRUE(held.m_presence.m_bActive);
    EXPECT_TRUE(scene.IsOver());
    // Once more changes nothing.
    scene.Abort();
    EXPECT_EQ(Now(), before);
}

// A tint that holds at black is taken away; one that holds only until its end time, or turns back by itself, runs on.
TEST_F(SpellScenes, AnAbortTakesAwayOnlyATintThatWouldNeverLetTheLightBack) {
    ScopedEngineMode campaign(3);
    Prepare();
    const std::pair<uint32_t, bool> cases[] = {{0, true}, {Game().m_worldTime.m_gameTime + 800, false}};
    for (const auto& [endTick, takenAway] : cases) {
        CSpellScene scene;
        scene.Attach(m_area, 77);
        scene.DarkenTo(0, RangeFlashType::Hold, 1, -2, -2, -2, endTick, -1, -1, 0, true);
        scene.Abort();
        EXPECT_EQ(m_area->GetView().m_pFlashTint == nullptr, takenAway) << endTick;
        m_area->GetView().m_pFlashTint.reset();
    }
    CSpellScene bouncing;
    bouncing.Attach(m_area, 77);
    bouncing.Darken(RangeFlashType::Bounce, 2, -8, -8, -8);
    bouncing.Abort();
    EXPECT_NE(m_area->GetView().m_pFlashTint, nullptr);
    m_area->GetView().m_pFlashTint.reset();
}

// As a cut-scene that holds the game may have them: the scene hid neither, and shows neither.
TEST_F(SpellScenes, AnEndShowsOnlyThePointerAndTheMarkersThatTheSceneHid) {
    ScopedEngineMode campaign(3);
    Prepare();
    m_game.App().GetObjectCursor()->m_bInitialized = false;
    m_area->m_bHideMarkers = true;
    CSpellScene scene;
    scene.Attach(m_area, 77);
    scene.SetZoom(0.5f);
    scene.End(CSpellScene::SAVED_ZOOM);
    EXPECT_FALSE(m_game.App().GetObjectCursor()->m_bInitialized);
    EXPECT_TRUE(m_area->m_bHideMarkers);
    m_game.App().GetObjectCursor()->m_bInitialized = true;
    m_area->m_bHideMarkers = false;
}

TEST_F(SpellScenes, ANormalEndSetsTheEndingStateAndBringsBackOnlyWhatIsSaved) {
    ScopedEngineMode campaign(3);
    CGameSprite& held = Prepare();
    const SceneView before = Now();
    CSpellScene scene;
    scene.Attach(m_area, 77);
    ChangeEverything(scene, held.GetId());

    scene.End(CSpellScene::SAVED_ZOOM | CSpellScene::SAVED_GAMMA);
    const SceneView after = Now();
    EXPECT_FALSE(after.markersHidden);
    EXPECT_TRUE(after.pointerShown);
    EXPECT_EQ(after.followed, before.followed);
    EXPECT_FLOAT_EQ(after.zoom, before.zoom);
    EXPECT_FLOAT_EQ(after.gamma, 1.4f);
    // What was not saved stays as the scene left it: the view's place, the fog and the brightness.
    EXPECT_EQ(after.position, CPoint(40, 30));
    EXPECT_FALSE(after.fog);
    EXPECT_EQ(after.brightness, 40);
    EXPECT_TRUE(held.m_presence.m_bActive);
    // The tint turns back toward the light it began in, and ends.
    for (int i = 0; i < 200 && m_area->GetView().m_pFlashTint; ++i) Tick();
    EXPECT_EQ(m_area->GetView().m_pFlashTint, nullptr);
}

// Whatever else holds centring off (a dialogue, another scene) gets it back from its own end, not from a scene that
// never took it: such a scene's end leaves it off, where any other's switches it on.
TEST_F(SpellScenes, AnEndSwitchesCentringOnUnlessTheSceneKeepsIt) {
    ScopedEngineMode campaign(3);
    const int32_t followed = Prepare().GetId();
    for (const bool keeps : {false, true}) {
        WorldScreen().EnableCharacterCentering(false);
        CSpellScene scene;
        scene.Attach(m_area, 77);
        if (keeps) scene.KeepCentering();
        scene.End(CSpellScene::SAVED_NONE);
        EXPECT_EQ(WorldScreen().m_camera.m_nScrollLockId, keeps ? NO_OBJECT : followed) << keeps;
        WorldScreen().EnableCharacterCentering(true);
        EXPECT_EQ(WorldScreen().m_camera.m_nScrollLockId, followed);
    }
}

TEST_F(SpellScenes, AScenesStopOfCentringLeavesAFollowThatAnotherPutAside) {
    ScopedEngineMode campaign(3);
    const int32_t followed = Prepare().GetId();
    WorldScreen().EnableCharacterCentering(false);
    CSpellScene scene;
    scene.Attach(m_area, 77);
    scene.StopCentering();
    WorldScreen().EnableCharacterCentering(true);
    EXPECT_EQ(WorldScreen().m_camera.m_nScrollLockId, followed);
}

TEST_F(SpellScenes, TheTintWaitsEndAtTheirColourOrTheirLimit) {
    ScopedEngineMode campaign(3);
    CSpellScene scene;
    scene.Attach(m_area, 77);
    uint16_t runs = 0;
    EXPECT_FALSE(scene.WaitDark(runs)) << "no tint: nothing to wait for";

    // A slow one waits while it darkens, and no longer than its limit.
    scene.Darken(RangeFlashType::Hold, 1, -1, -1, -1);
    Tick();
    runs = 0;
    EXPECT_TRUE(scene.WaitDark(runs));
    runs = 225;
    EXPECT_FALSE(scene.WaitDark(runs, 225));

    scene.Darken(RangeFlashType::Hold, 1, -255, -255, -255);
    for (int i = 0; i < 3; ++i) Tick();
    runs = 0;
    EXPECT_FALSE(scene.WaitDark(runs)) << "black already";
    scene.RestoreTint();
    runs = 0;
    EXPECT_TRUE(scene.WaitLight(runs));
    runs = CSpellScene::TINT_WAIT_RUNS;
    EXPECT_FALSE(scene.WaitLight(runs)) << "the wait is bounded";
}

TEST_F(SpellScenes, TheFreezeIsNotAskedForWhileACutSceneHoldsTheGameAndEndsAreAbortedByOne) {
    ScopedEngineMode campaign(3);
    CGameObject& owner = Place<CGameObject>();
    CSpellScene scene;
    scene.Attach(m_area, owner.GetId());
    EXPECT_FALSE(scene.IsAbortRequested());
    Game().m_gameSave.m_mode = CGameSave::MODE_CUTSCENE;
    EXPECT_TRUE(scene.TakeFreeze(owner));
    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;

    Game().m_scene.cutScene = true;
    EXPECT_TRUE(scene.IsAbortRequested());
    Game().m_scene.cutScene = false;
    Game().m_scene.partyDeathTicks = 5;
    EXPECT_TRUE(scene.IsAbortRequested());
    Game().m_scene.partyDeathTicks = 0;
    scene.RequestAbort();
    EXPECT_TRUE(scene.IsAbortRequested());
}

}  // namespace
