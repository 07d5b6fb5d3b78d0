// The kinds of value that an area's spawn description is made of: lists, hour masks, variables and points.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/string.h"

class CGameArea;
struct CVariable;

inline constexpr std::string_view SPAWN_LIST_SEPARATORS = ",.";
inline constexpr uint32_t SPAWN_ALL_HOURS = 0x7FFFFFFF;

// The pieces of a list, trimmed, without the empty ones.
std::vector<std::string_view> ReadValues(std::string_view text);
// The pieces of the main section's list of events, as they stand: blanks count in those names.
std::vector<std::string_view> ParseData(std::string_view text);
// A character for each hour from midnight on. "0" and "o" switch theirs off, and any other switches it on.
uint32_t ParseSpawnHours(std::string_view text);

// A script variable, written "SCOPE::name". One that does not exist reads as 0 and takes no writes.
class CSpawnVar {
public:
    static constexpr std::string_view SCOPE_SEPARATOR = "::";

    CSpawnVar() = default;
    CSpawnVar(CString scope, CString name) : m_scope(std::move(scope)), m_name(std::move(name)) {}
    // A text without a scope names a global.
    explicit CSpawnVar(std::string_view text);
    // Nothing for a text without a scope.
    static std::optional<CSpawnVar> IfScoped(std::string_view text);

    const CString& GetName() const { return m_name; }
    int32_t GetValue(const CGameArea& area) const;
    void SetValue(const CGameArea& area, int32_t value) const;

private:
    CVariable* Find(const CGameArea& area) const;

    CString m_scope;
    CString m_name;
};

// A variable that holds a point: x in its upper half, y in its lower.
class CSpawnPointVar {
public:
    explicit CSpawnPointVar(std::string_view text) : m_variable(text) {}

    CPoint GetValue(const CGameArea& area) const;
    void SetValue(const CGameArea& area, CPoint point) const;

private:
    CSpawnVar m_variable;
};

struct CSpawnPoint {
    static constexpr int32_t FACING_MASK = 0xF;

    CPoint position;
    int16_t facing = 0;

    bool operator==(const CSpawnPoint&) const = default;

    // To the party, and on the screen.
    bool IsVisible(const CGameArea& area) const;
    bool IsInViewport(const CGameArea& area) const;
    bool IsSafeLocation(const CGameArea& area) const { return !IsVisible(area) && !IsInViewport(area); }
};

using CSpawnPointArray = std::vector<CSpawnPoint>;

// "[100.200:4][150,260]". A point without a facing looks south, and a malformed one is left out.
CSpawnPointArray ParseSpawnPoints(std::string_view text);
