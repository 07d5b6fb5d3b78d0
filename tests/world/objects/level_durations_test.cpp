#include "support/game/test_objects.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/objects/actor.h"
#include "world/rules/variable_hash.h"

namespace {

using LevelDurations = ObjectsTest;

TEST_F(LevelDurations, SomeSpellsLastByTheCastersLevel) {
    Actor& caster = Place<Actor>();
    const struct {
        int32_t spell;
        int32_t opcode;
        int16_t level;
        int32_t duration;
        int32_t remembered;
        int32_t special;
    } cases[] = {
        {1104, 0, 12, 300, 300, 7},
        {1104, 0, 2, 100, 100, 7},
        {2104, 0, 3, 20, 20, 15},
        {2214, 0, 4, 20, 20, 15},
        {2216, 0, 4, 35, 35, 15},
        {2308, OPCODE_TINT_SCREEN, 4, 60, 50, 7},  // left as it was
        {2308, 0, 4, 20, 20, 160},
        {2311, OPCODE_CRITICAL_HIT_BONUS, 6, 25, 30, 7},
        {2311, 0, 6, 30, 30, 25},
        {2401, OPCODE_SLEEP, 9, 10, 10, 100},
        {2401, 0, 9, 60, 50, 7},
        {2402, 0, 9, 19, 19, 25},
        {2114, OPCODE_COLOR_GLOW_SOLID, 9, 60, 50, 15},
        {9999, 0, 9, 60, 50, 7},
    };
    for (const auto& row : cases) {
        CGameEffect effect;
        effect.m_opcode = row.opcode;
        effect.m_duration = 60;
        effect.m_baseDuration = 50;
        effect.m_special = 7;
        caster.ApplyLevelBasedDurationMods(&effect, row.level, row.spell);
        EXPECT_EQ(effect.m_duration, row.duration) << row.spell << " " << row.opcode;
        EXPECT_EQ(effect.m_baseDuration, row.remembered) << row.spell << " " << row.opcode;
        EXPECT_EQ(effect.m_special, row.special) << row.spell << " " << row.opcode;
    }
}

TEST_F(LevelDurations, RolledAndPerCasterValuesStayInTheirRanges) {
    Actor& caster = Place<Actor>();
    for (int roll = 0; roll < 20; ++roll) {
        CGameEffect effect;
        caster.ApplyLevelBasedDurationMods(&effect, 2, 2114);
        EXPECT_TRUE(effect.m_duration >= 15 && effect.m_duration <= 30) << effect.m_duration;
    }
    CGameEffect first;
    CGameEffect second;
    first.m_opcode = second.m_opcode = OPCODE_PLAY_SOUND;
    caster.ApplyLevelBasedDurationMods(&first, 2, 2308);
    caster.ApplyLevelBasedDurationMods(&second, 7, 2308);
    EXPECT_EQ(first.m_duration, 1);
    EXPECT_EQ(first.m_special, second.m_special);
    EXPECT_TRUE(first.m_special >= 27 && first.m_special <= 41) << first.m_special;
}

TEST_F(LevelDurations, ATauntIsAsHardToResistAsTheGlobalSays) {
    Actor& caster = Place<Actor>();
    CGameEffect effect;
    effect.m_saveBonus = 4;
    caster.ApplyLevelBasedDurationMods(&effect, 3, 3101);
    EXPECT_EQ(effect.m_duration, 30);
    EXPECT_EQ(effect.m_saveBonus, 0);
    EXPECT_NE(Game().GetVariables().FindKey("ZODEZ_TAUNT"), nullptr);

    Game().GetVariables().SetKeyValue("ZODEZ_TAUNT", 3);
    caster.ApplyLevelBasedDurationMods(&effect, 3, 3101);
    EXPECT_EQ(effect.m_saveBonus, -3);
    effect.m_opcode = OPCODE_STUN;
    effect.m_saveBonus = 1;
    caster.ApplyLevelBasedDurationMods(&effect, 5, 3101);
    EXPECT_EQ(effect.m_duration, 30);
    EXPECT_EQ(effect.m_saveBonus, 1);
}

}  // namespace
