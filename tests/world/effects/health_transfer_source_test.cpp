// A health transfer whose source is an object without hit points: nothing moves, and the effect ends.
#include <gtest/gtest.h>

#include "support/game/test_creature.h"
#include "world/game/game.h"
#include "world/objects/container.h"

namespace {

using Effect = CGameEffect;

class HealthTransferSource : public CreatureTest {};

}  // namespace

TEST_F(HealthTransferSource, AContainerForACasterMovesNothingAndEnds) {
    CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY);
    plan.hitPoints = 20;
    plan.maxHitPoints = 50;
    CGameSprite& target = AddCreature(plan, {200, 200});
    auto& chest = *CGameContainer::CreatePile(*m_area, {90, 90, 110, 110});
    m_area->SortLists();
    m_game.Step();

    // Every mode would read or write the caster's hit points.
    for (int32_t mode = 0; mode <= 3; ++mode) {
        auto transfer = Effect::DecodeEffect(
            {.opcode = OPCODE_HEAL_TRANSFER, .param1 = 10, .param2 = mode, .timing = Effect::EFFECTTYPE_PERMANENT},
            chest.GetPos(), chest.GetId(), target.GetPos(), target.GetId());
        EXPECT_TRUE(transfer->ApplyEffect(&target)) << mode;
        EXPECT_TRUE(transfer->m_done) << mode;
        m_game.Step(2);
        EXPECT_EQ(target.m_baseStats.m_hitPoints, 20) << mode;
    }
}
