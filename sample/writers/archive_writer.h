// Writers of key files, BIF archives and zip archives.
#pragma once

#include "foundation/bytes.h"
#include "res/res_ref.h"

struct PackedResource {
    CResRef name;
    int type = 0;
    Bytes bytes;
    uint32_t tileSize = 0;  // not 0 for a tile set, whose bytes are then its tiles alone
};

struct BifContents {
    static constexpr size_t MOST_FILES = 1 << 14;
    static constexpr size_t MOST_TILE_SETS = 63;

    CString path;
    std::vector<PackedResource> resources;
};

Bytes WriteBif(const BifContents& archive);
Bytes WriteKeyFile(const std::vector<BifContents>& archives);

struct ZipItem {
    enum Form { STORED, DEFLATED, LINK };

    CString path;  // written as it is, however wicked
    Bytes bytes;
    Form form = DEFLATED;
};

Bytes WriteZip(const std::vector<ZipItem>& items);
