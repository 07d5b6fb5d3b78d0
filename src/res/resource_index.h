// Every resource that the manager has heard of, with where each lies, found by name and type in constant time.
#pragma once

#include <memory>
#include <vector>

#include "res/res.h"

struct OverrideFile {
    int folder = 0;
    CString path;
};

// A resource can lie in several places at once, so that the next weaker one shows when a stronger one goes.
struct ResourceEntry {
    static constexpr int32_t NOWHERE = -1;

    CResRef name;
    int type = RES_NONE;
    int32_t bif = NOWHERE;
    uint32_t locator = 0;
    int32_t zip = NOWHERE;
    uint32_t zipEntry = 0;
    std::unique_ptr<OverrideFile> file;
    std::shared_ptr<CRes> object;  // made when first asked for

    bool IsOnDisk() const { return bif != NOWHERE || zip != NOWHERE || file; }
};

// Entries are never removed, and adding one may move the others.
class ResourceIndex {
public:
    ResourceEntry* Find(const CResRef& name, int type);
    ResourceEntry& FindOrAdd(const CResRef& name, int type);
    void MakeRoomFor(size_t moreEntries);

    // Most resources lie in a BIF archive and never leave it, so that question is answered without fetching the entry.
    void PlaceInBif(const CResRef& name, int type, int32_t bif, uint32_t locator);
    bool IsInBif(const CResRef& name, int type) { return !m_slots.empty() && SlotFor(name.Key(), type).inBif; }

    int IdOf(const ResourceEntry& entry) const { return static_cast<int>(&entry - m_entries.data()); }
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }

private:
    static constexpr uint32_t FREE = UINT32_MAX;

    // A search compares slots only, and so touches no entry but the one it finds.
    struct Slot {
        uint64_t key = 0;
        uint32_t entry = FREE;
        uint16_t type = RES_NONE;
        bool inBif = false;
    };

    Slot& SlotFor(uint64_t key, int type);
    Slot& ClaimSlot(const CResRef& name, int type);

    std::vector<ResourceEntry> m_entries;
    // Open addressing. The count is a power of two, and at most half are taken.
    std::vector<Slot> m_slots;
};
