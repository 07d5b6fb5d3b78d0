// The effects that arm contingencies and store sequencers, on creatures in a running game: their records, and the
// spells those fire.
#include <gtest/gtest.h>

#include "support/game/test_creature.h"
#include "world/animation/animation_type.h"
#include "world/game/game.h"
#include "writers/item_writers.h"

namespace {

using T = CAIObjectType;
using Trigger = CAITrigger;
using D = CDerivedStats;

constexpr int32_t MARK = 777;
constexpr int32_t ICON_CONTINGENCY = 75;
constexpr int32_t ICON_SEQUENCER = 92;
const int ROUND = CGameAnimationType::ROUND_LENGTH;

class ContingencyOpcodes : public CreatureTest {
protected:
    void SetUp() override {
        // A spell that leaves a mark on whom it strikes: a hit that waits, and so stays listed.
        const Item_effect_st mark{.opcode = OPCODE_DAMAGE,
                                  .targetType = 2,
                                  .param1 = MARK,
                                  .timing = CGameEffectBase::EFFECTTYPE_DELAYPERMANENT,
                                  .duration = 100};
        m_game.AddResource("SPMARK.spl",
                           WriteSpell({.type = SpellHeader::TYPE_WIZARD, .level = 1},
                                      {{.record = {.range = 30, .minCasterLevel = 1}, .effects = {mark}}}));
        CreatureTest::SetUp();
    }

    // As the spell book adds it once the player has chosen.
    static void Arm(CGameSprite& creature, uint16_t opcode, int32_t target, int32_t condition, int32_t usedUp,
                    int32_t special = 0, int32_t sourceId = NO_OBJECT) {
        auto effect = CGameEffect::Create({.opcode = opcode,
                                           .param1 = target,
                                           .param2 = condition,
                                           .duration = 600,
                                           .resource = CResRef("SPMARK"),
                                           .special = special},
                                          CGameEffect::NO_POINT, sourceId);
        effect->m_param3 = usedUp;
        effect->m_sourceType = CGameEffectBase::SOURCE_SPELL;
        effect->m_sourceRes = "SPCONTIN";
        creature.AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    }

    void Settle(CGameSprite& creature) {
        m_game.Step();
        creature.m_rebuild.m_bEffectsChanged = true;
        creature.ProcessEffectList(false);
    }

    // The creature's updates test its contingencies; what they cast then lands.
    void Update(CGameSprite& creature, int updates) {
        for (int update = 0; update < updates; ++update) creature.ContingencyCheck();
        m_game.Step(2);
    }

    // Who cast the marks that struck the creature.
    static std::vector<int32_t> MarkedBy(const CGameSprite& creature) {
        std::vector<int32_t> casters;
        for (const auto& effect : creature.m_timedEffectList)
            if (effect->m_opcode == OPCODE_DAMAGE && effect->m_param1 == MARK) casters.push_back(effect->m_sourceId);
        return casters;
    }

    static int Marks(const CGameSprite& creature) {
        int marks = 0;
        for (const auto& effect : creature.m_timedEffectList)
            marks += effect->m_opcode == OPCODE_DAMAGE && effect->m_param1 == MARK;
        return marks;
    }
};

}  // namespace

TEST_F(ContingencyOpcodes, AContingencyForHalfTheHitPointsFiresWhenTheyFallBelowAndIsUsedUp) {
    CGameSprite& creature = AddCreature(MakeCreaturePlan(T::EA_PC));
    Arm(creature, OPCODE_CONTINGENCY_INSTANCE, 0, 2, 1);
    Settle(creature);
    const CContingencyList& armed = creature.GetActiveStats().m_contingencies;
    ASSERT_EQ(armed.size(), 1u);
    EXPECT_EQ(armed.front().m_condition.m_nTriggerID, Trigger::HPPERCENTLT);
    EXPECT_EQ(armed.front().m_condition.m_nParam1, 50);
    EXPECT_TRUE(creature.IsOnPortraitIconList(ICON_CONTINGENCY));

    // At full strength it waits, round after round.
    Update(creature, 3 * ROUND);
    EXPECT_EQ(Marks(creature), 0);
    EXPECT_TRUE(creature.m_timedEffectList.IsTypeOnList(OPCODE_CONTINGENCY_INSTANCE));

    creature.m_baseStats.m_hitPoints = 4;
    Update(creature, ROUND);
    EXPECT_EQ(Marks(creature), 1);
    EXPECT_FALSE(creature.m_timedEffectList.IsTypeOnList(OPCODE_CONTINGENCY_INSTANCE));
    Settle(creature);
    EXPECT_TRUE(creature.GetActiveStats().m_contingencies.empty());
    Update(creature, 2 * ROUND);
    EXPECT_EQ(Marks(creature), 1) << "once";
}

