// The store screen's life: opening and closing a store and a bag inside it, the chooser of panels, the customer's
// portrait and the main buttons.
#include "screens/ingame/store_screen.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <span>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "net/host/host_messages.h"
#include "net/messages/store_messages.h"
#include "net/transport/network.h"
#include "res/res_types.h"
#include "screens/ingame/inventory_screen.h"
#include "screens/view/cursor.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/game_object.h"
#include "world/rules/item.h"
#include "world/rules/store.h"

namespace {

using Type = StoreHeader::Type;

constexpr const char* CHOOSER_MENU = "STORE_CHOOSER";
constexpr const char* HEALING_MENU = "STORE_HEALING";
constexpr const char* CHAT_EDIT = "mpChatStoreButtonBar";
constexpr uint32_t ENGINE_STRING = 0xF00000;

constexpr int BINDING_CHAT = 26;
constexpr int BINDING_FIRST_PORTRAIT = 175;
constexpr int BINDING_LAST_PORTRAIT = 180;

constexpr uint8_t DEFAULT_CHARISMA = 9;
constexpr std::string_view SHORT_STORE_HEADER = "STORV1.0";

struct Panel {
    int32_t id;
    const char* menu;
    uint16_t sequence;
    int32_t toolTip;  // engine string, or -1
};

constexpr Panel PANELS[] = {
    {CScreenStore::PANEL_BUYSELL, "STORE_BUYSELL", CScreenStore::SEQUENCE_BUYSELL, 864},
    {3, nullptr, CScreenStore::SEQUENCE_BUYSELL, -1},
    {CScreenStore::PANEL_IDENTIFY, "STORE_IDENTIFY", CScreenStore::SEQUENCE_IDENTIFY, 1025},
    {CScreenStore::PANEL_HEALING, HEALING_MENU, CScreenStore::SEQUENCE_BUYSPELL, 1197},
    {6, nullptr, CScreenStore::SEQUENCE_BUYSELL, -1},
    {CScreenStore::PANEL_ROOMS, "STORE_ROOMS", CScreenStore::SEQUENCE_RENTROOM, 1175},
    {CScreenStore::PANEL_DRINKS, "STORE_DRINKS", CScreenStore::SEQUENCE_BUYDRINK, 964},
    {CScreenStore::PANEL_DONATE, "STORE_DONATE", CScreenStore::SEQUENCE_DONATE, 956},
};

const Panel* FindPanel(int64_t id) {
    const auto* row = std::ranges::find(PANELS, id, &Panel::id);
    return row != std::end(PANELS) ? row : nullptr;
}

// A button of the chooser, by its name, and the panel it opens; stealing opens none.
struct ChooserButton {
    const char* name;
    int32_t panel;
};
constexpr ChooserButton BUY_SELL{"buysell", CScreenStore::PANEL_BUYSELL};
constexpr ChooserButton IDENTIFY{"identify", CScreenStore::PANEL_IDENTIFY};
constexpr ChooserButton STEAL{"steal", CScreenStore::PANEL_NONE};
constexpr ChooserButton BUY_SPELL{"buyspell", CScreenStore::PANEL_HEALING};
constexpr ChooserButton RENT_ROOM{"rentroom", CScreenStore::PANEL_ROOMS};
constexpr ChooserButton BUY_DRINKS{"buydrinks", CScreenStore::PANEL_DRINKS};
constexpr ChooserButton DONATE{"donate", CScreenStore::PANEL_DONATE};
constexpr ChooserButton BAG{"bag", CScreenStore::PANEL_BUYSELL};

bool Has(const StoreHeader& header, uint32_t flag) { return (header.flags & flag) != 0; }
bool HasRooms(const StoreHeader& header) { return (header.roomFlags & 0xF) != 0; }
bool OffersNoDonations(const StoreHeader& header) {
    return Has(header, StoreHeader::FLAG_NO_DONATIONS) || IsCampaignMode();
}

// The buttons of a tavern from trade on, which a temple offers as well.
void AddTavernTrade(const StoreHeader& header, std::vector<ChooserButton>& buttons) {
    if (Has(header, StoreHeader::FLAG_BUYING | StoreHeader::FLAG_SELLING)) buttons.push_back(BUY_SELL);
    if (Has(header, StoreHeader::FLAG_STEALING) && IsCampaignMode()) buttons.push_back(STEAL);
    if (Has(header, StoreHeader::FLAG_IDENTIFYING)) buttons.push_back(IDENTIFY);
    if (HasRooms(header)) buttons.push_back(RENT_ROOM);
}

std::vector<ChooserButton> ChooserButtons(const StoreHeader& header) {
    std::vector<ChooserButton> buttons;
    switch (header.type) {
        case Type::TYPE_TAVERN:
            buttons.push_back(BUY_DRINKS);
            AddTavernTrade(header, buttons);
            break;
        case Type::TYPE_INN:
            buttons.push_back(RENT_ROOM);
            if (Has(header, StoreHeader::FLAG_BUYING | StoreHeader::FLAG_SELLING)) buttons.push_back(BUY_SELL);
            if (Has(header, StoreHeader::FLAG_DRINKS)) buttons.push_back(BUY_DRINKS);
            break;
        case Type::TYPE_TEMPLE:
            buttons.push_back(BUY_SPELL);
            if (!OffersNoDonations(header)) buttons.push_back(DONATE);
            AddTavernTrade(header, buttons);
            break;
        case Type::TYPE_CONTAINER:
            buttons.push_back(IsCampaignMode() ? BAG : BUY_SELL);
            if (Has(header, StoreHeader::FLAG_IDENTIFYING)) buttons.push_back(IDENTIFY);
            if (Has(header, StoreHeader::FLAG_CURES)) buttons.push_back(BUY_SPELL);
            break;
        case Type::TYPE_STORE:
        case 4:
            buttons.push_back(BUY_SELL);
            if (Has(header, StoreHeader::FLAG_IDENTIFYING)) buttons.push_back(IDENTIFY);
            if (Has(header, StoreHeader::FLAG_STEALING) && IsCampaignMode()) buttons.push_back(STEAL);
            if (Has(header, StoreHeader::FLAG_CURES)) buttons.push_back(BUY_SPELL);
            if (HasRooms(header)) buttons.push_back(RENT_ROOM);
            break;
        default: break;
    }
    return buttons;
}

CScreenWorld& World() { return *g_pTavoshMivrel->GetEngineWorld(); }

void SendInStore(int32_t customer, bool inStore) { PostMessage(CMessageSetInStore(inStore, customer, customer)); }

bool StartsWithShortHeader(const CResRef& name) {
    const CStoreFile file(name);
    const ByteSpan bytes = file.GetData();
    return bytes.size() >= SHORT_STORE_HEADER.size() &&
           std::equal(SHORT_STORE_HEADER.begin(), SHORT_STORE_HEADER.end(), bytes.begin());
}

}  // namespace

