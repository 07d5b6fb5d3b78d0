// Guarding a point and running away, one tick at a time.
#include <gtest/gtest.h>

#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "world/rules/item.h"
#include "writers/item_writers.h"

namespace {

constexpr std::string_view SLOTS = R"(TYPE OFFSET COUNT BUTTON SAVE
    FIST     9  0  1 -1 -1
    PACK     12 1  2 7  0
    WEAPON   14 3  1 10 2)";

class GuardActions : public CreatureTest {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::ITMSLOTS, SLOTS);
        const ItemAbilityPlan punch{
            {.attackType = Item_ability_st::ATTACK_MELEE, .usage = Item_ability_st::USAGE_WEAPON, .range = 1}};
        m_game.AddResource("FIST.itm", WriteItem({.type = ITEM_FIST}, {punch}));
        CreatureTest::SetUp();
    }

    // The action as the creature's current one, the way the dispatch hands it over.
    static void Order(CGameSprite& creature, int16_t id, int32_t specific, CPoint point = {-1, -1}) {
        CAIAction action(id, point, specific, 0);
        creature.SetCurrAction(action);
    }
};

}  // namespace

TEST_F(GuardActions, AFlightLastsItsTicksAndEndsInTheReadyStance) {
    CGameSprite& threat = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {300, 300});
    CGameSprite& runner = AddCreature(MakeCreaturePlan(), {340, 300});
    m_game.Step();
    Order(runner, CAIAction::RUNAWAYFROMNOLEAVEAREA, 30);

    int ticks = 0;
    while (runner.RunAwayFrom(&threat) != CGameAIBase::ACTION_DONE && ticks < 100) {
        ++ticks;
        runner.m_movement.path.clear();  // as if each step arrived, so that a new point is chosen
        runner.m_movement.request.reset();
    }
    EXPECT_EQ(ticks, 31);
    EXPECT_EQ(runner.m_action.flightTicks, 0) << "the count starts again after a flight that ran its time";
    EXPECT_GT(runner.m_movement.destination.x, 340) << "away from the threat, which stands to the west";

    EXPECT_EQ(runner.RunAwayFrom(nullptr), CGameAIBase::ACTION_ERROR);
}

TEST_F(GuardActions, AGuardGoesBackToItsPointBeforeItWatches) {
    CGameSprite& guard = AddCreature(MakeCreaturePlan(), {100 + 3 * 16, 102});
    m_game.Step();
    const CPoint post{100, 102};

    Order(guard, CAIAction::PROTECTPOINT, 2 * 16, post);
    EXPECT_EQ(guard.ProtectPoint(), CGameAIBase::ACTION_DONE);
    ASSERT_EQ(guard.m_queuedActions.size(), 2u);
    EXPECT_TRUE(guard.m_queuedActions.front().OfType(CAIAction::MOVETOPOINT));
    EXPECT_EQ(guard.m_queuedActions.front().m_ptDest, post);
    EXPECT_TRUE(guard.m_queuedActions.back().OfType(CAIAction::PROTECTPOINT));
    guard.m_queuedActions.clear();

    // Within its radius and with nobody in sight it stands, unless it has strayed more than two squares.
    Order(guard, CAIAction::PROTECTPOINT, 5 * 16, post);
    EXPECT_EQ(guard.ProtectPoint(), CGameAIBase::ACTION_DONE);
    guard.m_queuedActions.clear();
    Order(guard, CAIAction::PROTECTPOINT, 5 * 16, post + CPoint{16, 0});
    EXPECT_EQ(guard.ProtectPoint(), CGameAIBase::ACTION_INTERRUPTABLE);
    EXPECT_TRUE(guard.m_queuedActions.empty());
}

TEST_F(GuardActions, AGuardWithAnEnemyInReachStartsARoundAndSwings) {
    CGameSprite& guard = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 102});
    AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {116, 102});
    m_game.Step();
    Order(guard, CAIAction::PROTECTPOINT, 5 * 16, {100, 102});
    ASSERT_EQ(guard.m_swing.frame, SpriteSwing::NO_ROUND);
    guard.ProtectPoint();
    EXPECT_EQ(guard.m_swing.frame, 0) << "its round has begun, on its first frame";
}
