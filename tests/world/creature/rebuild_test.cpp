// The rebuild of a creature's statistics from its file and its effects, and what follows from it.
#include "net/messages/message_handler.h"
#include "support/game/test_objects.h"
#include "support/game/test_rules.h"
#include "world/animation/animation.h"
#include "world/effects/opcodes.h"
#include "world/effects/persistent_effect.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"
#include "writers/item_writers.h"

namespace {

using Stats = CDerivedStats;

// Calls back into the rebuild from the middle of it, as some opcodes do, and counts its own applications.
struct Reentrant final : CGameEffect {
    bool ApplyEffect(CGameSprite* creature) override {
        ++applications;
        for (int call = 0; call < callsPerApplication; ++call) {
            creature->m_rebuild.m_bEffectsChanged = true;
            creature->ProcessEffectList(true);
        }
        return true;
    }
    int callsPerApplication = 1;
    int applications = 0;
};

// Lays a colour over one range of the figure.
struct Tint final : CGameEffect {
    bool ApplyEffect(CGameSprite* creature) override {
        creature->m_derivedStats.m_colorRanges.push_back({range, 30});
        return true;
    }
    uint8_t range = 0;
};

// Gives the creature a footprint of its own in place of its animation's.
struct Footprint final : CGameEffect {
    bool ApplyEffect(CGameSprite* creature) override {
        creature->m_animation.m_overrides |= CGameAnimation::OVERRIDE_PERSONAL_SPACE;
        creature->m_animation.m_personalSpace = 9;
        return true;
    }
};

// Notes the healing it is given.
struct Healed final : CGameSprite {
    void AddEffect(std::unique_ptr<CGameEffect> effect, uint8_t list, bool noSave, bool resolveNow) override {
        if (effect && effect->m_opcode == OPCODE_HEAL) heals.push_back(effect->m_param1);
        CGameSprite::AddEffect(std::move(effect), list, noSave, resolveNow);
    }
    std::vector<int32_t> heals;
};

// Notes each of its updates in a shared log, and ends after its second.
struct Ticker final : CPersistantEffect {
    struct Update {
        char list;
        int32_t ticks;
        bool statsReady;
        bool operator==(const Update&) const = default;
    };
    Ticker(char list, std::vector<Update>& log) : list(list), log(log) {}
    void AIUpdate(CGameSprite* creature, int32_t ticks) override {
        log.push_back({list, ticks, creature->m_bAllowEffectListCall});
        m_done = ++updates == 2;
    }
    std::unique_ptr<CPersistantEffect> Copy() const override { return std::make_unique<Ticker>(*this); }
    char list;
    std::vector<Update>& log;
    int updates = 0;
};

// Offers an effect with an immediate application while the rebuild runs.
struct Offerer final : CGameEffect {
    bool ApplyEffect(CGameSprite* creature) override {
        if (std::exchange(offered, true)) return true;
        creature->AddEffect(CGameEffect::Create({.opcode = OPCODE_AC, .param1 = 3, .timing = 1}),
                            CGameAIBase::EFFECT_LIST_TIMED, true, true);
        return true;
    }
    bool offered = false;
};

class CreatureRebuild : public ObjectsTest {
protected:
    // A fighter of the third level with ten in every ability, built as its file would have it.
    template <class Creature = CGameSprite>
    Creature& AddCreature() {
        Creature& creature = Place<Creature>();
        creature.SetAIType(
            CAIObjectType(CAIObjectType::EA_NEUTRAL, 1, 1, 1, 0, CAIObjectType::SEX_MALE, 0, creature.GetId()));
        CCreatureFileHeader& file = creature.m_baseStats;
        file.m_hitPoints = file.m_maxHitPoints = 20;
        file.m_level1 = 3;
        file.m_strength = file.m_dexterity = file.m_constitution = 10;
        file.m_intelligence = file.m_wisdom = file.m_charisma = 10;
        file.m_armorClass = 8;
        file.m_thac0 = 18;
        file.m_numberOfAttacks = 1;
        file.m_moraleBreak = 5;
        file.m_morale = 10;
        return creature;
    }

