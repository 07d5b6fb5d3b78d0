// The menu system with a window, an installation and a Lua state of its own, and a host that takes notes.
//
//     TestMenus menus;
//     menus.Open("menu { name 'A' label { area 0 0 10 10 fill 255 0 0 255 } }", "A");
//     menus.Draw();
#pragma once

#include "foundation/clock.h"
#include "support/installation.h"
#include "support/screen.h"
#include "ui/host.h"
#include "ui/menu.h"
#include "writers/image_writers.h"

// Answers from its members, and writes down what it is asked to do: "sound GAM_09", "portrait 2 at 0 0 40 60".
class NotingHost : public uiHost {
public:
    explicit NotingHost(CVidMode& screen) : m_screen(screen) {}

    // The notes since the last call.
    std::vector<CString> TakeNotes() { return std::exchange(m_notes, {}); }

    uiSettings settings;
    std::optional<CRect> safeWindow;  // else the whole screen
    uint32_t frameCounter = 0;
    bool worldScreenActive = false;
    bool screenLeaving = false;
    bool worldInputBlocked = false;
    bool areaShown = false;
    std::optional<uiHeldItem> heldAfterSwap;
    CPoint pointer;
    bool cursorPressed = false;
    bool touchUI = false;
    bool virtualKeyboardShown = false;
    bool editKeys = false;
    bool joystickEnabled = false;
    float joyAxis = 0;
    int joystickScrollSpeed = 10;

    uiSettings GetSettings() override { return settings; }
    CVidMode& GetVidMode() override { return m_screen; }
    CRect GetSafeWindow() override { return safeWindow.value_or(CVidMode::GetScreenRect()); }
    CString FetchString(uint32_t strref) override { return FormatString("string %u", strref); }
    uint32_t GetFrameCounter() override { return frameCounter; }
    void PlayGUISound(const CResRef& name) override { Note("sound " + name.GetResRefStr()); }

    bool IsWorldScreenActive() override { return worldScreenActive; }
    bool IsScreenLeaving() override { return screenLeaving; }
    bool IsWorldInputBlockedOrPaused() override { return worldInputBlocked; }
    void RefitAreaView() override { Note("refit view"); }
    bool IsAreaShown() override { return areaShown; }
    void HoverPartyMember(int portrait) override { Note(FormatString("hover member %d", portrait)); }
    std::optional<uiHeldItem> SwapWithSlot(int slot, int count) override {
        Note(FormatString("swap %d of slot %d", count, slot));
        return heldAfterSwap;
    }

    CPoint GetPointerPosition() override { return pointer; }
    void SetPlainCursor() override { Note("plain cursor"); }
    void SetCursorPressed(bool pressed) override { cursorPressed = pressed; }
    void ClearSystemKeys() override { Note("clear keys"); }
    bool IsTouchUI() override { return touchUI; }
    void ShowVirtualKeyboard() override { virtualKeyboardShown = true; }
    void HideVirtualKeyboard() override { virtualKeyboardShown = false; }
    void EnableEditKeys() override { editKeys = true; }
    void DisableEditKeys() override { editKeys = false; }
    bool IsJoystickEnabled() override { return joystickEnabled; }
    float GetJoyAxis(int) override { return joyAxis; }
    int GetJoystickPanelScrollSpeed() override { return joystickScrollSpeed; }

    void RenderPalette(const CRect& rect, int palette) override { Note("palette", palette, rect); }
    void RenderPortrait(const CRect& rect, int portrait) override { Note("portrait", portrait, rect); }
    void RenderHealthbar(const CRect& rect, int portrait) override { Note("healthbar", portrait, rect); }
    void RenderAppearance(const CRect& rect, int id) override { Note("appearance", id, rect); }
    void RenderEncumbrance(const CRect&) override { Note("encumbrance"); }
    void RenderAreaMap(const CRect&) override { Note("area map"); }
    void RenderWorldMap(const CRect&) override { Note("world map"); }
    void RenderColorDisplay(const CRect& rect, int which, bool pressed) override {
        Note(pressed ? "pressed color" : "color", which, rect);
    }
    void RenderFrameTimes() override { Note("frame times"); }
    bool PreRenderActionButton(CPoint, const CRect& clip, bool, int index) override {
        Note("action button", index, clip);
        return false;
    }
    void PostRenderActionButton(CPoint, const CRect& clip, bool, int index) override {
        Note("action icon", index, clip);
    }
    void RenderCharacterTooltip(int32_t id, const CString& text) override {
        Note(FormatString("tooltip of %d: %s", id, text.c_str()));
    }
    void RenderSubtitles(CResWebm&, const CRect& rect) override { Note("subtitles", 0, rect); }

private:
    void Note(CString note) { m_notes.push_back(std::move(note)); }
    void Note(const char* what, int number, const CRect& rect) {
        Note(FormatString("%s %d at %d %d %d %d", what, number, rect.left, rect.top, rect.right, rect.bottom));
    }

    CVidMode& m_screen;
    std::vector<CString> m_notes;
};

// The scripts have a function `note(...)`, whose calls TakeLuaNotes gives back. The fonts NORMAL, TOOLTIP and BOOKMANI
// are there, with a block for every letter.
class TestMenus {
public:
    static constexpr CSize LETTER{6, 10};
    static constexpr const char* FILE_PATH = "home:/override/UI.menu";

    explicit TestMenus(CSize screenSize = {400, 300});
    ~TestMenus();

    // Writes the text to FILE_PATH and reads it. Gives what uiLoadMenu does.
    CString Load(std::string_view text);
    // The same, and pushes a menu.
    void Open(std::string_view text, const char* name);
    // Clears the screen and draws the menu stack, so many times.
    void Draw(int frames = 1);

    // The named item, which must exist.
    static uiItem& Item(const char* name);
    // The names of the open menus from the bottom, as "A B".
    static CString Stack();
    // What a Lua expression gives, through tostring.
    static CString Eval(std::string_view expression);
    // The notes since the last call, as "first, second".
    static CString TakeLuaNotes();

    // An animation of one sequence, with a plain frame of each colour.
    static void AddBam(const CResRef& name, CSize size, const std::vector<uint32_t>& colors);

    SteppedClock clock;
    TestScreen screen;
    TestInstallation game;
    NotingHost host{screen};
};
