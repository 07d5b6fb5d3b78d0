#include "video/res_pvr.h"

#include <algorithm>
#include <array>

#include "foundation/util.h"
#include "res/dimm.h"
#include "video/dxt.h"
#include "video/image_formats.h"

namespace {

std::array<CResPVR*, CResPVR::MAX_LOADED> g_loaded{};
uint64_t g_uses = 0;

int BlocksAcross(int texels) { return (texels + DXT_SIDE - 1) / DXT_SIDE; }
size_t BlockBytes(int format) { return format == CResPVR::FORMAT_DXT1 ? 8 : 16; }

}  // namespace

CResPVR::~CResPVR() { Unload(); }

bool CResPVR::Parse(std::span<uint8_t> data) {
    ByteReader packed(data);
    const auto size = packed.Read<uint32_t>();
    std::optional<Bytes> file = CUtil::Uncompress(packed.ReadBytes(packed.Remaining()), size);
    if (!file) return false;

    ByteReader reader(*file);
    const auto header = reader.Read<PvrHeader>();
    if (header.version != PvrHeader::VERSION_3) return false;
    if (header.format != FORMAT_DXT1 && header.format != FORMAT_DXT3 && header.format != FORMAT_DXT5) return false;
    if (!SetSize(header.width, header.height)) return false;

    m_format = int(header.format);
    reader.Skip(header.metadataSize);
    const ByteSpan blocks =
        reader.ReadBytes(size_t(BlocksAcross(GetSize().cx)) * BlocksAcross(GetSize().cy) * BlockBytes(m_format));
    if (!reader.Ok()) return false;
    m_blocks = blocks;
    m_file = std::move(*file);

    const auto lastUse = [](const CResPVR* page) { return page ? page->m_lastUse : 0; };
    CResPVR*& slot =
        *std::min_element(g_loaded.begin(), g_loaded.end(), [&](auto* a, auto* b) { return lastUse(a) < lastUse(b); });
    dimmDump(slot);
    slot = this;
    return true;
}

uint8_t* CResPVR::Demand() {
    m_lastUse = ++g_uses;
    return CRes::Demand();
}

void CResPVR::Unload() {
    std::replace(g_loaded.begin(), g_loaded.end(), this, static_cast<CResPVR*>(nullptr));
    DrawDeleteTexture(std::exchange(m_texture, 0));
    m_blocks = {};
    m_file = Bytes();
}

void CResPVR::Dump() {
    Unload();
    CResPicture::Dump();
}

void CResPVR::SetFilter(DrawFilter filter) {
    if (std::exchange(m_filter, filter) != filter) DrawDeleteTexture(std::exchange(m_texture, 0));
}

// Decoded here rather than by the driver: not all have the extension, and software ones would decode at each fetch.
int CResPVR::GetTexture() {
    if (!Demand()) return 0;
    if (!DrawIsTexture(m_texture)) {
        m_texture = DrawGenTexture(m_filter);
        if (m_texture != 0) DrawSetTexture(m_texture, DrawFormat::Rgba, GetSize(), Paint().pixels.data());
    }
    return m_texture;
}

Image CResPVR::Paint() const {
    Image image(GetSize().cx, GetSize().cy);
    CopyTo(image, image.Bounds(), {});
    return image;
}

void CResPVR::CopyTo(Image& target, CRect source, CPoint to) const {
    if (m_blocks.empty()) return;
    const CPoint shift = to - source.TopLeft();
    source = source.Intersection(CRect::FromSize({}, GetSize())).Intersection(target.Bounds() - shift);
    const auto decode = m_format == FORMAT_DXT1 ? DecodeDxt1 : m_format == FORMAT_DXT3 ? DecodeDxt3 : DecodeDxt5;

    for (int row = source.top / DXT_SIDE; row < BlocksAcross(source.bottom); ++row) {
        for (int column = source.left / DXT_SIDE; column < BlocksAcross(source.right); ++column) {
            const size_t index = size_t(row) * BlocksAcross(GetSize().cx) + column;
            const DxtTexels texels = decode(ByteReader(m_blocks.subspan(index * BlockBytes(m_format))));
            const CRect block = CRect::FromSize({column * DXT_SIDE, row * DXT_SIDE}, {DXT_SIDE, DXT_SIDE});
            const CRect part = block.Intersection(source);
            for (int y = part.top; y < part.bottom; ++y) {
                std::copy_n(&texels[(y - block.top) * DXT_SIDE + part.left - block.left], part.Width(),
                            &target.At(part.left + shift.x, y + shift.y));
            }
        }
    }
}

CResRef PageBlock::PageName(uint32_t page) { return FormatString("MOS%04u", page); }

bool PageBlock::IsSound() const {
    const int32_t numbers[] = {source.x, source.y, size.cx, size.cy, target.x, target.y};
    return std::all_of(std::begin(numbers), std::end(numbers), [](int32_t n) { return n >= 0 && n <= MAX_IMAGE_SIDE; });
}

Image PaintPageBlocks(std::span<const PageBlock> blocks, CSize size) {
    Image image(size.cx, size.cy);
    for (const PageBlock& block : blocks) {
        auto* page = dimmGet<CResPVR>(PageBlock::PageName(block.page));
        if (dimmDemand(page)) page->CopyTo(image, CRect::FromSize(block.source, block.size), block.target);
    }
    return image;
}
