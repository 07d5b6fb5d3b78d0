#include "lua/module.h"

#include <lua.hpp>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "lua/binder.h"

class CGameOptions;
class CLUACheats;
class CLUAConsole;
class CPlatform;
class CTimerWorld;
class CZorButtonArray;
class CZorToolTip;

namespace {

void KeepGlobalForAutomation(lua_State* L, const char* name) {
    lua_getglobal(L, name);
    LuaKeepForAutomation(L, name);
}

constexpr std::pair<const char*, int> CONSTANTS[] = {
    {"CZORBELIN_WEATHER_TYPE_NOWEATHER", 0}, {"CZORBELIN_WEATHER_TYPE_RAIN", 1},
    {"CZORBELIN_WEATHER_TYPE_SNOW", 2},      {"CGAMEOPTIONS_GUIFEEDBACK_LOWEST", 1},
    {"CGAMEOPTIONS_GUIFEEDBACK_LOW", 2},     {"CGAMEOPTIONS_GUIFEEDBACK_MEDIUM", 3},
    {"CGAMEOPTIONS_GUIFEEDBACK_HIGH", 4},    {"CGAMEOPTIONS_GUIFEEDBACK_HIGHEST", 6},  // not 5
};

constexpr const char* START_UP_LINES[] = {
    "e = g_pTavoshMivrel",
    "ovk = g_OVK",
    "startEngine = e:GetEngineStart()",
    "createCharScreen = e:GetEngineCreateChar()",
    "characterScreen = e:GetEngineCharacter()",
    "connectionScreen = e:GetEngineConnection()",
    "mageScreen = e:GetEngineWizSpell()",
    "priestScreen = e:GetEnginePriestSpell()",
    "worldScreen = e:GetEngineWorld()",
    "mapScreen = e:GetEngineMap()",
    "worldMapScreen = e:GetEngineWorldMap()",
    "journalScreen = e:GetEngineJournal()",
    "inventoryScreen = e:GetEngineInventory()",
    "optionsScreen = e:GetEngineOptions()",
    "multiplayerScreen = e:GetEngineMultiPlayer()",
    "chapterScreen = e:GetEngineChapter()",
    "loadScreen = e:GetEngineLoad()",
    "saveScreen = e:GetEngineSave()",
    "storeScreen = e:GetEngineStore()",
    "moviesScreen = e:GetEngineMovies()",
    "createPartyScreen = e:GetEngineCreateParty()",
    "projector = e:GetEngineProjector()",
    "mixer = e:GetSoundMixer()",
    "game = e:GetObjectGame()",
    "cursor = e:GetObjectCursor()",
    "buttonArray = game:GetButtonArray()",
    "timer = game:GetWorldTimer()",
    "gameOptions = game:GetOptions()",
};

void NameUserTypes() {
    LuaUserType<CTavoshMivrel>("CTavoshMivrel");
    LuaUserType<CZorCursor>("CZorCursor");
    LuaUserType<COstravelle>("COstravelle");
    LuaUserType<CLUACheats>("CLUACheats");
    LuaUserType<CScreenMap>("CScreenMap");
    LuaUserType<CScreenChapter>("CScreenChapter");
    LuaUserType<CScreenMultiPlayer>("CScreenMultiPlayer");
    LuaUserType<CScreenSave>("CScreenSave");
    LuaUserType<CZorToolTip>("CZorToolTip");
    LuaUserType<CScreenWorld>("CScreenWorld");
    LuaUserType<CTimerWorld>("CTimerWorld");
    LuaUserType<CGameOptions>("CGameOptions");
    LuaUserType<CScreenCreateParty>("CScreenCreateParty");
    LuaUserType<CTavoshProjector>("CTavoshProjector");
    LuaUserType<CScreenMovies>("CScreenMovies");
    LuaUserType<CScreenPriestSpell>("CScreenPriestSpell");
    LuaUserType<CWarp>("CWarp");
    LuaUserType<CZorGame>("CZorGame");
    LuaUserType<CScreenStart>("CScreenStart");
    LuaUserType<CScreenStore>("CScreenStore");
    LuaUserType<CLUAConsole>("CLUAConsole");
    LuaUserType<CSoundMixer>("CSoundMixer");
    LuaUserType<CScreenWorldMap>("CScreenWorldMap");
    LuaUserType<CMivrel>("CMivrel");
    LuaUserType<CScreenCreateChar>("CScreenCreateChar");
    LuaUserType<CScreenConnection>("CScreenConnection");
    LuaUserType<CScreenCharacter>("CScreenCharacter");
    LuaUserType<CTavoshEngine>("CTavoshEngine");
    LuaUserType<CPlatform>("CPlatform");
    LuaUserType<CScreenJournal>("CScreenJournal");
    LuaUserType<CScreenWizSpell>("CScreenWizSpell");
    LuaUserType<CScreenInventory>("CScreenInventory");
    LuaUserType<CZorButtonArray>("CZorButtonArray");
    LuaUserType<CScreenLoad>("CScreenLoad");
    LuaUserType<CScreenOptions>("CScreenOptions");
}

// Line by line, so that an object which is missing leaves only its own global unset. The automation hook gets each
// object as it is set here.
void SetStartUpGlobals(lua_State* L) {
    for (const std::string_view line : START_UP_LINES) {
        const LuaStackGuard guard(L);
        if (luaL_loadbuffer(L, line.data(), line.size(), "tolua: embedded Lua code") == LUA_OK) lua_pcall(L, 0, 0, 0);
        const CString name(line.substr(0, line.find(' ')));
        KeepGlobalForAutomation(L, name.c_str());
    }
}

}  // namespace

int tolua_TavoshLUA_open(lua_State* L) {
    lua_pushcfunction(L, luaopen_TavoshLUA);
    lua_pushstring(L, "TavoshLUA");
    // Protected: its start-up chunk calls what the menus may have changed, and an error there must not end the program.
    LuaProtectedCall(L, 1, 0);
    return 1;
}

int luaopen_TavoshLUA(lua_State* L) {
    NameUserTypes();
    for (const auto& [name, value] : CONSTANTS) {
        lua_pushinteger(L, value);
        LuaPopIntoGlobal(L, name);
    }

    // The screens' classes derive from one of the application's, so they come after it.
    BindConsole(L);
    BindApplication(L);
    BindServices(L);
    BindWorldScreen(L);
    BindButtonArray(L);
    BindGameObject(L);
    BindFrontScreens(L);
    BindCharacterScreens(L);
    BindBookScreens(L);
    BindStoreScreen(L);
    BindMapScreens(L);
    BindInventoryScreen(L);
    BindCampaign(L);

    LuaGlobalObject(L, "g_pTavoshMivrel", g_pTavoshMivrel);
    LuaGlobalObject(L, "g_OVK", g_OVK);
    for (const char* name : {"g_pTavoshMivrel", "g_OVK"}) KeepGlobalForAutomation(L, name);
    SetStartUpGlobals(L);
    return 1;
}
