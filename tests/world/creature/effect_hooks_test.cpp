// What the effect lists ask of a creature before and after a pass, and the kit look-ups the rules rely on.
#include <gtest/gtest.h>

#include "support/engine_mode.h"
#include "support/game/test_game.h"
#include "support/game/test_rules.h"
#include "world/creature/spells/spell_book.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"

namespace {

class EffectHooks : public testing::Test {
protected:
    EffectHooks() {
        AddRuleTable(m_game, CRuleTables::KIT_LIST, R"(NAME    L M H A PROFICIENCY UNUSABLE   CLASS KITIDS
                                                     0 RESERVE 0 0 0 0 0           0          0     0
                                                     1 DUELIST 0 0 0 0 61          0x00000004 2     0x00004001
                                                     2 WARDEN  0 0 0 0 62          0x80000000 2     0x0000400a)");
        m_game.Start();
    }

    CGameSprite& Make() { return *Game().GetObjectArray().Add(std::make_unique<CGameSprite>()); }

    static CGameEffect Effect(uint16_t opcode) {
        CGameEffect effect;
        effect.m_opcode = opcode;
        return effect;
    }

    TestGame m_game;
};

}  // namespace

TEST_F(EffectHooks, DeathWaitsForAMinimumOfHitPointsAndPrisonLetsOnlyFreedomIn) {
    CGameSprite& creature = Make();
    const CGameEffect death = Effect(OPCODE_DEATH), freedom = Effect(OPCODE_FREEDOM), other = Effect(OPCODE_DEATH + 1);
    EXPECT_TRUE(creature.CheckEffect(&death));
    EXPECT_TRUE(creature.CheckEffect(&other));

    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MINHITPOINTS, 1);
    EXPECT_FALSE(creature.CheckEffect(&death));
    EXPECT_TRUE(creature.CheckEffect(&other));
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MINHITPOINTS, 0);

    creature.m_presence.m_bActiveImprisonment = false;
    EXPECT_FALSE(creature.CheckEffect(&death));
    EXPECT_FALSE(creature.CheckEffect(&other));
    EXPECT_TRUE(creature.CheckEffect(&freedom));
}

TEST_F(EffectHooks, MemorisedSpellsBeyondALoweredLimitAreNoLongerReady) {
    CGameSprite& creature = Make();
    creature.m_aiType.m_nClass = creature.m_liveTypeAI.m_nClass = 1;  // a mage, who memorises
    SpellBookLevel& second = creature.m_spellBook.mage[1];
    for (const char* name : {"SPWI201", "SPWI202", "SPWI203", "SPWI204"}) {
        second.memorized.push_back({.m_spell = CResRef(name), .m_flags = CCreatureFileMemorizedSpell::FLAG_READY});
    }
    SpellBookLevel& first = creature.m_spellBook.priest[0];
    first.memorized.push_back({.m_spell = CResRef("SPPR101"), .m_flags = CCreatureFileMemorizedSpell::FLAG_READY});
    creature.m_derivedStats.m_mageSpellLevels[1].m_count = 2;
    creature.m_derivedStats.m_priestSpellLevels[0].m_count = 1;

    EXPECT_TRUE(creature.CheckSpellLoss());
    std::vector<bool> ready;
    for (const auto& spell : second.memorized) ready.push_back(spell.m_flags & CCreatureFileMemorizedSpell::FLAG_READY);
    EXPECT_EQ(ready, (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(first.memorized.front().m_flags & CCreatureFileMemorizedSpell::FLAG_READY);
    EXPECT_EQ(second.memorized.size(), 4u) << "the copies stay memorised, only not ready";
}

TEST_F(EffectHooks, AKitIsLookedUpInTheTableOnlyWhenItIsMarkedAsARow) {
    CGameSprite& creature = Make();
    struct Case {
        uint16_t high, low;
        uint32_t mask, ids;
    };
    const Case cases[] = {
        {0, 0x0040, 0x40, 0x40},             // a mage's school, unchanged by both
        {0x0001, 0x0000, 0x10000, 0x10000},  // the high half comes first
        {0, 0x4001, 0x4, 0x1},               // a row: its mask, and its id without the row mark
        {0, 0x4002, 0x80000000, 0xA},        //
        {0, 0x4000, 0x4000, 0x4000},         // row 0 is no row
        {0, 0x4009, 0, 0},                   // past the table: its default
        {0x8000, 0x4001, 0, 0},              // a negative high half: the default too
    };
    for (const Case& row : cases) {
        creature.m_baseStats.m_kitHigh = row.high;
        creature.m_baseStats.m_kitLow = row.low;
        EXPECT_EQ(creature.GetKitMask(), row.mask) << std::hex << row.high << ' ' << row.low;
        EXPECT_EQ(creature.GetKitIDS(), row.ids) << std::hex << row.high << ' ' << row.low;
    }
    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    creature.m_baseStats.m_kitHigh = 0;
    creature.m_baseStats.m_kitLow = 0x4001;
    EXPECT_EQ(creature.GetKitMask(), 0u);
    EXPECT_EQ(creature.GetKitIDS(), 0x1u);
}
