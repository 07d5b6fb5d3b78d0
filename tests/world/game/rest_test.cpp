// The party's rest: the nights it lasts, what they heal and cost, and what comes instead of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "net/host/host_messages.h"
#include "net/messages/message_handler.h"
#include "support/game/test_creature.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr uint8_t ANY_DREAM = 255;
constexpr uint32_t NIGHT = CRuleTables::TIME_RESTING;

class Resting : public CreatureTest {
protected:
    // In the next portrait and character slot.
    CGameSprite& Member(int16_t hitPoints, uint32_t state = 0) {
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_PC);
        plan.hitPoints = hitPoints;
        plan.maxHitPoints = 40;
        plan.state = state;
        CGameSprite& member = AddCreature(plan, {100 + 30 * Game().GetNumCharacters(), 100});
        Game().m_party.characterSlots.at(Game().GetNumCharacters()) = member.GetId();
        Game().m_party.members.push_back(member.GetId());
        return member;
    }
    static void RestUntilHealed(bool on) { Options().m_bRestHealParty = on ? 1 : 0; }
    static uint32_t Now() { return Game().m_worldTime.m_gameTime; }
};

TEST_F(Resting, ANightHealsTheLivingByItsHitPointsAndPassesEightHours) {
    RestUntilHealed(false);
    CGameSprite& wounded = Member(30);
    CGameSprite& nearlyWhole = Member(38);
    CGameSprite& dead = Member(0, STATE_DEAD);
    ASSERT_FALSE(dead.Animate());
    const uint32_t before = Now();

    EXPECT_TRUE(Game().RestPartyPrivate(ANY_DREAM, 4, false, true, 0));
    EXPECT_EQ(wounded.m_baseStats.m_hitPoints, 34) << "one night, however much is still missing";
    EXPECT_EQ(nearlyWhole.m_baseStats.m_hitPoints, 40) << "never beyond the most";
    EXPECT_EQ(dead.m_baseStats.m_hitPoints, 0);
    EXPECT_EQ(Now(), before + NIGHT);
}

TEST_F(Resting, UntilHealedTheNightsFollowTheWorstWound) {
    RestUntilHealed(true);
    // Hit points missing from the worst wounded, a night's healing, the nights that follow.
    const std::tuple<int16_t, int32_t, uint32_t> cases[] = {
        {10, 4, 3},   // 4, 8, then the last 2
        {8, 4, 2},    // exactly
        {0, 4, 1},    // a whole party still rests one night
        {39, 1, 9},   // a party that a night hardly heals gives up after three days
        {20, 0, 9},   // nor one that it does not heal at all
        {20, -5, 9},  // which takes nothing away either
    };
    for (const auto& [missing, perNight, nights] : cases) {
        Game().m_party.members.clear();
        CGameSprite& worst = Member(static_cast<int16_t>(40 - missing));
        CGameSprite& light = Member(39);
        const uint32_t before = Now();
        EXPECT_TRUE(Game().RestPartyPrivate(ANY_DREAM, perNight, false, true, 0));
        EXPECT_EQ(Now() - before, nights * NIGHT) << missing << " missing, " << perNight << " a night";
        const int expected = std::clamp<int>(40 - missing + int(nights) * std::max(perNight, 0), 0, 40);
        EXPECT_EQ(worst.m_baseStats.m_hitPoints, expected) << missing << " missing, " << perNight << " a night";
        EXPECT_EQ(light.m_baseStats.m_hitPoints, perNight > 0 ? 40 : 39);
    }
}

TEST_F(Resting, AtAnInnEachNightCostsThePriceWhileThePurseLasts) {
    RestUntilHealed(true);
    CGameSprite& wounded = Member(20);
    Game().m_party.gold = 100;
    const uint32_t before = Now();
    // Five nights would heal the party, but only three are paid for.
    EXPECT_TRUE(Game().RestPartyPrivate(ANY_DREAM, 4, true, true, 30));
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Game().m_party.gold, 10u);
    EXPECT_EQ(Now(), before + 3 * NIGHT);
    EXPECT_EQ(wounded.m_baseStats.m_hitPoints, 32);

    // Too little for even one night: nothing happens at all.
    EXPECT_FALSE(Game().RestPartyPrivate(ANY_DREAM, 4, true, true, 30));
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Game().m_party.gold, 10u);
    EXPECT_EQ(Now(), before + 3 * NIGHT);
    EXPECT_EQ(wounded.m_baseStats.m_hitPoints, 32);

    // A price below nothing is no price, and pays the party nothing.
    EXPECT_TRUE(Game().RestPartyPrivate(ANY_DREAM, 4, true, true, -50));
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Game().m_party.gold, 10u);
    EXPECT_EQ(wounded.m_baseStats.m_hitPoints, 40);
}

TEST_F(Resting, ADreamAskedForBecomesTheGamesDream) {
    RestUntilHealed(false);
    Member(40);
    EXPECT_TRUE(Game().RestPartyPrivate(3, 1, false, true, 0));
    EXPECT_EQ(Game().GetVariables().PeekValue(CZorGame::DREAM_GLOBAL, -1), 3);
}

TEST_F(Resting, AMembersDreamScriptComesInsteadOfTheRest) {
    RestUntilHealed(false);
    CGameSprite& sleeper = Member(20);
    CGameSprite& dreamer = Member(20);
    Game().m_party.gold = 50;
    const uint32_t before = Now();
    // The first member's script has nothing to say; the second's always has.
    CAITrigger never(CAITrigger::AITRUE, 0);
    never.m_nFlags = CAITrigger::FLAG_NEGATED;
    sleeper.m_dreamScript = MakeScript({{.triggers = {never}, .actions = {MakeAction(CAIAction::DIALOGUE)}}});
    dreamer.m_dreamScript = MakeScript({{.triggers = {}, .actions = {MakeAction(CAIAction::DIALOGUE)}}});

    EXPECT_EQ(Game().RestParty(ANY_DREAM, 4, true, true, 10), 0);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(Game().m_party.gold, 50u);
    EXPECT_EQ(dreamer.m_baseStats.m_hitPoints, 20);
    const bool queued = dreamer.m_curAction.OfType(CAIAction::DIALOGUE) ||
                        std::ranges::any_of(dreamer.m_queuedActions,
                                            [](const CAIAction& action) { return action.OfType(CAIAction::DIALOGUE); });
    EXPECT_TRUE(queued) << "the dream's actions are the dreamer's";

    // Once the script has nothing more to say, the party rests.
    dreamer.m_dreamScript.reset();
    EXPECT_EQ(Game().RestParty(ANY_DREAM, 4, true, true, 10), 1);
    EXPECT_EQ(dreamer.m_baseStats.m_hitPoints, 24);
}

TEST_F(Resting, AClientFollowsTheHostsRestButLeavesClockAndPurseToIt) {
    RestUntilHealed(false);
    CGameSprite& member = Member(20);
    Game().m_party.gold = 50;
    OpenSession(false);
    const uint32_t before = Now();

    // Asked for on the client itself, the rest is the host's to give.
    Game().RestParty(ANY_DREAM, 4, true, true, 10);
    EXPECT_EQ(member.m_baseStats.m_hitPoints, 20);

    bool& applying = HostMessages().m_applying.m_bApplyingRest;
    applying = true;
    EXPECT_EQ(Game().RestParty(ANY_DREAM, 4, true, true, 10), 1);
    applying = false;
    Messages().AsynchronousUpdate();
    EXPECT_EQ(member.m_baseStats.m_hitPoints, 24);
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(Game().m_party.gold, 50u);
}

}  // namespace
