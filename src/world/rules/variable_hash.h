// A table of script variables: the game's, an area's or a creature's. Names count without blanks and case. The order of
// its slots is the order in saved files, so the hash and the probing are fixed.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "world/objects/variable.h"

class CGameSprite;

class CVariableHash {
public:
    explicit CVariableHash(int count);

    // Good until the table grows.
    CVariable* FindKey(std::string_view key);
    const CVariable* FindKey(std::string_view key) const;
    // Normalises the caller's name too. False for an empty name, and also when the table had to grow for the record.
    bool AddKey(CVariable& variable);
    bool SetKeyValue(std::string_view key, int32_t value);
    // Creates the variable when it is missing.
    int32_t GetKeyValue(std::string_view key, int32_t fallback);
    // Does not.
    int32_t PeekValue(std::string_view key, int32_t fallback = 0) const;

    void ClearAll();
    void Resize(int count);

    // The variables in slot order.
    std::vector<CVariable> Marshal() const;
    // Stores the variables in the creature's effects, which is how its file keeps them.
    void MarshalToCharacter(CGameSprite* creature) const;

private:
    std::vector<CVariable> m_slots;
};
