// Sleep, hold, stun, time stop, and turning to stone and back, on creatures in a running game.
#include <gtest/gtest.h>

#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "world/effects/opcodes/petrification.h"
#include "world/effects/opcodes/sleep_and_hold.h"
#include "world/game/game.h"
#include "world/projectiles/attached_object.h"
#include "world/rules/variable_hash.h"

namespace {

using Effect = CGameEffect;
using Stats = CDerivedStats;
using T = CAIObjectType;

constexpr uint16_t TIMED = Effect::EFFECTTYPE_TIME;
constexpr uint16_t PERMANENT = Effect::EFFECTTYPE_PERMANENT;
constexpr int32_t TICKS = 15;  // a second

class OutOfAction : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        CreatureFilePlan plan = MakeCreaturePlan(T::EA_ENEMY);
        plan.hitPoints = plan.maxHitPoints = 50;
        plan.alignment = 0x23;  // neutral evil
        plan.murderOnDeath = 1;
        m_creature = &AddCreature(plan);
        m_game.Step();
    }

    Effect* Give(uint16_t opcode, int32_t param1 = 0, int32_t param2 = 0, uint16_t timing = TIMED,
                 int32_t seconds = 60) {
        auto effect = Effect::Create(
            {.opcode = opcode, .param1 = param1, .param2 = param2, .timing = timing, .duration = seconds});
        Effect* given = effect.get();
        m_creature->AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        Settle();
        return given;
    }

    // The messages arrive, and the statistics are rebuilt after each tick.
    void Settle(int ticks = 1) {
        for (int tick = 0; tick < ticks; ++tick) {
            m_game.Step();
            m_creature->m_rebuild.m_bEffectsChanged = true;
            m_creature->ProcessEffectList(true);
        }
    }

    bool Held() const {
        return m_creature->GetActiveStats().HasState(STATE_HELPLESS) &&
               m_creature->GetActiveStats().GetAtOffset(Stats::OFFSET_HELD) == 1;
    }
    bool Rebuilt(uint32_t bit) const { return m_creature->GetActiveStats().HasState(bit); }
    bool Stored(uint32_t bit) const { return (m_creature->m_baseStats.m_generalState & bit) != 0; }
    const Effect* Listed(uint16_t opcode) const { return m_creature->m_timedEffectList.GetTypeOnList(opcode); }
    // Ticks from now.
    static uint32_t Left(const Effect* effect) { return static_cast<uint32_t>(effect->m_duration) - GameTime(); }
    static int32_t Global(const char* name) { return Game().GetVariables().PeekValue(name, 0); }

    CGameSprite* m_creature = nullptr;
};

}  // namespace

// ---- Sleep

TEST_F(OutOfAction, ATimedSleepHoldsUntilTheWakingItScheduledFires) {
    Give(OPCODE_SLEEP, 0, 0, TIMED, 20);
    EXPECT_TRUE(Held());
    const Effect* waking = Listed(OPCODE_REMOVE_HOLD);
    ASSERT_TRUE(waking);
    EXPECT_EQ(waking->m_timing, Effect::EFFECTTYPE_STARTEDDELAYPERMANENT);
    EXPECT_EQ(Left(waking), 20u * TICKS);
    const Effect* glow = Listed(OPCODE_COLOR_GLOW_SOLID);
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->m_param2, 3) << "one step a six seconds";
    EXPECT_EQ(Left(glow), 20u * TICKS);
    // The animation's effect has made its picture and ended; the picture rides on the sleeper as long as the sleep.
    EXPECT_FALSE(Listed(OPCODE_GENERIC_ANIMATION_4));
    const SpriteAttachedObjects& attached = m_creature->m_status.m_attachedObjects;
    ASSERT_EQ(attached.count, 1);
    EXPECT_EQ(attached.entries[0]->m_endTime - GameTime(), 20u * TICKS);

    // Asleep but for a tick.
    Game().m_worldTime.m_gameTime += 20 * TICKS - 1;
    Settle();
    EXPECT_TRUE(Held());
    Game().m_worldTime.m_gameTime += 1;
    Settle(2);
    EXPECT_FALSE(Held());
    EXPECT_FALSE(Listed(OPCODE_SLEEP));
    EXPECT_FALSE(Listed(OPCODE_REMOVE_HOLD));
}

