// Party creation: the six places of a new party, filled one by one through character creation, from a saved game or
// from the start-party table, before the game begins. The party itself lives in the game object; the screen only
// shows it to the menu through the Lua table `partyImport`.
#pragma once

#include <cstdint>

#include "screens/ingame/screen_frame.h"
#include "video/vid_font.h"

class CImportGame;

class CScreenCreateParty : public CScreenFrame {
public:
    // The button texts of a filled and an empty slot.
    static constexpr uint32_t STRREF_DELETE = 13957;
    static constexpr uint32_t STRREF_CREATE = 13954;

    CScreenCreateParty();

    void EngineActivated() override;
    void EngineDeactivated() override;
    // The world does not run here, and nothing is drawn but the menu.
    void TimerAsynchronousUpdate() override;
    void TimerSynchronousUpdate() override {}

    // ---- The menu's buttons. A slot outside 0 to 5 is ignored.

    // The game begins with the party.
    void OnDoneButtonClick();
    void OnBackButtonClick();
    // Empties a filled slot, or begins a character for an empty one.
    void OnCreateDeleteButtonClick(int32_t slot);
    // The record of the slot's character, over this screen.
    void OnPortraitButtonClick(int32_t slot);

    // ---- Filling the party

    // Each empty slot takes the start party's member for it; with `all` 0 only up to the first filled one.
    void ImportFrom2DA(int32_t all);
    // The party of a saved game joins, with its gold, its reputation and its variables.
    void ImportFromSave(CImportGame& importGame);

    // `partyImport`: the name, portrait and button text of each slot, and whether the game can begin.
    void UpdateLuaTables();

private:
    CVidFont m_font;
};
