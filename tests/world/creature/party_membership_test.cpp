// Joining and leaving the party, those who wait for room in it, and a member's moods.
#include <gtest/gtest.h>

#include "equipped_fixture.h"
#include "foundation/random.h"
#include "net/messages/creature_messages.h"
#include "net/messages/message_handler.h"
#include "screens/world/world_screen.h"
#include "support/engine_mode.h"
#include "support/game/test_objects.h"
#include "world/effects/effect.h"
#include "world/rules/variable_hash.h"
#include "world/script/trigger_ids.h"

namespace {

using A = CAIAction;
using S = CGameSprite;

constexpr uint16_t OPCODE_IGNORE_REPUTATION_BREAK = 360;

class PartyMembership : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        m_protagonist = &PlaceMember(0, {100, 100});
    }

    S& Companion(CPoint point = {200, 100}) {
        S& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, point);
        creature.m_szScriptName = "Ryla";
        return creature;
    }
    static int16_t Join(S& creature) {
        creature.SetCurrAction(A(A::JOINPARTY));
        return creature.ExecuteAction();
    }
    static bool AllOf(const S& creature, uint8_t allegiance) {
        return creature.m_aiType.m_nEA == allegiance && creature.m_liveTypeAI.m_nEA == allegiance &&
               creature.m_startTypeAI.m_nEA == allegiance;
    }
    static bool Heard(const S& creature, int16_t trigger) {
        for (const CAITrigger& pending : creature.m_pendingTriggers)
            if (pending.m_nTriggerID == trigger) return true;
        return false;
    }

    S* m_protagonist = nullptr;
};

TEST_F(PartyMembership, AJoiningCreatureBringsItsGoldAndTakesThePartysWays) {
    S& creature = Companion();
    creature.m_baseStats.m_gold = 250;
    creature.m_baseStats.m_reputationOnJoin = 0;
    const uint32_t goldBefore = Game().m_party.gold;

    EXPECT_EQ(Join(creature), S::ACTION_DONE);
    Messages().AsynchronousUpdate();
    EXPECT_TRUE(Game().IsPartyMember(creature.GetId()));
    EXPECT_EQ(Game().m_party.gold, goldBefore + 250);
    EXPECT_EQ(creature.m_baseStats.m_gold, 0u);
    EXPECT_TRUE(AllOf(creature, CAIObjectType::EA_PC));
    EXPECT_EQ(creature.m_baseStats.m_reputation, 100);
    EXPECT_NE(creature.m_baseStats.m_flags & CCreatureFileHeader::FLAG_PAST_MEMBER, 0u);
    EXPECT_EQ(creature.m_localVariables.PeekValue("HASBEENINPARTY"), 1);
    // No row of its own in the companions' table: the players' dialogue.
    EXPECT_EQ(creature.m_talk.m_dialog, CResRef("MULTIG"));
    EXPECT_TRUE(Heard(*m_protagonist, CAITrigger::JOINS));
    EXPECT_TRUE(Heard(creature, CAITrigger::JOINS));

    // Once in, joining again only sets the dialogue once more.
    creature.m_talk.m_dialog = "OTHER";
    EXPECT_EQ(Join(creature), S::ACTION_ERROR);
    EXPECT_EQ(creature.m_talk.m_dialog, CResRef("MULTIG"));
}

// A purse beyond what a signed 32-bit amount holds brings what it can, and keeps the rest, rather than a debt.
TEST_F(PartyMembership, AFortuneBeyondTheMessagesBoundIsNotADebt) {
    S& creature = Companion();
    creature.m_baseStats.m_gold = 0x80000010u;
    Game().m_party.gold = 5;
    ASSERT_EQ(Join(creature), S::ACTION_DONE);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Game().m_party.gold, 5u + 0x7FFFFFFFu);
    EXPECT_EQ(creature.m_baseStats.m_gold, 0x11u);
}

TEST_F(PartyMembership, ACreatureInNoAreaCannotJoin) {
    S& creature = *Game().GetObjectArray().Add(std::make_unique<S>());
    EXPECT_EQ(Join(creature), S::ACTION_ERROR);
    EXPECT_FALSE(Game().IsPartyMember(creature.GetId()));
}

