// The key file, which lists an installation's BIF archives and says in which of them each resource lies.
#pragma once

#include <optional>

#include "foundation/bytes.h"
#include "res/res_ref.h"

// A locator holds an archive's index in the key file, and either a tile set's index in that archive or a file's.
constexpr uint32_t ArchiveIndexOf(uint32_t locator) { return locator >> 20; }
constexpr uint32_t TileSetIndexOf(uint32_t locator) { return locator >> 14 & 0x3F; }  // from 1; 0 for a file
constexpr uint32_t FileIndexOf(uint32_t locator) { return locator & 0x3FFF; }

struct KeyResource {
    CResRef name;
    uint16_t type = 0;
    uint32_t locator = 0;

    static void Fields(auto& io, auto& self) { io(self.name, self.type, self.locator); }
};

struct KeyFile {
    // Paths with "/" between their names, as yet unchecked.
    std::vector<CString> archives;
    std::vector<KeyResource> resources;
};

std::optional<KeyFile> ReadKeyFile(ByteSpan bytes);
