// The inventory screen over a small slot table: what passes between the hand and the slots, who may be given what,
// where a carried item goes when the screen is left, the ground pages, the highlights, and using items.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "net/messages/message_handler.h"
#include "screens/ingame/inventory_screen.h"
#include "screens/world/world_screen.h"
#include "support/engine_mode.h"
#include "support/game/test_items.h"
#include "ui/interaction.h"
#include "world/creature/stat_ids.h"
#include "world/effects/opcodes.h"
#include "world/objects/container.h"
#include "world/rules/item.h"
#include "world/rules/spell_file.h"
#include "writers/item_writers.h"

namespace {

// Buttons, and the equipment slots behind them.
constexpr int32_t BUTTON_WEAPON = 1;  // and the one after it
constexpr int32_t BUTTON_QUICK = 3;
constexpr int32_t BUTTON_PACK = 5;  // and the two after it
constexpr int32_t BUTTON_QUIVER = 8;
constexpr int32_t BUTTON_GROUND = 9;  // five of them
constexpr int16_t SLOT_QUICK = 4;
constexpr int16_t SLOT_PACK = 6;

constexpr uint32_t STRREF_PAUSED = 0xF00000 + 443;

class InventoryScreen : public ItemObjectsTest {
protected:
    void SetUp() override {
        SetUpSlots(R"(TYPE OFFSET COUNT BUTTON SAVE
                                                     ARMOR  1    0      1     0      0
                                                     FIST   9    1      1     -1     -1
                                                     WEAPON 14   2      2     1      1
                                                     QUICK  11   4      2     3      3
                                                     PACK   12   6      3     5      5
                                                     QUIVER 10   9      1     8      8
                                                     GROUND 22   10     5     9      -1)",
                   R"(SLOTS
                                                          MAGE 1)");
        constexpr uint32_t MOVABLE = ItemHeader::FLAG_MOVABLE;
        Define("ARROW", {.flags = MOVABLE, .type = ITEM_ARROW, .maxStack = 20});
        Define("SWORD", {.flags = MOVABLE, .type = ITEM_LONG_SWORD});
        Define(CITEM_RANDOM_GOLD_RESREF, {.flags = MOVABLE, .type = ITEM_COIN, .maxStack = 50000});
        ItemAbilityPlan drink;
        drink.record = {.attackType = Item_ability_st::ATTACK_MAGICAL,
                        .usage = Item_ability_st::USAGE_ITEM,
                        .targetType = 5,
                        .maxCharges = 1,
                        .depletion = Item_ability_st::DEPLETED_VANISHES};
        Define("POTION", {.flags = MOVABLE, .type = ITEM_POTION, .maxStack = 10}, {drink});
        // A scroll whose spell is nowhere to be found.
        ItemAbilityPlan read, learn;
        read.record = {.usage = Item_ability_st::USAGE_ITEM, .maxCharges = 1};
        learn.record = {.usage = Item_ability_st::USAGE_ITEM};
        learn.effects = {{.opcode = OPCODE_LEARN_SPELL, .targetType = 1, .resource = "NOSUCH"}};
        Define("SCROLL", {.flags = MOVABLE, .type = ITEM_SCROLL}, {read, learn});
        m_member = &PlaceMember(0);
        m_screen = g_pTavoshMivrel->GetEngineInventory();
        ASSERT_NE(m_screen, nullptr);
        WorldScreen().SelectEngine(m_screen);
        m_screen->OnPortraitLClick(0);
    }
    void TearDown() override { WorldScreen().SelectEngine(&WorldScreen()); }

    CItem* Slot(int16_t slot) const { return m_member->m_equipment.GetItem(slot); }
    void Give(int16_t slot, const CResRef& item, uint16_t count = 1, uint32_t flags = CItem::FLAG_IDENTIFIED) {
        auto given = std::make_unique<CItem>(item, count);
        given->m_dwFlags = flags;
        m_member->m_equipment.m_items[slot] = std::move(given);
    }

    CGameSprite* m_member = nullptr;
    CScreenInventory* m_screen = nullptr;
};

