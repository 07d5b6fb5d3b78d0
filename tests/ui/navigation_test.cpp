#include "ui/navigation.h"

#include "ui/input_fixture.h"

class Navigation : public InputTest {
protected:
    // The selection after each key, as "a b c". A list adds its focus row.
    CString Walk(std::initializer_list<SDL_Keycode> keys) {
        CString visited;
        for (const SDL_Keycode key : keys) {
            Key(key);
            visited += (visited.IsEmpty() ? "" : " ") + Selected();
            if (selectedItem && selectedItem->table) visited += FormatString("%d", selectedItem->listFocusRow);
        }
        return visited;
    }
};

TEST_F(Navigation, GoesToTheBestItemInTheDirectionUnlessOneIsNamed) {
    OpenItems(R"x(button { name a area 0 0 20 20 action "" navUp far navDown nobody }
                  button { area 30 0 20 20 action "" clickable 0 }
                  slider { area 50 0 20 20 action "" }
                  button { name beside area 100 0 20 20 action "note('beside')" }
                  button { name askew area 60 80 20 20 toggle switch }
                  button { name far area 300 0 20 20 action "" navA a })x");
    EXPECT_EQ(Walk({SDLK_RIGHT, SDLK_RIGHT, SDLK_UP, SDLK_RETURN}), "a beside beside beside");
    EXPECT_EQ(TakeLuaNotes(), "beside");
    EXPECT_EQ(Walk({SDLK_LEFT, SDLK_UP, SDLK_RETURN, SDLK_DOWN}), "a far a askew");
    EXPECT_FALSE(Send(EVENT_NAVIGATE_LEFT));
    EXPECT_EQ(Selected(), "a");
}

TEST_F(Navigation, StaysAboveAModalMenuAndInsideAnExclusiveOne) {
    Load(R"x(menu { name LOW button { name low area 100 0 20 20 action "" } }
             menu { name PLAIN button { area 0 50 20 20 action "" } button { name high area 0 0 20 20 action "" on Return } }
             menu { name 'MODAL' modal button { name high area 0 0 20 20 action "" } }
             menu { name OWN exclusiveFocus button { name high area 0 0 20 20 action "" } })x");
    uiPush("LOW");
    const std::pair<const char*, const char*> cases[] = {
        {"PLAIN", "high low"}, {"MODAL", "high high"}, {"OWN", "high high"}};
    for (const auto& [menu, visited] : cases) {
        uiPush(menu);
        EXPECT_EQ(Walk({SDLK_RIGHT, SDLK_RIGHT}), visited) << menu;
        uiPop(menu);
    }
}

TEST_F(Navigation, WalksTheEnabledRowsOfAListAndKeepsThemInView) {
    OpenItems(CString(LIST) + R"x(button { name below area 0 150 100 20 action "" })x");
    Draw();
    const uiItem& list = Item("rows");
    EXPECT_EQ(Walk({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN}), "rows1 rows2 rows4 rows5 rows6");
    EXPECT_EQ(list.scrollOffset, -20);
    Key(SDLK_RETURN);
    EXPECT_EQ(TakeLuaNotes(), "row 6 cell 2");
    EXPECT_EQ(Walk({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN}), "rows7 rows8 rows9 rows10 below");
    EXPECT_EQ(list.listFocusRow, -1);
    EXPECT_EQ(Walk({SDLK_UP, SDLK_UP, SDLK_UP, SDLK_UP, SDLK_UP, SDLK_UP}), "rows10 rows9 rows8 rows7 rows6 rows5");
    EXPECT_EQ(list.scrollOffset, -80);

    Move({10, 45});
    EXPECT_EQ(list.listFocusRow, 7);
    EXPECT_EQ(uiGetClosestToPoint({105, 45}, 10, host.GetSafeWindow()), (CPoint{50, 50}));
    EXPECT_EQ(uiGetClosestToPoint({10, 140}, 50, host.GetSafeWindow()), (CPoint{50, 160}));
    EXPECT_EQ(uiGetClosestToPoint({300, 45}, 10, host.GetSafeWindow()), (CPoint{-1, -1}));
}

TEST_F(Navigation, TheCampaignsConversationsKeepTheSelectionAmongTheAnswers) {
    const ScopedEngineMode mode(3);
    CString list = LIST;
    list.Replace("name rows", "name worldPlayerDialogChoicesList");
    Open("menu { name 'WORLD_DIALOG' " + list + R"x(button { area 0 150 400 20 action "" } })x", "WORLD_DIALOG");
    Run("function GetFirstMarkedResponse() return 9 end");
    setDefaultDialogSelection();
    for (const auto& [key, row] : {std::pair{SDLK_UP, 9}, {SDLK_RIGHT, 9}, {SDLK_DOWN, 10}, {SDLK_DOWN, 10}}) {
        Key(key);
        EXPECT_EQ(selectedItem->listFocusRow, row);
    }
    chooseDialogItem();
    EXPECT_EQ(TakeLuaNotes(), "row nil cell nil");
}

TEST_F(Navigation, StepsASliderButNeverToZero) {
    OpenItems(R"x(slider { name s area 0 0 100 20 settings 3 position level action "note(level)" })x");
    Run("level = 0 Zorbelin_SetFocus('s')");
    Walk({SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT, SDLK_LEFT, SDLK_LEFT});
    EXPECT_EQ(TakeLuaNotes(), "1, 2, 1");
}

TEST_F(Navigation, TheControllerActivatesAndGoesBack) {
    host.joystickEnabled = true;
    Load(R"x(menu { name A button { name a area 0 0 9 9 action "note('a')" actionalt "note('alt')" } }
             menu { name B ignoreEsc ignoreNav 1 label { area 0 0 9 9 } }
             menu { name C ignoreEsc modal label { area 0 0 9 9 } })x");
    Run("Zorbelin_PushMenu('A') Zorbelin_PushMenu('B')");
    const auto release = [&](SDL_GameControllerButton button) { return Controller(SDL_CONTROLLERBUTTONUP, button); };
    EXPECT_TRUE(release(SDL_CONTROLLER_BUTTON_A));
    release(SDL_CONTROLLER_BUTTON_X);
    host.worldScreenActive = true;
    EXPECT_FALSE(release(SDL_CONTROLLER_BUTTON_A));
    EXPECT_EQ(TakeLuaNotes(), "a, alt");

    uiPush("C");
    release(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(Stack(), "A B C");
    uiPop("C");
    release(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(Stack(), "B");
}
