// The option store: texts by section and key. It lives in the Lua table `options`, where the scripts see it too, and is
// kept in "home:/Tavosh.lua" as a list of SetPrivateProfileString calls.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/string.h"

// Options that name a folder, a server or a credential, and the switch of the tests' automation hook, are guarded:
// "Program Options"/"Cucumber", the sections "OVERRIDES" and "Workshop Enabled", and the lobby's "Multiplayer" keys
// "Lobby Server", "Lobby Domain", "Lobby Conference", "Lobby Relay Host", "Lobby Relay User", "Lobby Relay Password"
// and "Lobby Certificate Authority". The functions below read and write them as any other, but they are never in
// `options`: they are kept in a file of their own, which no script may read or write, and read without the scripts'
// Lua. What the option file holds of them is ignored. The scripts' own ways to the store refuse them.
constexpr const char* GUARDED_OPTION_FILE = "home:/Tavosh.guarded.lua";
// A key of a section that is guarded as a whole is guarded whatever it is, the empty key included.
bool IsGuardedOption(std::string_view section, std::string_view key);

// Gives a new Lua state the empty store and its functions; bootstrapLua calls it.
void OpenOptionStore();

// Reads the option file, or else the ".ini" file of older versions. A file that does not run is kept as a ".broken"
// copy.
void LoadOptionFile();
// Writes the file if an option has changed since it was last written. False when that fails.
bool SaveOptionFileIfChanged();
// Adds text to the file that `printIni` was handed. Any other handle is refused.
bool WriteOptionFileText(const void* handle, std::string_view text);

int32_t TQGetPrivateProfileInt(std::string_view section, std::string_view key, int32_t fallback);
CString TQGetPrivateProfileString(std::string_view section, std::string_view key, std::string_view fallback = {});
// Fills at most size - 1 bytes and a terminator.
void TQGetPrivateProfileString(std::string_view section, std::string_view key, std::string_view fallback, char* buffer,
                               int size);

void TQWritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value);
void TQWritePrivateProfileInt(std::string_view section, std::string_view key, int32_t value);
// Writes only where the option is absent.
void TQDefaultPrivateProfileString(std::string_view section, std::string_view key, std::string_view value);
void TQRemovePrivateProfileObject(std::string_view section, std::string_view key);

// Calls back for each key of a section, in no order, by way of the Lua function `getOptionsSection`, which never
// sees the guarded options: those come after the others.
using OptionCallback = void (*)(const char* key, const char* value, void* baton);
void TQGetPrivateProfileSection(std::string_view section, OptionCallback callback, void* baton);

struct OptionEntry {
    CString key;
    CString value;
};
// The same as a list in key order, where "2" comes before "10".
std::vector<OptionEntry> TQGetPrivateProfileSection(std::string_view section);
