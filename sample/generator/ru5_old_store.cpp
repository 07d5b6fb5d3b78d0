// A pedlar's tray in the first version of the store file, as the older edition's tools wrote it: its items have no
// condition to be offered on and no restocking, and the file says so by its version. It sells a dagger and two
// potions; the console opens it by its name (tests/play/console_more.lua).
#include <vector>

#include "foundation/bytes.h"
#include "foundation/string.h"
#include "generator/sample.h"
#include "world/rules/store_file.h"

namespace {

constexpr uint32_t SELL_MARKUP = 100;  // percent
constexpr uint32_t BUY_MARKUP = 40;

struct TablePlace {
    uint32_t offset = 0;
    uint32_t count = 0;

    static void Fields(auto& io, auto& self) { io(self.offset, self.count); }
};

// The header of every version; only the items' records differ.
struct OldFileHeader {
    FixedString<4> signature = std::string_view("STOR");
    FixedString<4> version = std::string_view("V1.0");
    StoreHeader store;
    TablePlace boughtTypes;
    TablePlace items;
    TablePlace drinks;
    TablePlace cures;

    static void Fields(auto& io, auto& self) {
        auto& store = self.store;
        io(self.signature, self.version, store.type, store.name, store.flags, store.sellMarkup, store.buyMarkup,
           store.depreciation, store.stealDifficulty, store.capacity, store.carried);
        io(self.boughtTypes, self.items, store.lore, store.identifyPrice, store.tavernRumors, self.drinks,
           store.templeRumors, store.roomFlags, store.roomPrices, self.cures, store.carriedTail);
    }
};

struct OldItem : CStoreFileItem {
    static void Fields(auto& io, auto& self) { ShortFields(io, self); }
};

OldItem Stock(const char* item, uint32_t count) {
    OldItem stock;
    stock.m_itemId = item;
    stock.m_usageCount = {1, 0, 0};
    stock.m_flags = 1;  // identified
    stock.m_stock = count;
    return stock;
}

}  // namespace

SAMPLE_TOPIC(Ru5OldStore) {
    sample.Need("Items");
    OldFileHeader header{.store = {.name = sample.StrRef("ru5_old_store.tray"),
                                   .flags = StoreHeader::FLAG_BUYING | StoreHeader::FLAG_SELLING,
                                   .sellMarkup = SELL_MARKUP,
                                   .buyMarkup = BUY_MARKUP}};
    const std::vector<OldItem> items = {Stock("DAGGER", 1), Stock("POTION", 2)};
    ByteWriter writer;
    writer(header);
    header.items = {writer.Position(), static_cast<uint32_t>(items.size())};
    writer.WriteRecords(items);
    header.boughtTypes = header.drinks = header.cures = {writer.Position(), 0};
    writer.Patch(0, header);
    sample.AddResource("ru5tray.sto", writer.Take());
}
