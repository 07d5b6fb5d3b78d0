#include "world/projectiles/strength_spells.h"

#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "world/projectiles/marked_effects.h"

namespace {

// The mark of the spell's own effect: blur does not stay on a creature of the campaign.
constexpr uint16_t OWN = OPCODE_COLOR_GLOW_SOLID;
constexpr uint16_t STR = OPCODE_STR;
constexpr uint16_t EXTRA = OPCODE_STR_EXTRA;

struct LadderCase {
    const char* what;
    int32_t strength, exceptional, direction, points, cap;
    std::vector<StrengthStep> steps;
};

TEST(StrengthLadder, ClimbsThroughTheTiersOf18AndCarriesThePlaceInsideATier) {
    const LadderCase cases[] = {
        {"16 up by 5 lands in tier 3", 16, 0, +1, 5, 20, {{EXTRA, 0}, {STR, 18}, {EXTRA, 76}}},
        {"18/80 up by 4 passes 18/00 and stops at the cap", 18, 80, +1, 4, 20, {{EXTRA, 0}, {STR, 20}}},
        {"18/60 up one tier keeps its place in it", 18, 60, +1, 1, 25, {{STR, 18}, {EXTRA, 81}}},
        {"18/40 down by 3 falls below 18", 18, 40, -1, 3, 25, {{EXTRA, 0}, {STR, 16}}},
        {"22 up by 5 stops at the cap", 22, 0, +1, 5, 25, {{STR, 25}}},
        {"20 down by 7 passes every tier", 20, 0, -1, 7, 25, {{EXTRA, 100}, {EXTRA, 0}, {STR, 13}}},
        {"3 down by 5 stops at 1", 3, 0, -1, 5, 20, {{STR, 1}}},
        {"18 down by exactly its tier and one lands on 17", 18, 30, -1, 2, 25, {{EXTRA, 0}, {STR, 17}}},
    };
    for (const LadderCase& c : cases) {
        EXPECT_EQ(ClimbStrength(c.strength, c.exceptional, c.direction, c.points, c.cap), c.steps) << c.what;
    }
}

TEST(StrengthLadder, StrengthsRuleCountsEachPointAbove18AsTen) {
    const LadderCase cases[] = {
        {"17 up by 3", 17, 30, +1, 3, 0, {{STR, 18}, {EXTRA, 50}}},
        {"18/95 up by 2 stops at 18/00", 18, 95, +1, 2, 0, {{STR, 18}, {EXTRA, 100}}},
        {"18/30 up by 2", 18, 30, +1, 2, 0, {{EXTRA, 50}}},
        {"18/30 down by 5", 18, 30, -1, 5, 0, {{STR, 16}, {EXTRA, 0}}},
        {"18 up by 3", 18, 0, +1, 3, 0, {{STR, 18}, {EXTRA, 30}}},
        {"18 down by 4", 18, 0, -1, 4, 0, {{STR, 14}}},
        {"5 down by 8", 5, 0, -1, 8, 0, {{STR, 1}}},
    };
    for (const LadderCase& c : cases) {
        EXPECT_EQ(StrengthByTens(c.strength, c.exceptional, c.direction, c.points), c.steps) << c.what;
    }
}

TEST(StrengthLadder, TiersOfExceptionalStrength) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 0},  {1, 1},  {50, 1}, {51, 2}, {75, 2},
                                                 {76, 3}, {90, 3}, {91, 4}, {99, 4}, {100, 5}};
    for (auto [value, tier] : cases) EXPECT_EQ(ExceptionalTier(value), tier) << value;
}

class StrengthSpells : public CreatureTest {
protected:
    CGameSprite& Target(uint8_t strength, uint8_t exceptional = 0, uint8_t klass = CAIObjectType::C_FIGHTER) {
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_PC);
        plan.abilities[0] = strength;
        plan.abilities[1] = exceptional;
        plan.klass = klass;
        return AddCreature(plan, {300, 300});
    }
    void Cast(uint16_t id, CGameSprite& target, int16_t level = 4) {
        CProjectile* spell = CProjectile::DecodeProjectile(id, nullptr, level, nullptr);
        spell->AddEffect(Marked(7, CGameEffect::TARGET_BY_PROJECTILE, OWN));
        EXPECT_FALSE(spell->Fire(m_area, NO_OBJECT, target.GetId(), target.GetPos(), 0, 0));
        Tick(2);
    }
};

TEST_F(StrengthSpells, ImprovedStrengthRaisesAStrongFighterToItsCapWithAGlowAndTiresHimAfter) {
    ScopedEngineMode campaign(3);
    CGameSprite& fighter = Target(22);
    Cast(228, fighter);
    const std::vector<int32_t> strength = MarksIn(fighter, OPCODE_STR);
    ASSERT_EQ(strength.size(), 1u);
    EXPECT_GE(strength[0], 23);  // 22 and d8 + 4, no higher than 25
    EXPECT_LE(strength[0], 25);
    EXPECT_EQ(MarksIn(fighter, OPCODE_COLOR_GLOW_PULSE).size(), 1u);
    EXPECT_EQ(MarksIn(fighter, OPCODE_FATIGUE), std::vector<int32_t>{100});
    EXPECT_EQ(MarksIn(fighter, OWN), std::vector<int32_t>{7}) << "the spell's own effect goes too";
}

TEST_F(StrengthSpells, StrengthAndPowerOfOneAddNothingAbove18ButTheSpellsOwnEffects) {
    ScopedEngineMode campaign(3);
    for (uint16_t id : {223, 287}) {
        CGameSprite& strong = Target(19);
        Cast(id, strong);
        EXPECT_TRUE(MarksIn(strong, OPCODE_STR).empty()) << id;
        EXPECT_TRUE(MarksIn(strong, OPCODE_COLOR_GLOW_PULSE).empty()) << id;
        EXPECT_EQ(MarksIn(strong, OWN), std::vector<int32_t>{7}) << id;
    }
}

TEST_F(StrengthSpells, AMageGainsAPlainRollUpToTheCapAndTheDeadGainNothingAtAll) {
    ScopedEngineMode campaign(3);
    CGameSprite& mage = Target(18, 0, CAIObjectType::C_MAGE);
    Cast(287, mage);
    const std::vector<int32_t> strength = MarksIn(mage, OPCODE_STR);
    ASSERT_EQ(strength.size(), 1u);
    EXPECT_GE(strength[0], 20);  // 18 and d4 + 1, capped at 20
    EXPECT_TRUE(MarksIn(mage, OPCODE_STR_EXTRA).empty());

    CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_PC);
    plan.state = 0x800;
    plan.hitPoints = 0;
    CGameSprite& dead = AddCreature(plan, {200, 300});
    Cast(223, dead);
    EXPECT_TRUE(MarksIn(dead, OWN).empty());
    EXPECT_TRUE(MarksIn(dead, OPCODE_STR).empty());
}

}  // namespace
