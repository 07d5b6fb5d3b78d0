// A picture in memory, and the two file kinds in which the engine writes one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "foundation/geometry.h"

// No picture from a file may be wider or higher.
inline constexpr int MAX_IMAGE_SIDE = 8192;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAABBGGRR, top row first

    Image() = default;
    Image(int width, int height, uint32_t fill = 0) { Reset(width, height, fill); }

    void Reset(int newWidth, int newHeight, uint32_t fill = 0) {
        width = newWidth;
        height = newHeight;
        pixels.assign(size_t(width) * size_t(height), fill);
    }

    bool IsEmpty() const { return pixels.empty(); }
    CSize Size() const { return {width, height}; }
    CRect Bounds() const { return {0, 0, width, height}; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint32_t* Row(int y) { return pixels.data() + size_t(y) * size_t(width); }
    const uint32_t* Row(int y) const { return pixels.data() + size_t(y) * size_t(width); }
    uint32_t& At(int x, int y) { return Row(y)[x]; }
    uint32_t At(int x, int y) const { return Row(y)[x]; }

    // Copies the part `source` of another image to `to`, as far as it lies inside both.
    void Copy(const Image& from, const CRect& source, CPoint to);
    // Transparent where `part` overhangs.
    Image Cropped(const CRect& part) const;
    // The part `source`, averaged or repeated to a new size.
    Image Resampled(const CRect& source, CSize size) const;
};

// `top` laid over `bottom`, both with straight alpha.
uint32_t BlendOver(uint32_t top, uint32_t bottom);

std::vector<uint8_t> EncodePng(const Image& image);
std::optional<Image> DecodePng(std::span<const uint8_t> file);
// 24 bits a pixel, as the pictures of a saved game are.
std::vector<uint8_t> EncodeBmp(const Image& image);
