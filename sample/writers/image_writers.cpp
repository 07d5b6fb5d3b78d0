#include "writers/image_writers.h"

#include <stb_dxt.h>

#include <algorithm>
#include <numeric>
#include <utility>

#include "foundation/util.h"
#include "video/bmp_format.h"
#include "video/dxt.h"
#include "video/palette.h"
#include "video/tile.h"

namespace {

constexpr int BLOCK_SIDE = CResTileSet::TILE_SIDE;

// A file whose header is written again at the end, when its offsets are known.
template <class Header>
struct ImageFile : ByteWriter {
    Header header;

    ImageFile(std::string_view signature, const Header& start) : header(start) {
        WriteText(signature);
        (*this)(header);
    }
    Bytes Finish() {
        Patch(SIGNATURE_SIZE, header);
        return Take();
    }
};

std::vector<CRect> Grid(CSize size, int side) {
    std::vector<CRect> cells;
    for (int y = 0; y < size.cy; y += side) {
        for (int x = 0; x < size.cx; x += side) cells.push_back(CRect::FromSize({x, y}, {side, side}));
    }
    return cells;
}

int RoundUpToDxt(int length) { return (length + DXT_SIDE - 1) / DXT_SIDE * DXT_SIDE; }

std::vector<std::vector<uint16_t>> SequencesOf(const AnimationArt& art) {
    if (!art.sequences.empty()) return art.sequences;
    std::vector<uint16_t> all(art.frames.size());
    std::iota(all.begin(), all.end(), 0);
    return {all};
}

std::vector<BamSequence> SequenceRecords(const std::vector<std::vector<uint16_t>>& sequences) {
    std::vector<BamSequence> records;
    for (const auto& sequence : sequences) {
        const int first = records.empty() ? 0 : records.back().first + records.back().length;
        records.push_back({uint16_t(sequence.size()), uint16_t(first)});
    }
    return records;
}

FilePalette PaletteOf(const AnimationArt& art) {
    if (art.palette) return *art.palette;
    std::vector<Image> images;
    for (const ArtFrame& frame : art.frames) images.push_back(frame.image);
    return ChoosePalette(images);
}

// A clear index is followed by the number of further ones.
Bytes WithRuns(const Bytes& indices) {
    Bytes packed;
    for (size_t i = 0; i < indices.size();) {
        packed.push_back(indices[i++]);
        if (packed.back() != 0) continue;
        uint8_t further = 0;
        for (; i < indices.size() && indices[i] == 0 && further < UINT8_MAX; ++i) ++further;
        packed.push_back(further);
    }
    return packed;
}

struct PalettedBlock {
    FilePalette palette;
    Bytes indices;

    explicit PalettedBlock(const Image& image)
        : palette(ChoosePalette({&image, 1})), indices(PaletteMatcher(palette).IndicesOf(image)) {}
};

void WriteDxtBlock(ByteWriter& file, const Image& block, int format) {
    if (format == CResPVR::FORMAT_DXT3) {
        uint64_t alphas = 0;
        for (size_t i = 0; i < block.pixels.size(); ++i) alphas |= uint64_t(AlphaOf(block.pixels[i]) >> 4) << 4 * i;
        file(alphas);
    }
    const bool withAlpha = format == CResPVR::FORMAT_DXT5;
    Image texels = block;
    for (uint32_t& texel : texels.pixels) texel |= withAlpha ? 0 : ALPHA_MASK;
    uint8_t packed[16];
    stb_compress_dxt_block(packed, reinterpret_cast<const uint8_t*>(texels.pixels.data()), withAlpha, STB_DXT_NORMAL);
    file.WriteBytes({packed, withAlpha ? 16u : 8u});
}

}  // namespace

void AnimationArt::AddSequence(std::vector<ArtFrame> sequence) {
    std::vector<uint16_t>& numbers = sequences.emplace_back();
    for (ArtFrame& frame : sequence) {
        numbers.push_back(uint16_t(frames.size()));
        frames.push_back(std::move(frame));
    }
}

