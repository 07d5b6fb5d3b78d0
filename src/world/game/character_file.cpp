#include "world/game/character_file.h"

#include "foundation/files.h"
#include "foundation/log.h"

namespace {

constexpr std::string_view CREATURE_SIGNATURE = "CRE V1.0";
constexpr size_t MOST_NAME_CHARACTERS = 8;
// Export names give "_" in their place; a name that still holds one is no name of ours.
constexpr std::string_view FORBIDDEN_CHARACTERS = ".?:<>|*/\\\"";

std::nullopt_t Refuse(const char* reason) {
    Log("The character file is damaged: %s", reason);
    return std::nullopt;
}

}  // namespace

Bytes WriteCharacterFile(CharacterFile file) {
    CharacterFileHeader& header = file.header;
    header.signature = CharacterFileHeader::SIGNATURE;
    if (header.version.IsEmpty()) header.version = CharacterFileHeader::VERSION;
    header.creatureOffset = static_cast<uint32_t>(WireSize<CharacterFileHeader>() + CSavedGamePartyCreature::SIZE);
    header.creatureSize = static_cast<uint32_t>(file.creature.size());
    file.record.fileOffset = header.creatureOffset;
    file.record.fileSize = header.creatureSize;

    ByteWriter writer;
    writer(header);
    writer(file.record);
    writer.WriteBytes(file.creature);
    return writer.Take();
}

std::optional<CharacterFile> ReadCharacterFile(ByteSpan bytes) {
    ByteReader reader(bytes);
    CharacterFile file;
    if (!reader(file.header) || !reader(file.record)) return Refuse("it is cut short");
    const CharacterFileHeader& header = file.header;
    if (header.signature != CharacterFileHeader::SIGNATURE) return Refuse("it has the wrong signature");
    const std::string_view version = header.version;
    if (version != CharacterFileHeader::VERSION && version != CharacterFileHeader::VERSION_EXPANSION &&
        version != CharacterFileHeader::VERSION_OLD) {
        return Refuse("its version is unknown");
    }
    ByteReader creature = ByteReader(bytes).At(header.creatureOffset);
    const ByteSpan data = creature.ReadBytes(header.creatureSize);
    if (!creature.Ok()) return Refuse("its creature lies outside it");
    if (!AsText(data).starts_with(CREATURE_SIGNATURE)) return Refuse("it holds no creature");
    file.creature = ToBytes(data);
    return file;
}

int VersionNumber(std::string_view version) {
    if (version.size() != 4 || version[0] != 'V' || !IsDigit(version[1]) || version[2] != '.' || !IsDigit(version[3]))
        return 0;
    return 16 * (version[1] - '0') + (version[3] - '0');
}

bool IsCharacterFileName(std::string_view name) {
    if (name.empty() || name.size() > MOST_NAME_CHARACTERS || !IsPlainName(name)) return false;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < ' ' || FORBIDDEN_CHARACTERS.find(c) != std::string_view::npos) return false;
    }
    return true;
}
