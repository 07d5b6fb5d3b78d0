#include "video/system_cursor.h"

#include <SDL.h>

#include <cmath>

#include "video/frame_picture.h"

namespace {

constexpr int MAX_CURSOR_SIDE = 256;

SDL_Cursor* MakeCursor(const FramePicture& picture, float scale) {
    const auto scaled = [&](int length) { return int(std::lround(float(length) * scale)); };

    // The hot spot must lie inside the picture.
    const CPoint center = picture.frame->center;
    const CRect part = CRect::FromSize({}, picture.frame->size).Union(CRect::FromSize(center, {1, 1}));
    const CSize size{scaled(part.Width()), scaled(part.Height())};
    if (std::min(size.cx, size.cy) < 1 || std::max(size.cx, size.cy) > MAX_CURSOR_SIDE) return nullptr;

    Image image = picture.Paint().Resampled(part, size);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), size.cx, size.cy, 32, size.cx * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, std::min(scaled(center.x - part.left), size.cx - 1),
                                               std::min(scaled(center.y - part.top), size.cy - 1));
    SDL_FreeSurface(surface);
    return cursor;
}

}  // namespace

SystemCursor::~SystemCursor() { SDL_FreeCursor(m_cursor); }

bool SystemCursor::Show(const FramePicture& picture, float scale) {
    const uint64_t key = picture.Key().With(std::bit_cast<uint32_t>(scale)).Hash();
    if (m_key != key) {
        m_key = key;
        SDL_Cursor* old = std::exchange(m_cursor, MakeCursor(picture, scale));
        if (m_cursor) SDL_SetCursor(m_cursor);
        SDL_FreeCursor(old);
    }
    SDL_ShowCursor(m_cursor ? SDL_ENABLE : SDL_DISABLE);
    return m_cursor != nullptr;
}

void SystemCursor::Hide() { SDL_ShowCursor(SDL_DISABLE); }
