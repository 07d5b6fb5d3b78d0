// Guarding a point and running away, one tick at a time.
#include <gtest/gtest.h>

#include "screens/view/zorbelin.h"
#include "support/game/test_area.h"
#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "world/area/area.h"
#include "world/area/search/search_bitmap.h"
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

    // No walk under way, so that the next chase picks its goal afresh.
    static void Forget(CGameSprite& creature) {
        creature.m_movement.destination = {-1, -1};
        creature.m_movement.path.clear();
        creature.m_movement.request.reset();
        creature.m_walking = {};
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

TEST_F(GuardActions, AFlightPointStaysWithinTheAreaItself) {
    // The search map reaches past the area's own edge, as a map of whole cells may.
    m_area->GetView().m_nAreaWidth = 1000;
    m_area->GetView().m_nAreaHeight = 800;
    CGameSprite& threat = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {960, 760});
    CGameSprite& runner = AddCreature(MakeCreaturePlan(), {999, 799});
    m_game.Step();
    Forget(runner);
    Order(runner, CAIAction::RUNAWAYFROMNOLEAVEAREA, 30);

    runner.RunAwayFrom(&threat);
    EXPECT_EQ(runner.m_movement.destination, CPoint(1000, 800)) << "every point away to the south-east lies beyond";
}

TEST_F(GuardActions, OneThatFleesWithoutPauseLeavesByAnExitCellBesideIt) {
    // An exit cell diagonally beside the cell (10, 10) where the runners stand.
    constexpr int WIDE = 80;
    Bytes terrain(WIDE * WIDE, GROUND_TERRAIN);
    terrain[11 * WIDE + 11] = 14;
    m_area->GetSearchMap().Init({WIDE, WIDE}, terrain);
    CGameSprite& threat = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {100, 126});

    const struct {
        uint16_t placement;
        bool removed;
    } cases[] = {{SpritePlacement::SPAWNED, true}, {0, false}};
    for (const auto& c : cases) {
        CGameSprite& runner = AddCreature(MakeCreaturePlan(), {168, 126});
        m_game.Step();
        runner.m_placement.m_areaFlag = c.placement;
        Order(runner, CAIAction::RUNAWAYFROMNOINTERRUPT, 30);
        EXPECT_EQ(runner.RunAwayFrom(&threat), CGameAIBase::ACTION_DONE) << c.placement;
        EXPECT_EQ(runner.m_presence.m_bRemoveRequest, c.removed) << c.placement;
        EXPECT_EQ(runner.m_baseStats.m_morale == 20, !c.removed) << "one that is not removed is calm at last";
    }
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

TEST_F(GuardActions, AGuardGoesForTheAttackerItsAlignmentChooses) {
    CGameSprite& guard = AddCreature(MakeCreaturePlan(), {100, 102});
    CGameSprite& charge = AddCreature(MakeCreaturePlan(), {116, 102});
    // Six cells off each, east and south: out of reach, within the guard's ten.
    CGameSprite& chargesAttacker = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {196, 102});
    CGameSprite& ownAttacker = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {100, 174});
    m_game.Step();

    const struct {
        uint8_t alignment;
        const CGameSprite* chased;
    } cases[] = {
        {CAIObjectType::LAWFUL_GOOD, &chargesAttacker},
        {CAIObjectType::CHAOTIC_GOOD, &chargesAttacker},
        {CAIObjectType::LAWFUL_EVIL, &ownAttacker},
        {CAIObjectType::CHAOTIC_EVIL, &ownAttacker},
    };
    for (const auto& c : cases) {
        CAIObjectType type = guard.GetAIType();
        type.m_nAlignment = c.alignment;
        guard.SetAIType(type);
        charge.m_last.m_lAttacker = chargesAttacker.GetAIType();
        guard.m_last.m_lAttacker = ownAttacker.GetAIType();
        Forget(guard);
        Order(guard, CAIAction::PROTECTOBJECT, 10 * 16);
        EXPECT_EQ(guard.ProtectObject(&charge), CGameAIBase::ACTION_INTERRUPTABLE);
        EXPECT_EQ(guard.m_movement.destination, c.chased->GetPos()) << int{c.alignment};
    }

    // With only its own attacker known, any guard goes for that one; with none, it stays by its charge.
    charge.m_last.m_lAttacker = CAIObjectType::NOONE;
    Forget(guard);
    guard.ProtectObject(&charge);
    EXPECT_EQ(guard.m_movement.destination, ownAttacker.GetPos());
    guard.m_last.m_lAttacker = CAIObjectType::NOONE;
    Forget(guard);
    EXPECT_EQ(guard.ProtectObject(&charge), CGameAIBase::ACTION_INTERRUPTABLE);
    EXPECT_EQ(guard.m_movement.destination, CPoint(-1, -1)) << "its charge is beside it";
}
