// The party's gold, experience and reputation.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "net/messages/message_handler.h"
#include "support/game/test_objects.h"
#include "support/game/test_rules.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

class Purse : public ObjectsTest {};

TEST_F(Purse, GoldStopsAtNothingAndAtAFullPurse) {
    constexpr uint32_t FULL = UINT32_MAX;
    const std::tuple<uint32_t, int32_t, uint32_t> cases[] = {
        {100, 25, 125}, {100, -100, 0}, {100, -150, 0}, {FULL - 5, 100, FULL}, {FULL, INT32_MAX, FULL}, {7, 0, 7}};
    for (const auto& [start, amount, expected] : cases) {
        Game().m_party.gold = start;
        Game().AddPartyGold(amount);
        Messages().AsynchronousUpdate();
        EXPECT_EQ(Game().m_party.gold, expected) << start << " + " << amount;
    }
}

TEST_F(Purse, WithoutASessionTheSecondPaymentOfAFrameSeesTheFirst) {
    Game().m_party.gold = 100;
    Game().AddPartyGold(-60);
    EXPECT_EQ(Game().m_party.gold, 40u);
    Game().AddPartyGold(-60);
    EXPECT_EQ(Game().m_party.gold, 0u);
}

TEST_F(Purse, GoldGoesThroughTheMessageInASessionToo) {
    OpenSession(true);
    Game().m_party.gold = 10;
    Game().AddPartyGold(5);
    EXPECT_EQ(Game().m_party.gold, 10u) << "nothing changes before the message runs";
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Game().m_party.gold, 15u);
}

TEST_F(Purse, ReputationIsSetInWholePointsAndClampedOnlyWhenAsked) {
    const std::tuple<int16_t, bool, int16_t> cases[] = {{12, true, 120}, {25, true, 200},  {0, true, 10},
                                                        {-3, true, 10},  {25, false, 250}, {0, false, 0}};
    for (const auto& [points, clamp, expected] : cases) {
        Game().m_party.reputation = 100;
        Game().SetReputation(points, clamp);
        EXPECT_EQ(Game().m_party.reputation, expected) << points << (clamp ? " clamped" : "");
    }
}

TEST_F(Purse, ADeedChangesReputationByTheTableRowOfThePresentReputation) {
    // Columns by kind of deed, rows by reputation 1, 2, 3; the default for an unknown kind.
    SetRuleTable(CRuleTables::REPUTATION_MOD, R"(INNOCENT A B FIST
                                                 1 -5 0 0 -1
                                                 2 -4 0 0 -2
                                                 3 -3 0 0 0)",
                 "-1");
    const std::tuple<int16_t, int16_t, int16_t> cases[] = {
        {20, CZorGame::KILL_INNOCENT, 10},    // -4 points, held at the lowest
        {30, CZorGame::KILL_INNOCENT, 10},    // -3
        {30, CZorGame::KILL_FIST, 30},        // no change
        {20, CZorGame::KILL_FIST, 10},        // -2 at row 2
        {30, -1, 20},                         // the default
        {200, CZorGame::KILL_INNOCENT, 190},  // beyond the rows: the default too
    };
    for (const auto& [start, kind, expected] : cases) {
        Game().m_party.reputation = start;
        Game().ChangeReputation(kind);
        EXPECT_EQ(Game().m_party.reputation, expected) << start << " kind " << kind;
    }
}

TEST_F(Purse, TheDifficultyModifierFollowsTheOptions) {
    Options().SetDifficulty(CGameOptions::DIFFICULTY_INSANE, false);
    Game().InitDifficulty();
    EXPECT_EQ(Game().GetDifficultyModifier(), 100);
    Options().SetDifficulty(CGameOptions::DIFFICULTY_EASY, false);
    Game().InitDifficulty();
    EXPECT_EQ(Game().GetDifficultyModifier(), -50);
}

TEST_F(Purse, EachMemberFeelsTheNewReputationByItsAlignment) {
    // Rows by reputation 1 to 3, columns good, neutral, evil.
    SetRuleTable(CRuleTables::HAPPINESS, R"(GOOD NEUTRAL EVIL
                                            1 -300 -100 50
                                            2 -200 0 40
                                            3 -100 10 -80)",
                 "0");
    const std::pair<uint8_t, int16_t> members[] = {
        {CAIObjectType::LAWFUL_GOOD, -100}, {CAIObjectType::NEUTRAL, 10}, {CAIObjectType::CHAOTIC_EVIL, -80}};
    std::vector<CGameSprite*> party;
    for (const auto& [alignment, expected] : members) {
        CGameSprite& member = PlaceCreature(CAIObjectType::EA_PC);
        CAIObjectType type = member.GetAIType();
        type.m_nAlignment = alignment;
        member.SetAIType(type);
        ASSERT_TRUE(Game().AddCharacterToParty(member.GetId(), -1));
        party.push_back(&member);
    }
    Game().m_party.reputation = 20;
    Game().ReputationAdjustment(12, false);  // 2.0 to 3.2: the row of reputation 3
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Game().m_party.reputation, 32);
    for (size_t i = 0; i < party.size(); ++i) EXPECT_EQ(party[i]->m_talk.happiness, members[i].second) << i;
}

TEST_F(Purse, APaladinFallsWhenThePartysNameSinksBelowSeven) {
    SetRuleTable(CRuleTables::FALLEN, R"(FALLEN
                                          PALADIN 1)");
    CGameSprite& paladin = PlaceCreature(CAIObjectType::EA_PC);
    CAIObjectType type = paladin.GetAIType();
    type.m_nClass = CAIObjectType::C_PALADIN;
    paladin.SetAIType(type);
    paladin.m_baseStats.m_flags |= CCreatureFileHeader::FLAG_PLAYER_CHARACTER;  // a character of the player's may fall
    ASSERT_TRUE(Game().AddCharacterToParty(paladin.GetId(), -1));
    const uint32_t& flags = paladin.m_baseStats.m_flags;

    Game().m_party.reputation = 100;
    Game().ReputationAdjustment(-30, false);
    EXPECT_EQ(flags & CCreatureFileHeader::FLAG_FALLEN_PALADIN, 0u) << "at 7 he holds";
    Game().ReputationAdjustment(-1, false);
    EXPECT_NE(flags & CCreatureFileHeader::FLAG_FALLEN_PALADIN, 0u) << "below 7 he falls";
    Game().ReputationAdjustment(150, true);
    EXPECT_NE(flags & CCreatureFileHeader::FLAG_FALLEN_PALADIN, 0u) << "a good name won back does not raise him";
}

}  // namespace