TEST_F(InventoryScreen, PickingUpSetsTheOriginAndPuttingBackClearsIt) {
    Give(SLOT_PACK, "ARROW", 12);
    // Five of the stack are split off into the hand, and put down in the next slot.
    ASSERT_TRUE(m_screen->SwapWithSlot(BUTTON_PACK, true, 5, true));
    ASSERT_NE(m_screen->GetHeldItem(), nullptr);
    EXPECT_EQ(m_screen->GetHeldItem()->GetUsageCount(0), 5);
    EXPECT_EQ(Slot(SLOT_PACK)->GetUsageCount(0), 7);
    ASSERT_TRUE(m_screen->SwapWithSlot(BUTTON_PACK + 1, true, CScreenInventory::WHOLE_STACK, true));
    EXPECT_EQ(m_screen->GetHeldItem(), nullptr);
    EXPECT_EQ(Slot(SLOT_PACK + 1)->GetUsageCount(0), 5);

    // The whole stack picked up, and put back where it was.
    ASSERT_TRUE(m_screen->SwapWithSlot(BUTTON_PACK, true, CScreenInventory::WHOLE_STACK, true));
    EXPECT_EQ(Slot(SLOT_PACK), nullptr);
    EXPECT_TRUE(m_screen->IsCharacterInRange(0));
    ASSERT_TRUE(m_screen->SwapWithSlot(BUTTON_PACK, true, CScreenInventory::WHOLE_STACK, true));
    EXPECT_EQ(Slot(SLOT_PACK)->GetUsageCount(0), 7);
}

TEST_F(InventoryScreen, GoldPickedUpGoesToThePurseAtOnce) {
    Give(SLOT_PACK, CITEM_RANDOM_GOLD_RESREF, 30, 0);
    Game().m_party.gold = 5;
    EXPECT_TRUE(m_screen->SwapWithSlot(BUTTON_PACK, true, CScreenInventory::WHOLE_STACK, true));
    EXPECT_EQ(m_screen->GetHeldItem(), nullptr);
    g_pTavoshMivrel->GetMessageHandler()->AsynchronousUpdate();
    EXPECT_EQ(Game().m_party.gold, 35u);
}

TEST_F(InventoryScreen, AWeaponButtonPastTheCharactersQuickWeaponsIsRefused) {
    Give(SLOT_PACK, "SWORD");
    const int quickWeapons = Game().GetNumQuickWeaponSlots(0);
    for (int32_t k = 0; k < 2; ++k) EXPECT_EQ(m_screen->IsSlotValid(BUTTON_WEAPON + k), k < quickWeapons ? 1 : 0) << k;
}

TEST_F(InventoryScreen, ItemsPassBetweenMembersWithinRangeOnly) {
    // The second member stands where each row says; the vertical distance counts four thirds.
    CGameSprite& other = PlaceMember(1);
    Give(SLOT_PACK, "SWORD");
    ASSERT_TRUE(m_screen->SwapWithSlot(BUTTON_PACK, true, CScreenInventory::WHOLE_STACK, true));
    const struct {
        CPoint offset;
        bool inRange;
    } rows[] = {{{512, 0}, true}, {{513, 0}, false}, {{0, 384}, true}, {{0, 385}, false}, {{300, 300}, true}};
    for (const auto& row : rows) {
        other.m_pos = m_member->GetPos() + row.offset;
        EXPECT_EQ(m_screen->IsCharacterInRange(1), row.inRange) << row.offset.x << "," << row.offset.y;
    }
    // Handed over on the portrait.
    EXPECT_TRUE(m_screen->SwapWithPortrait(1, true));
    EXPECT_EQ(m_screen->GetHeldItem(), nullptr);
    EXPECT_EQ(other.FindItemPersonal("SWORD"), SLOT_PACK);
}

TEST_F(InventoryScreen, NoSwapWhileTheCharacterMayNotBeChanged) {
    Give(SLOT_PACK, "SWORD");
    m_member->m_derivedStats.m_disabledButtons[15] = true;
    EXPECT_FALSE(m_screen->SwapWithSlot(BUTTON_PACK, true, CScreenInventory::WHOLE_STACK, true));
    EXPECT_FALSE(m_screen->IsMultiPlayerViewable());
    EXPECT_NE(Slot(SLOT_PACK), nullptr);
    m_member->m_derivedStats.m_disabledButtons[15] = false;
    EXPECT_TRUE(m_screen->SwapWithSlot(BUTTON_PACK, true, CScreenInventory::WHOLE_STACK, true));
}

