// What the scripts get of Lua's standard libraries. The engine runs Lua from the installation, from packages dropped
// on the window and from downloaded items alike, so none of it may run a command, load a native library or a binary
// chunk (Lua does not check those), or reach a file outside the game's two folders. The automation hook of the tests
// keeps the whole libraries in an environment of its own.
#include <dirent.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <lua.hpp>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/files.h"
#include "foundation/lua.h"
#include "foundation/options.h"

namespace {

constexpr const char* AUTOMATION_ENVIRONMENT = "automation environment";

// The library tables that the scripts get copies of, as they get trimmed copies of io, os and debug.
constexpr const char* SHARED_LIBRARIES[] = {"string", "table", "math", "coroutine", "bit32"};

constexpr const char* KEPT_OF_OS[] = {"clock", "date", "difftime", "time"};
// Without a file, io.close and io.write reach standard output, which Lua never closes.
constexpr const char* KEPT_OF_IO[] = {"close", "type", "write", "stdout", "stderr"};
// The traceback only reads the stack; the rest of the library reaches any value and the registry.
constexpr const char* KEPT_OF_DEBUG[] = {"traceback"};

constexpr std::string_view INSTALL_ROOT = "install:/";
constexpr std::string_view HOME_ROOT = "home:/";

// What the engine alone writes below "home:/", by the name of the file or folder there: the option file and the old
// one that it converts, with their drafts and the damaged copy kept aside (a script that had made one of them first
// would stop the engine writing it), the archives that it mounts at start, the folder where it looks for archives of
// downloaded content, the cloud's copies of saved games, which the load screen turns back into saves, the staging of
// mods and the lobby's log. The saves' own folders join them by KeepScriptsOutOf.
constexpr std::string_view ENGINE_OWN_IN_HOME[] = {"Tavosh.lua*", "Tavosh.ini*", "*.zip",      "dlc",
                                                   "cloudsave",   "mod_staging", "jingle.log*"};

// What the engine runs as Lua when it finds it among the resources: scripts and menus.
constexpr std::string_view RUN_AS_LUA[] = {"lua", "menu"};

std::vector<CString>& FoldersKeptFromScripts() {
    static std::vector<CString> folders;
    return folders;
}

std::vector<CString>& FoldersOfResources() {
    static std::vector<CString> folders;
    return folders;
}

// The name of the file or folder directly below "home:/" that holds the path, once its links are followed: empty for
// "home:/" itself, none for what lies outside it.
std::optional<CString> TopInHome(std::string_view path) {
    const CString home = JoinPath(RealLocation(HOME_ROOT.substr(0, HOME_ROOT.size() - 1)), "");
    const CString real = RealLocation(path);
    if (!real.View().starts_with(home.View())) return std::nullopt;
    std::string_view below = real.View().substr(home.GetLength());
    return CString(TakeWord(below, "/"));
}

// Whether the file lies, once its links are followed, in something of the engine's own below "home:/".
bool IsTheEnginesOwn(std::string_view path) {
    const std::optional<CString> top = TopInHome(path);
    if (!top) return true;
    const auto matches = [&](std::string_view pattern) { return MatchesWildcard(*top, pattern); };
    return top->IsEmpty() || std::any_of(std::begin(ENGINE_OWN_IN_HOME), std::end(ENGINE_OWN_IN_HOME), matches) ||
           std::any_of(FoldersKeptFromScripts().begin(), FoldersKeptFromScripts().end(),
                       [&](const CString& folder) { return matches(folder.View()); });
}

// The file of the guarded options, and the engine's copies of it, hold the lobby's credentials, and the lobby's log
// tells of its servers: scripts may not even read them.
bool IsSecretOfTheEngines(std::string_view path) {
    const std::optional<CString> top = TopInHome(path);
    return top && (MatchesWildcard(*top, CString(FileNameOf(GUARDED_OPTION_FILE)) + "*") ||
                   MatchesWildcard(*top, "jingle.log*"));
}

// Whether the file is one that the engine would run as Lua at a later start, with all that the engine's own code may
// do: a script or a menu directly in a folder that the resources are read from.
bool WouldRunAsLua(std::string_view path) {
    if (!IsRunAsLua(ExtensionOf(path))) return false;
    // Names below the roots are found without regard to case, so a folder is the resources' in any spelling.
    const CString folder = RealLocation(FolderOf(path));
    return folder.IsEmpty() ||
           std::any_of(FoldersOfResources().begin(), FoldersOfResources().end(), [&](const CString& resources) {
               const CString real = RealLocation(resources);
               return !real.IsEmpty() && EqualsNoCase(real, folder);
           });
}

}  // namespace

