// The switch opcodes, on a creature in a running game: what they set lasts while they last, and the reload takes it.
#include <gtest/gtest.h>

#include <bit>

#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "world/game/game.h"

namespace {

using Effect = CGameEffect;
using Stats = CDerivedStats;

constexpr uint16_t TIMED = Effect::EFFECTTYPE_TIME;
constexpr uint16_t PERMANENT = Effect::EFFECTTYPE_PERMANENT;
constexpr uint32_t SECOND = 15;  // ticks

struct Record {
    uint16_t opcode;
    int32_t param1 = 0;
    int32_t param2 = 0;
    uint16_t timing = TIMED;
    int32_t seconds = 60;
    CResRef resource;
    int32_t special = 0;
};

class SwitchOpcodes : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        m_creature = &AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY));
        m_game.Step();
    }

    void Give(const Record& r) {
        m_creature->AddEffect(Effect::Create({.opcode = r.opcode,
                                              .param1 = r.param1,
                                              .param2 = r.param2,
                                              .timing = r.timing,
                                              .duration = r.seconds,
                                              .resource = r.resource,
                                              .special = r.special}),
                              CGameAIBase::EFFECT_LIST_TIMED, true, true);
        Settle();
    }

    void Settle() {
        m_creature->m_rebuild.m_bEffectsChanged = true;
        m_creature->ProcessEffectList(true);
    }

    // Past the end of every effect given so far.
    void Outlast() {
        Game().m_worldTime.m_gameTime += 100 * SECOND;
        Settle();
    }

    const Stats& Active() const { return m_creature->GetActiveStats(); }
    int32_t Stat(int16_t id) const { return Active().GetAtOffset(id); }
    int Listed(uint16_t opcode, int32_t param2 = CGameEffectList::ANY_PARAM2) const {
        int count = 0;
        for (const auto& effect : m_creature->m_timedEffectList)
            count += effect->m_opcode == opcode && (param2 < 0 || effect->m_param2 == param2);
        return count;
    }

    CGameSprite* m_creature = nullptr;
};

}  // namespace

