#include "res/archives/key_file.h"

namespace {

constexpr std::string_view SIGNATURE = "KEY V1  ";
constexpr uint32_t MOST_ARCHIVES = ArchiveIndexOf(UINT32_MAX) + 1;
constexpr uint16_t LONGEST_PATH = 4096;

struct KeyHeader {
    FixedString<8> signature;
    uint32_t archiveCount = 0;
    uint32_t resourceCount = 0;
    uint32_t archiveOffset = 0;
    uint32_t resourceOffset = 0;

    static void Fields(auto& io, auto& self) {
        io(self.signature, self.archiveCount, self.resourceCount, self.archiveOffset, self.resourceOffset);
    }
};

struct BifEntry {
    uint32_t length = 0;
    uint32_t nameOffset = 0;
    uint16_t nameLength = 0;
    uint16_t location = 0;

    static void Fields(auto& io, auto& self) { io(self.length, self.nameOffset, self.nameLength, self.location); }
};

}  // namespace

std::optional<KeyFile> ReadKeyFile(ByteSpan bytes) {
    ByteReader reader(bytes);
    const auto header = reader.Read<KeyHeader>();
    if (header.signature != SIGNATURE || header.archiveCount > MOST_ARCHIVES) return std::nullopt;

    KeyFile key;
    for (const BifEntry& entry : reader.ReadRecordsAt<BifEntry>(header.archiveOffset, header.archiveCount)) {
        if (entry.nameLength > LONGEST_PATH) return std::nullopt;
        reader.Seek(entry.nameOffset);
        const std::string_view name = reader.ReadText(entry.nameLength);
        key.archives.emplace_back(name.substr(0, name.find('\0'))).Replace("\\", "/");
    }
    key.resources = reader.ReadRecordsAt<KeyResource>(header.resourceOffset, header.resourceCount);
    if (!reader.Ok()) return std::nullopt;
    return key;
}
