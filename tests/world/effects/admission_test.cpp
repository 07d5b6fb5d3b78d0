// Whether an effect lands on a creature, and what a landed effect sets off.
#include <gtest/gtest.h>

#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/script/object_ids.h"

namespace {

using Effect = CGameEffect;
using enum CDerivedStats::StatId;

constexpr int32_t GONE = 0x7FFF0001;  // an id that the registry has never given

class Admission : public ::testing::Test {
protected:
    void SetUp() override {
        m_game.Start();
        m_creature = Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
        m_other = Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
    }

    // From the other creature, unless the fields say otherwise.
    std::unique_ptr<Effect> Offer(Item_effect_st fields = {.opcode = OPCODE_AC}) {
        return Effect::DecodeEffect(fields, Effect::NO_POINT, m_other->GetId());
    }

    bool Lands(Effect& effect, bool skipSave = false) { return effect.CheckAdd(m_creature, m_rolls, skipSave); }

    CDerivedStats& Stats() { return m_creature->m_derivedStats; }

    TestGame m_game;
    CGameSprite* m_creature = nullptr;
    CGameSprite* m_other = nullptr;
    CSaveRolls m_rolls;
};

// Notes its own set-up.
class SetUpProbe : public CGameEffect {
public:
    void OnAddSpecific(CGameSprite*) override { ++setUps; }
    int setUps = 0;
};

}  // namespace

TEST_F(Admission, TheEffectsOfOneSpellShareTheProbabilityRollSoTheirWindowsExcludeEachOther) {
    for (uint8_t roll : {0, 49, 50, 99}) {
        m_rolls.probability = roll;
        const auto low = Offer({.opcode = OPCODE_AC, .probability1 = 49, .probability2 = 0});
        const auto high = Offer({.opcode = OPCODE_AC, .probability1 = 99, .probability2 = 50});
        EXPECT_NE(Lands(*low), Lands(*high)) << int{roll};
    }
    const auto never = Offer({.opcode = OPCODE_AC, .probability1 = 10, .probability2 = 20});
    for (uint8_t roll : {0, 10, 15, 20, 99}) {
        m_rolls.probability = roll;
        EXPECT_FALSE(Lands(*never)) << int{roll};
    }
}

TEST_F(Admission, ProtectionsAgainstOthersSpareTheCreaturesOwnEffectsAndThoseOfTheUnblockedType) {
    constexpr int32_t SCHOOL = 2;
    Stats().m_immunitySchool.push_back(SCHOOL);
    Stats().m_bounceSchool.push_back(SCHOOL + 1);

    const auto hostile = Offer();
    hostile->m_school = SCHOOL;
    EXPECT_FALSE(Lands(*hostile));

    const auto own = Effect::DecodeEffect({.opcode = OPCODE_AC}, Effect::NO_POINT, m_creature->GetId());
    own->m_school = SCHOOL + 1;
    EXPECT_TRUE(Lands(*own)) << "its own bounce does not stop it";

    const auto unblocked = Offer();
    unblocked->m_school = SCHOOL;
    unblocked->m_secondaryType = 4;
    EXPECT_TRUE(Lands(*unblocked));

    // The spell immunities stop every effect, the unblocked and the creature's own too.
    Stats().m_immunitySpell.push_back({.m_spell = "SPWI101"});
    for (Effect* effect : {unblocked.get(), own.get()}) {
        effect->m_sourceType = Effect::SOURCE_SPELL;
        effect->m_sourceRes = "SPWI101";
        EXPECT_FALSE(Lands(*effect));
    }
}

TEST_F(Admission, ProtectionsByLevelLetAreaSpellsAndPowersBeyondTheTablePass) {
    Stats().m_bounceLevel[3] = true;
    const auto bolt = Offer({.opcode = OPCODE_AC, .power = 3});
    EXPECT_FALSE(Lands(*bolt));
    bolt->m_resistFlags |= Effect::RESIST_AREA_DELIVERY;
    EXPECT_TRUE(Lands(*bolt));

    const auto strange = Offer({.opcode = OPCODE_AC, .power = 200});
    Stats().m_immunityLevel.fill(true);
    EXPECT_TRUE(Lands(*strange)) << "no table has a row for that power";
    EXPECT_FALSE(Lands(*Offer({.opcode = OPCODE_AC, .power = 9})));
}

TEST_F(Admission, LevelLimitsTakeAHugeLowerLimitForNone) {
    m_creature->SetAIType({0, 0, 0, CAIObjectIds::C_FIGHTER, 0, 0, 0, CAIObjectType::INSTANCE_NONE});
    Stats().SetAtOffset(OFFSET_LEVEL1, 5);

    EXPECT_FALSE(Lands(*Offer({.opcode = OPCODE_AC, .diceCount = 4})));  // the highest level it reaches
    EXPECT_TRUE(Lands(*Offer({.opcode = OPCODE_AC, .diceCount = 5})));
    EXPECT_FALSE(Lands(*Offer({.opcode = OPCODE_AC, .diceSize = 6})));  // the lowest

    const auto unlimited = Offer({.opcode = OPCODE_AC});
    unlimited->m_minLevel = 0x10000;
    EXPECT_TRUE(Lands(*unlimited));
    EXPECT_EQ(unlimited->m_minLevel, 0);
}

