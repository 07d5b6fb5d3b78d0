// The save and load screens, and the list of saves that they hand to their menus.
#include <gtest/gtest.h>

#include "app/tavosh_mivrel.h"
#include "foundation/files.h"
#include "foundation/lua.h"
#include "res/tlk_table.h"
#include "screens/front/load_screen.h"
#include "screens/front/save_screen.h"
#include "screens/front/start_screen.h"
#include "screens/world/world_screen.h"
#include "support/game/test_objects.h"
#include "world/game/save_files.h"

namespace {

constexpr int32_t SCREEN_STAYS = 2;

class SaveAndLoadScreens : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        // A game that is played, as a new game or a load would have set it up.
        Game().m_lifecycle.initialized = true;
        PlaceMember(0);
        LuaRun("popups = 0  function popupInfo(text) popups = popups + 1 end");
    }

    static CScreenSave& SaveScreen() { return *g_pTavoshMivrel->GetEngineSave(); }
    static CScreenLoad& LoadScreen() { return *g_pTavoshMivrel->GetEngineLoad(); }

    // The names that `gameSaves.files` lists, in its order.
    static std::vector<CString> Listed() {
        LuaRun("listed = {} for i, save in ipairs(gameSaves.files) do listed[i] = save.fileName end "
               "listedCount = #listed");
        std::vector<CString> names;
        for (int i = 1; i <= LuaGetGlobal<int>("listedCount"); ++i) {
            LuaRun(FormatString("listedName = listed[%d]", i).View());
            names.push_back(LuaGetGlobal<CString>("listedName"));
        }
        return names;
    }
    static int Popups() { return LuaGetGlobal<int>("popups"); }
};

TEST_F(SaveAndLoadScreens, ANewSaveTakesTheNextNumberAndTheListShowsIt) {
    CScreenSave& screen = SaveScreen();
    screen.StartSave(SCREEN_STAYS);
    EXPECT_EQ(screen.m_nNumGameSlots, 1);  // the record of a new save alone
    EXPECT_TRUE(Listed().empty());
    LuaRun("described = gameSaves.currentGameInfo ~= nil");
    EXPECT_TRUE(LuaGetGlobal<bool>("described"));

    ASSERT_TRUE(screen.SaveGame(0, "At the well  "));
    // No table of its own names the slots here, so numbering starts above none.
    EXPECT_EQ(Listed(), std::vector<CString>{"000000001-At the well"});
    EXPECT_EQ(screen.m_nNumGameSlots, 2);

    ASSERT_TRUE(screen.SaveGame(1, "By the gate"));
    EXPECT_EQ(Listed(), (std::vector<CString>{"000000001-At the well", "000000002-By the gate"}));
}

TEST_F(SaveAndLoadScreens, AnOverwriteReplacesTheOldSaveOnlyOnceTheNewOneIsWritten) {
    CScreenSave& screen = SaveScreen();
    screen.StartSave(SCREEN_STAYS);
    ASSERT_TRUE(screen.SaveGame(0, "First"));
    Game().FinishPendingSave();

    FailNthFileOperation(2);
    EXPECT_FALSE(screen.SaveGame(0, "Second"));
    FailNthFileOperation(0);
    EXPECT_EQ(Popups(), 1);
    EXPECT_EQ(Listed(), std::vector<CString>{"000000001-First"});
    EXPECT_TRUE(Game().SaveGameExists("000000001-First", 0));

    ASSERT_TRUE(screen.SaveGame(0, "Second"));
    EXPECT_EQ(Listed(), std::vector<CString>{"000000001-Second"});
    EXPECT_FALSE(FolderExists("home:/save/000000001-First"));
}

TEST_F(SaveAndLoadScreens, WithoutAProtagonistTheListIsStillOfTheSavesThatAreThere) {
    CScreenSave& screen = SaveScreen();
    screen.StartSave(SCREEN_STAYS);
    ASSERT_TRUE(screen.SaveGame(0, "Old"));
    ASSERT_TRUE(screen.SaveGame(1, "Gone"));
    Game().FinishPendingSave();
    bool fromOverflow = false;
    ASSERT_TRUE(Game().RemoveCharacterFromParty(Game().GetCharacterId(0), fromOverflow));
    ASSERT_TRUE(RemovePath("home:/save/000000002-Gone"));

    screen.RefreshGameSlots();
    EXPECT_EQ(Listed(), std::vector<CString>{"000000001-Old"});
    EXPECT_EQ(screen.m_nNumGameSlots, 1);  // and no record for a new save
    LuaRun("described = gameSaves.currentGameInfo ~= nil");
    EXPECT_FALSE(LuaGetGlobal<bool>("described"));
}

