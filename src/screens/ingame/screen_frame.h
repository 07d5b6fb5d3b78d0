// What the character and in-game screens share: the key table, the pause that a single-player game takes while one
// of them is shown, the world that goes on underneath and shows dimmed behind its menu, the keys of the key map that
// lead from one screen to another, the rest button, and the cursor that a held mouse button presses.
//
// Each screen is a row of SCREEN_FRAMES in screen_frame.cpp. Its own class replaces what it does otherwise, and
// builds on the steps below.
#pragma once

#include <array>
#include <cstdint>

#include "app/tavosh_engine.h"

enum class Screen;

// How one screen differs from the others.
struct ScreenFrameStyle {
    // What lies behind the menu.
    enum class Backdrop : uint8_t {
        None,
        DimmedOutsideCampaign,  // the visible area under a veil, except in the campaign of engine mode 3
        Dimmed,
        Plain,  // the visible area as it is
    };
    // Which pressed keys the frame answers.
    enum class Keys : uint8_t {
        PrintScreen,  // only that
        KeyMap,       // Print Screen, Escape where it leads back, and the bindings that switch screens
        Own,          // the screen handles every key itself
    };

    Screen screen;
    const char* menu = nullptr;
    const char* campaignMenu = nullptr;  // in engine mode 3, when it differs
    // The button of the left panel that shows it; the binding of that button leads back to the world.
    LeftPanelButton button = LeftPanelButton::World;
    Keys keys = Keys::KeyMap;
    Backdrop backdrop = Backdrop::DimmedOutsideCampaign;
    bool pauses = false;         // outside a session the world stands still while the screen is shown
    bool runsWorld = false;      // its asynchronous tick runs the world screen's logic
    bool escapeToWorld = false;  // Escape returns to the world
    bool rests = false;          // its rest button rests the party
    bool rightButtonPresses = true;
    bool reportsModifiers = false;  // answers the Ctrl state, and keeps those of Shift and Caps Lock
    bool smallKeyboard = false;
};

class CScreenFrame : public CTavoshEngine {
public:
    // The question whether to rest.
    static constexpr uint32_t STRREF_REST_QUESTION = 0xF0039F;

    explicit CScreenFrame(Screen screen);

    const ScreenFrameStyle& Style() const { return m_style; }

    // ---- Keys and the mouse

    bool CheckSystemKeyCtrl() override { return true; }
    void SetSystemKeyCtrl(bool down) override { m_bCtrlKey = down; }
    bool GetCtrlKey() override { return m_style.reportsModifiers && m_bCtrlKey; }
    bool CheckSystemKeyShift() override { return m_style.reportsModifiers; }
    void SetSystemKeyShift(bool down) override { m_bShiftKey = down; }
    bool GetShiftKey() override { return m_style.reportsModifiers && m_bShiftKey; }
    bool CheckSystemKeyCapsLock() override { return m_style.reportsModifiers; }
    void SetSystemKeyCapsLock(bool on) override { m_bCapsLockKey = on; }
    bool GetCapsLockKey() override { return m_style.reportsModifiers && m_bCapsLockKey; }

    bool CheckMouseMove() override { return true; }
    bool CheckMouseLButton() override { return true; }
    bool CheckMouseRButton() override { return true; }
    void OnLButtonDown(CPoint) override;
    void OnLButtonUp(CPoint) override;
    void OnRButtonDown(CPoint) override;
    void OnRButtonUp(CPoint) override;

    int GetNumVirtualKeys() override { return m_nVirtualKeys; }
    CKeyInfo* GetVirtualKeys() override { return m_aVirtualKeys.data(); }
    int32_t* GetVirtualKeysFlags() override { return m_aVirtualKeysFlags.data(); }
    // Each pressed key in turn: Print Screen, Escape, then the key map, as the style says.
    void OnKeyDown(int count) override;

    // ---- Life and the two ticks

    // Pauses, then pushes the menu.
    void EngineActivated() override;
    // Lets the world go again, ends a drag, and pops the menu.
    void EngineDeactivated() override;
    // The world's logic when the style runs it, then the cursor.
    void TimerAsynchronousUpdate() override;
    // The game's work of the frame, and the visible area behind the menu as the style shows it.
    void TimerSynchronousUpdate() override;

    // Asks when the options want every rest confirmed, else rests at once.
    void OnRestButtonClick() override;

protected:
    // ---- The steps that the screens build on

    // The menu of the style for this engine mode.
    const char* Menu() const;
    // Outside a session: notes whether the world stood still, and stops it if it did not.
    void PauseWorld();
    // Outside a session: lets the world go again, unless it stood still before PauseWorld.
    void ResumeWorld();
    static void TakeScreenshot();
    // Ten hit points each period in the campaign of engine mode 3, one otherwise.
    static void RestTheParty();
    // The action of the key map's first binding of that key with the Ctrl state: another screen, the rest button or a
    // portrait. False when no binding of the key means anything here.
    bool RunKeyBinding(int32_t keyCode);
    static void DrawWorldBehind(ScreenFrameStyle::Backdrop backdrop);
    // The portrait slot, when it holds a member of the party.
    static bool InParty(uint32_t portrait);

    bool m_bCtrlKey = false;
    bool m_bShiftKey = false;
    bool m_bCapsLockKey = false;
    // Whether the world stood still when PauseWorld was last asked.
    bool m_bWasPaused = false;

private:
    const ScreenFrameStyle& m_style;
    int m_nVirtualKeys = FULL_KEYBOARD_KEYS;
    std::array<CKeyInfo, FULL_KEYBOARD_KEYS> m_aVirtualKeys{};
    std::array<int32_t, FULL_KEYBOARD_KEYS> m_aVirtualKeysFlags{};
};