TEST_F(InventoryScreen, LeavingWithAnItemInHandNeverDestroysIt) {
    // The pack is full, and the ground at the member's feet is locked.
    for (int16_t k = 0; k < 3; ++k) Give(SLOT_PACK + k, "ARROW", 20);
    Give(SLOT_QUICK, "SWORD");
    ASSERT_TRUE(m_screen->SwapWithSlot(BUTTON_QUICK, true, CScreenInventory::WHOLE_STACK, true));
    Give(SLOT_QUICK, "POTION");
    auto* pile = FindObject<CGameContainer>(Game().GetGroundPile(m_member->GetId()));
    ASSERT_NE(pile, nullptr);
    pile->SetFlags(CGameContainer::FLAG_LOCKED);
    m_screen->ResetGroundPile();

    // With nowhere to go, it stays in hand for the next visit.
    WorldScreen().SelectEngine(&WorldScreen());
    ASSERT_NE(m_screen->GetHeldItem(), nullptr);
    EXPECT_EQ(m_screen->GetHeldItem()->GetResRef(), "SWORD");

    // Once a place has come free, the next leaving puts it there.
    m_member->m_equipment.m_items[SLOT_PACK].reset();
    WorldScreen().SelectEngine(m_screen);
    WorldScreen().SelectEngine(&WorldScreen());
    EXPECT_EQ(m_screen->GetHeldItem(), nullptr);
    ASSERT_NE(Slot(SLOT_PACK), nullptr);
    EXPECT_EQ(Slot(SLOT_PACK)->GetResRef(), "SWORD");
}

TEST_F(InventoryScreen, GroundPagesStopAtThePilesEnd) {
    auto* pile = FindObject<CGameContainer>(Game().GetGroundPile(m_member->GetId()));
    ASSERT_NE(pile, nullptr);
    const auto fill = [&](int count) {
        while (Game().GetNumGroundSlots(pile->GetId()) < count)
            pile->SetItem(CGameContainer::NEW_SLOT, std::make_unique<CItem>("SWORD"));
    };
    // Seven places on pages of five: page 1 is the last, and a step past it is refused.
    fill(7);
    m_screen->ResetGroundPile();
    EXPECT_EQ(m_screen->GetMaxGroundPage(), 1);
    m_screen->OnGroundPage(1);
    EXPECT_EQ(m_screen->m_nGroundPageStart, 5);
    m_screen->OnGroundPage(1);
    EXPECT_EQ(m_screen->m_nGroundPageStart, 5);
    m_screen->OnGroundPage(-3);
    EXPECT_EQ(m_screen->m_nGroundPageStart, 0);
    // A ground button shows the place of its page.
    CItem* item = nullptr;
    uint32_t name = 0;
    CResRef icon, resRef;
    uint16_t count = 0;
    m_screen->MapButtonIdToItemInfo(BUTTON_GROUND + 1, item, name, icon, resRef, count);
    EXPECT_EQ(item, pile->GetSlots()[1].get());
}

TEST_F(InventoryScreen, PackAndGroundAreMarkedOnlyWhileAnItemIsCarried) {
    Give(SLOT_PACK, "SWORD");
    EXPECT_EQ(m_screen->GetSlotHighlight(BUTTON_PACK + 1), CScreenInventory::HIGHLIGHT_NONE);
    EXPECT_EQ(m_screen->GetSlotHighlight(BUTTON_GROUND), CScreenInventory::HIGHLIGHT_NONE);
    ASSERT_TRUE(m_screen->SwapWithSlot(BUTTON_PACK, true, CScreenInventory::WHOLE_STACK, true));
    EXPECT_EQ(m_screen->GetSlotHighlight(BUTTON_PACK + 1), CScreenInventory::HIGHLIGHT_FITS);
    EXPECT_EQ(m_screen->GetSlotHighlight(BUTTON_GROUND), CScreenInventory::HIGHLIGHT_FITS);
    EXPECT_EQ(m_screen->GetSlotIdForTempItem(), BUTTON_WEAPON);
}

