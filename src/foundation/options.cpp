#include "foundation/options.h"

#include <algorithm>
#include <lua.hpp>
#include <optional>
#include <utility>

#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/lua.h"

namespace {

constexpr const char* OPTION_FILE = "home:/Tavosh.lua";
constexpr const char* BROKEN_OPTION_FILE = "home:/Tavosh.lua.broken";
constexpr const char* OLD_OPTION_FILE = "home:/Tavosh.ini";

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
    OptionCallback callback = nullptr;
    void* baton = nullptr;
};

bool g_changed = false;
// What the scripts hold a handle to at this moment. They can pass back any pointer, so no other is believed.
SectionWalk* g_sectionWalk = nullptr;
CFile* g_fileBeingWritten = nullptr;

int Mivrel_GetSectionCallback(lua_State* L) {
    if (g_sectionWalk && lua_touserdata(L, 1) == g_sectionWalk) {
        g_sectionWalk->callback(LuaToText(L, 2).data(), LuaToText(L, 3).data(), g_sectionWalk->baton);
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

std::optional<CString> FindOption(std::string_view section, std::string_view key) {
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

bool RunOptionFile(ByteSpan source) {
    const LuaStackGuard guard;
    if (!LuaLoad(g_lua, AsText(source), "@Tavosh.lua")) return false;
    lua_newtable(g_lua);
    lua_getglobal(g_lua, "SetPrivateProfileString");
    lua_setfield(g_lua, -2, "SetPrivateProfileString");
    lua_setupvalue(g_lua, -2, 1);
    // A file of thousands of options is done long before this; one that loops or grows without end is damaged.
    return LuaProtectedCallWithin(g_lua, 0, 0, {.instructions = 50'000'000, .bytes = 64 << 20});
}

// The old file has a line an option: 'section', 'key', 'value',
void ConvertOldOptionFile(std::string_view text) {
    while (!text.empty()) {
        const auto pieces = Split(TakeLine(text), '\'');
        if (pieces.size() >= 7) TQWritePrivateProfileString(pieces[1], pieces[3], pieces[5]);
    }
}

void WriteAllOptions(CFile& file) {
    std::vector<CString> sections;
    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, "options");
    parseTableObj([](void* list) { static_cast<std::vector<CString>*>(list)->push_back(LuaToText(g_lua, -2)); },
                  &sections);
    std::sort(sections.begin(), sections.end());

    for (const CString& section : sections) {
        for (const auto& [key, value] : TQGetPrivateProfileSection(section)) {
            file.Write(AsBytes("SetPrivateProfileString(" + LuaQuoted(section) + "," + LuaQuoted(key) + "," +
                               LuaQuoted(value) + ")\n"));
        }
    }
}

bool LetScriptsWrite(CFile& file) {
    g_fileBeingWritten = &file;
    const bool written = LuaCall("printIni", LuaLightUserdata{&file});
    g_fileBeingWritten = nullptr;
    return written;
}

}  // namespace

void OpenOptionStore() {
    g_changed = false;
    lua_register(g_lua, "Mivrel_GetSectionCallback", Mivrel_GetSectionCallback);
    LuaRun(STORE_FUNCTIONS);
}

void LoadOptionFile() {
    if (const auto source = ReadFile(OPTION_FILE)) {
        if (RunOptionFile(*source)) return;
        if (WriteFile(BROKEN_OPTION_FILE, *source)) Log("The option file is damaged; kept as %s", BROKEN_OPTION_FILE);
    } else if (FileExists(OPTION_FILE) && RenamePath(OPTION_FILE, BROKEN_OPTION_FILE)) {
        // The next change would have replaced it.
        Log("The option file cannot be read; kept as %s", BROKEN_OPTION_FILE);
    }
    if (const auto old = ReadFile(OLD_OPTION_FILE)) ConvertOldOptionFile(AsText(*old));
}

bool SaveOptionFileIfChanged() {
    // Cleared even if the write fails, or a full disk would be tried again in every frame.
    if (!std::exchange(g_changed, false)) return true;
    CFile file;
    if (!file.Open(OPTION_FILE)) return false;
    if (!LetScriptsWrite(file)) {
        if (!file.Open(OPTION_FILE)) return false;  // drops whatever a failing script wrote
        WriteAllOptions(file);
    }
    return file.Commit();
}

bool WriteOptionFileText(const void* handle, std::string_view text) {
    if (!g_fileBeingWritten || handle != g_fileBeingWritten) return false;
    g_fileBeingWritten->Write(AsBytes(text));
    return true;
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
    LuaTable::OpenGlobal("options").OpenTable(section).Set(key, nullptr);
    g_changed = true;
}

void TQGetPrivateProfileSection(std::string_view section, OptionCallback callback, void* baton) {
    if (!g_lua) return;
    SectionWalk walk{callback, baton};
    SectionWalk* const outer = std::exchange(g_sectionWalk, &walk);
    LuaCall("getOptionsSection", section, LuaLightUserdata{&walk}, LuaLightUserdata{baton});
    g_sectionWalk = outer;
}

std::vector<OptionEntry> TQGetPrivateProfileSection(std::string_view section) {
    std::vector<OptionEntry> entries;
    const auto collect = [](const char* key, const char* value, void* list) {
        static_cast<std::vector<OptionEntry>*>(list)->push_back({key, value});
    };
    TQGetPrivateProfileSection(section, collect, &entries);
    std::sort(entries.begin(), entries.end(),
              [](const OptionEntry& left, const OptionEntry& right) { return ComesBefore(left.key, right.key); });
    return entries;
}
