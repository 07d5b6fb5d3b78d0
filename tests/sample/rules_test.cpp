// Every class can be played, from its first level to its last, on the sample's rule tables.
#include "world/rules/game_options.h"
#include "world/rules/rules_fixture.h"
#include "world/rules/world_map.h"

namespace {

constexpr uint8_t AVERAGE_SCORE = 12;

class SampleRules : public RulesTest {
protected:
    void SetUp() override {
        m_game.StartIn(SAMPLE_FOLDER);
        Options().m_bMaximumHP = true;
    }

    static CGameSprite& Recruit(const ClassInfo& info) {
        Who who = {info.id};
        std::fill_n(who.levels.begin(), info.Parts().size(), 1);
        return Make(who);
    }

    static CDerivedStats AtTheCap(const CGameSprite& creature) {
        CDerivedStats stats = creature.m_derivedStats;
        stats.SetAtOffset(CDerivedStats::OFFSET_XP, static_cast<int32_t>(Rules().GetXPCap(creature.GetAIType())));
        Rules().GetNextLevel(creature.GetAIType(), stats);
        return stats;
    }

    static int FirstLevelSpells(const CAIObjectType& type, const CDerivedStats& stats) {
        return Rules().GetMaxMemorizedSpellsMage(type, stats, KIT_NONE, 1) +
               Rules().GetMaxMemorizedSpellsPriest(type, stats, 1).slots;
    }

    static int WeaponsOpenTo(uint8_t classId) {
        int weapons = 0;
        for (int row = 0; row < Rules().Table(R::WEAPON_PROFICIENCIES).GetHeight(); ++row) {
            weapons += Rules().GetClassProficiency(classId, classId, classId, false, Rules().GetProficiencyId(row),
                                                   KIT_NONE) > 0;
        }
        return weapons;
    }
};

TEST_F(SampleRules, EveryClassCanBeMade) {
    for (const ClassInfo& info : PlayerClasses()) {
        SCOPED_TRACE(info.key);
        const CGameSprite& recruit = Recruit(info);
        const CAIObjectType& type = recruit.GetAIType();
        const CDerivedStats unborn = StatsOf({info.id});

        const CString name = Rules().GetClassStringMixed(info.id, KIT_NONE, 0, &recruit).text;
        EXPECT_FALSE(name.IsEmpty());
        EXPECT_EQ(name.View().find('<'), std::string_view::npos) << name.View();
        EXPECT_TRUE(Rules().IsClassRaceCompatable(info.id, R_HUMAN));
        EXPECT_TRUE(Rules().IsValidAlignment(info.id, LAWFUL_GOOD, KIT_NONE) ||
                    Rules().IsValidAlignment(info.id, NEUTRAL, KIT_NONE));
        EXPECT_GT(Rules().GetStartingGold(recruit), 0);
        EXPECT_GE(Rules().GetHitPoints(type, unborn, recruit.m_derivedStats, AVERAGE_SCORE), 5);
        EXPECT_GT(Rules().GetProficiencySlots(type, unborn, recruit.m_derivedStats, false), 0);
        EXPECT_GT(WeaponsOpenTo(info.id), 0);
        EXPECT_EQ(Rules().GetThiefSkillsStart(recruit) > 0, Contains(info.Parts(), C_THIEF) || info.id == C_MONK);
    }
}

TEST_F(SampleRules, EveryClassGrowsUpToTheCap) {
    for (const ClassInfo& info : PlayerClasses()) {
        SCOPED_TRACE(info.key);
        const CGameSprite& recruit = Recruit(info);
        const CAIObjectType& type = recruit.GetAIType();
        const CDerivedStats& novice = recruit.m_derivedStats;
        const CDerivedStats veteran = AtTheCap(recruit);

        for (const uint8_t part : info.Parts())
            EXPECT_GE(veteran.GetLevel(info.id, part), info.IsMultiClass() ? 6 : 10);
        EXPECT_GE(Rules().GetHitPoints(type, novice, veteran, AVERAGE_SCORE), 25);
        EXPECT_GT(Rules().GetProficiencySlots(type, novice, veteran, false), 0);
        EXPECT_LT(Rules().GetTHAC0(type, veteran), Rules().GetTHAC0(type, novice));
        for (const char* save : {R::DEATH, R::WANDS, R::POLY, R::BREATH, R::SPELL}) {
            EXPECT_LT(Rules().GetSavingThrow(type, veteran, AVERAGE_SCORE, save),
                      Rules().GetSavingThrow(type, novice, AVERAGE_SCORE, save))
                << save;
        }
        const bool casts = !Contains(std::array{C_FIGHTER, C_THIEF, C_FIGHTER_THIEF, C_MONK}, info.id);
        EXPECT_EQ(FirstLevelSpells(type, veteran) > FirstLevelSpells(type, novice), casts);
    }
}

TEST_F(SampleRules, AFighterMageSharesItsExperience) {
    const CGameSprite& recruit = Recruit(ClassInfoOf(C_FIGHTER_MAGE));
    const CAIObjectType& type = recruit.GetAIType();
    const CDerivedStats veteran = AtTheCap(recruit);
    // 25,000 points each, and six levels of half a d12 and half a d5.
    EXPECT_EQ(veteran.GetLevel(C_FIGHTER_MAGE, C_FIGHTER), 7);
    EXPECT_EQ(veteran.GetLevel(C_FIGHTER_MAGE, C_MAGE), 7);
    EXPECT_EQ(Rules().GetHitPoints(type, recruit.m_derivedStats, veteran, AVERAGE_SCORE), 6 * (6 + 2));
    EXPECT_EQ(Rules().GetTHAC0(type, veteran), 13);
    EXPECT_EQ(Rules().GetSavingThrow(type, veteran, AVERAGE_SCORE, R::WANDS), 10);
    EXPECT_EQ(Rules().GetMaxMemorizedSpellsMage(type, veteran, KIT_NONE, 3), 2);
}

TEST_F(SampleRules, TheGameStartsOnItsWorldMapAndHasItsSaveSlots) {
    const CWorldMap map("WORLDMAP");
    const uint32_t start = map.GetAreaNumber(0, Rules().GetStartArea().area);
    ASSERT_NE(start, CWorldMap::NONE);
    EXPECT_NE(map.GetLinkIndex(0, start, map.GetAreaNumber(0, "CELLAR")), CWorldMap::NONE);
    EXPECT_EQ(CZorGame::SAVESLOT_NUMBER, 6);
}

}  // namespace
