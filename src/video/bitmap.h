// BMP files: portraits and pictures, and the maps and gradients that the game reads pixel by pixel.
#pragma once

#include <memory>
#include <vector>

#include "foundation/bytes.h"
#include "res/res_helper.h"
#include "video/res_picture.h"
#include "video/vid_image.h"

// Uncompressed, with 1, 4, 8, 24 or 32 bits a pixel. Row 0 is the top one.
class CResBitmap : public CResPicture {
public:
    static constexpr int TYPE = RES_BMP;

    // A bitmap of no name that its holder owns, such as a saved game's picture. Null when the file is broken.
    static std::shared_ptr<CResBitmap> FromFile(Bytes file);

    // Scripts hold bitmaps as light userdata. Null unless the handle is that of a bitmap that still exists.
    static CResBitmap* FromHandle(void* handle);

    CResBitmap();
    ~CResBitmap() override;

    bool DemandLoadedBitmap() { return Demand() != nullptr; }
    // The pixels stay for as long as the resource is loaded.
    void ReleaseLoadedBitmap() {}
    bool RenderScaled(const CRect& dest, const CRect& clip, uint32_t flags = 0, uint32_t tint = RGB_WHITE);

    // The rest holds once it is demanded. Bitmaps of more than 8 bits have no table.
    uint16_t GetBitCount() const { return m_bitCount; }
    const tagRGBQUAD* GetColorTable() const { return m_colors.empty() ? nullptr : m_colors.data(); }
    int GetColorCount() const { return int(m_colors.size()); }
    bool Contains(int x, int y) const { return CRect::FromSize({}, GetSize()).PtInRect({x, y}); }
    // The pixel must lie inside.
    uint8_t GetIndex(int x, int y) const;
    tagRGBQUAD GetColor(int x, int y) const;

    Image Paint() const override;
    void Dump() override;

protected:
    bool Parse(std::span<uint8_t> data) override;

private:
    const uint8_t* Row(int y) const;

    ByteSpan m_rows;
    size_t m_pitch = 0;
    bool m_topDown = false;
    uint16_t m_bitCount = 0;
    std::vector<tagRGBQUAD> m_colors;
};

// Each call demands the bitmap, and answers false or 0 without one or outside it.
class CVidBitmap : public CVidImage, public CResHelper<CResBitmap> {
public:
    CVidBitmap() = default;
    explicit CVidBitmap(const CResRef& name) : CResHelper(name) {}

    bool GetImageDimensions(CSize& size) const;
    uint16_t GetBitCount() const;
    const tagRGBQUAD* GetColorTable() const;
    int GetColorCount() const;

    bool GetPixelColor(tagRGBQUAD& color, int x, int y) const;
    // The palette index; a bitmap of more than 8 bits has none.
    bool GetPixelValue(uint8_t& value, int x, int y) const;
    uint8_t GetPixelValue(int x, int y) const;

    // (x, y) is the top left corner.
    bool Render(int x, int y, const CRect& clip, uint32_t flags = 0) const;
    bool RenderScaled(const CRect& dest, const CRect& clip, uint32_t flags = 0) const;
};
