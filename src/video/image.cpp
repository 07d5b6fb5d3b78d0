#include "video/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "video/bmp_format.h"
#include "video/color.h"

namespace {

constexpr int RGBA_CHANNELS = 4;
constexpr std::string_view PNG_SIGNATURE = "\x89PNG\r\n\x1A\n";

// The library allocates whatever a chunk says it needs, before it looks whether the file holds that much.
bool ChunksFit(ByteSpan file) {
    constexpr uint64_t CHECKSUM_SIZE = 4;
    ByteReader reader = ByteReader(file).At(PNG_SIGNATURE.size());
    while (reader.Ok()) {
        const uint32_t length = __builtin_bswap32(reader.Read<uint32_t>());
        if (reader.ReadText(4) == "IEND") return true;
        reader.Skip(length + CHECKSUM_SIZE);
    }
    return false;
}

// Weighted by alpha, so that the colour of what is transparent does not bleed.
uint32_t Average(const Image& image, const CRect& part) {
    int64_t red = 0, green = 0, blue = 0, alpha = 0;
    for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x) {
            const uint32_t pixel = image.At(x, y);
            red += RedOf(pixel) * AlphaOf(pixel);
            green += GreenOf(pixel) * AlphaOf(pixel);
            blue += BlueOf(pixel) * AlphaOf(pixel);
            alpha += AlphaOf(pixel);
        }
    }
    if (alpha == 0) return 0;
    return MakeColor(int(red / alpha), int(green / alpha), int(blue / alpha),
                     int(alpha / (part.Width() * part.Height())));
}

}  // namespace

void Image::Copy(const Image& from, const CRect& source, CPoint to) {
    const CPoint shift = to - source.TopLeft();
    const CRect part = source.Intersection(from.Bounds()).Intersection(Bounds() - shift);
    for (int y = part.top; y < part.bottom; ++y) {
        std::copy_n(from.Row(y) + part.left, part.Width(), Row(y + shift.y) + part.left + shift.x);
    }
}

Image Image::Cropped(const CRect& part) const {
    Image cropped(part.Width(), part.Height());
    cropped.Copy(*this, part, {});
    return cropped;
}

Image Image::Resampled(const CRect& source, CSize size) const {
    Image result(size.cx, size.cy);
    const auto toX = [&](int x) { return source.left + int(int64_t(x) * source.Width() / size.cx); };
    const auto toY = [&](int y) { return source.top + int(int64_t(y) * source.Height() / size.cy); };
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            const CRect part{toX(x), toY(y), std::max(toX(x + 1), toX(x) + 1), std::max(toY(y + 1), toY(y) + 1)};
            result.At(x, y) = Average(*this, part.Intersection(Bounds()));
        }
    }
    return result;
}

uint32_t BlendOver(uint32_t top, uint32_t bottom) {
    if (AlphaOf(top) == 0) return bottom;
    if (AlphaOf(top) == 255 || AlphaOf(bottom) == 0) return top;
    const int alpha = AlphaOf(top) + ScaleLevel(AlphaOf(bottom), 255 - AlphaOf(top));
    return WithAlpha(MixColors(bottom, top, AlphaOf(top), alpha), alpha);
}

std::vector<uint8_t> EncodePng(const Image& image) {
    ByteWriter file;
    const auto write = [](void* writer, void* bytes, int size) {
        static_cast<ByteWriter*>(writer)->WriteBytes({static_cast<const uint8_t*>(bytes), size_t(size)});
    };
    if (!image.IsEmpty()) {
        stbi_write_png_to_func(write, &file, image.width, image.height, RGBA_CHANNELS, image.pixels.data(), 0);
    }
    return file.Take();
}

std::optional<Image> DecodePng(std::span<const uint8_t> file) {
    // The library reads many other kinds of file too, none of which is to be let near it.
    if (!AsText(file).starts_with(PNG_SIGNATURE) || file.size() > INT_MAX || !ChunksFit(file)) return std::nullopt;

    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(file.data(), int(file.size()), &width, &height, &channels)) return std::nullopt;
    if (width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE) return std::nullopt;

    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(file.data(), int(file.size()), &width, &height, &channels, RGBA_CHANNELS),
        stbi_image_free);
    if (!decoded) return std::nullopt;
    Image image(width, height);
    std::memcpy(image.pixels.data(), decoded.get(), image.pixels.size() * RGBA_CHANNELS);
    return image;
}

std::vector<uint8_t> EncodeBmp(const Image& image) {
    BmpHeader header{.width = image.width, .height = image.height, .bitCount = 24};
    header.SetOffsets();

    ByteWriter file;
    file(header);
    Bytes row(header.Pitch());
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            row[x * 3] = uint8_t(BlueOf(image.At(x, y)));
            row[x * 3 + 1] = uint8_t(GreenOf(image.At(x, y)));
            row[x * 3 + 2] = uint8_t(RedOf(image.At(x, y)));
        }
        file.WriteBytes(row);
    }
    return file.Take();
}
