#include "lua/api/game_api.h"

#include "app/tavosh_mivrel.h"
#include "screens/front/multiplayer_screen.h"
#include "ui/lua_api.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

int Zorbelin_ShutdownGame(lua_State*) {
    CScreenMultiPlayer* lobby = g_pTavoshMivrel->GetEngineMultiPlayer();
    if (lobby && g_pTavoshMivrel->IsMultiplayer()) lobby->Logout();
    g_pTavoshMivrel->ShutDown(CMivrel::NO_FAILURE, nullptr, nullptr);
    return 0;
}

}  // namespace

void OpenGameApi() {
    RegisterSettingsFunctions();
    RegisterWorldAutomationFunctions();
    RegisterPartyFunctions();
    RegisterStoreFunctions();
    RegisterInventoryFunctions();
    RegisterSessionFunctions();
    ApiRegister({API_FUNCTION(Zorbelin_ShutdownGame)});
}

CGameSprite* ApiSelectedCharacter() {
    CTavoshEngine* screen = g_pTavoshMivrel->GetActiveEngine();
    return screen ? FindObject<CGameSprite>(Game().GetCharacterId(screen->GetSelectedCharacter())) : nullptr;
}