    int Rebuild(CGameSprite& creature) {
        creature.m_rebuild.m_bEffectsChanged = true;
        return creature.ProcessEffectList(true);
    }

    template <class Effect>
    Effect& Give(CGameSprite& creature) {
        auto effect = std::make_unique<Effect>();
        effect->m_timing = CGameEffect::EFFECTTYPE_PERMANENT;  // so that it lasts, and is not one of the stored kinds
        Effect& kept = *effect;
        creature.m_timedEffectList.AddTail(std::move(effect));
        return kept;
    }

    static Bytes StatisticsOf(const CGameSprite& creature) {
        Bytes image = creature.m_derivedStats.Marshal();
        const Bytes file = EncodeFields(creature.m_baseStats);
        image.insert(image.end(), file.begin(), file.end());
        return image;
    }
};

}  // namespace

TEST_F(CreatureRebuild, TenForcedRebuildsChangeNothing) {
    CGameSprite& creature = AddCreature();
    creature.AddEffect(CGameEffect::Create({.opcode = OPCODE_AC, .param1 = 2, .duration = 60}),
                       CGameAIBase::EFFECT_LIST_TIMED, true, false);
    creature.AddEffect(CGameEffect::Create({.opcode = OPCODE_LORE, .param1 = 7, .timing = 2}),
                       CGameAIBase::EFFECT_LIST_EQUIPED, true, false);
    // What the classes give is worked out from the statistics of the rebuild before, so a new creature's first rebuild
    // settles it.
    Rebuild(creature);
    Rebuild(creature);
    const Bytes first = StatisticsOf(creature);
    const int32_t hitPoints = creature.m_baseStats.m_hitPoints;
    for (int pass = 0; pass < 10; ++pass) EXPECT_EQ(Rebuild(creature), 1) << pass;
    EXPECT_EQ(StatisticsOf(creature), first);
    EXPECT_EQ(creature.m_baseStats.m_hitPoints, hitPoints);
    EXPECT_EQ(creature.m_tempStats.Marshal(), creature.m_derivedStats.Marshal()) << "the copy is the last result";
}

TEST_F(CreatureRebuild, WhatEffectsSayInTheAnimationsPlaceLastsAsLongAsTheEffects) {
    CGameSprite& creature = AddCreature();
    const uint8_t own = creature.GetPersonalSpace();
    ASSERT_NE(own, 9);
    Footprint& footprint = Give<Footprint>(creature);
    Rebuild(creature);
    EXPECT_EQ(creature.GetPersonalSpace(), 9);
    Rebuild(creature);
    EXPECT_EQ(creature.GetPersonalSpace(), 9);

    footprint.m_done = true;
    Rebuild(creature);  // the one that reaps it
    Rebuild(creature);
    EXPECT_EQ(creature.GetPersonalSpace(), own);
    EXPECT_EQ(creature.m_animation.m_overrides, 0);
}

TEST_F(CreatureRebuild, RegenerationHealsTheWholeIntervalsAndLetsTheRestCarryOver) {
    // A point every ten seconds at every Constitution.
    CString table = "OTHER WARRIOR MIN_ROLL REGENERATION STARTING_HP REGENERATION_TICKS";
    for (int row = 0; row < 25; ++row) table += FormatString("\n%d 0 0 0 10 0 0", row + 1);
    SetRuleTable(CRuleTables::HP_CON_BONUS, table.View());
    Healed& creature = AddCreature<Healed>();
    CTimerWorld& clock = Game().m_worldTime;
    clock.m_gameTime = 10000;
    creature.m_rebuild.lastRegenerationTime = clock.m_gameTime;
    Rebuild(creature);
    ASSERT_TRUE(creature.heals.empty());

    const uint32_t nineSecondsAgo = clock.m_gameTime;
    clock.m_gameTime += 9 * 15;
    Rebuild(creature);
    EXPECT_TRUE(creature.heals.empty());
    EXPECT_EQ(creature.m_rebuild.lastRegenerationTime, nineSecondsAgo) << "the nine seconds wait for more";

    clock.m_gameTime += 16 * 15;
    Rebuild(creature);
    EXPECT_EQ(creature.heals, std::vector<int32_t>{2}) << "twenty-five seconds";
    EXPECT_EQ(creature.m_rebuild.lastRegenerationTime, clock.m_gameTime);
}

