// Animations: frames of palette indices (BAM version 1, PLT) or of page blocks (version 2), ordered in sequences.
#pragma once

#include <memory>
#include <vector>

#include "res/res.h"
#include "video/image_cache.h"
#include "video/image_formats.h"
#include "video/res_pvr.h"

struct Animation {
    ResBytes file;
    ImageFamily pictures{ImageKey::Unique()};
    std::vector<BamFrame> frames;
    std::vector<BamSequence> sequences;
    std::vector<uint16_t> lookup;
    FilePalette palette{};
    uint8_t clearIndex = 0;
    uint8_t highestIndex = 0;  // of any frame's pixels
    bool paged = false;
    std::vector<PageBlock> blocks;

    int SequenceLength(size_t sequence) const { return sequence < sequences.size() ? sequences[sequence].length : 0; }
    // Null where there is none: sequences may have gaps.
    const BamFrame* FindFrame(size_t sequence, int frame) const;

    ByteSpan PixelData(const BamFrame& frame) const;
    Bytes DecodeIndices(const BamFrame& frame) const;
    Image PaintBlocks(const BamFrame& frame) const;
};

class CResCell : public CRes {
public:
    static constexpr int TYPE = RES_BAM;

    // Null until demanded. Whoever shares it may go on using it after a Dump.
    const std::shared_ptr<const Animation>& GetAnimation() const { return m_animation; }
    // The file's own 256 colours.
    const tagRGBQUAD* GetColorTable() const { return m_animation ? m_animation->palette.data() : nullptr; }

    void Dump() override;

protected:
    bool Parse(std::span<uint8_t> data) override;

    std::shared_ptr<const Animation> m_animation;
};

// A picture in shades of the seven colour ranges, served as an animation of one frame for a range palette.
class CResPLT : public CResCell {
public:
    static constexpr int TYPE = RES_PLT;

protected:
    bool Parse(std::span<uint8_t> data) override;
};
