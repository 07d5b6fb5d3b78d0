// Lua's pattern matching, as the string library gives it (string.find, match, gmatch and gsub), with every step of
// the matcher charged to the call under way. The library's own matcher runs in C, where no instruction is counted:
// a pattern that backtracks, such as ("a*"):rep(20) .. "b" against a long run of "a", would otherwise hold the game
// for hours inside one instruction.
#include "foundation/lua_patterns.h"

#include <cctype>
#include <cstring>
#include <lua.hpp>

#include "foundation/lua.h"

namespace {

constexpr char ESCAPE = '%';
constexpr const char* SPECIALS = "^$*+?.([%-";
constexpr int MAX_CAPTURES = 32;
// How deep the matcher may recurse, as in the library: "pattern too complex" beyond.
constexpr int MAX_DEPTH = 200;
constexpr ptrdiff_t CAPTURE_UNFINISHED = -1;
constexpr ptrdiff_t CAPTURE_POSITION = -2;
// A step of the matcher (a character tried against a class, or a place tried for the rest of the pattern) costs
// less than an instruction; this many make one.
constexpr uint64_t STEPS_AN_INSTRUCTION = 4;
constexpr uint64_t STEPS_A_CHARGE = 4096;
constexpr uint64_t SKIPPED_A_STEP = 64;

struct Capture {
    const char* init = nullptr;
    ptrdiff_t length = 0;
};

// Both texts are Lua's, which end in a zero byte past their length, as the matcher relies on.
struct MatchState {
    lua_State* L = nullptr;
    const char* sourceBegin = nullptr;
    const char* sourceEnd = nullptr;
    const char* patternEnd = nullptr;
    int depth = MAX_DEPTH;
    int level = 0;
    uint64_t steps = 0;
    Capture capture[MAX_CAPTURES];

