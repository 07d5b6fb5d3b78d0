// The layout of a creature's equipment: read once, and asked about from everywhere.
#include "foundation/log.h"
#include "world/rules/rule_tables.h"

namespace {

enum Column { COLUMN_TYPE, COLUMN_OFFSET, COLUMN_COUNT, COLUMN_BUTTON, COLUMN_SAVE_INDEX };

// Every creature pays for every slot.
constexpr int32_t MOST_SLOTS = 1024;

int32_t Following(int32_t first, int32_t steps) {
    return first == NO_SLOT ? NO_SLOT : static_cast<int32_t>(int64_t{first} + steps);
}

InventorySlot SlotAt(std::span<const InventorySlot> slots, int32_t index) {
    return slots.empty() || index < 0 ? InventorySlot{} : slots[std::min<size_t>(index, slots.size() - 1)];
}

}  // namespace

void CRuleTables::InitializeSlotData() {
    const C2DArray& table = Table(ITMSLOTS);
    for (int row = 0; row < table.GetHeight(); ++row) {
        const int32_t type = table.GetAtLong(COLUMN_TYPE, row);
        const int32_t count = table.GetAtLong(COLUMN_COUNT, row);
        if (!IsIndexOf(m_slotTypes, type) || count < 1) continue;
        if (count > MOST_SLOTS - m_nTotalSlots) {
            Log("Row %d of the inventory slots has too many of them", row);
            continue;
        }

        const InventorySlot first{table.GetAtLong(COLUMN_OFFSET, row), table.GetAtLong(COLUMN_BUTTON, row),
                                  table.GetAtLong(COLUMN_SAVE_INDEX, row)};
        std::vector<InventorySlot>& slots = m_slotTypes[type].m_slots;
        auto place = std::find_if(slots.begin(), slots.end(), [&](auto& slot) { return slot.offset > first.offset; });
        for (int32_t i = 0; i < count; ++i, ++place) {
            place = slots.insert(
                place, {Following(first.offset, i), Following(first.buttonId, i), Following(first.saveIndex, i)});
        }
        m_nTotalSlots += count;
    }
    SortInventorySlotSaveOrder();
}

void CRuleTables::SortInventorySlotSaveOrder() {
    const auto keyOf = [](const CSlotTypeData* type) { return SlotAt(type->m_slots, 0).saveIndex; };

    std::vector<CSlotTypeData*> saved;
    for (CSlotTypeData& type : m_slotTypes) {
        if (keyOf(&type) >= 0) saved.push_back(&type);
    }
    std::stable_sort(saved.begin(), saved.end(), [&](auto* a, auto* b) { return keyOf(a) < keyOf(b); });
    for (int32_t position = 0; CSlotTypeData * type : saved) type->m_nSavePosition = position++;
}

std::span<const InventorySlot> CRuleTables::GetInventorySlots(EquipmentSlotTypes type) const {
    return IsIndexOf(m_slotTypes, type) ? m_slotTypes[type].m_slots : std::span<const InventorySlot>();
}

int32_t CRuleTables::GetInventorySlotTotalCountFromType(EquipmentSlotTypes type) const {
    return type == SLOT_ALL ? m_nTotalSlots : static_cast<int32_t>(GetInventorySlots(type).size());
}

int32_t CRuleTables::GetInventorySlotEquipmentOffsetFromType(EquipmentSlotTypes type, int32_t index) const {
    return SlotAt(GetInventorySlots(type), index).offset;
}

int32_t CRuleTables::GetInventorySlotButtonIDFromType(EquipmentSlotTypes type, int32_t index) const {
    return SlotAt(GetInventorySlots(type), index).buttonId;
}

int32_t CRuleTables::GetInventorySlotSaveIndexFromType(EquipmentSlotTypes type, int32_t index) const {
    return SlotAt(GetInventorySlots(type), index).saveIndex;
}

int32_t CRuleTables::GetInventorySlotIndexFromOffset(EquipmentSlotTypes type, int32_t offset) const {
    const auto slots = GetInventorySlots(type);
    const InventorySlot* found = FindIf(slots, [&](const InventorySlot& slot) { return slot.offset == offset; });
    return found ? static_cast<int32_t>(found - slots.data()) : NO_SLOT;
}

EquipmentSlotTypes CRuleTables::GetInventorySlotTypeFromIndex(int32_t offset) const {
    int32_t type = 0;
    while (type < SLOT_ALL && !IsSlotOfType(offset, EquipmentSlotTypes(type))) ++type;
    return EquipmentSlotTypes(type);
}

int32_t CRuleTables::GetInventorySlotSaveIndexFromIndex(int32_t offset) const {
    const EquipmentSlotTypes type = GetInventorySlotTypeFromIndex(offset);
    return GetInventorySlotSaveIndexFromType(type, GetInventorySlotIndexFromOffset(type, offset));
}

int32_t CRuleTables::GetInventorySlotEquipmentOffsetFromButtonID(int32_t buttonId) const {
    // Of several types that share a button, the last has it.
    for (auto type = m_slotTypes.rbegin(); type != m_slotTypes.rend(); ++type) {
        for (const InventorySlot& slot : type->m_slots) {
            if (slot.buttonId == buttonId) return slot.offset;
        }
    }
    return NO_SLOT;
}

EquipmentSlotTypes CRuleTables::GetInventorySlotTypeToSaveAtPosition(int32_t position) const {
    const auto* found =
        FindIf(m_slotTypes, [&](const CSlotTypeData& type) { return type.m_nSavePosition == position; });
    return found && position >= 0 ? EquipmentSlotTypes(found - m_slotTypes.data()) : SLOT_ALL;
}