TEST_F(SaveAndLoadScreens, AFailedSaveKeepsTheGameAndTheScreenInEveryMode) {
    for (const int32_t mode : {CScreenSave::MODE_BACK_TO_WORLD, CScreenSave::MODE_QUIT, CScreenSave::MODE_THEN_LOAD}) {
        SaveScreen().SelectEngine(&SaveScreen());
        SaveScreen().StartSave(mode);
        FailNthFileOperation(1);
        EXPECT_FALSE(SaveScreen().SaveGame(0, "Lost"));
        FailNthFileOperation(0);
        EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::Save)) << mode;
        EXPECT_FALSE(SaveScreen().m_bQuitAfterSave) << mode;
        EXPECT_EQ(Game().GetNumCharacters(), 1) << mode;
        EXPECT_TRUE(Listed().empty()) << mode;
    }
    EXPECT_EQ(Popups(), 3);
}

TEST_F(SaveAndLoadScreens, SavingBeforeALoadListsTheWholeSaveOnTheLoadScreen) {
    SaveScreen().SelectEngine(&SaveScreen());
    SaveScreen().StartSave(CScreenSave::MODE_THEN_LOAD);
    ASSERT_TRUE(SaveScreen().SaveGame(0, "Before the cellar"));
    EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::Load));
    EXPECT_EQ(LoadScreen().m_nEngineState, CScreenLoad::MODE_IN_GAME);
    EXPECT_EQ(Game().GetNumCharacters(), 0);
    EXPECT_EQ(Listed(), std::vector<CString>{"000000001-Before the cellar"});
    EXPECT_EQ(LoadScreen().m_nNumGameSlots, 1);
    // Its screenshot was taken while the game was still there to be seen.
    LuaRun("shot = gameSaves.files[1].hasScreenShot");
    EXPECT_EQ(LuaGetGlobal<int>("shot"), 1);
}

TEST_F(SaveAndLoadScreens, ANewNumberNeverWrapsPastTheLastOne) {
    CScreenSave& screen = SaveScreen();
    screen.StartSave(SCREEN_STAYS);
    ASSERT_TRUE(screen.SaveGame(0, "Edited"));
    ASSERT_TRUE(RenamePath("home:/save/000000001-Edited", "home:/save/99999999999999999999-Edited"));
    screen.RefreshGameSlots();
    EXPECT_EQ(screen.m_nMaxSlotNumber, INT32_MAX);
    ASSERT_TRUE(screen.SaveGame(1, "Next"));
    EXPECT_EQ(Listed(), (std::vector<CString>{"2147483648-Next", "99999999999999999999-Edited"}));
}

TEST_F(SaveAndLoadScreens, AnOverwriteKeepsTheNumberInFrontOfTheNameOrGivesOne) {
    CScreenSave& screen = SaveScreen();
    screen.StartSave(SCREEN_STAYS);
    ASSERT_TRUE(screen.SaveGame(0, "Short"));
    ASSERT_TRUE(screen.SaveGame(1, "Plain"));
    Game().FinishPendingSave();
    ASSERT_TRUE(RenamePath("home:/save/000000001-Short", "home:/save/7-Short"));
    ASSERT_TRUE(RenamePath("home:/save/000000002-Plain", "home:/save/Plain"));
    screen.RefreshGameSlots();
    ASSERT_EQ(Listed(), (std::vector<CString>{"7-Short", "Plain"}));

    ASSERT_TRUE(screen.SaveGame(0, "Kept"));
    EXPECT_EQ(Listed(), (std::vector<CString>{"7-Kept", "Plain"}));
    ASSERT_TRUE(screen.SaveGame(1, "Numbered"));
    EXPECT_EQ(Listed(), (std::vector<CString>{"000000008-Numbered", "7-Kept"}));
}