    void Step(uint64_t count = 1) {
        steps += count;
        if (steps < STEPS_A_CHARGE) return;
        LuaChargeCall(L, steps / STEPS_AN_INSTRUCTION);
        steps %= STEPS_AN_INSTRUCTION;
    }
    void Restart() {
        level = 0;
        depth = MAX_DEPTH;
    }
};

unsigned char Byte(const char* at) { return static_cast<unsigned char>(*at); }

int CheckCapture(MatchState& ms, int index) {
    index -= '1';
    if (index < 0 || index >= ms.level || ms.capture[index].length == CAPTURE_UNFINISHED) {
        return luaL_error(ms.L, "invalid capture index %%%d", index + 1);
    }
    return index;
}

int CaptureToClose(MatchState& ms) {
    for (int level = ms.level - 1; level >= 0; --level) {
        if (ms.capture[level].length == CAPTURE_UNFINISHED) return level;
    }
    return luaL_error(ms.L, "invalid pattern capture");
}

const char* ClassEnd(MatchState& ms, const char* p) {
    switch (*p++) {
        case ESCAPE:
            if (p == ms.patternEnd) luaL_error(ms.L, "malformed pattern (ends with '%%')");
            return p + 1;
        case '[':
            if (*p == '^') ++p;
            do {
                if (p == ms.patternEnd) luaL_error(ms.L, "malformed pattern (missing ']')");
                if (*(p++) == ESCAPE && p < ms.patternEnd) ++p;
            } while (*p != ']');
            return p + 1;
        default: return p;
    }
}

bool MatchClass(int c, int klass) {
    bool matches = false;
    switch (std::tolower(klass)) {
        case 'a': matches = std::isalpha(c); break;
        case 'c': matches = std::iscntrl(c); break;
        case 'd': matches = std::isdigit(c); break;
        case 'g': matches = std::isgraph(c); break;
        case 'l': matches = std::islower(c); break;
        case 'p': matches = std::ispunct(c); break;
        case 's': matches = std::isspace(c); break;
        case 'u': matches = std::isupper(c); break;
        case 'w': matches = std::isalnum(c); break;
        case 'x': matches = std::isxdigit(c); break;
        case 'z': matches = c == 0; break;
        default: return klass == c;
    }
    return std::isupper(klass) ? !matches : matches;
}

// `p` is at the '[' of the set, `last` at its ']'.
bool MatchBracketClass(int c, const char* p, const char* last) {
    bool wanted = true;
    if (*(p + 1) == '^') {
        wanted = false;
        ++p;
    }
    while (++p < last) {
        if (*p == ESCAPE) {
            ++p;
            if (MatchClass(c, Byte(p))) return wanted;
        } else if (*(p + 1) == '-' && p + 2 < last) {
            p += 2;
            if (Byte(p - 2) <= c && c <= Byte(p)) return wanted;
        } else if (Byte(p) == c) {
            return wanted;
        }
    }
    return !wanted;
}

bool SingleMatch(MatchState& ms, const char* s, const char* p, const char* classEnd) {
    ms.Step();
    if (s >= ms.sourceEnd) return false;
    const int c = Byte(s);
    switch (*p) {
        case '.': return true;
        case ESCAPE: return MatchClass(c, Byte(p + 1));
        case '[': return MatchBracketClass(c, p, classEnd - 1);
        default: return Byte(p) == c;
    }
}

const char* Match(MatchState& ms, const char* s, const char* p);

const char* MatchBalance(MatchState& ms, const char* s, const char* p) {
    if (p >= ms.patternEnd - 1) luaL_error(ms.L, "malformed pattern (missing arguments to '%%b')");
    if (s >= ms.sourceEnd || *s != *p) return nullptr;
    const char open = *p, close = *(p + 1);
    int depth = 1;
    while (++s < ms.sourceEnd) {
        ms.Step();
        if (*s == close) {
            if (--depth == 0) return s + 1;
        } else if (*s == open) {
            ++depth;
        }
    }
    return nullptr;
}

const char* MaxExpand(MatchState& ms, const char* s, const char* p, const char* classEnd) {
    ptrdiff_t count = 0;
    while (SingleMatch(ms, s + count, p, classEnd)) ++count;
    for (; count >= 0; --count) {
        if (const char* end = Match(ms, s + count, classEnd + 1)) return end;
    }
    return nullptr;
}

const char* MinExpand(MatchState& ms, const char* s, const char* p, const char* classEnd) {
    for (;;) {
        if (const char* end = Match(ms, s, classEnd + 1)) return end;
        if (!SingleMatch(ms, s, p, classEnd)) return nullptr;
        ++s;
    }
}

const char* StartCapture(MatchState& ms, const char* s, const char* p, ptrdiff_t what) {
    if (ms.level >= MAX_CAPTURES) luaL_error(ms.L, "too many captures");
    ms.capture[ms.level] = {s, what};
    ++ms.level;
    const char* end = Match(ms, s, p);
    if (!end) --ms.level;
    return end;
}

const char* EndCapture(MatchState& ms, const char* s, const char* p) {
    const int level = CaptureToClose(ms);
    ms.capture[level].length = s - ms.capture[level].init;
    const char* end = Match(ms, s, p);
    if (!end) ms.capture[level].length = CAPTURE_UNFINISHED;
    return end;
}

const char* MatchCapture(MatchState& ms, const char* s, int index) {
    const Capture& capture = ms.capture[CheckCapture(ms, index)];
    const auto length = static_cast<size_t>(capture.length);
    if (static_cast<size_t>(ms.sourceEnd - s) >= length && std::memcmp(capture.init, s, length) == 0) {
        ms.Step(length);
        return s + length;
    }
    return nullptr;
}

const char* Match(MatchState& ms, const char* s, const char* p) {
    if (ms.depth-- == 0) luaL_error(ms.L, "pattern too complex");
    ms.Step();
    while (s && p != ms.patternEnd) {
        if (*p == '(') {
            s = *(p + 1) == ')' ? StartCapture(ms, s, p + 2, CAPTURE_POSITION)
                                : StartCapture(ms, s, p + 1, CAPTURE_UNFINISHED);
            break;
        }
        if (*p == ')') {
            s = EndCapture(ms, s, p + 1);
            break;
        }
        if (*p == '$' && p + 1 == ms.patternEnd) {
            if (s != ms.sourceEnd) s = nullptr;
            break;
        }
        if (*p == ESCAPE && *(p + 1) == 'b') {
            s = MatchBalance(ms, s, p + 2);
            if (s) p += 4;
            continue;
        }
        if (*p == ESCAPE && *(p + 1) == 'f') {
            p += 2;
            if (*p != '[') luaL_error(ms.L, "missing '[' after '%%f' in pattern");
            const char* classEnd = ClassEnd(ms, p);
            const int previous = s == ms.sourceBegin ? 0 : Byte(s - 1);
            const int current = s < ms.sourceEnd ? Byte(s) : 0;
            if (!MatchBracketClass(previous, p, classEnd - 1) && MatchBracketClass(current, p, classEnd - 1)) {
                p = classEnd;
                continue;
            }
            s = nullptr;
            break;
        }
        if (*p == ESCAPE && std::isdigit(Byte(p + 1))) {
            s = MatchCapture(ms, s, Byte(p + 1));
            if (s) p += 2;
            continue;
        }
        const char* classEnd = ClassEnd(ms, p);
        if (!SingleMatch(ms, s, p, classEnd)) {
            if (*classEnd == '*' || *classEnd == '?' || *classEnd == '-') {
                p = classEnd + 1;
                continue;
            }
            s = nullptr;
            break;
        }
        if (*classEnd == '?') {
            if (const char* end = Match(ms, s + 1, classEnd + 1)) {
                s = end;
                break;
            }
            p = classEnd + 1;
            continue;
        }
        if (*classEnd == '+') {
            s = MaxExpand(ms, s + 1, p, classEnd);
            break;
        }
        if (*classEnd == '*') {
            s = MaxExpand(ms, s, p, classEnd);
            break;
        }
        if (*classEnd == '-') {
            s = MinExpand(ms, s, p, classEnd);
            break;
        }
        ++s;
        p = classEnd;
    }
    ++ms.depth;
    return s;
}

void PushOneCapture(MatchState& ms, int index, const char* s, const char* e) {
    if (index >= ms.level) {
        if (index != 0) luaL_error(ms.L, "invalid capture index");
        lua_pushlstring(ms.L, s, static_cast<size_t>(e - s));
        return;
    }
    const Capture& capture = ms.capture[index];
    if (capture.length == CAPTURE_UNFINISHED) luaL_error(ms.L, "unfinished capture");
    if (capture.length == CAPTURE_POSITION) {
        lua_pushinteger(ms.L, capture.init - ms.sourceBegin + 1);
    } else {
        lua_pushlstring(ms.L, capture.init, static_cast<size_t>(capture.length));
    }
}

int PushCaptures(MatchState& ms, const char* s, const char* e) {
    const int count = ms.level == 0 && s ? 1 : ms.level;
    luaL_checkstack(ms.L, count, "too many captures");
    for (int i = 0; i < count; ++i) PushOneCapture(ms, i, s, e);
    return count;
}

MatchState Begin(lua_State* L, const char* source, size_t sourceLength, const char* pattern, size_t patternLength) {
    MatchState ms;
    ms.L = L;
    ms.sourceBegin = source;
    ms.sourceEnd = source + sourceLength;
    ms.patternEnd = pattern + patternLength;
    return ms;
}

// What the matcher has not charged yet.
void Settle(MatchState& ms) { LuaChargeCall(ms.L, ms.steps / STEPS_AN_INSTRUCTION); }

// A negative position counts from the end; 0 where it reaches before the start.
size_t RelativePosition(lua_Integer position, size_t length) {
    if (position >= 0) return static_cast<size_t>(position);
    if (0u - static_cast<size_t>(position) > length) return 0;
    return length - (0u - static_cast<size_t>(position)) + 1;
}

bool HasNoSpecials(const char* pattern, size_t length) {
    size_t upTo = 0;
    do {
        if (std::strpbrk(pattern + upTo, SPECIALS)) return false;
        upTo += std::strlen(pattern + upTo) + 1;  // a zero inside the pattern ends what strpbrk sees
    } while (upTo <= length);
    return true;
}

// The plain search, where every place tried costs as many steps as the text sought is long, and the bytes skipped to
// reach it one step for each SKIPPED_A_STEP.
const char* FindPlain(MatchState& ms, const char* s, size_t length, const char* sought, size_t soughtLength) {
    if (soughtLength == 0) return s;
    if (soughtLength > length) return nullptr;
    const char* const last = s + (length - soughtLength);
    for (const char* at = s; at <= last; ++at) {
        const char* from = at;
        at = static_cast<const char*>(std::memchr(at, *sought, static_cast<size_t>(last - at) + 1));
        ms.Step(static_cast<uint64_t>((at ? at : last) - from) / SKIPPED_A_STEP);
        if (!at) return nullptr;
        ms.Step(soughtLength);
        if (std::memcmp(at + 1, sought + 1, soughtLength - 1) == 0) return at;
    }
    return nullptr;
}

int FindOrMatch(lua_State* L, bool find) {
    size_t sourceLength = 0, patternLength = 0;
    const char* source = luaL_checklstring(L, 1, &sourceLength);
    const char* pattern = luaL_checklstring(L, 2, &patternLength);
    size_t init = RelativePosition(luaL_optinteger(L, 3, 1), sourceLength);
    if (init < 1) {
        init = 1;
    } else if (init > sourceLength + 1) {
        lua_pushnil(L);
        return 1;
    }
    MatchState ms = Begin(L, source, sourceLength, pattern, patternLength);
    if (find && (lua_toboolean(L, 4) || HasNoSpecials(pattern, patternLength))) {
        const char* found = FindPlain(ms, source + init - 1, sourceLength - init + 1, pattern, patternLength);
        Settle(ms);
        if (!found) {
            lua_pushnil(L);
            return 1;
        }
        lua_pushinteger(L, found - source + 1);
        lua_pushinteger(L, static_cast<lua_Integer>(found - source + patternLength));
        return 2;
    }
    const bool anchored = *pattern == '^';
    if (anchored) ms = Begin(L, source, sourceLength, pattern + 1, patternLength - 1);
    const char* p = anchored ? pattern + 1 : pattern;
    const char* s = source + init - 1;
    do {
        ms.Restart();
        if (const char* end = Match(ms, s, p)) {
            Settle(ms);
            if (!find) return PushCaptures(ms, s, end);
            lua_pushinteger(L, s - source + 1);
            lua_pushinteger(L, end - source);
            return PushCaptures(ms, nullptr, nullptr) + 2;
        }
    } while (s++ < ms.sourceEnd && !anchored);
    Settle(ms);
    lua_pushnil(L);
    return 1;
}

int Find(lua_State* L) { return FindOrMatch(L, true); }
int MatchText(lua_State* L) { return FindOrMatch(L, false); }

// Upvalues: the text, the pattern and where the next search begins.
int NextMatch(lua_State* L) {
    size_t sourceLength = 0, patternLength = 0;
    const char* source = lua_tolstring(L, lua_upvalueindex(1), &sourceLength);
    const char* pattern = lua_tolstring(L, lua_upvalueindex(2), &patternLength);
    MatchState ms = Begin(L, source, sourceLength, pattern, patternLength);
    for (const char* s = source + static_cast<size_t>(lua_tointeger(L, lua_upvalueindex(3))); s <= ms.sourceEnd; ++s) {
        ms.Restart();
        if (const char* end = Match(ms, s, pattern)) {
            Settle(ms);
            // An empty match moves on by one, or the loop would find it for ever.
            lua_pushinteger(L, end - source + (end == s ? 1 : 0));
            lua_replace(L, lua_upvalueindex(3));
            return PushCaptures(ms, s, end);
        }
    }
    Settle(ms);
    return 0;
}

int MatchEach(lua_State* L) {
    luaL_checkstring(L, 1);
    luaL_checkstring(L, 2);
    lua_settop(L, 2);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, NextMatch, 3);
    return 1;
}

