// The Lua table `mp_sessions`, the list of sessions that the screens, the transport and the providers share, indexed by
// session number. Numbers read from an entry are truncated; a missing entry or field reads as 0 or as no text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/string.h"

namespace session_list {

// The scripts' `length(mp_sessions)`: the highest index in use. 0 when it gives no number.
int32_t Length();
// Puts a new empty entry at that index, over whatever was there.
void NewEntry(int index);
bool HasEntry(int index);
std::optional<CString> Text(int index, const char* key);
int32_t Number(int index, const char* key);
// Nothing is written for no session (a negative index).
void SetText(int index, const char* key, std::string_view value);
void SetNumber(int index, const char* key, int32_t value);
// The lobby's `mp_sessions_jid`: the index of the session of a room address, 0 for none.
int32_t IndexOfJid(std::string_view jid);
void SetIndexOfJid(std::string_view jid, int index);
// New empty tables for `mp_sessions` and `mp_sessions_jid`.
void Reset();

}  // namespace session_list
