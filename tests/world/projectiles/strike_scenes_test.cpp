#include "world/projectiles/scenes/strike_scenes.h"
#include "app/tavosh_mivrel.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "support/game/test_creature.h"
#include "video/frame_picture.h"
#include "world/area/area.h"
#include "world/effects/effect.h"
#include "world/game/game.h"
#include "world/game/object_array.h"
#include "writers/image_writers.h"

#include "marked_effects.h"

namespace {

constexpr uint16_t GEARWORK_CANNON = 253;
constexpr uint16_t SPIRITUAL_HAMMER = 260;
constexpr uint16_t CALL_LIGHTNING = 261;

// One sequence of that many frames.
Bytes Frames(int count) {
    AnimationArt art;
    std::vector<ArtFrame> frames;
    for (int i = 0; i < count; ++i) frames.push_back({Image(4, 4, 0xFFFFFFFF), {2, 2}});
    art.AddSequence(frames);
    return WriteBam(art);
}

class StrikeScenes : public CreatureTest {
protected:
    void SetUp() override {
        m_game.AddResource("sp24sphm.bam", Frames(80));
        m_game.AddResource("sp31cllt.bam", Frames(8));
        m_game.AddResource("se10fizz.bam", Frames(4));
        // Pictures whose last frame is the one their scene waits for.
        m_game.AddResource("hammer70.bam", Frames(COVKSpellSpiritualHammer::STRIKE_FRAME + 1));
        m_game.AddResource("cannon34.bam", Frames(COVKSpellGearworkCannon::SOUND_FRAME + 1));
        m_game.AddResource("bolt5.bam", Frames(COVKSpellCallLightning::STRIKE_FRAME + 1));
        m_game.AddResource("bolt258.bam", Frames(258));  // a low byte of 2
        CreatureTest::SetUp();
    }

    CGameSprite& Creature(uint8_t allegiance, CPoint at, int16_t hitPoints = 10) {
        CreatureFilePlan plan = MakeCreaturePlan(allegiance);
        plan.hitPoints = hitPoints;
        return AddCreature(plan, at);
    }
    static CProjectileOVKGameAnimatingObject* Fizzle() {
        for (int32_t id : Game().GetObjectArray().GetIds()) {
            auto* picture = dynamic_cast<CProjectileOVKGameAnimatingObject*>(FindObject(id));
            if (picture && picture->m_animation->GetResRef() == CResRef("SE10FIZZ")) return picture;
        }
        return nullptr;
    }
};

TEST_F(StrikeScenes, TheHammerStrikesOnceForEveryThreeLevelsWithABonusOfAtMostThree) {
    struct Case {
        int16_t level;
        uint32_t strikes;
        uint8_t bonus;
        int32_t damageBonus;
    };
    const Case cases[] = {{1, 1, 1, 3}, {5, 2, 1, 3}, {6, 2, 2, 4}, {12, 4, 3, 5}, {30, 10, 3, 5}, {0, 0, 1, 3}};
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {100, 100});
    CGameSprite& target = Creature(CAIObjectType::EA_ENEMY, {300, 100});
    for (const Case& c : cases) {
        auto* hammer = new COVKSpellSpiritualHammer(c.level, CResRef("SP24SPHM"));
        EXPECT_EQ(hammer->m_nLoopLimit, c.strikes) << c.level;
        EXPECT_EQ(hammer->m_bonus, c.bonus) << c.level;
        ASSERT_TRUE(hammer->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        ASSERT_NE(hammer->m_strikeEffect, nullptr);
        EXPECT_EQ(hammer->m_strikeEffect->m_param1, c.damageBonus) << c.level;
        EXPECT_EQ(hammer->m_strikeEffect->m_sourceId, caster.GetId());
        hammer->RemoveSelf();
        Tick();
    }
}

// Without a hit the hammer's last strike fizzles; it then follows its target to the end of its animation and goes.
TEST_F(StrikeScenes, AHammerThatMissesFizzlesAndFollowsItsTargetToTheEnd) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {100, 100});
    CGameSprite& target = Creature(CAIObjectType::EA_ENEMY, {300, 100});
    const size_t before = Registered();
    CProjectile* hammer = CProjectile::DecodeProjectile(SPIRITUAL_HAMMER, &caster, 4, nullptr);
    ASSERT_TRUE(hammer->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t id = hammer->GetId();
    target.JumpToPoint({340, 120}, true, false, false);
    EXPECT_TRUE(TickUntil([&] { return Fizzle() != nullptr; }, 400));
    ASSERT_NE(FindObject(id), nullptr);
    EXPECT_EQ(FindObject(id)->GetPos(), CPoint(340, 120));
    EXPECT_TRUE(TickUntil([&] { return Registered() == before; }, 400));
}

TEST_F(StrikeScenes, TheBoltStrikesEverybodyNearItsCasterAndAlliesIncluded) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {300, 240}, 500);
    CGameSprite& enemy = Creature(CAIObjectType::EA_ENEMY, {320, 200}, 500);
    CGameSprite& beyond = Creature(CAIObjectType::EA_ENEMY, {500, 200}, 500);
    const int16_t whole = beyond.m_baseStats.m_hitPoints;
    const size_t before = Registered();
    CProjectile* bolt = CProjectile::DecodeProjectile(CALL_LIGHTNING, &caster, 10, nullptr);
    ASSERT_TRUE(bolt->Fire(m_area, caster.GetId(), NO_OBJECT, {300, 200}, 0, 0));
    EXPECT_TRUE(TickUntil([&] { return Registered() == before; }, 100));
    Tick(2);
    EXPECT_LT(caster.m_baseStats.m_hitPoints, whole);
    EXPECT_LT(enemy.m_baseStats.m_hitPoints, whole);
    EXPECT_EQ(beyond.m_baseStats.m_hitPoints, whole);
}

