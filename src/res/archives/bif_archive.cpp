#include "res/archives/bif_archive.h"

#include "foundation/containers.h"
#include "res/archives/key_file.h"

namespace {

struct BifHeader {
    uint32_t fileCount = 0;
    uint32_t tileSetCount = 0;
    uint32_t tableOffset = 0;

    // The signature is not tested.
    static void Fields(auto& io, auto& self) { io(Padding{8}, self.fileCount, self.tileSetCount, self.tableOffset); }
};

}  // namespace

std::optional<BifArchive> BifArchive::Open(FileRegion file) {
    BifHeader header;
    if (!ByteReader(file.Read(0, WireSize<BifHeader>()))(header)) return std::nullopt;

    const uint64_t tableSize =
        uint64_t{header.fileCount} * WireSize<FileEntry>() + uint64_t{header.tileSetCount} * WireSize<TileSetEntry>();
    const ResBytes tables = file.Read(header.tableOffset, tableSize);
    ByteReader reader(tables);

    BifArchive archive;
    archive.m_file = std::move(file);
    archive.m_files = reader.ReadRecords<FileEntry>(header.fileCount);
    archive.m_tileSets = reader.ReadRecords<TileSetEntry>(header.tileSetCount);
    if (!reader.Ok()) return std::nullopt;
    return archive;
}

std::optional<BifArchive::Contents> BifArchive::Read(uint32_t locator) const {
    if (const uint32_t index = TileSetIndexOf(locator); index > 0) {
        const TileSetEntry* entry = ElementAt(m_tileSets, index - 1);
        if (!entry) return std::nullopt;
        return ReadPart(entry->offset, uint64_t{entry->tiles.count} * entry->tiles.size, entry->tiles);
    }
    const FileEntry* entry = ElementAt(m_files, FileIndexOf(locator));
    return entry ? ReadPart(entry->offset, entry->size, {}) : std::nullopt;
}

std::optional<BifArchive::Contents> BifArchive::ReadPart(uint64_t offset, uint64_t size, CRes::TileLayout tiles) const {
    Contents contents{m_file.Read(offset, size), tiles};
    if (contents.bytes.size() != size) return std::nullopt;
    return contents;
}
