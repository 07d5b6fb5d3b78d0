// Variables, gold and reputation changed by effects, on creatures in a running game.
#include <gtest/gtest.h>

#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "world/game/game.h"
#include "world/rules/variable_hash.h"

namespace {

using Effect = CGameEffect;
using Stats = CDerivedStats;
constexpr uint16_t PERMANENT = Effect::EFFECTTYPE_PERMANENT;

class Bookkeeping : public CreatureTest {
protected:
    CGameSprite& Creature(bool partyMember = false) {
        CreatureFilePlan plan = MakeCreaturePlan(partyMember ? CAIObjectType::EA_PC : CAIObjectType::EA_ENEMY);
        plan.gold = 100;
        plan.reputation = 100;
        m_creature = &AddCreature(plan);
        if (partyMember) Game().AddCharacterToParty(m_creature->GetId(), -1);
        m_game.Step();
        return *m_creature;
    }

    void Apply(Item_effect_st record) {
        if (record.timing != PERMANENT) record.duration = 60;
        m_creature->AddEffect(Effect::Create(record), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        m_game.Step();
        m_creature->m_rebuild.m_bEffectsChanged = true;
        m_creature->ProcessEffectList(true);
        m_game.Step();
    }

    CGameSprite* m_creature = nullptr;
};

}  // namespace

TEST_F(Bookkeeping, AComposedGlobalIsAddedToOrMadeAndALocalOneStaysWithTheCreature) {
    Creature();
    Apply({.opcode = OPCODE_SET_GLOBAL, .param1 = 2, .param2 = 1, .timing = PERMANENT, .resource = "COUNTED"});
    EXPECT_EQ(Game().GetVariables().PeekValue("COUNTED", -1), 2) << "made with the value";
    Apply({.opcode = OPCODE_SET_GLOBAL, .param1 = 2, .param2 = 1, .timing = PERMANENT, .resource = "COUNTED"});
    EXPECT_EQ(Game().GetVariables().PeekValue("COUNTED", -1), 4) << "added";
    Apply({.opcode = OPCODE_SET_GLOBAL, .param1 = 7, .param2 = 0, .timing = PERMANENT, .resource = "COUNTED"});
    EXPECT_EQ(Game().GetVariables().PeekValue("COUNTED", -1), 7) << "set";

    Apply({.opcode = OPCODE_SET_LOCAL_EXTERNAL, .param1 = 5, .timing = PERMANENT, .resource = "MINE"});
    ASSERT_TRUE(m_creature->m_localVariables.FindKey("MINE"));
    EXPECT_EQ(m_creature->m_localVariables.FindKey("MINE")->m_nValue, 5);
    EXPECT_EQ(Game().GetVariables().PeekValue("MINE", -1), -1);
}

TEST_F(Bookkeeping, ACreaturesGoldIsAddedSetOrScaledWithoutWrappingBelowNothing) {
    struct Case {
        int32_t amount;
        int32_t mode;
        uint16_t timing;
        uint32_t stored;
        int32_t shown;
    };
    const Case cases[] = {
        {20, 0, PERMANENT, 120, 120},
        {-300, 0, PERMANENT, 0, 0},
        {300, 1, PERMANENT, 44, 44},  // the low byte
        {300, 1, Effect::EFFECTTYPE_TIME, 100, 44},
        {50, 2, PERMANENT, 50, 50},
        {-50, 2, PERMANENT, 0, 0},  // a loss of half leaves nothing, not millions
        {20, 0, Effect::EFFECTTYPE_TIME, 100, 120},
        {-50, 2, Effect::EFFECTTYPE_TIME, 100, 0},
        {30, 1, Effect::EFFECTTYPE_TIME, 100, 30},
    };
    for (const Case& c : cases) {
        Creature();
        Apply({.opcode = OPCODE_GOLD, .param1 = c.amount, .param2 = c.mode, .timing = c.timing});
        EXPECT_EQ(m_creature->m_baseStats.m_gold, c.stored) << c.amount << " " << c.mode << " " << c.timing;
        EXPECT_EQ(m_creature->GetActiveStats().GetAtOffset(Stats::OFFSET_GOLD), c.shown)
            << c.amount << " " << c.mode << " " << c.timing;
    }
}

TEST_F(Bookkeeping, APartyMembersGoldIsThePartysAndTheCampaignPaysWhereTheOthersTake) {
    Game().AddPartyGold(80);
    Creature(true);
    Apply({.opcode = OPCODE_GOLD, .param1 = 50, .param2 = 0, .timing = PERMANENT});
    EXPECT_EQ(Game().m_party.gold, 30u) << "outside the campaign a positive amount is taken";
    Apply({.opcode = OPCODE_GOLD, .param1 = 50, .param2 = 0, .timing = PERMANENT});
    EXPECT_EQ(Game().m_party.gold, 0u) << "never more than the party has";
    Apply({.opcode = OPCODE_GOLD, .param1 = 40, .param2 = 1, .timing = PERMANENT});
    EXPECT_EQ(Game().m_party.gold, 40u);
    Apply({.opcode = OPCODE_GOLD, .param1 = 50, .param2 = 2, .timing = PERMANENT});
    EXPECT_EQ(Game().m_party.gold, 20u);
    {
        const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
        Apply({.opcode = OPCODE_GOLD, .param1 = 50, .param2 = 0, .timing = PERMANENT});
    }
    EXPECT_EQ(Game().m_party.gold, 70u);
    EXPECT_EQ(m_creature->m_baseStats.m_gold, 100u) << "the member's own is not touched";
}

TEST_F(Bookkeeping, ReputationIsHeldToItsBoundsAndThePartysIsInWholePoints) {
    const std::tuple<int32_t, int32_t, uint16_t, int32_t> creatureCases[] = {{5, 1, PERMANENT, 10},
                                                                             {500, 1, PERMANENT, 200},
                                                                             {50, 2, PERMANENT, 50},
                                                                             {-20, 0, PERMANENT, 80},
                                                                             {5, 1, Effect::EFFECTTYPE_TIME, 10}};
    for (auto [amount, mode, timing, expected] : creatureCases) {
        Creature();
        Apply({.opcode = OPCODE_REPUTATION, .param1 = amount, .param2 = mode, .timing = timing});
        EXPECT_EQ(m_creature->GetActiveStats().GetAtOffset(Stats::OFFSET_REPUTATION), expected)
            << amount << " " << mode;
    }
    const std::pair<int32_t, int32_t> partyCases[] = {{25, 20}, {5, 5}, {-3, 1}};
    for (auto [points, expected] : partyCases) {
        Creature();
        Apply({.opcode = OPCODE_REPUTATION, .param1 = points, .param2 = 4, .timing = Effect::EFFECTTYPE_TIME});
        EXPECT_EQ(Game().m_party.reputation, expected * 10) << points;
    }
    Apply({.opcode = OPCODE_REPUTATION, .param1 = 3, .param2 = 3, .timing = PERMANENT});
    EXPECT_EQ(Game().m_party.reputation, 40);
}
