#include "world/projectiles/scenes/abyssal_fury.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "support/game/test_creature.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/object_array.h"
#include "writers/image_writers.h"

namespace {

constexpr uint16_t ABYSSAL_FURY = 234;

class AbyssalFury : public CreatureTest {
protected:
    CGameSprite& Creature(uint8_t allegiance, CPoint at) { return AddCreature(MakeCreaturePlan(allegiance), at); }
    static CAbyssalFuryPortal* Portal() {
        for (int32_t id : Game().GetObjectArray().GetIds()) {
            if (auto* portal = dynamic_cast<CAbyssalFuryPortal*>(FindObject(id))) return portal;
        }
        return nullptr;
    }
    COvSpellAbyssalFury* Fire(CGameSprite& caster, CGameSprite& target) {
        auto* fury =
            dynamic_cast<COvSpellAbyssalFury*>(CProjectile::DecodeProjectile(ABYSSAL_FURY, &caster, 9, nullptr));
        EXPECT_TRUE(fury->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        return fury;
    }
};

// Without pictures its damage sequence never ends, which holds each blow no longer than a tint's wait.
TEST_F(AbyssalFury, TheSceneRunsToItsEndAndGivesBackTheTargetBystandersAndView) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {100, 100});
    CGameSprite& target = Creature(CAIObjectType::EA_ENEMY, {400, 300});
    CGameSprite& bystander = Creature(CAIObjectType::EA_NEUTRAL, {500, 320});
    WorldScreen().m_camera.m_nScrollLockId = caster.GetId();
    CZorbelin& view = m_area->GetView();
    const float zoom = view.m_fZoom;
    const size_t before = Registered();
    COvSpellAbyssalFury* fury = Fire(caster, target);
    EXPECT_TRUE(TickUntil([&] { return Portal() != nullptr; }, 400)) << "it opens";
    EXPECT_FALSE(target.m_presence.m_bRenderable);
    EXPECT_FALSE(bystander.m_presence.m_bRenderable);
    EXPECT_TRUE(m_area->m_bHideMarkers);
    EXPECT_FALSE(view.m_bWallPolys);
    const int32_t id = fury->GetId();
    EXPECT_TRUE(TickUntil([&] { return FindObject(id) == nullptr; }, 8000));
    // The portal closes and goes, and so does the slowly fading picture of a death.
    EXPECT_TRUE(TickUntil([&] { return Registered() == before; }, 1200));
    EXPECT_TRUE(target.m_presence.m_bRenderable);
    EXPECT_TRUE(bystander.m_presence.m_bRenderable);
    EXPECT_FALSE(m_area->m_bHideMarkers);
    EXPECT_TRUE(view.m_bWallPolys);
    EXPECT_FLOAT_EQ(view.m_fZoom, zoom);
    EXPECT_EQ(WorldScreen().m_camera.m_nScrollLockId, caster.GetId());
}

TEST_F(AbyssalFury, ATargetGoneBeforeTheSceneBeginsEndsItAtOnce) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {100, 100});
    CGameSprite& target = Creature(CAIObjectType::EA_ENEMY, {400, 300});
    const size_t before = Registered();
    Fire(caster, target);
    target.Destroy();
    EXPECT_TRUE(TickUntil([&] { return Registered() == before - 1; }, 10));
}

TEST_F(AbyssalFury, AnAbortOrALostTargetClosesThePortalAndShowsTheTargetAgain) {
    for (const bool lost : {false, true}) {
        CGameSprite& caster = Creature(CAIObjectType::EA_PC, {100, 100});
        CGameSprite& target = Creature(CAIObjectType::EA_ENEMY, {400, 300});
        const float zoom = m_area->GetView().m_fZoom;
        const size_t before = Registered();
        Fire(caster, target);
        ASSERT_TRUE(TickUntil([&] { return Portal() != nullptr; }, 400));
        Tick(4);
        if (lost) {
            target.Destroy();
        } else {
            Game().m_scene.cutScene = true;
        }
        EXPECT_TRUE(TickUntil([&] { return Registered() == before - lost; }, 400)) << lost;
        Game().m_scene.cutScene = false;
        EXPECT_FLOAT_EQ(m_area->GetView().m_fZoom, zoom);
        if (!lost) {
            EXPECT_TRUE(target.m_presence.m_bRenderable);
            target.Destroy();
        }
        caster.Destroy();
        Tick(2);
    }
}

