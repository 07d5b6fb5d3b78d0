// Items that effects make and destroy, curses lifted and charges drained, on a creature in a running game.
#include <gtest/gtest.h>

#include "foundation/random.h"
#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "world/game/game.h"
#include "world/objects/container.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "writers/item_writers.h"

namespace {

using Effect = CGameEffect;
using Ability = Item_ability_st;

// The fist at 0, the slot for made weapons at 1, a ring at 2, the off hand at 3 and a pack of three from 4.
constexpr std::string_view SLOTS = R"(TYPE OFFSET COUNT BUTTON SAVE
    FIST     9  0  1 -1 -1
    CONJURED 13 1  1 -1 0
    RING     7  2  1 4  1
    SHIELD   8  3  1 5  2
    PACK     12 4  3 7  3)";
constexpr int16_t MADE_WEAPON = 1;
constexpr int16_t RING = 2;
constexpr int16_t OFF_HAND = 3;
constexpr int16_t PACK = 4;
constexpr uint32_t BOTH_HANDS = 0x2000;

class MadeItems : public CreatureTest {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::ITMSLOTS, SLOTS);
        m_game.AddResource("FIST.itm", WriteItem({.type = ITEM_FIST}));
        const ItemAbilityPlan swing{{.attackType = Ability::ATTACK_MELEE, .usage = Ability::USAGE_WEAPON, .range = 1}};
        m_game.AddResource("FLAME.itm", WriteItem({.type = ITEM_LONG_SWORD}, {swing}));
        m_game.AddResource("GREAT.itm", WriteItem({.flags = BOTH_HANDS, .type = ITEM_LONG_SWORD}, {swing}));
        m_game.AddResource("BUCKLER.itm", WriteItem({.type = ITEM_SHIELD}));
        m_game.AddResource("GEM.itm", WriteItem({.type = ITEM_GEM}));
        m_game.AddResource("PEARL.itm", WriteItem({.type = ITEM_GEM}));
        m_game.AddResource("CURSED.itm", WriteItem({.flags = ItemHeader::FLAG_CURSED, .type = ITEM_RING}));
        const ItemAbilityPlan zap{
            {.attackType = Ability::ATTACK_MAGICAL, .usage = Ability::USAGE_ITEM, .maxCharges = 8}};
        m_game.AddResource(
            "ROD.itm",
            WriteItem({.flags = ItemHeader::FLAG_MAGICAL | ItemHeader::FLAG_MOVABLE, .type = ITEM_WAND}, {zap}));
        m_game.AddResource("PLOTROD.itm", WriteItem({.flags = ItemHeader::FLAG_MAGICAL | ItemHeader::FLAG_MOVABLE |
                                                              ItemHeader::FLAG_CRITICAL,
                                                     .type = ITEM_WAND},
                                                    {zap}));
        CreatureTest::SetUp();
    }

    CGameSprite& Creature(std::vector<CreatureItem> items = {}, bool partyMember = false) {
        CreatureFilePlan plan = MakeCreaturePlan(partyMember ? CAIObjectType::EA_PC : CAIObjectType::EA_ENEMY);
        plan.items = std::move(items);
        m_creature = &AddCreature(plan);
        if (partyMember) Game().AddCharacterToParty(m_creature->GetId(), 0);
        m_game.Step();
        return *m_creature;
    }

    void Apply(Item_effect_st record, CResRef second = {}, CResRef third = {}) {
        if (record.timing == Effect::EFFECTTYPE_TIME && record.duration == 0) record.duration = 60;
        auto effect = Effect::Create(record);
        effect->m_resource2 = second;
        effect->m_resource3 = third;
        m_creature->AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        m_game.Step();
    }

    CString In(int16_t slot) const {
        const CItem* item = m_creature->m_equipment.GetItem(slot);
        return item ? CString(item->GetResRef().View()) : CString();
    }
    std::vector<const Effect*> Listed(uint16_t opcode) const {
        std::vector<const Effect*> found;
        for (const auto& effect : m_creature->m_timedEffectList)
            if (effect->m_opcode == opcode) found.push_back(effect.get());
        return found;
    }

    CGameSprite* m_creature = nullptr;
};

}  // namespace

