// The splash sequence: its pictures, their time, cutting them short, and where it ends.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "screens/front/splash_screen.h"
#include "support/game/test_game.h"
#include "support/screen.h"
#include "video/color.h"
#include "video/image.h"
#include "video/vid_mode.h"
#include "writers/image_writers.h"

namespace {

constexpr uint32_t RED = 0x0000FF;
constexpr uint32_t BLUE = 0xFF0000;

Bytes SolidBitmap(uint32_t color) {
    const std::vector<uint8_t> indices(16 * 16, 0);
    const tagRGBQUAD colors[] = {tagRGBQUAD::FromColor(color)};
    return WriteIndexedBmp({16, 16}, indices, colors, 8);
}

class SplashScreen : public testing::Test {
protected:
    void Start(std::string_view defaultValue) {
        game.AddResource("red.bmp", SolidBitmap(RED));
        game.AddResource("blue.bmp", SolidBitmap(BLUE));
        game.AddResource("splashsc.2da", FormatString("2DA V1.0\n%.*s\nPICTURE FRAMES\nA RED 600\nB BLUE 5\n",
                                                      int(defaultValue.size()), defaultValue.data())
                                             .View());
        game.Start();
        before = game.App().GetActiveEngine();
        before->SelectEngine(&Splash());
    }
    CScreenAI& Splash() const { return *game.App().GetEngineSplash(); }
    uint32_t Middle() const {
        const CRect screen = CVidMode::GetScreenRect();
        return game.App().GetVideoMode()->ReadScreen().At(screen.Width() / 2, screen.Height() / 2) & RGB_MASK;
    }

    TestGame game;
    CTavoshEngine* before = nullptr;
};

TEST_F(SplashScreen, ShowsEachPictureOnEveryFrameAndCutsTheFirstOnlyLate) {
    Start("*END");
    for (int frame = 0; frame < 6; ++frame) {
        game.Step();
        EXPECT_TRUE(IsColor(Middle(), RED)) << frame;
    }
    TestGame::PressKey(SDLK_ESCAPE);  // 600 frames were to run: too early to cut
    game.Step(2);
    EXPECT_EQ(Splash().GetRow(), 0);

    ASSERT_TRUE(game.StepUntil([&] { return Splash().GetFramesLeft() < CScreenAI::UNCUTTABLE_FRAMES; }, 200));
    TestGame::PressKey(SDLK_ESCAPE);
    game.Step(2);
    EXPECT_EQ(Splash().GetRow(), 1);
    EXPECT_TRUE(IsColor(Middle(), BLUE));
    // The last row runs out, and the table's default ends the program.
    EXPECT_TRUE(game.StepUntil([&] { return game.App().IsShuttingDown(); }, 20));
}

TEST_F(SplashScreen, AnotherDefaultGoesBackAndTheNextRunTakesTheLaterTable) {
    Start("*");
    game.Step(3);
    TestGame::PressKey(SDLK_ESCAPE);
    EXPECT_EQ(Splash().GetRow(), 0);
    game.Click({10, 10});
    ASSERT_TRUE(game.StepUntil([&] { return game.App().GetActiveEngine() != &Splash(); }, 700));
    EXPECT_EQ(game.App().GetActiveEngine(), before);
    EXPECT_FALSE(game.App().IsShuttingDown());
    // A name is eight characters, so the later table is read from the first one's resource.
    EXPECT_EQ(Splash().GetTable().GetResRef(), CResRef(CScreenAI::LATER_TABLE));
    EXPECT_EQ(Splash().GetTable().GetHeight(), 2);
    EXPECT_EQ(Splash().GetRow(), CScreenAI::NO_ROW);
}

}  // namespace