// Once the scene is cut short it only gives back what it took: its copy neither plays on nor trails.
TEST_F(AbyssalFury, AnAbortedSceneNoLongerMovesItsCopy) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {100, 100});
    CGameSprite& target = Creature(CAIObjectType::EA_ENEMY, {400, 300});
    COvSpellAbyssalFury* fury = Fire(caster, target);
    const int32_t id = fury->GetId();
    ASSERT_TRUE(TickUntil([&] { return Portal() != nullptr; }, 400));
    Game().m_scene.cutScene = true;
    ASSERT_TRUE(TickUntil([&] { return !FindObject(id) || fury->m_stage == COvSpellAbyssalFury::STAGE_END; }, 40));
    ASSERT_TRUE(FindObject(id)) << "the light comes back over a few runs";
    fury->m_drawing = fury->m_trailOn = true;
    fury->m_trailCount = 3;
    fury->m_previous = fury->m_targetPoint + CPoint{5, 5};
    const CPoint previous = fury->m_previous;
    const int32_t runs = fury->m_stageCounter;
    ASSERT_TRUE(TickUntil([&] { return !FindObject(id) || fury->m_stageCounter != runs; }, 10));
    if (FindObject(id)) {
        EXPECT_EQ(fury->m_previous, previous);
        EXPECT_EQ(fury->m_trailCount, 3);
    }
    Game().m_scene.cutScene = false;
}

// The scene's own point, where the copy is drawn, is what the view goes to, wherever the creature stands.
TEST_F(AbyssalFury, TheViewScrollsToThePointItWasAimedAt) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {100, 100});
    CGameSprite& target = Creature(CAIObjectType::EA_ENEMY, {400, 300});
    CZorbelin& view = m_area->GetView();
    view.m_rectView = {0, 0, 200, 100};
    auto* fury = dynamic_cast<COvSpellAbyssalFury*>(CProjectile::DecodeProjectile(ABYSSAL_FURY, &caster, 9, nullptr));
    ASSERT_TRUE(fury->Fire(m_area, caster.GetId(), target.GetId(), {700, 600}, 0, 0));
    ASSERT_TRUE(TickUntil([&] { return fury->m_stage != COvSpellAbyssalFury::STAGE_FREEZE; }, 100));
    EXPECT_EQ(view.m_ptScrollDest, CPoint(600, 550));
}

// Once the beating is over the scene goes on to its end in the same run: the walls cover the pictures again at once.
TEST_F(AbyssalFury, TheLastBlowGoesStraightOnToTheEnd) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {100, 100});
    CGameSprite& target = Creature(CAIObjectType::EA_ENEMY, {400, 300});
    COvSpellAbyssalFury* fury = Fire(caster, target);
    ASSERT_TRUE(TickUntil([&] { return Portal() != nullptr; }, 400));
    ASSERT_FALSE(m_area->GetView().m_bWallPolys);
    fury->m_stage = COvSpellAbyssalFury::STAGE_BEATEN;
    fury->m_stageCounter = 46;
    fury->m_blowsLeft = 0;
    ASSERT_TRUE(TickUntil([&] { return fury->m_stage != COvSpellAbyssalFury::STAGE_BEATEN; }, 10));
    EXPECT_EQ(fury->m_stage, COvSpellAbyssalFury::STAGE_END);
    EXPECT_TRUE(m_area->GetView().m_bWallPolys);
}

// A portal whose picture turns to each of its directions has three sequences to each part: it opens through the
// first three, loops through the next and closes through the last, and the scene waits for its loop, not its second
// sequence, so that the game is not frozen for good.
class AbyssalFuryTurningPortal : public AbyssalFury {
protected:
    void SetUp() override {
        constexpr int SEQUENCES = 9;
        constexpr int FRAMES = 6;
        AnimationArt art;
        for (int sequence = 0; sequence < SEQUENCES; ++sequence) {
            std::vector<ArtFrame> frames;
            for (int i = 0; i < FRAMES; ++i) frames.push_back({Image(4, 4, 0xFFFFFFFF), {2, 2}});
            art.AddSequence(frames);
        }
        m_game.AddResource("s077crvs.bam", WriteBam(art));
        AbyssalFury::SetUp();
    }
};

TEST_F(AbyssalFuryTurningPortal, OpensPastItsFirstThirdAndRunsToItsEnd) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {100, 100});
    CGameSprite& target = Creature(CAIObjectType::EA_ENEMY, {400, 300});
    const int32_t id = Fire(caster, target)->GetId();
    ASSERT_TRUE(TickUntil([&] { return Portal() != nullptr; }, 400));
    EXPECT_EQ(Portal()->m_partLength, 3);
    EXPECT_TRUE(TickUntil([&] { return FindObject(id) == nullptr; }, 8000));
    EXPECT_TRUE(target.m_presence.m_bRenderable);
    EXPECT_FALSE(m_area->m_bHideMarkers);
}

}  // namespace
