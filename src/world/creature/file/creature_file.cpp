#include "world/creature/file/creature_file.h"

namespace {

struct Placed {
    uint32_t offset = 0;
    uint32_t count = 0;
};

// An array after those placed before it; one with no records has offset 0.
Placed Place(uint32_t& position, size_t count, uint32_t recordSize) {
    if (count == 0) return {};
    const Placed placed{position, static_cast<uint32_t>(count)};
    position += placed.count * recordSize;
    return placed;
}

bool HasSignature(std::span<uint8_t> data, std::string_view signature) {
    return data.size() >= signature.size() && AsText(ByteSpan(data).first(signature.size())) == signature;
}

}  // namespace

bool CreatureFileLayout::Read(ByteSpan data) {
    ByteReader reader(data);
    CreatureFileTables tables;
    reader.Skip(SIGNATURE.size());
    if (!reader(header, selector, scriptName, tables, dialog)) return false;

    knownSpells = reader.ReadRecordsAt<CCreatureFileKnownSpell>(tables.knownOffset, tables.knownCount);
    spellLevels = reader.ReadRecordsAt<CCreatureFileMemorizedSpellLevel>(tables.levelsOffset, tables.levelsCount);
    memorizedSpells = reader.ReadRecordsAt<CCreatureFileMemorizedSpell>(tables.memorizedOffset, tables.memorizedCount);
    for (const CCreatureFileMemorizedSpellLevel& level : spellLevels) {
        if (uint64_t{level.m_firstMemorized} + level.m_memorizedCount > memorizedSpells.size()) reader.Fail();
    }

    if (header.m_itemSlotCount == 0) header.m_itemSlotCount = OLD_SLOT_COUNT;
    slotCount = header.m_itemSlotCount;
    reader.Seek(tables.slotsOffset);
    equipment.slots = reader.ReadRecords<uint16_t>(slotCount - 1);
    reader(equipment.selectedWeapon, equipment.selectedAbility);

    items = reader.ReadRecordsAt<CCreatureFileItem>(tables.itemsOffset, tables.itemsCount);

    effectCount = tables.effectsCount;
    if (effectCount > 0) {
        const uint64_t size = uint64_t{effectCount} * (header.m_effectFormat ? FULL_EFFECT_SIZE : SHORT_EFFECT_SIZE);
        reader.Seek(tables.effectsOffset);
        effects = ToBytes(reader.ReadBytes(size));
    }
    return reader.Ok();
}

Bytes CreatureFileLayout::Write() const {
    const uint32_t effectSize = header.m_effectFormat ? FULL_EFFECT_SIZE : SHORT_EFFECT_SIZE;
    const uint32_t slotWords = static_cast<uint32_t>(std::max(slotCount, 1) - 1);

    uint32_t position = HEADER_SIZE;
    const Placed known = Place(position, knownSpells.size(), WireSize<CCreatureFileKnownSpell>());
    const Placed levels = Place(position, spellLevels.size(), WireSize<CCreatureFileMemorizedSpellLevel>());
    const Placed memorized = Place(position, memorizedSpells.size(), WireSize<CCreatureFileMemorizedSpell>());
    const uint32_t slotsOffset = position;
    position += 2 * slotWords + 4;
    const Placed placedItems = Place(position, items.size(), WireSize<CCreatureFileItem>());
    const Placed placedEffects = Place(position, effects.size() / effectSize, effectSize);

    const CreatureFileTables tables{known.offset,      known.count,          levels.offset,      levels.count,
                                    memorized.offset,  memorized.count,      slotsOffset,        placedItems.offset,
                                    placedItems.count, placedEffects.offset, placedEffects.count};
    ByteWriter writer;
    writer.WriteText(SIGNATURE);
    writer(header, selector, scriptName, tables, dialog);
    writer.WriteRecords(knownSpells);
    writer.WriteRecords(spellLevels);
    writer.WriteRecords(memorizedSpells);
    for (uint32_t i = 0; i < slotWords; ++i) {
        writer(i < equipment.slots.size() ? equipment.slots[i] : CCreatureFileEquipment::EMPTY);
    }
    writer(equipment.selectedWeapon, equipment.selectedAbility);
    writer.WriteRecords(items);
    writer.WriteBytes(ByteSpan(effects).first(placedEffects.count * effectSize));
    return writer.Take();
}

bool CResCRE::Parse(std::span<uint8_t> data) { return HasSignature(data, CreatureFileLayout::SIGNATURE); }

bool CResCHR::Parse(std::span<uint8_t> data) {
    return HasSignature(data, "CHR V1.0") || HasSignature(data, "CHR V2.0") || HasSignature(data, "CHR V2.1");
}
