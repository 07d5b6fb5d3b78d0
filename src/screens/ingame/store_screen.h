// The store screen: a merchant's stock, or what a bag holds, beside the party's own goods. It draws nothing itself:
// it fills the Lua table `store` for the menus of its panels, and answers the members they call on `storeScreen`.
#pragma once

#include <memory>
#include <vector>

#include "res/res_ref.h"
#include "screens/ingame/screen_frame.h"
#include "world/script/object_type.h"

class CItem;
class CGameSprite;
class CStore;

// One row of a list of the screen: an item of the stock, of a bag or of a backpack, or a healing spell.
struct CScreenStoreItem {
    CScreenStoreItem() = default;
    CScreenStoreItem(CScreenStoreItem&&) noexcept = default;
    CScreenStoreItem& operator=(CScreenStoreItem&&) noexcept = default;
    ~CScreenStoreItem();

    // The same values, with the item borrowed.
    CScreenStoreItem View() const;
    // A copy that the row owns from now on, or the character's own item, which it only points at.
    void Own(std::unique_ptr<CItem> item);
    void Borrow(CItem* item);
    bool OwnsItem() const { return m_pOwnedItem != nullptr; }
    // Hands the owned copy to the game's disposable items, or deletes it when there is no game or `now`.
    void Dispose(bool now = false);

    CResRef m_cResRef;  // the spell's name, for a healing row
    CItem* m_pItem = nullptr;
    int32_t m_bSelected = 0;
    int32_t m_bEnabled = 0;
    int32_t m_nSlot = -1;  // the backpack slot, or the entry of the store, bag or spell list
    int32_t m_nValue = 0;  // of the amount selected
    int32_t m_nSingleValue = 0;
    int32_t m_nCount = 1;
    int32_t m_nMaxCount = 1;
    int32_t m_nStoreCount = 1;  // in stock, UNLIMITED_STOCK for no end

private:
    std::unique_ptr<CItem> m_pOwnedItem;
};

// The rows of one panel's list.
class CScreenStoreList {
public:
    CScreenStoreList() = default;
    CScreenStoreList(const CScreenStoreList&) = delete;
    CScreenStoreList& operator=(const CScreenStoreList&) = delete;
    ~CScreenStoreList() { Clear(true); }

    std::vector<CScreenStoreItem> m_rows;

    int32_t Size() const { return static_cast<int32_t>(m_rows.size()); }
    CScreenStoreItem* At(int32_t index);
    // Every row goes; the copies they own to the disposable items, or at once with `now`.
    void Clear(bool now = false);
    // The selected rows stay in `kept`, the others go.
    std::vector<CScreenStoreItem> TakeSelected();
    void SelectAll(int32_t selected);
    int32_t CountSelected() const;
    // The row copied out, the new-row values when there is none; gives its stock, 1 for none.
    int32_t Get(int32_t index, CScreenStoreItem& row) const;
    // Keeps `row` among the `visible` rows shown from `top`, moving them as little as it must.
    void ScrollTo(int32_t& top, int32_t row, int32_t visible) const;
};

class CScreenStore : public CScreenFrame {
public:
    static constexpr int32_t STORE_SLOTS = 6;
    static constexpr int32_t GROUP_SLOTS = 6;
    static constexpr int32_t SPELL_SLOTS = 6;
    static constexpr int32_t IDENTIFY_SLOTS = 6;
    static constexpr int32_t DRINK_SLOTS = 7;
    static constexpr int32_t NUM_BOTTOMBUTTONS = 4;
    static constexpr int32_t SELL_MAXNUM_STORETOBAG = 999;

    static constexpr int32_t ROOMTYPE_NONE = 0;
    static constexpr int32_t ROOMTYPE_PEASANT = 1;
    static constexpr int32_t ROOMTYPE_MERCHANT = 2;
    static constexpr int32_t ROOMTYPE_NOBLE = 3;
    static constexpr int32_t ROOMTYPE_ROYAL = 4;
    static constexpr int32_t NUM_ROOMTYPES = 4;

