// Character creation, as a step machine over its menus.
#pragma once

#include <cstdint>

#include "app/tavosh_engine.h"

class CScreenCreateChar : public CTavoshEngine {
public:
    // Takes the characters of a saved game, by the path of its folder.
    void ImportGame(const CString& path);

    int32_t m_nCurrentPanel = 0;
};