void KeepScriptsOutOf(std::string_view folderInHome) {
    const CString name = folderInHome.starts_with(HOME_ROOT) ? folderInHome.substr(HOME_ROOT.size()) : folderInHome;
    std::vector<CString>& folders = FoldersKeptFromScripts();
    if (std::find(folders.begin(), folders.end(), name) == folders.end()) folders.push_back(name);
}

namespace {

// A script's name of a file as the root it lies under and the rest; a name under neither lies in the installation.
std::pair<std::string_view, std::string_view> SplitRoot(std::string_view name) {
    for (const std::string_view root : {INSTALL_ROOT, HOME_ROOT}) {
        if (name.starts_with(root)) return {root, name.substr(root.size())};
    }
    return {INSTALL_ROOT, name};
}

// The game's own name of the file that a script names, which is all that its messages tell of where the file lies.
CString GameName(std::string_view name) {
    const auto [root, below] = SplitRoot(name);
    return CString(root) + below;
}

}  // namespace

CString LuaGameFilePath(std::string_view name, ScriptAccess access) {
    const auto [root, below] = SplitRoot(name);
    if (!IsPlainRelativePath(below)) return {};
    const CString path = CString(root) + below;
    if (LinksOutOfItsRoot(path) || IsSecretOfTheEngines(path)) return {};
    // The installation is read only to scripts: what it holds runs at every start, engine.lua first.
    if (access == ScriptAccess::Write && (root != HOME_ROOT || IsTheEnginesOwn(path) || WouldRunAsLua(path))) return {};
    return ResolvePath(path);
}

bool IsRunAsLua(std::string_view extension) {
    return std::any_of(std::begin(RUN_AS_LUA), std::end(RUN_AS_LUA),
                       [&](std::string_view kind) { return EqualsNoCase(kind, extension); });
}

void KeepScriptsLuaOutOf(std::span<const CString> folders) {
    FoldersOfResources().assign(folders.begin(), folders.end());
}

namespace {

// A script's open files are the program's descriptors, and a script that kept thousands open would leave the engine
// none to save the options or a game with: a script opens no file while the program holds half its limit.
bool HasDescriptorsToSpare() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
    DIR* const folder = opendir("/proc/self/fd");
    if (!folder) return true;
    rlim_t open = 0;
    while (readdir(folder)) ++open;
    closedir(folder);
    return open < limit.rlim_cur / 2;
}

constexpr const char* TOO_MANY_FILES = "%s: the scripts hold too many open files";

// The player's disk holds the options and the saves too: a script that wrote without end, or made file after file, in
// one call after another, would leave the engine no room for them. In one start the scripts write no more than this to
// files, and make no more files than this.
constexpr uint64_t MOST_BYTES_WRITTEN_A_START = uint64_t{64} << 20;
constexpr int MOST_FILES_MADE_A_START = 1'000;
struct WrittenThisStart {
    uint64_t bytes = 0;
    int files = 0;
};
WrittenThisStart g_written;

// The most that a number takes as the library writes it.
constexpr uint64_t BYTES_A_NUMBER = 32;
constexpr const char* WRITTEN_ENOUGH = "the scripts have written all that they may in one start";

int CallLibraryAsItIs(lua_State* L);

