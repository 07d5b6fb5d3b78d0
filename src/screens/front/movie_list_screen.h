// The list of the movies that the player has already seen, to watch again, and the credits.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "app/tavosh_engine.h"
#include "foundation/containers.h"

class CScreenMovies : public CTavoshEngine {
public:
    CScreenMovies();

    void OnMovieItemSelect(const CString& code);
    // A movie is chosen, and it is one already seen.
    bool IsPlayButtonClickable() const;
    void OnPlayButtonClick();
    void OnCreditsButtonClick();
    // Back to the escape menu, with the game's options read again.
    void OnDoneButtonClick();
    // Rebuilds the list as an activation does, without the menu.
    void StartMovies(int32_t state);
    void StopMovies();

    const CString& GetSelectedMovie() const { return m_strSelectedMovie; }

    // ---- The engine

    void EngineActivated() override;
    void EngineDeactivated() override;
    int32_t GetEngineState() override { return m_nEngineState; }
    bool CheckMouseMove() override { return true; }
    bool CheckMouseLButton() override { return true; }
    void OnLButtonDown(CPoint) override;
    void OnLButtonUp(CPoint) override;
    bool CheckMouseRButton() override { return true; }
    int GetNumVirtualKeys() override { return FULL_KEYBOARD_KEYS; }
    CKeyInfo* GetVirtualKeys() override { return m_aVirtualKeys.data(); }
    int32_t* GetVirtualKeysFlags() override { return m_aVirtualKeysFlags.data(); }
    void OnKeyDown(int count) override;
    void TimerAsynchronousUpdate() override;

private:
    // Fills list_GUIMOVIE_0_0 with the seen movies that the movie table has a title for.
    void BuildList() const;
    bool IsPlayed(const CString& code) const;

    std::array<CKeyInfo, FULL_KEYBOARD_KEYS> m_aVirtualKeys{};
    std::array<int32_t, FULL_KEYBOARD_KEYS> m_aVirtualKeysFlags{};
    int32_t m_nEngineState = 0;
    // The option store's keys of the movies seen; only while the screen is shown.
    std::unique_ptr<CStringList> m_pPlayedMovies;
    CString m_strSelectedMovie;
};
