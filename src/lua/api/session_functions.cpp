// For the scripts: the session list, joining and chat, the cloud copies of the saves, the platform's sign-in.
#include <lua.hpp>

#include <algorithm>

#include "app/platform.h"
#include "app/tavosh_mivrel.h"
#include "foundation/options.h"
#include "lua/api/game_api.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "res/packages.h"
#include "screens/front/connection_screen.h"
#include "screens/front/load_screen.h"
#include "ui/lua_api.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

// The number that a chunk of the API's own leaves, or 0 when it fails or leaves none. Errors are dropped.
double EvaluateNumber(const CString& chunk) {
    const LuaStackGuard guard;
    if (!LuaLoad(g_lua, chunk.View(), "=api") || !LuaProtectedCall(g_lua, 0, 1)) return 0;
    return lua_isnumber(g_lua, -1) ? lua_tonumber(g_lua, -1) : 0;
}

// ---- The session

// text, flag: without the sender's label
int Zorbelin_SendChatMessage(lua_State* L) {
    if (const char* text = ApiText(L, 1)) HostMessages().SendChatMessage(text, lua_toboolean(L, 2) != 0);
    return 0;
}

int Zorbelin_JoinMultiplayerGame(lua_State* L) {
    if (CScreenConnection* connection = g_pTavoshMivrel->GetEngineConnection()) {
        connection->m_nSelectedSession = LuaToInt(L, 1);
        connection->OnJoinGameButtonClick();
    }
    return 0;
}

// The network decides what it can ask, with a provider or without one.
int Zorbelin_RequestMultiplayerGameDetails(lua_State* L) {
    Network().RequestSessionDetails(LuaToInt(L, 1));
    return 0;
}

// Sets `passwordReq` to 2 when the session needs a password, else to 0.
int Zorbelin_GetPasswordRequired(lua_State* L) {
    const double flags = EvaluateNumber(FormatString("return mp_sessions[%d]['flags']", LuaToInt(L, 1)));
    LuaRun(FormatString("passwordReq = %d", static_cast<int32_t>(flags) & CNetwork::SESSION_FLAG_PASSWORD).View());
    return 0;
}

// ---- Cloud saves

int Zorbelin_UpdateCloudSaveState(lua_State*) {
    const int state = CPlatform::CloudLoadState();
    LuaRun(FormatString("cloudLoadState = %d", state).View());
    if (state != CPlatform::CLOUD_READY) return 0;
    dimmCopyFromCloud();
    if (CScreenLoad* load = g_pTavoshMivrel->GetEngineLoad()) {
        load->RefreshGameSlots();
        load->m_nTopGameSlot = std::max(load->m_nNumGameSlots - CScreenLoad::GAME_SLOTS, 0);
    }
    return 0;
}

int Zorbelin_SetCloudEnabled(lua_State* L) {
    const int32_t enabled = LuaToInt(L, 1);
    TQWritePrivateProfileString("Program Options", "Cloud Saves Enabled", FormatString("%d", enabled).View());
    if (HasGameObject()) Options().m_nCloudSaves = enabled;
    return 0;
}

// ---- The platform's services

int Zorbelin_GooglePlaySignedIn(lua_State* L) { return ApiResults(L, CPlatform::IsPlatformServiceConnected() ? 1 : 0); }

int Zorbelin_SetGooglePlaySigninState(lua_State*) {
    CPlatform::ConnectPlatformService(!CPlatform::IsPlatformServiceConnected());
    return 0;
}

int Zorbelin_SignInOutButtonEnabled(lua_State* L) { return ApiResults(L, 0); }

int Zorbelin_LaunchURL(lua_State* L) {
    if (const char* link = ApiText(L, 1)) CPlatform::LaunchURL(link);
    return 0;
}

}  // namespace

void RegisterSessionFunctions() {
    ApiRegister({
        API_FUNCTION(Zorbelin_SendChatMessage),
        API_FUNCTION(Zorbelin_JoinMultiplayerGame),
        API_FUNCTION(Zorbelin_RequestMultiplayerGameDetails),
        API_FUNCTION(Zorbelin_GetPasswordRequired),
        API_FUNCTION(Zorbelin_UpdateCloudSaveState),
        API_FUNCTION(Zorbelin_SetCloudEnabled),
        API_FUNCTION(Zorbelin_GooglePlaySignedIn),
        API_FUNCTION(Zorbelin_SetGooglePlaySigninState),
        API_FUNCTION(Zorbelin_SignInOutButtonEnabled),
        API_FUNCTION(Zorbelin_LaunchURL),
    });
}