// ---- Rows

CScreenStoreItem::~CScreenStoreItem() { Dispose(); }

CScreenStoreItem CScreenStoreItem::View() const {
    CScreenStoreItem view;
    view.m_cResRef = m_cResRef;
    view.m_pItem = m_pItem;
    view.m_bSelected = m_bSelected;
    view.m_bEnabled = m_bEnabled;
    view.m_nSlot = m_nSlot;
    view.m_nValue = m_nValue;
    view.m_nSingleValue = m_nSingleValue;
    view.m_nCount = m_nCount;
    view.m_nMaxCount = m_nMaxCount;
    view.m_nStoreCount = m_nStoreCount;
    return view;
}

void CScreenStoreItem::Own(std::unique_ptr<CItem> item) {
    Dispose();
    m_pOwnedItem = std::move(item);
    m_pItem = m_pOwnedItem.get();
}

void CScreenStoreItem::Borrow(CItem* item) {
    Dispose();
    m_pItem = item;
}

void CScreenStoreItem::Dispose(bool now) {
    if (!m_pOwnedItem) return;
    // A copy may still be in the hands of whoever asked for the list to be rebuilt.
    if (!now && HasGameObject()) Game().AddDisposableItem(std::move(m_pOwnedItem));
    m_pOwnedItem.reset();
    m_pItem = nullptr;
}

CScreenStoreItem* CScreenStoreList::At(int32_t index) {
    return index >= 0 && index < Size() ? &m_rows[static_cast<size_t>(index)] : nullptr;
}

