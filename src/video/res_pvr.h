// Texture pages (PVRZ): block-compressed sheets from which tiles, mosaics and animation frames are cut.
#pragma once

#include <span>

#include "foundation/bytes.h"
#include "video/draw.h"
#include "video/res_picture.h"

class CResPVR : public CResPicture {
public:
    static constexpr int TYPE = RES_PVRZ;
    static constexpr int FORMAT_DXT1 = 7;
    static constexpr int FORMAT_DXT3 = 9;
    static constexpr int FORMAT_DXT5 = 11;
    // Demanding one more dumps the page that has gone unused the longest.
    static constexpr size_t MAX_LOADED = 128;

    ~CResPVR() override;

    uint8_t* Demand() override;
    void Dump() override;

    int GetPixelFormat() const { return m_format; }
    void SetFilter(DrawFilter filter);
    // Demands the page and gives its handle for DrawBindTexture; 0 when it is broken.
    int GetTexture();

    Image Paint() const override;
    // Decodes the part `source` to `to` in `target`, as far as it lies inside both.
    void CopyTo(Image& target, CRect source, CPoint to) const;

protected:
    bool Parse(std::span<uint8_t> data) override;

private:
    void Unload();

    Bytes m_file;
    ByteSpan m_blocks;
    int m_format = 0;
    DrawFilter m_filter = DrawFilter::Linear;
    int m_texture = 0;
    uint64_t m_lastUse = 0;
};

// A piece of a version 2 animation frame or mosaic: a rectangle of the page "MOS" + four digits.
struct PageBlock {
    uint32_t page = 0;
    CPoint source;
    CSize size;
    CPoint target;

    static CResRef PageName(uint32_t page);
    bool IsSound() const;
    static void Fields(auto& io, auto& self) { io(self.page, self.source, self.size, self.target); }
};

// Transparent where a page is missing.
Image PaintPageBlocks(std::span<const PageBlock> blocks, CSize size);
