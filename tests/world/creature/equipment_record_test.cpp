// The "equipment" table of a creature's record, over a slot layout of two of each kind and the ground.
#include <lua.hpp>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "screens/ingame/inventory_screen.h"
#include "support/game/test_objects.h"
#include "support/game/test_rules.h"
#include "world/rules/item.h"
#include "writers/item_writers.h"

namespace {

constexpr int16_t RING = 0, QUICK = 2, PACK = 4, FIST = 6, MAGIC = 7, WEAPON = 8;

class EquipmentRecord : public ObjectsTest {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::ITMSLOTS, R"(TYPE OFFSET COUNT BUTTON SAVE
                                                  RINGS  7  0  2 0  0
                                                  QUICK  11 2  2 2  2
                                                  PACK   12 4  2 4  4
                                                  FIST   9  6  1 -1 -1
                                                  MAGIC  13 7  1 -1 7
                                                  WEAPON 14 8  2 7  8
                                                  GROUND 22 10 2 10 -1)");
        // The slots' names, as the engine knows them.
        const std::pair<uint32_t, const char*> names[] = {{0x47B, "Weapon"},     {0x445, "Left ring"},
                                                          {0x495, "Right ring"}, {0x47A, "Quick item"},
                                                          {0x3F5, "Pack"},       {0x3F4, "Ground"}};
        for (auto [number, text] : names) m_game.MapEngineString(number, m_game.AddString({text}));
        m_sword = m_game.AddString({"Sword"});
        m_potion = m_game.AddString({"Potion"});
        m_fist = m_game.AddString({"Bare hands"});
        ObjectsTest::SetUp();
        Define("SWORD", {.name = m_sword, .type = ITEM_LONG_SWORD, .icon = "ISWORD"},
               {{{.attackType = Item_ability_st::ATTACK_MELEE, .usage = Item_ability_st::USAGE_WEAPON}}});
        Define("POTION", {.name = m_potion, .type = ITEM_POTION, .icon = "IPOTION"},
               {{{.attackType = Item_ability_st::ATTACK_MAGICAL, .usage = Item_ability_st::USAGE_ITEM}}});
        Define("BLANK", {.name = m_sword, .type = ITEM_LONG_SWORD});
        Define("FIST", {.name = m_fist, .type = ITEM_FIST, .icon = "IFIST"},
               {{{.attackType = Item_ability_st::ATTACK_MELEE, .usage = Item_ability_st::USAGE_WEAPON}}});
        m_creature = &PlaceMember(0);
    }

    static void Define(const CResRef& name, ItemHeader header, const std::vector<ItemAbilityPlan>& abilities = {}) {
        dimmServiceFromMemory(name, RES_ITM, WriteItem(header, abilities));
    }
    void Give(int16_t slot, const CResRef& name) {
        m_creature->m_equipment.m_items.at(slot) = std::make_unique<CItem>(name, 1);
    }

    // The record, built into the global "record"; the stack stays as it was.
    void Update() {
        LuaTable record = LuaTable::NewGlobal("record");
        const int before = lua_gettop(g_lua);
        m_creature->UpdateLuaEquipment();
        EXPECT_EQ(lua_gettop(g_lua), before);
    }

    template <class T>
    static T Read(std::string_view path) {
        LuaRun(CString("value = record.equipment.") + CString(path));
        return LuaGetGlobal<T>("value");
    }
    static bool Has(std::string_view path) {
        LuaRun(CString("value = record.equipment.") + CString(path) + " ~= nil");
        return LuaGetGlobal<bool>("value");
    }

    uint32_t m_sword = 0, m_potion = 0, m_fist = 0;
    CGameSprite* m_creature = nullptr;
};

