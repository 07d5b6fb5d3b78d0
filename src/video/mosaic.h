// Large still pictures: MOS files, and the drawable that shows a picture of whichever kind has the name.
#pragma once

#include <memory>
#include <vector>

#include "res/res_helper.h"
#include "video/res_pvr.h"
#include "video/vid_image.h"

class CResMosaic : public CResPicture {
public:
    static constexpr int TYPE = RES_MOS;

    int GetMosaicWidth() const { return GetSize().cx; }
    int GetMosaicHeight() const { return GetSize().cy; }

    Image Paint() const override;
    void Dump() override;

protected:
    bool Parse(std::span<uint8_t> data) override;

private:
    struct PaletteBlock {
        CRect place;
        ByteSpan palette;
        ByteSpan indices;
    };

    bool ParseV1(ByteReader& reader);
    bool ParseV2(ByteReader& reader);

    ResBytes m_file;
    std::vector<PaletteBlock> m_paletteBlocks;
    std::vector<PageBlock> m_pageBlocks;
};

class CVidMosaic : public CVidImage, public CResHelper<CResMosaic> {
public:
    CVidMosaic() = default;
    explicit CVidMosaic(const CResRef& name) : CResHelper(name) {}

    bool GetSize(CSize& size) const;
    // The part `source` with its corner at (x, y). With RENDER_SCALED it is stretched to the size of `clip`.
    bool Render(int x, int y, const CRect& source, const CRect& clip, uint32_t flags = 0) const;
};

// A mosaic, else a PNG file, else a texture page.
class CVidDrawable : public CVidImage {
public:
    CVidDrawable() = default;
    explicit CVidDrawable(const CResRef& name) { SetResRef(name); }

    void SetResRef(const CResRef& name);
    bool GetSize(CSize& size) const;
    // The whole picture with its corner at (x, y). With RENDER_SCALED it is stretched to the size of `dest`.
    bool Render(int x, int y, const CRect& dest, const CRect& clip, uint32_t flags, int alpha = RENDER_OPAQUE) const;

private:
    std::shared_ptr<CResPicture> m_picture;
};
