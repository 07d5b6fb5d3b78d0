#include "world/game/game_file.h"

#include "foundation/log.h"
#include "foundation/util.h"
#include "world/rules/timer_world.h"

namespace {

// Far more than any game keeps; a larger count can only be damage.
constexpr uint32_t MOST_GLOBAL_CREATURES = 1024;
constexpr uint32_t MOST_VARIABLES = 1 << 16;
constexpr uint32_t MOST_JOURNAL_ENTRIES = 1 << 16;
constexpr uint32_t MOST_LOCATIONS = 1024;
constexpr std::string_view CREATURE_SIGNATURE = "CRE V1.0";

// Where the checksum lies in the header.
size_t ChecksumOffset() { return WireSize<GameFileHeader>() - sizeof(uint32_t); }

void PutChecksum(Bytes& file, uint32_t checksum) {
    for (size_t i = 0; i < sizeof checksum; ++i) file[ChecksumOffset() + i] = static_cast<uint8_t>(checksum >> (8 * i));
}

uint32_t ChecksumOf(ByteSpan file) {
    Bytes copy = ToBytes(file);
    PutChecksum(copy, 0);
    return CUtil::Checksum(copy);
}

std::nullopt_t Refuse(const char* reason) {
    Log("The game file is damaged: %s", reason);
    return std::nullopt;
}

void WriteCreatures(ByteWriter& writer, std::vector<SavedCreature>& creatures, uint32_t& offset, uint32_t& count) {
    // The records first, then the files that they point to.
    uint32_t fileOffset = writer.Position() + static_cast<uint32_t>(creatures.size()) * CSavedGamePartyCreature::SIZE;
    for (SavedCreature& creature : creatures) {
        creature.record.fileOffset = fileOffset;
        creature.record.fileSize = static_cast<uint32_t>(creature.file.size());
        fileOffset += creature.record.fileSize;
    }
    offset = writer.Position();
    count = static_cast<uint32_t>(creatures.size());
    for (const SavedCreature& creature : creatures) writer(creature.record);
    for (const SavedCreature& creature : creatures) writer.WriteBytes(creature.file);
}

template <class Record>
void WriteTable(ByteWriter& writer, const std::vector<Record>& records, uint32_t& offset, uint32_t& count) {
    offset = writer.Position();
    count = static_cast<uint32_t>(records.size());
    writer.WriteRecords(records);
}

std::optional<std::vector<SavedCreature>> ReadCreatures(const ByteReader& file, uint32_t offset, uint32_t count) {
    ByteReader reader = file.At(offset);
    std::vector<CSavedGamePartyCreature> records = reader.ReadRecordsAt<CSavedGamePartyCreature>(offset, count);
    if (!reader.Ok()) return Refuse("a table of creatures lies outside it");
    std::vector<SavedCreature> creatures;
    for (CSavedGamePartyCreature& record : records) {
        ByteReader data = file.At(record.fileOffset);
        const ByteSpan bytes = data.ReadBytes(record.fileSize);
        if (!data.Ok()) return Refuse("a creature's file lies outside it");
        if (!AsText(bytes).starts_with(CREATURE_SIGNATURE)) return Refuse("a creature's file is not one");
        creatures.push_back({record, ToBytes(bytes)});
    }
    return creatures;
}

}  // namespace

Bytes WriteGameFile(SavedGame game) {
    GameFileHeader& header = game.header;
    header.signature = GameFileHeader::SIGNATURE;
    if (header.version.IsEmpty()) header.version = GameFileHeader::VERSION;

    ByteWriter writer;
    writer(header);
    WriteCreatures(writer, game.party, header.partyOffset, header.partyCount);
    WriteCreatures(writer, game.globals, header.globalsOffset, header.globalsCount);
    WriteTable(writer, game.variables, header.variablesOffset, header.variablesCount);
    WriteTable(writer, game.journal, header.journalOffset, header.journalCount);
    WriteTable(writer, game.storedLocations, header.locationsOffset, header.locationsCount);
    WriteTable(writer, game.pocketPlaneLocations, header.pocketPlaneOffset, header.pocketPlaneCount);

    header.checksum = 0;
    writer.Patch(0, header);
    Bytes file = writer.Take();
    PutChecksum(file, CUtil::Checksum(file));
    return file;
}

std::optional<GameFileHeader> ReadGameFileHeader(ByteSpan file) {
    ByteReader reader(file);
    GameFileHeader header;
    if (!reader(header)) return Refuse("it is cut short");
    if (header.signature != GameFileHeader::SIGNATURE) return Refuse("it has the wrong signature");
    const std::string_view version = header.version;
    if (version != GameFileHeader::VERSION && version != GameFileHeader::VERSION_EXPANSION &&
        version != GameFileHeader::VERSION_OLD) {
        return Refuse("its version is unknown");
    }
    return header;
}

int32_t ReadGameFileVariable(ByteSpan file, const GameFileHeader& header, std::string_view name, int32_t fallback) {
    if (header.variablesCount > MOST_VARIABLES) return fallback;
    ByteReader reader(file);
    for (const CVariable& variable : reader.ReadRecordsAt<CVariable>(header.variablesOffset, header.variablesCount)) {
        if (EqualsNoCase(variable.m_szName.View(), name)) return variable.m_nValue;
    }
    return fallback;
}

std::optional<SavedGame> ReadGameFile(ByteSpan bytes) {
    const ByteReader file(bytes);
    ByteReader reader(bytes);
    SavedGame game;
    std::optional<GameFileHeader> read = ReadGameFileHeader(bytes);
    if (!read) return std::nullopt;
    GameFileHeader& header = game.header = *read;
    if (ChecksumOf(bytes) != header.checksum) return Refuse("its checksum does not match");
    if (header.partyCount > MAX_PARTY_SIZE || header.globalsCount > MOST_GLOBAL_CREATURES ||
        header.variablesCount > MOST_VARIABLES || header.journalCount > MOST_JOURNAL_ENTRIES ||
        header.locationsCount > MOST_LOCATIONS || header.pocketPlaneCount > MOST_LOCATIONS) {
        return Refuse("a table is too long");
    }
    if (header.gameTicks >= CTimerWorld::TIMESCALE_MSEC_PER_SEC) return Refuse("its time is out of range");

    auto party = ReadCreatures(file, header.partyOffset, header.partyCount);
    auto globals = ReadCreatures(file, header.globalsOffset, header.globalsCount);
    if (!party || !globals) return std::nullopt;
    game.party = std::move(*party);
    game.globals = std::move(*globals);

    game.variables = reader.ReadRecordsAt<CVariable>(header.variablesOffset, header.variablesCount);
    game.journal = reader.ReadRecordsAt<CSavedGameJournalEntry>(header.journalOffset, header.journalCount);
    game.storedLocations =
        reader.ReadRecordsAt<CSavedGameStoredLocation>(header.locationsOffset, header.locationsCount);
    game.pocketPlaneLocations =
        reader.ReadRecordsAt<CSavedGameStoredLocation>(header.pocketPlaneOffset, header.pocketPlaneCount);
    if (!reader.Ok()) return Refuse("a table lies outside it");
    return game;
}

bool ArchiveMatches(const GameFileHeader& header, ByteSpan archive) {
    return archive.size() == header.archiveSize && CUtil::Checksum(archive) == header.archiveChecksum;
}