// Upvalue: the library's file:write. The standard streams are no files of the disk's.
int WriteWithinStart(lua_State* L) {
    const auto* stream = static_cast<const luaL_Stream*>(luaL_checkudata(L, 1, LUA_FILEHANDLE));
    if (stream->f != stdout && stream->f != stderr) {
        uint64_t bytes = 0;
        for (int i = 2, count = lua_gettop(L); i <= count; ++i) {
            bytes += lua_type(L, i) == LUA_TNUMBER ? BYTES_A_NUMBER : lua_rawlen(L, i);
        }
        if (bytes > MOST_BYTES_WRITTEN_A_START - g_written.bytes) {
            lua_pushnil(L);
            lua_pushstring(L, WRITTEN_ENOUGH);
            return 2;
        }
        g_written.bytes += bytes;
    }
    return CallLibraryAsItIs(L);
}

// Whether a script may open the file so: one more of the files that it makes counts against the start's.
bool MayMake(const CString& path, ScriptAccess access) {
    if (access == ScriptAccess::Read || FileExists(path.View())) return true;
    if (g_written.files >= MOST_FILES_MADE_A_START) return false;
    ++g_written.files;
    return true;
}

// Lua compiles a chunk inside one instruction: its text is charged as it is read, a byte an instruction, or a chunk of
// comment loaded over and over would hold the game without end.
void ChargeText(lua_State* L, size_t length) { LuaChargeCall(L, length); }

CString CheckedPath(lua_State* L, int index) {
    const CString path = LuaGameFilePath(luaL_checkstring(L, index));
    if (path.IsEmpty()) luaL_error(L, "%s: not a file of the game's", lua_tostring(L, index));
    return path;
}

