#include "net/messages/store_messages.h"

#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "screens/ingame/store_screen.h"
#include "screens/world/world_screen.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/store.h"

// ---- Wire forms

void CMessageStoreAddItem::Fields(MessageCodec& io) { io(m_store, m_item, m_addFlags); }
void CMessageStoreRemoveItem::Fields(MessageCodec& io) { io(m_store, m_item, m_mode); }
void CMessageStoreReplaceItem::Fields(MessageCodec& io) { io(m_store, m_oldItem, m_newItem); }
void CMessageChangeStoreMarkup::Fields(MessageCodec& io) { io(m_store, m_sellMarkup, m_buyMarkup); }
void CMessageEnterStoreMode::Fields(MessageCodec& io) { io(ShortName{m_store}, m_proprietor, m_customer); }

// ---- The four changes

namespace {

enum class Refresh { Stock, Everything };

// A change reaches every copy of the store on this machine: the true one (the host's held copy, or the stored one when
// the host holds none, or when there is no session at all) and the one the store screen shows, as the store or as a
// bag. A client forgets its stored copy instead, to fetch it anew. The stored copy is changed too: made on the screen
// alone, a script's change to a store that nobody has open, or a change outside a session, would be lost, and the
// store would open as it was before.
template <class Change>
void ChangeCopies(const CResRef& name, Refresh refresh, const Change& change) {
    if (IsSessionClient()) {
        CStore::InvalidateStore(name);
    } else if (CStore* held = IsSessionHost() ? Game().GetServerStore(name) : nullptr) {
        change(*held, true);
    } else {
        CStore stored(name);
        change(stored, true);
        stored.Marshal();
    }

    CScreenStore* screen = g_pTavoshMivrel->GetEngineStore();
    if (!screen) return;
    const auto shows = [&](const CStore* copy) { return copy && copy->GetResRef() == name; };
    if (CStore* store = screen->GetCurrentStore(); shows(store)) {
        change(*store, false);
        if (refresh == Refresh::Stock) {
            screen->UpdateStoreItems();
            screen->UpdateStoreCost();
        }
    } else if (CStore* bag = screen->GetOpenBag(); shows(bag)) {
        change(*bag, false);
        if (refresh == Refresh::Stock) {
            screen->UpdateGroupItems();
            screen->UpdateGroupCost();
        }
    } else {
        return;
    }
    if (refresh == Refresh::Everything) {
        screen->UpdateStoreItems();
        screen->UpdateGroupItems();
        screen->UpdateStoreCost();
        screen->UpdateGroupCost();
    }
    // The player sees the lists through the panel's rows: rebuilt lists left them showing what was there before, so
    // that one who looks on while another buys saw a stock that had gone.
    screen->UpdateBuySellPanel();
}

}  // namespace

void CMessageStoreAddItem::Run() {
    ChangeCopies(m_store, Refresh::Stock, [&](CStore& store, bool) { store.AddItemExt(CItem(m_item), m_addFlags); });
}

void CMessageStoreRemoveItem::Run() {
    ChangeCopies(m_store, Refresh::Stock, [&](CStore& store, bool trueCopy) {
        const int32_t index = store.GetItemIndex(m_item);
        if (index == CStore::NO_ITEM) return;
        store.RemoveItem(index, m_mode != 0);
        if (trueCopy) store.CompressItems();
    });
}

void CMessageStoreReplaceItem::Run() {
    ChangeCopies(m_store, Refresh::Stock, [&](CStore& store, bool) {
        if (const int32_t index = store.GetItemIndex(m_oldItem); index != CStore::NO_ITEM)
            store.ReplaceItem(index, m_newItem);
    });
}

void CMessageChangeStoreMarkup::Run() {
    // Scripts give markups of 16 bits, never below nothing; a peer's packet may, and the store, which keeps them
    // unsigned, would wrap such a markup to some four thousand million per cent.
    const auto sell = static_cast<uint32_t>(std::max(m_sellMarkup, 0));
    const auto buy = static_cast<uint32_t>(std::max(m_buyMarkup, 0));
    ChangeCopies(m_store, Refresh::Everything, [&](CStore& store, bool) { store.SetMarkups(sell, buy); });
}

// ---- Who is in a store

void CMessageStoreDemand::Run() {
    if (IsSessionHost()) Game().DemandServerStore(m_value, false);
}

void CMessageStoreRelease::Run() {
    if (IsSessionHost()) Game().ReleaseServerStore(m_value);
}

void CMessageEnterStoreMode::Run() {
    // This machine follows another's store, so it does not announce it again.
    if (CScreenWorld* world = g_pTavoshMivrel->GetEngineWorld())
        world->StartStore(m_proprietor, m_customer, m_store, false, true, true);
}

void CMessageExitStoreMode::Run() {
    CScreenWorld* world = g_pTavoshMivrel->GetEngineWorld();
    if (!world) return;
    if (CTavoshEngine* active = g_pTavoshMivrel->GetActiveEngine()) active->SelectEngine(world);
    world->StopStore();
}

void CMessageSetInStore::Run() {
    if (auto* creature = Target<CGameSprite>()) creature->SetStoreState(m_value);
}
