// The sample's keys, as its scripts bind them when the options are read, and as a player may change them.
#include <gtest/gtest.h>

#include "screens/world/keys.h"
#include "support/game/test_game.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr int32_t PAGE_UP = 0x4000004B;

TEST(SampleKeys, TheScriptsBindTheWorldScreensKeysAndThePlayersOwnChoiceWins) {
    TestGame game;
    game.SetOption("Keymap", "Select All", "115");
    game.StartIn(SAMPLE_FOLDER);
    const KeyMap& map = Game().m_keyMap;
    EXPECT_EQ(map.keys[KEY_SELECT_ALL], 's');
    EXPECT_EQ(map.keys[KEY_ZOOM_IN], PAGE_UP);
    EXPECT_EQ(map.keys[KEY_PORTRAIT_FIRST], '1');
    EXPECT_EQ(map.keys[KEY_PORTRAIT_LAST], '6');
    EXPECT_EQ(map.keys[KEY_QUICK_LOAD], 'l');
    EXPECT_EQ(map.keys[KEY_PARTY_AI], 'a');
    EXPECT_TRUE(map.needsCtrl[KEY_QUICK_LOAD]);
    EXPECT_FALSE(map.needsCtrl[KEY_QUICK_SAVE]);
}

}  // namespace
