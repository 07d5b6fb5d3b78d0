// The movie screen: a queue of movies that play one after the other, can be skipped, and give the screen back.
#include <gtest/gtest.h>

#include <SDL_events.h>
#include <SDL_keycode.h>

#include "foundation/options.h"
#include "screens/front/movie_screen.h"
#include "support/game/test_game.h"
#include "support/screen.h"
#include "video/image.h"
#include "video/res_webm.h"
#include "video/vid_mode.h"
#include "writers/webm_writer.h"

namespace {

constexpr uint32_t RED = 0x000000FF;
constexpr uint32_t GREEN = 0x0000FF00;

// Ten pictures a second, all of one colour.
Bytes SolidMovie(int pictures, uint32_t color) {
    MovieSource movie{.size = {32, 32}, .picturesPerSecond = 10};
    movie.pictures.assign(pictures, std::vector<uint32_t>(32 * 32, color | 0xFF000000));
    return WriteWebm(movie);
}

class MovieScreen : public testing::Test {
protected:
    void SetUp() override {
        game.AddResource("first.wbm", SolidMovie(30, RED));
        game.AddResource("second.wbm", SolidMovie(3, GREEN));
        game.AddResource("mvesnd.2da", "2DA V1.0\n*\nOVERRIDE SOUND_OVERRIDE\nREPLACED SECOND *\n");
    }

    CTavoshProjector& Projector() const { return *game.App().GetEngineProjector(); }
    bool Playing() const { return game.App().IsActive(Screen::Projector); }
    CString Shown() const {
        const CResWebm* movie = Projector().GetCurrentMovie();
        return movie ? movie->GetResRef().GetResRefStr() : CString();
    }
    static bool Recorded(const char* movie) { return TQGetPrivateProfileInt("MOVIES", movie, 0) == 1; }
    // The middle of the screen, where the movie is.
    uint32_t Middle() const {
        const CRect screen = CVidMode::GetScreenRect();
        return game.App().GetVideoMode()->ReadScreen().At(screen.Width() / 2, screen.Height() / 2) & RGB_MASK;
    }

    TestGame game;
};

TEST_F(MovieScreen, AQueueIsPlayedSkippedByEscapeAndTheScreenReturns) {
    game.Start();
    CTavoshEngine* before = game.App().GetActiveEngine();
    Projector().PlayMovie("FIRST");
    // Gone from the installation: the queue goes on without it, and does not wait for a key with nothing shown.
    Projector().PlayMovieNext("MISSING");
    Projector().PlayMovieNext("SECOND");
    ASSERT_TRUE(Playing());
    EXPECT_EQ(Shown(), "FIRST");

    game.Step(3);
    EXPECT_EQ(Shown(), "FIRST");
    EXPECT_GT(Projector().GetCurrentMovie()->GetFrame(), 0);

    TestGame::PressKey(SDLK_ESCAPE);
    EXPECT_TRUE(game.StepUntil([&] { return Shown() == "SECOND"; }, 3));
    // The second plays out by itself, and then the screen from before is back, with its pointer.
    EXPECT_TRUE(game.StepUntil([&] { return !Playing(); }, 100));
    EXPECT_EQ(game.App().GetActiveEngine(), before);
    EXPECT_TRUE(game.App().GetVideoMode()->m_pointerVisible);
    EXPECT_FALSE(game.App().m_bMoviePlaying);
    EXPECT_TRUE(Recorded("FIRST"));
    EXPECT_TRUE(Recorded("SECOND"));
    EXPECT_FALSE(Recorded("MISSING"));
}

TEST_F(MovieScreen, AClickEndsOnlyTheCurrentMovie) {
    game.Start();
    Projector().PlayMovie("FIRST");
    Projector().PlayMovieNext("SECOND");
    game.Step();
    game.Click({10, 10});
    EXPECT_TRUE(game.StepUntil([&] { return Shown() == "SECOND"; }, 3));
    EXPECT_TRUE(Playing());
}

// The quit is the application's to carry out, so the screen passes it on, and leaves nothing to play meanwhile.
TEST_F(MovieScreen, QuittingDropsTheRestOfTheQueueAndGivesTheScreenBack) {
    game.Start();
    CTavoshEngine* before = game.App().GetActiveEngine();
    Projector().PlayMovie("FIRST");
    Projector().PlayMovieNext("SECOND");
    game.Step();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(Projector().OnEvent(&quit));
    EXPECT_TRUE(Projector().GetQueue().empty());
    EXPECT_TRUE(game.StepUntil([&] { return !Playing(); }, 3));
    EXPECT_EQ(game.App().GetActiveEngine(), before);
}

TEST_F(MovieScreen, TheTableMayPlayAnotherMovieUnderTheNameAsked) {
    game.Start();
    Projector().PlayMovie("REPLACED");
    EXPECT_EQ(Shown(), "SECOND");
    EXPECT_TRUE(Recorded("REPLACED"));
    EXPECT_FALSE(Recorded("SECOND"));
    game.Step(2);
    EXPECT_TRUE(IsColor(Middle(), GREEN, 4));
}

TEST_F(MovieScreen, LogosAndCreditsAreRecordedByTheirRules) {
    game.AddResource("ovklogo.wbm", SolidMovie(1, RED));
    game.AddResource("credits.wbm", SolidMovie(1, RED));
    game.Start();
    Projector().PlayMovie("OVKLOGO");
    Projector().PlayMovie("CREDITS");
    EXPECT_TRUE(Recorded("OVKLOGO"));
    EXPECT_TRUE(Recorded("ZOVUZERE"));
    EXPECT_FALSE(Recorded("CREDITS"));
}

TEST_F(MovieScreen, WithMoviesSwitchedOffNothingPlaysButTheQueueStillFills) {
    game.SetOption("Program Options", "Disable Movies", "1");
    game.Start();
    Projector().PlayMovie("FIRST");
    EXPECT_FALSE(Playing());
    Projector().PlayMovieNext("SECOND");
    EXPECT_EQ(Projector().GetQueue().size(), 1u);
}

TEST_F(MovieScreen, AMissingFirstMovieLeavesTheScreenAsItWas) {
    game.Start();
    CTavoshEngine* before = game.App().GetActiveEngine();
    Projector().PlayMovie("MISSING");
    EXPECT_EQ(game.App().GetActiveEngine(), before);
    EXPECT_TRUE(game.App().GetVideoMode()->m_pointerVisible);
}

TEST(MovieFit, KeepsTheShapeInTheMiddle) {
    const struct {
        CSize screen, movie;
        CRect expected;
    } cases[] = {
        {{1920, 1080}, {640, 480}, {240, 0, 1680, 1080}},
        {{1024, 768}, {640, 360}, {0, 96, 1024, 672}},
        {{800, 600}, {800, 600}, {0, 0, 800, 600}},
    };
    for (const auto& c : cases) EXPECT_EQ(FitMovie(c.screen, c.movie), c.expected) << c.movie.cx << " x " << c.movie.cy;
}

}  // namespace