// Calls the library's own function, which is upvalue 1, with the arguments as they are, the first one replaced by
// the path, and gives all its results.
int CallLibraryAsItIs(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

int CallLibrary(lua_State* L, const CString& path) {
    LuaPushText(L, path.View());
    lua_replace(L, 1);
    return CallLibraryAsItIs(L);
}

// Answers as io.open answers a file that is not there.
int NotAGameFile(lua_State* L) {
    lua_pushnil(L);
    lua_pushfstring(L, "%s: not a file of the game's", lua_tostring(L, 1));
    return 2;
}

// Lua's own modes: "r", "w" and "a", each perhaps with "+"; all but the plain "r" write.
ScriptAccess AccessOfMode(std::string_view mode) {
    return mode.find_first_of("wa+") == mode.npos ? ScriptAccess::Read : ScriptAccess::Write;
}

// The library's messages name the file by where it lies on the machine; the script is told the game's name of it.
void NameAsTheGame(lua_State* L, int index, const CString& path, const CString& name) {
    if (lua_type(L, index) != LUA_TSTRING) return;
    index = lua_absindex(L, index);
    luaL_gsub(L, lua_tostring(L, index), path.c_str(), name.c_str());
    lua_replace(L, index);
}

int OpenFile(lua_State* L) {
    const CString name = GameName(luaL_checkstring(L, 1));
    const ScriptAccess access = AccessOfMode(luaL_optstring(L, 2, "r"));
    const CString path = LuaGameFilePath(luaL_checkstring(L, 1), access);
    if (path.IsEmpty()) return NotAGameFile(L);
    if (!MayMake(path, access)) {
        lua_pushnil(L);
        lua_pushfstring(L, "%s: %s", name.c_str(), WRITTEN_ENOUGH);
        return 2;
    }
    if (!HasDescriptorsToSpare()) {
        lua_pushnil(L);
        lua_pushfstring(L, TOO_MANY_FILES, name.c_str());
        return 2;
    }
    const int results = CallLibrary(L, path);
    if (results >= 2 && lua_isnil(L, 1)) NameAsTheGame(L, 2, path, name);
    return results;
}

int FileLines(lua_State* L) {
    const CString name = GameName(luaL_checkstring(L, 1));
    const CString path = CheckedPath(L, 1);
    if (!HasDescriptorsToSpare()) return luaL_error(L, TOO_MANY_FILES, name.c_str());
    LuaPushText(L, path.View());
    lua_replace(L, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    // Only the opening runs here: what stops it, the budget included, goes on as it came, with the game's name.
    if (lua_pcall(L, lua_gettop(L) - 1, LUA_MULTRET, 0) != LUA_OK) {
        NameAsTheGame(L, -1, path, name);
        return lua_error(L);
    }
    return lua_gettop(L);
}

// The mode, whatever the script asked for, is text. An environment stays given or not given, as Lua tells them apart.
void OnlyText(lua_State* L, int modeIndex) {
    if (lua_gettop(L) < modeIndex) lua_settop(L, modeIndex);
    lua_pushliteral(L, "t");
    lua_replace(L, modeIndex);
}

// The file's text as a chunk named by the game's name of it, which its errors then give; else false, with a message.
// As Lua's own loader, it passes over a byte-order mark and a first line that begins with "#".
bool LoadGameFile(lua_State* L, const CString& path, const CString& name) {
    ChargeText(L, GetFileInfo(path).value_or(FileInfo()).size);
    const auto source = ReadFile(path);
    if (!source) {
        lua_pushfstring(L, "cannot open %s", name.c_str());
        return false;
    }
    std::string_view text = AsText(*source);
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (text.starts_with('#')) text.remove_prefix(std::min(text.find('\n'), text.size()));
    return luaL_loadbufferx(L, text.data(), text.size(), ("@" + name).c_str(), "t") == LUA_OK;
}

int LoadFile(lua_State* L) {
    const CString name = GameName(luaL_checkstring(L, 1));
    const CString path = LuaGameFilePath(luaL_checkstring(L, 1));
    if (path.IsEmpty()) return NotAGameFile(L);
    // An environment stays given or not given, as Lua tells them apart.
    const bool hasEnvironment = !lua_isnone(L, 3);
    if (!LoadGameFile(L, path, name)) {
        lua_pushnil(L);
        lua_insert(L, -2);
        return 2;
    }
    if (hasEnvironment) {
        lua_pushvalue(L, 3);
        if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
    }
    return 1;
}

// Upvalue: the script's reader, whose pieces are charged as they come.
int ReadCharged(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_call(L, 0, 1);
    if (lua_type(L, -1) == LUA_TSTRING) ChargeText(L, lua_rawlen(L, -1));
    return 1;
}

int LoadChunk(lua_State* L) {
    OnlyText(L, 3);
    if (lua_type(L, 1) == LUA_TSTRING) ChargeText(L, lua_rawlen(L, 1));
    if (lua_type(L, 1) == LUA_TFUNCTION) {
        lua_pushvalue(L, 1);
        lua_pushcclosure(L, ReadCharged, 1);
        lua_replace(L, 1);
    }
    return CallLibraryAsItIs(L);
}

// The collector is the engine's: a script that stopped it, or slowed it, would have the engine's own values pile up
// without end. A collection works through all that the state holds, and is charged for it as a copy of it would be.
constexpr const char* COLLECTIONS_LEFT_TO_SCRIPTS[] = {"collect", "count", "step", "isrunning"};
constexpr size_t BYTES_COLLECTED_AN_INSTRUCTION = 64;

int CollectGarbageOfScripts(lua_State* L) {
    const char* const option = luaL_optstring(L, 1, "collect");
    const auto named = [&](const char* kept) { return std::string_view(option) == kept; };
    if (std::none_of(std::begin(COLLECTIONS_LEFT_TO_SCRIPTS), std::end(COLLECTIONS_LEFT_TO_SCRIPTS), named)) {
        return luaL_error(L, "collectgarbage('%s') is the engine's alone", option);
    }
    if (named("collect") || named("step")) {
        const auto held = static_cast<size_t>(lua_gc(L, LUA_GCCOUNT, 0)) << 10;
        LuaChargeCall(L, held / BYTES_COLLECTED_AN_INSTRUCTION);
    }
    return CallLibraryAsItIs(L);
}

// `next` walks past every empty place of the table to the next value, within one instruction: on a large table that a
// script has emptied, each call takes milliseconds, and a loop of them would hold the game without end. It is charged
// for the time that it took, as so many instructions.
constexpr int64_t NANOSECONDS_AN_INSTRUCTION = 8;

// Upvalue: Lua's own next.
int NextCharged(lua_State* L) {
    const auto begun = std::chrono::steady_clock::now();
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - begun);
    LuaChargeCall(L, static_cast<uint64_t>(took.count() / NANOSECONDS_AN_INSTRUCTION));
    return lua_gettop(L);
}

// Upvalues: Lua's own pairs, Lua's own next and the charged one, which takes its place in what pairs gives.
int PairsCharged(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    if (lua_gettop(L) >= 1 && lua_rawequal(L, 1, lua_upvalueindex(2))) {
        lua_pushvalue(L, lua_upvalueindex(3));
        lua_replace(L, 1);
    }
    return lua_gettop(L);
}

void ChargeWalks(lua_State* L) {
    lua_getglobal(L, "pairs");
    lua_getglobal(L, "next");
    if (!lua_isfunction(L, -1) || !lua_isfunction(L, -2)) return lua_pop(L, 2);
    lua_pushvalue(L, -1);
    lua_pushcclosure(L, NextCharged, 1);
    lua_pushvalue(L, -1);
    lua_setglobal(L, "next");
    lua_pushcclosure(L, PairsCharged, 3);
    lua_setglobal(L, "pairs");
}

int RunFile(lua_State* L) {
    const CString name = GameName(luaL_checkstring(L, 1));
    const CString path = CheckedPath(L, 1);
    lua_settop(L, 0);
    if (!LoadGameFile(L, path, name)) return lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L);
}

