// What the tests of the images share: a screen, resources served from memory, and a few pictures.
#pragma once

#include "res/dimm.h"
#include "support/screen.h"
#include "video/draw.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"

inline constexpr uint32_t RED = Rgb(255, 0, 0);
inline constexpr uint32_t LIME = Rgb(0, 247, 0);  // pure green is the colour key
inline constexpr uint32_t BLUE = Rgb(0, 0, 255);
inline constexpr uint32_t WHITE = Rgb(255, 255, 255);
inline constexpr uint32_t GREY = Rgb(100, 100, 100);

// Red, lime, blue and white quarters, in reading order.
inline Canvas Quarters(int width, int height) {
    Canvas canvas(width, height, WHITE);
    canvas.Rect({0, 0, width / 2, height / 2}, RED).Rect({width / 2, 0, width, height / 2}, LIME);
    return canvas.Rect({0, height / 2, width / 2, height}, BLUE);
}

inline Bytes OneFrame(Image image, CPoint center = {}, std::optional<FilePalette> palette = {}) {
    return WriteBam({.frames = {{std::move(image), center}}, .palette = palette});
}

class ImageResources : public testing::Test {
protected:
    ~ImageResources() override { dimmShutdown(); }

    static CResRef Serve(const CResRef& name, int type, const Bytes& bytes) {
        dimmServiceFromMemory(name, type, bytes);
        return name;
    }
    static void Serve(const std::vector<PageSet::File>& pages) {
        for (const PageSet::File& page : pages) Serve(page.name, RES_PVRZ, page.bytes);
    }
};

class ImageDrawing : public ImageResources {
protected:
    TestScreen screen;
    const CRect everywhere = CVidMode::GetScreenRect();
};
