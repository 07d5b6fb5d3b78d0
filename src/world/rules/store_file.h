// The store file, which serves merchants, inns and temples, and bags as well.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "res/res_helper.h"
#include "world/rules/item_record.h"

struct StoreHeader {
    enum Type : uint32_t { TYPE_STORE, TYPE_TAVERN, TYPE_INN, TYPE_TEMPLE, TYPE_CONTAINER = 5 };

    static constexpr uint32_t FLAG_BUYING = 0x1;
    static constexpr uint32_t FLAG_SELLING = 0x2;
    static constexpr uint32_t FLAG_IDENTIFYING = 0x4;
    static constexpr uint32_t FLAG_STEALING = 0x8;
    static constexpr uint32_t FLAG_CURES = 0x20;
    static constexpr uint32_t FLAG_DRINKS = 0x40;
    static constexpr uint32_t FLAG_IDENTIFIES_ANY_TYPE = 0x80;
    static constexpr uint32_t FLAG_NO_DONATIONS = 0x100;
    static constexpr uint32_t FLAG_IGNORES_REPUTATION = 0x2000;

    uint32_t type = TYPE_STORE;
    uint32_t name = 0;
    uint32_t flags = 0;
    uint32_t sellMarkup = 0;    // percent of an item's value that the party pays
    uint32_t buyMarkup = 0;     // and that the store pays
    uint32_t depreciation = 0;  // points off the latter for each piece in stock
    uint16_t stealDifficulty = 0;
    uint16_t capacity = 0;  // of a container; 0 is no limit
    uint32_t lore = 0;
    uint32_t identifyPrice = 0;
    uint32_t roomFlags = 0;  // a bit for each kind of room on offer
    std::array<uint32_t, 4> roomPrices{};

    // The dialogues whose rumours a tavern's drinks and a temple's donations bring.
    CResRef tavernRumors;
    CResRef templeRumors;

    // Written back as they were read.
    std::array<uint8_t, 8> carried{};
    std::array<uint8_t, 36> carriedTail{};
};

// An item's first usage count is here the size of the packs in which a stacking item is sold.
struct CStoreFileItem : CCreatureFileItem {
    static constexpr uint32_t UNLIMITED = 0x1;
    static constexpr uint32_t NO_TRIGGER = UINT32_MAX;

    uint32_t m_stock = 0;  // in packs
    uint32_t m_storeFlags = 0;
    uint32_t m_trigger = NO_TRIGGER;  // the string reference of the condition on which it is offered
    std::array<uint8_t, 44> m_carried{};
    uint32_t m_lastRestock = 0;  // game time; 0 before the first visit
    uint32_t m_restockLevel = 0;
    int8_t m_restockHours = 0;
    int8_t m_restockAmount = 0;

    bool IsUnlimited() const { return (m_storeFlags & UNLIMITED) != 0; }
    bool IsRestocked() const { return m_restockHours > 0 && m_restockAmount > 0; }
    uint32_t GetPackSize() const { return std::max<uint32_t>(m_usageCount[0], 1); }

    // All that the first version of the file has.
    static void ShortFields(auto& io, auto& self) {
        CCreatureFileItem::Fields(io, self);
        io(self.m_stock, self.m_storeFlags);
    }
    static void Fields(auto& io, auto& self) {
        ShortFields(io, self);
        io(self.m_trigger, self.m_carried, self.m_lastRestock, self.m_restockLevel, self.m_restockHours,
           self.m_restockAmount, Padding{2});
    }
};

struct StoreDrink {
    uint32_t name = 0;
    uint32_t price = 0;
    uint32_t rumorChance = 0;  // percent
    std::array<uint8_t, 8> carried{};

    static void Fields(auto& io, auto& self) { io(self.carried, self.name, self.price, self.rumorChance); }
};

struct StoreCure {
    CResRef spell;
    uint32_t price = 0;

    static void Fields(auto& io, auto& self) { io(self.spell, self.price); }
};

struct StoreData {
    StoreHeader header;
    std::vector<CStoreFileItem> items;
    std::vector<uint32_t> boughtTypes;
    std::vector<StoreDrink> drinks;
    std::vector<StoreCure> cures;
};

// The file's layout: a header of every version, and the tables it places. Only the items' records differ between the
// versions.
namespace store_file {

inline constexpr std::string_view SIGNATURE = "STOR";
inline constexpr std::string_view VERSION = "V1.1";
inline constexpr std::string_view SHORT_ITEMS_VERSION = "V1.0";

struct TablePlace {
    uint32_t offset = 0;
    uint32_t count = 0;

    static void Fields(auto& io, auto& self) { io(self.offset, self.count); }
};

struct FileHeader {
    FixedString<4> signature = SIGNATURE;
    FixedString<4> version = VERSION;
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

// An item of the first version.
struct ShortItem : CStoreFileItem {
    static void Fields(auto& io, auto& self) { ShortFields(io, self); }
};

}  // namespace store_file

// Nothing for a file that is damaged or marked as stale.
std::optional<StoreData> ReadStore(ByteSpan bytes);
Bytes WriteStore(const StoreData& store);

class CResStore : public CRes {
public:
    static constexpr int TYPE = RES_STO;

    // It stays a resource, but loads as no store until it is given fresh bytes.
    void MarkStale();

protected:
    bool Parse(std::span<uint8_t> data) override;
};

// A store's bytes, for sending to another player.
class CStoreFile : public CResHelper<CResStore> {
public:
    using CResHelper::CResHelper;

    // Empty when there is no such store.
    ByteSpan GetData() const { return DemandBytes(); }
    uint32_t GetDataSize() const { return static_cast<uint32_t>(GetData().size()); }
};