TEST_F(SwitchOpcodes, EachSetsItsStatisticWhileItLastsAndTheNextRebuildAfterItForgetsIt) {
    struct Case {
        Record record;
        int16_t stat;
        int32_t expected;
    };
    const Case cases[] = {
        {{.opcode = OPCODE_DITHER, .param1 = 5, .param2 = 5}, Stats::OFFSET_IDENTIFYMODE, 1},
        {{.opcode = OPCODE_PAUSE_CASTER}, Stats::OFFSET_CASTERHOLD, 1},
        {{.opcode = OPCODE_SET_DO_NOT_JUMP, .param1 = 9, .param2 = 2}, Stats::OFFSET_DONOTJUMP, 2},
        {{.opcode = OPCODE_AURA_CLEANSING, .param2 = 1}, Stats::OFFSET_AURACLEANSING, 1},
        {{.opcode = OPCODE_SEE_INVISIBLE, .param2 = 1}, Stats::OFFSET_SEEINVISIBLE, 1},
        {{.opcode = OPCODE_IGNORE_DIALOG_PAUSE, .param2 = 1}, Stats::OFFSET_IGNOREDIALOGPAUSE, 1},
        {{.opcode = OPCODE_MIN_HIT_POINTS, .param1 = 4, .param2 = 9}, Stats::OFFSET_MINHITPOINTS, 4},
        {{.opcode = OPCODE_CHECK_FOR_BERSERK, .param2 = 1}, Stats::OFFSET_CHECKFORBERSERK, 1},
        {{.opcode = OPCODE_EXPLORE}, Stats::OFFSET_EXPLORE, 1},
        {{.opcode = OPCODE_DISABLE_CIRCLE}, Stats::OFFSET_DISABLECIRCLE, 1},
        {{.opcode = OPCODE_PREVENT_SPELL_PROTECTION_EFFECTS, .param2 = 1},
         Stats::OFFSET_PREVENTSPELLPROTECTIONEFFECTS,
         1},
        {{.opcode = OPCODE_PREVENT_AI_SLOW_DOWN, .param2 = 1}, Stats::OFFSET_PREVENTAISLOWDOWN, 1},
        {{.opcode = OPCODE_EXISTENCE_DELAY_OVERRIDE, .param1 = 30}, Stats::OFFSET_EXISTANCEDELAYOVERRIDE, 30},
        {{.opcode = OPCODE_NO_PERMANENT_DEATH, .param2 = 1}, Stats::OFFSET_NOPERMANENTDEATH, 1},
        {{.opcode = OPCODE_IMMUNITY_TO_TURN_UNDEAD, .param2 = 1}, Stats::OFFSET_IMMUNETOTURNUNDEAD, 1},
        {{.opcode = OPCODE_NPC_BUMP, .param2 = 1}, Stats::OFFSET_NPCBUMP, 1},
        {{.opcode = OPCODE_USE_ANY_ITEM, .param2 = 1}, Stats::OFFSET_USEANYITEM, 1},
        {{.opcode = OPCODE_ASSASSINATION, .param2 = 1}, Stats::OFFSET_ASSASSINATE, 1},
        {{.opcode = OPCODE_IMMUNE_TO_TRACKING, .param2 = 1}, Stats::OFFSET_IMMUNETORACKING, 1},
        {{.opcode = OPCODE_IMMUNITY_TO_TIME_STOP, .param2 = 1}, Stats::OFFSET_IMMUNETOTIMESTOP, 1},
        {{.opcode = OPCODE_IMMUNITY_TO_SEQUESTER, .param2 = 1}, Stats::OFFSET_IMMUNETOSEQUESTER, 1},
        {{.opcode = OPCODE_DO_NOT_DRAW, .param2 = 1}, Stats::OFFSET_DONOTDRAW, 1},
        {{.opcode = OPCODE_IGNORE_DRAIN_DEATH, .param2 = 1}, Stats::OFFSET_IGNOREDRAINDEATH, 1},
        {{.opcode = OPCODE_FORCE_SURGE, .param2 = 3}, Stats::OFFSET_FORCESURGE, 3},
        {{.opcode = OPCODE_IMMUNITY_TO_BACKSTAB, .param2 = 1}, Stats::OFFSET_IMMUNITYTOBACKSTAB, 1},
        {{.opcode = OPCODE_CHAOS_SHIELD, .param1 = 2}, Stats::OFFSET_CHAOSSHIELD, 2},
        {{.opcode = OPCODE_SUMMON_DISABLE}, Stats::OFFSET_SUMMONDISABLE, 1},
        {{.opcode = OPCODE_SUMMON_DISABLE}, Stats::OFFSET_CASTERHOLD, 1},
        {{.opcode = OPCODE_SUMMON_DISABLE}, Stats::OFFSET_SUMMONDISABLEACTION, 0},
        {{.opcode = OPCODE_SUMMON_DISABLE, .param2 = 1}, Stats::OFFSET_SUMMONDISABLEACTION, 1},
        {{.opcode = OPCODE_CLASS_STRING_OVERRIDE, .param1 = 77}, Stats::OFFSET_CLASSSTRINGOVERRIDEMIXED, 77},
        {{.opcode = OPCODE_CLASS_STRING_OVERRIDE, .param1 = 77, .param2 = 1},
         Stats::OFFSET_CLASSSTRINGOVERRIDELOWER,
         77},
        {{.opcode = OPCODE_CLASS_STRING_OVERRIDE, .param1 = 77, .param2 = 2},
         Stats::OFFSET_CLASSSTRINGOVERRIDEMIXED,
         -1},
        // The scripting states run on past the ten of their name, and step over the statistic in between.
        {{.opcode = OPCODE_SCRIPTING_STATE, .param1 = 7, .param2 = 0}, Stats::OFFSET_SCRIPTINGSTATE1, 7},
        {{.opcode = OPCODE_SCRIPTING_STATE, .param1 = 7, .param2 = 31}, Stats::OFFSET_IMMUNETOTURNUNDEAD, 7},
        {{.opcode = OPCODE_SCRIPTING_STATE, .param1 = 7, .param2 = 32}, Stats::OFFSET_CHAOSSHIELD, 7},
        {{.opcode = OPCODE_SCRIPTING_STATE, .param1 = 7, .param2 = 32}, Stats::OFFSET_SUMMONDISABLEACTION, 0},
        {{.opcode = OPCODE_SCRIPTING_STATE, .param1 = 7, .param2 = 44}, Stats::OFFSET_DONOTDRAW, 7},
        {{.opcode = OPCODE_SCRIPTING_STATE, .param1 = 7, .param2 = 45}, Stats::OFFSET_IGNOREDRAINDEATH, 0},
        {{.opcode = OPCODE_SCRIPTING_STATE, .param1 = 7, .param2 = -1}, Stats::OFFSET_SCRIPTINGSTATE1, 0},
    };
    for (const Case& c : cases) {
        const int32_t before = Stat(c.stat);
        Give(c.record);
        EXPECT_EQ(Stat(c.stat), c.expected) << c.record.opcode << " " << c.record.param2 << " " << c.stat;
        EXPECT_EQ(Listed(c.record.opcode), 1) << c.record.opcode;
        Outlast();
        EXPECT_EQ(Stat(c.stat), before) << c.record.opcode << " " << c.stat;
        EXPECT_EQ(Listed(c.record.opcode), 0) << c.record.opcode;
    }
}

