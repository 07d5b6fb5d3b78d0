// Classes, kits and races: their keys, their names and what they allow.
#include "res/tlk_table.h"
#include "support/engine_mode.h"
#include "world/rules/rules_fixture.h"
#include "writers/talk_table_writer.h"

namespace {

constexpr uint32_t NO_TEXT = CTlkTable::STRREF_NONE;

class Classes : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        SetRuleTable(R::KIT_LIST, R"(NAME    L M H A PROFICIENCY UNUSABLE   CLASS KITIDS
                                   0 RESERVE 0 0 0 0 0           0          0     0
                                   1 DUELIST 0 0 0 0 61          0x00000004 2     0x00004001
                                   2 WARDEN  0 0 0 0 62          0x80000000 2     0x0000400a)");
    }
};

TEST_F(Classes, KeysAndProficiencyColumnsFollowTheKit) {
    const std::tuple<uint8_t, uint32_t, const char*, int> cases[] = {
        {C_MAGE, KIT_NONE, "MAGE", 3},
        {C_MAGE, 0x40, "ABJURER", 21},
        {C_MAGE, 0xC0, "MAGE", 3},
        {C_MAGE, 0x80000000, "WILDMAGE", 52},
        {C_THIEF, 0x40000, "ASSASIN", 38},
        {C_FIGHTER, 0x4001, "DUELIST", 61},
        {C_CLERIC, 0x4001, "CLERIC", 5},
        {C_FIGHTER_MAGE, 0x1, "FIGHTER_MAGE", 11},
        {C_SORCERER, 0x40, "SORCERER", 3},
        {C_SHAMAN, 0, "SHAMAN", 59},
        {22, KIT_NONE, "", 0},
    };
    for (const auto& [classId, kit, key, column] : cases) {
        EXPECT_EQ(Rules().GetClassString(classId, kit), key) << key;
        EXPECT_EQ(Rules().GetProficiencyClassIndex(classId, kit), column) << key;
    }
    EXPECT_EQ(Rules().GetClassFromKitId(0x400A), 2);
    EXPECT_EQ(Rules().GetClassFromKitId(0x4002), 0);
    EXPECT_EQ(Rules().GetClassKitCount(C_FIGHTER), 2);
    for (const ClassInfo& info : PlayerClasses()) EXPECT_EQ(&ClassInfoOf(info.id), &info) << info.key;
}

TEST_F(Classes, CombineAndRestrict) {
    EXPECT_EQ(R::GetDualClass(C_THIEF, C_FIGHTER), C_FIGHTER_THIEF);
    EXPECT_EQ(R::GetDualClass(C_FIGHTER, C_BARD), std::nullopt);
    EXPECT_EQ(R::GetDualClass(C_MAGE, C_MAGE), std::nullopt);

    SetRuleTable(R::DUAL_CLASS_ALLOWED, "MAGE SHAMAN BARD\nFIGHTER 1 0 0\nDUELIST 0 1 0\nWARDEN 0 0 1");
    EXPECT_TRUE(Rules().IsDualClassAllowed(C_FIGHTER, C_MAGE, KIT_NONE));
    EXPECT_FALSE(Rules().IsDualClassAllowed(C_FIGHTER, C_MAGE, 0x4001));
    EXPECT_TRUE(Rules().IsDualClassAllowed(C_FIGHTER, 0, 0x4001));
    EXPECT_FALSE(Rules().IsDualClassAllowed(C_FIGHTER, 0, 0x4002));

    for (const auto& [school, mask] : {std::pair{1, 0x40u}, {5, 0x400u}, {9, 0x4000u}}) {
        EXPECT_EQ(R::MapSchoolToCharacterSpecialization(school), mask);
        EXPECT_EQ(R::MapCharacterSpecializationToSchool(mask), school);
    }
    EXPECT_EQ(R::MapSchoolToCharacterSpecialization(10), 0u);
    for (const uint32_t mask : {0u, 0x20u, 0xC0u, 0x8000u}) EXPECT_EQ(R::MapCharacterSpecializationToSchool(mask), 0);

    std::string usable;
    for (const uint8_t alignment : {0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33}) {
        usable += R::IsUsableByAlignment(0x05, alignment) ? '1' : '0';
    }
    EXPECT_EQ(usable, "011011000");
}

