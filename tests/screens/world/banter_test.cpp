// What the party says by itself: banter between two members, and the queue of reactions to a death.
#include "world_fixture.h"

#include "screens/world/banter_kinds.h"
#include "world/creature/voice/voice.h"

namespace {

class TheBanter : public OnTheWorldScreen {
protected:
    TheBanter() {
        Settle();
        // Off the ticks on which a new banter would be chosen.
        if (GameTime() % CScreenWorld::INTERACTION_FREQUENCY == 0) game.Step(2);
    }

    void Begin(const char* kind, int32_t target) {
        banter.m_nInteractionInitiatorId = people["FIGHTER"]->GetId();
        banter.m_nInteractionTargetId = target;
        banter.m_sInteractionKind = kind;
        banter.m_nInteractionStep = 0;
    }
    bool Pending() const { return banter.m_nInteractionInitiatorId != NO_OBJECT; }

    WorldBanter& banter = world().m_banter;
    std::list<CDeathSound>& queue = world().m_banter.m_lDeathSounds;
};

TEST_F(TheBanter, WithSomebodyGoneEndsSoThatTheNextMayBegin) {
    // The line is not said again and again to somebody who has gone.
    constexpr int32_t GONE = 0x7FFF0001;
    Begin("c", GONE);
    world().HandleInteraction();
    EXPECT_FALSE(Pending());
    EXPECT_EQ(banter.m_nInteractionStep, 0);

    // Nor is a banter kept for one who is gone himself.
    Begin("i", people["MAGE"]->GetId());
    banter.m_nInteractionInitiatorId = GONE;
    world().HandleInteraction();
    EXPECT_FALSE(Pending());

    // Two who are there face each other for the answer, which comes when the line has had its length.
    Begin("i", people["MAGE"]->GetId());
    world().HandleInteraction();
    EXPECT_TRUE(Pending());
    EXPECT_EQ(banter.m_nInteractionStep, 1);
    EXPECT_GT(banter.m_nInteractionReplyDelay, 1);
}

TEST_F(TheBanter, AnswersOnceTheFirstLineHasHadItsLength) {
    Begin("i", people["MAGE"]->GetId());
    banter.m_nInteractionStep = 1;
    banter.m_nInteractionReplyDelay = 3;
    world().HandleInteraction();
    world().HandleInteraction();
    EXPECT_EQ(banter.m_nInteractionStep, 3);
    EXPECT_TRUE(Pending());
    world().HandleInteraction();
    EXPECT_FALSE(Pending());
    EXPECT_EQ(banter.m_nInteractionStep, 0);
}

TEST_F(TheBanter, NeedsAWordForThePairInTheTable) {
    // The sample's table has none, so a forced choice keeps trying and nothing is said.
    banter.m_bInteractionForced = true;
    for (int tick = 0; tick < 5; ++tick) world().HandleInteraction();
    EXPECT_FALSE(Pending());
    EXPECT_TRUE(banter.m_bInteractionForced);
}

TEST_F(TheBanter, DeathReactionsWaitBehindOnePauseAndPlayOneAtATime) {
    world().StartDeathReaction("SOMEBODY");
    ASSERT_FALSE(queue.empty());
    EXPECT_TRUE(queue.front().m_bStarted);
    EXPECT_EQ(queue.front().m_nDelay, CScreenWorld::DEATH_SOUND_DELAY);
    world().StartDeathReaction("ANOTHER");
    const auto pauses = std::ranges::count_if(queue, [](const CDeathSound& line) { return line.m_bStarted; });
    EXPECT_EQ(pauses, 1);

    queue.resize(1);
    queue.push_back({.m_nDelay = 2, .m_nSpeakerId = people["MAGE"]->GetId(), .m_nSoundIndex = 3});
    for (int tick = 0; tick <= CScreenWorld::DEATH_SOUND_DELAY; ++tick) world().HandleDeathReaction();
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_FALSE(queue.front().m_bStarted);
    world().HandleDeathReaction();
    EXPECT_TRUE(queue.front().m_bStarted);
    // Its length, and one more tick to let it go.
    for (int tick = 0; tick < 3; ++tick) world().HandleDeathReaction();
    EXPECT_TRUE(queue.empty());
}

// ---- The campaign's kinds

TEST(CampaignBanter, TakesOneOfTheKindsThatTheCellOffersByTheDraw) {
    const struct {
        const char* cell;
        int32_t draw;
        const char* kind;
        int32_t variant;
    } cases[] = {
        {"i2c3", 40, "c", 2}, {"i2c3", 70, "i", 1}, {"i2c3", 3, "c", 2}, {"s*", 3, "*", -1}, {"s*", 7, "s", -1},
        {"i9s", 9, "s", -1},  {"c", 99, "c", -1},   {"s4", 0, "s", 3},   {"*", 0, "*", -1},  {"x", 0, "x", -1},
    };
    for (const auto& [cell, draw, kind, variant] : cases) {
        const std::optional<BanterChoice> choice = ChooseCampaignBanter(cell, [&] { return draw; });
        ASSERT_TRUE(choice) << cell << " " << draw;
        EXPECT_EQ(choice->kind, kind) << cell << " " << draw;
        EXPECT_EQ(choice->variant, variant) << cell << " " << draw;
    }
    // A draw that falls on a kind the cell lacks says nothing.
    EXPECT_FALSE(ChooseCampaignBanter("c1*", [] { return 60; }));
    // One kind alone needs no draw.
    EXPECT_EQ(ChooseCampaignBanter("c2",
                                   [] {
                                       ADD_FAILURE() << "drawn";
                                       return 0;
                                   })
                  ->variant,
              1);
}

}  // namespace
