// For the scripts: the game's options, key bindings, the language, the log and the console's line.
//
// The first scripts run before there is a game object, and until then its options read as 0.
#include <lua.hpp>

#include "app/tavosh_mivrel.h"
#include "foundation/log.h"
#include "foundation/options.h"
#include "lua/api/game_api.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "res/dimm.h"
#include "res/mount.h"
#include "res/tlk_table.h"
#include "screens/world/world_screen.h"
#include "ui/lua_api.h"
#include "ui/lua_resource.h"
#include "ui/menu_source.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

// ---- Options

// id, category
int Zorbelin_GetOption(lua_State* L) {
    return ApiResults(L, HasGameObject() ? Options().GetOption(LuaToInt(L, 1), LuaToInt(L, 2)) : 0);
}

// id, value, category
int Zorbelin_ChangeOption(lua_State* L) {
    const auto value = static_cast<int32_t>(lua_isboolean(L, 2) ? lua_toboolean(L, 2) : lua_tointegerx(L, 2, nullptr));
    if (HasGameObject()) Options().SetOption(LuaToInt(L, 1), value, LuaToInt(L, 3));
    return 0;
}

// The key's code, the binding's number counted from 1, and whether Ctrl is held with the key.
int Zorbelin_SetKey(lua_State* L) {
    const int32_t binding = LuaToInt(L, 2);
    const bool needsCtrl = lua_isboolean(L, 3) ? lua_toboolean(L, 3) : LuaToInt(L, 3) != 0;
    if (HasGameObject() && binding >= 1) Game().LoadKey(LuaToInt(L, 1), binding - 1, needsCtrl);
    return 0;
}

// ---- Texts

int Zorbelin_SetToken(lua_State* L) {
    if (const char* name = ApiText(L, 1)) g_pTavoshMivrel->GetTlkTable().m_tokens[name] = LuaToText(L, 2);
    return 0;
}

void UpdateTokens(lua_State* L) {
    const LuaStackGuard guard(L);
    LuaPushGlobalNamed(L, "updateTokens");
    if (lua_pcall(L, 0, 0, 0) == LUA_OK) return;
    Log("Error calling updateTokens()");
    if (const char* message = ApiText(L, -1)) Log("Error: %s", message);
}

// language, subtitles
int Zorbelin_SetLanguage(lua_State* L) {
    const CString language = LuaToText(L, 1);
    if (!dimmChangeLanguage(language)) return 0;
    TQWritePrivateProfileString("Language", "Text", language);
    TQWritePrivateProfileInt("Program Options", "Display Subtitles", LuaToInt(L, 2));
    g_pTavoshMivrel->LoadDialogFiles();

    const CString strings = "L_" + language;
    uiDoFile(dimmResourceExists(strings, RES_LUA) ? strings.c_str() : "L_en_US");
    retranslateMenus();
    UpdateTokens(L);
    return 0;
}

int Zorbelin_Log(lua_State* L) {
    const char* text = ApiText(L, 1);
    if (!text) return 0;
    Log("LUA: %s\n", text);
    // The automation hook's own `log`, if it has one; a script's of that name is none of its.
    if (g_pTavoshMivrel->m_bCucumber) {
        LuaPushAutomationEnvironment(L);
        LuaGetFieldRaw(L, -1, "log");
        lua_remove(L, -2);
        lua_pushvalue(L, 1);
        lua_pcall(L, 1, 0, 0);
    }
    return 0;
}

// ---- The console

constexpr const char* CONSOLE_LINE = "luaEdit";

// What follows the chat prefix, for a line that begins with it.
std::optional<CString> AfterChatPrefix(const CString& line) {
    constexpr uint32_t STRREF_CHAT_PREFIX = EngineString(230);
    const CString prefix = CTavoshEngine::FetchString(STRREF_CHAT_PREFIX);
    if (prefix.IsEmpty() || !line.View().starts_with(prefix.View())) return std::nullopt;
    return line.Mid(prefix.GetLength());
}

// "name: ..." to a player of the session.
bool IsToPlayer(const CString& line) {
    const int colon = line.Find(':');
    return colon >= 0 && Network().FindPlayerIDByName(line.Left(colon), false) != 0;
}

void SendChat(const CString& text) {
    if (InSession()) {
        HostMessages().SendChatMessage(text, false);
    } else {
        WorldScreen().DisplayText("", "You are not connected to multiplayer.");
    }
}

void RunConsoleLine(lua_State* L, const CString& line) {
    WorldScreen().DisplayTextDebug("", line);
    const LuaStackGuard guard(L);
    // Text only: a binary chunk is not checked by Lua.
    const int status = luaL_loadbufferx(L, line.c_str(), line.View().size(), line.c_str(), "t");
    if (status != LUA_OK || lua_pcall(L, 0, LUA_MULTRET, 0) != LUA_OK) {
        WorldScreen().DisplayTextDebug("", LuaToText(L, -1));
    } else {
        LuaSetGlobal(CONSOLE_LINE, "");
    }
}

// A line with the chat prefix is chat alone and stays in the console; one to a player is said and run as well.
int Zorbelin_LuaConsoleInput(lua_State* L) {
    if (!HasGameObject()) return 0;
    WorldScreen().StopCommand();
    const CString line = LuaGetGlobal<CString>(CONSOLE_LINE);

    if (const std::optional<CString> chat = AfterChatPrefix(line)) {
        SendChat(*chat);
        return 0;
    }
    if (IsToPlayer(line)) SendChat(line);
    RunConsoleLine(L, line);
    return 0;
}

}  // namespace

void RegisterSettingsFunctions() {
    ApiRegister({
        API_FUNCTION(Zorbelin_GetOption),
        API_FUNCTION(Zorbelin_ChangeOption),
        API_FUNCTION(Zorbelin_SetKey),
        API_FUNCTION(Zorbelin_SetToken),
        API_FUNCTION(Zorbelin_SetLanguage),
        API_FUNCTION(Zorbelin_Log),
        API_FUNCTION(Zorbelin_LuaConsoleInput),
    });
}
