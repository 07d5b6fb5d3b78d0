#include <functional>

#include "ui/input_fixture.h"

class TextEdit : public InputTest {
protected:
    void Begin(std::string_view attributes, const char* text = "") {
        OpenItems("button { area 300 0 50 50 on K action \"note('button')\" } "
                  "edit { name field area 0 0 200 100 var typed " +
                  CString(attributes) + " }");
        LuaSetGlobal("typed", text);
        uiFocusTextEdit("field");
    }

    // With a bar at the caret, for texts of one-byte characters.
    static CString Shown() {
        const CString text = Eval("typed");
        return text.Left(Item("field").editCursor) + "|" + text.Mid(Item("field").editCursor);
    }
    static CPoint Before(int character) { return {character * LETTER.cx, 5}; }
};

TEST_F(TextEdit, KeysMoveAndDeleteWholeCharacters) {
    Begin("", "aé");
    EXPECT_TRUE(host.virtualKeyboardShown);
    Type("€");
    for (const SDL_Keycode key : {SDLK_RIGHT, SDLK_LEFT, SDLK_LEFT}) Key(key);
    Type("b");
    Key(SDLK_DELETE);
    EXPECT_EQ(Eval("typed"), "ab€");
    for (const SDL_Keycode key : {SDLK_END, SDLK_BACKSPACE, SDLK_RETURN, SDLK_HOME, SDLK_BACKSPACE, SDLK_k}) Key(key);
    EXPECT_EQ(Shown(), "|ab\n");
    EXPECT_EQ(TakeLuaNotes(), "");
}

TEST_F(TextEdit, ASelectionIsCopiedAndRemovedWhicheverWayItWasDragged) {
    for (const auto& [from, to] : {std::pair{1, 4}, std::pair{4, 1}}) {
        Begin("", "abcdef");
        Drag(Before(from), Before(to));
        Key(SDLK_c, KMOD_LCTRL);
        Key(SDLK_BACKSPACE);
        EXPECT_EQ(Shown(), "a|ef");
        Key(SDLK_RIGHT);
        Key(SDLK_v, KMOD_RCTRL);
        EXPECT_EQ(Shown(), "aebcd|f");
    }
}

TEST_F(TextEdit, RefusesWhatExceedsItsLimitsButStillTellsTheScript) {
    Begin("maxchars 4 actionalt \"note(typed)\"", "ab");
    Type("c");
    Type("d");
    EXPECT_EQ(TakeLuaNotes(), "abc, abc");

    Begin("maxlines 2", "one\ntwo");
    Key(SDLK_RETURN);
    Type(" and so long that it must wrap.");
    EXPECT_EQ(Shown(), "one\ntwo|");

    Begin("", std::string(8190, 'x').c_str());
    Type("yz");
    Type("y");
    EXPECT_EQ(Eval("#typed .. typed:sub(-2)"), "8191xy");
}

TEST_F(TextEdit, TheActionDecidesWhatBecomesOfAKey) {
    Begin("action \"note(key_pressed, letter_pressed) return verdict\"");
    EXPECT_FALSE(Type("a"));
    Key(SDLK_k);
    Run("verdict = -1");
    EXPECT_TRUE(Type("b"));
    Run("verdict = 1");
    Type("c");
    EXPECT_EQ(TakeLuaNotes(), "nil a, 107 nil, button, nil b, nil c");
    EXPECT_EQ(Shown(), "c|");
    EXPECT_EQ(Eval("letter_pressed"), "nil");
}

TEST_F(TextEdit, EndingClosesAnOpenColor) {
    Run("fontcolors = {R = '0xFF0000FF'}");
    const std::pair<const char*, const char*> cases[] = {
        {"^Rred", "^Rred^-"}, {"^Rred^- x", "^Rred^- x"}, {"2^8", "2^8"}};
    for (const auto& [typed, kept] : cases) {
        Begin("maxlines 1", typed);
        Key(SDLK_RETURN);
        EXPECT_EQ(Eval("typed"), kept);
        EXPECT_FALSE(uiTextEditHasFocus() || host.virtualKeyboardShown);
    }

    Begin("");
    Click({310, 10});
    EXPECT_EQ(TakeLuaNotes(), "button");
    EXPECT_EQ(Item("field").editCursor, -1);
}

TEST_F(TextEdit, TheArrowKeysRepeatAsInATextOnlyWhileAnEditHasTheKeyboard) {
    EXPECT_FALSE(host.editKeys);
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"committed", [&] { Key(SDLK_RETURN); }},
        {"clicked away",
         [&] {
             Click({310, 10});
         }},
        {"captured away", [] { uiKillCapture(); }},
    };
    for (const auto& [how, end] : endings) {
        Begin("maxlines 1");
        EXPECT_TRUE(host.editKeys) << how;
        end();
        EXPECT_FALSE(host.editKeys) << how;
    }
}

TEST_F(TextEdit, FollowsTheLastLineAndKeepsTheFocusWhileItsScrollBarIsUsed) {
    Begin("scrollbar BAR", std::string(11, '\n').c_str());
    Type("x");
    const uiItem& field = Item("field");
    const int atEnd = field.scrollOffset;
    EXPECT_LT(atEnd, -15);
    Draw();
    Click({190, 10});
    EXPECT_EQ(field.scrollOffset, atEnd + 15);
    Type("y");
    EXPECT_EQ(Eval("typed:sub(-2)"), "xy");
}
