// The inventory screen: one party member's equipment, pack, quick slots and the ground at its feet, and the item that
// the player carries between two clicks, which belongs to the screen until it is put down.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "res/res_ref.h"
#include "screens/ingame/screen_frame.h"
#include "world/rules/button_data.h"
#include "world/rules/slot_layout.h"

class CAIObjectType;
class CGameSprite;
class CItem;

class CScreenInventory : public CScreenFrame {
public:
    // The squared distance over which an item passes from one member to another: 512 across.
    static constexpr int32_t RANGE_SWAPITEM = 512 * 512;
    static constexpr const char* OPTION_PAUSE_WARNING = "Inventory Pause Warning";
    // What SwapWithSlot takes for the whole stack.
    static constexpr uint16_t WHOLE_STACK = 0xFFFF;
    // The highlights that GetSlotHighlight answers.
    static constexpr int32_t HIGHLIGHT_NONE = 0;
    static constexpr int32_t HIGHLIGHT_FITS = 2;
    static constexpr int32_t HIGHLIGHT_IN_USE = 3;

    CScreenInventory();
    ~CScreenInventory() override;

    // ---- The engine (inventory_screen.cpp)

    void EngineActivated() override;
    void EngineDeactivated() override;
    void EngineGameInit() override;
    void TimerAsynchronousUpdate() override;
    void OnPortraitLClick(uint32_t portrait) override;
    void UpdateContainerStatus(int32_t containerId, int16_t slot) override;
    // Puts the carried item back where it came from, or as near as it can, before another screen is shown.
    void CancelEngine() override;
    // Each mouse handler keeps the pointer's place. The left button presses the cursor, the right one does not.
    void OnMouseMove(CPoint point) override { m_ptLastPointer = point; }
    void OnLButtonDblClk(CPoint point) override { m_ptLastPointer = point; }
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    void OnRButtonDown(CPoint point) override { m_ptLastPointer = point; }
    void OnRButtonUp(CPoint point) override { m_ptLastPointer = point; }

    // The selected character of the active screen: its portrait and its record for the menus anew.
    static void UpdateLua();
    // Called right after the screen is selected. In spite of the name it only shows a notice.
    void UnPauseGame();
    // Whether this player may change the shown character here: its owner, the host or a leader.
    bool CheckMultiPlayerViewable();
    bool IsMultiPlayerViewable() const { return m_bViewable; }
    // Whether the carried item may pass to the member at that portrait.
    bool IsCharacterInRange(int16_t portrait) const;
    bool IsCharacterDead(int16_t portrait) const;
    bool IsSpriteOrderable() const;

    // The error line of the menu. The colours are not used.
    void SetErrorString(uint32_t strref, uint32_t color = 0xFFFFFF);
    // With a sound of its own, which the shown character says.
    void SetErrorString2(uint32_t strref, const CString& sound, uint32_t color);
    void SetItemCompareString(const CString& text, uint32_t color);
    // The sound of an item put down, or else of one picked up; either may be null.
    static void PlaySwapSound(const CItem* put, const CItem* taken);

    // The check that runs two ticks after a spell was copied, or after an item was used, and shows what came of it.
    void DelayLearnSpellCheck(const CResRef& spell);
    void CancelLearnSpellCheck();
    void DelayStatChange();

    // The item on the pointer, or null.
    CItem* GetHeldItem() const;
    // Puts the item on the pointer; what it held there is gone.
    void SetHeldItem(std::unique_ptr<CItem> item);
    // Empties the pointer.
    std::unique_ptr<CItem> TakeHeldItem();

    // ---- Buttons and slots (inventory_slots.cpp). A button id names a place on the screen; the slot table of the
    // rules says which equipment slot or ground place it shows.

