// Resources that are one whole picture: the base of bitmaps, PNG files, mosaics and texture pages.
#pragma once

#include "res/res.h"
#include "video/color.h"
#include "video/image_cache.h"
#include "video/render_flags.h"

class CResPicture : public CRes {
public:
    // These two hold once the resource is demanded.
    CSize GetSize() const { return m_size; }
    virtual Image Paint() const = 0;

    // Demands the picture and stretches its part `source` over `dest`. False when it cannot be loaded.
    bool Draw(const CRect& dest, const CRect& source, const CRect& clip, uint32_t flags, uint32_t tint = RGB_WHITE,
              int alpha = RENDER_OPAQUE);

    void Dump() override;

protected:
    // For Parse. False for a size that no picture may have.
    bool SetSize(int64_t width, int64_t height);

private:
    CSize m_size;
    ImageFamily m_pictures;
};

class CResPNG : public CResPicture {
public:
    static constexpr int TYPE = RES_PNG;

    Image Paint() const override { return m_image; }
    void Dump() override;

protected:
    bool Parse(std::span<uint8_t> data) override;

private:
    Image m_image;
};

// A BAM or MOS file without its compression, which a "C" as the signature's fourth letter marks. Empty when broken.
ResBytes UnpackImageFile(const ResBytes& file);
