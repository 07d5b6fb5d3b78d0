// The records of BAM, MOS, TIS, PVR and PLT files, for the readers and the writers. docs/formats.md tells the whole.
#pragma once

#include <array>

#include "foundation/bytes.h"
#include "foundation/geometry.h"
#include "foundation/string.h"
#include "video/color.h"

using FilePalette = std::array<tagRGBQUAD, 256>;

inline constexpr size_t SIGNATURE_SIZE = 8;
inline constexpr std::string_view BAM_V1 = "BAM V1  ";
inline constexpr std::string_view BAM_V2 = "BAM V2  ";
inline constexpr std::string_view MOS_V1 = "MOS V1  ";
inline constexpr std::string_view MOS_V2 = "MOS V2  ";
inline constexpr std::string_view TIS_V1 = "TIS V1  ";
inline constexpr std::string_view PLT_V1 = "PLT V1  ";

// Each header follows its signature.

struct BamHeaderV1 {
    uint16_t frameCount = 0;
    uint8_t sequenceCount = 0;
    uint8_t clearIndex = 0;    // transparent, and the one index that is stored in runs
    uint32_t frameOffset = 0;  // the sequences follow the frames
    uint32_t paletteOffset = 0;
    uint32_t lookupOffset = 0;

    static void Fields(auto& io, auto& self) {
        io(self.frameCount, self.sequenceCount, self.clearIndex, self.frameOffset, self.paletteOffset,
           self.lookupOffset);
    }
};

struct BamHeaderV2 {
    uint32_t frameCount = 0;
    uint32_t sequenceCount = 0;
    uint32_t blockCount = 0;
    uint32_t frameOffset = 0;
    uint32_t sequenceOffset = 0;
    uint32_t blockOffset = 0;

    static void Fields(auto& io, auto& self) {
        io(self.frameCount, self.sequenceCount, self.blockCount, self.frameOffset, self.sequenceOffset,
           self.blockOffset);
    }
};

struct BamFrame {
    static constexpr uint32_t WITHOUT_RUNS = 0x80000000;

    CSize size;
    CPoint center;
    uint32_t data = 0;  // version 1: where the pixels are; version 2: the first block, and above it their number

    uint32_t PixelOffset() const { return data & ~WITHOUT_RUNS; }
    bool HasRuns() const { return !(data & WITHOUT_RUNS); }
    uint32_t FirstBlock() const { return data & 0xFFFF; }
    uint32_t BlockCount() const { return data >> 16; }

    static void Fields(auto& io, auto& self) {
        io(As<uint16_t>(self.size.cx), As<uint16_t>(self.size.cy), As<int16_t>(self.center.x),
           As<int16_t>(self.center.y), self.data);
    }
};

struct BamSequence {
    uint16_t length = 0;
    uint16_t first = 0;  // version 1: in the look-up table; version 2: among the frames

    static void Fields(auto& io, auto& self) { io(self.length, self.first); }
};

struct MosHeaderV1 {
    CSize size;
    uint16_t columns = 0;
    uint16_t rows = 0;
    uint32_t blockSide = 0;
    uint32_t paletteOffset = 0;  // a palette for each block, then an offset for each, then the pixels

    static void Fields(auto& io, auto& self) {
        io(As<uint16_t>(self.size.cx), As<uint16_t>(self.size.cy), self.columns, self.rows, self.blockSide,
           self.paletteOffset);
    }
};

struct MosHeaderV2 {
    CSize size;
    uint32_t blockCount = 0;
    uint32_t blockOffset = 0;

    static void Fields(auto& io, auto& self) { io(self.size, self.blockCount, self.blockOffset); }
};

struct TisHeader {
    uint32_t tileCount = 0;
    uint32_t entrySize = 0;
    uint32_t tileOffset = 0;
    uint32_t tileSide = 0;

    static void Fields(auto& io, auto& self) { io(self.tileCount, self.entrySize, self.tileOffset, self.tileSide); }
};

struct PageTile {
    int32_t page = -1;  // -1: all black
    CPoint corner;

    static void Fields(auto& io, auto& self) { io(self.page, self.corner); }
};

// The version 3 header of a PVR texture. Its first field is all the signature it has.
struct PvrHeader {
    static constexpr uint32_t VERSION_3 = 0x03525650;

    uint32_t version = VERSION_3;
    uint64_t format = 0;
    uint32_t height = 0;
    uint32_t width = 0;
    std::array<uint32_t, 4> counts{1, 1, 1, 1};  // depth, surfaces, faces and mipmaps; only the first of each is read
    uint32_t metadataSize = 0;

    static void Fields(auto& io, auto& self) {
        io(self.version, Padding{4}, self.format, Padding{8}, self.height, self.width, self.counts, self.metadataSize);
    }
};

// The pixels follow, bottom row first.
struct PltHeader {
    CSize size;

    static void Fields(auto& io, auto& self) { io(Padding{8}, self.size); }
};

struct PltPixel {
    static constexpr uint8_t CLEAR = 255;

    uint8_t shade = CLEAR;  // 0 the range's first colour, 254 its last
    uint8_t range = 0;      // above 6: shadow

    static void Fields(auto& io, auto& self) { io(self.shade, self.range); }
};
