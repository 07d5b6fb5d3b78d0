// The inventory screen.
#pragma once

#include <memory>
#include <vector>

#include "app/tavosh_engine.h"
#include "world/rules/button_data.h"
#include "world/rules/slot_layout.h"

class CGameSprite;
class CItem;

class CScreenInventory : public CTavoshEngine {
public:
    ~CScreenInventory() override;

    // Called right after the screen is selected. In spite of the name it only shows a notice.
    void UnPauseGame();

    // Exchanges `count` of the slot's stack with what the pointer holds. True when something changed.
    bool SwapWithSlot(int slot, bool feedback, uint16_t count, bool stack);
    // The item on the pointer, or null.
    CItem* GetHeldItem() const;
    // Puts the item on the pointer; what it held there is gone.
    void SetHeldItem(std::unique_ptr<CItem> item);
    // Empties the pointer.
    std::unique_ptr<CItem> TakeHeldItem();
    void RenderEncumbrance(const CRect& rect);
    // The sound of an item put down, or else of one picked up; either may be null.
    static void PlaySwapSound(const CItem* put, const CItem* taken);

    // ---- Buttons and slots (inventory_slots.cpp). A button id names a place on the screen; the slot table of the
    // rules says which equipment slot or ground place it shows.

    // The equipment offset behind a button. Unless `raw`, the first weapon's is the fist's while the character that is
    // shown has no weapon.
    int32_t MapButtonIdToInventoryId(int32_t buttonId, bool raw) const;
    // The same, with the weapons of that character deciding: for the record of one who is not shown.
    static int32_t MapButtonIdToInventoryId(int32_t buttonId, bool raw, const CGameSprite* character);
    // The name by which the menus know a button: its slot type's name and its place among that type's buttons.
    static CString GetButtonString(int32_t buttonId);
    // 0 where the shown character may not use the slot.
    int32_t IsSlotValid(int32_t buttonId);
    // Whether the button offers a choice of the item's abilities, and what a use of it would do.
    int32_t IsAbilitiesButtonActive(int32_t buttonId);
    int32_t GetUseButtonMode(int32_t buttonId);
    // The item's abilities that the button lets the player choose from.
    std::vector<CButtonData> GetAbilitiesList(int32_t buttonId);
    // The pile at the character's feet, made if `create`; -1 when there is none.
    int32_t FetchGroundPile(int16_t portrait, bool create);

    // ---- Where the carried item goes (inventory_slots.cpp)

    // 2 where the carried item may go, 3 at the weapon in use, else 0.
    int32_t GetSlotHighlight(int32_t buttonId);
    // The button of the first empty slot of the type; the type's last button when all are full, -1 when it has none.
    int32_t FindFreePersonalSlotOfType(EquipmentSlotTypes type) const;
    // Whether the carried item may join the stack in the button's slot; an empty slot takes it.
    bool CheckSlotMergable(int32_t buttonId) const;
    // The button where the carried item naturally goes: 0 with nothing carried, -1 where it has none.
    int32_t GetSlotIdForTempItem() const;

    // A string reference that the screen shows next, as an effect that bars a kind of spells asks.
    uint32_t m_nPendingMessage = UINT32_MAX;
    // The first place of the ground pile that the ground buttons show.
    int32_t m_nGroundPageStart = 0;

private:
    // The party member that the screen shows, or null.
    int16_t GetShownPortrait() const;
    CGameSprite* GetShownCharacter() const;

    std::unique_ptr<CItem> m_pTempItem;  // the carried item
};
