// The inventory screen.
#pragma once

#include "app/tavosh_engine.h"

class CItem;

class CScreenInventory : public CTavoshEngine {
public:
    // Called right after the screen is selected. In spite of the name it only shows a notice.
    void UnPauseGame();

    // Exchanges `count` of the slot's stack with what the pointer holds. True when something changed.
    bool SwapWithSlot(int slot, bool feedback, uint16_t count, bool stack);
    // The item on the pointer, or null.
    CItem* GetHeldItem() const;
    void RenderEncumbrance(const CRect& rect);
};
