#include "foundation/files.h"
#include "ui/input_fixture.h"

class Editor : public InputTest {
protected:
    Editor() {
        Open(Text("20  20\t40 40"), "M");
        host.settings.editModeAllowed = true;
        KeyUp(SDLK_F11);
    }

    static CString Text(const char* numbers) {
        return FormatString(
            "menu { name M size 400 300 -- mine\n button { name moved area %s action \"note('click')\" }\n"
            " label { area 200 100 51 51 } }",
            numbers);
    }
    static CString Saved() { return AsText(ReadFile(FILE_PATH).value_or(Bytes())); }
};

TEST_F(Editor, MovesAnItemAndRewritesOnlyItsFourNumbers) {
    Move({30, 30});
    Drag({30, 30}, {115, 241});
    EXPECT_EQ(Saved(), Text("104 230 40 40"));
    EXPECT_EQ(TakeLuaNotes(), "");

    KeyUp(SDLK_z, KMOD_LCTRL);
    EXPECT_EQ(Item("moved").area, (uiArea{20, 20, 40, 40}));
    KeyUp(SDLK_z, KMOD_LCTRL);
    EXPECT_EQ(Item("moved").area, (uiArea{104, 230, 40, 40}));
}

TEST_F(Editor, ResizesNearAnEdgeAndSnapsToNeighbours) {
    struct Case {
        CPoint from, to;
        SDL_Keymod held;
        uiArea expected;
    };
    const Case cases[] = {
        {{58, 40}, {68, 50}, KMOD_NONE, {20, 20, 50, 40}},    // the right edge
        {{56, 40}, {66, 40}, KMOD_NONE, {30, 20, 40, 40}},    // just too far inside for that
        {{21, 21}, {11, 15}, KMOD_NONE, {10, 14, 50, 46}},    // a corner
        {{30, 30}, {263, 68}, KMOD_NONE, {251, 60, 40, 40}},  // flush with a right edge, and on a top one
        {{30, 30}, {263, 68}, KMOD_LSHIFT, {253, 58, 40, 40}},
    };
    for (const auto& [from, to, held, expected] : cases) {
        Item("moved").area = {20, 20, 40, 40};
        SDL_SetModState(held);
        Drag(from, to);
        EXPECT_EQ(Item("moved").area, expected);
    }
}

TEST_F(Editor, ReloadsOnF5AndHasNoKeysWithoutItsOption) {
    Move({30, 30});
    TestInstallation::Put(FILE_PATH, Text("1 2 3 4").View());
    EXPECT_TRUE(KeyUp(SDLK_F5));
    Draw();
    EXPECT_EQ(Stack(), "M");
    EXPECT_EQ(Item("moved").area, (uiArea{1, 2, 3, 4}));

    KeyUp(SDLK_F11);
    host.settings.editModeAllowed = false;
    EXPECT_FALSE(KeyUp(SDLK_F11));
    EXPECT_FALSE(editorMode);
}

// The editor writes files at the player's hand alone: a script's clicks take hold of nothing and write nothing.
TEST_F(Editor, WritesNothingAtAScriptsClicks) {
    const CString before = Saved();
    Run("Zorbelin_ClickItem(Zorbelin_GetMenuItemByName('moved')) Zorbelin_ClickScreen()");
    EXPECT_EQ(Pump(), 4);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Item("moved").area, (uiArea{20, 20, 40, 40}));
    EXPECT_EQ(TakeLuaNotes(), "");

    Click({30, 30});
    EXPECT_EQ(Saved(), Text("20 20 40 40"));
}
