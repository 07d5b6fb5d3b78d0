// Dispels and the removals by school, resource and opcode, on a creature in a running game that holds a weapon made
// by magic.
#include <gtest/gtest.h>

#include "foundation/random.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "world/game/game.h"
#include "world/projectiles/attached_object.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "writers/item_writers.h"

namespace {

using Effect = CGameEffect;
using Stats = CDerivedStats;

// The fist at 0, the slot for made weapons at 1 (saved first), a weapon slot at 2.
constexpr std::string_view SLOTS = R"(TYPE OFFSET COUNT BUTTON SAVE
    FIST     9  0  1 -1 -1
    CONJURED 13 1  1 -1 0
    WEAPON   14 2  1 10 1)";
constexpr int16_t MADE_WEAPON_SLOT = 1;
constexpr uint32_t SPARED_BY_DISPELS = 0x01000000;
constexpr int32_t BLADE_STRENGTH = 3;
constexpr int32_t BASE = 10;

Item_effect_st Raise(uint16_t opcode, int32_t amount, uint16_t timing = Effect::EFFECTTYPE_TIME) {
    return {.opcode = opcode, .param1 = amount, .timing = timing, .duration = 60};
}

class Dispelling : public CreatureTest {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::ITMSLOTS, SLOTS);
        m_game.AddResource("FIST.itm", WriteItem({.type = ITEM_FIST}));
        m_game.AddResource("BLADE.itm", WriteItem({.type = ITEM_LONG_SWORD}, {},
                                                  {Raise(OPCODE_STR, BLADE_STRENGTH, Effect::EFFECTTYPE_EQUIPED)}));
        m_game.AddResource("GEM.itm", WriteItem({.type = ITEM_GEM}));
        m_game.AddResource("SPAREDBL.itm", WriteItem({.flags = SPARED_BY_DISPELS, .type = ITEM_LONG_SWORD}));
        CreatureTest::SetUp();
    }

    // The weapon goes where the opcode that makes weapons puts it, and into the hand.
    CGameSprite& Holding(const char* blade) {
        m_creature = &AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY));
        auto& slot = m_creature->m_equipment.m_items.at(MADE_WEAPON_SLOT);
        slot = std::make_unique<CItem>(CResRef(blade));
        m_creature->m_equipment.m_selectedWeapon = MADE_WEAPON_SLOT;
        slot->Equip(m_creature, MADE_WEAPON_SLOT, false);
        m_game.Step();
        Settle();
        return *m_creature;
    }

    // Listed without being resolved, so that the next rebuild meets them in this order.
    Effect* List(Item_effect_st record, bool dispellable = true, const char* source = "") {
        if (record.duration == 0) record.duration = 60;
        auto effect = Effect::Create(record);
        if (dispellable) effect->m_resistFlags |= Effect::RESIST_DISPELLABLE;
        effect->m_sourceRes = source;
        Effect* listed = effect.get();
        m_creature->AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, false);
        return listed;
    }

    void Settle() {
        m_creature->m_rebuild.m_bEffectsChanged = true;
        m_creature->ProcessEffectList(true);
    }

    int32_t Stat(int16_t id) const { return m_creature->GetActiveStats().GetAtOffset(id); }
    int Listed(uint16_t opcode) const {
        int count = 0;
        for (const auto& effect : m_creature->m_timedEffectList) count += effect->m_opcode == opcode;
        return count;
    }
    bool HoldsMadeWeapon() const { return m_creature->m_equipment.GetItem(MADE_WEAPON_SLOT) != nullptr; }

    CGameSprite* m_creature = nullptr;
};

}  // namespace