TEST_F(PartyMembership, AFullPartyHasTheNewcomerWaitWithoutItsGoldUntilAPlaceIsFree) {
    for (int slot = 1; slot < 6; ++slot) PlaceMember(slot);
    S& creature = Companion();
    creature.m_baseStats.m_gold = 40;
    const uint32_t goldBefore = Game().m_party.gold;

    EXPECT_EQ(Join(creature), S::ACTION_DONE);
    Messages().AsynchronousUpdate();
    EXPECT_FALSE(Game().IsPartyMember(creature.GetId()));
    EXPECT_EQ(Game().m_party.overflow, std::vector<int32_t>{creature.GetId()});
    EXPECT_TRUE(AllOf(creature, CAIObjectType::EA_PC));
    EXPECT_EQ(Game().m_party.gold, goldBefore);
    EXPECT_EQ(creature.m_baseStats.m_gold, 40u);

    S* leaving = FindObject<S>(Game().GetCharacterId(5));
    ASSERT_NE(leaving, nullptr);
    EXPECT_EQ(leaving->LeaveParty(), S::ACTION_DONE);
    EXPECT_TRUE(Game().IsPartyMember(creature.GetId()));
    EXPECT_TRUE(Game().m_party.overflow.empty());

    // One who waits and joins again once a place is free, without a member leaving, is no longer waiting.
    S& second = Companion({220, 100});
    EXPECT_EQ(Join(second), S::ACTION_DONE);
    ASSERT_EQ(Game().m_party.overflow, std::vector<int32_t>{second.GetId()});
    Game().ClearCharacterSlot(Game().GetCharacterSlotFromId(creature.GetId()));
    EXPECT_EQ(Join(second), S::ACTION_DONE);
    EXPECT_TRUE(Game().IsPartyMember(second.GetId()));
    EXPECT_TRUE(Game().m_party.overflow.empty());
}

TEST_F(PartyMembership, ALeavingMemberBecomesNeutralWithItsAfterwardsDialogue) {
    S& creature = Companion();
    uint32_t& now = Game().m_worldTime.m_gameTime;
    now = 1000;
    ASSERT_EQ(Join(creature), S::ACTION_DONE);
    Messages().AsynchronousUpdate();
    m_protagonist->m_pendingTriggers.clear();

    now = 1600;
    EXPECT_EQ(creature.LeaveParty(), S::ACTION_DONE);
    Messages().AsynchronousUpdate();
    EXPECT_FALSE(Game().IsPartyMember(creature.GetId()));
    EXPECT_TRUE(AllOf(creature, CAIObjectType::EA_NEUTRAL));
    EXPECT_EQ(creature.m_talk.m_dialog, CResRef("MULTIJ"));
    EXPECT_TRUE(Heard(*m_protagonist, CAITrigger::LEAVES));
    EXPECT_EQ(creature.LeaveParty(), S::ACTION_DONE) << "once more, as an outsider";

    // Its time with the party stops at the leaving.
    now = 5000;
    uint32_t withParty = 0;
    creature.m_stats.GetTimeWithParty(withParty);
    EXPECT_EQ(withParty, 600u);
}

// Each change of side goes out in the creature's next state message, for the other machines of a session to take.
TEST_F(PartyMembership, JoiningAndLeavingHaveTheNewSideSentToTheOthers) {
    S& creature = Companion();
    creature.m_network.m_bSendSpriteUpdate = false;
    ASSERT_EQ(Join(creature), S::ACTION_DONE);
    EXPECT_TRUE(creature.m_network.m_bSendSpriteUpdate) << "joined";

    Messages().AsynchronousUpdate();
    creature.m_network.m_bSendSpriteUpdate = false;
    EXPECT_EQ(creature.LeaveParty(), S::ACTION_DONE);
    EXPECT_TRUE(creature.m_network.m_bSendSpriteUpdate) << "left";
}

// Whoever joins where it stands and leaves again leaves the area's count of the party as it found it, in the campaign
// too, where the sight message counts nobody: the area of those who stay is not taken for empty.
TEST_F(PartyMembership, JoiningAndLeavingWhereItStandsLeavesTheAreasPartyCountAsItWas) {
    for (const int mode : {0, 3}) {
        const ScopedEngineMode engine(mode);
        const uint8_t before = m_area->m_census.m_nCharacters;
        S& creature = Companion();
        ASSERT_EQ(Join(creature), S::ACTION_DONE) << mode;
        Messages().AsynchronousUpdate();
        EXPECT_EQ(m_area->m_census.m_nCharacters, before + 1) << mode;
        creature.LeaveParty();
        Messages().AsynchronousUpdate();
        EXPECT_EQ(m_area->m_census.m_nCharacters, before) << mode;
    }
}

TEST_F(PartyMembership, AnArenaCharacterLeavesHostileAndKeepsItsDialogue) {
    S& creature = Companion();
    ASSERT_EQ(Join(creature), S::ACTION_DONE);
    creature.m_startTypeAI.m_nEA = CAIObjectType::EA_ARENAPC;
    creature.m_talk.m_dialog = "ARENA";
    creature.LeaveParty();
    EXPECT_TRUE(AllOf(creature, CAIObjectType::EA_ENEMY));
    EXPECT_EQ(creature.m_talk.m_dialog, CResRef("ARENA"));
}

