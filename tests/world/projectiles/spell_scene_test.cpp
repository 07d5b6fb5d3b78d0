#include "world/projectiles/scenes/spell_scene.h"

#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/visuals/screen_flash.h"

namespace {

// What a scene may change, as the player had it.
struct ViewState {
    bool markersHidden = false;
    bool pointerShown = false;
    int32_t followed = NO_OBJECT;
    float zoom = 0;
    CPoint position;
    bool fog = false;
    bool wallClipping = false;
    bool tinted = false;
    uint8_t brightness = 0;
    float gamma = 0;

    bool operator==(const ViewState&) const = default;
};

class SpellScenes : public CreatureTest {
protected:
    ViewState Now() const {
        const CZorbelin& view = m_area->GetView();
        const CVidMode& mode = *m_game.App().GetVideoMode();
        return {m_area->m_bHideMarkers,
                m_game.App().GetObjectCursor()->m_bInitialized,
                WorldScreen().m_camera.m_nScrollLockId,
                view.m_fZoom,
                view.m_ptViewPos,
                view.m_bFogEnabled,
                view.m_bWallPolys,
                view.m_pFlashTint != nullptr,
                mode.m_brightness,
                mode.m_gamma};
    }

    // The player follows a creature, with a gamma that is no whole number.
    CGameSprite& Prepare() {
        CGameSprite& followed = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {300, 300});
        WorldScreen().m_camera.m_nScrollLockId = followed.GetId();
        WorldScreen().m_camera.m_nCenteringId = NO_OBJECT;
        m_game.App().GetObjectCursor()->m_bInitialized = true;
        m_game.App().GetVideoMode()->m_gamma = 1.4f;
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

TEST_F(SpellScenes, AnAbortUndoesEveryChangeGammaIncluded) {
    ScopedEngineMode campaign(3);
    CGameSprite& held = Prepare();
    const ViewState before = Now();
    CSpellScene scene;
    scene.Attach(m_area, 77);
    ChangeEverything(scene, held.GetId());
    ASSERT_NE(Now(), before);
    EXPECT_FALSE(held.m_presence.m_bActive);

    scene.Abort();
    EXPECT_EQ(Now(), before);
    EXPECT_FLOAT_EQ(m_game.App().GetVideoMode()->m_gamma, 1.4f) << "a float, not its whole part";
    EXPECT_TRUE(held.m_presence.m_bActive);
    EXPECT_TRUE(scene.IsOver());
    // Once more changes nothing.
    scene.Abort();
    EXPECT_EQ(Now(), before);
}

TEST_F(SpellScenes, ANormalEndSetsTheEndingStateAndBringsBackOnlyWhatIsSaved) {
    ScopedEngineMode campaign(3);
    CGameSprite& held = Prepare();
    const ViewState before = Now();
    CSpellScene scene;
    scene.Attach(m_area, 77);
    ChangeEverything(scene, held.GetId());

    scene.End(CSpellScene::SAVED_ZOOM | CSpellScene::SAVED_GAMMA);
    const ViewState after = Now();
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