// The campaign counts delays in ticks, so the waking's delay is given in ticks there.
TEST_F(OutOfAction, TheCampaignsSleeperWakesAsSoon) {
    ScopedEngineMode campaign(3);
    Give(OPCODE_SLEEP, 0, 0, TIMED, 20);
    const Effect* waking = Listed(OPCODE_REMOVE_HOLD);
    ASSERT_TRUE(waking);
    EXPECT_EQ(Left(waking), 20u * TICKS);
}

TEST_F(OutOfAction, TheDeadDoNotSleepAndAwakeningEndsEverySleep) {
    m_creature->m_baseStats.m_generalState |= STATE_DEAD;
    auto onTheDead = Effect::Create({.opcode = OPCODE_SLEEP, .timing = TIMED, .duration = 60});
    EXPECT_TRUE(onTheDead->ApplyEffect(m_creature));
    EXPECT_FALSE(onTheDead->m_done) << "it waits, listed";
    EXPECT_FALSE(m_creature->m_derivedStats.GetAtOffset(Stats::OFFSET_HELD));
    EXPECT_FALSE(Listed(OPCODE_REMOVE_HOLD));
    m_creature->m_baseStats.m_generalState &= ~STATE_DEAD;

    Give(OPCODE_SLEEP);
    m_creature->m_baseStats.m_generalState |= STATE_SLEEPING;
    Give(OPCODE_AWAKEN);
    Settle();
    EXPECT_FALSE(Held());
    EXPECT_FALSE(Stored(STATE_SLEEPING));
    EXPECT_FALSE(Listed(OPCODE_SLEEP));

    // A permanent sleep is only the stored helplessness, which awakening leaves.
    m_creature->m_timedEffectList.RemoveAllOfType(m_creature, OPCODE_REMOVE_HOLD);
    Give(OPCODE_SLEEP, 0, 0, PERMANENT);
    EXPECT_TRUE(Stored(STATE_HELPLESS));
    EXPECT_FALSE(Listed(OPCODE_REMOVE_HOLD)) << "no waking of its own";
    Give(OPCODE_AWAKEN);
    EXPECT_TRUE(Stored(STATE_HELPLESS));
}

// A cure that comes due in a rebuild frees its creature in that very rebuild, though the affliction that it takes away
// went before it in the pass and made the creature helpless there: nothing else may rebuild him for a long while.
TEST_F(OutOfAction, ACureDueInARebuildFreesTheCreatureInIt) {
    const struct {
        uint16_t affliction, cure;
    } cases[] = {
        {OPCODE_SLEEP, OPCODE_AWAKEN},
        {OPCODE_STUN, OPCODE_UNSTUN},
        {OPCODE_HOLD_CREATURE, OPCODE_UNSTUN},
        {OPCODE_HOLD_CREATURE, OPCODE_REMOVE_HOLD},
    };
    for (const auto [affliction, cure] : cases) {
        Give(affliction);
        ASSERT_TRUE(Rebuilt(STATE_HELPLESS)) << affliction;
        Give(cure, 0, 0, Effect::EFFECTTYPE_DELAYPERMANENT, 1);
        ASSERT_TRUE(Rebuilt(STATE_HELPLESS)) << cure << " came due at once";
        Game().m_worldTime.m_gameTime += TICKS;
        m_creature->m_rebuild.m_bEffectsChanged = true;
        m_creature->ProcessEffectList(true);
        EXPECT_FALSE(Listed(affliction)) << affliction << " cured by " << cure;
        EXPECT_FALSE(Rebuilt(STATE_HELPLESS)) << affliction << " cured by " << cure;
        EXPECT_EQ(m_creature->GetActiveStats().GetAtOffset(Stats::OFFSET_HELD), 0)
            << affliction << " cured by " << cure;
    }
}

// ---- The power words

