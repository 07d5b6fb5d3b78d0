#include "foundation/pending.h"

#include "foundation/lua.h"
#include "lua/api/game_api.h"

// clang-format off
#define PENDING_FUNCTION(name) \
    struct name { static int Call(lua_State*) { NOT_YET_BUILT(); return 0; } }; LuaSetGlobal(#name, &name::Call)

void RegisterPendingFunctions() {
    // Multiplayer, cloud saves and the platform
    PENDING_FUNCTION(Zorbelin_SendChatMessage);
    PENDING_FUNCTION(Zorbelin_JoinMultiplayerGame);
    PENDING_FUNCTION(Zorbelin_RequestMultiplayerGameDetails);
    PENDING_FUNCTION(Zorbelin_GetPasswordRequired);
    PENDING_FUNCTION(Zorbelin_UpdateCloudSaveState);
    PENDING_FUNCTION(Zorbelin_SetCloudEnabled);
    PENDING_FUNCTION(Zorbelin_GooglePlaySignedIn);
    PENDING_FUNCTION(Zorbelin_SetGooglePlaySigninState);
    PENDING_FUNCTION(Zorbelin_SignInOutButtonEnabled);
    PENDING_FUNCTION(Zorbelin_LaunchURL);
}