// Pieces begin on whole DXT blocks, so that none shares its colours with a neighbour.
PageBlock PageSet::Place(CSize size) {
    if (m_next.x + size.cx > m_side) m_next = {0, m_next.y + std::exchange(m_rowHeight, 0)};
    if (m_pages.empty() || m_next.y + size.cy > m_side) {
        m_pages.emplace_back(m_side, m_side);
        m_next = {};
        m_rowHeight = 0;
    }
    const PageBlock block{m_firstNumber + uint32_t(m_pages.size()) - 1, m_next, size};
    m_next.x += RoundUpToDxt(size.cx);
    m_rowHeight = std::max(m_rowHeight, RoundUpToDxt(size.cy));
    return block;
}

std::vector<PageBlock> PageSet::Add(const Image& image) {
    std::vector<PageBlock> blocks;
    for (const CRect& cell : Grid(image.Size(), m_side)) {
        const CRect part = cell.Intersection(image.Bounds());
        PageBlock& block = blocks.emplace_back(Place(part.Size()));
        block.target = part.TopLeft();
        m_pages.back().Copy(image, part, block.source);
    }
    return blocks;
}

std::vector<PageSet::File> PageSet::Write() const {
    std::vector<File> files;
    for (const Image& page : m_pages) {
        files.push_back({PageBlock::PageName(m_firstNumber + uint32_t(files.size())), WritePvrz(page, m_format)});
    }
    return files;
}

std::vector<PageSet::File> PageSet::WriteForTileSet(const CResRef& tileSet) const {
    std::vector<File> files = Write();
    for (size_t i = 0; i < files.size(); ++i) files[i].name = CResTileSet::PageName(tileSet, int(m_firstNumber + i));
    return files;
}

Bytes WriteBam(const AnimationArt& art) {
    const auto sequences = SequencesOf(art);
    ImageFile<BamHeaderV1> file(BAM_V1, {uint16_t(art.frames.size()), uint8_t(sequences.size())});

    std::vector<BamFrame> frames(art.frames.size());
    file.header.frameOffset = file.Position();
    file(frames, SequenceRecords(sequences));
    file.header.paletteOffset = file.Position();
    const FilePalette palette = PaletteOf(art);
    file(palette);
    file.header.lookupOffset = file.Position();
    file(sequences);

    PaletteMatcher matcher(art.inked ? InkPalette() : palette);
    for (size_t i = 0; i < frames.size(); ++i) {
        const ArtFrame& frame = art.frames[i];
        frames[i] = {frame.image.Size(), frame.center, file.Position() | (art.runs ? 0 : BamFrame::WITHOUT_RUNS)};
        const Bytes indices = matcher.IndicesOf(frame.image);
        file.WriteBytes(art.runs ? WithRuns(indices) : indices);
    }
    file.Patch(file.header.frameOffset, frames);
    return file.Finish();
}

Bytes WritePagedBam(const AnimationArt& art, PageSet& pages) {
    std::vector<PageBlock> blocks;
    std::vector<BamFrame> placed;
    for (const ArtFrame& frame : art.frames) {
        const std::vector<PageBlock> own = pages.Add(frame.image);
        placed.push_back({frame.image.Size(), frame.center, uint32_t(own.size() << 16 | blocks.size())});
        blocks.insert(blocks.end(), own.begin(), own.end());
    }

    // This version has no look-up table, so a frame's record is repeated wherever a sequence shows it.
    const auto sequences = SequencesOf(art);
    std::vector<BamFrame> frames;
    for (const auto& sequence : sequences) {
        for (const uint16_t number : sequence) frames.push_back(placed.at(number));
    }

    ImageFile<BamHeaderV2> file(BAM_V2, {uint32_t(frames.size()), uint32_t(sequences.size()), uint32_t(blocks.size())});
    file.header.frameOffset = file.Position();
    file(frames);
    file.header.sequenceOffset = file.Position();
    file(SequenceRecords(sequences));
    file.header.blockOffset = file.Position();
    file(blocks);
    return file.Finish();
}

Bytes WriteMosaic(const Image& image) {
    std::vector<PalettedBlock> blocks;
    for (const CRect& cell : Grid(image.Size(), BLOCK_SIDE)) {
        blocks.emplace_back(image.Cropped(cell.Intersection(image.Bounds())));
    }

    const auto across = [](int length) { return uint16_t((length + BLOCK_SIDE - 1) / BLOCK_SIDE); };
    ImageFile<MosHeaderV1> file(MOS_V1, {image.Size(), across(image.width), across(image.height), BLOCK_SIDE});
    file.header.paletteOffset = file.Position();
    for (const PalettedBlock& block : blocks) file(block.palette);
    uint32_t offset = 0;
    for (const PalettedBlock& block : blocks) file(std::exchange(offset, offset + uint32_t(block.indices.size())));
    for (const PalettedBlock& block : blocks) file.WriteBytes(block.indices);
    return file.Finish();
}

