// The sample's menus as the engine reads them, and the look of the saved game that the title menu first offers.
#include <gtest/gtest.h>

#include "foundation/files.h"
#include "generator/first_start.h"
#include "support/environment.h"
#include "support/game/test_game.h"
#include "ui/menu_stack.h"
#include "video/bitmap.h"
#include "video/image.h"
#include "world/game/save_files.h"

namespace {

// An error in the menu text is only logged, and the menus after it in the same block are lost.
TEST(SampleMenus, AreReadWithoutAnErrorAndHoldEveryPanelOfTheWorld) {
    LogCapture log;
    TestGame game;
    game.StartIn(SAMPLE_FOLDER);
    for (const char* error : {"Invalid token in menu", "Error loading menu", "with inline lua", "Err:"})
        EXPECT_FALSE(log.Contains(error)) << error;
    for (const char* menu : {"WORLD_ACTIONBAR", "WORLD_CONTAINER", "WORLD_QUICKLOOT", "WORLD_PICKPARTY", "WORLD_DEATH",
                             "WORLD_COMBATLOG", "textflash", "cheatConsole"}) {
        EXPECT_NE(findMenu(menu), nullptr) << menu;
    }
}

// Taken of the view as it was saved: the party's part of the village, not the dark of a corner nobody has seen.
TEST(SampleFirstStart, ItsSaveShowsTheVillageInItsScreenshot) {
    const CString save = JoinPath(JoinPath(SAMPLE_FOLDER, FIRST_START_FOLDER), "save/000000001-Alder Ford");
    std::optional<Bytes> bytes = ReadFile(JoinPath(save, SaveFiles::SCREENSHOT));
    ASSERT_TRUE(bytes);
    const std::shared_ptr<CResBitmap> bitmap = CResBitmap::FromFile(std::move(*bytes));
    ASSERT_TRUE(bitmap);
    const Image picture = bitmap->Paint();
    ASSERT_FALSE(picture.IsEmpty());
    int lit = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t color = picture.At(x, y);
            const int brightness = int(color & 0xFF) + int(color >> 8 & 0xFF) + int(color >> 16 & 0xFF);
            if (brightness > 60) ++lit;
        }
    }
    EXPECT_GT(lit, picture.width * picture.height / 3);
}

}  // namespace