    // The pictures of the chooser's buttons.
    static constexpr uint16_t SEQUENCE_BUYSELL = 0;
    static constexpr uint16_t SEQUENCE_IDENTIFY = 1;
    static constexpr uint16_t SEQUENCE_STEAL = 2;
    static constexpr uint16_t SEQUENCE_BUYSPELL = 3;
    static constexpr uint16_t SEQUENCE_DONATE = 4;
    static constexpr uint16_t SEQUENCE_BUYDRINK = 5;
    static constexpr uint16_t SEQUENCE_RENTROOM = 6;

    static constexpr const char* TOKEN_HP = "HP";
    static constexpr const char* TOKEN_ITEMNAME = "ITEMNAME";
    static constexpr const char* TOKEN_ITEMCOST = "ITEMCOST";

    // An item's own flag: it was taken from a store unpaid.
    static constexpr uint32_t ITEM_FLAG_STOLEN = 0x4;

    // The panels, as the chooser's buttons lead to them.
    static constexpr int32_t PANEL_NONE = -1;
    static constexpr int32_t PANEL_BUYSELL = 2;
    static constexpr int32_t PANEL_IDENTIFY = 4;
    static constexpr int32_t PANEL_HEALING = 5;
    static constexpr int32_t PANEL_ROOMS = 7;
    static constexpr int32_t PANEL_DRINKS = 8;
    static constexpr int32_t PANEL_DONATE = 9;

    CScreenStore();
    ~CScreenStore() override;

    // ---- Opening and closing (store_screen.cpp)

    // What the screen shows, or null: the store that is open, and a bag opened inside it.
    CStore* GetCurrentStore() const { return m_pStore.get(); }
    CStore* GetOpenBag() const { return m_pBag.get(); }

    // Loads the store, which the keeper sells to the customer, for the screen to show when it is selected.
    void StartStore(const CAIObjectType& proprietor, const CAIObjectType& customer, const CResRef& store);
    // Writes the store back, or lets it go, and tells the other players that the customer has left.
    void StopStore();
    // Frees the store as it is, without writing it back.
    void DeleteStore();
    int32_t GetDefaultMainPanel() const;
    void SetStartingPanel(uint32_t panel);
    bool IsStoreStarted() const { return m_bStoreStarted; }

    void OpenBag(const CResRef& bag);
    void CloseBag(bool writeBack);
    void OnCloseBagButtonClick();

    // ---- The chooser

    int32_t GetPanelButtonPanelId(int32_t button) const;
    int32_t GetPanelButtonEnabled(int32_t button) const;
    int32_t GetPanelButtonId(uint32_t panel) const;
    int32_t GetPanelButtonSequence(int32_t button) const;
    int32_t GetPanelButtonToolTip(int32_t button) const;
    static const char* GetMenuName(uint32_t panel);
    CResRef GetStoreIcon() const;

    // ---- The amount field of the panels

    void SetRequesterAmount(int32_t amount);
    int32_t GetRequesterAmount() const;

    // ---- Characters

    bool IsCharacterInRange(int16_t portrait) const;
    // Whether this player may act for the selected character.
    bool IsCharacterViewable(int16_t portrait) const;
    CString GetCharacterName();
    void OnPortraitLClick(uint32_t portrait) override;

    // ---- The main buttons

    bool IsMainDoneButtonClickable() const;
    bool IsMainCancelButtonClickable() const;
    void OnMainDoneButtonClick();
    void OnMainCancelButtonClick();
    bool IsDoneButtonClickable() const { return true; }

    // ---- Values the menus read

    int32_t GetStoreCost() const { return m_nStoreCost; }
    int32_t GetGroupCost() const { return m_nGroupCost; }
    int32_t GetSpellCost() const { return m_nSpellCost; }
    int32_t GetIdentifyCost() const { return m_nIdentifyCost; }
    int32_t GetRoomType() const { return m_nRoomType; }
    uint32_t GetStoreName() const;
    bool IsCloseBagButtonClickable() const { return m_pBag != nullptr; }
    bool IsContainer() const;
    bool IsStealEnabled();

    // ---- Buying and selling (store_trade.cpp)

