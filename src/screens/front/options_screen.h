// The escape menu: over a running game it pauses the world (not in a session), keeps it updating underneath, and offers
// quitting, saving, loading, resting and the option menus, which live entirely in the scripts.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>

#include "foundation/string.h"
#include "screens/front/front_screen.h"
#include "video/vid_font.h"

class CGameOptions;

class CScreenOptions : public CFrontScreen<CTavoshEngine::FULL_KEYBOARD_KEYS> {
public:
    // Over a running game, or opened from the start screen, where Escape leads back.
    static constexpr int32_t STATE_IN_GAME = 0;
    static constexpr int32_t STATE_FROM_START = 1;

    // The names of the key map's entries by index; the first of them are the screens and orders, then spells.
    static constexpr int KEYMAP_SIZE = 500;
    static const std::array<CString, KEYMAP_SIZE>& KEYMAP_REFS();
    static constexpr std::array<const char*, 21> FIXED_REFS = {"1", "2", "3", "4", "5", "6", "7", "8", "9",  "0", "-",
                                                               "+", "{", "}", ";", "'", ",", ".", "/", "\\", "`"};
    static constexpr int KEYMAP_ENTRY_SLOTS = 6;

    // The kinds of error pop-up that OnErrorButtonClick answers.
    enum ErrorState : int32_t {
        ERROR_QUIT = 1,
        ERROR_SAVE_OR_QUIT = 3,
        ERROR_QUIT_TOO = 4,
        ERROR_LOAD = 5,
        ERROR_REST = 7,
    };

    struct KeymapConflict {
        CString first;
        CString second;
        uint32_t value = 0;
        char key = 0;
    };

    CScreenOptions();
    ~CScreenOptions() override;

    // ---- What the menus ask for

    void QuitGame();
    // Opens the save screen in that mode, or says why the game cannot be saved now.
    void SaveGame(uint32_t mode);
    // In state 0 the running game is thrown away first.
    void LoadGame();
    void OnRestButtonClick() override;
    void OnPortraitLClick(uint32_t portrait) override;
    int32_t GetEngineState() override { return m_nEngineState; }

    void PushOptions(const CGameOptions& options);
    // Copies the last pushed record into `options` when it is given, and drops it. Nothing happens on an empty stack.
    void PopOptions(CGameOptions* options);
    size_t GetPushedOptionsCount() const { return m_lOptionsStack.size(); }

    void OnErrorButtonClick(int32_t button);
    // Buttons 0 to 2; others are ignored, and read as 0.
    void SetErrorButtonText(int32_t button, uint32_t strref);
    uint32_t GetErrorButtonText(int32_t button) const;

    void SetTopKeymap(int32_t step, int32_t top);
    void SetKeymapConflict(const CString& first, const CString& second, const CString& key, uint32_t value);
    const KeymapConflict& GetKeymapConflict() const { return m_pKeymapConflict; }
    static bool IsKeymapEntryClickable(int32_t entry, int32_t count) { return entry >= 0 && entry < count; }
    void EnableMainPanel(bool enabled);

    // ---- The option panels. They live entirely in the menus, which draw, change and store them; the engine has
    // nothing left to do for them.

    void UpdateMainPanel() {}
    void UpdateGraphicsPanel() {}
    void UpdateSoundPanel() {}
    void UpdateSelectSoundsPanel() {}
    void UpdateGamePlayPanel() {}
    void UpdateFeedbackPanel() {}
    void UpdateAutoPausePanel() {}
    void UpdateKeymapPanel() {}
    void UpdateKeymapAssignmentPanel() {}
    void UpdateHelp() {}
    void UpdateKeymapEntries() {}
    void ReassignKey() {}
    void OnDoneButtonClick() {}
    void OnCancelButtonClick() {}

    // ---- The engine

    void EngineActivated() override;
    void EngineDeactivated() override;
    void EngineInitialized() override;
    void TimerAsynchronousUpdate() override;
    void TimerSynchronousUpdate() override;
    void OnKeyDown(int count) override;

    int32_t m_nErrorState = 0;
    // Set by the start screen's options and by the movie list's Done; nothing here reads it.
    bool m_bFromStartScreen = false;
    int32_t m_nTopKeymap = 0;
    int32_t m_nLastTopKeymap = 0;
    int32_t m_nEngineState = STATE_IN_GAME;

private:
    // The entry of the game's key map that the key and the Ctrl state call up, and what it does here.
    void RunKeymapEntry(int32_t keyCode);
    // A world that runs while the menu is open is paused under it, and let go again after.
    bool WorldToPause() const;

    std::array<uint32_t, 3> m_aErrorButtonText{};
    std::list<std::unique_ptr<CGameOptions>> m_lOptionsStack;
    CVidFont m_titleFont;
    CVidFont m_textFont;
    KeymapConflict m_pKeymapConflict;
    bool m_bPausedBefore = false;
};