TEST_F(PartyMembership, ADyingMemberIsLaidDownBesideTheProtagonist) {
    S& creature = Companion({600, 400});
    ASSERT_EQ(Join(creature), S::ACTION_DONE);
    creature.m_baseStats.m_hitPoints = -5;
    creature.LeaveParty();
    EXPECT_LE(std::abs(creature.GetPos().x - 100), 3 * 16);
    EXPECT_LE(std::abs(creature.GetPos().y - 100), 3 * 12);
}

class LeavingMember : public EquippedTest {
protected:
    void SetUp() override {
        EquippedTest::SetUp();
        Define("LEDGER", {.flags = ItemHeader::FLAG_CRITICAL, .type = ITEM_MISC});
        Define("SWORD", {.type = ITEM_MISC});
    }
    static int Holds(const S& creature, const CResRef& item) {
        return static_cast<int>(std::ranges::count_if(
            creature.m_equipment.m_items, [&](const auto& held) { return held && held->GetResRef() == item; }));
    }
};

// What the party must not lose goes to the protagonist; with nobody left to take it, it stays where it is.
TEST_F(LeavingMember, HandsItsCriticalItemsToTheProtagonistAndKeepsTheRest) {
    S& protagonist = PlaceMember(0, {100, 100});
    S& companion = PlaceMember(1, {140, 100});
    Give(companion, PACK, "LEDGER");
    Give(companion, PACK + 1, "SWORD");
    EXPECT_EQ(companion.LeaveParty(), S::ACTION_DONE);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Holds(companion, "LEDGER"), 0);
    EXPECT_EQ(Holds(companion, "SWORD"), 1);
    EXPECT_EQ(Holds(protagonist, "LEDGER"), 1);

    protagonist.LeaveParty();
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Holds(protagonist, "LEDGER"), 1) << "the last one to leave";
}

class Moods : public PartyMembership {
protected:
    void SetUp() override {
        PartyMembership::SetUp();
        SeedRandom(7);
        m_creature = &Companion();
        ASSERT_EQ(Join(*m_creature), S::ACTION_DONE);
        Messages().AsynchronousUpdate();
        Queue().clear();
    }
    static std::list<CDeathSound>& Queue() { return WorldScreen().m_banter.m_lDeathSounds; }
    void Change(int16_t happiness) {
        PostMessage(CMessageSetHappiness(happiness, m_creature->GetId(), m_creature->GetId()));
        Messages().AsynchronousUpdate();
    }
    // Rolls until a roll succeeds, which clears the flag, or `tries` run out.
    void RollAfterChange(int tries = 1000) {
        while (m_creature->m_talk.happinessChanged && tries-- > 0) m_creature->CheckHappiness();
    }

    S* m_creature = nullptr;
};

TEST_F(Moods, AContentMemberSaysNothingUntilItsHappinessFalls) {
    m_creature->m_talk.happiness = 79;
    for (int i = 0; i < 200000; ++i) m_creature->CheckHappiness();
    EXPECT_TRUE(Queue().empty());

    Change(40);
    RollAfterChange();
    EXPECT_FALSE(m_creature->m_talk.happinessChanged);
    ASSERT_EQ(Queue().size(), 1u);
    EXPECT_EQ(Queue().front().m_nSpeakerId, m_creature->GetId());
    EXPECT_FALSE(Queue().front().m_pTrigger.has_value());
}

TEST_F(Moods, AtTheBreakingPointAMemberLeavesUnlessAnEffectHoldsItBack) {
    Item_effect_st record;
    record.opcode = OPCODE_IGNORE_REPUTATION_BREAK;
    record.timing = CGameEffectBase::EFFECTTYPE_PERMANENT;
    m_creature->m_timedEffectList.AddTail(CGameEffect::DecodeEffect(record));
    Change(-300);
    RollAfterChange();
    EXPECT_TRUE(Game().IsPartyMember(m_creature->GetId())) << "it only complains";
    ASSERT_EQ(Queue().size(), 1u);

    m_creature->m_timedEffectList.ClearAll();
    Queue().clear();
    Change(-320);
    RollAfterChange();
    EXPECT_FALSE(Game().IsPartyMember(m_creature->GetId()));
    ASSERT_EQ(Queue().size(), 1u);
    ASSERT_TRUE(Queue().front().m_pTrigger.has_value());
    EXPECT_EQ(Queue().front().m_pTrigger->m_nTriggerID, CAITrigger::BREAKINGPOINT);
}

TEST_F(Moods, TheProtagonistAndThePlayersOwnCharactersHaveNoMoods) {
    for (S* creature : {m_protagonist, m_creature}) {
        if (creature == m_creature) creature->m_baseStats.m_flags |= CCreatureFileHeader::FLAG_PLAYER_CHARACTER;
        creature->m_talk.happiness = -400;
        creature->m_talk.happinessChanged = true;
        for (int i = 0; i < 100; ++i) creature->CheckHappiness();
        EXPECT_TRUE(creature->m_talk.happinessChanged);
    }
    EXPECT_TRUE(Queue().empty());
}

}  // namespace