TEST_F(InventoryScreen, TheWeaponInUseIsMarkedUntilSomethingThatFitsIsCarried) {
    constexpr int16_t SLOT_WEAPON = 2;
    Give(SLOT_WEAPON, "SWORD");
    Give(SLOT_PACK, "POTION");
    m_member->m_equipment.m_selectedWeapon = SLOT_WEAPON;
    EXPECT_EQ(m_screen->GetSlotHighlight(BUTTON_WEAPON), CScreenInventory::HIGHLIGHT_IN_USE);
    // A potion does not fit a weapon slot: the weapon in use stays marked.
    ASSERT_TRUE(m_screen->SwapWithSlot(BUTTON_PACK, true, CScreenInventory::WHOLE_STACK, true));
    EXPECT_EQ(m_screen->GetSlotHighlight(BUTTON_WEAPON), CScreenInventory::HIGHLIGHT_IN_USE);
    EXPECT_EQ(m_screen->GetSlotIdForTempItem(), BUTTON_QUICK);
}

TEST_F(InventoryScreen, AmmunitionPutInTheQuiverIsShotByTheLauncherInHandUntilItIsTakenOut) {
    constexpr int16_t SLOT_FIST = 1;
    constexpr int16_t SLOT_BOW = 2;
    constexpr int16_t SLOT_QUIVER = 9;
    Define("BOW", {.flags = ItemHeader::FLAG_MOVABLE, .type = ITEM_BOW},
           {{{.attackType = Item_ability_st::ATTACK_LAUNCHER, .usage = Item_ability_st::USAGE_WEAPON}}});
    Define("SHAFT", {.flags = ItemHeader::FLAG_MOVABLE, .type = ITEM_ARROW, .maxStack = 20},
           {{{.attackType = Item_ability_st::ATTACK_RANGED,
              .usage = Item_ability_st::USAGE_WEAPON,
              .launcher = Item_ability_st::LAUNCHER_BOW}}});
    Give(SLOT_BOW, "BOW");
    Give(SLOT_PACK, "SHAFT", 12);
    m_member->SelectWeaponAbility(SLOT_BOW, 0, true, true);
    const CButtonData& bowButton = m_member->m_quickButtons.quickWeapons[0];

    ASSERT_TRUE(m_screen->SwapWithSlot(BUTTON_PACK, true, CScreenInventory::WHOLE_STACK, true));
    ASSERT_TRUE(m_screen->SwapWithSlot(BUTTON_QUIVER, true, CScreenInventory::WHOLE_STACK, true));
    EXPECT_EQ(m_member->m_equipment.m_selectedWeapon, SLOT_QUIVER) << "the bow shoots the arrows";
    EXPECT_EQ(bowButton.m_abilityId.m_nSlot, SLOT_QUIVER);
    EXPECT_EQ(bowButton.m_nCount, 12);

    // Taken out, they leave the bow's button empty and the fist in hand.
    ASSERT_TRUE(m_screen->SwapWithSlot(BUTTON_QUIVER, true, CScreenInventory::WHOLE_STACK, true));
    EXPECT_EQ(m_member->m_equipment.m_selectedWeapon, SLOT_FIST);
    EXPECT_EQ(bowButton.m_abilityId.m_nSlot, -1);
}

TEST_F(InventoryScreen, AnUnidentifiedPotionOffersNoUse) {
    Give(SLOT_QUICK, "POTION", 1, 0);
    EXPECT_EQ(m_screen->GetUseButtonMode(BUTTON_QUICK), -1);
    Slot(SLOT_QUICK)->m_dwFlags = CItem::FLAG_IDENTIFIED;
    EXPECT_EQ(m_screen->GetUseButtonMode(BUTTON_QUICK), 0);
    EXPECT_FALSE(m_screen->IsUseButtonActive(BUTTON_GROUND, 0));
}

TEST_F(InventoryScreen, IdentifyingIsOfferedOnlyWithASpellReadyOrAnIdentifyItem) {
    Give(SLOT_PACK, "SWORD", 1, 0);
    EXPECT_FALSE(m_screen->GetSpellIdentifyEnabled(BUTTON_PACK));
    EXPECT_FALSE(m_screen->GetScrollIdentifyEnabled(BUTTON_PACK));
}

// The ready copies of each of the mage's first-level spells, in the order of its names.
std::vector<int> ReadyCopies(const CGameSprite& mage, std::initializer_list<const char*> spells) {
    std::vector<int> ready;
    for (const char* spell : spells) {
        int count = 0;
        for (const auto& copy : mage.m_spellBook.mage[0].memorized)
            count += copy.m_spell == CResRef(spell) && (copy.m_flags & CCreatureFileMemorizedSpell::FLAG_READY);
        ready.push_back(count);
    }
    return ready;
}

