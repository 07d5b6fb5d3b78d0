// What the screens of the front end share: a table of the keys they watch, and, for those driven by the pointer, the
// mouse buttons and the Ctrl key; for those that take typed text, Shift and Caps Lock.
#pragma once

#include <array>
#include <cstdint>

#include "app/tavosh_engine.h"

// The visible area, if the game has one, behind a dark veil, as the in-game menus show it.
void DrawDimmedWorld();
// The title screen, on that page.
void ShowStartScreen(int32_t state);
// The pointer drawn pressed while a mouse button is held.
void SetPointerPressed(bool pressed);

template <int KEYS>
class CKeyedScreen : public CTavoshEngine {
public:
    int GetNumVirtualKeys() override { return KEYS; }
    CKeyInfo* GetVirtualKeys() override { return m_aVirtualKeys.data(); }
    int32_t* GetVirtualKeysFlags() override { return m_aVirtualKeysFlags.data(); }

protected:
    std::array<CKeyInfo, KEYS> m_aVirtualKeys{};
    std::array<int32_t, KEYS> m_aVirtualKeysFlags{};
};

template <int KEYS>
class CFrontScreen : public CKeyedScreen<KEYS> {
public:
    bool CheckMouseMove() override { return true; }
    bool CheckMouseLButton() override { return true; }
    bool CheckMouseRButton() override { return true; }
    bool CheckSystemKeyCtrl() override { return true; }
    void SetSystemKeyCtrl(bool down) override { m_bCtrlKey = down; }
    bool GetCtrlKey() override { return m_bCtrlKey; }

    void OnLButtonDown(CPoint) override { SetPointerPressed(true); }
    void OnLButtonUp(CPoint) override { SetPointerPressed(false); }
    void OnRButtonDown(CPoint) override { SetPointerPressed(true); }
    void OnRButtonUp(CPoint) override { SetPointerPressed(false); }

protected:
    bool m_bCtrlKey = false;
};

// A front screen that takes typed text: it follows Shift and Caps Lock as well.
template <int KEYS>
class CTypingScreen : public CFrontScreen<KEYS> {
public:
    bool CheckSystemKeyShift() override { return true; }
    void SetSystemKeyShift(bool down) override { m_bShiftKey = down; }
    bool GetShiftKey() override { return m_bShiftKey; }
    bool CheckSystemKeyCapsLock() override { return true; }
    void SetSystemKeyCapsLock(bool on) override { m_bCapsLockKey = on; }
    bool GetCapsLockKey() override { return m_bCapsLockKey; }

protected:
    bool m_bShiftKey = false;
    bool m_bCapsLockKey = false;
};
