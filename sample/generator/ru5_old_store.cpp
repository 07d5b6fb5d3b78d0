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

store_file::ShortItem Stock(const char* item, uint32_t count) {
    store_file::ShortItem stock;
    stock.m_itemId = item;
    stock.m_usageCount = {1, 0, 0};
    stock.m_flags = 1;  // identified
    stock.m_stock = count;
    return stock;
}

}  // namespace

SAMPLE_TOPIC(Ru5OldStore) {
    sample.Need("Items");
    store_file::FileHeader header{.version = store_file::SHORT_ITEMS_VERSION,
                                  .store = {.name = sample.StrRef("ru5_old_store.tray"),
                                            .flags = StoreHeader::FLAG_BUYING | StoreHeader::FLAG_SELLING,
                                            .sellMarkup = SELL_MARKUP,
                                            .buyMarkup = BUY_MARKUP}};
    const std::vector<store_file::ShortItem> items = {Stock("DAGGER", 1), Stock("POTION", 2)};
    ByteWriter writer;
    writer(header);
    header.items = {writer.Position(), static_cast<uint32_t>(items.size())};
    writer.WriteRecords(items);
    header.boughtTypes = header.drinks = header.cures = {writer.Position(), 0};
    writer.Patch(0, header);
    sample.AddResource("ru5tray.sto", writer.Take());
}
