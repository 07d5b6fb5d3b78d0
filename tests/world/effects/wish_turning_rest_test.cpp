// The wish, the effects that hold only while an item is carried, turning and resting, on a creature in a running game.
#include <gtest/gtest.h>

#include <set>

#include "foundation/bytes.h"
#include "foundation/random.h"
#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "world/game/game.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "writers/item_writers.h"

namespace {

using Effect = CGameEffect;
using Stats = CDerivedStats;

constexpr uint8_t AT_CREATURE = 1;
constexpr int32_t WISH_MARK = 7000;  // plus the row of the wish that was cast

// Offsets: fist 0, a ring 1, the pack 2.
constexpr std::string_view SLOTS = R"(TYPE OFFSET COUNT BUTTON SAVE
    FIST     9  0  1 -1 -1
    RING     7  1  1 4  0
    PACK     12 2  1 7  1)";
constexpr int SAVED_RING = 0;
constexpr int SAVED_PACK = 1;

Bytes EffectFile(const CGameEffectBase& record) { return EncodeFields(FixedString<8>("EFF V2.0"), record); }

CGameEffectBase Stored(uint16_t opcode, int32_t param1, uint16_t timing, const char* resource = "",
                       const char* resource2 = "") {
    CGameEffectBase record;
    record.m_opcode = opcode;
    record.m_param1 = param1;
    record.m_timing = timing;
    record.m_duration = 60;
    record.m_resource = resource;
    record.m_resource2 = resource2;
    return record;
}

class OddOpcodes : public CreatureTest {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::ITMSLOTS, SLOTS);
        m_game.AddResource("FIST.itm", WriteItem({.type = ITEM_FIST}));
        m_game.AddResource("RING.itm", WriteItem({.type = ITEM_RING}));
        // A hit that waits, and so stays listed with the number of its wish.
        for (int row = 0; row < 25; ++row) {
            const Item_effect_st mark{.opcode = OPCODE_DAMAGE,
                                      .targetType = AT_CREATURE,
                                      .param1 = WISH_MARK + row,
                                      .timing = Effect::EFFECTTYPE_DELAYPERMANENT,
                                      .duration = 100};
            m_game.AddResource(FormatString("SPWISH%02d.spl", row + 1).c_str(),
                               WriteSpell({.type = SpellHeader::TYPE_INNATE, .level = 1}, {{.effects = {mark}}}));
        }
        m_game.AddResource("STRONG.eff", EffectFile(Stored(OPCODE_STR, 2, Effect::EFFECTTYPE_TIME)));
        CGameEffectBase once = Stored(OPCODE_REMOVE_ALL_OF_TYPE, -1, Effect::EFFECTTYPE_TIME);
        once.m_param2 = OPCODE_DEX;
        m_game.AddResource("ONCE.eff", EffectFile(once));
        m_game.AddResource(
            "LOOP.eff", EffectFile(Stored(OPCODE_APPLY_EFFECT_EQUIP_ITEM, 0, Effect::EFFECTTYPE_TIME, "RING", "LOOP")));
        CreatureTest::SetUp();
    }

    CGameSprite& Creature(int saveSlot = -1) {
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY);
        plan.hitPoints = plan.maxHitPoints = 50;
        if (saveSlot >= 0) plan.items = {{.item = "RING", .slot = saveSlot}};
        m_creature = &AddCreature(plan);
        m_game.Step();
        return *m_creature;
    }

    Effect* Give(Item_effect_st record) {
        record.timing = Effect::EFFECTTYPE_TIME;
        record.duration = 60;
        auto effect = Effect::Create(record);
        Effect* given = effect.get();
        m_creature->AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        Settle();
        return given;
    }

    void Settle() {
        m_creature->m_rebuild.m_bEffectsChanged = true;
        m_creature->ProcessEffectList(true);
        m_game.Step();
    }

    // The rows of the wishes that came true, and the marks taken off again.
    std::vector<int32_t> Wishes() {
        std::vector<int32_t> rows;
        for (const auto& effect : m_creature->m_timedEffectList)
            if (effect->m_opcode == OPCODE_DAMAGE) rows.push_back(effect->m_param1 - WISH_MARK);
        m_creature->m_timedEffectList.RemoveAllOfType(m_creature, OPCODE_DAMAGE);
        return rows;
    }

    int Listed(uint16_t opcode) const {
        int count = 0;
        for (const auto& effect : m_creature->m_timedEffectList) count += effect->m_opcode == opcode;
        return count;
    }
    int32_t Stat(int16_t id) const { return m_creature->GetActiveStats().GetAtOffset(id); }

    CGameSprite* m_creature = nullptr;
};

}  // namespace

