#include "app/automation.h"

#include <climits>
#include <cstdlib>
#include <lua.hpp>
#include <optional>

#include "app/tavosh_mivrel.h"
#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/lua.h"
#include "foundation/random.h"
#include "sound/music_engine.h"
#include "sound/sound_mixer.h"

namespace {

constexpr const char* LABEL = "CUCUMBER";

// Run in the hook's environment, with the folder of its scripts and the game's global table: what it loads, by name or
// by file, runs there too, and what it loads with `_G` for its environment runs in the game's global table, as a
// menu's code runs. Its modules come from that folder and from the system's: a relative entry of Lua's own search
// paths, such as "./?.lua", would find them in the working folder, the installation, which is the game's to fill.
constexpr std::string_view OWN_LOADERS = R"lua(
local folder, globals = ...
local environment, libraryLoad, libraryLoadFile, gameGlobals = _ENV, load, loadfile, _G

function load(chunk, name, mode, env)
    if rawequal(env, gameGlobals) then env = globals end
    return libraryLoad(chunk, name, mode, env or environment)
end
function loadfile(file, mode, env)
    if rawequal(env, gameGlobals) then env = globals end
    return libraryLoadFile(file, mode, env or environment)
end
function dofile(file) return assert(loadfile(file))() end

local function absoluteOnly(paths)
    local kept = {}
    for entry in paths:gmatch("[^;]+") do
        if entry:sub(1, 1) == "/" then kept[#kept + 1] = entry end
    end
    return table.concat(kept, ";")
end
package.path = folder .. "/?.lua;" .. absoluteOnly(package.path)
package.cpath = absoluteOnly(package.cpath)
package.searchers[2] = function(name)
    local file, message = package.searchpath(name, package.path)
    if not file then return message end
    local chunk, problem = loadfile(file)
    if not chunk then error(("error loading module '%s' from file '%s':\n\t%s"):format(name, file, problem), 2) end
    return chunk, file
end
)lua";

// Loads the text as a function of the hook's environment, which lies at `environment`.
bool LoadInto(int environment, std::string_view source, const char* chunkName) {
    if (!LuaLoad(g_lua, source, chunkName, LABEL)) return false;
    lua_pushvalue(g_lua, environment);
    lua_setupvalue(g_lua, -2, 1);
    return true;
}

// The system's modules bring no Lua of their own: they find the C++ build that the program has loaded, and their C
// frames carry the unwind tables that its errors need to pass through. Only the hook sees them.
void OpenModule(int environment, const char* name) {
    lua_getfield(g_lua, environment, "require");
    lua_pushstring(g_lua, name);
    if (!LuaProtectedCall(g_lua, 1, 1, LABEL)) return;
    lua_pushstring(g_lua, name);
    lua_insert(g_lua, -2);
    lua_rawset(g_lua, environment);
}

// What the music engine is playing, for a script that listens: the song and section it streams, by name, and the song
// of the sound that the voice is sending out now (-1 for none), and whether it is held paused.
int MusicSongName(lua_State* L) {
    LuaPush(L, musicGetSongName().View());
    return 1;
}

int MusicSectionName(lua_State* L) {
    LuaPush(L, musicGetSectionName().View());
    return 1;
}

int MusicSongPlaying(lua_State* L) {
    LuaPush(L, musicGetSongPlaying());
    return 1;
}

int MusicPaused(lua_State* L) {
    LuaPush(L, musicPaused());
    return 1;
}

// The sounds heard now, by the names of their waves, newest first.
int SoundsPlaying(lua_State* L) {
    LuaTable names(L);
    if (const CSoundMixer* mixer = g_pTavoshMivrel->GetSoundMixer()) {
        for (const CResRef& wave : mixer->GetPlayingWaves()) names.Append(wave.GetResRefStr().View());
    }
    names.Leave();
    return 1;
}

// runAsScript(function, ...): calls the function as the engine calls a script's, within a budget of its own, and
// answers as pcall does. Whatever the function is, the game's or the test's, it runs as the game's code runs: what it
// runs too long or holds too much is stopped and logged, and the hook goes on.
constexpr LuaBudget SCRIPT_BUDGET = {.instructions = 100'000'000, .bytes = 256 << 20};

int RunAsScript(lua_State* L) {
    luaL_checkany(L, 1);
    const int arguments = lua_gettop(L) - 1;
    if (!LuaProtectedCallWithin(L, arguments, LUA_MULTRET, SCRIPT_BUDGET, LABEL)) {
        lua_pushboolean(L, false);
        lua_pushliteral(L, "stopped or failed; the log says why");
        return 2;
    }
    lua_pushboolean(L, true);
    lua_insert(L, 1);
    return lua_gettop(L);
}

void AddSoundQueries(int environment) {
    struct Query {
        const char* name;
        LuaFunction function;
    };
    for (const Query& query : {Query{"musicGetSongName", MusicSongName}, Query{"musicGetSectionName", MusicSectionName},
                               Query{"musicGetSongPlaying", MusicSongPlaying}, Query{"musicPaused", MusicPaused},
                               Query{"soundsPlaying", SoundsPlaying}}) {
        LuaPush(g_lua, query.function);
        lua_setfield(g_lua, environment, query.name);
    }
}

// The hook's folder, as an absolute path; none without $CUCUMBER_TEST_ROOT. The writable folder holds no default: the
// game's scripts write there, and what they wrote would run here with the whole libraries.
std::optional<CString> ScriptFolder() {
    const char* root = std::getenv("CUCUMBER_TEST_ROOT");
    if (!root || !*root) {
        Log("%s: the automation hook has no folder: CUCUMBER_TEST_ROOT is not set", LABEL);
        return std::nullopt;
    }
    char real[PATH_MAX];
    if (!realpath(root, real)) {
        Log("%s: the automation hook has no folder: %s cannot be found", LABEL, root);
        return std::nullopt;
    }
    return CString(real);
}

}  // namespace

