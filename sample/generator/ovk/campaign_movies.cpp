// The campaign's movies that its rules play on the way into and out of the story's maze: a short darkening of a violet
// light, without sound, so that the game goes on a moment later.
#include "generator/sample.h"
#include "writers/webm_writer.h"

namespace {

constexpr CSize MOVIE_SIZE{64, 48};
constexpr int PICTURES = 38;  // a second and a half

// 0xAABBGGRR, the light dimmed by the share of the movie that has passed.
uint32_t Light(int picture, uint32_t red, uint32_t green, uint32_t blue) {
    const uint32_t left = static_cast<uint32_t>(PICTURES - picture);
    const auto dim = [&](uint32_t channel) { return channel * left / PICTURES; };
    return 0xFF000000u | dim(blue) << 16 | dim(green) << 8 | dim(red);
}

Bytes Darkening(uint32_t red, uint32_t green, uint32_t blue) {
    MovieSource movie{.size = MOVIE_SIZE};
    const auto area = static_cast<size_t>(MOVIE_SIZE.cx * MOVIE_SIZE.cy);
    for (int picture = 0; picture < PICTURES; ++picture)
        movie.pictures.emplace_back(area, Light(picture, red, green, blue));
    return WriteWebm(movie);
}

}  // namespace

GAME_TOPIC(ovk, Movies) {
    sample.AddResource("maze1.wbm", Darkening(150, 90, 220));
    sample.AddResource("maze2.wbm", Darkening(90, 150, 220));
}