void CScreenStoreList::Clear(bool now) {
    for (CScreenStoreItem& row : m_rows) row.Dispose(now);
    m_rows.clear();
}

std::vector<CScreenStoreItem> CScreenStoreList::TakeSelected() {
    std::vector<CScreenStoreItem> kept;
    for (CScreenStoreItem& row : m_rows) {
        if (row.m_bSelected) kept.push_back(std::move(row));
    }
    Clear();
    return kept;
}

void CScreenStoreList::SelectAll(int32_t selected) {
    for (CScreenStoreItem& row : m_rows) row.m_bSelected = selected;
}

int32_t CScreenStoreList::CountSelected() const {
    return static_cast<int32_t>(std::ranges::count_if(m_rows, [](const auto& row) { return row.m_bSelected != 0; }));
}

int32_t CScreenStoreList::Get(int32_t index, CScreenStoreItem& row) const {
    row = index >= 0 && index < Size() ? m_rows[static_cast<size_t>(index)].View() : CScreenStoreItem();
    return row.m_nStoreCount;
}

void CScreenStoreList::ScrollTo(int32_t& top, int32_t row, int32_t visible) const {
    if (row >= top && row < top + visible) return;
    top = std::max(std::min(row, Size() - visible), 0);
}

// ---- The engine

CScreenStore::CScreenStore() : CScreenFrame(Screen::Store) {}

CScreenStore::~CScreenStore() = default;

void CScreenStore::EngineGameInit() {
    m_nTopGroupItem = m_nTopStoreItem = m_nTopSpellItem = m_nTopIdentifyItem = 0;
    m_nTopDrinkItem = 0;
    m_nStoreCost = m_nGroupCost = m_nSpellCost = m_nIdentifyCost = 0;
    // What a former game left goes with it; nothing of it is written into the new one.
    m_pStore.reset();
    m_pBag.reset();
    m_nDrinkRumor = m_nDonateRumor = -1;
}

void CScreenStore::EngineGameUninit() {
    if (m_pBag) CloseBag(false);
    m_pStore.reset();
}

void CScreenStore::EngineActivated() {
    LuaTable::OpenGlobal("store").Set("icon", GetStoreIcon().View());
    if (CZorCursor* cursor = g_pTavoshMivrel->GetObjectCursor()) cursor->m_bInitialized = true;
    UpdateCursorShape(CZorCursor::CURSOR_ARROW);
    if (IsContainer() && !g_pTavoshMivrel->IsMultiplayer()) {
        m_bBagWasPaused = World().CheckIfPaused();
        Game().m_worldTime.StopTime();
        World().m_pause.m_bPaused = true;
    }
    uiPush(CHOOSER_MENU);
}

void CScreenStore::EngineDeactivated() {
    uiKillCapture();
    if (!g_pTavoshMivrel->IsMultiplayer()) {
        World().m_pause.m_bPaused = IsContainer() && m_bBagWasPaused;
        if (!World().m_pause.m_bPaused) Game().m_worldTime.StartTime();
    }
    uiPop(CHOOSER_MENU);
}

void CScreenStore::OnKeyDown(int count) {
    const KeyMap& map = Game().m_keyMap;
    const auto codes = std::span(GetVirtualKeysFlags(), static_cast<size_t>(std::clamp(count, 0, GetNumVirtualKeys())));
    for (const int32_t code : codes) {
        if (code == SDLK_PRINTSCREEN) {
            TakeScreenshot();
            continue;
        }
        // The key's first binding decides, though it means nothing here.
        int binding = 0;
        while (binding < KeyMap::SIZE && (map.keys[binding] != code || map.needsCtrl[binding] != m_bCtrlKey)) ++binding;
        if (binding == BINDING_CHAT) {
            FocusChatEditBox();
        } else if (binding >= BINDING_FIRST_PORTRAIT && binding <= BINDING_LAST_PORTRAIT) {
            OnPortraitLClick(static_cast<uint32_t>(binding - BINDING_FIRST_PORTRAIT));
        }
    }
}

void CScreenStore::FocusChatEditBox() {
    if (g_pTavoshMivrel->IsMultiplayer()) uiFocusTextEdit(CHAT_EDIT);
}

// ---- Opening and closing