TEST_F(OutOfAction, ThePowerWordsDecideByTheHitPointsLeft) {
    const struct {
        uint16_t opcode;
        int16_t hitPoints;
        uint16_t gives;
        uint32_t fewest, most;  // seconds
    } cases[] = {
        {OPCODE_POWER_WORD_SLEEP, 19, OPCODE_SLEEP, 30, 30},
        {OPCODE_POWER_WORD_SLEEP, 20, 0, 0, 0},
        {OPCODE_POWER_WORD_STUN, 95, 0, 0, 0},
        {OPCODE_POWER_WORD_STUN, 65, OPCODE_STUN, 24, 24},
        {OPCODE_POWER_WORD_STUN, 45, OPCODE_STUN, 36, 48},
        {OPCODE_POWER_WORD_STUN, 10, OPCODE_STUN, 48, 96},
    };
    for (const auto& c : cases) {
        for (uint16_t opcode : {OPCODE_SLEEP, OPCODE_STUN, OPCODE_REMOVE_HOLD}) {
            m_creature->m_timedEffectList.RemoveAllOfType(m_creature, opcode);
        }
        m_creature->m_baseStats.m_hitPoints = c.hitPoints;
        Give(c.opcode);
        Settle();
        EXPECT_FALSE(Listed(c.opcode)) << "gone at once";
        if (c.gives == 0) {
            EXPECT_FALSE(Listed(OPCODE_SLEEP) || Listed(OPCODE_STUN)) << c.opcode << " at " << c.hitPoints;
            continue;
        }
        const Effect* given = Listed(c.gives);
        ASSERT_TRUE(given) << c.opcode << " at " << c.hitPoints;
        EXPECT_EQ(given->m_sourceId, m_creature->GetId());
        const uint32_t seconds = (Left(given) + TICKS - 1) / TICKS;
        EXPECT_GE(seconds, c.fewest) << c.hitPoints;
        EXPECT_LE(seconds, c.most) << c.hitPoints;
        EXPECT_TRUE(Held());
    }
}

// ---- Stun and hold

TEST_F(OutOfAction, AStunHoldsButInTheCampaignAndItsCureTakesHoldsAlong) {
    Give(OPCODE_STUN);
    EXPECT_TRUE(Rebuilt(STATE_STUNNED));
    EXPECT_TRUE(Held());
    EXPECT_TRUE(m_creature->IsOnPortraitIconList(55));
    Give(OPCODE_HOLD_CREATURE);
    Give(OPCODE_UNSTUN);
    Settle();
    EXPECT_FALSE(Rebuilt(STATE_STUNNED));
    EXPECT_FALSE(Held());
    EXPECT_FALSE(Listed(OPCODE_STUN) || Listed(OPCODE_HOLD_CREATURE));

    ScopedEngineMode campaign(3);
    Give(OPCODE_STUN);
    EXPECT_TRUE(Rebuilt(STATE_STUNNED));
    EXPECT_EQ(m_creature->GetActiveStats().GetAtOffset(Stats::OFFSET_HELD), 0);
    EXPECT_FALSE(m_creature->IsOnPortraitIconList(55));
}

// What a stun gave before a waiting cure was reached in the pass, beyond what the repass reloads, goes at the
// creature's next effect pass, though no effect is left whose time could run out: its mark on the portrait.
TEST_F(OutOfAction, ACureThatWaitedForItsTimeTakesTheStunsMarkAtTheNextPass) {
    Give(OPCODE_STUN, 0, 0, TIMED, 30);
    Give(OPCODE_UNSTUN, 0, 0, Effect::EFFECTTYPE_DELAYPERMANENT, 2);
    Game().m_worldTime.m_gameTime += 2 * TICKS;
    Settle();
    EXPECT_FALSE(Listed(OPCODE_STUN));
    EXPECT_FALSE(Rebuilt(STATE_HELPLESS));
    Game().m_worldTime.m_gameTime += 1;
    m_creature->ProcessEffectList(true);
    EXPECT_FALSE(m_creature->IsOnPortraitIconList(55));
}

TEST_F(OutOfAction, TheHoldsFilterTheirTargetsAndDifferWhereTheFilterHasNoField) {
    const struct {
        uint16_t opcode;
        int32_t param1, param2;
        bool holds;
    } cases[] = {
        {OPCODE_HOLD_CREATURE, 0, 0, true},
        {OPCODE_HOLD_CREATURE_SPELL, 0, 0, false},
        {OPCODE_HOLD_CREATURE_SPELL, 0, 12, false},
        {OPCODE_HOLD_CREATURE_SPELL, 0x20, 8, true},  // neutral on the good-evil line, whatever its order
        {OPCODE_HOLD_CREATURE_SPELL, 0x30, 8, false},
        {OPCODE_HOLD_CREATURE_SPELL, 3, 8, true},
        {OPCODE_HOLD_CREATURE_SPELL, T::EA_ENEMY, 2, true},
        {OPCODE_HOLD_CREATURE_LASTING, T::EA_ALLY, 2, false},
        {OPCODE_HOLD_CREATURE, T::EA_ALLY, 2, false},
    };
    for (const auto& c : cases) {
        Give(c.opcode, c.param1, c.param2);
        EXPECT_EQ(Held(), c.holds) << c.opcode << " " << c.param1 << " " << c.param2;
        if (c.opcode == OPCODE_HOLD_CREATURE_SPELL) {
            EXPECT_EQ(m_creature->IsOnPortraitIconList(13), c.holds) << c.param1 << " " << c.param2;
        }
        m_creature->m_timedEffectList.RemoveAllOfType(m_creature, c.opcode);
        Settle();
    }
}

