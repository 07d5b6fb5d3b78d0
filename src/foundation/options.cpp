#include "foundation/options.h"

#include <algorithm>
#include <lua.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/lua.h"

namespace {

constexpr const char* OPTION_FILE = "home:/Tavosh.lua";
constexpr const char* BROKEN_OPTION_FILE = "home:/Tavosh.lua.broken";
constexpr const char* OLD_OPTION_FILE = "home:/Tavosh.ini";
constexpr const char* BROKEN_GUARDED_OPTION_FILE = "home:/Tavosh.guarded.lua.broken";

// Options that name a folder, a server or a credential, or arm the tests' automation hook. An empty key stands for
// every key of the section.
struct GuardedOption {
    std::string_view section;
    std::string_view key;
};
constexpr GuardedOption GUARDED_OPTIONS[] = {
    {"Program Options", "Cucumber"},
    {"OVERRIDES", ""},
    {"Workshop Enabled", ""},
    {"Multiplayer", "Lobby Server"},
    {"Multiplayer", "Lobby Domain"},
    {"Multiplayer", "Lobby Conference"},
    {"Multiplayer", "Lobby Relay Host"},
    {"Multiplayer", "Lobby Relay User"},
    {"Multiplayer", "Lobby Relay Password"},
    {"Multiplayer", "Lobby Certificate Authority"},
};

// They live here rather than in `options`, where any script could arm the automation hook, add a folder of
// its own to the resources or send the lobby's sign-in to a server of its choosing.
using GuardedSection = std::map<std::string, std::string, std::less<>>;
std::map<std::string, GuardedSection, std::less<>> g_guarded;
bool g_guardedChanged = false;

constexpr std::string_view STORE_FUNCTIONS = R"lua(
options = {}

function SetPrivateProfileString(section, key, value)
    options[section] = options[section] or {}
    options[section][key] = value
end

function getOptionsSection(section, callback, baton)
    for key, value in pairs(options[section] or {}) do
        Mivrel_GetSectionCallback(callback, key, value, baton)
    end
end
)lua";

struct SectionWalk {
    std::string_view section;
    OptionCallback callback = nullptr;
    void* baton = nullptr;
};

bool g_changed = false;

// A file of options is some kilobytes. The scripts write it through printIni, and a file that ran a loop could give the
// game's state far more than itself: one larger than this, or that gives more than this of options, was not written
// to hold options. Read, it would fill the scripts' memory or hold every later start before any of them runs.
constexpr size_t OPTION_FILE_MOST_BYTES = size_t{8} << 20;
// What an option costs the game's state beside its texts: a table's entry and a string's header.
constexpr size_t BYTES_AN_OPTION = 64;
// What the file being read has given the game's state, and what has been written of the file being written.
size_t g_bytesTaken = 0;
size_t g_bytesWritten = 0;
bool g_writtenTooMuch = false;

// What the scripts hold a handle to at this moment. They can pass back any pointer, so no other is believed.
SectionWalk* g_sectionWalk = nullptr;
CFile* g_fileBeingWritten = nullptr;

int Mivrel_GetSectionCallback(lua_State* L) {
    if (!g_sectionWalk || lua_touserdata(L, 1) != g_sectionWalk) return 0;
    // A walk through the scripts' Lua finds whatever they put there; a guarded option is never among what it gives.
    const std::string_view key = LuaToText(L, 2);
    if (!IsGuardedOption(g_sectionWalk->section, key)) {
        g_sectionWalk->callback(key.data(), LuaToText(L, 3).data(), g_sectionWalk->baton);
    }
    return 0;
}

// Pushes the option's value, or nil, above the tables that lead to it.
void PushOption(std::string_view section, std::string_view key) {
    LuaPushGlobal(g_lua, "options");
    for (const std::string_view name : {section, key}) {
        if (!lua_istable(g_lua, -1)) return lua_pushnil(g_lua);
        LuaPushText(g_lua, name);
        lua_rawget(g_lua, -2);
    }
}

