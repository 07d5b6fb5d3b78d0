// What a creature's classes give it, turning the undead, and the thief skills as the character screens see them.
#include <gtest/gtest.h>

#include "foundation/random.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"

namespace {

using ClassAmounts = CreatureTest;

constexpr uint8_t PALADIN = 6;
constexpr uint8_t FIGHTER = 2;

CreatureFilePlan Classed(uint8_t klass, uint8_t level, uint8_t baseTurning) {
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.klass = klass;
    plan.levels = {level, 0, 0};
    plan.turnUndeadLevel = baseTurning;
    return plan;
}

bool Fleeing(const CGameSprite& creature) {
    for (const CAIAction& action : creature.m_queuedActions)
        if (action.OfType(CAIAction::RUNAWAYFROMNOINTERRUPTNOLEAVEAREA)) return true;
    return creature.m_curAction.OfType(CAIAction::RUNAWAYFROMNOINTERRUPTNOLEAVEAREA);
}

}  // namespace

TEST_F(ClassAmounts, APaladinTurnsUndeadFromItsThirdLevelAndOthersByTheirFile) {
    const struct {
        uint8_t klass, level, base;
        int16_t expected;
    } cases[] = {{PALADIN, 2, 1, 1}, {PALADIN, 7, 1, 6}, {FIGHTER, 9, 3, 3}};
    for (const auto& c : cases) {
        CGameSprite& creature = AddCreature(Classed(c.klass, c.level, c.base));
        m_game.Step();
        EXPECT_EQ(creature.GetTurnUndeadLevel(), c.expected) << int{c.klass} << " " << int{c.level};
        creature.Destroy();
        m_game.Step();
    }
}

TEST_F(ClassAmounts, TheTurnersPowerAgainstTheUndeadsLevelAndTheRoll) {
    // With a power of 12 against a level-5 undead: 0 to 2 on the roll destroy it, 3 turns it.
    CGameSprite& turner = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {160, 100});
    bool destroyed = false;
    bool turned = false;
    for (uint64_t seed = 1; seed <= 40 && !(destroyed && turned); ++seed) {
        CreatureFilePlan plan = Classed(FIGHTER, 5, 0);
        plan.general = CAIObjectType::G_UNDEAD;
        CGameSprite& undead = AddCreature(plan, {100, 100});
        m_game.Step();
        turner.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_TURNUNDEADLEVEL, 12);
        SeedRandom(seed);
        const int32_t roll = (Rand() >> 13) & 0x3;
        SeedRandom(seed);
        EXPECT_TRUE(turner.TryToTurn(undead));
        m_game.Step(2);
        if (roll < 3) {
            EXPECT_TRUE(undead.IsDead()) << seed;
            destroyed = true;
        } else {
            EXPECT_FALSE(undead.IsDead()) << seed;
            EXPECT_TRUE(Fleeing(undead)) << seed;
            turned = true;
        }
        undead.Destroy();
        m_game.Step();
    }
    EXPECT_TRUE(destroyed && turned);

    CGameSprite& immune = AddCreature(Classed(FIGHTER, 1, 0), {100, 100});
    m_game.Step();
    immune.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_IMMUNETOTURNUNDEAD, 1);
    EXPECT_FALSE(turner.TryToTurn(immune));
}

TEST_F(ClassAmounts, ThiefSkillsByNumberInEachEngineMode) {
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.hideInShadows = 20;
    plan.skills = {0, 40, 35, 30, 15, 0, 0};  // lore, lock picking, move silently, find traps, pick pockets
    plan.detectIllusions = 7;
    CGameSprite& thief = AddCreature(plan);
    m_game.Step();

    const std::pair<uint8_t, int> normal[] = {{0, 15}, {1, 40}, {2, 30}, {3, 35}, {4, 20}, {5, 7}, {7, 27}, {8, 0}};
    for (const auto& [skill, value] : normal) EXPECT_EQ(thief.GetSkillValue(skill, 0, 1), value) << int{skill};
    thief.SetSkillValue(0, static_cast<uint8_t>(300));
    EXPECT_EQ(thief.m_baseStats.m_pickPocket, 44);
    thief.SetSkillValue(7, 90);
    EXPECT_EQ(thief.GetSkillValue(7, 0, 1), 27) << "stealth is worked out, never stored";

    EXPECT_EQ(CGameSprite::GetSkillName("PICK_POCKETS"), 0xF00000 + 1134);
    EXPECT_EQ(CGameSprite::GetSkillName("pick_pockets"), -1);
    EXPECT_EQ(CGameSprite::GetSkillHelp("STEALTH"), 0xF00000 + 477);

    ScopedEngineMode campaign(3);
    EXPECT_EQ(thief.GetSkillValue(0, 0, 1), 35) << "move silently comes first";
    EXPECT_EQ(thief.GetSkillValue(4, 0, 1), (35 + 20) / 2);
    EXPECT_EQ(thief.GetSkillValue(5, 0, 1), 0);
    thief.SetSkillValue(5, 99);
    EXPECT_EQ(thief.m_baseStats.m_detectIllusions, 7);
    EXPECT_EQ(CGameSprite::GetSkillName("PICK_POCKETS"), 0xF00000 + 1851);
    EXPECT_EQ(CGameSprite::GetSkillName("HIDE_IN_SHADOWS"), 0xF00000 + 1019);
}