TEST_F(CreatureRebuild, ATimeStopHoldsAllButTheImmuneAndItsEndFreesThemAtOnce) {
    CGameSprite& held = AddCreature();
    CGameSprite& immune = AddCreature();
    CGameSprite& stopper = AddCreature();
    Rebuild(immune);
    immune.m_derivedStats.SetAtOffset(Stats::OFFSET_IMMUNETOTIMESTOP, 1);
    TimeStopState& timeStop = Game().m_timeStop;
    timeStop = {.ticksLeft = 100, .casterId = stopper.GetId()};

    for (CGameSprite* creature : {&held, &stopper}) Rebuild(*creature);
    // Unforced: its immunity is written straight into its statistics, which a rebuild would undo.
    immune.m_nAITick = static_cast<uint32_t>(immune.GetId()) % 15 + 1;
    immune.ProcessEffectList(true);
    EXPECT_FALSE(held.m_movement.m_bMotionAllowed);
    EXPECT_TRUE(stopper.m_movement.m_bMotionAllowed);
    EXPECT_FALSE(immune.m_rebuild.heldByTimeStop);

    // Off its periodic step and unforced, the held creature rebuilds on the first call after the stop.
    timeStop = {};
    held.m_nAITick = static_cast<uint32_t>(held.GetId()) % 15 + 1;
    held.ProcessEffectList(true);
    EXPECT_TRUE(held.m_movement.m_bMotionAllowed);
    EXPECT_FALSE(held.m_rebuild.heldByTimeStop);
}

TEST_F(CreatureRebuild, PersistentEffectsRunOnceATickWhileTheClockRunsAndOnceForSkippedTime) {
    CGameSprite& creature = AddCreature();
    Rebuild(creature);
    std::vector<Ticker::Update> log;
    creature.m_standingPersistantEffects.push_back(std::make_unique<Ticker>('s', log));
    creature.m_derivedStats.m_persistantEffects.push_back(std::make_unique<Ticker>('r', log));
    creature.m_nAITick = static_cast<uint32_t>(creature.GetId()) % 15 + 1;  // no rebuild, which would drop 'r'

    ++Game().m_worldTime.m_gameTime;
    creature.ProcessEffectList(true);
    using U = Ticker::Update;
    EXPECT_EQ(log, (std::vector<U>{{'s', 1, false}, {'r', 1, false}})) << "the standing list first";
    EXPECT_TRUE(creature.m_bAllowEffectListCall);
    creature.ProcessEffectList(true);
    EXPECT_EQ(log.size(), 2u) << "a second call in the same tick counts no tick";

    Game().m_worldTime.m_bActive = false;
    ++Game().m_worldTime.m_gameTime;
    creature.ProcessEffectList(true);
    EXPECT_EQ(log.size(), 2u) << "not while the game is paused";

    // Time skipped, as by resting, runs them once with all its ticks; both end there.
    creature.HandlePersistantEffects(900);
    EXPECT_EQ(log, (std::vector<U>{{'s', 1, false}, {'r', 1, false}, {'s', 900, false}, {'r', 900, false}}));
    EXPECT_TRUE(creature.m_standingPersistantEffects.empty());
    EXPECT_TRUE(creature.m_derivedStats.m_persistantEffects.empty());
}

TEST_F(CreatureRebuild, ATimedBonusLandsAndEndsOnItsTick) {
    CGameSprite& creature = AddCreature();
    Rebuild(creature);
    const int32_t armour = creature.m_derivedStats.GetAtOffset(Stats::OFFSET_ARMORCLASS);
    CTimerWorld& clock = Game().m_worldTime;

    creature.AddEffect(CGameEffect::Create({.opcode = OPCODE_AC, .param1 = 4, .duration = 2}),
                       CGameAIBase::EFFECT_LIST_TIMED, false, true);
    const uint32_t start = clock.m_gameTime;
    Rebuild(creature);
    EXPECT_EQ(creature.m_derivedStats.GetAtOffset(Stats::OFFSET_ARMORCLASS), armour - 4);

    // Two seconds of fifteen ticks: still on at the last tick before, gone at that one.
    clock.m_gameTime = start + 29;
    Rebuild(creature);
    EXPECT_EQ(creature.m_derivedStats.GetAtOffset(Stats::OFFSET_ARMORCLASS), armour - 4);
    clock.m_gameTime = start + 30;
    Rebuild(creature);
    EXPECT_EQ(creature.m_derivedStats.GetAtOffset(Stats::OFFSET_ARMORCLASS), armour);
    EXPECT_TRUE(creature.m_timedEffectList.IsEmpty());
}

