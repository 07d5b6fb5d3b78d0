// What the party says by itself: banter between two members, and the queue of reactions to a death.
#include "world_fixture.h"

#include "screens/world/banter_kinds.h"
#include "support/game/test_rules.h"
#include "world/creature/voice/voice.h"
#include "world/rules/game_save.h"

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

// A first line of no length would never be answered, and would hold back every banter and ambiance after it.
TEST_F(TheBanter, WithAFirstLineOfNoLengthEndsAtOnce) {
    const int32_t updatesBefore = std::exchange(CMivrel::TIMER_UPDATES_PER_SECOND, 0);
    Begin("c", people["MAGE"]->GetId());
    world().HandleInteraction();
    CMivrel::TIMER_UPDATES_PER_SECOND = updatesBefore;
    EXPECT_EQ(banter.m_nInteractionReplyDelay, 0);
    EXPECT_FALSE(Pending());
    EXPECT_LE(banter.m_nInteractionStep, 0);
}

// The tired sound waits on the same: a block set by script, its time still running, or a banter under way.
TEST_F(TheBanter, IsHeldByABlockItsTimeOrOneUnderWay) {
    struct Case {
        int32_t blockTicks;
        bool blocked;
        int32_t step;
        bool free;
    };
    const Case cases[] = {
        {0, false, 0, true}, {-5, false, -1, true}, {1, false, 0, false}, {0, true, 0, false}, {0, false, 1, false}};
    for (const Case& c : cases) {
        banter.m_nBanterBlockTicks = c.blockTicks;
        banter.m_bBanterBlocked = c.blocked;
        banter.m_nInteractionStep = c.step;
        EXPECT_EQ(world().CanPartyInteract(), c.free) << c.blockTicks << " " << c.blocked << " " << c.step;
    }
    banter.m_nBanterBlockTicks = 0;
    banter.m_bBanterBlocked = false;
    banter.m_nInteractionStep = 0;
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
    // No pair has a word of its own, so a forced choice keeps trying and nothing is said.
    SetRuleTable(CRuleTables::PLAYER_INTERACTION, R"(FIGHTER MAGE THIEF
                                                      FIGHTER 0       0    0
                                                      MAGE    0       0    0
                                                      THIEF   0       0    0)");
    banter.m_bInteractionForced = true;
    for (int tick = 0; tick < 5; ++tick) world().HandleInteraction();
    EXPECT_FALSE(Pending());
    EXPECT_TRUE(banter.m_bInteractionForced);
}

// Forced, a banter is tried on every tick until a pair is found whose cell names a kind; that kind is said at once.
TEST_F(TheBanter, IsChosenByTheTableCellOfThePair) {
    SetRuleTable(CRuleTables::PLAYER_INTERACTION, R"(FIGHTER MAGE THIEF
                                                      FIGHTER 0       i    i
                                                      MAGE    c       0    c
                                                      THIEF   i       c    0)");
    // Not while the player answers in a conversation.
    banter.m_bInteractionForced = true;
    Game().m_gameSave.m_mode = CGameSave::MODE_DIALOG_ANSWERING;
    for (int tick = 0; tick < 20; ++tick) world().HandleInteraction();
    EXPECT_FALSE(Pending());
    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;

    banter.m_nAmbianceTimer = 5;
    for (int tick = 0; tick < 50 && !Pending(); ++tick) world().HandleInteraction();
    ASSERT_TRUE(Pending());
    const auto* initiator = FindObject<CGameSprite>(banter.m_nInteractionInitiatorId);
    const auto* target = FindObject<CGameSprite>(banter.m_nInteractionTargetId);
    ASSERT_TRUE(initiator && target);
    EXPECT_NE(initiator, target);
    const CString cell =
        Rules()
            .Table(CRuleTables::PLAYER_INTERACTION)
            .GetAt(ToUpper(target->m_szScriptName.View()).View(), ToUpper(initiator->m_szScriptName.View()).View());
    EXPECT_EQ(banter.m_sInteractionKind, cell);
    EXPECT_EQ(banter.m_nInteractionStep, 1);
    EXPECT_FALSE(banter.m_bInteractionForced);
    EXPECT_EQ(banter.m_nAmbianceTimer, 0);
    EXPECT_EQ(banter.m_nLastInteractionInitiatorId, initiator->GetId());
}