// A new table of the named fields of the library table on top of the stack, which it replaces.
void KeepOnly(lua_State* L, std::span<const char* const> names) {
    lua_createtable(L, 0, static_cast<int>(names.size()));
    for (const char* name : names) {
        lua_getfield(L, -2, name);
        lua_setfield(L, -2, name);
    }
    lua_remove(L, -2);
}

// Sets the global to a closure over what the global held (nothing when it held nothing).
void Wrap(lua_State* L, const char* name, lua_CFunction function) {
    lua_getglobal(L, name);
    if (lua_isnil(L, -1)) return lua_pop(L, 1);
    lua_pushcclosure(L, function, 1);
    lua_setglobal(L, name);
}

// The game's global table as the hook reaches it, by the name `_G`: read and written raw, so that nothing that the
// scripts put into its metatable runs in the hook, and walked by pairs with Lua's own `next`. Upvalue 1 is the global
// table, upvalue 2 that `next`.
int ReadGameGlobal(lua_State* L) {
    lua_settop(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    return 1;
}

int WriteGameGlobal(lua_State* L) {
    lua_settop(L, 3);
    lua_rawset(L, lua_upvalueindex(1));
    return 0;
}

int WalkGameGlobals(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushnil(L);
    return 3;
}

void PushGameGlobalsForAutomation(lua_State* L) {
    lua_newtable(L);
    lua_createtable(L, 0, 4);
    const luaL_Reg metamethods[] = {
        {"__index", ReadGameGlobal}, {"__newindex", WriteGameGlobal}, {"__pairs", WalkGameGlobals}, {}};
    lua_pushglobaltable(L);
    LuaPushGlobalNamed(L, "next");
    luaL_setfuncs(L, metamethods, 2);
    lua_pushboolean(L, false);
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
}

// A new table with the fields of the table on top of the stack, which it replaces.
void ReplaceByCopy(lua_State* L) {
    const int original = lua_gettop(L);
    lua_newtable(L);
    for (lua_pushnil(L); lua_next(L, original); lua_pop(L, 1)) {
        lua_pushvalue(L, -2);
        lua_pushvalue(L, -2);
        lua_rawset(L, original + 1);
    }
    lua_remove(L, original);
}

// The hook's environment is a table of its own, made before any script has run: every library and function as Lua's
// libraries made them, and the game's global table only as `_G`. Nothing in it is the scripts' to reach, so nothing
// that they change runs in the hook.
void KeepWholeLibrariesForAutomation(lua_State* L) {
    lua_newtable(L);
    const int environment = lua_gettop(L);
    lua_pushglobaltable(L);
    for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1)) {
        lua_pushvalue(L, -2);
        lua_pushvalue(L, -2);
        lua_rawset(L, environment);
    }
    lua_pop(L, 1);
    PushGameGlobalsForAutomation(L);
    lua_pushvalue(L, -1);
    lua_setfield(L, environment, "_G");
    lua_getfield(L, environment, "package");
    lua_getfield(L, -1, "loaded");
    lua_pushvalue(L, -3);
    lua_setfield(L, -2, "_G");
    lua_pop(L, 3);
    lua_setfield(L, LUA_REGISTRYINDEX, AUTOMATION_ENVIRONMENT);
}