// Each strikes, or sounds, on its last frame, once, and ends there.
TEST_F(StrikeScenes, AScenesPictureWhoseLastFrameIsItsMarkStillEnds) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {300, 240}, 500);
    CGameSprite& target = Creature(CAIObjectType::EA_ENEMY, {320, 200}, 500);
    const size_t before = Registered();
    CProjectile* const scenes[] = {new COVKSpellSpiritualHammer(4, CResRef("HAMMER70")),
                                   new COVKSpellGearworkCannon(CResRef("CANNON34")),
                                   new COVKSpellCallLightning(CResRef("BOLT5"), 10)};
    for (CProjectile* scene : scenes) {
        const bool bolt = dynamic_cast<COVKSpellCallLightning*>(scene) != nullptr;
        int16_t hitPoints = target.m_baseStats.m_hitPoints;
        int blows = 0;
        ASSERT_TRUE(scene->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        const int32_t id = scene->GetId();
        auto* picture = dynamic_cast<CProjectileOVKGameAnimatingObject*>(scene);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(TickUntil(
            [&] {
                // Drawn on every frame, which brings a looping picture's frame back round.
                if (FindObject(id)) picture->m_animation->GetPicture(0);
                blows += target.m_baseStats.m_hitPoints < hitPoints;
                hitPoints = target.m_baseStats.m_hitPoints;
                return Registered() == before;
            },
            1000));
        Tick(2);
        blows += target.m_baseStats.m_hitPoints < hitPoints;
        if (bolt) {
            EXPECT_EQ(blows, 1);
        }
    }
}

// Its shake lasts the frames after the strike, by their low byte, and never fewer than none.
TEST_F(StrikeScenes, ABoltOfFramesWhoseLowByteIsBelowTheStrikeDoesNotShakeTheScreen) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {300, 240}, 500);
    const size_t before = Registered();
    auto* bolt = new COVKSpellCallLightning(CResRef("BOLT258"), 10);
    ASSERT_TRUE(bolt->Fire(m_area, caster.GetId(), NO_OBJECT, {300, 200}, 0, 0));
    ASSERT_TRUE(TickUntil([&] { return Registered() == before; }, 1200));
    EXPECT_TRUE(TickUntil([&] { return !m_area->GetView().m_bShake; }, 20));
}

// Its zoom goes in over the first third and back out over the last twelfth of the whole shot, ending between the
// nearest zoom and where it began, never further out.
TEST_F(StrikeScenes, ACannonsShotOfMoreThan255FramesLeavesTheViewNoFurtherOutThanItWas) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {100, 100});
    CGameSprite& target = Creature(CAIObjectType::EA_ENEMY, {400, 300});
    const float zoom = m_area->GetView().m_fZoom;
    const size_t before = Registered();
    auto* cannon = new COVKSpellGearworkCannon(CResRef("BOLT258"));
    ASSERT_TRUE(cannon->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    EXPECT_EQ(cannon->m_shotLength, 258);
    ASSERT_TRUE(TickUntil([&] { return Registered() == before; }, 2000));
    EXPECT_LE(m_area->GetView().m_fZoom, zoom);
    EXPECT_GE(m_area->GetView().m_fZoom, CZorbelin::MAXZOOM_IN);
}

TEST_F(StrikeScenes, TheCannonsShotReachesItsTargetEvenWhenItsMovieNeverOpens) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {100, 100});
    CGameSprite& target = Creature(CAIObjectType::EA_ENEMY, {400, 300});
    const size_t before = Registered();
    CProjectile* cannon = CProjectile::DecodeProjectile(GEARWORK_CANNON, &caster, 1, nullptr);
    cannon->AddEffect(Marked(5, CGameEffect::TARGET_BY_PROJECTILE));
    ASSERT_TRUE(cannon->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    EXPECT_TRUE(TickUntil([&] { return Registered() == before; }, 1000));
    Tick(2);
    EXPECT_EQ(MarksIn(target), std::vector<int32_t>{5});
    EXPECT_TRUE(m_game.App().GetObjectCursor()->m_bInitialized);
}

// The view stays where the rise took it, and the tint runs out by itself.
TEST_F(StrikeScenes, ACutSceneDuringTheCannonsRiseEndsItAndItsTintRunsOut) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {100, 100});
    CGameSprite& target = Creature(CAIObjectType::EA_ENEMY, {400, 300});
    CZorbelin& view = m_area->GetView();
    view.SetViewPosition(200, 300, true);
    const CPoint position = view.m_ptViewPos;
    const size_t before = Registered();
    CProjectile* cannon = CProjectile::DecodeProjectile(GEARWORK_CANNON, &caster, 1, nullptr);
    ASSERT_TRUE(cannon->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    Tick(20);
    EXPECT_NE(view.m_ptViewPos, position) << "it rises";
    EXPECT_NE(view.m_pFlashTint, nullptr);
    Game().m_scene.cutScene = true;
    EXPECT_TRUE(TickUntil([&] { return Registered() == before; }, 10));
    EXPECT_NE(view.m_ptViewPos, position);
    EXPECT_TRUE(TickUntil([&] { return view.m_pFlashTint == nullptr; }, 300));
    Game().m_scene.cutScene = false;
}

}  // namespace