const GuardedSection* FindGuardedSection(std::string_view section) {
    const auto found = g_guarded.find(section);
    return found == g_guarded.end() ? nullptr : &found->second;
}

std::optional<CString> FindOption(std::string_view section, std::string_view key) {
    if (IsGuardedOption(section, key)) {
        const GuardedSection* options = FindGuardedSection(section);
        const auto found = options ? options->find(key) : GuardedSection::const_iterator();
        if (!options || found == options->end()) return std::nullopt;
        return CString(found->second);
    }
    if (!g_lua) return std::nullopt;
    const LuaStackGuard guard;
    PushOption(section, key);
    if (!lua_isstring(g_lua, -1)) return std::nullopt;
    return LuaToText(g_lua, -1);
}

// Digits at the end of a key count as a number.
bool ComesBefore(std::string_view left, std::string_view right) {
    const auto split = [](std::string_view key) {
        const std::string_view stem = key.substr(0, key.find_last_not_of("0123456789") + 1);
        return std::tuple(stem, key.size(), key);
    };
    return split(left) < split(right);
}

// What a file of options may do in the state of its own that it runs in: far more than a file of thousands of options
// needs. One that loops or grows without end is damaged.
constexpr LuaBudget OPTION_FILE_BUDGET = {.instructions = 50'000'000, .bytes = 64 << 20};

// Runs the file in a Lua state of its own, which knows nothing but SetPrivateProfileString, as `function` gives it.
bool RunInStateOfItsOwn(ByteSpan source, const char* chunkName, LuaFunction function) {
    const std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), lua_close);
    if (!state) return false;
    lua_State* L = state.get();
    lua_register(L, "SetPrivateProfileString", function);
    return LuaLoad(L, AsText(source), chunkName) && LuaProtectedCallWithin(L, 0, 0, OPTION_FILE_BUDGET);
}

bool IsPlainValue(lua_State* L, int index) {
    const int type = lua_type(L, index);
    return type == LUA_TNIL || type == LUA_TBOOLEAN || type == LUA_TNUMBER || type == LUA_TSTRING;
}

// Pushes onto the game's state a copy of a plain value of the file's state.
void PushCopy(lua_State* from, int index) {
    switch (lua_type(from, index)) {
        case LUA_TBOOLEAN: return LuaPushBoolean(g_lua, lua_toboolean(from, index));
        case LUA_TNUMBER: return LuaPushNumber(g_lua, lua_tonumber(from, index));
        case LUA_TSTRING: return LuaPushText(g_lua, LuaToText(from, index));
        default: return lua_pushnil(g_lua);
    }
}

// The file is the scripts' to write through printIni, and a script can put any Lua there: it runs apart from the
// game's state, so that nothing in it reaches a library, a menu's function or the game's strings, and fills `options`
// as the store's own function does.
int TakeOption(lua_State* L) {
    if (!lua_isstring(L, 1) || !lua_isstring(L, 2)) return luaL_error(L, "an option is named by a text");
    if (!IsPlainValue(L, 3)) return luaL_error(L, "an option's value is a text");
    g_bytesTaken += lua_rawlen(L, 1) + lua_rawlen(L, 2) + lua_rawlen(L, 3) + BYTES_AN_OPTION;
    if (g_bytesTaken > OPTION_FILE_MOST_BYTES) return luaL_error(L, "the file gives more options than a file holds");
    const LuaStackGuard guard(g_lua);
    LuaTable options = LuaTable::OpenGlobal("options");
    const LuaTable section = options.OpenTable(LuaToText(L, 1));
    LuaPushText(g_lua, LuaToText(L, 2));
    PushCopy(L, 3);
    lua_rawset(g_lua, -3);
    return 0;
}

bool RunOptionFile(ByteSpan source) {
    g_bytesTaken = 0;
    return RunInStateOfItsOwn(source, "@Tavosh.lua", TakeOption);
}

