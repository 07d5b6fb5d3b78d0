// Engine mode 3, where death does not end the game: the place where the protagonist wakes again.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/geometry.h"
#include "foundation/string.h"

class CMemINISection;
class CVariableHash;

struct RevivalPlace {
    CString area;
    CPoint point;
    CString partyArea;
    CPoint partyPoint;
    int32_t sequence = 0;  // in which the protagonist is first seen there

    bool operator==(const RevivalPlace&) const = default;

    // Each gives nothing for a place that is incomplete or malformed.
    static std::optional<RevivalPlace> FromDescription(const CMemINISection& section);
    static std::optional<RevivalPlace> FromVariables(const CVariableHash& globals);
};