TEST_F(ContingencyOpcodes, AContingencyThatIsNotUsedUpFiresEachRoundItsConditionHolds) {
    CGameSprite& creature = AddCreature(MakeCreaturePlan(T::EA_PC));
    creature.m_baseStats.m_hitPoints = 4;
    Arm(creature, OPCODE_CONTINGENCY_INSTANCE, 0, 2, 0);
    Update(creature, 1);
    EXPECT_EQ(Marks(creature), 1);
    Update(creature, ROUND);
    EXPECT_EQ(Marks(creature), 1) << "a round between";
    Update(creature, 1);
    EXPECT_EQ(Marks(creature), 2);
    EXPECT_TRUE(creature.m_timedEffectList.IsTypeOnList(OPCODE_CONTINGENCY_INSTANCE));
    EXPECT_FALSE(creature.IsOnPortraitIconList(ICON_CONTINGENCY));
}

TEST_F(ContingencyOpcodes, TheConditionAndTargetCodesBuildTheirTriggersAndSelectors) {
    CGameSprite& creature = AddCreature(MakeCreaturePlan(T::EA_ENEMY));
    const struct {
        int32_t target, condition, special;
        int16_t trigger;
        int32_t integer;
        uint8_t watched;  // the first object function of the condition's selector
        uint8_t aimedAt;  // and of the spells' target
    } cases[] = {
        {0, 0, 0, Trigger::HITBY, 0, 0, T::MYSELF},
        {1, 1, 0, Trigger::SEE, 0, T::NEARESTENEMYOF, T::LASTHITTER},
        {2, 5, 0, Trigger::STATECHECK, STATE_HELPLESS, T::MYSELF, T::NEARESTENEMYOF},
        {3, 10, 30, Trigger::DELAY, 30, 0, 0},
        {9, 11, 0, Trigger::HURT, 0, 0, 0},
        {0, 19, 12, Trigger::HPLT, 12, T::MYSELF, T::MYSELF},
        {0, 0x115, 0, Trigger::HASSPELLSTATE, 0, T::MYSELF, T::MYSELF},  // only the low byte
        {0, 22, 0, Trigger::NO_TRIGGER, 0, 0, T::MYSELF},                // waits for nothing, and never fires
    };
    for (const auto& row : cases) {
        creature.m_timedEffectList.RemoveAllOfType(&creature, OPCODE_CONTINGENCY_INSTANCE);
        Arm(creature, OPCODE_CONTINGENCY_INSTANCE, row.target, row.condition, 0, row.special);
        Settle(creature);
        const D& stats = creature.GetActiveStats();
        ASSERT_EQ(stats.m_contingencies.size(), 1u) << row.condition;
        const CContingency& record = stats.m_contingencies.front();
        EXPECT_EQ(record.m_condition.m_nTriggerID, row.trigger) << row.condition;
        EXPECT_EQ(record.m_condition.m_nParam1, row.integer) << row.condition;
        EXPECT_EQ(record.m_condition.m_object.m_nSpecialCase[0], row.watched) << row.condition;
        EXPECT_EQ(record.m_targetType.m_nSpecialCase[0], row.aimedAt) << row.condition;
        EXPECT_EQ(record.m_dwFlags, static_cast<uint32_t>(row.special)) << row.condition;
        EXPECT_EQ(record.m_spell1, CResRef("SPMARK"));
        // The spell that armed it cannot strike again while it is armed; an enemy is not told.
        ASSERT_EQ(stats.m_immunitySpell.size(), 1u);
        EXPECT_EQ(stats.m_immunitySpell.front().m_spell, CResRef("SPCONTIN"));
        EXPECT_EQ(stats.m_immunitySpell.front().m_message, -1);
    }
}

