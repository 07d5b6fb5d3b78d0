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

// Run in the hook's environment, with the folder of its scripts: what it loads, by name or by file, runs there too.
// Its modules come from that folder and from the system's: a relative entry of Lua's own search paths, such as
// "./?.lua", would find them in the working folder, the installation, which is the game's to fill.
constexpr std::string_view OWN_LOADERS = R"lua(
local folder = ...
local environment, libraryLoad, libraryLoadFile = _ENV, load, loadfile

function load(chunk, name, mode, env) return libraryLoad(chunk, name, mode, env or environment) end
function loadfile(file, mode, env) return libraryLoadFile(file, mode, env or environment) end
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

// The hook's script is the test's own, not the game's: it runs without the budget of the game's calls.
void enableCucumberSupport() {
    const auto folder = ScriptFolder();
    if (!folder) return;
    g_pTavoshMivrel->m_bCucumber = true;
    // A scripted run may name its seed of chance, so that it plays out alike each time it runs.
    if (const char* seed = std::getenv("PLAY_SEED")) SeedRandom(std::strtoull(seed, nullptr, 10));
    const LuaStackGuard guard;
    const LuaUnlimitedScope unlimited;
    LuaPushAutomationEnvironment(g_lua);
    const int environment = lua_gettop(g_lua);

    if (!LoadInto(environment, OWN_LOADERS, "=automation")) return;
    LuaPush(g_lua, folder->View());
    if (!LuaProtectedCall(g_lua, 1, 0, LABEL)) return;
    OpenModule(environment, "socket");
    OpenModule(environment, "lpeg");
    AddSoundQueries(environment);

    const CString path = JoinPath(*folder, "cucumber.lua");
    const auto source = ReadFile(path);
    if (!source) return Log("%s: cannot open %s", LABEL, path.c_str());
    if (LoadInto(environment, AsText(*source), ("@" + path).c_str())) LuaProtectedCall(g_lua, 0, 0, LABEL);
}

void TickCucumber() {
    const LuaUnlimitedScope unlimited;
    if (LuaPushFunction(g_lua, "tick_cucumber")) LuaProtectedCall(g_lua, 0, 0, LABEL);
}