Bytes WritePagedMosaic(const Image& image, PageSet& pages) {
    const std::vector<PageBlock> blocks = pages.Add(image);
    ImageFile<MosHeaderV2> file(MOS_V2, {image.Size(), uint32_t(blocks.size())});
    file.header.blockOffset = file.Position();
    file(blocks);
    return file.Finish();
}

Bytes CompressImageFile(ByteSpan file) {
    ByteWriter packed;
    packed.WriteBytes(file.first(SIGNATURE_SIZE));
    packed.Patch(3, 'C');
    packed(uint32_t(file.size()));
    packed.WriteBytes(CUtil::Compress(file));
    return packed.Take();
}

std::vector<Image> CutIntoTiles(const Image& image) {
    std::vector<Image> tiles;
    for (const CRect& cell : Grid(image.Size(), BLOCK_SIDE)) tiles.push_back(image.Cropped(cell));
    return tiles;
}

Bytes WriteTileSet(const std::vector<Image>& tiles) {
    ImageFile<TisHeader> file(TIS_V1, {uint32_t(tiles.size()), CResTileSet::PALETTE_ENTRY_SIZE, 0, BLOCK_SIDE});
    file.header.tileOffset = file.Position();
    for (const Image& tile : tiles) {
        const PalettedBlock block(tile);
        file(block.palette);
        file.WriteBytes(block.indices);
    }
    return file.Finish();
}

Bytes WritePagedTileSet(const std::vector<Image>& tiles, PageSet& pages) {
    ImageFile<TisHeader> file(TIS_V1, {uint32_t(tiles.size()), CResTileSet::PAGE_ENTRY_SIZE, 0, BLOCK_SIDE});
    file.header.tileOffset = file.Position();
    for (const Image& tile : tiles) {
        const std::vector<PageBlock> blocks = pages.Add(tile);
        file(blocks.empty() ? PageTile() : PageTile{int32_t(blocks[0].page), blocks[0].source});
    }
    return file.Finish();
}

Bytes WritePvrz(const Image& image, int format) {
    ByteWriter plain;
    plain(PvrHeader{.format = uint64_t(format), .height = uint32_t(image.height), .width = uint32_t(image.width)});
    for (const CRect& cell : Grid(image.Size(), DXT_SIDE)) WriteDxtBlock(plain, image.Cropped(cell), format);

    ByteWriter file;
    file(plain.Position());
    file.WriteBytes(CUtil::Compress(plain.Data(), 6));
    return file.Take();
}

Bytes WritePlt(const Image& image) {
    ImageFile<PltHeader> file(PLT_V1, {image.Size()});
    PaletteMatcher matcher(InkPalette());
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const int index = matcher.IndexOf(image.At(x, y));
            const auto [range, shade] = std::div(index - CVidPalette::FIRST_RANGE_ENTRY, CVidPalette::RANGE_SIZE);
            const auto middleOfShade = uint8_t((2 * shade + 1) * PltPixel::CLEAR / (2 * CVidPalette::RANGE_SIZE));
            const PltPixel dark{0, CVidPalette::NUM_RANGES};
            file(index == 0 ? PltPixel() : shade < 0 ? dark : PltPixel{middleOfShade, uint8_t(range)});
        }
    }
    return file.Finish();
}

Bytes WriteIndexedBmp(CSize size, ByteSpan indices, std::span<const tagRGBQUAD> colors, uint16_t bitCount) {
    BmpHeader header{.width = size.cx, .height = size.cy, .bitCount = bitCount, .colorCount = uint32_t(colors.size())};
    header.SetOffsets();

    ByteWriter file;
    file(header, colors);
    for (int y = size.cy - 1; y >= 0; --y) {
        Bytes row(header.Pitch());
        for (int x = 0, bit = 0; x < size.cx; ++x, bit += bitCount) {
            row[bit / 8] |= uint8_t(indices[size_t(y) * size.cx + x] << (8 - bitCount - bit % 8));
        }
        file.WriteBytes(row);
    }
    return file.Take();
}