TEST_F(SaveAndLoadScreens, ANameThatCannotBeAFolderIsRefused) {
    CScreenSave& screen = SaveScreen();
    screen.StartSave(SCREEN_STAYS);
    for (const char* name : {"a/b", "..", "x:y", "what?"}) {
        EXPECT_FALSE(screen.SaveGame(0, name)) << name;
    }
    EXPECT_EQ(Popups(), 4);
    EXPECT_TRUE(CFileFind("home:/save/*").empty());
}

TEST_F(SaveAndLoadScreens, AFailedLoadLeavesAFreshListAndNamesNoContent) {
    SaveScreen().StartSave(SCREEN_STAYS);
    ASSERT_TRUE(SaveScreen().SaveGame(0, "Damaged"));
    const CString gameFile = JoinPath("home:/save/000000001-Damaged", SaveFiles::GAME);
    Bytes bytes = *ReadFile(gameFile);
    bytes[50] ^= 1;
    ASSERT_TRUE(WriteFile(gameFile, bytes));

    CScreenLoad& screen = LoadScreen();
    EXPECT_EQ(screen.StartLoad(CScreenLoad::MODE_IN_GAME), 0);
    EXPECT_EQ(Listed(), std::vector<CString>{"000000001-Damaged"});
    EXPECT_FALSE(screen.LoadGame("000000001-Damaged"));
    EXPECT_EQ(TalkTable().m_tokens["MISSING_CONTENT"], "unknown");
    EXPECT_EQ(screen.m_nNumGameSlots, 1);
    EXPECT_EQ(Listed(), std::vector<CString>{"000000001-Damaged"});
    EXPECT_FALSE(screen.LoadGame("000000009-Missing"));

    // Once the records go, so does every entry that showed their pictures.
    screen.StopLoad();
    EXPECT_TRUE(Listed().empty());
}

TEST_F(SaveAndLoadScreens, AnImportListsFullPaths) {
    SaveScreen().StartSave(SCREEN_STAYS);
    ASSERT_TRUE(SaveScreen().SaveGame(0, "Party"));
    LoadScreen().StartLoad(CScreenLoad::MODE_IMPORT);
    EXPECT_EQ(Listed(), std::vector<CString>{"home:/save/000000001-Party"});
    LuaRun("importing = gameSaves.isImporting");
    EXPECT_EQ(LuaGetGlobal<int>("importing"), 1);
    LoadScreen().StartLoad(CScreenLoad::MODE_IN_GAME);
    LuaRun("importing = gameSaves.isImporting");
    EXPECT_EQ(LuaGetGlobal<int>("importing"), 0);
}

TEST_F(SaveAndLoadScreens, CancelLeavesForTheModesScreen) {
    SaveScreen().StartSave(SCREEN_STAYS);
    ASSERT_TRUE(SaveScreen().SaveGame(0, "Kept"));
    CScreenStart& start = *g_pTavoshMivrel->GetEngineStart();
    for (const int32_t mode : {CScreenLoad::MODE_IN_GAME, CScreenLoad::MODE_IMPORT_DISCARDING}) {
        LoadScreen().SelectEngine(&LoadScreen());
        LoadScreen().StartLoad(mode);
        start.m_nEngineState = CScreenStart::STATE_TITLE;
        LoadScreen().OnMainCancelButtonClick();
        EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::Start)) << mode;
        EXPECT_EQ(start.m_nEngineState, CScreenStart::STATE_SINGLE_PLAYER) << mode;
        EXPECT_TRUE(Listed().empty()) << mode;
    }
    // Only the import that began a game throws it away.
    EXPECT_FALSE(Game().m_lifecycle.initialized);
}

TEST_F(SaveAndLoadScreens, TheLoadWindowStartsAtTheLastRows) {
    SaveScreen().StartSave(SCREEN_STAYS);
    for (int save = 0; save < 6; ++save) ASSERT_TRUE(SaveScreen().SaveGame(save, FormatString("Save %d", save)));
    EXPECT_EQ(LoadScreen().StartLoad(CScreenLoad::MODE_IN_GAME), 2);
    EXPECT_TRUE(LoadScreen().IsLoadButtonClickable(3));
    EXPECT_FALSE(LoadScreen().IsLoadButtonClickable(4));
}

