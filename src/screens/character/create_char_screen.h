// Character creation, as a step machine over its menus.
#pragma once

#include <cstdint>

#include "app/tavosh_engine.h"

class CScreenCreateChar : public CTavoshEngine {
public:
    // Takes the characters of a saved game, by the path of its folder.
    void ImportGame(const CString& path);
    // The choice in the list of characters that may be imported.
    void OnCharacterImportItemSelect(int32_t index);

    int32_t m_nCharacterId = -1;  // the creature being made or edited

    int32_t m_nCurrentPanel = 0;
};