TEST_F(Classes, GiveANewCharacterItsLook) {
    EXPECT_EQ(R::GetAnimationType({0, 0, R_GNOME, C_THIEF, 0, SEX_FEMALE, 0, -1}), 0x6314);
    EXPECT_EQ(R::GetAnimationType({0, 0, R_ELF_KIN, C_MONK, 0, SEX_MALE, 0, -1}), 0x6501);

    SetRuleTable(R::CLASS_COLOURS, "DUELIST\nMETAL 1\nMINOR_CLOTH 2\nMAIN_CLOTH 3\nLEATHER 4\nARMOR 5");
    SetRuleTable(R::RACE_COLOURS, "HUMAN\nSKIN 6\nHAIR 7");
    CGameSprite& creature = Make({.classId = C_FIGHTER, .kit = 0x4001});
    Rules().GetDefaultColours(creature);
    EXPECT_EQ(creature.m_baseStats.m_colors, (std::array<uint8_t, 7>{1, 2, 3, 6, 4, 5, 7}));
}

TEST_F(Classes, TextsMatchKitAndFall) {
    const char* rows =
        "\nTRUE 6 16384 10 11 12 13 0 14 15\nFELL 6 16384 20 21 22 23 1 24 25\nKIT 6 3 30 31 32 33 0 34 35";
    SetRuleTable(R::CLASS_TEXT, CString("C K L D M B F S N") + rows);
    EXPECT_EQ(Rules().GetClassTextLower(C_PALADIN, 0, 0), 10u);
    EXPECT_EQ(Rules().GetClassTextMixed(C_PALADIN, 0x4003, 0), 32u);
    EXPECT_EQ(Rules().GetClassTextDescription(C_PALADIN, KIT_NONE, 0x200), 21u);
    EXPECT_EQ(Rules().GetClassTextLower(C_PALADIN, 0x4003, 0x200), NO_TEXT);
    EXPECT_EQ(Rules().GetClassTextBiography(C_PALADIN, 0x4003, 0x200), 23u);
    EXPECT_EQ(Rules().GetClassFallenNotice(C_PALADIN, KIT_NONE, 0x200), 0xF00090u);

    SetRuleTable(R::CLASS_TEXT, CString("C K L D M B F S N MORE") + rows);
    EXPECT_EQ(Rules().GetClassFallenNotice(C_PALADIN, 0x4003, 0x200), 25u);
    EXPECT_EQ(Rules().GetClassFallenNotice(C_RANGER, KIT_NONE, 0x400), NO_TEXT);
}