TEST_F(Admission, MagicResistanceStopsOnlyDispellableEffectsThatDoNotIgnoreIt) {
    Stats().SetAtOffset(OFFSET_RESISTMAGIC, 50);
    m_rolls.magicResistance = 30;
    const auto plain = Offer();
    EXPECT_TRUE(Lands(*plain));

    const auto dispellable = Offer();
    dispellable->m_resistFlags = Effect::RESIST_DISPELLABLE;
    EXPECT_FALSE(Lands(*dispellable));
    EXPECT_EQ(m_rolls.magicResistance, 30 | CSaveRolls::REPORTED);
    EXPECT_FALSE(Lands(*dispellable)) << "resisted again, and not reported again";

    dispellable->m_resistFlags |= Effect::RESIST_IGNORE_MAGIC_RESISTANCE;
    EXPECT_TRUE(Lands(*dispellable));
    m_rolls.magicResistance = 50;
    dispellable->m_resistFlags = Effect::RESIST_DISPELLABLE;
    EXPECT_TRUE(Lands(*dispellable));
}

TEST_F(Admission, TheBestFlaggedSaveDecidesAndOneSuccessStandsForTheWholeSpell) {
    Stats().SetAtOffset(OFFSET_SAVEVSDEATH, 14);
    Stats().SetAtOffset(OFFSET_SAVEVSSPELL, 12);
    const auto Saving = [&] {
        return Offer({.opcode = OPCODE_AC, .saveType = Effect::SAVE_DEATH | Effect::SAVE_SPELL});
    };

    struct Case {
        uint8_t death;
        uint8_t spell;
        bool invisible;
        bool lands;
    };
    const Case cases[] = {
        {20, 11, false, true},  // the spell save decides, against 12
        {1, 12, false, false},  //
        {10, 20, true, false},  // improved invisibility: the death save, against 10, and the spell's 12 is no lower
        {9, 20, true, true},    //
    };
    for (const Case& c : cases) {
        m_rolls = {.death = c.death, .spell = c.spell};
        Stats().m_generalState = c.invisible ? STATE_IMPROVEDINVISIBLE : 0;
        EXPECT_EQ(Lands(*Saving()), c.lands) << int{c.death} << " " << int{c.spell} << " " << c.invisible;
    }

    Stats().m_generalState = 0;
    m_rolls = {.death = 5, .spell = 15};
    EXPECT_FALSE(Lands(*Saving()));
    EXPECT_EQ(m_rolls.spell, 15 | CSaveRolls::REPORTED);
    EXPECT_EQ(m_rolls.death, 5);
    EXPECT_FALSE(Lands(*Saving())) << "the same roll saves the second effect, silently";

    const auto bonus = Offer({.opcode = OPCODE_AC, .saveType = Effect::SAVE_DEATH, .saveBonus = 10});
    m_rolls = {.death = 4};
    EXPECT_FALSE(Lands(*bonus));
    EXPECT_TRUE(Lands(*bonus, true)) << "a forced effect skips the save";
}

TEST_F(Admission, AHostileEffectWhoseSourceIsGoneIsStillSetUp) {
    const auto Triggers = [&] {
        std::vector<int16_t> ids;
        for (const CAITrigger& trigger : m_creature->m_pendingTriggers) ids.push_back(trigger.m_nTriggerID);
        m_creature->m_pendingTriggers.clear();
        return ids;
    };
    const std::pair<int32_t, std::vector<int16_t>> cases[] = {
        {GONE, {}},
        {m_other->GetId(), {CAITrigger::HITBY, CAITrigger::ATTACKEDBY}},
        {NO_OBJECT, {}},
    };
    m_game.Step();
    Triggers();  // its own creation
    for (const auto& [source, triggers] : cases) {
        SetUpProbe effect;
        effect.m_sourceId = source;
        effect.m_sourceFlags = Effect::SOURCE_FLAG_HOSTILE;
        EXPECT_TRUE(Lands(effect));
        EXPECT_EQ(effect.setUps, 1) << source;
        m_game.Step();
        EXPECT_EQ(Triggers(), triggers) << source;
    }

    SetUpProbe delayed;
    delayed.m_timing = Effect::EFFECTTYPE_DELAYTIME;
    EXPECT_TRUE(Lands(delayed));
    EXPECT_EQ(delayed.setUps, 0) << "announced when its delay ends";
}

TEST_F(Admission, ATimedBonusLandsSurvivesASaveAndEndsOnItsTick) {
    m_creature->m_baseStats.m_armorClass = 5;
    Game().m_worldTime.m_gameTime = 1000;
    const auto Rebuild = [](CGameSprite& creature) {
        creature.m_derivedStats.Reload(creature.m_baseStats);
        creature.m_bonusStats.BonusInit();
        creature.m_timedEffectList.HandleList(&creature);
        creature.m_derivedStats += creature.m_bonusStats;
        return creature.m_derivedStats.GetAtOffset(OFFSET_ARMORCLASS);
    };
    const int32_t bare = Rebuild(*m_creature);

    auto bonus = Offer({.opcode = OPCODE_AC, .param1 = 2, .timing = Effect::EFFECTTYPE_TIME, .duration = 4});
    ASSERT_TRUE(Lands(*bonus));
    m_creature->m_timedEffectList.AddTail(std::move(bonus));
    const int32_t bonused = Rebuild(*m_creature);
    EXPECT_NE(bonused, bare);

    CGameSprite loaded;
    loaded.m_baseStats = m_creature->m_baseStats;
    const Bytes saved =
        m_creature->m_timedEffectList.Marshal(CGameEffectList::Form::Full, CGameEffectList::Selection::SkipEquipped);
    loaded.m_timedEffectList.Unmarshal(saved, &loaded, CGameEffectList::Form::Full);

    Game().m_worldTime.m_gameTime = 1000 + 4 * TICKS_PER_SECOND - 1;
    EXPECT_EQ(Rebuild(loaded), bonused);
    Game().m_worldTime.m_gameTime += 1;
    EXPECT_EQ(Rebuild(loaded), bare);
    EXPECT_TRUE(loaded.m_timedEffectList.IsEmpty());
}