void AddReplacementText(MatchState& ms, luaL_Buffer& buffer, const char* s, const char* e) {
    size_t length = 0;
    const char* replacement = lua_tolstring(ms.L, 3, &length);
    for (size_t i = 0; i < length; ++i) {
        if (replacement[i] != ESCAPE) {
            luaL_addchar(&buffer, replacement[i]);
            continue;
        }
        ++i;
        const unsigned char after = Byte(replacement + i);
        if (!std::isdigit(after)) {
            if (after != ESCAPE) luaL_error(ms.L, "invalid use of '%c' in replacement string", ESCAPE);
            luaL_addchar(&buffer, replacement[i]);
        } else if (after == '0') {
            luaL_addlstring(&buffer, s, static_cast<size_t>(e - s));
        } else {
            PushOneCapture(ms, after - '1', s, e);
            luaL_addvalue(&buffer);
        }
    }
}

void AddReplacement(MatchState& ms, luaL_Buffer& buffer, const char* s, const char* e, int kind) {
    lua_State* L = ms.L;
    if (kind == LUA_TFUNCTION) {
        lua_pushvalue(L, 3);
        const int count = PushCaptures(ms, s, e);
        lua_call(L, count, 1);
    } else if (kind == LUA_TTABLE) {
        PushOneCapture(ms, 0, s, e);
        lua_gettable(L, 3);
    } else {
        return AddReplacementText(ms, buffer, s, e);
    }
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        lua_pushlstring(L, s, static_cast<size_t>(e - s));
    } else if (!lua_isstring(L, -1)) {
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    }
    luaL_addvalue(&buffer);
}