    // The equipment offset behind a button. Unless `raw`, the first weapon's is the fist's while the character that is
    // shown has no weapon.
    int32_t MapButtonIdToInventoryId(int32_t buttonId, bool raw) const;
    // The same, with the weapons of that character deciding: for the record of one who is not shown.
    static int32_t MapButtonIdToInventoryId(int32_t buttonId, bool raw, const CGameSprite* character);
    // What a button shows: the item, its name, icon, resource name and count.
    void MapButtonIdToItemInfo(int32_t buttonId, CItem*& item, uint32_t& name, CResRef& icon, CResRef& resRef,
                               uint16_t& count);
    // The name by which the menus know a button: its slot type's name and its place among that type's buttons.
    static CString GetButtonString(int32_t buttonId);
    // 0 where the shown character may not use the slot.
    int32_t IsSlotValid(int32_t buttonId);
    // Engine mode 3: the body slots that the campaign gives the shown character.
    int32_t IsEquipSlotValid(int32_t buttonId);

    // ---- Swapping (inventory_swaps.cpp)

    // Exchanges `count` of the slot's stack with what the pointer holds. True when something changed. Refused while
    // this player may not change the shown character.
    bool SwapWithSlot(int32_t buttonId, bool feedback, uint16_t count, bool stack);
    // Drops the carried item into the pack of the member at that portrait.
    bool SwapWithPortrait(int16_t portrait, bool feedback);

    // ---- The ground and the weight (inventory_ground.cpp)

    // The first look after this names a locked or trapped pile.
    void ResetGroundPile();
    // The pile at the shown character's feet, cached for that portrait; -1 when there is none. Unless `force`, one
    // without hit points has none.
    int32_t FetchGroundPile(int16_t portrait, bool force);
    int32_t GetCurrentGroundPage() const;
    int32_t GetMaxGroundPage();
    void OnGroundPage(int32_t step);
    // Tells every player to close the gaps in the piles that were looked at.
    void FlushGroundPiles();
    // The carried weight over the capacity, on a background that tells whether the pack is full.
    void RenderEncumbrance(CPoint origin, const CRect& rect);

    // ---- Abilities and the quick buttons (inventory_abilities.cpp)

    void SelectItemAbility(int32_t ability, int32_t ammunitionSlot, int32_t buttonId);
    // The item's abilities that the button lets the player choose from.
    std::vector<CButtonData> GetAbilitiesList(int32_t buttonId);
    // A note's text into the journal.
    void CopyNote(int32_t buttonId);
    // One ability of the item in a creature's slot, on that creature.
    void ApplyItemOnSprite(int16_t slot, int32_t targetId, int16_t ability, const CAIObjectType& type, CItem& item);

    // ---- Where the carried item goes (inventory_slots.cpp, inventory_highlights.cpp)

    // 2 where the carried item may go, 3 at the weapon in use, else 0.
    int32_t GetSlotHighlight(int32_t buttonId);
    int32_t GetWeaponSlotHighlight(int32_t buttonId);
    int32_t GetPersonalSlotHighlight(int32_t buttonId);
    int32_t GetInventorySlotHighlight(int32_t buttonId) const;
    int32_t GetGroundSlotHighlight(int32_t buttonId) const;
    void ClearPortraitHighlighting();
    // The button of the first empty slot of the type; the type's last button when all are full, -1 when it has none.
    int32_t FindFreePersonalSlotOfType(EquipmentSlotTypes type) const;
    // The first empty one of the valid buttons from `first` to `last`.
    int32_t FindFreePersonalSlot(int32_t first, int32_t last);
    // Whether the carried item may join the stack in the button's slot; an empty slot takes it.
    bool CheckSlotMergable(int32_t buttonId) const;
    // The button where the carried item naturally goes: 0 with nothing carried, -1 where it has none.
    int32_t GetSlotIdForTempItem() const;

    // ---- Using items (inventory_use.cpp)

