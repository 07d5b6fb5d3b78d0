#include "world/projectiles/scenes/celestial_host.h"
#include "app/tavosh_mivrel.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "support/game/test_creature.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/effects/effect.h"
#include "world/game/game.h"
#include "world/rules/game_options.h"
#include "writers/image_writers.h"

#include "marked_effects.h"

namespace {

constexpr uint16_t CELESTIAL_HOST = 254;

// One sequence of that many frames.
Bytes Frames(int count) {
    AnimationArt art;
    std::vector<ArtFrame> frames(count, {Image(4, 4, 0xFFFFFFFFu), {2, 2}});
    art.AddSequence(frames);
    return WriteBam(art);
}

class CelestialHost : public CreatureTest {
protected:
    void SetUp() override {
        // The phoenix steps a frame on every tick, and the scene looks at it on only some of them.
        m_game.AddResource("s091phnx.bam", Frames(60));
        m_game.AddResource("s091htch.bam", Frames(21));
        CreatureTest::SetUp();
    }
    struct ViewState {
        CPoint position;
        float zoom = 0;
        bool freeScroll = false;
        bool markersHidden = false;
        bool pointerShown = false;
        bool fog = false;
        bool sightOverride = false;
        float gamma = 0;
        bool operator==(const ViewState&) const = default;
    };
    ViewState Now() const {
        const CZorbelin& view = m_area->GetView();
        return {view.m_ptViewPos,
                view.m_fZoom,
                view.m_bScrollUnclamped,
                m_area->m_bHideMarkers,
                m_game.App().GetObjectCursor()->m_bInitialized,
                view.m_bFogEnabled,
                m_area->GetVisibility().m_bSightOverride,
                m_game.App().GetVideoMode()->m_gamma};
    }
    CGameSprite& Creature(uint8_t allegiance, CPoint at) { return AddCreature(MakeCreaturePlan(allegiance), at); }
    // A gamma that is no whole number, as the options set it.
    void Prepare() {
        m_game.App().GetObjectCursor()->m_bInitialized = true;
        Options().m_nGamma = 140;
        m_game.App().GetVideoMode()->m_gamma = 1.4f;
        m_area->GetView().SetViewPosition(100, 60, true);
    }
    COvSpellCelestialHost* Cast(CGameSprite& caster, CPoint at) {
        auto* host =
            dynamic_cast<COvSpellCelestialHost*>(CProjectile::DecodeProjectile(CELESTIAL_HOST, &caster, 12, nullptr));
        host->AddEffect(Marked(6, CGameEffect::TARGET_BY_PROJECTILE));
        EXPECT_TRUE(host->Fire(m_area, caster.GetId(), NO_OBJECT, at, 0, 0));
        return host;
    }
};

TEST_F(CelestialHost, TheWholeSceneStrikesItsTargetsAndGivesEverythingBack) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {200, 200});
    CGameSprite& enemy = Creature(CAIObjectType::EA_ENEMY, {420, 300});
    CGameSprite& bystander = Creature(CAIObjectType::EA_NEUTRAL, {700, 300});
    CGameSprite& far = Creature(CAIObjectType::EA_ENEMY, {900, 300});
    Prepare();
    const ViewState before = Now();
    const size_t registered = Registered();
    COvSpellCelestialHost* host = Cast(caster, {400, 300});
    const int32_t id = host->GetId();
    EXPECT_TRUE(TickUntil([&] { return host->m_stage >= 3; }, 600));
    EXPECT_FALSE(caster.m_presence.m_bActive) << "faded out and off the stage";
    EXPECT_FALSE(bystander.m_presence.m_bActive);
    // The hatch goes, and the targets come back, while the phoenix still rises.
    ASSERT_TRUE(TickUntil([&] { return host->m_stage == 13; }, 20000));
    EXPECT_TRUE(TickUntil([&] { return host->m_hatch == NO_OBJECT || host->m_stage != 13; }, 200));
    EXPECT_EQ(host->m_stage, 13);
    EXPECT_TRUE(enemy.m_presence.m_bActive);
    EXPECT_TRUE(TickUntil([&] { return FindObject(id) == nullptr; }, 20000));
    EXPECT_TRUE(TickUntil([&] { return Registered() == registered; }, 400));
    Tick(2);
    EXPECT_EQ(MarksIn(enemy), std::vector<int32_t>{6});
    EXPECT_TRUE(MarksIn(far).empty());
    EXPECT_EQ(Now(), before);
    for (const CGameSprite* creature : {&caster, &enemy, &bystander}) EXPECT_TRUE(creature->m_presence.m_bActive);
    EXPECT_EQ(caster.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_TRANSLUCENT), 0);
}

