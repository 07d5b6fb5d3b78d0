#include <gtest/gtest.h>

#include "screens/world/world_screen.h"
#include "support/engine_mode.h"
#include "support/game/still_animation.h"
#include "support/game/test_creature.h"
#include "world/animation/animation_type.h"
#include "world/game/game.h"
#include "world/game/object_array.h"
#include "world/projectiles/animating_object.h"
#include "writers/image_writers.h"

namespace {

constexpr uint16_t MONSTER = 0x7F00;
constexpr int FRAMES = 4;

using S = SpriteSequences;

// A monster whose every sequence has four frames.
class CreatureAnimationSteps : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        const std::vector<uint16_t> sequence(FRAMES, 0);
        const Bytes file = WriteBam({{{Image(8, 8, 0xFFFFFFFF), {0, 8}}}, std::vector(100, sequence), InkPalette()});
        for (const char* name : {"GHOSTG1", "GHOSTG1E", "GHOSTG2", "GHOSTG2E", "GHOSTG3", "GHOSTG3E"})
            dimmServiceFromMemory(name, RES_BAM, file);
        const std::string_view description = "[general]\n[monster]\nresref=GHOST\n";
        dimmServiceFromMemory("7f00", RES_INI, Bytes(description.begin(), description.end()));
    }

    CGameSprite& AddMonster() {
        CreatureFilePlan plan = MakeCreaturePlan();
        plan.animationId = MONSTER;
        return AddCreature(plan);
    }

    static int Frame(const CGameSprite& creature) {
        int16_t sequence = 0, frame = 0;
        creature.m_animation->GetCurrentSequenceAndFrame(sequence, frame);
        return frame;
    }
};

// A sequence of four frames plays for three updates and ends in the fourth.
TEST_F(CreatureAnimationSteps, OneShotSequencesReturnToTheirRestAtTheEnd) {
    CGameSprite& creature = AddMonster();
    const std::pair<int16_t, int16_t> cases[] = {
        {S::SEQ_CAST, S::SEQ_READY},
        {S::SEQ_DAMAGE, S::SEQ_READY},
        {S::SEQ_TALK1, S::SEQ_READY},
        {S::SEQ_STANCETOSTAND, S::SEQ_HEAD_TURN},
    };
    for (auto [sequence, rest] : cases) {
        creature.SetSequence(sequence);
        ASSERT_EQ(creature.m_pose.m_nSequence, sequence);
        for (int update = 1; update < FRAMES; ++update) {
            creature.AIUpdate();
            EXPECT_EQ(Frame(creature), update) << sequence;
        }
        creature.AIUpdate();
        EXPECT_EQ(creature.m_pose.m_nSequence, rest) << sequence;
    }
    EXPECT_TRUE(creature.m_pose.m_bDamageSequenceDone);
}

// Paused, every frame holds; a talker already at its last frame goes back to rest, anything else waits.
TEST_F(CreatureAnimationSteps, WhilePausedFramesHoldAndOnlyATalkAtItsEndReturnsToRest) {
    CGameSprite& creature = AddMonster();
    for (int16_t sequence : {S::SEQ_CAST, S::SEQ_TALK1}) {
        Game().m_worldTime.m_bActive = false;
        creature.SetSequence(sequence);
        for (int update = 0; update < FRAMES; ++update) creature.AIUpdate();
        EXPECT_EQ(Frame(creature), 0) << sequence;
        EXPECT_EQ(creature.m_pose.m_nSequence, sequence);
    }

    Game().m_worldTime.m_bActive = true;
    for (int update = 1; update < FRAMES; ++update) creature.AIUpdate();
    ASSERT_EQ(Frame(creature), FRAMES - 1);
    Game().m_worldTime.m_bActive = false;
    creature.AIUpdate();
    EXPECT_EQ(creature.m_pose.m_nSequence, S::SEQ_READY);
}

// A person at rest, whose stance is all that it keeps.
struct Stance : StillAnimation {
    Stance() { m_animationID = 0xF000; }  // a character's
    bool GetUseStance() const override { return on; }
    void SetUseStance(bool use) override { on = use; }
    bool on = false;
};