TEST_F(SwitchOpcodes, TheLaterOfTwoSwitchesInListOrderStands) {
    Give({.opcode = OPCODE_SET_DO_NOT_JUMP, .param2 = 1});
    Give({.opcode = OPCODE_SET_DO_NOT_JUMP, .param2 = 0});
    EXPECT_EQ(Stat(Stats::OFFSET_DONOTJUMP), 0);
}

TEST_F(SwitchOpcodes, AStateSwitchStaysInTheStoredWordOnlyWhenPermanent) {
    Give({.opcode = OPCODE_NON_DETECTION, .seconds = 2});
    EXPECT_TRUE(Active().HasState(STATE_NONDETECTION));
    Outlast();
    EXPECT_FALSE(Active().HasState(STATE_NONDETECTION));

    Give({.opcode = OPCODE_INFRAVISION, .timing = PERMANENT});
    EXPECT_EQ(Listed(OPCODE_INFRAVISION), 0) << "written once, and gone";
    EXPECT_TRUE(m_creature->m_baseStats.m_generalState & STATE_INFRAVISION);
    Outlast();
    EXPECT_TRUE(Active().HasState(STATE_INFRAVISION));
}

TEST_F(SwitchOpcodes, SomeEndAtOnceAndTheNameChangesForGood) {
    for (uint16_t opcode : {OPCODE_KNOCK, OPCODE_IDENTIFY, OPCODE_DETECT_TRAPS}) {
        Give({.opcode = opcode, .param2 = 5});
        EXPECT_EQ(Listed(opcode), 0) << opcode;
    }
    Give({.opcode = OPCODE_NAME, .param1 = 4321});
    EXPECT_EQ(Listed(OPCODE_NAME), 0);
    EXPECT_EQ(m_creature->m_baseStats.m_name, 4321u);
}

TEST_F(SwitchOpcodes, EnablingAButtonTakesOnlyTheDisablingEffectsOfThatButtonAndName) {
    Give({.opcode = OPCODE_DISABLE_BUTTON, .param2 = 3, .resource = "SPWARD"});
    Give({.opcode = OPCODE_DISABLE_BUTTON, .param2 = 3, .resource = "SPOTHER"});
    Give({.opcode = OPCODE_DISABLE_BUTTON, .param2 = 4, .resource = "SPWARD"});
    Give({.opcode = OPCODE_DISABLE_BUTTON, .param2 = 16, .resource = "SPWARD"});
    EXPECT_TRUE(Active().m_disabledButtons[3]);
    EXPECT_TRUE(Active().m_disabledButtons[4]);

    Give({.opcode = OPCODE_ENABLE_BUTTON, .param2 = 3, .resource = "SPWARD"});
    EXPECT_EQ(Listed(OPCODE_ENABLE_BUTTON), 0);
    EXPECT_EQ(Listed(OPCODE_DISABLE_BUTTON, 3), 1);
    EXPECT_EQ(Listed(OPCODE_DISABLE_BUTTON, 4), 1);
    EXPECT_TRUE(Active().m_disabledButtons[3]) << "the other name still disables it";
    EXPECT_TRUE(Active().m_disabledButtons[4]);

    Give({.opcode = OPCODE_ENABLE_BUTTON, .param2 = 16});
    EXPECT_EQ(Listed(OPCODE_ENABLE_BUTTON), 1) << "a button that does not exist: it does nothing, and stays";
}

TEST_F(SwitchOpcodes, SpellStatesAndSpellNamesLastWithTheirEffects) {
    Give({.opcode = OPCODE_SET_SPELL_STATE, .param2 = 2});
    Give({.opcode = OPCODE_SET_SPELL_STATE, .param2 = 10});
    EXPECT_EQ(std::popcount(Active().GetExtState()), 1) << "extended state 2, and none for 10";
    Give({.opcode = OPCODE_SET_SPELL_STATE, .param2 = 120, .special = 1});
    Give({.opcode = OPCODE_IMMUNITY_TO_BACKSTAB, .param2 = 1});
    Give({.opcode = OPCODE_BARD_SONG, .resource = "SPSONG"});
    Give({.opcode = OPCODE_BACKSTAB_SPELL, .resource = "SPSTAB"});
    EXPECT_TRUE(Active().GetSpellState(120));
    EXPECT_TRUE(Active().GetSpellState(40));
    EXPECT_EQ(Active().m_bardSongSpell, CResRef("SPSONG"));
    EXPECT_EQ(Active().m_backstabSpell, CResRef("SPSTAB"));

    Outlast();
    EXPECT_FALSE(Active().GetSpellState(120));
    EXPECT_FALSE(Active().GetSpellState(40));
    EXPECT_EQ(std::popcount(Active().GetExtState()), 0);
    EXPECT_FALSE(Active().m_bardSongSpell.IsValid());
    EXPECT_FALSE(Active().m_backstabSpell.IsValid());
}

