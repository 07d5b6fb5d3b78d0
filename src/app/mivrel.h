// The framework half of the application object: window, mixer, session, main loop, events and the switch of engines.
// The game reaches it as g_pTavoshMivrel, from app/tavosh_mivrel.h.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/frame_pacer.h"
#include "app/progress_bar.h"
#include "app/warp.h"
#include "foundation/engine_settings.h"
#include "foundation/geometry.h"
#include "foundation/string.h"
#include "net/transport/network_hooks.h"
#include "sound/mixer_hooks.h"

class CNetwork;
class CSoundMixer;
class CSteam;
class CVidMode;
struct CommandLine;

// The parts of a frame whose time is measured.
enum class FrameTimer { Whole, Asynchronous, Synchronous, PathSearch };

class CMivrel : public SoundMixerHooks, public NetworkHooks {
public:
    static constexpr const int32_t& ENGINE_MODE = g_engineMode;
    static constexpr const CString& m_sGameName = g_gameName;
    // The frame rate that the main loop holds.
    static int32_t TIMER_UPDATES_PER_SECOND;

    static constexpr int m_nVersionMajor = 3;
    static constexpr int m_nVersionMinor = 1;
    static constexpr int m_nVersionPatch = 3;
    static constexpr int m_nVersionHotfix = 0;
    static CString GetVersionString();
    static CString GetNetworkVersionString();

    explicit CMivrel(const CommandLine& commandLine);
    virtual ~CMivrel();
    CMivrel(const CMivrel&) = delete;
    CMivrel& operator=(const CMivrel&) = delete;

    // ---- Main loop

    // Runs frames until ShutDown is called, and gives the exit status.
    int WinMain();
    // Activates the starting engine; WinMain begins with it.
    void StartEngines();
    // One frame, without the sleep that follows it.
    void RunFrame();
    void WaitForNextFrame() { m_pacer.WaitForNextFrame(TIMER_UPDATES_PER_SECOND); }
    void ProcessEvents();
    void Update();
    virtual void AsynchronousUpdate();
    void SynchronousUpdate();

    // Milliseconds, in the last frame.
    int32_t GetTimer(FrameTimer kind) const;
    int32_t GetFramesPerSecond() const { return m_pacer.FramesInLastSecond(); }

    // Ends the main loop as soon as the running step of the frame returns; nothing is torn down under the caller.
    // The line is NO_FAILURE for an ordinary end. Any other reports a failure, and the exit status is then 1.
    static constexpr int NO_FAILURE = -1;
    void ShutDown(int line, const char* file, const char* text);
    // The ordinary end, with the options saved first.
    void ShutDown();
    bool IsShuttingDown() const { return m_bShuttingDown; }

    virtual void LoadOptions();
    virtual void SaveOptions();

    // ---- Engines

    // The application keeps the engine for the whole run. The first one added is the starting engine.
    template <class Engine>
    Engine* AddEngine(std::unique_ptr<Engine> engine) {
        Engine* const added = engine.get();
        m_engines.push_back(std::move(engine));
        return added;
    }
    void SelectEngine(CWarp* engine);
    CWarp* GetActiveWarp() const { return m_pActiveEngine; }
    // Tell every engine that a game has started, or ended.
    void EnginesGameInit();
    void EnginesGameUninit();
    void RequestPause();

    // ---- Window and input

    // Null before the video has started.
    CVidMode* GetVideoMode() const { return m_pVideoMode.get(); }
    // The part of the screen that the menus may use.
    CRect GetSafeWindow() const;
    bool FullScreen() const;
    void OnAltEnter();
    void OnResizeWindow(int width, int height);

    bool IsTouchUI() const { return m_bTouchUI; }
    void ShowVirtualKeyboard(int kind);
    void HideVirtualKeyboard();
    bool HasDirectX() const { return false; }
    bool SupportsDblSizeCursor() const { return true; }
    bool IsJoystickEnabled() const { return false; }
    float getJoyAxis(int /*axis*/) const { return 0; }
    int32_t GetJoystickPanelScrollSpeed() const { return m_nJoystickPanelScrollSpeed; }

    // Stores the state; the loading screen draws it.
    void SetProgressBar(bool active, int32_t caption = 0, int32_t progress = 0, int32_t target = 0, bool travel = false,
                        int32_t travelCaption = 0, bool waiting = false, int32_t waitingReason = 0,
                        bool timeoutVisible = false, uint32_t secondsToTimeout = CProgressBar::NO_TIMEOUT,
                        uint32_t color = 0);

    // ---- Sound

    CSoundMixer* GetSoundMixer() const { return m_pSoundMixer.get(); }
    // Close the sound device and open it again, with the same song playing.
    void UninitSound();
    void InitSound();
    int GetScreenHeight() override;

    // ---- Multiplayer

    CNetwork* GetNetwork() const { return m_pNetwork.get(); }
    bool IsMultiplayer() const;
    bool IsHosting() const;
    int32_t GetLocalPlayerId() const;

    // What the session tells the application: the game's half overrides the rest of the hooks.
    void OnSessionPasswordChosen(const CString& password) override { m_sSessionPassword = password; }
    int32_t GetSessionPlayerLimit() const override { return m_nMaxPlayers; }

    CSteam& GetSteam() const { return *m_pSteam; }

    // ---- State

    // Frames since start-up. It runs on while the game is paused.
    uint32_t m_nAsyncCounter = 0;
    // Asks for the screen to be drawn. Every frame does; so do the waits that keep the main loop from running.
    bool m_bRedrawRequested = false;
    // As of the last mouse event, in screen pixels.
    CPoint m_ptPointer;
    CProgressBar m_progressBar;

    bool m_bTouchUI = false;
    // An automation script is driving the program.
    bool m_bCucumber = false;

    int32_t m_nMaxPlayers = 6;
    CString m_sSessionPassword;

protected:
    // Window, resources and sound, in that order. False, with the reason logged, when the program cannot run.
    bool InitializeServices();
    void InitializeEngines();
    void StopEngines();
    void DestroyEngines();
    void DestroyServices();
    virtual void ApplyVolumeSliders() {}

private:
    bool OpenWindow();
    void SaveWindowPlacement();
    void OnWindowResized();
    bool HandleApplicationEvent(const SDL_Event& event);
    void DispatchEvent(SDL_Event& event);

    std::unique_ptr<CSteam> m_pSteam;
    std::unique_ptr<CNetwork> m_pNetwork;
    std::unique_ptr<CVidMode> m_pVideoMode;
    std::unique_ptr<CSoundMixer> m_pSoundMixer;

    std::vector<std::unique_ptr<CWarp>> m_engines;
    CWarp* m_pActiveEngine = nullptr;
    CTimer m_timer;

    FramePacer m_pacer;
    std::array<int32_t, 4> m_frameTimes = {};
    int32_t m_nStoredFrameRate = 0;
    int32_t m_nJoystickPanelScrollSpeed = 10;
    int32_t m_nSongBeforeUninit = -1;
    bool m_bShuttingDown = false;
    int m_nExitStatus = 0;
};