    // What the use button of a slot does: -1 nothing, else a use of the table in inventory_use.cpp.
    int32_t GetUseButtonMode(int32_t buttonId);
    bool IsUseButtonActive(int32_t buttonId, int32_t mode);
    CString GetUseButtonText(int32_t buttonId, int32_t mode);
    void OnUseButtonClick(int32_t buttonId, int32_t mode);
    // Whether the button offers a choice of the item's abilities.
    bool IsAbilitiesButtonActive(int32_t buttonId);
    void DrinkPotion(int32_t buttonId);
    void CopySpell(int32_t buttonId);
    void CheckItemIdentify(int32_t buttonId);
    bool GetScrollIdentifyEnabled(int32_t buttonId);
    bool GetSpellIdentifyEnabled(int32_t buttonId);
    void IdentifyWithSpell(int32_t buttonId);
    void IdentifyWithScroll(int32_t buttonId);

    // A string reference that the screen shows next, as an effect that bars a kind of spells asks; 0 for none.
    uint32_t m_nPendingMessage = 0;
    // The first place of the ground pile that the ground buttons show.
    int32_t m_nGroundPageStart = 0;

private:
    // The party member that the screen shows, or null.
    int16_t GetShownPortrait() const;
    CGameSprite* GetShownCharacter() const;

    // SwapWithSlot without the test of who may change the character, which the return of the carried item skips.
    bool SwapSlot(int32_t buttonId, bool feedback, uint16_t count, bool stack);
    // The steps of SwapWithSlot for each kind of slot; each answers whether the swap went through.
    bool SwapQuiver(CGameSprite* character, int32_t buttonId, int32_t index, uint16_t count, bool carried,
                    uint32_t& error);
    bool SwapWeapon(int32_t buttonId, int32_t index, uint16_t count, bool carried, uint32_t& error);
    bool SwapQuickItem(int32_t buttonId, int32_t index, uint16_t count, bool carried, uint32_t& error);
    // The quick button at that index from the first usage of that ability of the slot's item; an item without one
    // leaves the button alone. A quick item with no uses left and none to show empties it.
    static void LoadQuickWeapon(CGameSprite& character, int32_t index, int32_t slot, int32_t ability);
    static void LoadQuickItem(CGameSprite& character, int32_t index, int32_t slot, int32_t ability);
    // Gold picked up goes to the party at once.
    void BankCarriedGold();
    // The portraits of those who could use the carried item best, and of those who cannot use it.
    void HighlightPortraits();
    // The shown character's portrait and record anew.
    void RefreshShown();

    // The checks that the delayed countdown runs.
    void RunDelayedCheck();
    // An ability's charges are spent, and the ability may not be used without them.
    static bool IsDrained(const CItem& item);
    static void SpendCharge(CItem& item);
    // The effects of one of the item's abilities, each where its kind of target says, from and on the creature.
    // `specific` picks the creatures of a kind.
    static void DeliverAbilityEffects(CGameSprite& target, const CItem& item, int32_t ability, uint8_t specific);

    CPoint m_ptLastPointer;
    std::unique_ptr<CItem> m_pTempItem;  // the carried item
    // The member and the button that the carried item came from.
    int32_t m_nTempItemOriginalCharacter = NO_CHARACTER;
    int32_t m_nTempItemOriginalButton = NO_SLOT;
    bool m_bViewable = false;

    // The piles at the feet of each portrait's member, once looked at.
    std::array<int32_t, 6> m_groundPiles{-1, -1, -1, -1, -1, -1};
    std::array<bool, 6> m_groundPilesFetched{};

    // The delayed check: idle at -1, armed at 1, runs at 0.
    CResRef m_pendingSpell;
    int32_t m_nDelayedCheck = 0;
    bool m_bStatsOnly = false;
    bool m_bCopyFailed = false;
    uint32_t m_nCopyFailedMessage = UINT32_MAX;

    // Set when an item carried on leaving had to be put back.
    bool m_bItemReturned = false;
    uint8_t m_nPauseWarning = 0;
};