// The delete pop-up deletes with its first button only, the refresh pop-up reads the list again with its second; the
// rows of the window past the last save offer nothing.
TEST_F(SaveAndLoadScreens, TheErrorPanelAnswersByKindAndButtonAndEmptyRowsOfferNothing) {
    SaveScreen().StartSave(SCREEN_STAYS);
    ASSERT_TRUE(SaveScreen().SaveGame(0, "Kept"));
    ASSERT_TRUE(SaveScreen().SaveGame(1, "Doomed"));
    CScreenLoad& screen = LoadScreen();
    screen.StartLoad(CScreenLoad::MODE_IN_GAME);
    const CString doomed = "000000002-Doomed";

    screen.m_nDeleteIndex = 1;
    screen.m_nErrorState = CScreenLoad::STRREF_ERROR_DELETE;
    screen.OnErrorButtonClick(1);
    EXPECT_TRUE(Game().SaveGameExists(doomed, 0));
    screen.m_nErrorState = CScreenLoad::STRREF_ERROR_REFRESH;
    screen.OnErrorButtonClick(0);
    EXPECT_TRUE(Game().SaveGameExists(doomed, 0));
    screen.m_nErrorState = CScreenLoad::STRREF_ERROR_DELETE;
    screen.OnErrorButtonClick(0);
    EXPECT_FALSE(Game().SaveGameExists(doomed, 0));
    EXPECT_EQ(Listed(), std::vector<CString>{"000000001-Kept"});

    // A save that went behind the screen's back is gone from the list once the refresh pop-up is answered.
    Game().DeleteSaveGame("000000001-Kept");
    screen.m_nErrorState = CScreenLoad::STRREF_ERROR_REFRESH;
    screen.OnErrorButtonClick(1);
    EXPECT_TRUE(Listed().empty());
    EXPECT_FALSE(screen.IsDeleteButtonClickable(0));
    EXPECT_FALSE(screen.DrawScreenShot(0, CRect{0, 0, 64, 48}, CRect{0, 0, 64, 48}));

    // The save screen's record of a new save has nothing to delete or show.
    SaveScreen().StartSave(SCREEN_STAYS);
    const CRect box{0, 0, 64, 48};
    EXPECT_FALSE(SaveScreen().IsDeleteButtonClickable(0));
    EXPECT_FALSE(SaveScreen().DrawScreenShot(0, box, box));
    EXPECT_FALSE(SaveScreen().DrawPortrait(6, 0, box, box));

    screen.SetErrorButtonText(2, 0xF00001);
    screen.SetErrorButtonText(4, 0xF00002);
    screen.SetErrorButtonText(-1, 0xF00003);
    EXPECT_EQ(screen.GetErrorButtonText(2), 0xF00001u);
    EXPECT_EQ(screen.GetErrorButtonText(4), 0u);
    EXPECT_EQ(screen.GetErrorButtonText(-1), 0u);
}

TEST_F(SaveAndLoadScreens, AQuickSaveGoesToItsOwnSlotWhenTheGameAllowsIt) {
    // Nobody in the area who could object.
    FindObject<CGameSprite>(Game().GetCharacterId(0))->RemoveFromArea();
    const CString quick = Game().GetSaveGameName(CZorGame::SAVESLOT_QUICK, 1);
    Game().m_gameSave.m_mode = CGameSave::MODE_DIALOG_ANSWERING;
    WorldScreen().OnQuickSaveButtonClick(false);
    EXPECT_FALSE(Game().SaveGameExists(quick, 0));

    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
    uint32_t reason = 0;
    ASSERT_TRUE(Game().CanSaveGame(reason, false, false, true)) << std::hex << reason;
    m_area->m_input.m_nInputSettle = 0;
    WorldScreen().OnQuickSaveButtonClick(false);
    EXPECT_TRUE(Game().SaveGameExists(quick, 0));
    Game().m_campaign.m_bExpansionPack = true;
    WorldScreen().OnQuickSaveButtonClick(false);
    EXPECT_TRUE(Game().SaveGameExists(Game().GetSaveGameName(CZorGame::SAVESLOT_QUICK_MHX, 1), 0));
}

}  // namespace