void LogIgnoredOption(std::string_view section, std::string_view key, const char* file) {
    Log("The option \"%s\"/\"%s\" of %s is ignored: it is kept in %s", CString(section).c_str(), CString(key).c_str(),
        file, GUARDED_OPTION_FILE);
}

// The old file has a line an option: 'section', 'key', 'value',
void ConvertOldOptionFile(std::string_view text) {
    while (!text.empty()) {
        const auto pieces = Split(TakeLine(text), '\'');
        if (pieces.size() < 7) continue;
        // The old file was the scripts' to write, as the option file is.
        if (IsGuardedOption(pieces[1], pieces[3])) {
            LogIgnoredOption(pieces[1], pieces[3], OLD_OPTION_FILE);
        } else {
            TQWritePrivateProfileString(pieces[1], pieces[3], pieces[5]);
        }
    }
}

// What the option file holds of the guarded options was put there by a script, or by an older version of the game, and
// is dropped: otherwise a script could set one for the next start by way of `options` or of the file itself.
void DropGuardedOptionsFromScripts() {
    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, "options");
    if (!lua_istable(g_lua, -1)) return;
    const int options = lua_gettop(g_lua);
    for (const auto& [section, key] : GUARDED_OPTIONS) {
        LuaPushText(g_lua, section);
        lua_rawget(g_lua, options);
        if (!lua_istable(g_lua, -1)) {
            lua_pop(g_lua, 1);
            continue;
        }
        std::vector<CString> keys;
        if (key.empty()) {
            parseTableObj([](void* list) { static_cast<std::vector<CString>*>(list)->push_back(LuaToText(g_lua, -2)); },
                          &keys);
        } else {
            LuaPushText(g_lua, key);
            lua_rawget(g_lua, -2);
            if (!lua_isnil(g_lua, -1)) keys.emplace_back(key);
            lua_pop(g_lua, 1);
        }
        for (const CString& dropped : keys) {
            LogIgnoredOption(section, dropped, OPTION_FILE);
            LuaPushText(g_lua, dropped);
            lua_pushnil(g_lua);
            lua_rawset(g_lua, -3);
            g_changed = true;
        }
        lua_pop(g_lua, 1);
    }
}

// The guarded options' file is read in a Lua state of its own, which knows nothing but the one function.
int TakeGuardedOption(lua_State* L) {
    const std::string_view section = LuaToText(L, 1), key = LuaToText(L, 2);
    if (IsGuardedOption(section, key)) {
        g_guarded[std::string(section)][std::string(key)] = LuaToText(L, 3);
    } else {
        Log("The option \"%s\"/\"%s\" of %s is ignored: it belongs in %s", CString(section).c_str(),
            CString(key).c_str(), GUARDED_OPTION_FILE, OPTION_FILE);
    }
    return 0;
}

bool RunGuardedOptionFile(ByteSpan source) {
    return RunInStateOfItsOwn(source, "@Tavosh.guarded.lua", TakeGuardedOption);
}

void LoadGuardedOptionFile() {
    if (const auto source = ReadFile(GUARDED_OPTION_FILE)) {
        if (RunGuardedOptionFile(*source)) return;
        g_guarded.clear();
        if (WriteFile(BROKEN_GUARDED_OPTION_FILE, *source)) {
            Log("The file of guarded options is damaged; kept as %s", BROKEN_GUARDED_OPTION_FILE);
        }
    } else if (FileExists(GUARDED_OPTION_FILE) && RenamePath(GUARDED_OPTION_FILE, BROKEN_GUARDED_OPTION_FILE)) {
        Log("The file of guarded options cannot be read; kept as %s", BROKEN_GUARDED_OPTION_FILE);
    }
}

CString OptionLine(std::string_view section, std::string_view key, std::string_view value) {
    return "SetPrivateProfileString(" + LuaQuoted(section) + "," + LuaQuoted(key) + "," + LuaQuoted(value) + ")\n";
}

