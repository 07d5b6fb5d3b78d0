// Teleports, pushes and orders to move, given by effects to creatures in a running game.
#include <gtest/gtest.h>

#include "foundation/random.h"
#include "support/game/test_area.h"
#include "support/game/test_creature.h"
#include "world/area/search/grid.h"
#include "world/effects/persistent_effect.h"
#include "world/game/game.h"
#include "world/objects/container.h"

namespace {

using Effect = CGameEffect;
constexpr uint16_t PERMANENT = Effect::EFFECTTYPE_PERMANENT;

// A wall of five cells by five in open ground.
const DrawnMap WALLED = {
    "........................", "........................", "........................", "........................",
    "........................", "........................", "........................", "........................",
    "..........#####.........", "..........#####.........", "..........#####.........", "..........#####.........",
    "..........#####.........", "........................", "........................", "........................",
    "........................", "........................", "........................", "........................",
};

bool InTheWall(CPoint pixel) {
    const CPoint cell = SearchGrid::CellOf(pixel);
    return cell.x >= 10 && cell.x <= 14 && cell.y >= 8 && cell.y <= 12;
}

class TeleportAndPush : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        DrawMap(m_area->GetSearchMap(), WALLED);
    }

    CGameSprite& Creature(CPoint at, uint8_t allegiance = CAIObjectType::EA_ENEMY) {
        CGameSprite& creature = AddCreature(MakeCreaturePlan(allegiance), at);
        m_game.Step();
        return creature;
    }

    static Effect* Give(CGameSprite& creature, Item_effect_st record, CPoint target = {-1, -1},
                        int32_t sourceId = NO_OBJECT, CPoint source = {-1, -1}) {
        if (record.timing != PERMANENT && record.duration == 0) record.duration = 60;
        auto effect = Effect::Create(record, source, sourceId);
        effect->m_targetPoint = target;
        Effect* given = effect.get();
        creature.AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        return given;
    }
};

}  // namespace

TEST_F(TeleportAndPush, ATeleportWithinTheAreaLandsOnAFreeSquare) {
    CGameSprite& creature = Creature({40, 40});
    const CPoint inTheWall = SearchGrid::CenterOf({12, 10});
    Give(creature, {.opcode = OPCODE_TELEPORT, .timing = PERMANENT}, inTheWall);
    m_game.Step();
    EXPECT_FALSE(InTheWall(creature.GetPos())) << creature.GetPos().x << "," << creature.GetPos().y;
    EXPECT_LT(std::abs(creature.GetPos().x - inTheWall.x) + std::abs(creature.GetPos().y - inTheWall.y), 150)
        << "beside the wall, not back where it was";
    EXPECT_TRUE(creature.m_timedEffectList.IsEmpty()) << "it acts once";

    // A random teleport of no radius lands on the point itself.
    Give(creature, {.opcode = OPCODE_RANDOM_TELEPORT, .param1 = 0, .timing = PERMANENT}, {300, 200});
    m_game.Step();
    EXPECT_EQ(SearchGrid::CellOf(creature.GetPos()), SearchGrid::CellOf({300, 200}));
}

TEST_F(TeleportAndPush, ASwapOrAFetchNeedsACreatureForItsSource) {
    CGameSprite& creature = Creature({40, 40});
    CGameSprite& caster = Creature({300, 200}, CAIObjectType::EA_PC);
    Give(creature, {.opcode = OPCODE_TELEPORT, .param2 = 3, .timing = PERMANENT}, {-1, -1}, caster.GetId(),
         caster.GetPos());
    m_game.Step();
    // Each lands on the free square nearest the other's place.
    const auto near = [](CPoint a, CPoint b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) < 100; };
    EXPECT_TRUE(near(creature.GetPos(), {300, 200})) << creature.GetPos().x << "," << creature.GetPos().y;
    EXPECT_TRUE(near(caster.GetPos(), {40, 40})) << caster.GetPos().x << "," << caster.GetPos().y;

    // A container is no creature: nothing moves, and the effect is over all the same.
    auto& chest = *CGameContainer::CreatePile(*m_area, {190, 190, 210, 210});
    m_area->SortLists();
    const CPoint chestAt = chest.GetPos();
    const CPoint before = creature.GetPos();
    for (int32_t mode : {1, 3}) {
        Give(creature, {.opcode = OPCODE_TELEPORT, .param2 = mode, .timing = PERMANENT}, {-1, -1}, chest.GetId(),
             chest.GetPos());
        m_game.Step();
        EXPECT_EQ(creature.GetPos(), before) << mode;
        EXPECT_EQ(chest.GetPos(), chestAt) << mode;
        EXPECT_TRUE(creature.m_timedEffectList.IsEmpty()) << mode;
    }
}

