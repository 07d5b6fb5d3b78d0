// The game file of a saved game, "TAVOSH.GAM": what belongs to the game as a whole, the creatures that it keeps itself,
// and a check of the save archive beside it. Every field has a fixed width, so that both builds read the same bytes
// alike. The layout is described in docs/formats.md.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/bytes.h"
#include "foundation/string.h"
#include "res/res_ref.h"
#include "world/creature/file/party_record.h"
#include "world/game/game_state.h"
#include "world/objects/variable.h"
#include "world/rules/journal.h"

struct GameFileHeader {
    static constexpr std::string_view SIGNATURE = "GAME";
    static constexpr std::string_view VERSION_EXPANSION = "V2.1";
    static constexpr std::string_view VERSION = "V2.0";
    static constexpr std::string_view VERSION_OLD = "V1.1";

    static constexpr uint32_t FLAG_EXPANSION = 0x1;        // the expansion campaign is being played
    static constexpr uint32_t FLAG_EXPANSION_START = 0x2;  // the game began with it
    static constexpr uint32_t FLAG_BONUS_CAMPAIGN = 0x4;
    static constexpr uint32_t FLAG_ARENA = 0x8;
    static constexpr uint32_t FLAG_TUTORIAL = 0x10;
    static constexpr uint32_t FLAG_PARTY_AI = 0x20;
    static constexpr uint32_t FLAG_HAS_FAMILIAR = 0x40;

    FixedString<4> signature;
    FixedString<4> version;
    // Seconds of game time, and the ticks of the one that has begun.
    uint32_t gameSeconds = 0;
    uint16_t gameTicks = 0;
    uint16_t formation = 0;
    std::array<int16_t, 5> quickFormations{};
    int16_t reputation = 0;  // times ten
    uint32_t gold = 0;
    uint32_t realTimeTicks = 0;
    uint32_t flags = 0;
    CResRef visibleArea;
    CResRef masterArea;
    CResRef worldMap;
    FixedString<32> campaign;
    int32_t protagonistSlot = -1;  // engine mode 2: the character slot of the protagonist
    int32_t familiarSummoner = -1;
    // For each party member, in portrait order, its character slot.
    std::array<int8_t, MAX_PARTY_SIZE> memberSlots = {-1, -1, -1, -1, -1, -1};
    Padding reserved{2};

    // Tables: an offset from the start of the file, and a count.
    uint32_t partyOffset = 0, partyCount = 0;
    uint32_t globalsOffset = 0, globalsCount = 0;  // creatures kept by the game outside the party
    uint32_t variablesOffset = 0, variablesCount = 0;
    uint32_t journalOffset = 0, journalCount = 0;
    uint32_t locationsOffset = 0, locationsCount = 0;
    uint32_t pocketPlaneOffset = 0, pocketPlaneCount = 0;

    // The save archive beside the file, as it was written.
    uint32_t archiveSize = 0;
    uint32_t archiveChecksum = 0;
    // Of the whole file, this field counted as 0.
    uint32_t checksum = 0;

    static void Fields(auto& io, auto& self) {
        io(self.signature, self.version, self.gameSeconds, self.gameTicks, self.formation, self.quickFormations,
           self.reputation, self.gold, self.realTimeTicks, self.flags, self.visibleArea, self.masterArea, self.worldMap,
           self.campaign, self.protagonistSlot, self.familiarSummoner, self.memberSlots, self.reserved);
        io(self.partyOffset, self.partyCount, self.globalsOffset, self.globalsCount, self.variablesOffset,
           self.variablesCount, self.journalOffset, self.journalCount, self.locationsOffset, self.locationsCount,
           self.pocketPlaneOffset, self.pocketPlaneCount, self.archiveSize, self.archiveChecksum, self.checksum);
    }
};

// A creature that the game keeps: its record, and its creature file.
struct SavedCreature {
    CSavedGamePartyCreature record;
    Bytes file;
};

// A game file, read whole before anything of the running game is touched.
struct SavedGame {
    GameFileHeader header;
    std::vector<SavedCreature> party;
    std::vector<SavedCreature> globals;
    std::vector<CVariable> variables;
    std::vector<CSavedGameJournalEntry> journal;
    std::vector<CSavedGameStoredLocation> storedLocations;
    std::vector<CSavedGameStoredLocation> pocketPlaneLocations;
};

// Fills the tables' offsets and counts and the file's checksum; the archive's check must be in the header already.
Bytes WriteGameFile(SavedGame game);

// Nothing, with a line in the log, when the file is damaged or cut short, or holds more than a game can.
std::optional<SavedGame> ReadGameFile(ByteSpan file);

// Only the header, and the value of one variable, for a list of saves: quick, and checked no further than they need.
std::optional<GameFileHeader> ReadGameFileHeader(ByteSpan file);
int32_t ReadGameFileVariable(ByteSpan file, const GameFileHeader& header, std::string_view name, int32_t fallback);

// Whether the save archive is the one that the game file was written with.
bool ArchiveMatches(const GameFileHeader& header, ByteSpan archive);
