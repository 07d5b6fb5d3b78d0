// The two headers of a BMP file, as one record.
#pragma once

#include "foundation/bytes.h"
#include "foundation/string.h"

struct BmpHeader {
    static constexpr uint32_t FILE_HEADER_SIZE = 14;
    static constexpr uint32_t INFO_SIZE = 40;
    static constexpr uint32_t BIT_FIELDS = 3;

    FixedString<2> signature = "BM";
    uint32_t fileSize = 0;
    uint32_t pixelOffset = 0;
    uint32_t infoSize = INFO_SIZE;
    int32_t width = 0;
    int32_t height = 0;  // negative when the top row comes first
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t colorCount = 0;  // 0: as many as the bits allow

    // Rows are padded to four bytes.
    uint32_t Pitch() const { return (uint32_t(width) * bitCount + 31) / 32 * 4; }

    // For writing, once the size, the bits and the number of colours are set.
    void SetOffsets() {
        pixelOffset = FILE_HEADER_SIZE + INFO_SIZE + 4 * colorCount;
        fileSize = pixelOffset + Pitch() * uint32_t(height);
    }

    static void Fields(auto& io, auto& self) {
        io(self.signature, self.fileSize, Padding{4}, self.pixelOffset, self.infoSize, self.width, self.height,
           self.planes, self.bitCount, self.compression, Padding{12}, self.colorCount, Padding{4});
    }
};
