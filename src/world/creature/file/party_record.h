// The game file's record of a creature that the game holds itself: where it stands, its quick buttons, its talk and
// its deeds; its creature file follows elsewhere in the game file.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/bytes.h"
#include "foundation/string.h"
#include "res/res_ref.h"

// 352 bytes.
struct CSavedGamePartyCreature {
    static constexpr uint32_t SIZE = 352;
    static constexpr uint16_t FLAG_SELECTED = 0x1;
    static constexpr uint16_t FLAG_NOT_PLACED = 0x8000;
    static constexpr int16_t NOT_IN_PARTY = -1;
    static constexpr std::string_view NO_AREA = "NO_AREA";

    uint16_t flags = 0;
    int16_t partyPosition = NOT_IN_PARTY;
    uint32_t fileOffset = 0;  // the game file's writer places the creature file
    uint32_t fileSize = 0;
    CResRef creature;  // with "*" for the first letter when the file is embedded
    uint32_t facing = 0;
    CResRef area;
    uint16_t x = 0;
    uint16_t y = 0;
    int16_t viewX = 0;
    int16_t viewY = 0;
    uint16_t modalState = 0;
    int16_t happiness = 0;
    std::array<int32_t, 22> interactions{};
    std::array<int16_t, 2> quickItemSlots45{};
    std::array<int16_t, 2> quickItemAbilities45{};
    std::array<int16_t, 4> quickWeaponSlots{};
    std::array<int16_t, 4> quickWeaponAbilities{};
    std::array<CResRef, 3> quickSpells;
    std::array<int16_t, 3> quickItemSlots{};
    std::array<int16_t, 3> quickItemAbilities{};
    FixedString<32> name;  // when the creature has no name in the talk tables
    uint32_t timesTalkedTo = 0;

    // The creature's record of its deeds.
    uint32_t strongestKillName = 0;
    uint32_t strongestKillXPValue = 0;
    uint32_t previousTimeWithParty = 0;
    uint32_t joinPartyTime = 0;
    uint8_t inParty = 0;
    std::array<uint8_t, 2> unused{};
    char firstLetter = 0;
    uint32_t chapterKillsXPValue = 0;
    uint32_t chapterKillsCount = 0;
    uint32_t gameKillsXPValue = 0;
    uint32_t gameKillsCount = 0;
    std::array<CResRef, 4> favouriteSpells;
    std::array<int16_t, 4> favouriteSpellCounts{};
    std::array<CResRef, 4> favouriteWeapons;
    std::array<int16_t, 4> favouriteWeaponCounts{};

    CResRef soundSet;

    static void Fields(auto& io, auto& self) {
        io(self.flags, self.partyPosition, self.fileOffset, self.fileSize, self.creature, self.facing, self.area,
           self.x, self.y, self.viewX, self.viewY, self.modalState, self.happiness, self.interactions,
           self.quickItemSlots45, self.quickItemAbilities45, self.quickWeaponSlots, self.quickWeaponAbilities,
           self.quickSpells, self.quickItemSlots, self.quickItemAbilities, self.name, self.timesTalkedTo);
        io(self.strongestKillName, self.strongestKillXPValue, self.previousTimeWithParty, self.joinPartyTime,
           self.inParty, self.unused, self.firstLetter, self.chapterKillsXPValue, self.chapterKillsCount,
           self.gameKillsXPValue, self.gameKillsCount, self.favouriteSpells, self.favouriteSpellCounts,
           self.favouriteWeapons, self.favouriteWeaponCounts, self.soundSet);
    }
};