TEST_F(CreatureRebuild, AnExpiredEffectRebuildsWithoutBeingForced) {
    CGameSprite& creature = AddCreature();
    Rebuild(creature);
    creature.AddEffect(CGameEffect::Create({.opcode = OPCODE_AC, .param1 = 4, .duration = 1}),
                       CGameAIBase::EFFECT_LIST_TIMED, false, false);
    Rebuild(creature);
    const int32_t lowered = creature.m_derivedStats.GetAtOffset(Stats::OFFSET_ARMORCLASS);
    Game().m_worldTime.m_gameTime += 15;
    // On the creature's own step of the fifteen, the expiry alone is enough.
    creature.m_nAITick = static_cast<uint32_t>(creature.GetId()) % 15;
    creature.ProcessEffectList(true);
    EXPECT_EQ(creature.m_derivedStats.GetAtOffset(Stats::OFFSET_ARMORCLASS), lowered + 4);
}

TEST_F(CreatureRebuild, ReRunsAskedForDuringARebuildAreFoldedIntoAtMostFivePasses) {
    CGameSprite& creature = AddCreature();
    Reentrant& tenCalls = Give<Reentrant>(creature);
    tenCalls.callsPerApplication = 10;
    EXPECT_EQ(Rebuild(creature), 1);
    EXPECT_EQ(tenCalls.applications, 6) << "the pass and five more";
    EXPECT_TRUE(creature.m_bAllowEffectListCall);
    EXPECT_LE(creature.m_rebuild.pendingReruns, 5) << "what is left waits for the next call";

    // One that asks again in every pass no longer holds the creature for ever.
    tenCalls.callsPerApplication = 1;
    tenCalls.applications = 0;
    creature.m_rebuild.pendingReruns = 0;
    Rebuild(creature);
    EXPECT_EQ(tenCalls.applications, 6);
}

TEST_F(CreatureRebuild, AnImmediateEffectInsideARebuildLeavesTheFinishedCopyAlone) {
    CGameSprite& creature = AddCreature();
    Rebuild(creature);
    const Bytes finished = creature.m_derivedStats.Marshal();
    Offerer& offerer = Give<Offerer>(creature);
    Rebuild(creature);
    EXPECT_TRUE(offerer.offered);
    // The copy that readers use during the rebuild was taken before it; the half-built one never replaced it.
    EXPECT_EQ(creature.m_tempStats.Marshal(), finished);
}

TEST_F(CreatureRebuild, EffectsGoToTheListTheirTimingNames) {
    CGameSprite& creature = AddCreature();
    creature.AddEffect(CGameEffect::Create({.opcode = OPCODE_LORE, .param1 = 1, .timing = 2}),
                       CGameAIBase::EFFECT_LIST_TIMED, true, false);
    creature.AddEffect(CGameEffect::Create({.opcode = OPCODE_LORE, .param1 = 1, .duration = 5}),
                       CGameAIBase::EFFECT_LIST_EQUIPED, true, false);
    EXPECT_EQ(std::distance(creature.m_equipedEffectList.begin(), creature.m_equipedEffectList.end()), 2);
    EXPECT_TRUE(creature.m_timedEffectList.IsEmpty());

    // A dead creature takes nothing on its timed list but its variables.
    creature.m_baseStats.m_generalState |= STATE_DEAD;
    creature.AddEffect(CGameEffect::Create({.opcode = OPCODE_LORE, .param1 = 1}), CGameAIBase::EFFECT_LIST_TIMED, true,
                       false);
    EXPECT_TRUE(creature.m_timedEffectList.IsEmpty());
    creature.AddEffect(CGameEffect::Create({.opcode = OPCODE_SET_LOCAL_VARIABLE}), CGameAIBase::EFFECT_LIST_TIMED, true,
                       false);
    EXPECT_FALSE(creature.m_timedEffectList.IsEmpty());
}