TEST_F(ContingencyOpcodes, ASequencerIsReleasedByTheNameOfItsSpellAtTheObjectAimedAt) {
    CGameSprite& creature = AddCreature(MakeCreaturePlan(T::EA_PC), {100, 100});
    CGameSprite& enemy = AddCreature(MakeCreaturePlan(T::EA_ENEMY), {160, 100});
    Arm(creature, OPCODE_SEQUENCER_INSTANCE, 0, 0, 1);
    Settle(creature);
    ASSERT_EQ(creature.GetActiveStats().m_sequencers.size(), 1u);
    EXPECT_TRUE(creature.IsOnPortraitIconList(ICON_SEQUENCER));
    EXPECT_EQ(creature.GetActiveStats().m_immunitySpell.front().m_message, 0xF0002A) << "a party member is told";

    const auto release = [&](const char* name, int32_t aimedAt) {
        auto fire = CGameEffect::Create({.opcode = OPCODE_SEQUENCER_FIRE, .resource = CResRef(name)});
        fire->m_sourceTargetId = aimedAt;
        creature.AddEffect(std::move(fire), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        m_game.Step(3);
    };
    release("SPOTHER", enemy.GetId());
    release("SPCONTIN", NO_OBJECT);  // aimed at nothing that is there
    EXPECT_EQ(Marks(enemy), 0);
    EXPECT_TRUE(creature.m_timedEffectList.IsTypeOnList(OPCODE_SEQUENCER_INSTANCE));

    release("SPCONTIN", enemy.GetId());
    EXPECT_EQ(Marks(enemy), 1);
    EXPECT_EQ(Marks(creature), 0);
    EXPECT_FALSE(creature.m_timedEffectList.IsTypeOnList(OPCODE_SEQUENCER_INSTANCE));
    EXPECT_FALSE(creature.m_timedEffectList.IsTypeOnList(OPCODE_SEQUENCER_FIRE));
}

TEST_F(ContingencyOpcodes, TheSpellBookIsNotOpenedDuringACutScene) {
    CGameSprite& creature = AddCreature(MakeCreaturePlan(T::EA_PC));
    Game().m_gameSave.m_mode = CGameSave::MODE_CUTSCENE;
    for (uint16_t opcode : {OPCODE_CONTINGENCY_START, OPCODE_SEQUENCER_START}) {
        creature.AddEffect(CGameEffect::Create({.opcode = opcode, .param1 = 4, .param2 = 3}),
                           CGameAIBase::EFFECT_LIST_TIMED, true, true);
        EXPECT_FALSE(creature.m_timedEffectList.IsTypeOnList(opcode)) << opcode;
    }
    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
}

TEST_F(ContingencyOpcodes, AnArmedContingencyIsArmedAgainWhenItsCreatureIsReadBack) {
    CGameSprite& creature = AddCreature(MakeCreaturePlan(T::EA_PC));
    Arm(creature, OPCODE_CONTINGENCY_INSTANCE, 0, 2, 1);
    Settle(creature);
    uint16_t facing = 0;
    const Bytes file = creature.Marshal(facing, true);

    CGameSprite* loaded = MakeCreature(file, {.m_startPoint = {300, 300}}, static_cast<int16_t>(facing));
    ASSERT_TRUE(loaded);
    loaded->AddToArea(m_area, {300, 300}, 0, loaded->GetStartingList());
    Settle(*loaded);
    ASSERT_EQ(loaded->GetActiveStats().m_contingencies.size(), 1u);
    loaded->m_baseStats.m_hitPoints = 4;
    Update(*loaded, 1);
    EXPECT_EQ(Marks(*loaded), 1);
    EXPECT_FALSE(loaded->m_timedEffectList.IsTypeOnList(OPCODE_CONTINGENCY_INSTANCE));
}

TEST_F(ContingencyOpcodes, ACastBySourceGoesOutFromTheSourceWhileItIsThereAndElseFromTheCreature) {
    CGameSprite& creature = AddCreature(MakeCreaturePlan(T::EA_PC), {100, 100});
    CGameSprite& source = AddCreature(MakeCreaturePlan(T::EA_PC), {160, 100});
    creature.m_baseStats.m_hitPoints = 4;
    Arm(creature, OPCODE_CONTINGENCY_INSTANCE, 0, 2, 0, CContingency::CAST_BY_SOURCE, source.GetId());
    Settle(creature);
    Update(creature, 1);
    const int32_t sourceId = source.GetId();
    EXPECT_EQ(MarkedBy(creature), std::vector<int32_t>{sourceId});

    source.RemoveFromArea();
    Game().GetObjectArray().Delete(sourceId);
    Update(creature, ROUND + 1);
    EXPECT_EQ(MarkedBy(creature), (std::vector<int32_t>{sourceId, creature.GetId()}));
}