TEST_F(OddOpcodes, AWishIsDrawnAmongTheRowsThatFitTheWisdomAndEndsForAnyWisdom) {
    Creature();
    // Rows by their lowest and highest wisdom, worked out from the table.
    const std::set<int32_t> lowRows = {4, 6, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    const std::set<int32_t> wiseRows = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 24};
    const std::set<int32_t> foolRows = {4, 6, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    const std::pair<int32_t, const std::set<int32_t>*> cases[] = {
        {9, &lowRows}, {25, &wiseRows}, {40, &wiseRows}, {-5, &foolRows}};
    for (const auto& [wisdom, allowed] : cases) {
        std::set<int32_t> seen;
        for (uint64_t seed = 1; seed <= 30; ++seed) {
            SeedRandom(seed);
            // Read from the statistics as they stand, which no rebuild holds to a range.
            m_creature->m_derivedStats.SetAtOffset(Stats::OFFSET_WIS, wisdom);
            const auto wish = Effect::Create({.opcode = OPCODE_WISH});
            EXPECT_TRUE(wish->ApplyEffect(m_creature));
            EXPECT_TRUE(wish->m_done);
            m_game.Step();
            const std::vector<int32_t> rows = Wishes();
            ASSERT_EQ(rows.size(), 1u) << wisdom << " " << seed;
            EXPECT_TRUE(allowed->contains(rows[0])) << wisdom << ": row " << rows[0];
            seen.insert(rows[0]);
        }
        EXPECT_GT(seen.size(), 5u) << wisdom << ": drawn, not fixed";
    }
}

TEST_F(OddOpcodes, AnItemBoundEffectWorksWhileTheItemIsWornAndEndsWithWhatItApplies) {
    Creature(SAVED_PACK);
    Give({.opcode = OPCODE_APPLY_EFFECT_EQUIP_ITEM, .resource = "RING"})->m_resource2 = "STRONG";
    Settle();
    EXPECT_EQ(Stat(Stats::OFFSET_STR), 10) << "carried, not worn";
    EXPECT_EQ(Listed(OPCODE_APPLY_EFFECT_EQUIP_ITEM), 1);

    Creature(SAVED_RING);
    Give({.opcode = OPCODE_APPLY_EFFECT_EQUIP_ITEM, .resource = "RING"})->m_resource2 = "STRONG";
    Settle();
    EXPECT_EQ(Stat(Stats::OFFSET_STR), 12);
    Settle();
    EXPECT_EQ(Stat(Stats::OFFSET_STR), 12) << "once a rebuild";

    Give({.opcode = OPCODE_DEX, .param1 = 2});
    EXPECT_EQ(Stat(Stats::OFFSET_DEX), 12);
    Give({.opcode = OPCODE_APPLY_EFFECT_EQUIP_ITEM_TYPE, .param2 = ITEM_RING, .resource = "ONCE"});
    EXPECT_EQ(Listed(OPCODE_DEX), 0) << "a ring is worn";
    EXPECT_EQ(Listed(OPCODE_APPLY_EFFECT_EQUIP_ITEM_TYPE), 0) << "ended with the effect that it applied";
}

TEST_F(OddOpcodes, AnEffectFileThatLeadsBackToItselfEndsTheEffect) {
    Creature(SAVED_RING);
    Give({.opcode = OPCODE_APPLY_EFFECT_EQUIP_ITEM, .resource = "RING"})->m_resource2 = "LOOP";
    Settle();
    EXPECT_EQ(Listed(OPCODE_APPLY_EFFECT_EQUIP_ITEM), 0);
}

TEST_F(OddOpcodes, TurningWithoutATurnerAndRestingEndAtOnce) {
    Creature();
    m_creature->m_baseStats.m_fatigue = 6;
    Give({.opcode = OPCODE_TURN_UNDEAD});
    EXPECT_EQ(Listed(OPCODE_TURN_UNDEAD), 0);
    Give({.opcode = OPCODE_REST});
    EXPECT_EQ(Listed(OPCODE_REST), 0);
    EXPECT_EQ(m_creature->m_baseStats.m_fatigue, 0) << "rested";
}
