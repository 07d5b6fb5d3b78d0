// A creature's three spell books, each a row of levels. A level knows spells, holds memorized copies of them, and has
// a record of how many copies it may hold. Records handed out stay where they are until they are removed, so a caster
// may clear a copy's ready flag in place.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <optional>

#include "res/res_ref.h"
#include "world/creature/creature_records.h"

class SpellBookLevel {
public:
    using Known = std::list<CCreatureFileKnownSpell>;
    using Memorized = std::list<CCreatureFileMemorizedSpell>;

    // Known spells are in order of their displayed names, each once.
    Known known;
    // New copies go to the end; sorting puts them in order of their displayed names.
    Memorized memorized;
    // Missing when the level has none: nothing can be memorized there.
    std::optional<CCreatureFileMemorizedSpellLevel> memorization;

    // Null past the end.
    CCreatureFileKnownSpell* GetKnownSpell(int index);
    CCreatureFileMemorizedSpell* GetMemorizedSpell(int index);
    // The first with that name, or -1. The memorized form serves a level of any book, though it bears the mage's
    // name.
    int GetKnownSpellIndex(const CResRef& spell) const;
    int GetMemorizedSpellIndexMage(const CResRef& spell) const;
    // The first with that name whose ready flag is set, or null.
    CCreatureFileMemorizedSpell* FindReadyCopy(const CResRef& spell);

    // Refuses a spell without a file and one already known.
    bool AddKnownSpell(const CResRef& spell, int level, uint16_t type);
    // Leaves the memorized copies.
    bool RemoveKnownSpell(const CResRef& spell);

    // Appends a copy, not ready, of the known spell at that position. `limit` holds the maximum; an innate one has
    // none. On success `newIndex` is the copy's position.
    bool MemorizeSpell(int knownIndex, int& newIndex, const CCreatureFileMemorizedSpellLevel* limit);
    bool UnmemorizeSpell(int index);
    void UnmemorizeAllOfRes(const CResRef& spell);
    // Every copy, then with `thenKnown` every known spell.
    void RemoveAll(bool thenKnown);

    // Makes the record if there is none. A new record is all 0, so its book stays 0 unless `type` is given.
    CCreatureFileMemorizedSpellLevel& SetMaxMemorizedSpells(int level, int maximum,
                                                            std::optional<uint16_t> type = std::nullopt);
    // Ready flags for the copies below the count, and below `maximum` when it is given.
    void MarkReady(std::optional<int> maximum);

    // By displayed name, ready copies before spent ones of the same name. Copies of spells that no longer exist are
    // dropped.
    void SortMemorized();

    // The record counts the copies in the list, whatever a file said; every change here keeps it so.
    void RecountCopies() {
        if (memorization) memorization->m_memorizedCount = static_cast<uint32_t>(memorized.size());
    }
};

struct SpellBook {
    enum Kind : uint16_t { PRIEST, MAGE, INNATE };
    static constexpr int PRIEST_LEVELS = 7;
    static constexpr int MAGE_LEVELS = 9;

    template <size_t COUNT>
    static std::array<SpellBookLevel, COUNT> EmptyLevels(Kind kind) {
        std::array<SpellBookLevel, COUNT> levels;
        for (uint16_t i = 0; i < COUNT; ++i) levels[i].memorization = {.m_level = i, .m_type = kind};
        return levels;
    }

    // Null for a level that the book does not have.
    SpellBookLevel* Level(Kind kind, int level);
    // The book and level where a spell of that type and level stands: priest spells are type 2, mage spells type 1,
    // and any other type is innate. Levels beyond a book's last are its last; null below level 1.
    SpellBookLevel* LevelOf(uint16_t spellType, int spellLevel);
    static Kind KindOf(uint16_t spellType) { return spellType == 2 ? PRIEST : spellType == 1 ? MAGE : INNATE; }

    std::array<SpellBookLevel, PRIEST_LEVELS> priest = EmptyLevels<PRIEST_LEVELS>(PRIEST);
    std::array<SpellBookLevel, MAGE_LEVELS> mage = EmptyLevels<MAGE_LEVELS>(MAGE);
    std::array<SpellBookLevel, 1> innate = EmptyLevels<1>(INNATE);
};