TEST_F(CreatureRebuild, AnotherPlayersCreatureIsLeftAlone) {
    CGameSprite& creature = AddCreature();
    OpenSession(true);
    creature.m_nOwnerPlayerId = 2;
    const CSaveRolls rolls = creature.m_saveRolls;
    const Bytes before = StatisticsOf(creature);
    EXPECT_EQ(Rebuild(creature), 0);
    EXPECT_EQ(StatisticsOf(creature), before);
    EXPECT_EQ(EncodeFields(creature.m_saveRolls.death, creature.m_saveRolls.probability),
              EncodeFields(rolls.death, rolls.probability));
}

TEST_F(CreatureRebuild, OtherPlayersHearOfColoursThatChangeButKeepTheirNumber) {
    CGameSprite& creature = AddCreature();
    Tint& tint = Give<Tint>(creature);
    Rebuild(creature);
    ASSERT_EQ(creature.m_network.sentColorRanges.size(), 1u);

    tint.range = 4;  // one entry still, but another
    Rebuild(creature);
    ASSERT_EQ(creature.m_network.sentColorRanges.size(), 1u);
    EXPECT_EQ(creature.m_network.sentColorRanges[0].m_range, 4);
}

TEST_F(CreatureRebuild, DrinkWearsOffOnceAnHourWhateverStepACreatureTakes) {
    for (int id = 0; id < 15; ++id) {
        CGameSprite& creature = AddCreature();
        creature.m_baseStats.m_intoxication = 50;
        const int rate = Rules().GetIntoxicationInfo(creature.m_baseStats.m_constitution).recoveryRate;
        int lowered = 0;
        uint8_t last = creature.m_baseStats.m_intoxication;
        for (uint32_t tick = 0; tick < 2 * 4500; ++tick) {
            creature.m_nAITick = tick + static_cast<uint32_t>(id);
            creature.ProcessEffectList(true);
            if (creature.m_baseStats.m_intoxication != last) ++lowered;
            last = creature.m_baseStats.m_intoxication;
        }
        EXPECT_EQ(lowered, rate > 0 ? 2 : 0) << "offset " << id;
    }
}

TEST_F(CreatureRebuild, ConstitutionHitPointsAreAddedAsTheDifferenceToWhatWasAddedBefore) {
    CGameSprite& creature = AddCreature();
    Rebuild(creature);
    CCreatureFileHeader& file = creature.m_baseStats;
    const int16_t current = file.m_hitPoints;
    const int16_t maximum = file.m_maxHitPoints;

    // As if the bonus had risen by ten since the last rebuild.
    creature.m_hpBonus -= 10;
    creature.CheckStatsChange();
    EXPECT_EQ(file.m_hitPoints, current + 10);
    EXPECT_EQ(file.m_maxHitPoints, maximum + 10);
    creature.CheckStatsChange();
    EXPECT_EQ(file.m_hitPoints, current + 10) << "once";

    // A dead creature gains the maximum only.
    creature.m_hpBonus -= 5;
    creature.m_derivedStats.m_generalState |= STATE_DEAD;
    creature.CheckStatsChange();
    EXPECT_EQ(file.m_hitPoints, 0);
    EXPECT_EQ(file.m_maxHitPoints, maximum + 15);
}

TEST_F(CreatureRebuild, LosingMoreConstitutionHitPointsThanItHasKillsTheCreature) {
    CGameSprite& creature = AddCreature();
    Rebuild(creature);
    CCreatureFileHeader& file = creature.m_baseStats;
    creature.m_hpBonus += file.m_hitPoints + 1;
    creature.CheckStatsChange();
    EXPECT_LE(file.m_hitPoints, 0);
    EXPECT_NE(file.m_generalState & STATE_DEAD, 0u);
    EXPECT_TRUE(creature.m_derivedStats.HasState(STATE_DEAD));
}

