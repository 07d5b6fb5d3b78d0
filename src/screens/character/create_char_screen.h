// Character creation, as a step machine over its menus.
#pragma once

#include <cstdint>

#include "app/tavosh_engine.h"

class CScreenCreateChar : public CTavoshEngine {
public:
    // Takes the characters of a saved game, by the path of its folder.
    void ImportGame(const CString& path);
    // Begins a character for that character slot (-1 for one kept for later), in one of the ways of beginning.
    void StartCreateChar(int32_t slot, int32_t mode);
    // Opens the taking of a character from a saved game.
    void OnImportSaveButtonClick();
    // The choice in the list of characters that may be imported.
    void OnCharacterImportItemSelect(int32_t index);
    // Opens a party member at one step, for its portrait, its spells after a level-up, its proficiencies or its
    // second class.
    void StartEditing(int32_t objectId, int32_t step);

    int32_t m_nCharacterId = -1;  // the creature being made or edited

    int32_t m_nCurrentPanel = 0;
};
