#include "foundation/engine_settings.h"

#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/lua.h"

int32_t g_engineMode = 0;
CString g_gameName = DEFAULT_GAME_NAME;

void LoadEngineSettings() {
    g_engineMode = 0;
    g_gameName = DEFAULT_GAME_NAME;
    if (!LuaRunFile("install:/engine.lua")) {
        Log("can't open engine.lua!!");
        Log("Unable to initialize engine settings");
        return;
    }

    if (const auto name = LuaGetGlobal<CString>("engine_name", DEFAULT_GAME_NAME); IsPlainName(name)) {
        g_gameName = name;
    } else {
        Log("engine_name \"%s\" cannot be the name of a folder", name.c_str());
    }

    if (const auto mode = LuaGetGlobal<int32_t>("engine_mode"); mode >= 0 && mode <= ENGINE_MODE_CAMPAIGN) {
        g_engineMode = mode;
    } else {
        Log("engine_mode %d is unknown", mode);
    }
}