TEST_F(MadeItems, AMadeWeaponFillsItsSlotWithAtLeastOneChargeAndIsTakenBackUnlessPermanent) {
    Creature();
    Apply({.opcode = OPCODE_CREATE_WEAPON, .param1 = 0, .timing = Effect::EFFECTTYPE_TIME, .resource = "FLAME"});
    ASSERT_EQ(In(MADE_WEAPON), "FLAME");
    EXPECT_EQ(m_creature->m_equipment.GetItem(MADE_WEAPON)->GetUsageCount(0), 1);
    EXPECT_EQ(m_creature->m_equipment.m_selectedWeapon, MADE_WEAPON) << "it is in hand";
    const auto destroyers = Listed(OPCODE_DESTROY_WEAPON);
    ASSERT_EQ(destroyers.size(), 1u);
    EXPECT_EQ(destroyers[0]->m_resource, CResRef("FLAME"));

    // Its time runs out: the weapon goes with it.
    const auto ending = destroyers[0]->Copy();
    ending->ApplyEffect(m_creature);
    EXPECT_EQ(In(MADE_WEAPON), "");

    Creature();
    Apply({.opcode = OPCODE_CREATE_WEAPON, .param1 = 3, .timing = Effect::EFFECTTYPE_PERMANENT, .resource = "FLAME"});
    EXPECT_EQ(m_creature->m_equipment.GetItem(MADE_WEAPON)->GetUsageCount(0), 3);
    EXPECT_TRUE(Listed(OPCODE_DESTROY_WEAPON).empty());
}

TEST_F(MadeItems, ATwoHandedMadeWeaponTakesOffWhatTheOffHandHolds) {
    Creature({{.item = "BUCKLER", .slot = 2}});
    ASSERT_EQ(In(OFF_HAND), "BUCKLER");
    Apply({.opcode = OPCODE_CREATE_WEAPON, .timing = Effect::EFFECTTYPE_PERMANENT, .resource = "GREAT"});
    EXPECT_EQ(In(MADE_WEAPON), "GREAT");
    EXPECT_EQ(In(OFF_HAND), "BUCKLER") << "unequipped, not taken away";
}

TEST_F(MadeItems, DestroyingTakesOnlyTheFirstOfTwoAlikeAndLeavesItForTheBin) {
    Creature({{.item = "GEM", .slot = 3}, {.item = "GEM", .slot = 4}});
    ASSERT_EQ(In(PACK), "GEM");
    for (uint16_t opcode : {OPCODE_DESTROY_ITEM, OPCODE_DESTROY_WEAPON}) {
        Creature({{.item = "GEM", .slot = 3}, {.item = "GEM", .slot = 4}});
        Apply({.opcode = opcode, .timing = Effect::EFFECTTYPE_PERMANENT, .resource = "GEM"});
        EXPECT_EQ(In(PACK), "") << opcode;
        EXPECT_EQ(In(PACK + 1), "GEM") << opcode;
        Apply({.opcode = opcode, .timing = Effect::EFFECTTYPE_PERMANENT, .resource = "PEARL"});
        EXPECT_EQ(In(PACK + 1), "GEM") << opcode << ": no such item, nothing goes";
    }
}

TEST_F(MadeItems, AMadeItemIsOneOfItsCandidatesAndIsDestroyedUnderItsOwnName) {
    // Only the first, when the second is missing, whatever the third.
    Creature();
    Apply({.opcode = OPCODE_CREATE_ITEM, .param1 = 2, .timing = Effect::EFFECTTYPE_PERMANENT, .resource = "GEM"}, {},
          "PEARL");
    EXPECT_EQ(In(PACK), "GEM");

    // Two candidates: both come up, the dice are not reseeded, and a timed one is destroyed as the item it made.
    std::set<std::string> made;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SeedRandom(seed);
        Creature();
        auto effect = Effect::Create({.opcode = OPCODE_CREATE_ITEM, .resource = "GEM"});
        effect->m_resource2 = "PEARL";
        effect->m_timing = Effect::EFFECTTYPE_EXPIRE;
        effect->m_duration = static_cast<int32_t>(GameTime() + 600 * TICKS_PER_SECOND);
        effect->ApplyEffect(m_creature);
        EXPECT_TRUE(effect->m_done);
        const CString item = In(PACK);
        made.insert(std::string(item.View()));
        const auto destroyers = Listed(OPCODE_DESTROY_ITEM);
        ASSERT_EQ(destroyers.size(), 1u);
        EXPECT_EQ(destroyers[0]->m_resource, CResRef(item.View())) << "the one it made, not always the first";
        // 600 seconds are two hours: the wear is the hour they are over, plus 255.
        const uint32_t hour = GameTime() / 4500;
        EXPECT_EQ(m_creature->m_equipment.GetItem(PACK)->m_nWear, 2 + hour + 255);
    }
    EXPECT_EQ(made, (std::set<std::string>{"GEM", "PEARL"}));

    // A missing first item makes nothing at all.
    Creature();
    Apply({.opcode = OPCODE_CREATE_ITEM, .timing = Effect::EFFECTTYPE_PERMANENT, .resource = "NOSUCH"}, "GEM");
    EXPECT_EQ(In(PACK), "");
}

