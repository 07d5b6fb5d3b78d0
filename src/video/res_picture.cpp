#include "video/res_picture.h"

#include "foundation/util.h"
#include "video/draw.h"
#include "video/vid_image.h"

bool CResPicture::SetSize(int64_t width, int64_t height) {
    if (width <= 0 || height <= 0 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE) return false;
    m_size = {int(width), int(height)};
    m_pictures.Renew();
    return true;
}

void CResPicture::Dump() {
    m_size = {};
    m_pictures.Drop();
    CRes::Dump();
}

bool CResPicture::Draw(const CRect& dest, const CRect& source, const CRect& clip, uint32_t flags, uint32_t tint,
                       int alpha) {
    if (!Demand()) return false;

    // A source that overhangs the picture would show its neighbours in the cache.
    const CRect inside = source.Intersection(CRect::FromSize({}, m_size));
    if (inside.IsRectEmpty() || !dest.Intersects(clip)) return true;
    const auto toX = [&](int x) { return dest.left + int(int64_t(x - source.left) * dest.Width() / source.Width()); };
    const auto toY = [&](int y) { return dest.top + int(int64_t(y - source.top) * dest.Height() / source.Height()); };

    const CachedImage image = GetCachedImage(m_pictures.Key(), [this] { return Paint(); });
    const DrawStateScope scope;
    DrawApplyRenderFlags(flags, tint, alpha);
    image.Draw({toX(inside.left), toY(inside.top), toX(inside.right), toY(inside.bottom)}, inside, clip);
    return true;
}

bool CResPNG::Parse(std::span<uint8_t> data) {
    std::optional<Image> image = DecodePng(data);
    if (!image) return false;
    m_image = std::move(*image);
    return SetSize(m_image.width, m_image.height);
}

void CResPNG::Dump() {
    m_image = {};
    CResPicture::Dump();
}

ResBytes UnpackImageFile(const ResBytes& file) {
    ByteReader reader(file.Span());
    if (!reader.ReadText(4).ends_with('C')) return file;
    reader.Skip(4);
    const auto size = reader.Read<uint32_t>();
    std::optional<Bytes> plain = CUtil::Uncompress(reader.ReadBytes(reader.Remaining()), size);
    return plain ? ResBytes(std::move(*plain)) : ResBytes();
}
