#include "world/rules/store_file.h"

namespace {

using namespace store_file;

constexpr std::string_view STALE_SIGNATURE = "STOO";

template <class Record>
std::vector<Record> ReadTable(ByteReader& reader, TablePlace place) {
    return reader.ReadRecordsAt<Record>(place.offset, place.count);
}

TablePlace WriteTable(ByteWriter& writer, const auto& records) {
    const TablePlace place{writer.Position(), static_cast<uint32_t>(records.size())};
    writer.WriteRecords(records);
    return place;
}

// Whatever the signature.
std::optional<StoreData> ReadContents(ByteSpan bytes) {
    ByteReader reader(bytes);
    const auto header = reader.Read<FileHeader>();

    StoreData store{.header = header.store};
    if (header.version == VERSION) {
        store.items = ReadTable<CStoreFileItem>(reader, header.items);
    } else if (header.version == SHORT_ITEMS_VERSION) {
        for (const ShortItem& item : ReadTable<ShortItem>(reader, header.items)) store.items.push_back(item);
    } else {
        return std::nullopt;
    }
    store.boughtTypes = ReadTable<uint32_t>(reader, header.boughtTypes);
    store.drinks = ReadTable<StoreDrink>(reader, header.drinks);
    store.cures = ReadTable<StoreCure>(reader, header.cures);
    if (!reader.Ok()) return std::nullopt;
    return store;
}

}  // namespace

std::optional<StoreData> ReadStore(ByteSpan bytes) {
    return AsText(bytes).starts_with(SIGNATURE) ? ReadContents(bytes) : std::nullopt;
}

Bytes WriteStore(const StoreData& store) {
    FileHeader header{.store = store.header};
    ByteWriter writer;
    writer(header);
    header.items = WriteTable(writer, store.items);
    header.boughtTypes = WriteTable(writer, store.boughtTypes);
    header.drinks = WriteTable(writer, store.drinks);
    header.cures = WriteTable(writer, store.cures);
    writer.Patch(0, header);
    return writer.Take();
}

bool CResStore::Parse(std::span<uint8_t> data) {
    const std::string_view text = AsText(data);
    return (text.starts_with(SIGNATURE) || text.starts_with(STALE_SIGNATURE)) && ReadContents(data);
}

void CResStore::MarkStale() {
    if (uint8_t* bytes = Demand()) std::copy(STALE_SIGNATURE.begin(), STALE_SIGNATURE.end(), bytes);
}