// Hides the metatable of the value on top of the stack, which it pops, from getmetatable.
void HideMetatable(lua_State* L) {
    if (lua_getmetatable(L, -1)) {
        lua_pushboolean(L, false);
        lua_setfield(L, -2, "__metatable");
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

// The libraries that both would otherwise share: the scripts get copies, and the hook keeps Lua's own. The metatable
// that every string shares stays out of the scripts' reach: a string's methods are the hook's `string` for everyone.
// (The file handles' metatable is hidden with their finalizers.)
void GiveScriptsTheirOwnLibraries(lua_State* L) {
    for (const char* name : SHARED_LIBRARIES) {
        lua_getglobal(L, name);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            continue;
        }
        ReplaceByCopy(L);
        lua_setglobal(L, name);
    }
    lua_pushliteral(L, "");
    HideMetatable(L);
}

}  // namespace

void LimitStandardLibraries(lua_State* L) {
    const LuaStackGuard guard(L);
    KeepWholeLibrariesForAutomation(L);
    GiveScriptsTheirOwnLibraries(L);

    lua_getglobal(L, "io");
    lua_getfield(L, -1, "open");
    lua_getfield(L, -2, "lines");
    const int lines = lua_gettop(L);
    lua_pushvalue(L, lines - 2);
    KeepOnly(L, KEPT_OF_IO);
    lua_pushvalue(L, lines - 1);
    lua_pushcclosure(L, OpenFile, 1);
    lua_setfield(L, -2, "open");
    lua_pushvalue(L, lines);
    lua_pushcclosure(L, FileLines, 1);
    lua_setfield(L, -2, "lines");
    lua_setglobal(L, "io");
    g_written = {};
    luaL_getmetatable(L, LUA_FILEHANDLE);
    lua_getfield(L, -1, "write");
    lua_pushcclosure(L, WriteWithinStart, 1);
    lua_setfield(L, -2, "write");
    lua_pop(L, 1);

    lua_getglobal(L, "os");
    KeepOnly(L, KEPT_OF_OS);
    lua_setglobal(L, "os");
    lua_getglobal(L, "debug");
    KeepOnly(L, KEPT_OF_DEBUG);
    lua_setglobal(L, "debug");

    lua_pushcfunction(L, LoadFile);
    lua_setglobal(L, "loadfile");
    Wrap(L, "load", LoadChunk);
    Wrap(L, "loadstring", LoadChunk);
    Wrap(L, "collectgarbage", CollectGarbageOfScripts);
    ChargeWalks(L);
    lua_pushcfunction(L, RunFile);
    lua_setglobal(L, "dofile");
    for (const char* name : {"package", "require", "module"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
}

void LuaPushAutomationEnvironment(lua_State* L) { lua_getfield(L, LUA_REGISTRYINDEX, AUTOMATION_ENVIRONMENT); }

void LuaKeepForAutomation(lua_State* L, const char* name) {
    LuaPushAutomationEnvironment(L);
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, -2);
        lua_setfield(L, -2, name);
    }
    lua_pop(L, 2);
}