TEST_F(Dispelling, ADispelInMidListTakesItsNeighboursAndTheMadeWeaponAndLeavesTheRestCounted) {
    Holding("BLADE");
    ASSERT_TRUE(HoldsMadeWeapon());
    EXPECT_EQ(Stat(Stats::OFFSET_STR), BASE + BLADE_STRENGTH) << "the made weapon's own effect";

    List(Raise(OPCODE_DEX, 2));
    List({.opcode = OPCODE_DISPEL_EFFECTS, .param2 = 0});
    List(Raise(OPCODE_CON, 2));
    List(Raise(OPCODE_CHR, 2), false);
    List(Raise(OPCODE_INT, 2));
    Settle();

    EXPECT_FALSE(HoldsMadeWeapon());
    EXPECT_EQ(Stat(Stats::OFFSET_STR), BASE) << "the weapon's effect went with it";
    EXPECT_EQ(Stat(Stats::OFFSET_DEX), BASE) << "before the dispel";
    EXPECT_EQ(Stat(Stats::OFFSET_CON), BASE) << "just after it";
    EXPECT_EQ(Stat(Stats::OFFSET_INT), BASE);
    EXPECT_EQ(Stat(Stats::OFFSET_CHR), BASE + 2) << "not dispellable, and counted although the pass was cut";
    EXPECT_EQ(Listed(OPCODE_DISPEL_EFFECTS), 0);
    EXPECT_EQ(Listed(OPCODE_CHR), 1);
    EXPECT_EQ(Listed(OPCODE_DEX) + Listed(OPCODE_CON) + Listed(OPCODE_INT), 0);
}

TEST_F(Dispelling, TheHighHalfOfTheModeSaysWhetherMadeWeaponsGo) {
    const std::pair<int32_t, bool> cases[] = {{0x00000000, true}, {0x00010000, false}, {0x00020000, true}};
    for (const auto& [param2, weaponGoes] : cases) {
        Holding("BLADE");
        List(Raise(OPCODE_DEX, 2));
        List({.opcode = OPCODE_DISPEL_EFFECTS, .param2 = param2});
        Settle();
        EXPECT_EQ(HoldsMadeWeapon(), !weaponGoes) << std::hex << param2;
        EXPECT_EQ(Stat(Stats::OFFSET_DEX), BASE) << std::hex << param2;
    }
}

TEST_F(Dispelling, ARollOfNothingRemovesNoEffectWhileAMadeWeaponCanStillGo) {
    Holding("BLADE");
    List(Raise(OPCODE_DEX, 2));
    Settle();
    // Level 20 against a creature of level 1: the weapon's threshold lies below 0.
    const auto dispel = Effect::Create({.opcode = OPCODE_DISPEL_EFFECTS, .param1 = 20, .param2 = 0x00020002});
    uint64_t seed = 1;
    for (;; ++seed) {
        SeedRandom(seed);
        if ((Rand() * 100) >> 15 == 0) break;
    }
    SeedRandom(seed);
    dispel->ApplyEffect(m_creature);
    Settle();
    EXPECT_EQ(Stat(Stats::OFFSET_DEX), BASE + 2);
    EXPECT_FALSE(HoldsMadeWeapon());
}

TEST_F(Dispelling, ASchoolDispelThatTakesTheUnmakingTakesTheWeaponUnlessItsFileSparesIt) {
    constexpr int32_t SCHOOL = 2;
    for (const auto& [blade, survives] : {std::pair{"BLADE", false}, std::pair{"SPAREDBL", true}}) {
        Holding(blade);
        // As the opcode that makes the weapon leaves it: waiting out its delay.
        Effect* unmaking = List({.opcode = OPCODE_DESTROY_WEAPON,
                                 .timing = Effect::EFFECTTYPE_DELAYPERMANENT,
                                 .duration = 60,
                                 .resource = blade});
        unmaking->m_school = SCHOOL;
        unmaking->m_power = 3;
        Effect* weaker = List(Raise(OPCODE_DEX, 2));
        weaker->m_school = SCHOOL;
        weaker->m_power = 5;
        List({.opcode = OPCODE_DISPEL_SCHOOL, .param1 = 4, .param2 = SCHOOL});
        Settle();
        EXPECT_EQ(HoldsMadeWeapon(), survives) << blade;
        EXPECT_EQ(Listed(OPCODE_DESTROY_WEAPON), 0) << blade;
        EXPECT_EQ(Stat(Stats::OFFSET_DEX), BASE + 2) << blade << ": above the dispel's power";
    }
}

