#include "video/res_cell.h"

#include <algorithm>
#include <numeric>

#include "video/palette.h"

namespace {

constexpr int MAX_FRAME_SIDE = 4096;
// Two bytes stand for a run of up to 256 pixels.
constexpr uint64_t MOST_PIXELS_A_BYTE = 128;

bool IsSoundFrame(const Animation& animation, const BamFrame& frame) {
    if (frame.size.cx > MAX_FRAME_SIDE || frame.size.cy > MAX_FRAME_SIDE) return false;
    if (animation.paged) return frame.FirstBlock() + frame.BlockCount() <= animation.blocks.size();

    const uint64_t pixels = uint64_t(frame.size.cx) * frame.size.cy;
    return pixels == 0 || ByteReader(animation.file.Span())
                              .Holds(frame.PixelOffset(), frame.HasRuns() ? pixels / MOST_PIXELS_A_BYTE : pixels);
}

uint32_t LookupEntriesUsed(const std::vector<BamSequence>& sequences) {
    uint32_t used = 0;
    for (const BamSequence& sequence : sequences) {
        if (sequence.length > 0) used = std::max<uint32_t>(used, sequence.first + sequence.length);
    }
    return used;
}

bool ReadV1(ByteReader& reader, Animation& animation) {
    const auto header = reader.Read<BamHeaderV1>();
    animation.clearIndex = header.clearIndex;
    reader.Seek(header.frameOffset);
    animation.frames = reader.ReadRecords<BamFrame>(header.frameCount);
    animation.sequences = reader.ReadRecords<BamSequence>(header.sequenceCount);
    animation.lookup = reader.ReadRecordsAt<uint16_t>(header.lookupOffset, LookupEntriesUsed(animation.sequences));
    return reader.Seek(header.paletteOffset) && reader(animation.palette);
}

bool ReadV2(ByteReader& reader, Animation& animation) {
    const auto header = reader.Read<BamHeaderV2>();
    animation.paged = true;
    animation.frames = reader.ReadRecordsAt<BamFrame>(header.frameOffset, header.frameCount);
    animation.sequences = reader.ReadRecordsAt<BamSequence>(header.sequenceOffset, header.sequenceCount);
    animation.blocks = reader.ReadRecordsAt<PageBlock>(header.blockOffset, header.blockCount);
    return reader.Ok() &&
           std::all_of(animation.blocks.begin(), animation.blocks.end(), std::mem_fn(&PageBlock::IsSound));
}

uint8_t RangeIndexOf(PltPixel pixel) {
    if (pixel.shade == PltPixel::CLEAR) return 0;
    if (pixel.range >= CVidPalette::NUM_RANGES) return CVidPalette::SHADOW_ENTRY;
    return uint8_t(CVidPalette::FIRST_RANGE_ENTRY + pixel.range * CVidPalette::RANGE_SIZE +
                   pixel.shade * CVidPalette::RANGE_SIZE / PltPixel::CLEAR);
}

}  // namespace

const BamFrame* Animation::FindFrame(size_t sequence, int frame) const {
    if (frame < 0 || frame >= SequenceLength(sequence)) return nullptr;
    size_t index = size_t(sequences[sequence].first) + frame;
    if (!paged) index = lookup[index];
    return index < frames.size() ? &frames[index] : nullptr;
}

// A frame's pixel data; none for a frame of no pixels, whose offset may point anywhere.
ByteSpan Animation::PixelData(const BamFrame& frame) const {
    const ByteSpan bytes = file.Span();
    return frame.PixelOffset() < bytes.size() ? bytes.subspan(frame.PixelOffset()) : ByteSpan();
}

// What a frame's data do not reach stays clear.
Bytes Animation::DecodeIndices(const BamFrame& frame) const {
    Bytes indices(size_t(frame.size.cx) * frame.size.cy, clearIndex);
    if (indices.empty()) return indices;
    const ByteSpan data = PixelData(frame);
    for (size_t from = 0, to = 0; from < data.size() && to < indices.size();) {
        const uint8_t index = indices[to++] = data[from++];
        if (index == clearIndex && frame.HasRuns() && from < data.size()) to += data[from++];
    }
    return indices;
}

namespace {

uint8_t HighestIndexOf(const Animation& animation) {
    uint8_t highest = 0;
    for (const BamFrame& frame : animation.frames) {
        const ByteSpan data = animation.PixelData(frame);
        const size_t pixels = size_t(frame.size.cx) * frame.size.cy;
        for (size_t from = 0, to = 0; from < data.size() && to < pixels;) {
            const uint8_t index = data[from++];
            highest = std::max(highest, index);
            ++to;
            if (index == animation.clearIndex && frame.HasRuns() && from < data.size()) to += data[from++];
        }
    }
    return highest;
}

}  // namespace

Image Animation::PaintBlocks(const BamFrame& frame) const {
    return PaintPageBlocks(std::span(blocks).subspan(frame.FirstBlock(), frame.BlockCount()), frame.size);
}

bool CResCell::Parse(std::span<uint8_t>) {
    auto animation = std::make_shared<Animation>();
    animation->file = UnpackImageFile(GetBytes());
    ByteReader reader(animation->file.Span());
    const std::string_view signature = reader.ReadText(SIGNATURE_SIZE);
    if (!(signature == BAM_V1 ? ReadV1(reader, *animation) : signature == BAM_V2 && ReadV2(reader, *animation))) {
        return false;
    }
    for (const BamFrame& frame : animation->frames) {
        if (!IsSoundFrame(*animation, frame)) return false;
    }
    if (!animation->paged) animation->highestIndex = HighestIndexOf(*animation);
    m_animation = std::move(animation);
    return true;
}

void CResCell::Dump() {
    m_animation.reset();
    CRes::Dump();
}

bool CResPLT::Parse(std::span<uint8_t> data) {
    ByteReader reader(data);
    if (reader.ReadText(SIGNATURE_SIZE) != PLT_V1) return false;
    const CSize size = reader.Read<PltHeader>().size;
    if (size.cx <= 0 || size.cy <= 0 || size.cx > MAX_FRAME_SIDE || size.cy > MAX_FRAME_SIDE) return false;
    const std::vector<PltPixel> pixels = reader.ReadRecords<PltPixel>(size.cx * size.cy);
    if (!reader.Ok()) return false;

    Bytes indices(pixels.size());
    for (int y = 0; y < size.cy; ++y) {
        const auto row = pixels.begin() + (size.cy - 1 - y) * size.cx;
        std::transform(row, row + size.cx, indices.begin() + y * size.cx, RangeIndexOf);
    }

    auto animation = std::make_shared<Animation>();
    animation->file = ResBytes(std::move(indices));
    animation->frames = {{size, {}, BamFrame::WITHOUT_RUNS}};
    animation->sequences = {{1, 0}};
    animation->lookup = {0};
    animation->highestIndex = HighestIndexOf(*animation);
    m_animation = std::move(animation);
    return true;
}