TEST_F(CreatureRebuild, HitPointsThatWrappedAreBroughtBack) {
    CGameSprite& creature = AddCreature();
    Rebuild(creature);
    creature.m_baseStats.m_hitPoints = -250;
    creature.CheckStatsChange();
    EXPECT_EQ(creature.m_baseStats.m_hitPoints,
              std::min<int32_t>(-250 + 11943, creature.m_derivedStats.GetAtOffset(Stats::OFFSET_MAXHITPOINTS)));
}

TEST_F(CreatureRebuild, ExceptionalStrengthCountsOnlyAtEighteen) {
    CGameSprite& creature = AddCreature();
    creature.m_baseStats.m_strength = 17;
    creature.m_baseStats.m_strengthExtra = 50;
    Rebuild(creature);
    EXPECT_EQ(creature.m_derivedStats.GetAtOffset(Stats::OFFSET_STREXTRA), 0);
    creature.m_baseStats.m_strength = 18;
    Rebuild(creature);
    EXPECT_EQ(creature.m_derivedStats.GetAtOffset(Stats::OFFSET_STREXTRA), 50);
}

TEST_F(CreatureRebuild, HasteHalvesTheAttacksOfARound) {
    // The attacks value before, and after haste and after haste for the animation only: 6 to 10 are 0.5 to 4.5.
    const std::array<std::array<int, 3>, 10> cases = {{{1, 1, 6},
                                                       {2, 7, 1},
                                                       {3, 2, 7},
                                                       {4, 8, 2},
                                                       {5, 3, 8},
                                                       {6, 6, 6},
                                                       {7, 1, 1},
                                                       {8, 7, 7},
                                                       {9, 2, 2},
                                                       {10, 8, 8}}};
    CGameSprite& creature = AddCreature();
    Stats& stats = creature.m_derivedStats;
    for (const auto& [before, hasted, animationOnly] : cases) {
        for (const bool onlyAnimation : {false, true}) {
            stats.m_generalState = STATE_HASTED;
            stats.SetAtOffset(Stats::OFFSET_ANIMATIONONLYHASTE, onlyAnimation);
            stats.SetAtOffset(Stats::OFFSET_NUMBEROFATTACKS, before);
            creature.CheckCombatStatsHaste();
            EXPECT_EQ(stats.GetAtOffset(Stats::OFFSET_NUMBEROFATTACKS), onlyAnimation ? animationOnly : hasted)
                << before << (onlyAnimation ? " for the animation" : "");
        }
    }
    stats.SetAtOffset(Stats::OFFSET_IMPROVEDHASTE, 1);
    stats.SetAtOffset(Stats::OFFSET_NUMBEROFATTACKS, 2);
    creature.CheckCombatStatsHaste();
    EXPECT_EQ(stats.GetAtOffset(Stats::OFFSET_NUMBEROFATTACKS), 2) << "improved haste keeps them";
}

TEST_F(CreatureRebuild, MoraleReturnsToTheMiddleAndBreaksBelowItsThreshold) {
    CGameSprite& creature = AddCreature();
    Rebuild(creature);
    creature.m_baseStats.m_morale = 15;
    creature.m_derivedStats.SetAtOffset(Stats::OFFSET_MORALERECOVERYTIME, 2);
    for (uint32_t tick = 1; tick <= 30; ++tick) {
        creature.m_nAITick = tick;
        creature.CheckMorale();
    }
    EXPECT_EQ(creature.m_baseStats.m_morale, 14) << "one step every thirty ticks";
    creature.m_derivedStats.SetAtOffset(Stats::OFFSET_MORALERECOVERYTIME, -2);
    for (uint32_t tick = 31; tick <= 60; ++tick) {
        creature.m_nAITick = tick;
        creature.CheckMorale();
    }
    EXPECT_EQ(creature.m_baseStats.m_morale, 13) << "a recovery time below 0 counts by its size";

    creature.m_derivedStats.SetAtOffset(Stats::OFFSET_MORALEBREAK, 15);
    EXPECT_FALSE(creature.CheckMorale());
    creature.m_derivedStats.SetAtOffset(Stats::OFFSET_MORALEBREAK, 0);
    EXPECT_TRUE(creature.CheckMorale()) << "a break of 0 never fails";
}

