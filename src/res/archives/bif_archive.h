// A BIF archive: resources without names, which the key file points into.
#pragma once

#include "res/archives/file_region.h"
#include "res/res.h"

class BifArchive {
public:
    struct Contents {
        ResBytes bytes;
        CRes::TileLayout tiles;
    };

    // Nothing when the archive's tables do not fit in it.
    static std::optional<BifArchive> Open(FileRegion file);

    // Nothing when the archive has no such entry, or the entry points outside it.
    std::optional<Contents> Read(uint32_t locator) const;

private:
    struct FileEntry {
        uint32_t locator = 0;
        uint32_t offset = 0;
        uint32_t size = 0;
        uint32_t type = 0;

        static void Fields(auto& io, auto& self) { io(self.locator, self.offset, self.size, self.type); }
    };

    struct TileSetEntry {
        uint32_t locator = 0;
        uint32_t offset = 0;
        CRes::TileLayout tiles;
        uint32_t type = 0;

        static void Fields(auto& io, auto& self) {
            io(self.locator, self.offset, self.tiles.count, self.tiles.size, self.type);
        }
    };

    std::optional<Contents> ReadPart(uint64_t offset, uint64_t size, CRes::TileLayout tiles) const;

    FileRegion m_file;
    std::vector<FileEntry> m_files;
    std::vector<TileSetEntry> m_tileSets;
};
