#include "world/rules/game_options.h"

#include <gtest/gtest.h>

#include "foundation/options.h"
#include "screens/view/cursor.h"
#include "support/game/session.h"
#include "support/game/test_game.h"
#include "world/game/game.h"
#include "world/rules/variable_hash.h"

TEST(GameOptions, MenuValuesAreConvertedBothWays) {
    TestGame game;
    game.Start();
    CGameOptions& options = Options();
    const struct {
        int category, id, value;
        const uint32_t& field;
        uint32_t stored;
        int shown;
    } cases[] = {
        {7, 2, 39, options.m_soundFXVolume, 100, 39},
        {7, 2, 1, options.m_soundFXVolume, 2, 0},
        {7, 4, 20, options.m_soundMusicVolume, 51, 20},
        {7, 10, 0, options.m_nCommandSoundsFrequency, 1, 1},
        {8, 1, 39, options.m_toolTips, 99, 39},
        {8, 2, -4, options.m_scrollSpeed, 0, 0},
        {8, 3, 39, options.m_nKeyBoardScrollAmount, 150, 39},
        {8, 8, 0, options.m_guiFeedBackLevel, 5, 4},
        {9, 14, 0, options.m_nEffectTextLevel, 0x1E, 0},
        {9, 14, 7, options.m_nEffectTextLevel, 0x3E, 32},
        {10, 34, 1, options.m_nAutoPauseState, 0x400, 0x400},
        {0, 0, 9, options.m_soundVoicesNo, 0, 0},
    };
    for (const auto& row : cases) {
        options.SetOption(row.id, row.value, row.category);
        EXPECT_EQ(row.field, row.stored) << row.category << '/' << row.id;
        EXPECT_EQ(options.GetOption(row.id, row.category), row.shown) << row.category << '/' << row.id;
    }
    for (int step = 0; step <= 50; ++step) {
        options.SetOption(23, step, CGameOptions::CATEGORY_DISPLAY);
        EXPECT_EQ(options.GetOption(23, CGameOptions::CATEGORY_DISPLAY), step);
    }
}

TEST(GameOptions, LoadHoldsValuesToTheirRangesAndSaveKeepsWhatScriptsWrote) {
    TestGame game;
    game.SetOption("Graphics", "Gamma", "500");
    game.SetOption("Game Options", "GUI Feedback Level", "9");
    game.SetOption("Game Options", "Difficulty Level", "4");
    game.SetOption("Game Options", "Memory Access", "0");
    // Out of its range, the density of area effects is the usual one, and not a width that the field cannot hold.
    game.SetOption("Game Options", "Area Effects Density", "65561");
    game.Start();
    EXPECT_EQ(Options().m_nGamma, 190);
    EXPECT_EQ(Options().m_nAreaEffectsDensity, 100);
    EXPECT_EQ(Options().m_guiFeedBackLevel, 5u);
    EXPECT_EQ(Options().m_nDifficultyMultiplier, 50);
    EXPECT_EQ(Options().m_gore, 0u);

    Options().m_soundFXVolume = 7;
    TQWritePrivateProfileInt("Game Options", "Always Run", 1);
    Game().SaveOptions();
    Options().m_soundFXVolume = 8;
    Game().LoadOptions();
    EXPECT_EQ(Options().m_soundFXVolume, 7u);
    EXPECT_TRUE(Options().m_bAlwaysRun);
    EXPECT_EQ(Options().GetDifficulty(), 4);
}

// The switch of synchronized updates belongs with the program's options; one stored with the game's is still heard.
TEST(GameOptions, SynchronizedUpdatesAreAProgramOptionThatHearsAnOlderPlace) {
    const struct {
        const char *program, *game;
        bool on;
    } cases[] = {{nullptr, nullptr, true}, {"0", nullptr, false}, {nullptr, "0", false}, {"1", "0", true}};
    for (const auto& test : cases) {
        TestGame game;
        if (test.program) game.SetOption("Program Options", "Synchronized AI Updates", test.program);
        if (test.game) game.SetOption("Game Options", "Synchronized AI Updates", test.game);
        game.Start();
        EXPECT_EQ(Options().m_bSynchronizedAIUpdates, test.on)
            << (test.program ? test.program : "-") << ' ' << (test.game ? test.game : "-");
    }
}

TEST(GameOptions, NightmareOutlastsTheSliderAndClientsCannotChoose) {
    TestGame game;
    game.Start();
    Options().SetDifficulty(CGameOptions::DIFFICULTY_STORY, true);
    EXPECT_EQ(Game().GetVariables().PeekValue("KV_STORY_MODE"), 1);
    Options().SetDifficulty(CGameOptions::DIFFICULTY_NIGHTMARE, true);
    Options().SetDifficulty(CGameOptions::DIFFICULTY_NORMAL, true);
    EXPECT_EQ(Options().GetDifficulty(true), 2);
    EXPECT_EQ(Options().m_nDifficultyMultiplier, 100);
    EXPECT_EQ(Options().GetDifficultyValue(), 7);
    EXPECT_EQ(Game().GetVariables().PeekValue("KV_STORY_MODE"), 0);

    PretendSession(1);
    Options().SetOption(12, 4, CGameOptions::CATEGORY_GAMEPLAY);
    EXPECT_EQ(Game().GetVariables().PeekValue("GameDifficulty"), 3);
}

TEST(InputMode, CutScenesHideTheCursorUntilTheLastOfThemEnds) {
    TestGame game;
    const CZorCursor& cursor = *game.Start().GetObjectCursor();
    const std::pair<uint32_t, bool> steps[] = {
        {CGameSave::MODE_CUTSCENE, false}, {CGameSave::MODE_CUTSCENE_LIGHT, false}, {CGameSave::MODE_NORMAL, true}};
    for (auto [mode, shown] : steps) {
        Game().m_gameSave.SetInputMode(mode);
        EXPECT_EQ(cursor.m_bInitialized, shown) << mode;
    }
}