bool SaveGuardedOptionFile() {
    CFile file;
    if (!file.Open(GUARDED_OPTION_FILE)) return false;
    for (const auto& [section, options] : g_guarded) {
        for (const auto& [key, value] : options) file.Write(AsBytes(OptionLine(section, key, value)));
    }
    return file.Commit();
}

void WalkScriptsSection(std::string_view section, OptionCallback callback, void* baton) {
    if (IsGuardedOption(section, "") || !g_lua) return;
    SectionWalk walk{section, callback, baton};
    SectionWalk* const outer = std::exchange(g_sectionWalk, &walk);
    LuaCall("getOptionsSection", section, LuaLightUserdata{&walk}, LuaLightUserdata{baton});
    g_sectionWalk = outer;
}

void CollectEntry(const char* key, const char* value, void* list) {
    static_cast<std::vector<OptionEntry>*>(list)->push_back({key, value});
}

std::vector<OptionEntry> SortedByKey(std::vector<OptionEntry> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const OptionEntry& left, const OptionEntry& right) { return ComesBefore(left.key, right.key); });
    return entries;
}

// Whether the text still fits in the file being written, which it then joins.
bool WriteWithin(CFile& file, std::string_view text) {
    if (g_writtenTooMuch || text.size() > OPTION_FILE_MOST_BYTES - g_bytesWritten) {
        g_writtenTooMuch = true;
        return false;
    }
    g_bytesWritten += text.size();
    file.Write(AsBytes(text));
    return true;
}

void WriteAllOptions(CFile& file) {
    std::vector<CString> sections;
    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, "options");
    parseTableObj([](void* list) { static_cast<std::vector<CString>*>(list)->push_back(LuaToText(g_lua, -2)); },
                  &sections);
    std::sort(sections.begin(), sections.end());

    for (const CString& section : sections) {
        std::vector<OptionEntry> entries;
        WalkScriptsSection(section, CollectEntry, &entries);
        for (const auto& [key, value] : SortedByKey(std::move(entries))) {
            if (!WriteWithin(file, OptionLine(section, key, value))) {
                return Log("The options past \"%s\"/\"%s\" are not saved: the file would be too large to read",
                           section.c_str(), key.c_str());
            }
        }
    }
}

bool LetScriptsWrite(CFile& file) {
    g_fileBeingWritten = &file;
    const bool written = LuaCall("printIni", LuaLightUserdata{&file});
    g_fileBeingWritten = nullptr;
    if (written && g_writtenTooMuch) Log("printIni wrote more than an option file holds; the engine writes it instead");
    return written && !g_writtenTooMuch;
}

}  // namespace

bool IsGuardedOption(std::string_view section, std::string_view key) {
    return std::any_of(std::begin(GUARDED_OPTIONS), std::end(GUARDED_OPTIONS), [&](const GuardedOption& guarded) {
        return guarded.section == section && (guarded.key.empty() || guarded.key == key);
    });
}

void OpenOptionStore() {
    g_changed = false;
    g_guarded.clear();
    g_guardedChanged = false;
    lua_register(g_lua, "Mivrel_GetSectionCallback", Mivrel_GetSectionCallback);
    LuaRun(STORE_FUNCTIONS);
}

namespace {

void LoadScriptsOptionFile() {
    if (GetFileInfo(OPTION_FILE).value_or(FileInfo()).size > OPTION_FILE_MOST_BYTES) {
        if (RenamePath(OPTION_FILE, BROKEN_OPTION_FILE)) {
            Log("The option file is too large to be options; kept as %s", BROKEN_OPTION_FILE);
        }
    } else if (const auto source = ReadFile(OPTION_FILE)) {
        if (RunOptionFile(*source)) return;
        if (WriteFile(BROKEN_OPTION_FILE, *source)) Log("The option file is damaged; kept as %s", BROKEN_OPTION_FILE);
    } else if (FileExists(OPTION_FILE) && RenamePath(OPTION_FILE, BROKEN_OPTION_FILE)) {
        // The next change would have replaced it.
        Log("The option file cannot be read; kept as %s", BROKEN_OPTION_FILE);
    }
    if (const auto old = ReadFile(OLD_OPTION_FILE)) ConvertOldOptionFile(AsText(*old));
}

bool SaveScriptsOptionFile() {
    CFile file;
    if (!file.Open(OPTION_FILE)) return false;
    g_bytesWritten = 0;
    g_writtenTooMuch = false;
    if (!LetScriptsWrite(file)) {
        if (!file.Open(OPTION_FILE)) return false;  // drops whatever a failing script wrote
        g_bytesWritten = 0;
        g_writtenTooMuch = false;
        WriteAllOptions(file);
    }
    return file.Commit();
}

}  // namespace

