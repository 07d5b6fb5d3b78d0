// Who may shop, and on which machines the store screen opens. With the session's restrict-store option on, a
// merchant's store opens on every machine while one player shops, and the host keeps a record of who it is.
#include "app/tavosh_mivrel.h"
#include "net/messages/message.h"
#include "net/messages/store_messages.h"
#include "net/messages/text_messages.h"
#include "net/transport/network.h"
#include "screens/ingame/store_screen.h"
#include "screens/world/world_screen.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"
#include "world/script/object_type.h"

namespace {

constexpr uint32_t STRREF_STORE_REFUSED = 0xF00000 + 1126;

bool Restricted(bool merchant) { return merchant && Game().GetMultiplayerSettings().m_bRestrictStore; }

void SetStoreRecord(bool inUse, int32_t playerId) {
    if (!IsSessionHost()) return;
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    settings.m_bStoreInUse = inUse;
    settings.m_nStorePlayerId = inUse ? playerId : 0;
}

// Every player reads why the store stays shut. The game refuses only while another customer shops, whose record
// stays.
void Refuse(uint32_t strref, bool clearRecord = true) {
    PostMessage(CMessageDisplayTextRef(UINT32_MAX, strref, {}, NO_OBJECT, NO_OBJECT));
    if (clearRecord) SetStoreRecord(false, 0);
}

bool CustomerMayPurchase(const CGameSprite& customer) {
    const int location = Network().FindPlayerLocationByID(customer.m_nOwnerPlayerId, false);
    return Game().GetMultiplayerSettings().GetPermission(location, CGamePermission::PURCHASING);
}

void Announce(const CAIObjectType& owner, const CAIObjectType& customer, const CResRef& storeRef) {
    PostMessage(CMessageEnterStoreMode(owner, customer, storeRef, NO_OBJECT, customer.m_nInstance));
}

}  // namespace

void CScreenWorld::StartStore(const CAIObjectType& owner, const CAIObjectType& customer, const CResRef& storeRef,
                              bool announce, bool merchant, bool checkPermission) {
    const bool restricted = Restricted(merchant);
    if (!InSession()) {
        if (announce && restricted) Announce(owner, customer, storeRef);
        return OpenStore(owner, customer, storeRef, true, merchant);
    }

    bool local = false;
    const CGameSprite* creature = FindObject<CGameSprite>(customer.m_nInstance);
    if (!creature) {
        if (announce) return Refuse(STRREF_STORE_REFUSED);
        if (restricted) SetStoreRecord(true, 0);
    } else {
        if (announce) {
            if (checkPermission && !CustomerMayPurchase(*creature)) return Refuse(STRREF_STORE_REFUSED);
            uint32_t reason = CZorGame::STRREF_NO_REASON;
            if (restricted && !Game().CanEnterStore(reason)) return Refuse(reason, false);
        }
        local = creature->m_nOwnerPlayerId == LocalPlayerId();
        if (restricted || local) SetStoreRecord(true, creature->m_nOwnerPlayerId);
    }
    if (announce && (restricted || !local)) Announce(owner, customer, storeRef);
    if (restricted || local) OpenStore(owner, customer, storeRef, local, merchant);
}

void CScreenWorld::OpenStore(const CAIObjectType& owner, const CAIObjectType& customer, const CResRef& storeRef,
                             bool localCustomer, bool merchant) {
    Game().m_worldTime.StopTime();
    m_panels.m_bStoreLocalCustomer = localCustomer;
    m_pause.m_bPaused = true;
    CScreenStore* screen = g_pTavoshMivrel->GetEngineStore();
    if (!screen) return;
    const bool inSession = InSession();
    screen->StartStore(owner, customer, storeRef);
    // Loading the storeRef pumps the network, and the session may have ended meanwhile.
    if (InSession() != inSession) return;
    m_panels.m_bStoreMerchant = merchant;
    screen->SetStartingPanel(screen->GetDefaultMainPanel());
    if (CTavoshEngine* active = g_pTavoshMivrel->GetActiveEngine()) active->SelectEngine(screen);
}

void CScreenWorld::StopStore() {
    if (m_panels.m_bStoreLocalCustomer && m_panels.m_bStoreMerchant && Game().GetMultiplayerSettings().m_bRestrictStore)
        PostMessage(CMessageExitStoreMode(NO_OBJECT, NO_OBJECT));
    SetStoreRecord(false, 0);
    if (CScreenStore* screen = g_pTavoshMivrel->GetEngineStore()) screen->StopStore();
}