bool CScreenStore::LoadStore(CStore& store, const CResRef& name, bool intoBag) {
    if (!InSession()) {
        store.SetResRef(name);
        return true;
    }
    if (IsSessionHost()) {
        Game().DemandServerStore(name, true);
        store.SetResRef(name);
        return true;
    }
    store.SetResRef(name);
    if (store.IsLocalCopy() && StartsWithShortHeader(name)) {
        PostMessage(CMessageStoreDemand(name, NO_OBJECT, NO_OBJECT));
        return true;
    }
    // What the host sends for a bag goes into the working set; a store's does not.
    if (!HostMessages().DemandResourceFromServer(name, RES_STO, true, true, intoBag)) {
        Network().CloseSession(true);
        return false;
    }
    store.SetResRef(name);
    return true;
}

void CScreenStore::HandBack(const CStore& store, bool writeBack) {
    if (!InSession()) {
        if (writeBack) store.Marshal();
    } else if (IsSessionHost()) {
        Game().ReleaseServerStore(store.GetResRef());
    } else {
        PostMessage(CMessageStoreRelease(store.GetResRef(), NO_OBJECT, NO_OBJECT));
    }
}

void CScreenStore::StartStore(const CAIObjectType& proprietor, const CAIObjectType& customer, const CResRef& name) {
    if (m_pBag) CloseBag(true);
    // The store that is open is closed as the player would close it: freed without being handed back, it would lose
    // the trades made in it (what was bought back on its shelves), and its customer would stay marked in a store.
    if (m_pStore) StopStore();

    m_cResStore = name;
    m_cAIProprietor = proprietor;
    m_cAICustomer = customer;
    m_nDrinkRumor = m_nDonateRumor = -1;

    auto store = std::make_unique<CStore>();
    if (!LoadStore(*store, name, false)) {
        m_cResStore = CResRef();
        return;
    }
    m_pStore = std::move(store);

    SendInStore(customer.m_nInstance, true);
    SetSelectedCharacter(Game().GetCharacterPortraitNum(customer.m_nInstance));
    ChooseTradeCharisma();
    m_pStore->ReplenishItems();
    FillChooser();
    m_bStoreStarted = true;
}

void CScreenStore::ChooseTradeCharisma() {
    m_nTradeCharisma = DEFAULT_CHARISMA;
    const auto charismaOf = [](const CGameSprite& member) {
        return static_cast<uint8_t>(member.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_CHR));
    };
    if (g_pTavoshMivrel->IsMultiplayer() || IsContainer()) {
        for (int slot = 0; slot < MAX_PARTY_SIZE; ++slot) {
            if (Game().GetCharacterSlot(slot) != m_cAICustomer.m_nInstance) continue;
            if (const auto* member = FindObject<CGameSprite>(m_cAICustomer.m_nInstance))
                m_nTradeCharisma = charismaOf(*member);
            return;
        }
        return;
    }
    for (int16_t portrait = 0; portrait < Game().GetNumCharacters(); ++portrait) {
        if (!IsCharacterInRange(portrait)) continue;
        if (const CGameSprite* member = Character(portrait)) {
            m_nTradeCharisma = charismaOf(*member);
            return;
        }
    }
}

void CScreenStore::FillChooser() {
    const std::vector<ChooserButton> buttons = ChooserButtons(m_pStore->GetHeader());
    m_nPanelIds.assign(std::max<size_t>(buttons.size(), NUM_BOTTOMBUTTONS), PANEL_NONE);
    // Entries past the last button stay as the scripts left them.
    LuaTable table = LuaTable::OpenGlobal("storeChooserButtons");
    for (size_t i = 0; i < buttons.size(); ++i) {
        table.Set(static_cast<int>(i + 1), buttons[i].name);
        m_nPanelIds[i] = buttons[i].panel;
    }
}

void CScreenStore::StopStore() {
    if (m_pStore) {
        if (m_pBag) CloseBag(true);
        HandBack(*m_pStore, true);
        SendInStore(m_cAICustomer.m_nInstance, false);
        DeleteStore();
    }
    m_bStoreStarted = false;
}

void CScreenStore::DeleteStore() {
    m_pStore.reset();
    m_bStoreStarted = false;
    m_cResStore = CResRef();
    // Backpack rows borrow the characters' own items; bag rows own their copies, and the rows dispose of those.
    m_lGroupItems.Clear();
    m_lStoreItems.Clear();
    m_lSpellItems.Clear();
    m_lIdentifyItems.Clear();
}