void LoadOptionFile() {
    LoadScriptsOptionFile();
    DropGuardedOptionsFromScripts();
    LoadGuardedOptionFile();
}

bool SaveOptionFileIfChanged() {
    // Cleared even if the write fails, or a full disk would be tried again in every frame.
    const bool guardedSaved = !std::exchange(g_guardedChanged, false) || SaveGuardedOptionFile();
    return (!std::exchange(g_changed, false) || SaveScriptsOptionFile()) && guardedSaved;
}

bool WriteOptionFileText(const void* handle, std::string_view text) {
    if (!g_fileBeingWritten || handle != g_fileBeingWritten) return false;
    return WriteWithin(*g_fileBeingWritten, text);
}

int32_t TQGetPrivateProfileInt(std::string_view section, std::string_view key, int32_t fallback) {
    const auto value = FindOption(section, key);
    return value ? ParseInt(*value, StartsWithNoCase(*value, "0x") ? 16 : 10) : fallback;
}

CString TQGetPrivateProfileString(std::string_view section, std::string_view key, std::string_view fallback) {
    return FindOption(section, key).value_or(fallback);
}

void TQGetPrivateProfileString(std::string_view section, std::string_view key, std::string_view fallback, char* buffer,
                               int size) {
    CopyText(buffer, static_cast<size_t>(std::max(size, 0)), TQGetPrivateProfileString(section, key, fallback));
}

void TQWritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value) {
    if (IsGuardedOption(section, key)) {
        g_guarded[std::string(section)][std::string(key)] = value;
        g_guardedChanged = true;
        return;
    }
    LuaTable::OpenGlobal("options").OpenTable(section).Set(key, value);
    g_changed = true;
}

void TQWritePrivateProfileInt(std::string_view section, std::string_view key, int32_t value) {
    TQWritePrivateProfileString(section, key, std::to_string(value));
}

void TQDefaultPrivateProfileString(std::string_view section, std::string_view key, std::string_view value) {
    if (!FindOption(section, key)) TQWritePrivateProfileString(section, key, value);
}

void TQRemovePrivateProfileObject(std::string_view section, std::string_view key) {
    if (!FindOption(section, key)) return;
    if (IsGuardedOption(section, key)) {
        const auto found = g_guarded.find(section);
        found->second.erase(found->second.find(key));
        if (found->second.empty()) g_guarded.erase(found);
        g_guardedChanged = true;
        return;
    }
    LuaTable::OpenGlobal("options").OpenTable(section).Set(key, nullptr);
    g_changed = true;
}

void TQGetPrivateProfileSection(std::string_view section, OptionCallback callback, void* baton) {
    // A copy: the callback may change the store.
    const GuardedSection* found = FindGuardedSection(section);
    const GuardedSection guarded = found ? *found : GuardedSection();
    WalkScriptsSection(section, callback, baton);
    for (const auto& [key, value] : guarded) callback(key.c_str(), value.c_str(), baton);
}

std::vector<OptionEntry> TQGetPrivateProfileSection(std::string_view section) {
    std::vector<OptionEntry> entries;
    TQGetPrivateProfileSection(section, CollectEntry, &entries);
    return SortedByKey(std::move(entries));
}
