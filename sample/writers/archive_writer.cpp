#include "writers/archive_writer.h"

#include <sys/stat.h>
#include <zlib.h>

#include "foundation/log.h"
#include "foundation/util.h"

namespace {

uint32_t SizeOf(const auto& container) { return static_cast<uint32_t>(container.size()); }

// Without the archive's own index, which only the key file holds.
std::vector<uint32_t> LocatorsIn(const BifContents& archive) {
    constexpr int TILE_SET_SHIFT = 14;
    std::vector<uint32_t> locators;
    uint32_t files = 0, tileSets = 0;
    for (const PackedResource& resource : archive.resources) {
        locators.push_back(resource.tileSize > 0 ? ++tileSets << TILE_SET_SHIFT : files++);
    }
    ENGINE_ASSERT(files <= BifContents::MOST_FILES && tileSets <= BifContents::MOST_TILE_SETS);
    return locators;
}

// zlib's stream without its two-byte header and its checksum.
Bytes Deflate(ByteSpan bytes) {
    const Bytes stream = CUtil::Compress(bytes);
    return {stream.begin() + 2, stream.end() - 4};
}

}  // namespace

Bytes WriteBif(const BifContents& archive) {
    constexpr uint32_t HEADER_SIZE = 20;
    const std::vector<uint32_t> locators = LocatorsIn(archive);

    ByteWriter data, files, tileSets;
    uint32_t tileSetCount = 0;
    for (size_t i = 0; i < locators.size(); ++i) {
        const auto& [name, type, bytes, tileSize] = archive.resources[i];
        const uint32_t offset = HEADER_SIZE + data.Position();
        data.WriteBytes(bytes);
        if (tileSize == 0) {
            files(locators[i], offset, SizeOf(bytes), type);
        } else {
            tileSets(locators[i], offset, SizeOf(bytes) / tileSize, tileSize, type);
            ++tileSetCount;
        }
    }

    ByteWriter out;
    out(FixedString<8>("BIF V1  "), SizeOf(locators) - tileSetCount, tileSetCount, HEADER_SIZE + data.Position());
    for (const ByteWriter* part : {&data, &files, &tileSets}) out.WriteBytes(part->Data());
    return out.Take();
}

Bytes WriteKeyFile(const std::vector<BifContents>& archives) {
    constexpr uint32_t HEADER_SIZE = 24;
    constexpr uint32_t BIF_ENTRY_SIZE = 12;
    constexpr int ARCHIVE_SHIFT = 20;
    const uint32_t namesOffset = HEADER_SIZE + SizeOf(archives) * BIF_ENTRY_SIZE;

    ByteWriter bifs, names, resources;
    uint32_t resourceCount = 0;
    for (uint32_t index = 0; index < archives.size(); ++index) {
        const BifContents& archive = archives[index];
        bifs(SizeOf(WriteBif(archive)), namesOffset + names.Position(),
             static_cast<uint16_t>(archive.path.GetLength() + 1), Padding{2});
        names(archive.path, '\0');

        const std::vector<uint32_t> locators = LocatorsIn(archive);
        for (size_t i = 0; i < locators.size(); ++i) {
            resources(archive.resources[i].name, As<uint16_t>(archive.resources[i].type),
                      index << ARCHIVE_SHIFT | locators[i]);
        }
        resourceCount += SizeOf(locators);
    }

    ByteWriter out;
    out(FixedString<8>("KEY V1  "), SizeOf(archives), resourceCount, HEADER_SIZE, namesOffset + names.Position());
    for (const ByteWriter* part : {&bifs, &names, &resources}) out.WriteBytes(part->Data());
    return out.Take();
}

Bytes WriteZip(const std::vector<ZipItem>& items) {
    constexpr uint16_t VERSION = 20;
    constexpr uint16_t MADE_ON_UNIX = 3 << 8 | VERSION;
    constexpr uint16_t FIRST_OF_JANUARY_1980 = 1 << 5 | 1;

    ByteWriter out, directory;
    for (const auto& [path, bytes, form] : items) {
        const Bytes packed = form == ZipItem::DEFLATED ? Deflate(bytes) : bytes;
        const uint16_t method = form == ZipItem::DEFLATED ? Z_DEFLATED : 0;
        const uint16_t mode = (form == ZipItem::LINK ? S_IFLNK : S_IFREG) | 0644;
        const auto checksum = static_cast<uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
        const Bytes shared =
            EncodeFields(VERSION, Padding{2}, method, Padding{2}, FIRST_OF_JANUARY_1980, checksum, SizeOf(packed),
                         SizeOf(bytes), static_cast<uint16_t>(path.GetLength()), Padding{2});

        directory(FixedString<4>("PK\1\2"), MADE_ON_UNIX, shared, Padding{8}, mode, out.Position(), path);
        out(FixedString<4>("PK\3\4"), shared, path);
        out.WriteBytes(packed);
    }

    const uint32_t directoryOffset = out.Position();
    const auto count = static_cast<uint16_t>(items.size());
    out.WriteBytes(directory.Data());
    out(FixedString<4>("PK\5\6"), Padding{4}, count, count, directory.Position(), directoryOffset, Padding{2});
    return out.Take();
}