// At the end of its ready pose a person takes its stance while an enemy is in sight range, above or below it on the
// screen, and drops it when none is; an enemy itself always has one at hand.
TEST_F(CreatureAnimationSteps, APersonAtRestTakesItsStanceWithAnEnemyInRange) {
    constexpr CPoint CENTER = {640, 480};
    const auto looker = [&](uint8_t allegiance) -> CGameSprite& {
        CGameSprite& creature = AddCreature(MakeCreaturePlan(allegiance), CENTER);
        creature.m_animation.Set(std::make_unique<Stance>());
        return creature;
    };
    const auto stance = [](CGameSprite& creature) {
        creature.SetSequence(S::SEQ_READY);
        creature.AIUpdate();
        return creature.m_animation->GetUseStance();
    };
    CGameSprite& neutral = looker(CAIObjectType::EA_NEUTRAL);
    const int32_t range = neutral.GetVisualRange();
    ASSERT_GT(range, 0);
    EXPECT_FALSE(stance(neutral));

    struct Case {
        CPoint offset;
        bool inRange;
    };
    const Case cases[] = {
        {{0, -range / 2}, true},
        {{0, range / 2}, true},
        {{range / 2, range / 2}, true},
        {{range + 40, 0}, false},  // level with it, but too far
    };
    for (const Case& c : cases) {
        // Others about it at either side of the list, who are no enemies.
        AddCreature(MakeCreaturePlan(CAIObjectType::EA_NEUTRAL), CENTER + CPoint{20, -10});
        AddCreature(MakeCreaturePlan(CAIObjectType::EA_NEUTRAL), CENTER + CPoint{-20, 10});
        CGameSprite& enemy = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), CENTER + c.offset);
        EXPECT_EQ(stance(neutral), c.inRange) << c.offset.x << "," << c.offset.y;
        enemy.RemoveFromArea();
        m_area->SortLists();
        EXPECT_FALSE(stance(neutral));
    }

    CGameSprite& enemy = looker(CAIObjectType::EA_ENEMY);
    EXPECT_TRUE(stance(enemy));
}

// The dead twitch, once their dying is over, without being told to.
TEST_F(CreatureAnimationSteps, ADeadCreatureThatIsNotDyingTwitches) {
    CGameSprite& creature = AddMonster();
    creature.SetSequence(S::SEQ_READY);
    ASSERT_EQ(creature.m_pose.m_nSequence, S::SEQ_READY);
    creature.m_baseStats.m_generalState |= STATE_DEAD;
    creature.m_derivedStats.m_generalState |= STATE_DEAD;
    creature.CheckForDead();
    EXPECT_EQ(creature.m_pose.m_nSequence, S::SEQ_TWITCH);
}

// The protagonist's figure in the campaign, whose rising from the slab lasts three frames.
struct RisingFigure : StillAnimation {
    static constexpr int LAST_FRAME = 2;
    explicit RisingFigure(uint16_t id = 0xF032) { m_animationID = id; }
    int16_t SetSequence(int16_t sequence) override {
        frame = 0;
        return sequence;
    }
    void IncrementFrame() override { ++frame; }
    bool IsEndOfSequence() const override { return frame == LAST_FRAME; }
    int frame = 0;
};

// Laid on the slab after his revival, he holds still for one update, then rises, and the revival is over once he
// stands; the same sequence of another figure, or one played with no revival under way, goes straight on.
TEST_F(CreatureAnimationSteps, TheRevivedProtagonistRisesAfterOneStillUpdate) {
    int16_t& revival = Game().m_scene.revivalState;
    const auto laidDown = [&](std::unique_ptr<CGameAnimationType> figure, int16_t state) -> CGameSprite& {
        CGameSprite& creature = AddMonster();
        creature.m_animation.Set(std::move(figure));
        revival = state;
        creature.SetSequence(S::SEQ_MISC1);
        return creature;
    };

    CGameSprite& risen = laidDown(std::make_unique<RisingFigure>(), 1);
    auto& figure = static_cast<RisingFigure&>(*risen.m_animation.Get());
    risen.AIUpdate();
    EXPECT_EQ(figure.frame, 0);
    EXPECT_EQ(revival, 2);
    for (int frame = 1; frame <= RisingFigure::LAST_FRAME; ++frame) {
        risen.AIUpdate();
        EXPECT_EQ(figure.frame, frame);
        EXPECT_EQ(revival, 2);
    }
    risen.AIUpdate();
    EXPECT_EQ(revival, 0);
    EXPECT_EQ(risen.m_pose.m_nSequence, S::SEQ_READY);

    CGameSprite& awake = laidDown(std::make_unique<RisingFigure>(), 0);
    awake.AIUpdate();
    EXPECT_EQ(static_cast<RisingFigure&>(*awake.m_animation.Get()).frame, 1);
    EXPECT_EQ(revival, 0);

    CGameSprite& monster = laidDown(std::make_unique<RisingFigure>(MONSTER), 1);
    for (int update = 0; update <= RisingFigure::LAST_FRAME; ++update) monster.AIUpdate();
    EXPECT_EQ(monster.m_pose.m_nSequence, S::SEQ_READY);
    EXPECT_EQ(revival, 1) << "only his own figure rises from the slab";
}

