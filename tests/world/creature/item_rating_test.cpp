// What the item on the inventory screen's pointer would make of a creature: tried on a copy, rated, and reported.
#include "app/tavosh_mivrel.h"
#include "equipped_fixture.h"
#include "foundation/lua.h"
#include "net/messages/message_handler.h"
#include "net/messages/movement_messages.h"
#include "screens/ingame/inventory_screen.h"
#include "world/effects/opcodes.h"

namespace {

class ItemRating : public EquippedTest {
protected:
    void SetUp() override {
        m_game.AddResource("stats.ids", "IDS V1.0\n2 ARMORCLASS\n");
        AddRuleTable(m_game, CRuleTables::STAT_VALUES, R"(VALUE
                                                        ARMORCLASS -1
                                                        DAMAGE_MIN 1
                                                        DAMAGE_MAX 2)");
        // The creatures here are mages, who may hold two weapons ready.
        AddRuleTable(m_game, CRuleTables::WEAPON_SLOTS, R"(SLOTS
                                                          MAGE 2)");
        m_swordName = m_game.AddString({"Sword"});
        m_shieldName = m_game.AddString({"Buckler"});
        EquippedTest::SetUp();
        m_screen = g_pTavoshMivrel->AddScreen(Screen::Inventory, std::make_unique<CScreenInventory>());
        // As the inventory screen keeps it while a player looks.
        Game().m_worldTime.m_bActive = false;
        m_creature = &PlaceMember(0);

        Define("SWORD", {.name = m_swordName, .type = ITEM_LONG_SWORD}, {Melee(1, 8)});
        Define("GREAT", {.name = m_swordName, .flags = ItemHeader::FLAG_TWO_HANDED, .type = ITEM_LONG_SWORD},
               {Melee(2, 6)});
        dimmServiceFromMemory(
            "BUCKLER", RES_ITM,
            WriteItem(
                {.name = m_shieldName, .type = ITEM_SHIELD}, {},
                {{.opcode = OPCODE_AC, .targetType = 1, .param1 = 2, .timing = CGameEffectBase::EFFECTTYPE_EQUIPED}}));
        Define("ARROW", {.type = ITEM_ARROW, .maxStack = 20});
        Define("BOW", {.type = ITEM_BOW}, {{{.attackType = Item_ability_st::ATTACK_LAUNCHER}}});
    }

    template <class T>
    T TempStat(const char* key) const {
        LuaRun(FormatString("value = tempStats[%d].%s", m_creature->GetId(), key).View());
        return LuaGetGlobal<T>("value");
    }

    Bytes Written() const {
        uint16_t facing = 0;
        return m_creature->Marshal(facing, true);
    }

    CScreenInventory* m_screen = nullptr;
    CGameSprite* m_creature = nullptr;
    uint32_t m_swordName = 0, m_shieldName = 0;
};

TEST_F(ItemRating, AHeldSwordFillsTheTemporaryStatisticsAndLeavesTheCreatureAsItWas) {
    m_screen->SetHeldItem(std::make_unique<CItem>("SWORD", 1));
    const Bytes before = Written();
    const size_t objects = Game().GetObjectArray().GetCount();

    float delta = 0;
    CString text;
    ASSERT_TRUE(m_creature->GetRatingWithItem(delta, text, WEAPON));

    // The sword's die against the hand that holds nothing, and strikes for nothing: the damage lines change, nothing
    // else, weighed once for the least and twice for the most.
    EXPECT_EQ(TempStat<int>("dmgMax"), 8);
    EXPECT_EQ(TempStat<int>("dmgMin"), 1);
    EXPECT_EQ(TempStat<int>("AC"), m_creature->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_ARMORCLASS));
    EXPECT_EQ(TempStat<int>("currentHP"), 10);
    EXPECT_EQ(TempStat<CString>("tempItem"), "Sword");
    EXPECT_EQ(TempStat<CString>("equippedItem"), "No Item") << "its weapon slot is empty";
    EXPECT_EQ(text, "+1 DAMAGE_MIN\n+8 DAMAGE_MAX\n");
    EXPECT_FLOAT_EQ(delta, 1 + 2 * 8);