TEST_F(OutOfAction, RemovingHoldsLeavesTheLastingKind) {
    Give(OPCODE_HOLD_CREATURE_SPELL, 0, 2);
    Give(OPCODE_REMOVE_HOLD);
    Settle();
    EXPECT_FALSE(Held());
    EXPECT_FALSE(Listed(OPCODE_HOLD_CREATURE_SPELL));

    Give(OPCODE_HOLD_CREATURE_LASTING, 0, 2);
    Give(OPCODE_REMOVE_HOLD);
    Settle();
    EXPECT_TRUE(Held());
    EXPECT_TRUE(Listed(OPCODE_HOLD_CREATURE_LASTING));
}

// ---- Time stop

TEST_F(OutOfAction, TimeStopsForItsDurationWithTheCasterFree) {
    Give(OPCODE_TIME_STOP, 0, 0, TIMED, 6);
    Settle();
    const TimeStopState& stop = Game().m_timeStop;
    EXPECT_EQ(stop.casterId, m_creature->GetId());
    EXPECT_GT(stop.ticksLeft, 6 * TICKS - 4);
    EXPECT_LE(stop.ticksLeft, 6 * TICKS);
    EXPECT_FALSE(Listed(OPCODE_TIME_STOP));
}

// ---- Stone

TEST_F(OutOfAction, StoneIsBookedAsADeathAndFleshTakesTheBooksBack) {
    // Petrification ends the pass: what follows it waits for the next rebuild.
    auto stone = Effect::Create({.opcode = OPCODE_PETRIFICATION, .timing = PERMANENT});
    auto stronger = Effect::Create({.opcode = OPCODE_STR, .param1 = 1, .timing = TIMED, .duration = 60});
    const int32_t strength = m_creature->GetActiveStats().GetAtOffset(Stats::OFFSET_STR);
    m_creature->m_timedEffectList.AddTail(std::move(stone));
    m_creature->m_timedEffectList.AddTail(std::move(stronger));
    m_creature->m_rebuild.m_bEffectsChanged = true;
    m_creature->ProcessEffectList(true);
    EXPECT_EQ(m_creature->GetActiveStats().GetAtOffset(Stats::OFFSET_STR), strength);
    EXPECT_TRUE(Stored(STATE_STONE));
    EXPECT_EQ(m_creature->m_baseStats.m_hitPoints, 0);
    EXPECT_FALSE(m_creature->m_pose.m_applyGravity);
    EXPECT_EQ(m_creature->GetAIType().m_nGeneral, T::G_FROZEN);
    EXPECT_EQ(m_creature->m_startTypeAI.m_nGeneral, T::G_FROZEN);
    Settle(2);
    EXPECT_EQ(m_creature->GetActiveStats().GetAtOffset(Stats::OFFSET_STR), strength + 1);
    EXPECT_TRUE(Rebuilt(STATE_STONE)) << "from the stored word";
    EXPECT_EQ(Global("MURDER"), 1);
    EXPECT_EQ(m_creature->m_localVariables.PeekValue("KickedOut", 0), 1);

    Give(OPCODE_STONE_TO_FLESH);
    Settle(2);
    EXPECT_FALSE(Stored(STATE_STONE));
    EXPECT_FALSE(Rebuilt(STATE_STONE));
    EXPECT_EQ(m_creature->m_baseStats.m_hitPoints, 1);
    EXPECT_TRUE(m_creature->m_pose.m_applyGravity);
    EXPECT_EQ(Global("MURDER"), 0);

    // Flesh on flesh changes nothing.
    m_creature->m_baseStats.m_hitPoints = 30;
    Give(OPCODE_STONE_TO_FLESH);
    EXPECT_EQ(m_creature->m_baseStats.m_hitPoints, 30);
    EXPECT_FALSE(Listed(OPCODE_STONE_TO_FLESH));
}

