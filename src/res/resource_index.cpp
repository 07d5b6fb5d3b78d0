#include "res/resource_index.h"

#include <bit>

namespace {

constexpr size_t SLOTS_PER_ENTRY = 4;

// Names differ in few bits ("AR0100", "AR0101"), so every bit has to reach every other.
uint32_t Hash(uint64_t key, int type) {
    constexpr uint64_t GOLDEN_RATIO = 0x9E3779B97F4A7C15;
    const uint64_t mixed = (key ^ key >> 32) * GOLDEN_RATIO + static_cast<uint32_t>(type);
    return static_cast<uint32_t>((mixed ^ mixed >> 32) * GOLDEN_RATIO >> 32);
}

}  // namespace

uint32_t& ResourceIndex::SlotFor(const CResRef& name, int type) {
    const uint64_t key = name.Key();
    for (size_t at = Hash(key, type);; ++at) {
        uint32_t& slot = m_slots[at & (m_slots.size() - 1)];
        if (slot == FREE || (m_entries[slot].type == type && m_entries[slot].name.Key() == key)) return slot;
    }
}

ResourceEntry* ResourceIndex::Find(const CResRef& name, int type) {
    const uint32_t slot = m_slots.empty() ? FREE : SlotFor(name, type);
    return slot == FREE ? nullptr : &m_entries[slot];
}

ResourceEntry& ResourceIndex::FindOrAdd(const CResRef& name, int type) {
    MakeRoomFor(1);
    uint32_t& slot = SlotFor(name, type);
    if (slot == FREE) {
        slot = static_cast<uint32_t>(m_entries.size());
        ResourceEntry& entry = m_entries.emplace_back();
        entry.name = name.View();
        entry.type = type;
    }
    return m_entries[slot];
}

void ResourceIndex::MakeRoomFor(size_t moreEntries) {
    const size_t slotsNeeded = (m_entries.size() + moreEntries) * SLOTS_PER_ENTRY;
    if (slotsNeeded <= m_slots.size()) return;

    m_slots.assign(std::bit_ceil(slotsNeeded), FREE);
    m_entries.reserve(m_slots.size() / SLOTS_PER_ENTRY);
    for (const ResourceEntry& entry : m_entries) SlotFor(entry.name, entry.type) = IdOf(entry);
}
