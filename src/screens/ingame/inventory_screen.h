// The inventory screen.
#pragma once

#include "app/tavosh_engine.h"

class CScreenInventory : public CTavoshEngine {
public:
    // Called right after the screen is selected. In spite of the name it only shows a notice.
    void UnPauseGame();
};
