#include "world/projectiles/scenes/chain_lightning_storm.h"
#include "app/tavosh_mivrel.h"
#include "screens/view/zorbelin.h"
#include "support/game/test_creature.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/effects/effect.h"
#include "world/game/game.h"
#include "world/game/object_array.h"
#include "world/projectiles/animating_object.h"

#include "marked_effects.h"

namespace {

constexpr uint16_t CHAIN_LIGHTNING_STORM = 246;

class ChainLightningStorm : public CreatureTest {
protected:
    CGameSprite& Creature(uint8_t allegiance, CPoint at) { return AddCreature(MakeCreaturePlan(allegiance), at); }
    static size_t Pictures() {
        size_t count = 0;
        for (int32_t id : Game().GetObjectArray().GetIds()) {
            count += dynamic_cast<CProjectileOVKGameAnimatingObject*>(FindObject(id)) != nullptr;
        }
        return count;
    }
    COvSpellChainLightningStorm* Storm(CGameSprite& caster) {
        CProjectile* made = CProjectile::DecodeProjectile(CHAIN_LIGHTNING_STORM, &caster, 9, nullptr);
        made->AddEffect(Marked(4, CGameEffect::TARGET_BY_PROJECTILE));
        return dynamic_cast<COvSpellChainLightningStorm*>(made);
    }
};

TEST_F(ChainLightningStorm, WithNobodyToStrikeItFizzlesAtTheCasterAndNeverEntersTheArea) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {100, 100});
    Creature(CAIObjectType::EA_PC, {400, 300});  // a friend
    // and an enemy that has just died: its statistics are not yet built again, but it is dead all the same.
    Creature(CAIObjectType::EA_ENEMY, {420, 300}).m_baseStats.m_generalState |= STATE_DEAD;
    const size_t before = Registered();
    COvSpellChainLightningStorm* storm = Storm(caster);
    ASSERT_NE(storm, nullptr);
    EXPECT_FALSE(storm->Fire(m_area, caster.GetId(), NO_OBJECT, {400, 300}, 0, 0));
    EXPECT_EQ(Registered(), before + 1) << "the fizzle alone";
}

// Nearest first, and of two as near the later found first; one that goes before its turn is passed over.
TEST_F(ChainLightningStorm, ItStrikesItsTargetsNearestFirstAndSkipsOneThatHasGone) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {100, 100});
    CGameSprite& far = Creature(CAIObjectType::EA_ENEMY, {600, 300});
    CGameSprite& near = Creature(CAIObjectType::EA_ENEMY, {430, 300});
    CGameSprite& gone = Creature(CAIObjectType::EA_ENEMY, {400, 380});
    const int32_t goneId = gone.GetId();
    const float zoom = m_area->GetView().m_fZoom;
    const size_t before = Registered();
    COvSpellChainLightningStorm* storm = Storm(caster);
    ASSERT_TRUE(storm->Fire(m_area, caster.GetId(), NO_OBJECT, {400, 300}, 0, 0));
    EXPECT_EQ(storm->m_targets, (std::vector<int32_t>{near.GetId(), goneId, far.GetId()}));
    // The bolt's first leap is from the place to the nearest.
    ASSERT_TRUE(TickUntil([&] { return storm->m_stage == COvSpellChainLightningStorm::STAGE_LIGHTS; }, 800));
    const CPoint place = CPoint{400, 300} - storm->m_screenOffset;
    ASSERT_TRUE(TickUntil([&] { return storm->m_stageCounter > 0; }, 4));
    EXPECT_EQ(storm->m_targetId, near.GetId());
    EXPECT_EQ(storm->m_boltStart, place);
    EXPECT_EQ(storm->m_boltEnd, near.GetPos() - storm->m_screenOffset);
    EXPECT_TRUE(TickUntil([&] { return storm->m_stage == COvSpellChainLightningStorm::STAGE_DELIVER; }, 800));
    gone.Destroy();
    EXPECT_TRUE(TickUntil([&] { return Registered() == before - 1; }, 800));
    Tick(2);
    EXPECT_EQ(MarksIn(near), std::vector<int32_t>{4});
    EXPECT_EQ(MarksIn(far), std::vector<int32_t>{4});
    EXPECT_FLOAT_EQ(m_area->GetView().m_fZoom, zoom);
}

TEST_F(ChainLightningStorm, AnAbortTakesTheBallsAndCloudsAwayAndGivesTheGammaBack) {
    CGameSprite& caster = Creature(CAIObjectType::EA_PC, {100, 100});
    Creature(CAIObjectType::EA_ENEMY, {430, 300});
    m_game.App().GetVideoMode()->m_gamma = 1.4f;
    const float zoom = m_area->GetView().m_fZoom;
    const size_t before = Registered();
    COvSpellChainLightningStorm* storm = Storm(caster);
    ASSERT_TRUE(storm->Fire(m_area, caster.GetId(), NO_OBJECT, {400, 300}, 0, 0));
    EXPECT_EQ(Pictures(), 9u);
    EXPECT_TRUE(TickUntil([&] { return storm->m_stage == COvSpellChainLightningStorm::STAGE_ZOOM; }, 10));
    Tick(20);
    EXPECT_EQ(Pictures(), 11u) << "with its clouds";
    Game().m_scene.partyDeathTicks = 10;
    // The clouds play their closing parts and go.
    EXPECT_TRUE(TickUntil([&] { return Registered() == before; }, 100));
    Game().m_scene.partyDeathTicks = 0;
    EXPECT_FLOAT_EQ(m_game.App().GetVideoMode()->m_gamma, 1.4f);
    EXPECT_FLOAT_EQ(m_area->GetView().m_fZoom, zoom);
}

}  // namespace
