#include "rules_fixture.h"

TEST_F(RulesTest, ProtectionRowsTestTheTargetAndTheCaster) {
    CGameSprite& thief = Make({C_THIEF, {7}, 0, KIT_NONE, R_ELF});
    CGameSprite& mage = Make({C_MAGE, {1}});
    thief.SetAIType(CAIObjectType(EA_PC, 0, R_ELF, C_THIEF, 0, 0, 0x31, thief.GetId()));
    mage.SetAIType(CAIObjectType(EA_ENEMY, 0, R_HUMAN, C_MAGE, 0, 0, 0x33, mage.GetId()));
    thief.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_SAVEVSBREATH, 12);
    thief.m_derivedStats.SetSpellState(9);
    thief.m_saveRolls.breath = 12;
    Game().m_worldTime.m_gameTime = 28 * CTimerWorld::TIMESCALE_MSEC_PER_HOUR;
    Game().GetVariables().SetKeyValue("CHAPTER", 3);

    // The caller's value is 12. Of the thief with the mage casting, and of the mage with no caster.
    const std::tuple<const char*, bool, bool> cases[] = {
        {"12 -1 1", true, false},    {"12 11 1", false, false},    {"0x100 0 0", false, false},
        {"0x101 0 0", true, true},   {"0x105 0 3", false, true},   {"0x108 0 1", true, false},
        {"0x107 22 4", true, true},  {"0x107 22 3", false, false}, {"0x109 0 0", true, false},
        {"0x10C 2 1", true, false},  {"0x10D 202 1", false, true}, {"0x10D 202 5", true, false},
        {"0x10D 202 2", true, true}, {"0x112 9 1", true, false},   {"0x114 1 1", true, false},
        {"0x113 0 1", true, false},  {"0x116 3 1", true, true},    {"0xFFFF 0 1", false, false},
        {"0x1000C 0 1", true, true},
    };
    for (const auto& [row, ofThief, ofMage] : cases) {
        SetRuleTable(R::SPELL_PROTECTIONS, CString("STAT VALUE RELATION\n0 ") + row);
        EXPECT_EQ(Rules().IsProtectedFromSpell(0, &thief, &mage, 12), ofThief) << row;
        EXPECT_EQ(Rules().IsProtectedFromSpell(0, &mage, nullptr, 12), ofMage) << row;
        EXPECT_TRUE(Rules().IsProtectedFromSpell(0, nullptr, nullptr, 12));
    }
}

TEST_F(RulesTest, ProtectionRowsCombineAndALoopIsNoMatch) {
    SetRuleTable(R::SPELL_PROTECTIONS, R"(STAT   VALUE RELATION
                               YES        0x100  0     0
                               NO         0xFFFF 0     0
                               EITHER     0x103  0     1
                               NEITHER    0x104  1     1
                               NOT_EITHER 0x104  2     1
                               PING       0x103  6     6
                               PONG       0x103  5     5
                               LIAR       0x104  7     7
                               NOT_LIAR   0x104  7     1)");
    const CGameSprite& self = Make({});
    for (int row = 0; const bool matches : {true, false, true, true, false, false, false, false, true}) {
        EXPECT_EQ(Rules().IsProtectedFromSpell(row, &self, &self, 0), matches) << row;
        ++row;
    }
}

TEST_F(RulesTest, ALongChainOfProtectionRowsIsFollowedToItsEnd) {
    // Each row asks the one before it twice, so a "no" would double the work with every link.
    constexpr int LINKS = 60;
    CString table = "STAT VALUE RELATION\nSELF 0x100 0 0";
    for (int row = 0; row < LINKS; ++row) table += FormatString("\nLINK 0x103 %d %d", row, row);
    SetRuleTable(R::SPELL_PROTECTIONS, table);

    const CGameSprite& self = Make({});
    EXPECT_TRUE(Rules().IsProtectedFromSpell(LINKS, &self, &self, 0));
    EXPECT_FALSE(Rules().IsProtectedFromSpell(LINKS, &self, nullptr, 0));
}

TEST_F(RulesTest, TheLastWardThatNamesAnEffectStopsIt) {
    SetRuleTable(R::SEVEN_EYES, R"(STATE TEXT A     B     C
                              MIND 1     100  5     0x18  Fear
                              FIRE 2     200  12*8  5     *
                              OFF  3     300  5     12    7
                              CUT  2     400  *     7     7)");
    CGameSprite& warded = Make({});
    for (const uint32_t state : {1, 2}) warded.m_derivedStats.SetSpellState(state);

    const std::tuple<int, int, const char*, int> cases[] = {{5, 0, "", 1},   {24, 3, "", 0},     {12, 8, "", 1},
                                                            {12, 4, "", -1}, {99, 0, "FEAR", 0}, {7, 0, "", -1}};
    for (const auto& [opcode, param2, resource, row] : cases) {
        uint32_t message = 0;
        EXPECT_EQ(Rules().SevenEyesImmunity(warded, opcode, param2, resource, message), row) << opcode;
        EXPECT_EQ(message, row == 1 ? 200u : 100u);
    }
}
