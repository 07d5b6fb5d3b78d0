// The screen that plays full-screen movies, one after the other, and then gives the screen back to the one before it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "app/tavosh_engine.h"
#include "res/res_ref.h"
#include "sound/sound.h"
#include "video/vid_font.h"

class CResWebm;

class CTavoshProjector : public CTavoshEngine {
public:
    static constexpr int NUM_VIRTUAL_KEYS = 2;

    CTavoshProjector();
    ~CTavoshProjector() override;

    // Empties the queue and starts this movie at once, unless movies are switched off.
    void PlayMovie(const CResRef& name);
    // Plays after the movies before it.
    void PlayMovieNext(const CResRef& name);

    const std::deque<CResRef>& GetQueue() const { return m_queue; }
    CResWebm* GetCurrentMovie() const { return m_pMovie; }

    // ---- The engine

    void EngineActivated() override;
    void EngineDeactivated() override;
    bool OnEvent(SDL_Event* event) override;
    bool CheckMouseLButton() override { return true; }
    void OnLButtonUp(CPoint) override { m_bMovieFinished = true; }
    int GetNumVirtualKeys() override { return NUM_VIRTUAL_KEYS; }
    CKeyInfo* GetVirtualKeys() override { return m_virtualKeys.data(); }
    int32_t* GetVirtualKeysFlags() override { return m_virtualKeyFlags.data(); }
    void TimerAsynchronousUpdate() override;
    void TimerSynchronousUpdate() override;
    // The movie, without the menus.
    void RenderUI() override;
    bool StopMusic() override { return true; }

private:
    void PlayMovieInternal(const CResRef& asked);
    // The movie cannot be shown: the next one goes on, or the screen is left.
    void GiveUpMovie();
    void ReleaseMovie();
    void ReturnToPreviousEngine();

    std::deque<CResRef> m_queue;
    CResWebm* m_pMovie = nullptr;
    CSound m_soundtrack;
    CVidFont m_subtitleFont;
    bool m_bMovieFinished = false;
    bool m_bReturn = false;
    // A picture has been decoded since the movie began, so there is something to draw.
    bool m_bPictureReady = false;
    std::array<CKeyInfo, NUM_VIRTUAL_KEYS> m_virtualKeys;
    std::array<int32_t, NUM_VIRTUAL_KEYS> m_virtualKeyFlags = {};
};

// Where a movie of that size is drawn on a screen of this one: as large as fits, its shape kept, in the middle.
CRect FitMovie(CSize screen, CSize movie);
