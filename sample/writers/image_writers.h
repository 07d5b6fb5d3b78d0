// Writers of the image files. EncodePng and EncodeBmp (24 bits) are the engine's own, in video/image.h.
#pragma once

#include <optional>
#include <vector>

#include "res/res_ref.h"
#include "video/image.h"
#include "video/res_pvr.h"
#include "writers/quantize.h"

struct ArtFrame {
    Image image;
    CPoint center;
};

struct AnimationArt {
    std::vector<ArtFrame> frames;
    std::vector<std::vector<uint16_t>> sequences;  // frame numbers; none means one sequence of all frames
    std::optional<FilePalette> palette;            // InkPalette() for a figure; else chosen from the frames
    bool runs = true;
    // The frames are painted in the inks of InkPalette(), and each ink keeps its entry, whatever colour `palette` gives
    // it there: a figure's files that keep their own colours are its inks dyed.
    bool inked = false;

    // Appends the frames, and a sequence of them.
    void AddSequence(std::vector<ArtFrame> sequence);
};

// Texture pages, filled by the writers of the paged formats. Write them out once those are all done.
class PageSet {
public:
    explicit PageSet(int format = CResPVR::FORMAT_DXT5, int side = 512, uint32_t firstNumber = 0)
        : m_format(format), m_side(side), m_firstNumber(firstNumber) {}

    // An image larger than a page is cut into several blocks.
    std::vector<PageBlock> Add(const Image& image);

    struct File {
        CResRef name;
        Bytes bytes;
    };
    // Under the names by which mosaics and animations look for them, or those of a tile set.
    std::vector<File> Write() const;
    std::vector<File> WriteForTileSet(const CResRef& tileSet) const;

private:
    PageBlock Place(CSize size);

    int m_format = 0;
    int m_side = 0;
    uint32_t m_firstNumber = 0;
    std::vector<Image> m_pages;
    CPoint m_next;
    int m_rowHeight = 0;
};

Bytes WriteBam(const AnimationArt& art);
Bytes WritePagedBam(const AnimationArt& art, PageSet& pages);
Bytes WriteMosaic(const Image& image);
Bytes WritePagedMosaic(const Image& image, PageSet& pages);
// The compressed form of a BAM or MOS file.
Bytes CompressImageFile(ByteSpan file);

// Row by row; tiles that overhang the picture are filled up with transparency.
std::vector<Image> CutIntoTiles(const Image& image);
Bytes WriteTileSet(const std::vector<Image>& tiles);
Bytes WritePagedTileSet(const std::vector<Image>& tiles, PageSet& pages);

// DXT1 comes out opaque.
Bytes WritePvrz(const Image& image, int format);
// The picture is painted in range inks.
Bytes WritePlt(const Image& image);
// `indices` has a byte for each pixel, top row first; `bitCount` is 1, 4 or 8.
Bytes WriteIndexedBmp(CSize size, ByteSpan indices, std::span<const tagRGBQUAD> colors, uint16_t bitCount);