TEST_F(MadeItems, AShortLivedItemWearsForItsSecondsUpTo254) {
    const std::pair<int32_t, uint16_t> cases[] = {{10, 10}, {0, 1}, {254, 254}, {300, 0}};
    for (auto [seconds, wear] : cases) {
        Creature();
        auto effect = Effect::Create({.opcode = OPCODE_CREATE_ITEM_SHORT_LIVED, .resource = "GEM"});
        effect->m_duration = static_cast<int32_t>(GameTime() + seconds * TICKS_PER_SECOND);
        effect->ApplyEffect(m_creature);
        ASSERT_EQ(In(PACK), "GEM") << seconds;
        // The constructor turns a count of days into the hour they are over.
        const uint16_t stored = m_creature->m_equipment.GetItem(PACK)->m_nWear;
        if (wear == 0)
            EXPECT_EQ(stored, 0) << seconds;
        else
            EXPECT_EQ(stored, wear * 24 + GameTime() / 4500 + 255) << seconds;
    }
}

TEST_F(MadeItems, AFullPackPutsAMadeItemOnTheGround) {
    Creature({{.item = "GEM", .slot = 3}, {.item = "GEM", .slot = 4}, {.item = "GEM", .slot = 5}});
    Apply({.opcode = OPCODE_CREATE_ITEM, .timing = Effect::EFFECTTYPE_PERMANENT, .resource = "PEARL"});
    for (int16_t slot = PACK; slot < PACK + 3; ++slot) EXPECT_EQ(In(slot), "GEM");
    m_area->SortLists();
    bool onTheGround = false;
    for (const auto& list : m_area->m_lVertical)
        for (int32_t id : list)
            if (auto* pile = FindObject<CGameContainer>(id))
                for (const auto& item : pile->GetSlots()) onTheGround |= item && item->GetResRef() == CResRef("PEARL");
    EXPECT_TRUE(onTheGround);
}

TEST_F(MadeItems, AReplacedItemIsEquippedAndTheOldOneWaitsForTheBin) {
    Creature({{.item = "GEM", .slot = 1}});
    Apply({.opcode = OPCODE_REPLACE_ITEM, .param1 = RING, .timing = Effect::EFFECTTYPE_TIME, .resource = "PEARL"});
    EXPECT_EQ(In(RING), "PEARL");
    EXPECT_EQ(Listed(OPCODE_DESTROY_ITEM).size(), 1u);
    // An empty slot simply takes it; a slot past the last does nothing.
    Apply({.opcode = OPCODE_REPLACE_ITEM, .param1 = PACK, .timing = Effect::EFFECTTYPE_PERMANENT, .resource = "GEM"});
    EXPECT_EQ(In(PACK), "GEM");
    for (int32_t slot : {-1, 7, 1000})
        Apply(
            {.opcode = OPCODE_REPLACE_ITEM, .param1 = slot, .timing = Effect::EFFECTTYPE_PERMANENT, .resource = "GEM"});
}

TEST_F(MadeItems, LiftingACurseMovesCursedItemsToThePackAndRemovesCurseEffects) {
    Creature({{.item = "CURSED", .slot = 1}}, true);
    ASSERT_EQ(In(RING), "CURSED");
    Apply({.opcode = OPCODE_CURSE_APPLY_EFFECT, .timing = Effect::EFFECTTYPE_TIME, .resource = "NOFILE"});
    Apply({.opcode = OPCODE_REMOVE_CURSE, .timing = Effect::EFFECTTYPE_PERMANENT});
    EXPECT_EQ(In(RING), "");
    EXPECT_EQ(In(PACK), "CURSED");
    EXPECT_TRUE(Listed(OPCODE_CURSE_APPLY_EFFECT).empty());

    // Outside the party the slot for made weapons comes first, and then the pack from its last slot.
    Creature({{.item = "CURSED", .slot = 1}});
    Apply({.opcode = OPCODE_REMOVE_CURSE, .timing = Effect::EFFECTTYPE_PERMANENT});
    EXPECT_EQ(In(RING), "");
    EXPECT_EQ(In(MADE_WEAPON), "CURSED");
}

TEST_F(MadeItems, DrainingTakesChargesOnlyFromMagicalMovableItemsThatAreNotThePlots) {
    const std::tuple<int32_t, const char*, uint16_t> cases[] = {
        {5, "ROD", 0}, {2, "ROD", 1}, {0, "ROD", 3}, {-4, "ROD", 3}, {5, "PLOTROD", 3}};
    for (auto [drained, rod, left] : cases) {
        Creature({{.item = rod, .usages = {3, 0, 0}, .slot = 3}});
        ASSERT_EQ(In(PACK), CString(rod));
        Apply(
            {.opcode = OPCODE_DRAIN_CHARGE_FROM_ALL_ITEMS, .param1 = drained, .timing = Effect::EFFECTTYPE_PERMANENT});
        const CItem* item = m_creature->m_equipment.GetItem(PACK);
        ASSERT_TRUE(item) << rod << " " << drained;
        EXPECT_EQ(item->GetUsageCount(0), left) << rod << " " << drained;
    }
}
