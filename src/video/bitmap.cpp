#include "video/bitmap.h"

#include <cstdlib>
#include <unordered_set>

#include "video/bmp_format.h"
#include "video/draw.h"

namespace {

// Never destroyed: static holders may let go of their bitmaps after this file's statics have gone.
std::unordered_set<const void*>& LiveBitmaps() {
    static auto* bitmaps = new std::unordered_set<const void*>();
    return *bitmaps;
}

}  // namespace

CResBitmap::CResBitmap() { LiveBitmaps().insert(this); }

CResBitmap::~CResBitmap() { LiveBitmaps().erase(this); }

CResBitmap* CResBitmap::FromHandle(void* handle) {
    return LiveBitmaps().contains(handle) ? static_cast<CResBitmap*>(handle) : nullptr;
}

std::shared_ptr<CResBitmap> CResBitmap::FromFile(Bytes file) {
    auto bitmap = std::make_shared<CResBitmap>();
    dimmServiceFromMemory(bitmap.get(), std::move(file), false);
    return bitmap->Demand() ? bitmap : nullptr;
}

bool CResBitmap::Parse(std::span<uint8_t> data) {
    ByteReader reader(data);
    const auto header = reader.Read<BmpHeader>();
    const int bits = header.bitCount;
    if (header.signature != "BM" || header.infoSize < BmpHeader::INFO_SIZE) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    if (header.compression != 0 && !(bits == 32 && header.compression == BmpHeader::BIT_FIELDS)) return false;
    if (!SetSize(header.width, std::abs(int64_t(header.height)))) return false;

    const uint32_t mostColors = bits <= 8 ? 1u << bits : 0;
    const uint32_t colors = header.colorCount == 0 ? mostColors : std::min(header.colorCount, mostColors);
    m_colors = reader.ReadRecordsAt<tagRGBQUAD>(uint64_t(BmpHeader::FILE_HEADER_SIZE) + header.infoSize, colors);
    // Painters leave anything in the fourth byte, which our palettes read as alpha.
    for (tagRGBQUAD& color : m_colors) color.rgbReserved = 0;

    m_bitCount = header.bitCount;
    m_topDown = header.height < 0;
    m_pitch = header.Pitch();
    reader.Seek(header.pixelOffset);
    m_rows = reader.ReadBytes(uint64_t(m_pitch) * GetSize().cy);
    return reader.Ok();
}

void CResBitmap::Dump() {
    m_rows = {};
    m_bitCount = 0;
    m_colors.clear();
    CResPicture::Dump();
}

const uint8_t* CResBitmap::Row(int y) const { return &m_rows[m_pitch * (m_topDown ? y : GetSize().cy - 1 - y)]; }

uint8_t CResBitmap::GetIndex(int x, int y) const {
    if (m_bitCount > 8) return 0;
    const int bit = x * m_bitCount;
    return uint8_t(Row(y)[bit / 8] >> (8 - m_bitCount - bit % 8) & ((1 << m_bitCount) - 1));
}

tagRGBQUAD CResBitmap::GetColor(int x, int y) const {
    if (m_bitCount <= 8) {
        const size_t index = GetIndex(x, y);
        return index < m_colors.size() ? m_colors[index] : tagRGBQUAD();
    }
    const uint8_t* pixel = Row(y) + x * (m_bitCount / 8);
    return {pixel[0], pixel[1], pixel[2], 0};
}

Image CResBitmap::Paint() const {
    Image image(GetSize().cx, GetSize().cy);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) image.At(x, y) = GetColor(x, y).ToColor() | ALPHA_MASK;
    }
    return image;
}

bool CResBitmap::RenderScaled(const CRect& dest, const CRect& clip, uint32_t flags, uint32_t tint) {
    if (!Demand()) return false;
    const DrawStateScope scope;
    if (float(dest.Height()) * DrawGetPixelScale() > float(GetSize().cy)) DrawSetMaterial(DrawMaterial::Photo);
    return Draw(dest, CRect::FromSize({}, GetSize()), clip, flags, tint);
}

bool CVidBitmap::GetImageDimensions(CSize& size) const {
    const CResBitmap* bitmap = DemandRes();
    size = bitmap ? bitmap->GetSize() : CSize();
    return bitmap != nullptr;
}

uint16_t CVidBitmap::GetBitCount() const { return Demand() ? GetRes()->GetBitCount() : 0; }
const tagRGBQUAD* CVidBitmap::GetColorTable() const { return Demand() ? GetRes()->GetColorTable() : nullptr; }
int CVidBitmap::GetColorCount() const { return Demand() ? GetRes()->GetColorCount() : 0; }

bool CVidBitmap::GetPixelColor(tagRGBQUAD& color, int x, int y) const {
    const CResBitmap* bitmap = DemandRes();
    if (!bitmap || !bitmap->Contains(x, y)) return false;
    color = bitmap->GetColor(x, y);
    return true;
}

bool CVidBitmap::GetPixelValue(uint8_t& value, int x, int y) const {
    const CResBitmap* bitmap = DemandRes();
    if (!bitmap || bitmap->GetBitCount() > 8 || !bitmap->Contains(x, y)) return false;
    value = bitmap->GetIndex(x, y);
    return true;
}

uint8_t CVidBitmap::GetPixelValue(int x, int y) const {
    uint8_t value = 0;
    GetPixelValue(value, x, y);
    return value;
}

bool CVidBitmap::Render(int x, int y, const CRect& clip, uint32_t flags) const {
    CSize size;
    return GetImageDimensions(size) && RenderScaled(CRect::FromSize({x, y}, size), clip, flags);
}

bool CVidBitmap::RenderScaled(const CRect& dest, const CRect& clip, uint32_t flags) const {
    return GetRes() && GetRes()->RenderScaled(dest, clip, flags, GetDrawTint(flags));
}