// The hook's script is the test's own, and runs in an environment of its own, but within the budget of the game's
// calls: what it calls of the game's, and the menus' code that its clicks run, are the game's code.
void enableCucumberSupport() {
    const auto folder = ScriptFolder();
    if (!folder) return;
    g_pTavoshMivrel->m_bCucumber = true;
    // A scripted run may name its seed of chance, so that it plays out alike each time it runs.
    if (const char* seed = std::getenv("PLAY_SEED")) SeedRandom(std::strtoull(seed, nullptr, 10));
    const LuaStackGuard guard;
    LuaPushAutomationEnvironment(g_lua);
    const int environment = lua_gettop(g_lua);

    if (!LoadInto(environment, OWN_LOADERS, "=automation")) return;
    LuaPush(g_lua, folder->View());
    lua_pushglobaltable(g_lua);
    if (!LuaProtectedCall(g_lua, 2, 0, LABEL)) return;
    OpenModule(environment, "socket");
    OpenModule(environment, "lpeg");
    AddSoundQueries(environment);
    LuaPush(g_lua, RunAsScript);
    lua_setfield(g_lua, environment, "runAsScript");

    const CString path = JoinPath(*folder, "cucumber.lua");
    const auto source = ReadFile(path);
    if (!source) return Log("%s: cannot open %s", LABEL, path.c_str());
    if (LoadInto(environment, AsText(*source), ("@" + path).c_str())) LuaProtectedCall(g_lua, 0, 0, LABEL);
}

// The hook's own `tick_cucumber`, from its environment: a script's of that name is none of its.
void TickCucumber() {
    const LuaStackGuard guard;
    LuaPushAutomationEnvironment(g_lua);
    LuaGetFieldRaw(g_lua, -1, "tick_cucumber");
    if (lua_isfunction(g_lua, -1)) LuaProtectedCall(g_lua, 0, 0, LABEL);
}