    void UpdateStoreItems();
    void UpdateStoreCost();
    void UpdateGroupItems();
    void UpdateGroupCost();
    void SelectStoreItem(int32_t index, int32_t selected);
    void SelectGroupItem(int32_t index, int32_t selected);
    void SetStoreItemCount(int32_t index, uint32_t count);
    void SetGroupItemCount(int32_t index, uint32_t count);
    void SelectAllStoreItems(int32_t selected) { m_lStoreItems.SelectAll(selected); }
    void SelectAllGroupItems(int32_t selected) { m_lGroupItems.SelectAll(selected); }
    int32_t GetStoreItem(int32_t index, CScreenStoreItem& row) const { return m_lStoreItems.Get(index, row); }
    int32_t GetGroupItem(int32_t index, CScreenStoreItem& row) const { return m_lGroupItems.Get(index, row); }
    void SetTopStoreItem(int32_t top) { m_nTopStoreItem = top; }
    void SetTopGroupItem(int32_t top) { m_nTopGroupItem = top; }
    void DestroyStoreItems(bool now);
    void DestroyGroupItems(bool now);
    void UpdateBuySellPanel();
    // Into the table on top of the Lua stack.
    void UpdateEncumbranceDisplay();
    bool IsBuyItemButtonClickable();
    void OnBuyItemButtonClick();
    bool IsSellItemButtonClickable();
    void OnSellItemButtonClick();

    // ---- Identifying, stealing and healing (store_services.cpp)

    void UpdateIdentifyItems();
    void UpdateIdentifyCost();
    void UpdateIdentifyPanel();
    void SelectIdentifyItem(int32_t index, int32_t selected);
    void SelectAllIdentifyItems(int32_t selected) { m_lIdentifyItems.SelectAll(selected); }
    int32_t GetIdentifyItem(int32_t index, CScreenStoreItem& row) const { return m_lIdentifyItems.Get(index, row); }
    void SetTopIdentifyItem(int32_t top) { m_nTopIdentifyItem = top; }
    void DestroyIdentifyItems() { m_lIdentifyItems.Clear(); }
    bool IsIdentifyItemButtonClickable() const;
    void OnIdentifyItemButtonClick();

    bool IsThiefSelected();
    bool IsStealItemButtonClickable();
    void OnStealItemButtonClick();
    void UpdateStealPanel() {}

    void UpdateSpellItems();
    void UpdateSpellCost();
    void UpdateBuySpellPanel();
    void SelectSpellItem(int32_t index, int32_t selected);
    void SelectAllSpellItems(int32_t selected) { m_lSpellItems.SelectAll(selected); }
    int32_t GetSpellItem(int32_t index, CScreenStoreItem& row) const { return m_lSpellItems.Get(index, row); }
    void SetTopSpellItem(int32_t top) { m_nTopSpellItem = top; }
    void DestroySpellItems() { m_lSpellItems.Clear(); }
    bool IsBuySpellButtonClickable();
    bool CheckSpellUsable(int16_t portrait, const CResRef& spell);
    void OnBuySpellButtonClick();

    // ---- Drinks, donations and rooms (store_hospitality.cpp)

    void SetTopDrinkItem(int32_t top) { m_nTopDrinkItem = top; }
    void UpdateBuyDrinksPanel();
    void OnBuyDrinkButtonClick(int32_t drink);

    void UpdateDonatePanel() {}
    bool IsDonateButtonClickable() const;
    void OnDonateButtonClick();
    int32_t GetDonationAmount() const;
    void SetDonationAmount(uint32_t amount);

    void SetRoomType(int32_t type);
    void UpdateRentRoomPanel();
    bool IsRoomTypeClickable(uint32_t type) const;
    int32_t GetRoomCost() const;
    bool IsRentRoomButtonClickable() const { return m_nRoomType != ROOMTYPE_NONE; }
    void OnRentRoomButtonClick();
    void RestParty();

    // ---- The panels that have nothing to do: the menus lay out and refresh every panel themselves

    void EnableMainPanel(bool) {}
    void ResetMainPanel() {}
    void UpdateMainPanel() {}
    void ShowPopupPanel(uint32_t, bool) {}
    void EnablePopupPanel(uint32_t, bool) {}
    void ResetPopupPanel(uint32_t) {}
    void UpdatePopupPanel(uint32_t) {}
    void SummonPopup(uint32_t) {}
    void DismissPopup() {}
    void CheckEnablePortraits(uint32_t) {}
    void CheckEnableButtonBar() {}
    void CheckEnablePanels(bool) {}
    void UpdateRequesterPanel() {}
    void OnRequesterPlusButtonClick() {}
    void OnRequesterMinusButtonClick() {}
    void OnDoneButtonClick() {}
    void OnCancelButtonClick() {}
    void OnErrorButtonClick(int32_t) {}
    void SetErrorButtonText(int32_t, uint32_t) {}
    int32_t GetErrorButtonText(int32_t) const { return -1; }
    // The store has no chat line of its own.
    void GetChatEditBoxStatus(CString& text, bool& focus) override {
        text = CString();
        focus = false;
    }

