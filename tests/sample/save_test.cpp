// Saving and loading the sample game: what its areas and its store became comes back.
#include <gtest/gtest.h>

#include "foundation/files.h"
#include "foundation/options.h"
#include "screens/front/start_screen.h"
#include "support/game/test_game.h"
#include "ui/menu_stack.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/save_files.h"
#include "world/objects/door.h"
#include "world/rules/store.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr const char* SLOT = "000000007-In the cellar";

CGameDoor& CellarDoor(CGameArea& area) {
    return *FindObject<CGameDoor>(area.m_objectNames.FindKey("CELLDOOR")->m_nValue);
}

int32_t SwordsInStore() {
    const CStore store("FORDSHOP");
    for (int32_t entry = 0; entry < store.GetNumEntries(); ++entry) {
        if (store.GetItemId(entry) == CResRef("SWORD")) return static_cast<int32_t>(store.GetItemNumInStock(entry));
    }
    return 0;
}

TEST(SampleSave, AreasAndStoresComeBackAsTheyWereLeft) {
    TestGame game;
    game.StartIn(SAMPLE_FOLDER);
    Game().NewGame(false, false);

    CGameArea& cellar = *Game().LoadArea("CELLAR");
    Game().SetVisibleArea(cellar.m_id);
    Game().LoadArea("HAMLET");
    CGameDoor& door = CellarDoor(cellar);
    const bool wasOpen = door.IsOpen();
    door.ToggleDoor(CAIObjectType::NOONE, false);
    ASSERT_NE(door.IsOpen(), wasOpen);
    cellar.m_variables.SetKeyValue("RATS_KILLED", 4);

    CStore store("FORDSHOP");
    const int32_t swords = SwordsInStore();
    ASSERT_GT(swords, 0);
    for (int32_t entry = 0; entry < store.GetNumEntries(); ++entry) {
        if (store.GetItemId(entry) == CResRef("SWORD")) store.RemoveItem(entry, false);
    }
    store.Marshal();
    ASSERT_EQ(SwordsInStore(), swords - 1);

    Game().m_lifecycle.saveName = SLOT;
    ASSERT_TRUE(Game().SaveGame(true, false, true, false));
    Game().NewGame(false, false);
    EXPECT_EQ(SwordsInStore(), swords);
    EXPECT_EQ(Game().GetLoadedAreas().size(), 0u);

    Game().m_lifecycle.saveName = SLOT;
    ASSERT_TRUE(Game().LoadGame(true, false));
    CGameArea* loaded = Game().GetVisibleArea();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_resRef, CResRef("CELLAR"));
    EXPECT_NE(CellarDoor(*loaded).IsOpen(), wasOpen);
    EXPECT_EQ(loaded->m_variables.PeekValue("RATS_KILLED"), 4);
    EXPECT_EQ(SwordsInStore(), swords - 1);
    // The village is the master area, and so comes back with any game.
    ASSERT_NE(Game().m_pMasterArea, nullptr);
    EXPECT_EQ(Game().m_pMasterArea->m_resRef, CResRef("HAMLET"));
}

}  // namespace

namespace {

TEST(SampleSave, TheNextStartContinuesTheLastSaveAtItsGameTime) {
    constexpr uint32_t EVENING = 19 * CTimerWorld::TIMESCALE_MSEC_PER_HOUR + 321;
    TestGame game;
    game.StartIn(SAMPLE_FOLDER);
    Game().NewGame(false, false);
    Game().SetVisibleArea(Game().LoadArea("HAMLET")->m_id);
    Game().m_worldTime.m_gameTime = EVENING;
    Game().m_lifecycle.saveName = "000000003-At dusk";
    ASSERT_TRUE(Game().SaveGame(true, false, true, false));
    Game().FinishPendingSave();
    // As a player's quitting would.
    game.App().SaveOptions();
    SaveOptionFileIfChanged();

    game.StartIn(SAMPLE_FOLDER);
    CScreenStart& start = *game.App().GetEngineStart();
    ASSERT_TRUE(game.StepUntil([&] { return game.App().IsActive(Screen::Start) && uiIsMenuOnStack("START"); }));
    ASSERT_TRUE(start.HasGameToContinue());
    ASSERT_TRUE(start.OnContinueGame());
    ASSERT_TRUE(game.StepUntil([&] { return game.App().IsActive(Screen::World); }));
    EXPECT_EQ(Game().m_lifecycle.saveDisplayName, "At dusk");
    // The village is activated as the world shows it, which holds the clock back a tick.
    EXPECT_EQ(Game().m_worldTime.m_gameTime, EVENING - 1);
    ASSERT_NE(Game().GetVisibleArea(), nullptr);
    EXPECT_EQ(Game().GetVisibleArea()->m_resRef, CResRef("HAMLET"));
}

}  // namespace
