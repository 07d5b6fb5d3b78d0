// The creature file: its layout, read and written in one place, and the holders that hand out the bytes of creature,
// character and biography resources.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/bytes.h"
#include "foundation/string.h"
#include "res/res.h"
#include "res/res_helper.h"
#include "res/res_types.h"
#include "world/creature/creature_records.h"
#include "world/creature/equipment.h"
#include "world/rules/item_record.h"

// Of CCreatureFileHeader::m_flags: the first item record is the one that was in the mouse pointer.
inline constexpr uint32_t CREATURE_FLAG_CARRIED_ITEM = 0x10000;
// Cleared whenever the creature is written into an area.
inline constexpr uint32_t CREATURE_FLAG_WRITTEN_TO_AREA = 0x80000000;
// Of m_generalState: the creature's AI was off when it was written.
inline constexpr uint32_t CREATURE_STATE_AI_INACTIVE = 0x80000;

// The creature's selector as the file stores it, after the 616 header bytes.
struct CreatureFileSelector {
    uint8_t allegiance = 0;
    uint8_t general = 0;
    uint8_t race = 0;
    uint8_t klass = 0;
    uint8_t specific = 0;
    uint8_t gender = 0;
    std::array<uint8_t, 5> objectFunctions{};
    uint8_t alignment = 0;
    uint32_t instance = 0;  // the writer's object id; a reader gives the creature its own

    static void Fields(auto& io, auto& self) {
        io(self.allegiance, self.general, self.race, self.klass, self.specific, self.gender, self.objectFunctions,
           self.alignment, self.instance);
    }
};

// Where the arrays lie. An empty array has offset 0; the slot table has no count of its own.
struct CreatureFileTables {
    uint32_t knownOffset = 0;
    uint32_t knownCount = 0;
    uint32_t levelsOffset = 0;
    uint32_t levelsCount = 0;
    uint32_t memorizedOffset = 0;
    uint32_t memorizedCount = 0;
    uint32_t slotsOffset = 0;
    uint32_t itemsOffset = 0;
    uint32_t itemsCount = 0;
    uint32_t effectsOffset = 0;
    uint32_t effectsCount = 0;

    static void Fields(auto& io, auto& self) {
        io(self.knownOffset, self.knownCount, self.levelsOffset, self.levelsCount, self.memorizedOffset,
           self.memorizedCount, self.slotsOffset, self.itemsOffset, self.itemsCount, self.effectsOffset,
           self.effectsCount);
    }
};

// A whole creature file, "CRE V1.0".
struct CreatureFileLayout {
    static constexpr std::string_view SIGNATURE = "CRE V1.0";
    static constexpr uint32_t HEADER_SIZE = 0x2D4;
    static constexpr uint32_t SHORT_EFFECT_SIZE = 48;
    static constexpr uint32_t FULL_EFFECT_SIZE = 264;
    // Files of old have 0 for the slot count, and this many slots.
    static constexpr int OLD_SLOT_COUNT = 39;

    CCreatureFileHeader header;
    CreatureFileSelector selector;
    FixedString<32> scriptName;
    CResRef dialog;

    std::vector<CCreatureFileKnownSpell> knownSpells;
    std::vector<CCreatureFileMemorizedSpellLevel> spellLevels;
    std::vector<CCreatureFileMemorizedSpell> memorizedSpells;
    int slotCount = OLD_SLOT_COUNT;  // N: the slot table holds N - 1 slots and then the weapon in hand
    CCreatureFileEquipment equipment;
    std::vector<CCreatureFileItem> items;
    Bytes effects;  // records of the size that the header's effect form gives
    uint32_t effectCount = 0;

    // False when the header, one of the arrays or a level's memorized spells does not lie inside the bytes. The
    // signature is the resource layer's to check.
    bool Read(ByteSpan data);
    // The arrays follow the header in the order known spells, spell levels, memorized spells, slot table, items and
    // effects. The levels' first memorized spell and count are taken as they stand.
    Bytes Write() const;
};

// The resource classes of the three kinds. Each accepts its bytes only behind its signature.
class CResCRE : public CRes {
public:
    static constexpr int TYPE = RES_CRE;
    bool Parse(std::span<uint8_t> data) override;
};
class CResCHR : public CRes {
public:
    static constexpr int TYPE = RES_CHR;
    bool Parse(std::span<uint8_t> data) override;
};
class CResBIO : public CRes {
public:
    static constexpr int TYPE = RES_BIO;
};

// Each holder hands out the bytes of its resource: null and 0 when it has none or the resource is damaged.
template <class Res>
class CResourceBytes : public CResHelper<Res> {
public:
    CResourceBytes() = default;
    explicit CResourceBytes(const CResRef& name) {
        if (name.IsValid()) this->SetResRef(name);
    }

    const uint8_t* GetData() const { return this->Demand(); }
    uint32_t GetDataSize() const { return static_cast<uint32_t>(this->DemandBytes().size()); }
    ByteSpan GetBytes() const { return this->DemandBytes(); }
};

class CCreatureFile : public CResourceBytes<CResCRE> {
    using CResourceBytes::CResourceBytes;
};
class CCharacterFile : public CResourceBytes<CResCHR> {
    using CResourceBytes::CResourceBytes;
};
class CBiographyFile : public CResourceBytes<CResBIO> {
    using CResourceBytes::CResourceBytes;
};
