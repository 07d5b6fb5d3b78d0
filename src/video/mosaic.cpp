#include "video/mosaic.h"

#include <algorithm>

#include "video/image_formats.h"

namespace {

bool DemandSize(CResPicture* picture, CSize& size) {
    const bool loaded = dimmDemand(picture) != nullptr;
    size = loaded ? picture->GetSize() : CSize();
    return loaded;
}

}  // namespace

bool CResMosaic::Parse(std::span<uint8_t>) {
    m_paletteBlocks.clear();
    m_pageBlocks.clear();
    m_file = UnpackImageFile(GetBytes());
    ByteReader reader(m_file.Span());
    const std::string_view signature = reader.ReadText(SIGNATURE_SIZE);
    return signature == MOS_V1 ? ParseV1(reader) : signature == MOS_V2 && ParseV2(reader);
}

bool CResMosaic::ParseV1(ByteReader& reader) {
    const auto header = reader.Read<MosHeaderV1>();
    if (!SetSize(header.size.cx, header.size.cy)) return false;
    if (header.blockSide == 0 || header.blockSide > MAX_IMAGE_SIDE) return false;
    const int side = int(header.blockSide);
    if (header.columns != (header.size.cx + side - 1) / side || header.rows != (header.size.cy + side - 1) / side) {
        return false;
    }

    const uint32_t count = uint32_t(header.columns) * header.rows;
    const uint32_t paletteSize = WireSize<FilePalette>();
    reader.Seek(header.paletteOffset);
    const ByteSpan palettes = reader.ReadBytes(uint64_t(count) * paletteSize);
    const std::vector<uint32_t> offsets = reader.ReadRecords<uint32_t>(count);
    const uint64_t pixels = reader.Position();

    for (size_t i = 0; i < offsets.size(); ++i) {
        const CPoint corner{int(i % header.columns) * side, int(i / header.columns) * side};
        const CRect place = CRect::FromSize(corner, {side, side}).Intersection(CRect::FromSize({}, header.size));
        reader.Seek(pixels + offsets[i]);
        m_paletteBlocks.push_back(
            {place, palettes.subspan(i * paletteSize, paletteSize), reader.ReadBytes(place.Width() * place.Height())});
    }
    return reader.Ok();
}

bool CResMosaic::ParseV2(ByteReader& reader) {
    const auto header = reader.Read<MosHeaderV2>();
    m_pageBlocks = reader.ReadRecordsAt<PageBlock>(header.blockOffset, header.blockCount);
    return reader.Ok() && SetSize(header.size.cx, header.size.cy) &&
           std::all_of(m_pageBlocks.begin(), m_pageBlocks.end(), std::mem_fn(&PageBlock::IsSound));
}

void CResMosaic::Dump() {
    m_paletteBlocks.clear();
    m_pageBlocks.clear();
    m_file = {};
    CResPicture::Dump();
}

Image CResMosaic::Paint() const {
    Image image = PaintPageBlocks(m_pageBlocks, GetSize());
    for (const PaletteBlock& block : m_paletteBlocks) {
        const auto palette = ByteReader(block.palette).Read<FilePalette>();
        const uint8_t* index = block.indices.data();
        for (int y = block.place.top; y < block.place.bottom; ++y) {
            for (int x = block.place.left; x < block.place.right; ++x) image.At(x, y) = PixelOfEntry(palette[*index++]);
        }
    }
    return image;
}

bool CVidMosaic::GetSize(CSize& size) const { return DemandSize(GetRes(), size); }

bool CVidMosaic::Render(int x, int y, const CRect& source, const CRect& clip, uint32_t flags) const {
    const CRect dest = CRect::FromSize({x, y}, flags & RENDER_SCALED ? clip.Size() : source.Size());
    return GetRes() && GetRes()->Draw(dest, source, clip, flags, GetDrawTint(flags));
}

void CVidDrawable::SetResRef(const CResRef& name) {
    CResPicture* picture = dimmGet<CResMosaic>(name);
    if (!picture) picture = dimmGet<CResPNG>(name);
    if (!picture) picture = dimmGet<CResPVR>(name);
    m_picture = picture ? std::static_pointer_cast<CResPicture>(picture->shared_from_this()) : nullptr;
}

bool CVidDrawable::GetSize(CSize& size) const { return DemandSize(m_picture.get(), size); }

bool CVidDrawable::Render(int x, int y, const CRect& dest, const CRect& clip, uint32_t flags, int alpha) const {
    CSize size;
    if (!GetSize(size)) return false;
    return m_picture->Draw(CRect::FromSize({x, y}, flags & RENDER_SCALED ? dest.Size() : size),
                           CRect::FromSize({}, size), clip, flags, GetDrawTint(flags), alpha);
}
