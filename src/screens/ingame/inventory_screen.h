// The inventory screen.
#pragma once

#include <memory>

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
    // Puts the item on the pointer; what it held there is gone.
    void SetHeldItem(std::unique_ptr<CItem> item);
    void RenderEncumbrance(const CRect& rect);
    // The sound of an item put down, or else of one picked up; either may be null.
    static void PlaySwapSound(const CItem* put, const CItem* taken);

    // The equipment offset behind a button. Unless `raw`, the first weapon's is the fist's while the character that is
    // shown has no weapon.
    int32_t MapButtonIdToInventoryId(int32_t buttonId, bool raw) const;
    // The name by which the menus know a button.
    CString GetButtonString(int32_t buttonId) const;

    // A string reference that the screen shows next, as an effect that bars a kind of spells asks.
    uint32_t m_nPendingMessage = UINT32_MAX;
};
