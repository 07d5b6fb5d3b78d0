// The screen that lists the saves of the running kind of game and loads one; or, for a new party, the saves of every
// edition that characters may be taken from.
#pragma once

#include <array>
#include <cstdint>

#include "screens/front/front_screen.h"
#include "screens/front/slot_list.h"

class CScreenLoad : public CFrontScreen<CTavoshEngine::SMALL_KEYBOARD_KEYS> {
public:
    // Where the player came from, which decides what loading and cancelling lead to.
    enum Mode : int32_t {
        MODE_START = 0,
        MODE_HOST_NEW_SESSION = 1,
        MODE_IN_GAME = 2,
        MODE_IN_SESSION = 3,
        MODE_IMPORT = 4,
        MODE_IMPORT_DISCARDING = 5,
    };
    static constexpr int GAME_SLOTS = CSaveSlotList::GAME_SLOTS;

    CScreenLoad();

    // Returns the first row of the window.
    int32_t StartLoad(int32_t mode);
    bool LoadGame(const CString& name);
    bool LoadGame(const char* name) { return LoadGame(CString(name)); }
    void DeleteGame(int32_t index);
    void OnMainCancelButtonClick();
    void RefreshGameSlots();
    void FreeGameSlots();
    void StopLoad();
    void EnableMainPanel(bool enabled);

    bool IsLoadButtonClickable(int row) const { return m_slots.At(m_nTopGameSlot + row) != nullptr; }
    bool IsDeleteButtonClickable(int row) const { return IsLoadButtonClickable(row); }
    void OnLoadButtonClick(int row);
    bool DrawScreenShot(int row, const CRect& rect, const CRect& clip) const;
    bool DrawPortrait(int portrait, int row, const CRect& rect, const CRect& clip) const;
    const CSaveSlotList& GetSlots() const { return m_slots; }

    // The error pop-ups: a list to be read again, or a save to be deleted.
    static constexpr uint32_t STRREF_ERROR_REFRESH = 0xF000EF;
    static constexpr uint32_t STRREF_ERROR_DELETE = 0xF00393;
    void SetErrorButtonText(int button, uint32_t strref);
    uint32_t GetErrorButtonText(int button) const;
    void OnErrorButtonClick(int button);
    // The menus delete, describe and leave by themselves; these buttons ask nothing of the screen.
    void OnDeleteButtonClick() {}
    void OnInfoButtonClick() {}
    void OnCancelButtonClick() {}
    void OnDoneButtonClick() {}

    // ---- The engine

    int32_t GetEngineState() override { return m_nEngineState; }
    void EngineActivated() override;
    void EngineDeactivated() override;
    void TimerAsynchronousUpdate() override;
    void TimerSynchronousUpdate() override;
    void OnKeyDown(int count) override;

    int32_t m_nTopGameSlot = 0;
    int32_t m_nNumGameSlots = 0;
    int32_t m_nEngineState = MODE_START;
    int32_t m_nDeleteIndex = -1;
    uint32_t m_nErrorState = 0;
    bool m_bExpansionFilter = false;
    bool m_bNoExpansionFilter = true;

private:
    bool Importing() const { return m_nEngineState == MODE_IMPORT || m_nEngineState == MODE_IMPORT_DISCARDING; }
    void EnterSession();

    std::array<uint32_t, 4> m_aErrorButtonText{};
    CSaveSlotList m_slots;
};