    // ---- The engine

    void EngineGameInit() override;
    void EngineGameUninit() override;
    void EngineActivated() override;
    void EngineDeactivated() override;
    void OnKeyDown(int count) override;
    void FocusChatEditBox();

private:
    // The character at that portrait, or the selected one, or null.
    CGameSprite* Character(int16_t portrait) const;
    CGameSprite* SelectedCharacter() const;
    // May this player use the selected character: it exists, and in a session it is this player's.
    // Buying, selling, identifying and stealing test it too, not only the panels: a script may click where the panel
    // showed nothing, and would trade with another player's character, or with the items of one that is gone.
    bool IsSelectedUsable() const;
    // What an amount field of the menus holds, by the chunk that answers it, read as a base-10 number; 0 for none.
    static int32_t ReadAmount(const char* chunk);
    // Loads a store as the first step of StartStore does, for each kind of machine. False when a client could not
    // have it from the host, and has closed the session.
    static bool LoadStore(CStore& store, const CResRef& name, bool intoBag);
    // Hands a store back as closing it does: written, released on the host, or let go on a client.
    static void HandBack(const CStore& store, bool writeBack);
    void FillChooser();
    int32_t PanelAt(int32_t button) const;
    void ChooseTradeCharisma();
    int16_t ReputationIndex() const;

    // Trade, in store_trade.cpp.
    void BuildGroupRows(CGameSprite* character);
    void BuildStoreRows(CGameSprite* character);
    int32_t FreeBackpackSlots(const CGameSprite* character) const;
    int32_t BackpackSlotCount() const;
    // Where one unit of a row goes; -1 when nowhere.
    int16_t SlotForPurchase(int16_t portrait, const CItem& item) const;
    void SendStoreAdd(const CStore& store, const CItem& item) const;
    void SendStoreRemove(const CStore& store, int32_t entry, bool intoBackpack) const;
    void FillStoreRows(bool usable, bool buying);
    void FillGroupRows(bool usable, bool selling);

    // Failing to steal closes the store to the thief.
    void OnStealFailed(CGameSprite* thief);

    // Each list, and the first of its rows that its panel shows.
    int32_t m_nTopGroupItem = 0;
    CScreenStoreList m_lGroupItems;
    int32_t m_nTopStoreItem = 0;
    CScreenStoreList m_lStoreItems;
    int32_t m_nTopSpellItem = 0;
    CScreenStoreList m_lSpellItems;
    int32_t m_nTopIdentifyItem = 0;
    CScreenStoreList m_lIdentifyItems;
    int32_t m_nTopDrinkItem = 0;
    CResRef m_cResStore;
    // One for each button that the chooser offers, four at the least.
    std::vector<int32_t> m_nPanelIds = std::vector<int32_t>(NUM_BOTTOMBUTTONS, PANEL_NONE);
    std::unique_ptr<CStore> m_pStore;
    std::unique_ptr<CStore> m_pBag;
    int32_t m_nStoreCost = 0;
    int32_t m_nGroupCost = 0;
    int32_t m_nSpellCost = 0;
    int32_t m_nIdentifyCost = 0;
    int32_t m_nRoomType = ROOMTYPE_NONE;
    CAIObjectType m_cAIProprietor = CAIObjectType::NOONE;
    CAIObjectType m_cAICustomer = CAIObjectType::NOONE;
    int32_t m_nDrinkRumor = -1;
    int32_t m_nDonateRumor = -1;
    uint8_t m_nTradeCharisma = 0;
    bool m_bStoreStarted = false;
    int32_t m_nSkippedContainers = 0;
    // For a bag outside a session: whether the world stood still before the screen stopped it.
    bool m_bBagWasPaused = false;
};