TEST_F(SwitchOpcodes, APortraitIconShowsWhileItsEffectLastsAndGoesWithIt) {
    Give({.opcode = OPCODE_PORTRAIT_ICON, .param2 = 5, .seconds = 2});
    Settle();
    EXPECT_EQ(Listed(OPCODE_PORTRAIT_ICON), 1);
    EXPECT_TRUE(m_creature->IsOnPortraitIconList(5));
    Outlast();
    EXPECT_FALSE(m_creature->IsOnPortraitIconList(5));
}

TEST_F(SwitchOpcodes, TheChaosShieldShowsOneOfItsTwoIcons) {
    Give({.opcode = OPCODE_CHAOS_SHIELD, .param1 = 0});
    EXPECT_FALSE(m_creature->IsOnPortraitIconList(162) || m_creature->IsOnPortraitIconList(163));
    Give({.opcode = OPCODE_CHAOS_SHIELD, .param1 = 1, .param2 = 0});
    EXPECT_TRUE(m_creature->IsOnPortraitIconList(163));
    Give({.opcode = OPCODE_CHAOS_SHIELD, .param1 = 1, .param2 = 1});
    EXPECT_TRUE(m_creature->IsOnPortraitIconList(162));
}

// In ticks, as the creature counts it down: it stays unselectable to the end even where no rebuild comes between.
TEST_F(SwitchOpcodes, AnUnselectableCreatureStaysSoUntilItsEffectEnds) {
    Give({.opcode = OPCODE_MAKE_UNSELECTABLE, .param1 = 1, .param2 = 1, .seconds = 30});
    EXPECT_EQ(m_creature->m_update.m_unselectableTime, 30 * 15);
    EXPECT_EQ(m_creature->m_update.m_unselectableFlags, 0x3u);
    m_game.Step(15 * 15);
    EXPECT_GT(m_creature->m_update.m_unselectableTime, 0) << "half way";

    Give({.opcode = OPCODE_MAKE_UNSELECTABLE, .seconds = 30, .special = 1});
    EXPECT_EQ(m_creature->m_update.m_unselectableFlags, 0x7u) << "bits are only added";
    m_creature->m_timedEffectList.RemoveAllOfType(m_creature, OPCODE_MAKE_UNSELECTABLE);
    EXPECT_EQ(m_creature->m_update.m_unselectableTime, 0);
    EXPECT_EQ(m_creature->m_update.m_unselectableFlags, 0u);

    Give({.opcode = OPCODE_MAKE_UNSELECTABLE, .timing = PERMANENT});
    EXPECT_EQ(m_creature->m_update.m_unselectableTime, INT32_MAX);
    EXPECT_EQ(Listed(OPCODE_MAKE_UNSELECTABLE), 1);
}

// Once the evasion answered false, and every effect listed after it stopped counting while it lasted.
TEST_F(SwitchOpcodes, MarkersStayListedAndLetTheRestOfTheListApply) {
    for (uint16_t marker :
         {OPCODE_EVADE_AREA_OF_EFFECT, OPCODE_EQUIP_WEAPON, OPCODE_SHOW_CREATURES, OPCODE_VISUAL_ANIMATION_EFFECT,
          OPCODE_HIGH_LEVEL_ABILITY, OPCODE_IGNORE_REPUTATION_BREAK}) {
        Give({.opcode = marker});
        EXPECT_EQ(Listed(marker), 1) << marker;
    }
    Give({.opcode = OPCODE_SEE_INVISIBLE, .param2 = 1});
    Settle();
    EXPECT_EQ(Stat(Stats::OFFSET_SEEINVISIBLE), 1);
}

TEST_F(SwitchOpcodes, TheIronFistGoesWithDeath) {
    Give({.opcode = OPCODE_FIST_OF_IRON});
    EXPECT_EQ(Listed(OPCODE_FIST_OF_IRON), 1);
    m_creature->m_baseStats.m_generalState |= STATE_DEAD;
    Settle();
    EXPECT_EQ(Listed(OPCODE_FIST_OF_IRON), 0);
}