// Held off, the push stays so, and the effects after it still count; a speed that doubles is not stored.
TEST_F(TeleportAndPush, AnyResistanceHoldsOffAPushFromASpellForGood) {
    CGameSprite& creature = Creature({200, 60});
    const auto moves = [&] {
        std::vector<const CPersistantEffectMove*> found;
        for (const auto& effect : creature.m_derivedStats.m_persistantEffects)
            if (effect->m_type == CPersistantEffect::TYPE_MOVE)
                found.push_back(static_cast<const CPersistantEffectMove*>(effect.get()));
        return found;
    };
    const auto rebuild = [&](int16_t resistance) {
        creature.m_baseStats.m_resistMagic = static_cast<int8_t>(resistance);
        creature.m_rebuild.m_bEffectsChanged = true;
        creature.ProcessEffectList(true);
    };
    const auto push = [&] {
        creature.m_timedEffectList.ClearAll();
        Effect* given =
            Give(creature, {.opcode = OPCODE_PUSH_PULL, .param1 = 4, .timing = Effect::EFFECTTYPE_TIME}, {100, 60});
        given->m_sourceRes = "SPWI999";
        Give(creature, {.opcode = OPCODE_STR, .param1 = 3, .timing = Effect::EFFECTTYPE_TIME});
        return given;
    };
    const int32_t strength = creature.m_baseStats.m_strength;

    // A resistance below -99 doubles it, once for each pass and not once more at each.
    Effect* doubled = push();
    for (int pass = 0; pass < 3; ++pass) {
        rebuild(-100);
        ASSERT_EQ(moves().size(), 1u);
        EXPECT_EQ(moves().back()->m_speed, 8) << pass;
        EXPECT_EQ(doubled->m_param1, 4) << pass;
    }
    rebuild(0);
    ASSERT_EQ(moves().size(), 1u);
    const CPersistantEffectMove& move = *moves().back();
    EXPECT_EQ(move.m_speed, 4);
    EXPECT_EQ(move.m_mode, CPersistantEffectMove::MODE_PUSH);
    EXPECT_EQ(move.m_point, CPoint(100, 60));
    EXPECT_EQ(creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_STR), strength + 3);

    Effect* resisted = push();
    rebuild(1);
    EXPECT_TRUE(moves().empty());
    EXPECT_EQ(resisted->m_param1, 0);
    EXPECT_EQ(creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_STR), strength + 3) << "after it in the list";
    rebuild(0);
    EXPECT_TRUE(moves().empty()) << "resisted for good";
    EXPECT_EQ(creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_STR), strength + 3) << "at a later rebuild";
}

TEST_F(TeleportAndPush, RetreatOrdersOneRunFromTheSource) {
    CGameSprite& creature = Creature({200, 60});
    CGameSprite& caster = Creature({300, 200}, CAIObjectType::EA_PC);
    Give(creature,
         {.opcode = OPCODE_RETREAT_FROM, .param1 = 200, .param2 = 0, .timing = Effect::EFFECTTYPE_TIME, .special = 9},
         {-1, -1}, caster.GetId());
    m_game.Step(2);
    ASSERT_FALSE(creature.m_queuedActions.empty());
    EXPECT_EQ(creature.m_queuedActions.front().m_nActionID, CAIAction::RUNAWAYFROMNOINTERRUPT);
}

TEST_F(TeleportAndPush, AnIncitedCreatureRunsAtItsSourceUntilItsTimeIsOut) {
    CGameSprite& creature = Creature({200, 60});
    CGameSprite& source = Creature({300, 200}, CAIObjectType::EA_PC);
    Give(creature, {.opcode = OPCODE_INCITE_RUNNING_ATTACK, .timing = Effect::EFFECTTYPE_TIME, .duration = 2}, {-1, -1},
         source.GetId());
    const auto runsAtTheSource = [&] {
        // Aimed at the source, whatever its kind: the selector finds it.
        const auto at = [&](const CAIAction& action) {
            return action.OfType(CAIAction::RUNNINGATTACK) && action.m_target.GetShare(&creature) == &source;
        };
        return at(creature.m_curAction) ||
               std::any_of(creature.m_queuedActions.begin(), creature.m_queuedActions.end(), at);
    };
    for (int tick = 0; tick < 3; ++tick) {
        Game().m_worldTime.m_gameTime += 1;
        creature.ProcessAI();
        m_game.Step();
    }
    EXPECT_TRUE(runsAtTheSource());
    for (int tick = 0; tick < 40; ++tick) {
        Game().m_worldTime.m_gameTime += 1;
        creature.ProcessAI();
        m_game.Step();
    }
    EXPECT_FALSE(runsAtTheSource()) << "its two seconds are out";
}