int32_t CScreenStore::GetDefaultMainPanel() const {
    if (!m_pStore) return PANEL_BUYSELL;
    const StoreHeader& header = m_pStore->GetHeader();
    switch (header.type) {
        case Type::TYPE_INN: return PANEL_ROOMS;
        case Type::TYPE_TAVERN: return PANEL_DRINKS;
        case Type::TYPE_TEMPLE: return OffersNoDonations(header) ? PANEL_HEALING : PANEL_DONATE;
        default: return PANEL_BUYSELL;
    }
}

void CScreenStore::SetStartingPanel(uint32_t panel) {
    if (m_pBag) {
        CloseBag(true);
        UpdateStoreItems();
    }
    LuaSetGlobal("storeCurMenuId", static_cast<int64_t>(panel));
    if (!m_pStore) return;
    const StoreHeader& header = m_pStore->GetHeader();
    const char* menu = nullptr;
    switch (header.type) {
        case Type::TYPE_TAVERN: menu = "buydrinks"; break;
        case Type::TYPE_INN: menu = "rentroom"; break;
        case Type::TYPE_TEMPLE: menu = OffersNoDonations(header) ? "buyspell" : "donate"; break;
        case Type::TYPE_STORE:
        case 4:
        case Type::TYPE_CONTAINER: menu = "buysell"; break;
        default: return;  // no store of such a kind has a first panel
    }
    LuaSetGlobal("storeDefaultMenu", menu);
}

// ---- Bags

void CScreenStore::OpenBag(const CResRef& name) {
    auto bag = std::make_unique<CStore>();
    if (!LoadStore(*bag, name, true)) return;
    if (m_pBag) CloseBag(true);
    m_pBag = std::move(bag);
    m_lStoreItems.SelectAll(0);
    m_lGroupItems.SelectAll(0);
    // The backpack rows give way to the bag's, which are built anew.
    m_lGroupItems.Clear();
    UpdateBuySellPanel();
}

void CScreenStore::CloseBag(bool writeBack) {
    if (!m_pBag) return;
    HandBack(*m_pBag, writeBack);
    // Its rows own copies of what it holds, which go with it.
    m_lGroupItems.Clear();
    m_pBag.reset();
}

void CScreenStore::OnCloseBagButtonClick() {
    CloseBag(true);
    m_lGroupItems.SelectAll(0);
    UpdateBuySellPanel();
}

// ---- The chooser

int32_t CScreenStore::PanelAt(int32_t button) const {
    if (!m_pStore || button < 0 || button >= static_cast<int32_t>(m_nPanelIds.size())) return PANEL_NONE;
    return m_nPanelIds[static_cast<size_t>(button)];
}

int32_t CScreenStore::GetPanelButtonPanelId(int32_t button) const { return PanelAt(button); }

int32_t CScreenStore::GetPanelButtonEnabled(int32_t button) const { return PanelAt(button) != PANEL_NONE ? 1 : 0; }