TEST_F(Dispelling, RemovingWhatOneResourceGaveKeepsTheEffectsAfterItCounted) {
    Holding("GEM");
    List(Raise(OPCODE_DEX, 2), false, "SPGONE");
    List({.opcode = OPCODE_REMOVE_EFFECT_OF_RESOURCE, .param2 = 0, .resource = "SPGONE"});
    List(Raise(OPCODE_CON, 2), false, "SPGONE");
    List(Raise(OPCODE_INT, 2), false, "SPKEPT");
    Settle();
    EXPECT_EQ(Stat(Stats::OFFSET_DEX), BASE);
    EXPECT_EQ(Stat(Stats::OFFSET_CON), BASE);
    EXPECT_EQ(Stat(Stats::OFFSET_INT), BASE + 2) << "the cut pass runs again";
    EXPECT_EQ(Listed(OPCODE_INT), 1);
    EXPECT_EQ(Listed(OPCODE_REMOVE_EFFECT_OF_RESOURCE), 0);
}

TEST_F(Dispelling, RemovingAllOfAnOpcodeTakesEvenTheLastingOnes) {
    Holding("GEM");
    List(Raise(OPCODE_DEX, 1, Effect::EFFECTTYPE_MORETHANPERMANENT), false);
    List({.opcode = OPCODE_DEX, .param1 = 2, .param2 = 1, .timing = Effect::EFFECTTYPE_TIME, .duration = 60}, false);
    List(Raise(OPCODE_CON, 2), false);
    Settle();
    EXPECT_EQ(Listed(OPCODE_DEX), 2);

    List({.opcode = OPCODE_REMOVE_ALL_OF_TYPE, .param1 = -1, .param2 = OPCODE_DEX});
    Settle();
    EXPECT_EQ(Listed(OPCODE_DEX), 0);
    EXPECT_EQ(Stat(Stats::OFFSET_DEX), BASE);
    EXPECT_EQ(Stat(Stats::OFFSET_CON), BASE + 2);
}

TEST_F(Dispelling, TheCampaignsDispelSparesMadeWeaponsAndKeepsTheLaterEffectsCounted) {
    ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    Holding("BLADE");
    List(Raise(OPCODE_DEX, 2));
    List({.opcode = OPCODE_DISPEL_EFFECTS, .param2 = 0});
    List(Raise(OPCODE_CON, 2));
    List(Raise(OPCODE_INT, 2), false);
    Settle();
    EXPECT_TRUE(HoldsMadeWeapon());
    EXPECT_EQ(Stat(Stats::OFFSET_DEX), BASE);
    EXPECT_EQ(Stat(Stats::OFFSET_CON), BASE);
    EXPECT_EQ(Stat(Stats::OFFSET_INT), BASE + 2);
}

// The pulsing barrier and the circling picture stay; every other picture is asked to end, one of no kind too.
TEST_F(Dispelling, TheCampaignsDispelEndsThePicturesOnTheCreatureButTwoKinds) {
    using Attached = CProjectileOVKSpriteAttachedObject;
    ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    Holding("GEM");
    const uint8_t kinds[] = {Attached::NO_KIND, Attached::KIND_PULSE, Attached::KIND_GLOW, Attached::KIND_CIRCLE};
    for (uint8_t kind : kinds) {
        auto picture = std::make_unique<Attached>();
        picture->m_kind = kind;
        m_creature->AddAttachedObject(std::move(picture));
    }
    List({.opcode = OPCODE_DISPEL_EFFECTS});
    Settle();

    const SpriteAttachedObjects& attached = m_creature->m_status.m_attachedObjects;
    ASSERT_EQ(attached.count, std::size(kinds));
    for (int entry = 0; entry < attached.count; ++entry) {
        const Attached& picture = *attached.entries[entry];
        const bool stays = picture.m_kind == Attached::KIND_PULSE || picture.m_kind == Attached::KIND_CIRCLE;
        EXPECT_EQ(picture.m_bDone, !stays) << int{picture.m_kind};
    }
}
