// The first engine. It has no picture of its own: only the menus that the scripts open, and a pointer to work them.
#pragma once

#include "app/tavosh_mivrel.h"
#include "screens/view/cursor.h"

class CScreenStartUp : public CTavoshEngine {
public:
    void EngineActivated() override { g_pTavoshMivrel->GetObjectCursor()->Initialize(); }

    void TimerAsynchronousUpdate() override {
        UpdateCursorShape(CZorCursor::CURSOR_ARROW);
        g_pTavoshMivrel->GetObjectCursor()->CursorUpdate();
    }
};