TEST_F(InventoryScreen, IdentifyingBySpellSpendsACopyOfTheModesSpellAndInEngineModeThreeOfTheCommonOneToo) {
    for (const char* spell : {"SPWI110", "SPWI105"})
        dimmServiceFromMemory(spell, RES_SPL, WriteSpell({.type = SpellHeader::TYPE_WIZARD, .level = 1}));
    m_member->m_liveTypeAI.m_nClass = CAIObjectType::C_MAGE;
    constexpr uint16_t READY = CCreatureFileMemorizedSpell::FLAG_READY;
    // The engine mode (0 is the common one), and the ready copies of the common spell and of engine mode 3's left.
    const std::pair<int32_t, std::vector<int>> cases[] = {{0, {1, 2}}, {ENGINE_MODE_CAMPAIGN, {1, 1}}};
    for (const auto& [mode, ready] : cases) {
        ScopedEngineMode engineMode(mode);
        m_member->m_spellBook.mage[0].memorized = {
            {"SPWI110", READY}, {"SPWI110", READY}, {"SPWI105", READY}, {"SPWI105", READY}};
        Give(SLOT_PACK, "SWORD", 1, 0);
        ASSERT_TRUE(m_screen->GetSpellIdentifyEnabled(BUTTON_PACK)) << mode;
        m_screen->IdentifyWithSpell(BUTTON_PACK);
        EXPECT_TRUE(Slot(SLOT_PACK)->IsIdentified()) << mode;
        EXPECT_EQ(ReadyCopies(*m_member, {"SPWI110", "SPWI105"}), ready) << mode;
    }
}

TEST_F(InventoryScreen, InEngineModeThreeASorcererOrABardMayIdentifyBySpellToo) {
    dimmServiceFromMemory("SPWI105", RES_SPL, WriteSpell({.type = SpellHeader::TYPE_WIZARD, .level = 1}));
    ScopedEngineMode engineMode(ENGINE_MODE_CAMPAIGN);
    m_member->m_spellBook.mage[0].memorized = {{"SPWI105", CCreatureFileMemorizedSpell::FLAG_READY}};
    Give(SLOT_PACK, "SWORD", 1, 0);
    const std::pair<uint8_t, bool> cases[] = {
        {CAIObjectType::C_SORCERER, true}, {CAIObjectType::C_BARD, true}, {CAIObjectType::C_FIGHTER, false}};
    for (const auto& [kind, enabled] : cases) {
        m_member->m_liveTypeAI.m_nClass = kind;
        m_member->SetAIType(m_member->m_liveTypeAI, false, true);
        EXPECT_EQ(m_screen->GetSpellIdentifyEnabled(BUTTON_PACK), enabled) << int{kind};
    }
}

// Two ticks after a copy the check tells what came of it, but only of a spell of one of the book's nine levels: a
// scroll whose spell is missing, or of the tenth level, is read without the level, room and duplicate checks, spent,
// and told of by no popup. A spell of the first level is too high for a mage who may learn none: the copy is refused,
// the scroll keeps its charge, and the popup gives the reason.
TEST_F(InventoryScreen, TheCheckAfterACopyTellsOnlyOfASpellOfTheBooksLevels) {
    dimmServiceFromMemory("SPWI101", RES_SPL, WriteSpell({.type = SpellHeader::TYPE_WIZARD, .level = 1}));
    dimmServiceFromMemory("SPWI1001", RES_SPL, WriteSpell({.type = SpellHeader::TYPE_WIZARD, .level = 10}));
    m_member->m_liveTypeAI.m_nClass = CAIObjectType::C_MAGE;  // a mage may copy it
    constexpr uint32_t NO_POPUP = 0;
    const struct {
        const char* spell;
        bool spent;
        uint32_t popup;
    } rows[] = {
        {"NOSUCH", true, NO_POPUP},
        {"SPWI1001", true, NO_POPUP},
        {"SPWI101", false, 0xF00000 + 1879},
    };
    for (const auto& row : rows) {
        ItemAbilityPlan read, learn;
        read.record = {.usage = Item_ability_st::USAGE_ITEM, .maxCharges = 1};
        learn.record = {.usage = Item_ability_st::USAGE_ITEM};
        learn.effects = {{.opcode = OPCODE_LEARN_SPELL, .targetType = 1, .resource = row.spell}};
        Define("SCROLL", {.flags = ItemHeader::FLAG_MOVABLE, .type = ITEM_SCROLL}, {read, learn});
        Give(SLOT_PACK, "SCROLL", 1);
        LuaSetGlobal("TEXT_popup_info", NO_POPUP);
        const size_t queued = g_pTavoshMivrel->GetMessageHandler()->GetCount();
        m_screen->CopySpell(BUTTON_PACK);
        EXPECT_EQ(Slot(SLOT_PACK) == nullptr, row.spent) << row.spell;
        // A copy sends the learning effect to the reader; a refusal sends nothing.
        EXPECT_EQ(g_pTavoshMivrel->GetMessageHandler()->GetCount(), queued + (row.spent ? 1 : 0)) << row.spell;
        m_screen->TimerAsynchronousUpdate();
        EXPECT_EQ(LuaGetGlobal<uint32_t>("TEXT_popup_info"), NO_POPUP) << row.spell << ": not yet";
        m_screen->TimerAsynchronousUpdate();
        EXPECT_EQ(LuaGetGlobal<uint32_t>("TEXT_popup_info"), row.popup) << row.spell;
        if (!row.spent) {
            EXPECT_EQ(Slot(SLOT_PACK)->GetUsageCount(0), 1) << row.spell;
        }
    }
}