// A paladin whose file allows a fall and whose class may fall falls below a reputation of 70, and only once.
TEST_F(CreatureRebuild, APaladinFallsBelowTheCutoffAndOnlyOnce) {
    constexpr uint32_t MAY_FALL = 0x800;
    SetRuleTable(CRuleTables::FALLEN, R"(FALLEN
                                          PALADIN 1)");
    CGameSprite& creature = AddCreature();
    creature.SetAIType(CAIObjectType(CAIObjectType::EA_NEUTRAL, 1, 1, CAIObjectType::C_PALADIN, 0,
                                     CAIObjectType::SEX_MALE, 0, creature.GetId()),
                       true, true);
    CCreatureFileHeader& file = creature.m_baseStats;
    Rebuild(creature);
    file.m_flags |= MAY_FALL;  // after the rebuild, which asks with the creature's own reputation of 0

    creature.CheckReputation(CGameSprite::REPUTATION_CUTOFF_PALADIN);
    EXPECT_EQ(file.m_flags & CCreatureFileHeader::FLAG_FALLEN_PALADIN, 0u) << "at the cutoff it holds";

    file.m_saveVsDeath = 99;
    creature.CheckReputation(CGameSprite::REPUTATION_CUTOFF_PALADIN - 1);
    EXPECT_NE(file.m_flags & CCreatureFileHeader::FLAG_FALLEN_PALADIN, 0u);
    EXPECT_NE(file.m_saveVsDeath, 99) << "the saves are worked out for the fallen class";

    file.m_saveVsDeath = 99;
    creature.CheckReputation(0);
    EXPECT_EQ(file.m_saveVsDeath, 99) << "a fallen paladin does not fall again";

    file.m_flags &= ~(MAY_FALL | CCreatureFileHeader::FLAG_FALLEN_PALADIN);
    creature.CheckReputation(0);
    EXPECT_EQ(file.m_flags & CCreatureFileHeader::FLAG_FALLEN_PALADIN, 0u) << "without the file's leave, never";
}

TEST_F(CreatureRebuild, AWiseClericMemorisesIntoTheSlotsHisWisdomAdds) {
    SetRuleTable(CRuleTables::MAX_SPELLS_PRIEST, "1 2\n1 1 0");
    SetRuleTable(CRuleTables::MAX_SPELLS_PRIEST_WIS_BONUS, "1 2\n18 1 0");
    CGameSprite& cleric = AddCreature();
    CAIObjectType type = cleric.GetAIType();
    type.m_nClass = CAIObjectType::C_CLERIC;
    cleric.SetAIType(type, true, true);
    cleric.m_baseStats.m_level1 = 1;
    cleric.m_baseStats.m_wisdom = 18;
    cleric.SetMaxMemorizedSpellsPriest(0, 1);
    cleric.SetMaxMemorizedSpellsPriest(1, 0);
    dimmServiceFromMemory(CResRef("SPPR101"), RES_SPL, WriteSpell({.type = SpellHeader::TYPE_PRIEST, .level = 1}));
    ASSERT_TRUE(cleric.AddKnownSpellPriest(CResRef("SPPR101"), 0));
    Rebuild(cleric);
    const CCreatureFileMemorizedSpellLevel& first = cleric.m_derivedStats.m_priestSpellLevels[0];
    EXPECT_EQ(first.m_baseCount, 2);
    EXPECT_EQ(first.m_count, 2);
    EXPECT_EQ(cleric.m_derivedStats.m_priestSpellLevels[1].m_baseCount, 0) << "no bonus where there is no slot";

    int index = 0;
    EXPECT_TRUE(cleric.MemorizeSpellPriest(0, 0, index));
    EXPECT_TRUE(cleric.MemorizeSpellPriest(0, 0, index)) << "wisdom's slot";
    EXPECT_FALSE(cleric.MemorizeSpellPriest(0, 0, index));
    cleric.MemorizeAllSpellsPriest();
    Rebuild(cleric);
    for (const CCreatureFileMemorizedSpell& copy : cleric.m_spellBook.priest[0].memorized)
        EXPECT_TRUE(copy.m_flags & CCreatureFileMemorizedSpell::FLAG_READY) << "none is lost to the rebuild";
}