TEST_F(EquipmentRecord, EachButtonShowsItsItemOrTheEmptySlot) {
    Give(WEAPON + 1, "SWORD");
    Give(PACK, "POTION");
    Update();

    struct Case {
        const char* button;
        const char* icon;
        const char* tooltip;
        int id;
        int empty;
    };
    const Case cases[] = {
        {"ring0", "STONRING", "Left ring", 0, 1},
        {"ring1", "STONRING", "Right ring", 1, 1},
        {"personal0", "", "Quick item", 2, 1},
        {"group0", "IPOTION", "Potion", 4, 0},
        {"group1", "", "Pack", 5, 1},
        {"weapon0", "STONWEAP", "Weapon", 7, 1},
        {"weapon1", "ISWORD", "Sword", 8, 0},
    };
    for (const Case& row : cases) {
        const std::string_view button = row.button;
        EXPECT_EQ(Read<CString>(CString(button) + ".item.icon"), row.icon) << button;
        EXPECT_EQ(Read<CString>(CString(button) + ".tooltip"), row.tooltip) << button;
        EXPECT_EQ(Read<CString>(CString(button) + ".slotName"), CString(button));
        EXPECT_EQ(Read<int>(CString(button) + ".id"), row.id) << button;
        EXPECT_EQ(Read<int>(CString(button) + ".empty"), row.empty) << button;
        // Only the inventory screen asks what the buttons may do, and only it shows the ground.
        for (const char* key : {"abilityMode", "useMode", "valid", "highlight", "abilities"})
            EXPECT_FALSE(Has(CString(button) + "." + key)) << button << " " << key;
    }
    EXPECT_EQ(Read<CString>("group0.item.name"), "Potion") << "the item's own table";
    EXPECT_FALSE(Has("ground0"));
    // Buttons 6 and 9 are no slot's.
    LuaRun("count = 0 for _ in pairs(record.equipment) do count = count + 1 end");
    EXPECT_EQ(LuaGetGlobal<int>("count"), 8);
}

TEST_F(EquipmentRecord, AnItemWithoutAPictureLeavesTheSlotLookingEmpty) {
    Give(WEAPON, "BLANK");
    Give(QUICK, "BLANK");
    Update();
    EXPECT_EQ(Read<CString>("weapon0.item.icon"), "");
    EXPECT_EQ(Read<CString>("weapon0.tooltip"), "Weapon");
    EXPECT_EQ(Read<int>("weapon0.empty"), 1);
    EXPECT_EQ(Read<CString>("personal0.tooltip"), "Quick item");
    EXPECT_EQ(Read<int>("personal0.empty"), 0)
        << "a place without a picture of its own is empty only with nothing in it";
}

TEST_F(EquipmentRecord, AnEmptyHandShowsTheFistOfTheCreatureItself) {
    Give(FIST, "FIST");
    Update();
    EXPECT_EQ(Read<CString>("weapon0.item.icon"), "IFIST");
    EXPECT_EQ(Read<CString>("weapon0.tooltip"), "Bare hands");

    // The inventory screen shows another member, with empty hands; this one's record still shows its own sword.
    PlaceMember(1, {160, 100});
    g_pTavoshMivrel->AddScreen(Screen::Inventory, std::make_unique<CScreenInventory>())->SetSelectedCharacter(1);
    Give(WEAPON, "SWORD");
    Update();
    EXPECT_EQ(Read<CString>("weapon0.item.icon"), "ISWORD");
}

TEST_F(EquipmentRecord, TheQuickButtonsFollowWhatTheSlotsHold) {
    Give(WEAPON, "SWORD");
    Give(QUICK + 1, "POTION");
    CGameSaveCharacter& quick = m_creature->m_quickButtons;
    quick.quickItems[1].m_abilityId = {.m_nKind = CAbilityId::KIND_ITEM, .m_nSlot = QUICK + 1, .m_nAbility = 0};
    Update();
    EXPECT_EQ(quick.quickWeapons[0].m_abilityId.m_nSlot, WEAPON) << "an empty quick weapon takes its slot's weapon";
    EXPECT_EQ(quick.quickWeapons[0].m_nName, m_sword);
    EXPECT_EQ(quick.quickItems[1].m_nName, m_potion);
    EXPECT_EQ(quick.quickItems[1].m_abilityId.m_nToolTip, m_potion);
}

TEST_F(EquipmentRecord, OnTheInventoryScreenTheButtonsSayWhatTheyMayDoAndTheGroundShows) {
    auto* screen = g_pTavoshMivrel->AddScreen(Screen::Inventory, std::make_unique<CScreenInventory>());
    g_pTavoshMivrel->SelectEngine(screen);
    ASSERT_TRUE(g_pTavoshMivrel->IsActive(Screen::Inventory));
    Update();
    for (const char* button : {"ring0", "weapon1", "ground0", "ground1"}) {
        for (const char* key : {"abilityMode", "useMode", "valid", "highlight", "abilities"})
            EXPECT_TRUE(Has(CString(button) + "." + key)) << button << " " << key;
    }
    EXPECT_FALSE(Has("ring0.placeholder")) << "only the campaign's";
    // Without a pile at the character's feet the ground shows nothing.
    EXPECT_EQ(Read<CString>("ground1.tooltip"), "Ground");
    EXPECT_EQ(Read<int>("ground1.id"), 11);
    EXPECT_EQ(Read<int>("ground1.empty"), 1);
}

}  // namespace
