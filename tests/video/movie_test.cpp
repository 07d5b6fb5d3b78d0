#include <cmath>
#include <numbers>

#include "foundation/clock.h"
#include "support/damage.h"
#include "video/image_fixture.h"
#include "video/res_webm.h"
#include "writers/webm_writer.h"

namespace {

constexpr int CODEC_LOSS = 10;
constexpr int RATE = 22050;

// Ten pictures a second: quarters first, then ever brighter greys.
MovieSource Movie(int pictures, bool withTone = false) {
    MovieSource movie{.size = {32, 32}, .picturesPerSecond = 10, .pictures = {Quarters(32, 32).pixels}};
    for (int i = 1; i < pictures; ++i) movie.pictures.push_back(Image(32, 32, Rgb(12 * i, 12 * i, 12 * i)).pixels);
    for (int i = 0; withTone && i < RATE * pictures / 10; ++i) {
        movie.samples.push_back(int16_t(10000 * std::sin(2 * std::numbers::pi * 440 * i / RATE)));
    }
    return movie;
}

struct Recorder : MovieSpeaker {
    static inline std::vector<int16_t> heard;
    static inline float volume = 0;

    void Queue(std::span<const int16_t> samples) override { heard.insert(heard.end(), samples.begin(), samples.end()); }
    void SetVolume(float level) override { volume = level; }
};

class Movies : public ImageDrawing {
protected:
    Movies() {
        Recorder::heard.clear();
        CResWebm::SetSpeakerFactory(
            [](int, int) -> std::unique_ptr<MovieSpeaker> { return std::make_unique<Recorder>(); });
    }
    ~Movies() override { CResWebm::SetSpeakerFactory(nullptr); }

    static CResWebm& Open(const MovieSource& source) {
        CResWebm& movie = *dimmGet<CResWebm>(Serve("MOVIE", RES_WBM, WriteWebm(source)));
        EXPECT_TRUE(movie.Demand());
        movie.SetRenderRect({0, 0, 64, 64});
        return movie;
    }

    SteppedClock clock;
};

TEST_F(Movies, PlayByTheClockWithTheirSound) {
    CResWebm& movie = Open(Movie(20, true));
    movie.SetVolume(0.5f);
    clock.Advance(5000);
    EXPECT_EQ(movie.GetSize(), CSize(32, 32));

    for (int frame = 0; frame < 20; ++frame) {
        ASSERT_FALSE(movie.Complete());
        ASSERT_TRUE(movie.Update());
        EXPECT_FALSE(movie.Update());
        EXPECT_EQ(movie.GetFrame(), frame);
        movie.Render();
        EXPECT_TRUE(IsColor(screen.Pixel(16, 16), frame ? Rgb(12 * frame, 12 * frame, 12 * frame) : RED, CODEC_LOSS));
        EXPECT_TRUE(frame > 0 || IsColor(screen.Pixel(16, 48), BLUE, CODEC_LOSS));
        EXPECT_GE(int(Recorder::heard.size()), RATE * std::min(frame + 3, 19) / 10) << "the sound stays ahead";
        EXPECT_EQ(movie.GetFrameWaitTime(), 100);
        clock.Advance(100);
    }
    EXPECT_TRUE(movie.Complete());
    EXPECT_FALSE(movie.Update());

    int cycles = 0;
    for (int i = 1000; i < 1000 + RATE; ++i) cycles += Recorder::heard[i] < 0 && Recorder::heard[i + 1] >= 0;
    EXPECT_NEAR(cycles, 440, 1);
    EXPECT_NEAR(*std::max_element(Recorder::heard.begin(), Recorder::heard.end()), 10000, 1000);
    EXPECT_EQ(Recorder::volume, 0.5f);

    movie.Dump();
    EXPECT_EQ(movie.GetSize(), CSize());
    EXPECT_TRUE(movie.Demand() && movie.Update() && movie.GetFrame() == 0);
}

TEST_F(Movies, CatchUpLoopAndWaitWhileLeftAlone) {
    CResWebm& movie = Open(Movie(5));
    movie.SetLooping(true);
    const std::pair<int, int> steps[] = {{0, 0}, {350, 3}, {200, 0}, {60'000, 1}, {100, 2}};
    for (const auto& [milliseconds, frame] : steps) {
        clock.Advance(uint32_t(milliseconds));
        EXPECT_TRUE(movie.Update());
        EXPECT_EQ(movie.GetFrame(), frame);
        EXPECT_FALSE(movie.Complete());
    }
}

TEST_F(Movies, AlphaCountsOnlyWhenAskedFor) {
    const Canvas picture = Canvas(32, 32).Rect({0, 0, 16, 32}, Rgb(200, 0, 0, 128));
    CResWebm& movie = Open({.size = {32, 32}, .pictures = {picture.pixels, picture.pixels}, .withAlpha = true});
    const std::array<uint32_t, 3> cases[] = {
        {CResWebm::OPAQUE_MOVIE, Rgb(200, 0, 0), 0},
        {CResWebm::ALPHA_BLENDED, Rgb(150, 50, 50), GREY},
        {CResWebm::ALPHA_ADDED, Rgb(200, 100, 100), GREY},
    };
    for (const auto [transparency, left, right] : cases) {
        movie.Update();
        movie.SetTransparent(int(transparency));
        screen.Fill(GREY);
        movie.Render();
        EXPECT_TRUE(IsColor(screen.Pixel(12, 30), left, CODEC_LOSS)) << transparency;
        EXPECT_TRUE(IsColor(screen.Pixel(52, 30), right, CODEC_LOSS)) << transparency;
        clock.Advance(40);
    }
}

TEST_F(Movies, CanBeTiledAndGrey) {
    CResWebm& movie = Open(Movie(1));
    movie.Update();
    movie.SetTiling(1.0f / 32, -1.0f / 32);
    movie.Render();
    EXPECT_TRUE(IsColor(screen.Pixel(40, 40), BLUE, CODEC_LOSS));
    EXPECT_TRUE(IsColor(screen.Pixel(40, 56), RED, CODEC_LOSS));
    movie.SetGreyscale(true);
    movie.Render();
    EXPECT_TRUE(IsColor(screen.Pixel(40, 56), Rgb(76, 76, 76), CODEC_LOSS));
}

TEST_F(Movies, SurviveDamage) {
    MovieSource source = Movie(3, true);
    source.withAlpha = true;
    ExpectResourceSurvivesDamage<CResWebm>(WriteWebm(source), [&](CResWebm& movie) {
        movie.SetTransparent(CResWebm::ALPHA_BLENDED);
        for (int updates = 0; !movie.Complete(); clock.Advance(uint32_t(std::max(0, movie.GetFrameWaitTime())))) {
            ASSERT_LT(++updates, 100);
            movie.Update();
            movie.Render();
        }
    });
}

}  // namespace
