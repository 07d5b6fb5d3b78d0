// The screen on which the running game is saved, into a new slot folder or over one that exists. The world goes on
// underneath, paused unless this machine is a client of a session.
#pragma once

#include <array>
#include <cstdint>

#include "screens/front/front_screen.h"
#include "screens/front/slot_list.h"

class CScreenSave : public CTypingScreen<CTavoshEngine::FULL_KEYBOARD_KEYS> {
public:
    // What follows a save, and where Cancel goes.
    enum Mode : int32_t {
        MODE_BACK_TO_WORLD = 0,
        MODE_QUIT = 1,
        MODE_THEN_LOAD = 3,
    };
    static constexpr int GAME_SLOTS = CSaveSlotList::GAME_SLOTS;

    CScreenSave();

    int32_t StartSave(int32_t mode);
    void RefreshGameSlots();
    // Into record `index` (the last is that of a new save) under `name`. False, with the reason shown, when nothing
    // was saved.
    bool SaveGame(int32_t index, const CString& name);
    bool SaveGame(int32_t index, const char* name) { return SaveGame(index, CString(name)); }
    void DeleteGame(int32_t index);
    void SetDefaultSaveName();
    void OnMainCancelButtonClick();
    void FreeGameSlots();
    void StopSave();
    void EnableMainPanel(bool enabled);

    bool IsSaveButtonClickable(int row) const { return m_slots.At(m_nTopGameSlot + row) != nullptr; }
    bool IsDeleteButtonClickable(int row) const;
    bool DrawScreenShot(int index, const CRect& rect, const CRect& clip) const;
    bool DrawPortrait(int portrait, int index, const CRect& rect, const CRect& clip) const;
    const CSaveSlotList& GetSlots() const { return m_slots; }

    // ---- The engine

    int32_t GetEngineState() override { return m_nEngineState; }
    void EngineActivated() override;
    void EngineDeactivated() override;
    void TimerAsynchronousUpdate() override;
    void TimerSynchronousUpdate() override;

    // Set by a save in MODE_QUIT; the game quits once the save is written, and clears it.
    bool m_bQuitAfterSave = false;
    int32_t m_nTopGameSlot = 0;
    int32_t m_nNumGameSlots = 0;
    int32_t m_nEngineState = -1;
    // The highest number of a slot folder at the last refresh.
    int32_t m_nMaxSlotNumber = 0;

private:
    bool m_bPausedBefore = false;
    CSaveSlotList m_slots;
};