TEST_F(InventoryScreen, TheScreenPausesAndSaysSoAndLetsTheWorldGoOnLeaving) {
    WorldScreen().SelectEngine(&WorldScreen());
    ASSERT_FALSE(WorldScreen().CheckIfPaused());
    WorldScreen().SelectEngine(m_screen);
    EXPECT_TRUE(WorldScreen().CheckIfPaused());
    EXPECT_EQ(LuaGetGlobal<CString>("TEXT_inventoryError"), CTavoshEngine::FetchString(STRREF_PAUSED));
    WorldScreen().SelectEngine(&WorldScreen());
    EXPECT_FALSE(WorldScreen().CheckIfPaused());
}

TEST_F(InventoryScreen, TheMenusSeeAPickedUpStackOnThePointer) {
    Give(SLOT_PACK, "ARROW", 20);
    LuaRun("result = Zorbelin_SwapSlot(5)");
    EXPECT_EQ(LuaGetGlobal<int>("result"), 1);
    EXPECT_EQ(slotDrag.iconCount, 20);
    EXPECT_EQ(slotDrag.iconUsages, 0);
    LuaRun("result = Zorbelin_SwapSlot(6)");
    EXPECT_EQ(LuaGetGlobal<int>("result"), 2);
    slotDrag = {};
}

}  // namespace

TEST_F(InventoryScreen, TheOwnPackAndGroundHighlightsMarkOnlyWhileAnItemIsCarried) {
    Give(SLOT_PACK, "SWORD");
    EXPECT_EQ(m_screen->GetInventorySlotHighlight(BUTTON_PACK), CScreenInventory::HIGHLIGHT_NONE);
    EXPECT_EQ(m_screen->GetGroundSlotHighlight(BUTTON_GROUND), CScreenInventory::HIGHLIGHT_NONE);
    ASSERT_TRUE(m_screen->SwapWithSlot(BUTTON_PACK, true, CScreenInventory::WHOLE_STACK, true));
    // Whatever the button: even one that is neither.
    for (const int32_t button : {BUTTON_PACK, BUTTON_GROUND, BUTTON_WEAPON}) {
        EXPECT_EQ(m_screen->GetInventorySlotHighlight(button), CScreenInventory::HIGHLIGHT_FITS) << button;
        EXPECT_EQ(m_screen->GetGroundSlotHighlight(button), CScreenInventory::HIGHLIGHT_FITS) << button;
    }
}