TEST_F(Classes, NamesTakeTheKindOfFighterAndMageFromTheRace) {
    const Bytes talk = WriteTalkTable({{""},
                                       {"<FIGHTERTYPE>/<MAGESCHOOL>"},
                                       {"fighter"},
                                       {"mage"},
                                       {"illusionist"},
                                       {"duelist"},
                                       {"the Bold"},
                                       {"Mixed"}});
    ASSERT_TRUE(TalkTable().SetTable(CTlkTable::TABLE_DEFAULT, ResBytes(talk)));
    CString engineStrings = "STRREF";
    for (int n = 0; n <= 0x2CB; ++n) {
        engineStrings += FormatString("\n%d %d", n, n == 0x253 || n == 0x2CB ? 2 : n == 0x28F ? 3 : 0);
    }
    ServeRuleTable("ENGINEST", engineStrings);
    TalkTable().LoadEngineStrings();

    SetRuleTable(R::CLASS_TEXT, R"(CLASSID KITID LOWER DESC MIXED
                      FIGHTER_MAGE 7       16384 1     0    7
                      ILLUSIONIST  1       1024  4     0    0
                      DUELIST      2       1     5     0    0)");
    SetRuleTable(R::MAGE_RACE_RESTRICTIONS, R"(KIT         HUMAN ELF HALF_ELF
                                    0x00004000 MAGE        1     0   0
                                    0x00000040 ABJURER     1     0   0
                                    0x00000400 ILLUSIONIST 1     1   0)");
    SetRuleTable(R::KIT_TABLE, "HUMAN ELF HALF_ELF\nFIGHTER ANY DUEL LOST");
    ServeRuleTable("ANY", "KIT\n1 0\n2 1");
    ServeRuleTable("DUEL", "KIT\n1 1");
    ServeRuleTable("LOST", "KIT\n1 9");
    EXPECT_TRUE(Rules().IsValidMageSchool(KIT_ILLUSIONIST, R_ELF));
    EXPECT_FALSE(Rules().IsValidMageSchool(KIT_NONE, R_ELF));

    const std::tuple<uint8_t, uint32_t, const char*, uint32_t> cases[] = {
        {R_HUMAN, KIT_NONE, "fighter/mage", KIT_NONE},
        {R_HUMAN, KIT_ILLUSIONIST, "fighter/illusionist", KIT_ILLUSIONIST},
        {R_HUMAN, KIT_KENSAI, "fighter/mage", KIT_KENSAI},
        {R_ELF, KIT_NONE, "duelist/illusionist", KIT_ILLUSIONIST},
        {R_HALF_ELF, KIT_NONE, "fighter/mage", KIT_NONE},
    };
    for (const auto& [race, kit, text, kitUsed] : cases) {
        const CGameSprite& creature = Make({.classId = C_FIGHTER_MAGE, .kit = kit, .race = race});
        const ClassName name = Rules().GetClassStringLower(C_FIGHTER_MAGE, kit, 0, &creature);
        EXPECT_EQ(name.text.str(), text) << +race << " " << kit;
        EXPECT_EQ(name.kit, kitUsed);
    }
    EXPECT_EQ(Rules().GetClassStringLower(C_FIGHTER_MAGE, KIT_ILLUSIONIST, 0, nullptr).text, "fighter/mage");

    CGameSprite& titled = Make({C_FIGHTER_MAGE, {2, 1}, WAS_FIGHTER, 0x4001});
    titled.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_CLASSSTRINGOVERRIDELOWER, 6);
    EXPECT_EQ(Rules().GetClassStringLower(C_MAGE, 0x4001, 0, &titled).text, "the Bold");
    EXPECT_EQ(Rules().GetClassStringLower(C_MAGE, 0x4001, 0, &titled).kit, KIT_KENSAI);
    EXPECT_EQ(Rules().GetClassStringLower(C_FIGHTER, 0x4001, 0, &titled).text, "duelist");
    EXPECT_EQ(Rules().GetClassStringMixed(C_FIGHTER_MAGE, 0x4001, 0, &titled).text, "Mixed");
}

TEST_F(Classes, UsabilityIsTheKitOrInTheCampaignTheMemberAndFaction) {
    CGameSprite& creature = Make({.classId = C_FIGHTER, .kit = 0x4002});
    creature.m_szScriptName = "Rovov";
    EXPECT_EQ(R::GetUsabilityBits(creature), 0x80000000);

    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    Game().GetVariables().SetKeyValue("Join_Savourers", 1);
    Game().GetVariables().SetKeyValue("Join_Riotmen", 3);
    EXPECT_EQ(R::GetUsabilityBits(creature), 1u << 28 | 1u << 12);
    creature.m_baseStats.m_flags = SWITCHES_CLASS;
    EXPECT_EQ(R::GetUsabilityBits(creature), 1u << 28 | 1u << 15);
    Game().GetVariables().SetKeyValue("Join_Ashmen", 1);
    EXPECT_EQ(R::GetUsabilityBits(creature), 1u << 28);
    creature.m_szScriptName = "stranger";
    EXPECT_EQ(R::GetUsabilityBits(creature), 0u);
}

}  // namespace
