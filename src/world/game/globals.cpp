#include "world/game/globals.h"

#include "app/tavosh_mivrel.h"
#include "net/transport/network.h"
#include "world/game/game.h"
#include "world/game/object_array.h"

bool HasGameObject() { return CZorGame::Instance() != nullptr; }
CZorGame& Game() { return *CZorGame::Instance(); }
CRuleTables& Rules() { return Game().GetRuleTables(); }
CGameOptions& Options() { return Game().GetOptions(); }

CTlkTable& TalkTable() { return g_pTavoshMivrel->GetTlkTable(); }
CScreenWorld& WorldScreen() { return *g_pTavoshMivrel->GetEngineWorld(); }
CNetwork& Network() { return *g_pTavoshMivrel->GetNetwork(); }
CTavoshMessage& HostMessages() { return *g_pTavoshMivrel->GetTavoshMessage(); }

CGameObject* FindObject(int32_t id) { return HasGameObject() ? Game().GetObjectArray().Find(id) : nullptr; }

uint32_t GameTime() { return HasGameObject() ? Game().m_worldTime.m_gameTime : 0; }
uint32_t UpdateCounter() { return g_pTavoshMivrel ? g_pTavoshMivrel->m_nAsyncCounter : 0; }

bool InSession() { return g_pTavoshMivrel && Network().m_bSessionOpen; }
bool IsSessionHost() { return InSession() && Network().m_bIsHost; }
bool IsSessionClient() { return InSession() && !Network().m_bIsHost; }
int32_t LocalPlayerId() { return g_pTavoshMivrel ? Network().m_nLocalPlayerID : 0; }