// Its blast lifts the light by 16, and at the top of the byte holds it there.
TEST_F(CelestialHost, TheBlastNeverDarkensALightNearTheTop) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {200, 200});
    Creature(CAIObjectType::EA_ENEMY, {420, 300});
    Prepare();
    CVidMode& mode = *m_game.App().GetVideoMode();
    mode.m_brightness = 245;
    COvSpellCelestialHost* host = Cast(caster, {400, 300});
    const int32_t id = host->GetId();
    int least = 255;
    EXPECT_TRUE(TickUntil(
        [&] {
            if (FindObject(id) && host->m_stage >= 24) least = std::min<int>(least, mode.m_brightness);
            return FindObject(id) == nullptr;
        },
        20000));
    EXPECT_GE(least, 245);
}

// Sixteen steps to opaque, or one when less than a step is left; the view zooms all the way in over the same runs.
TEST_F(CelestialHost, TheCasterFadesInSixteenStepsOrInOneRunWhenNearlyOpaque) {
    const std::pair<int32_t, int> cases[] = {{0, 17}, {200, 19}, {240, 1}, {254, 1}};
    for (auto [translucency, runs] : cases) {
        CGameSprite& caster = Creature(CAIObjectType::EA_PC, {200, 200});
        CGameSprite& enemy = Creature(CAIObjectType::EA_ENEMY, {420, 300});
        Prepare();
        const size_t registered = Registered();
        caster.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_TRANSLUCENT, translucency);
        COvSpellCelestialHost* host = Cast(caster, {400, 300});
        ASSERT_TRUE(TickUntil([&] { return host->m_stage >= 1; }, 100));
        int fading = 0;
        while (host->m_stage == 1 && fading < 40) {
            Tick();
            ++fading;
        }
        EXPECT_EQ(fading, runs) << translucency;
        EXPECT_NEAR(m_area->GetView().m_fZoom, CZorbelin::MAXZOOM_IN, 1e-4) << translucency;
        Game().m_scene.cutScene = true;
        EXPECT_TRUE(TickUntil([&] { return Registered() == registered; }, 400));
        Game().m_scene.cutScene = false;
        EXPECT_EQ(caster.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_TRANSLUCENT), translucency);
        caster.Destroy();
        enemy.Destroy();
        Tick(2);
    }
}

TEST_F(CelestialHost, ItPlaysOnlyInItsCastersArea) {
    CGameSprite& enemy = Creature(CAIObjectType::EA_ENEMY, {420, 300});
    CGameSprite* away = MakeCreature(MakeCreaturePlan(CAIObjectType::EA_PC));
    ASSERT_NE(away, nullptr);
    Prepare();
    const ViewState before = Now();
    const size_t registered = Registered();
    CProjectile* host = CProjectile::DecodeProjectile(CELESTIAL_HOST, away, 12, nullptr);
    host->AddEffect(Marked(6, CGameEffect::TARGET_BY_PROJECTILE));
    EXPECT_FALSE(host->Fire(m_area, away->GetId(), NO_OBJECT, {400, 300}, 0, 0));
    Tick(40);
    EXPECT_EQ(Registered(), registered);
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(MarksIn(enemy).empty());
}

TEST_F(CelestialHost, WithNobodyInReachItFizzlesAndLeavesTheViewAsItWas) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {200, 200});
    Prepare();
    const ViewState before = Now();
    const size_t registered = Registered();
    Cast(caster, {800, 300});
    EXPECT_TRUE(TickUntil([&] { return Registered() == registered; }, 100));
    EXPECT_EQ(Now(), before);
}

// Its caster gone, or a cut-scene begun, at any of these points: the scene ends and gives everything back, but for
// the view's place after an abort, which stays where the scene had it.
TEST_F(CelestialHost, AnAbortAtAnyStageGivesEverythingBack) {
    for (const uint8_t stage : {1, 2, 9, 16, 24}) {
        for (const bool casterGone : {false, true}) {
            SCOPED_TRACE(testing::Message() << "stage " << int{stage} << (casterGone ? ", caster gone" : ""));
            CGameSprite& caster = Creature(CAIObjectType::EA_PC, {200, 200});
            CGameSprite& enemy = Creature(CAIObjectType::EA_ENEMY, {420, 300});
            Prepare();
            const ViewState before = Now();
            const size_t registered = Registered();
            COvSpellCelestialHost* host = Cast(caster, {400, 300});
            ASSERT_TRUE(TickUntil([&] { return host->m_stage >= stage; }, 20000));
            if (casterGone) {
                caster.Destroy();
            } else {
                Game().m_scene.cutScene = true;
            }
            EXPECT_TRUE(TickUntil([&] { return Registered() == registered - casterGone; }, casterGone ? 20000 : 400));
            Game().m_scene.cutScene = false;
            ViewState after = Now();
            // Without its caster the fade breaks off; later the scene plays on to its end without it.
            const bool aborted = !casterGone || stage == 1;
            if (aborted) after.position = before.position;
            EXPECT_EQ(after, before);
            EXPECT_TRUE(enemy.m_presence.m_bActive);
            enemy.Destroy();
            if (!casterGone) caster.Destroy();
            Tick(2);
        }
    }
}

}  // namespace