int32_t CScreenStore::GetPanelButtonId(uint32_t panel) const {
    if (!m_pStore) return -1;
    for (size_t i = 0; i < m_nPanelIds.size(); ++i) {
        if (static_cast<uint32_t>(m_nPanelIds[i]) == panel) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t CScreenStore::GetPanelButtonSequence(int32_t button) const {
    const Panel* panel = FindPanel(PanelAt(button));
    return panel ? panel->sequence : 0;
}

int32_t CScreenStore::GetPanelButtonToolTip(int32_t button) const {
    const Panel* panel = FindPanel(PanelAt(button));
    return panel && panel->toolTip >= 0 ? static_cast<int32_t>(ENGINE_STRING + panel->toolTip) : -1;
}

const char* CScreenStore::GetMenuName(uint32_t panel) {
    const Panel* row = FindPanel(panel);
    return row ? row->menu : nullptr;
}

CResRef CScreenStore::GetStoreIcon() const {
    if (!m_pStore) return {};
    switch (m_pStore->GetHeader().type) {
        case Type::TYPE_STORE:
        case 4: return "STORSTOR";
        case Type::TYPE_TAVERN: return "STORTVRN";
        case Type::TYPE_INN: return "STORINN";
        case Type::TYPE_TEMPLE: return "STORTMPL";
        case Type::TYPE_CONTAINER: return "STORBAG";
        default: return {};
    }
}

uint32_t CScreenStore::GetStoreName() const { return m_pStore ? m_pStore->GetHeader().name : 0; }

bool CScreenStore::IsContainer() const { return m_pStore && m_pStore->IsContainer(); }

bool CScreenStore::IsStealEnabled() {
    return IsCharacterViewable(static_cast<int16_t>(GetSelectedCharacter())) && IsThiefSelected() && m_pStore &&
           Has(m_pStore->GetHeader(), StoreHeader::FLAG_STEALING);
}

// ---- The amount field

void CScreenStore::SetRequesterAmount(int32_t amount) {
    LuaSetGlobal("storeRequesterAmountEdit", FormatString("%d", amount).View());
}

int32_t CScreenStore::ReadAmount(const char* chunk) {
    const LuaStackGuard guard;
    if (!LuaLoad(g_lua, chunk, "=amount") || !LuaProtectedCall(g_lua, 0, 1) || LuaIsNil(g_lua, -1)) return 0;
    return ParseInt(LuaTo<CString>(g_lua, -1).View());
}

int32_t CScreenStore::GetRequesterAmount() const { return ReadAmount("return storeRequesterAmountEdit"); }

// ---- Characters

CGameSprite* CScreenStore::Character(int16_t portrait) const {
    return HasGameObject() ? FindObject<CGameSprite>(Game().GetCharacterId(portrait)) : nullptr;
}

CGameSprite* CScreenStore::SelectedCharacter() const { return Character(static_cast<int16_t>(m_nSelectedCharacter)); }

bool CScreenStore::IsSelectedUsable() const {
    const CGameSprite* character = SelectedCharacter();
    return character && (!g_pTavoshMivrel->IsMultiplayer() || character->m_nOwnerPlayerId == LocalPlayerId());
}

bool CScreenStore::IsCharacterInRange(int16_t portrait) const {
    if (IsContainer() && portrait != Game().GetCharacterPortraitNum(m_cAICustomer.m_nInstance)) return false;
    const CGameObject* proprietor = FindObject(m_cAIProprietor.m_nInstance);
    if (!proprietor) return false;
    const CGameSprite* character = Character(portrait);
    if (!character) return false;
    if (character->GetArea() == proprietor->GetArea()) return true;
    return character->m_baseStats.m_hitPoints <= 0 && uiIsMenuOnStack(HEALING_MENU);
}

bool CScreenStore::IsCharacterViewable(int16_t) const { return IsSelectedUsable(); }

CString CScreenStore::GetCharacterName() {
    const CGameSprite* character = SelectedCharacter();
    return character ? character->GetName() : CString();
}

void CScreenStore::OnPortraitLClick(uint32_t portrait) {
    const auto index = static_cast<int16_t>(portrait);
    if (!IsCharacterInRange(index)) return;
    SetSelectedCharacter(index);
    if (g_pTavoshMivrel->IsMultiplayer()) {
        const int32_t id = Game().GetCharacterId(index);
        for (int16_t slot = 0; slot < MAX_PARTY_SIZE; ++slot) {
            if (Game().GetCharacterSlot(slot) == id) HostMessages().UpdateDemandCharacters(false, slot, 0, false);
        }
    }
    if (m_pBag) {
        CloseBag(true);
        UpdateStoreItems();
    }
    UpdateBuySellPanel();
    UpdateIdentifyPanel();
    UpdateBuySpellPanel();
}

// ---- The main buttons

bool CScreenStore::IsMainDoneButtonClickable() const { return World().m_panels.m_bStoreLocalCustomer; }

bool CScreenStore::IsMainCancelButtonClickable() const { return World().m_panels.m_bStoreLocalCustomer; }

void CScreenStore::OnMainDoneButtonClick() {
    if (!IsMainDoneButtonClickable()) return;
    if (IsContainer()) {
        SelectEngine(g_pTavoshMivrel->GetEngineInventory());
    } else {
        SelectEngine(&World());
    }
    World().StopStore();
}

void CScreenStore::OnMainCancelButtonClick() {
    if (!IsMainCancelButtonClickable()) return;
    SelectEngine(&World());
    World().StopStore();
}