// Stone ends an ordinary game with its protagonist, who keeps its place; any other member, and the protagonist of the
// bonus campaign, is put out of the party.
TEST_F(OutOfAction, StoneTakesAMemberOutOfThePartyOrEndsTheGameWithItsProtagonist) {
    const struct {
        bool bonusCampaign;
        bool protagonist;
        bool gameEnds, staysInParty;
    } cases[] = {
        {false, true, true, true},
        {false, false, false, false},
        {true, true, false, false},
    };
    for (const auto& c : cases) {
        CZorGame& game = Game();
        game.m_campaign.m_bonusCampaign = c.bonusCampaign;
        game.m_scene = {};
        CGameSprite& leader = AddCreature(MakeCreaturePlan(T::EA_PC), {150, 100});
        CGameSprite& companion = AddCreature(MakeCreaturePlan(T::EA_PC), {200, 100});
        ASSERT_TRUE(game.AddCharacterToParty(leader.GetId(), -1));
        ASSERT_TRUE(game.AddCharacterToParty(companion.GetId(), -1));
        ASSERT_EQ(game.GetProtagonist(), leader.GetId());
        CGameSprite& stone = c.protagonist ? leader : companion;

        stone.AddEffect(Effect::Create({.opcode = OPCODE_PETRIFICATION, .timing = PERMANENT}),
                        CGameAIBase::EFFECT_LIST_TIMED, true, true);
        m_game.Step(2);
        const std::string row =
            std::string(c.bonusCampaign ? "bonus campaign, " : "") + (c.protagonist ? "protagonist" : "companion");
        EXPECT_TRUE(stone.m_baseStats.m_generalState & STATE_STONE) << row;
        EXPECT_EQ(game.m_scene.terminationReadied, c.gameEnds) << row;
        EXPECT_EQ(game.IsPartyMember(stone.GetId()), c.staysInParty) << row;
        EXPECT_EQ(stone.m_localVariables.PeekValue("KickedOut", 0), c.staysInParty ? 0 : 1) << row;
        if (!c.staysInParty) {
            EXPECT_EQ(stone.m_talk.m_dialog, CResRef("MULTIJ")) << row << ": no talk for after";
        }

        for (int slot = 0; slot < MAX_PARTY_SIZE; ++slot) game.ClearCharacterSlot(slot);
    }
    Game().m_campaign.m_bonusCampaign = false;
    Game().m_scene = {};
}

TEST_F(OutOfAction, TheCampaignNeitherBooksStoneNorTakesItsBooksBack) {
    ScopedEngineMode campaign(3);
    Game().GetVariables().SetKeyValue("MURDER", 5);
    Give(OPCODE_PETRIFICATION);
    Settle(2);
    EXPECT_TRUE(Stored(STATE_STONE));
    Give(OPCODE_STONE_TO_FLESH);
    Settle(2);
    EXPECT_FALSE(Stored(STATE_STONE));
    EXPECT_EQ(Global("MURDER"), 5);
}

TEST_F(OutOfAction, InAnArenaGameFleshBreaksTheStoneUnlessTheCreatureCannotDie) {
    Game().m_campaign.m_hostRuleFlag = true;
    m_creature->m_tempStats.SetAtOffset(Stats::OFFSET_MINHITPOINTS, 1);
    m_creature->m_derivedStats.SetAtOffset(Stats::OFFSET_MINHITPOINTS, 1);
    m_creature->AddEffect(Effect::Create({.opcode = OPCODE_STONE_TO_FLESH}), CGameAIBase::EFFECT_LIST_TIMED, true,
                          true);
    EXPECT_FALSE(m_creature->IsDead());
    EXPECT_FALSE(Listed(OPCODE_DEATH));

    m_creature->m_tempStats.SetAtOffset(Stats::OFFSET_MINHITPOINTS, 0);
    m_creature->m_derivedStats.SetAtOffset(Stats::OFFSET_MINHITPOINTS, 0);
    Give(OPCODE_STONE_TO_FLESH);
    Settle(2);
    EXPECT_TRUE(m_creature->IsDead()) << "even one that was not stone";
    Game().m_campaign.m_hostRuleFlag = false;
}