int Substitute(lua_State* L) {
    size_t sourceLength = 0, patternLength = 0;
    const char* source = luaL_checklstring(L, 1, &sourceLength);
    const char* pattern = luaL_checklstring(L, 2, &patternLength);
    const int kind = lua_type(L, 3);
    const lua_Integer most = luaL_optinteger(L, 4, static_cast<lua_Integer>(sourceLength) + 1);
    luaL_argcheck(L, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE, 3,
                  "string/function/table expected");
    const bool anchored = *pattern == '^';
    if (anchored) ++pattern, --patternLength;
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    MatchState ms = Begin(L, source, sourceLength, pattern, patternLength);
    const char* s = source;
    lua_Integer count = 0;
    while (count < most) {
        ms.Restart();
        const char* end = Match(ms, s, pattern);
        if (end) {
            ++count;
            AddReplacement(ms, buffer, s, end, kind);
        }
        if (end && end > s) {
            s = end;
        } else if (s < ms.sourceEnd) {
            luaL_addchar(&buffer, *s++);
        } else {
            break;
        }
        if (anchored) break;
    }
    Settle(ms);
    luaL_addlstring(&buffer, s, static_cast<size_t>(ms.sourceEnd - s));
    luaL_pushresult(&buffer);
    lua_pushinteger(L, count);
    return 2;
}

}  // namespace

void ChargePatternMatching(lua_State* L) {
    const luaL_Reg functions[] = {
        {"find", Find}, {"match", MatchText}, {"gmatch", MatchEach}, {"gsub", Substitute}, {}};
    luaL_setfuncs(L, functions, 0);
}