// On its own a banter is chosen on the ticks of its frequency, once the battle music and the quiet after it are over.
TEST_F(TheBanter, ComesOfItselfOnlyOnceTheFightIsLongOver) {
    SetRuleTable(CRuleTables::PLAYER_INTERACTION, R"(FIGHTER MAGE THIEF
                                                      FIGHTER 0       i    i
                                                      MAGE    c       0    c
                                                      THIEF   i       c    0)");
    const int32_t probabilityBefore = std::exchange(CScreenWorld::INTERACTION_PROBABILITY, 100);
    const std::pair<int32_t, bool> cases[] = {{10, false}, {-44, false}, {-45, true}};
    for (const auto& [battleCounter, chosen] : cases) {
        Game().m_worldTime.m_gameTime = 6 * CScreenWorld::INTERACTION_FREQUENCY;
        area->m_music.m_nBattleSongCounter = battleCounter;
        banter.m_nLastInteractionInitiatorId = NO_OBJECT;
        for (int tries = 0; tries < 20 && !Pending(); ++tries) world().HandleInteraction();
        EXPECT_EQ(Pending(), chosen) << battleCounter;
        banter.m_nInteractionInitiatorId = banter.m_nInteractionTargetId = NO_OBJECT;
        banter.m_nInteractionStep = 0;
    }
    CScreenWorld::INTERACTION_PROBABILITY = probabilityBefore;
}

// Each member whose row names the dead says its line, or one of the sounds listed for all plays; with neither, some
// member says something general.
// A remark on the kind of place: forest, city and dungeon at any hour, day and night only in their own light, and
// nothing in the twilight between them or in a place of no kind.
TEST_F(TheBanter, AmbianceSpeaksOfThePlaceAndNotInTheTwilight) {
    struct Case {
        uint16_t type;
        uint32_t time;  // of the day, on a tick when ambiance is tried
        bool speaks;
    };
    const Case cases[] = {{AreaHeader::TYPE_FOREST, 28800, true},     {AreaHeader::TYPE_DAY_NIGHT, 50400, true},
                          {AreaHeader::TYPE_DAY_NIGHT, 100200, true}, {AreaHeader::TYPE_DAY_NIGHT, 28800, false},
                          {AreaHeader::TYPE_DAY_NIGHT, 96000, false}, {0, 50400, false}};
    const uint16_t typeBefore = area->m_header.type;
    const uint32_t timeBefore = Game().m_worldTime.m_gameTime;
    for (const Case& c : cases) {
        queue.clear();
        area->m_header.type = c.type;
        Game().m_worldTime.m_gameTime = c.time;
        // Only one try in about seven is lucky; the lucky one clears the idle count, whether anybody speaks or not.
        banter.m_nAmbianceTimer = 1;
        for (int tries = 0; tries < 500 && banter.m_nAmbianceTimer != 0; ++tries) {
            banter.m_nLastAmbianceSpeakerId = NO_OBJECT;
            world().HandleAmbiance();
        }
        ASSERT_EQ(banter.m_nAmbianceTimer, 0);
        ASSERT_EQ(queue.size(), c.speaks ? 1u : 0u) << c.type << " at " << c.time;
        if (c.speaks) {
            EXPECT_TRUE(Game().IsPartyMember(queue.front().m_nSpeakerId));
            EXPECT_FALSE(queue.front().m_bStarted);
        }
    }
    queue.clear();
    area->m_header.type = typeBefore;
    Game().m_worldTime.m_gameTime = timeBefore;
}

TEST_F(TheBanter, TheDeathTableChoosesWhoReacts) {
    SetRuleTable(CRuleTables::DEATH_SOUNDS, R"(VICTIM OTHER      FIGHTER
                                               FIGHTER 1      0          0
                                               MAGE    1      SNDA,SNDB  0
                                               THIEF   0      SNDC       0)");
    const int32_t fighter = people["FIGHTER"]->GetId(), mage = people["MAGE"]->GetId();
    const auto speakers = [&] {
        std::vector<int32_t> ids;
        for (const CDeathSound& line : queue)
            if (!line.m_bStarted) ids.push_back(line.m_nSpeakerId);
        return ids;
    };

    world().StartDeathReaction("victim");
    EXPECT_EQ(speakers(), (std::vector<int32_t>{fighter, mage}));
    for (const CDeathSound& line : queue) {
        if (line.m_bStarted) continue;
        EXPECT_GT(line.m_nDelay, 0);
        EXPECT_FALSE(line.m_soundResRef.IsValid());
    }

    queue.clear();
    world().StartDeathReaction("OTHER");
    ASSERT_EQ(queue.size(), 2u);
    const CDeathSound& listed = queue.back();
    const CString sound = listed.m_soundResRef.GetResRefStr();
    EXPECT_TRUE(sound == "SNDA" || sound == "SNDB" || sound == "SNDC") << sound.c_str();
    EXPECT_EQ(listed.m_nSpeakerId, sound == "SNDC" ? people["THIEF"]->GetId() : mage);
    EXPECT_EQ(listed.m_nDelay, 0);

    // Nobody's row names the fighter, and he does not mourn himself.
    for (int death = 0; death < 10; ++death) {
        queue.clear();
        world().StartDeathReaction("FIGHTER");
        for (const int32_t id : speakers()) EXPECT_NE(id, fighter);
        EXPECT_LE(speakers().size(), 1u);
    }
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
