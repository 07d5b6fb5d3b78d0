// The first engine that the main loop activates. Its only work is to hand over to the start screen, on its opening
// page.
#pragma once

#include "app/tavosh_engine.h"

class CDungeonMaster : public CTavoshEngine {
public:
    void EngineInitialized() override;
    void EngineActivated() override;
};
