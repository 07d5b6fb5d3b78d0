#include "res/resource_index.h"

#include <bit>
#include <utility>

namespace {

constexpr size_t SLOTS_PER_ENTRY = 2;

// Names differ in few bits ("AR0100", "AR0101"), so every bit has to reach every other.
uint32_t Hash(uint64_t key, int type) {
    constexpr uint64_t GOLDEN_RATIO = 0x9E3779B97F4A7C15;
    const uint64_t mixed = (key ^ key >> 32) * GOLDEN_RATIO + static_cast<uint32_t>(type);
    return static_cast<uint32_t>((mixed ^ mixed >> 32) * GOLDEN_RATIO >> 32);
}

}  // namespace

ResourceIndex::Slot& ResourceIndex::SlotFor(uint64_t key, int type) {
    for (size_t at = Hash(key, type);; ++at) {
        Slot& slot = m_slots[at & (m_slots.size() - 1)];
        if (slot.entry == FREE || (slot.key == key && slot.type == type)) return slot;
    }
}

ResourceEntry* ResourceIndex::Find(const CResRef& name, int type) {
    const uint32_t found = m_slots.empty() ? FREE : SlotFor(name.Key(), type).entry;
    return found == FREE ? nullptr : &m_entries[found];
}

ResourceEntry& ResourceIndex::FindOrAdd(const CResRef& name, int type) {
    return m_entries[ClaimSlot(name, type).entry];
}

void ResourceIndex::PlaceInBif(const CResRef& name, int type, int32_t bif, uint32_t locator) {
    Slot& slot = ClaimSlot(name, type);
    slot.inBif = true;
    m_entries[slot.entry].bif = bif;
    m_entries[slot.entry].locator = locator;
}

ResourceIndex::Slot& ResourceIndex::ClaimSlot(const CResRef& name, int type) {
    MakeRoomFor(1);
    const uint64_t key = name.Key();
    Slot& slot = SlotFor(key, type);
    if (slot.entry == FREE) {
        slot = {key, static_cast<uint32_t>(m_entries.size()), static_cast<uint16_t>(type)};
        ResourceEntry& entry = m_entries.emplace_back();
        entry.name = name.View();
        entry.type = type;
    }
    return slot;
}

void ResourceIndex::MakeRoomFor(size_t moreEntries) {
    const size_t slotsNeeded = (m_entries.size() + moreEntries) * SLOTS_PER_ENTRY;
    if (slotsNeeded <= m_slots.size()) return;

    for (const Slot& slot : std::exchange(m_slots, std::vector<Slot>(std::bit_ceil(slotsNeeded)))) {
        if (slot.entry != FREE) SlotFor(slot.key, slot.type) = slot;
    }
    m_entries.reserve(m_slots.size() / SLOTS_PER_ENTRY);
}
