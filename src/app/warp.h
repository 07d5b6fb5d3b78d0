// The base of every engine. Exactly one engine is active at a time: it gets the input and the two ticks of each frame.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/geometry.h"

union SDL_Event;

// A key that an engine watches, by its SDL key code. A delay or rate of 0 is the system's.
struct CKeyInfo {
    static constexpr uint8_t NO_REPEAT = 255;

    int32_t m_keyCode = 0;
    uint8_t m_repeatDelay = 0;
    uint8_t m_repeatRate = 0;

    void SetRepeat(uint8_t delay, uint8_t rate) {
        m_repeatDelay = delay;
        m_repeatRate = rate;
    }
};

class CWarp {
public:
    CWarp() = default;
    virtual ~CWarp() = default;
    CWarp(const CWarp&) = delete;
    CWarp& operator=(const CWarp&) = delete;

    // ---- Life

    virtual void EngineInitialized() {}
    virtual void EngineDestroyed() {}
    virtual void EngineGameInit() {}
    virtual void EngineGameUninit() {}
    virtual void EngineActivated() {}
    virtual void EngineDeactivated() {}
    virtual void SelectEngine(CWarp* engine);
    virtual int32_t GetEngineState() { return -1; }
    virtual void RequestPause() {}
    virtual void WindowResized(int /*width*/, int /*height*/) {}
    virtual void OnLowMemory() {}

    // ---- The frame, in the order of the calls

    virtual void TimerAsynchronousUpdate() {}
    virtual void TimerUpdate() {}
    virtual void TimerSynchronousUpdate() {}
    virtual void RenderUI() {}

    // ---- Input. Every event comes here first; the handlers below get only those that this does not take, and only
    // where their Check function answers true. Points are in screen pixels.

    virtual bool OnEvent(SDL_Event*) { return false; }

    virtual bool CheckSystemKeyCtrl() { return false; }
    virtual void SetSystemKeyCtrl(bool /*down*/) {}
    virtual bool GetCtrlKey() { return false; }
    virtual bool CheckSystemKeyShift() { return false; }
    virtual void SetSystemKeyShift(bool /*down*/) {}
    virtual bool GetShiftKey() { return false; }
    virtual bool CheckSystemKeyMenu() { return false; }
    virtual void SetSystemKeyMenu(bool /*down*/) {}
    virtual bool GetMenuKey() { return false; }
    virtual bool CheckSystemKeyCapsLock() { return false; }
    virtual void SetSystemKeyCapsLock(bool /*on*/) {}
    virtual bool GetCapsLockKey() { return false; }

    virtual bool CheckMouseMove() { return false; }
    virtual void OnMouseMove(CPoint) {}
    virtual bool CheckMouseLButton() { return false; }
    virtual void OnLButtonDown(CPoint) {}
    virtual void OnLButtonUp(CPoint) {}
    virtual void OnLButtonDblClk(CPoint) {}
    virtual bool CheckMouseMButton() { return false; }
    virtual void OnMButtonDown(CPoint) {}
    virtual void OnMButtonUp(CPoint) {}
    virtual void OnMButtonDblClk(CPoint) {}
    virtual bool CheckMouseRButton() { return false; }
    virtual void OnRButtonDown(CPoint) {}
    virtual void OnRButtonUp(CPoint) {}
    virtual void OnRButtonDblClk(CPoint) {}
    virtual bool CheckMouseWheel() { return false; }
    virtual void OnMouseWheel(bool /*up*/, int /*notches*/) {}

    // The watched keys, and a list as long into which the codes of an event go before OnKeyDown or OnKeyUp gets their
    // count.
    virtual int GetNumVirtualKeys() { return 0; }
    virtual CKeyInfo* GetVirtualKeys() { return nullptr; }
    virtual int32_t* GetVirtualKeysFlags() { return nullptr; }
    virtual void OnKeyDown(int /*count*/) {}
    virtual void OnKeyUp(int /*count*/) {}
    virtual void OnTextInput(std::string_view /*text*/) {}
    virtual void EnableEditKeys() {}
    virtual void DisableEditKeys() {}
    virtual void ResetControls() {}

    // The engines that were active before and after this one, the last time it was.
    CWarp* m_pPreviousEngine = nullptr;
    CWarp* m_pNextEngine = nullptr;
    // Set by an engine that has asked to be replaced. The menus are not drawn over it meanwhile.
    bool m_bLeaving = false;
};

// Gives the engine it is started for its logic tick.
class CTimer {
public:
    void StartTimer(CWarp* engine) { m_engine = engine; }
    void StopTimer() { m_engine = nullptr; }
    void Tick();

private:
    CWarp* m_engine = nullptr;
};
