// The store screen at its busiest: a click on a panel whose store holds 200 items beside a full backpack, and one
// purchase of 999 single pieces that stack, in a session whose other players hear of each piece. Each should answer
// within a frame of 25 ms.
#include <benchmark/benchmark.h>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "net/transport/network.h"
#include "screens/ingame/store_screen.h"
#include "screens/world/world_screen.h"
#include "support/game/test_area.h"
#include "support/game/test_game.h"
#include "support/game/test_rules.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/rules/item.h"
#include "world/rules/store.h"
#include "writers/item_writers.h"

namespace {

constexpr int STOCK = 200;
constexpr int PACK_SLOTS = 16;
constexpr uint16_t MOST = 999;

CStoreFileItem Stock(const CResRef& item, uint32_t packs, uint16_t packSize = 1) {
    return {{item, 0, {packSize}, CItem::FLAG_IDENTIFIED}, packs};
}

CGameSprite& Person(CGameArea& area, uint8_t allegiance, CPoint point) {
    CGameSprite& creature = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
    creature.CGameObject::AddToArea(&area, point, 0, CGameObject::LIST_FRONT);
    area.SortLists();
    creature.SetAIType(CAIObjectType(allegiance, 1, 1, 1, 0, CAIObjectType::SEX_MALE, 0, creature.GetId()));
    CCreatureFileHeader& file = creature.m_baseStats;
    file.m_hitPoints = file.m_maxHitPoints = 10;
    for (uint8_t* ability : {&file.m_strength, &file.m_intelligence, &file.m_wisdom, &file.m_dexterity,
                             &file.m_constitution, &file.m_charisma})
        *ability = 10;
    return creature;
}

// A shop of 200 different things and the shot that it sells without end, a customer whose pack is full or empty,
// and its keeper.
struct Shop {
    TestGame game;
    CGameSprite* member = nullptr;
    CGameSprite* keeper = nullptr;

    explicit Shop(bool fullPack) {
        AddRuleTable(game, CRuleTables::ITMSLOTS, "TYPE OFFSET COUNT BUTTON SAVE\nPACK 12 1 16 1 1");
        game.Start();
        CGameArea& area = MakeTestArea("AR0100");
        Game().m_worldTime.m_bActive = true;

        StoreData shop{.header = {.flags = StoreHeader::FLAG_BUYING | StoreHeader::FLAG_SELLING,
                                  .sellMarkup = 100,
                                  .buyMarkup = 50},
                       .boughtTypes = {ITEM_MISC, ITEM_BULLET}};
        for (int i = 0; i < STOCK; ++i) {
            const CResRef name(FormatString("THING%03d", i).View());
            dimmServiceFromMemory(name, RES_ITM,
                                  WriteItem({.type = ITEM_MISC, .price = static_cast<uint32_t>(10 + i)}, {}));
            shop.items.push_back(Stock(name, 3));
        }
        dimmServiceFromMemory("SHOT", RES_ITM, WriteItem({.type = ITEM_BULLET, .price = 1, .maxStack = MOST}, {}));
        CStoreFileItem shot = Stock("SHOT", 1);
        shot.m_storeFlags = CStoreFileItem::UNLIMITED;
        shop.items.push_back(shot);
        dimmServiceFromMemory("SHOP", RES_STO, WriteStore(shop));

        member = &Person(area, CAIObjectType::EA_PC, {100, 100});
        Game().m_party.members.push_back(member->GetId());
        Game().m_party.characterSlots.at(0) = member->GetId();
        keeper = &Person(area, CAIObjectType::EA_NEUTRAL, {150, 100});
        std::vector<std::unique_ptr<CItem>>& slots = member->m_equipment.m_items;
        if (slots.size() < 1 + PACK_SLOTS) slots.resize(1 + PACK_SLOTS);
        if (fullPack) {
            for (int16_t slot = 0; slot < PACK_SLOTS; ++slot) {
                const CResRef name(FormatString("THING%03d", slot).View());
                member->m_equipment.m_items[static_cast<size_t>(1 + slot)] =
                    std::make_unique<CItem>(CCreatureFileItem{name, 0, {0}, CItem::FLAG_IDENTIFIED});
            }
        }
        Game().m_party.gold = 1000000;
        LuaRun("store = {} function popupInfo() end");
    }

    CScreenStore& Open() {
        WorldScreen().StartStore(keeper->GetAIType(), member->GetAIType(), "SHOP", true, true, false);
        CScreenStore& screen = *g_pTavoshMivrel->GetEngineStore();
        screen.UpdateBuySellPanel();
        return screen;
    }
};

// Choosing a row of the stock and letting it go again: each click rebuilds both lists and the panel's tables.
void ClickOnAFullPanel(benchmark::State& state) {
    Shop shop(true);
    CScreenStore& screen = shop.Open();
    int row = 0;
    for (auto _ : state) {
        screen.SelectStoreItem(row, 1);
        screen.SelectStoreItem(row, 0);
        row = (row + 37) % STOCK;
    }
    state.counters["rows"] = STOCK + 1;
    state.counters["per_click"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    WorldScreen().SelectEngine(&WorldScreen());
}
BENCHMARK(ClickOnAFullPanel)->UseRealTime()->Unit(benchmark::kMillisecond);

// 999 single shots onto one stack, as the host of a session: each piece taken from the stock is a message to the
// other players and a piece off the host's own copy of the store.
void BuyingAStackOfSinglePieces(benchmark::State& state) {
    Shop shop(false);
    Network().m_bSessionOpen = true;
    Network().m_bIsHost = true;
    CScreenStore& screen = shop.Open();
    for (auto _ : state) {
        state.PauseTiming();
        shop.member->m_equipment.m_items[1].reset();
        screen.UpdateBuySellPanel();
        const int32_t row = STOCK;  // the shot, last of the stock
        screen.SelectStoreItem(row, 1);
        screen.SetStoreItemCount(row, MOST);
        state.ResumeTiming();
        screen.OnBuyItemButtonClick();
        state.PauseTiming();
        const CItem* bought = shop.member->m_equipment.GetItem(1);
        if (!bought || bought->GetUsageCount(0) != MOST) state.SkipWithError("the stack was not bought whole");
        state.ResumeTiming();
    }
    state.counters["pieces"] = MOST;
    Network().m_bSessionOpen = false;
    WorldScreen().SelectEngine(&WorldScreen());
}
BENCHMARK(BuyingAStackOfSinglePieces)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
