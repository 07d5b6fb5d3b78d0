#include "lua/api/game_api.h"

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"

namespace {

int Zorbelin_ShutdownGame(lua_State*) {
    if (g_pTavoshMivrel->IsMultiplayer()) LogOutOfSession();
    g_pTavoshMivrel->ShutDown(CMivrel::NO_FAILURE, nullptr, nullptr);
    return 0;
}

}  // namespace

void OpenGameApi() { LuaSetGlobal("Zorbelin_ShutdownGame", &Zorbelin_ShutdownGame); }