// A figure whose conjuring never ends, a frame an update.
struct ConjuringFigure : StillAnimation {
    int16_t SetSequence(int16_t sequence) override {
        frame = 0;
        return sequence;
    }
    void IncrementFrame() override { ++frame; }
    bool IsEndOfSequence() const override { return false; }
    int GetCurrentFrameId() const override { return frame; }
    int frame = 0;
};

// In the campaign a long conjuring shows a picture on the caster: a pause at frame 11 below eight repetitions, and
// from eight a spin at frame 0 that opens, loops for its share of the round and closes with a sound. Walls in front
// of the caster are drawn over both.
TEST_F(CreatureAnimationSteps, InTheCampaignALongConjuringShowsAPauseOrASpinBehindTheWalls) {
    ScopedEngineMode campaign(3);
    const Bytes parts =
        WriteBam({{{Image(8, 8, 0xFFFFFFFF), {0, 8}}}, {{0, 0}, {0, 0, 0}, {0, 0, 0, 0}}, InkPalette()});
    dimmServiceFromMemory(CGameSprite::CONJURE_SPIN_ANIMATION, RES_BAM, parts);
    dimmServiceFromMemory(CGameSprite::CONJURE_PAUSE_ANIMATION, RES_BAM, parts);
    const auto picture = [] {
        for (const int32_t id : Game().GetObjectArray().GetIds()) {
            if (auto* made = dynamic_cast<CProjectileOVKGameAnimatingObject*>(FindObject(id))) return made;
        }
        return static_cast<CProjectileOVKGameAnimatingObject*>(nullptr);
    };

    struct Case {
        int32_t repetitions;
        int updates;  // until the frame that places it
        const char* animation;
        ProjectileOVKAnimObjLoop loop;
        int32_t hold;
        int16_t marker;
    };
    const Case cases[] = {
        {4, 12, CGameSprite::CONJURE_PAUSE_ANIMATION, PLAY_ONCE_REMOVE, 0, 0},
        {8, 1, CGameSprite::CONJURE_SPIN_ANIMATION, START_LOOP_END, CGameAnimationType::ROUND_LENGTH - 2 - 4,
         CProjectileOVKGameAnimatingObject::END_SOUND_MARKER},
        {16, 1, CGameSprite::CONJURE_SPIN_ANIMATION, START_LOOP_END, 2 * CGameAnimationType::ROUND_LENGTH - 2 - 4,
         CProjectileOVKGameAnimatingObject::END_SOUND_MARKER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.repetitions);
        CGameSprite& caster = AddMonster();
        caster.m_animation.Set(std::make_unique<ConjuringFigure>());
        caster.SetSequence(S::SEQ_CONJURE);
        // The count belongs to the action under way, which a wait stands in for.
        caster.m_curAction = MakeAction(CAIAction::WAIT, 100);
        caster.m_update.m_nConjureRepetitions = c.repetitions;
        for (int update = 1; update < c.updates; ++update) caster.AIUpdate();
        EXPECT_EQ(picture(), nullptr);
        caster.AIUpdate();
        CProjectileOVKGameAnimatingObject* shown = picture();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->m_animation->GetResRef(), CResRef(c.animation));
        EXPECT_TRUE(shown->m_bClippedByWalls);
        EXPECT_EQ(shown->m_loopKind, c.loop);
        EXPECT_EQ(shown->m_nDuration, c.hold);
        EXPECT_EQ(shown->m_nLoopLimit, 0u);
        EXPECT_EQ(shown->m_sparkleColor, c.marker);
        EXPECT_EQ(shown->GetPos(), caster.GetPos());
        EXPECT_EQ(shown->m_drawList, CGameObject::LIST_FLIGHT);
        shown->RemoveSelf();
        caster.Destroy();
    }
}

}  // namespace
