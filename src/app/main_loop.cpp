// CMivrel: the main loop and the steps of a frame.
#include <utility>

#include "app/automation.h"
#include "app/mivrel.h"
#include "app/steam.h"
#include "foundation/clock.h"
#include "foundation/containers.h"
#include "foundation/lua.h"
#include "foundation/options.h"
#include "net/transport/network.h"
#include "sound/sound_mixer.h"
#include "video/draw.h"
#include "video/vid_mode.h"
#include "world/area/search/search_request.h"

int CMivrel::WinMain() {
    StartEngines();
    while (!m_bShuttingDown) {
        RunFrame();
        WaitForNextFrame();
    }
    return m_nExitStatus;
}

void CMivrel::RunFrame() {
    ProcessEvents();
    if (!m_bShuttingDown) Update();
    if (!m_bShuttingDown && m_bCucumber) TickCucumber();
    LuaFrameEnded();
}

void CMivrel::Update() {
    const auto measure = [this](FrameTimer kind, auto step) {
        const uint32_t start = ClockMilliseconds();
        step();
        m_frameTimes[static_cast<size_t>(kind)] = static_cast<int32_t>(ClockMilliseconds() - start);
    };

    measure(FrameTimer::Whole, [&] {
        measure(FrameTimer::PathSearch, [&] { SearchThreadMain(); });
        fadeSounds();
        measure(FrameTimer::Asynchronous, [&] { AsynchronousUpdate(); });
        if (m_bShuttingDown) return;
        if (std::exchange(m_bRedrawRequested, false)) measure(FrameTimer::Synchronous, [&] { SynchronousUpdate(); });
        m_pNetwork->ThreadLoop();
    });
}

void CMivrel::AsynchronousUpdate() {
    m_pSoundMixer->UpdateMusic();
    ++m_nAsyncCounter;
    m_timer.Tick();
    m_pSteam->RunCallbacks();
    m_bRedrawRequested = true;
}

void CMivrel::SynchronousUpdate() {
    DrawClear();
    if (m_pActiveEngine) {
        m_pActiveEngine->TimerSynchronousUpdate();
        m_pActiveEngine->RenderUI();
    }
    m_pVideoMode->RenderPointer(m_ptPointer);
    m_pVideoMode->Flip();
    m_pacer.CountDrawnFrame();
    SaveOptionFileIfChanged();
}

int32_t CMivrel::GetTimer(FrameTimer kind) const {
    const int32_t* time = ElementAt(m_frameTimes, static_cast<int>(kind));
    return time ? *time : 0;
}
