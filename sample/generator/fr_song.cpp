// The ferryman's song, a movie that a script plays: four seconds of a dark river light with his tune beneath it, and
// what he sings shown over it when the player has subtitles on (`movies` in `data/ui/includes.lua`).
#include <cmath>
#include <numbers>

#include "generator/sample.h"
#include "writers/webm_writer.h"

namespace {

constexpr CSize MOVIE_SIZE{320, 240};
constexpr int PICTURES_PER_SECOND = 25;
constexpr int SECONDS = 4;
constexpr uint32_t RIVER = 0xFF502814;  // 0xAABBGGRR: a dark blue, under any letter's light

constexpr int SAMPLES_PER_SECOND = 22050;
constexpr double TUNE_HERTZ = 220.0;
constexpr double LOUDNESS = 6000.0;

Bytes FerrymansSong() {
    MovieSource movie{
        .size = MOVIE_SIZE, .picturesPerSecond = PICTURES_PER_SECOND, .samplesPerSecond = SAMPLES_PER_SECOND};
    const auto area = static_cast<size_t>(MOVIE_SIZE.cx * MOVIE_SIZE.cy);
    for (int picture = 0; picture < PICTURES_PER_SECOND * SECONDS; ++picture) movie.pictures.emplace_back(area, RIVER);
    for (int sample = 0; sample < SAMPLES_PER_SECOND * SECONDS; ++sample) {
        const double phase = 2 * std::numbers::pi * TUNE_HERTZ * sample / SAMPLES_PER_SECOND;
        movie.samples.push_back(static_cast<int16_t>(std::lround(LOUDNESS * std::sin(phase))));
    }
    return WriteWebm(movie);
}

}  // namespace

SAMPLE_TOPIC(FrSong) { sample.AddResource("frsong.wbm", FerrymansSong()); }