TEST_F(InventoryScreen, AFreePersonalSlotIsTheFirstEmptyOneOfTheRangeOrElseItsLast) {
    constexpr int32_t LAST_PACK = BUTTON_PACK + 2;
    // A slot counts as empty by its icon: these stones show one.
    Define("STONE", {.flags = ItemHeader::FLAG_MOVABLE, .type = ITEM_MISC, .icon = "ISTONE"});
    EXPECT_EQ(m_screen->FindFreePersonalSlot(BUTTON_PACK, LAST_PACK), BUTTON_PACK);
    Give(SLOT_PACK, "STONE");
    EXPECT_EQ(m_screen->FindFreePersonalSlot(BUTTON_PACK, LAST_PACK), BUTTON_PACK + 1);
    Give(SLOT_PACK + 1, "STONE");
    Give(SLOT_PACK + 2, "STONE");
    EXPECT_EQ(m_screen->FindFreePersonalSlot(BUTTON_PACK, LAST_PACK), LAST_PACK);
    // A range that ends before it begins answers its end.
    EXPECT_EQ(m_screen->FindFreePersonalSlot(LAST_PACK, BUTTON_PACK), BUTTON_PACK);
}

TEST_F(InventoryScreen, TheErrorLineShowsAStringOrAComparisonAndIsEmptiedByNoString) {
    m_screen->SetErrorString2(STRREF_PAUSED, "", 0);
    EXPECT_EQ(LuaGetGlobal<CString>("TEXT_inventoryError"), CTavoshEngine::FetchString(STRREF_PAUSED));
    m_screen->SetItemCompareString("Better than the sword in hand", 0);
    EXPECT_EQ(LuaGetGlobal<CString>("TEXT_inventoryError"), "Better than the sword in hand");
    m_screen->SetErrorString2(UINT32_MAX, "", 0);
    EXPECT_EQ(LuaGetGlobal<CString>("TEXT_inventoryError"), "");
}

TEST_F(InventoryScreen, OnlyAMemberWhoseStateIsDeathIsDead) {
    EXPECT_FALSE(m_screen->IsCharacterDead(0));
    EXPECT_FALSE(m_screen->IsCharacterDead(5));  // nobody there
    m_member->GetActiveStats().m_generalState |= STATE_DEAD;
    EXPECT_TRUE(m_screen->IsCharacterDead(0));
}

TEST_F(InventoryScreen, AnItemAbilityAppliedToAnotherCreatureReachesItAndSpendsACharge) {
    constexpr uint16_t DEPLETED_UNUSABLE = 3;
    constexpr uint32_t STRREF_NO_CHARGES = 0xF00000 + 133;
    ItemAbilityPlan salve;
    salve.record = {.attackType = Item_ability_st::ATTACK_MAGICAL,
                    .usage = Item_ability_st::USAGE_ITEM,
                    .targetType = 1,
                    .maxCharges = 2,
                    .depletion = DEPLETED_UNUSABLE};
    salve.effects = {{.opcode = OPCODE_LUCK,
                      .targetType = CGameEffect::TARGET_CREATURE,
                      .param1 = 7,
                      .timing = CGameEffect::EFFECTTYPE_TIME,
                      .duration = 60}};
    Define("SALVE", {.flags = ItemHeader::FLAG_MOVABLE, .type = ITEM_POTION}, {salve});
    Give(SLOT_PACK, "SALVE", 2);
    CGameSprite& other = PlaceMember(1, {120, 100});
    const auto luck = [](const CGameSprite& creature) {
        return std::ranges::count_if(creature.m_timedEffectList,
                                     [](const auto& effect) { return effect->m_opcode == OPCODE_LUCK; });
    };
    const auto apply = [&](int32_t target) {
        CItem& item = *Slot(SLOT_PACK);
        ASSERT_TRUE(item.Demand());
        m_screen->ApplyItemOnSprite(SLOT_PACK, target, 0, other.GetAIType(), item);
        g_pTavoshMivrel->GetMessageHandler()->AsynchronousUpdate();
        other.ProcessEffectList(true);
    };

    // One that cannot be found gets nothing, and the charge stays.
    apply(other.GetId() + 1000);
    EXPECT_EQ(Slot(SLOT_PACK)->GetUsageCount(0), 2);

    apply(other.GetId());
    EXPECT_EQ(luck(other), 1);
    EXPECT_EQ(luck(*m_member), 0) << "the user";
    EXPECT_EQ(Slot(SLOT_PACK)->GetUsageCount(0), 1);

    // Spent, it may not be used again, and says so.
    Slot(SLOT_PACK)->SetUsageCount(0, 0);
    apply(other.GetId());
    EXPECT_EQ(luck(other), 1);
    EXPECT_EQ(LuaGetGlobal<CString>("TEXT_inventoryError"), CTavoshEngine::FetchString(STRREF_NO_CHARGES));
}