    EXPECT_EQ(Written(), before);
    EXPECT_EQ(m_creature->m_equipment.GetItem(WEAPON), nullptr);
    EXPECT_EQ(Game().GetObjectArray().GetCount(), objects) << "the copy is gone";
    ASSERT_NE(m_screen->GetHeldItem(), nullptr);
    EXPECT_EQ(m_screen->GetHeldItem()->GetResRef(), CResRef("SWORD")) << "the pointer holds the sword still";
    EXPECT_EQ(m_screen->GetHeldItem()->GetUsageCount(0), 1);
}

TEST_F(ItemRating, BothHandsForASwordTakeTheShieldOffTheCopy) {
    Give(*m_creature, SHIELD, "BUCKLER");
    m_creature->Equip(SHIELD);
    m_creature->ProcessEffectList(false);
    const int32_t armorClass = m_creature->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_ARMORCLASS);
    m_screen->SetHeldItem(std::make_unique<CItem>("GREAT", 1));

    float delta = 0;
    CString text;
    ASSERT_TRUE(m_creature->GetRatingWithItem(delta, text, WEAPON));
    EXPECT_EQ(TempStat<int>("AC"), armorClass + 2);
    EXPECT_NE(text.View().find("+2 ARMORCLASS\n"), std::string_view::npos) << text.c_str();
    EXPECT_NE(m_creature->m_equipment.GetItem(SHIELD), nullptr) << "the creature keeps its shield";
    EXPECT_EQ(m_creature->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_ARMORCLASS), armorClass);
}

TEST_F(ItemRating, AmmunitionAsksOnlyForSomethingToShootIt) {
    m_screen->SetHeldItem(std::make_unique<CItem>("ARROW", 10));
    float delta = -1;
    CString text;
    ASSERT_TRUE(m_creature->GetRatingWithItem(delta, text, QUIVER));
    EXPECT_EQ(delta, 0);
    Give(*m_creature, WEAPON + 1, "BOW");
    ASSERT_TRUE(m_creature->GetRatingWithItem(delta, text, QUIVER));
    EXPECT_EQ(delta, 1);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(ItemRating, WhatTheItemDoesToTheCopyReachesNobody) {
    // A shield that rings as it goes on, as a ring that tells its wearer that it wards him speaks.
    dimmServiceFromMemory("CHIME", RES_ITM,
                          WriteItem({.type = ITEM_SHIELD}, {},
                                    {{.opcode = OPCODE_PLAY_SOUND,
                                      .targetType = 1,
                                      .timing = CGameEffectBase::EFFECTTYPE_EQUIPED,
                                      .resource = "CHIME"}}));
    m_screen->SetHeldItem(std::make_unique<CItem>("CHIME", 1));
    const size_t queued = Messages().GetCount();

    float delta = 0;
    CString text;
    ASSERT_TRUE(m_creature->GetRatingWithItem(delta, text, SHIELD));
    EXPECT_EQ(Messages().GetCount(), queued);
    // Once the rating is over, the world hears again.
    PostMessage(CMessageSetSequence(CGameSprite::SEQ_READY, m_creature->GetId(), m_creature->GetId()));
    EXPECT_EQ(Messages().GetCount(), queued + 1);
}

TEST_F(ItemRating, NoSlotOrNothingHeldRatesNothing) {
    LuaRun("tempStats = nil");
    float delta = -1;
    CString text;
    EXPECT_FALSE(m_creature->GetRatingWithItem(delta, text, WEAPON)) << "nothing on the pointer";
    m_screen->SetHeldItem(std::make_unique<CItem>("SWORD", 1));
    EXPECT_FALSE(m_creature->GetRatingWithItem(delta, text, -1));
    EXPECT_EQ(delta, 0);
    LuaRun("value = tempStats == nil");
    EXPECT_TRUE(LuaGetGlobal<bool>("value"));
}

}  // namespace
