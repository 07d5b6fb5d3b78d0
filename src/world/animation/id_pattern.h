// Tables keyed by animation id. An id is written as its four digits, with x for any: "7Fx0".
#pragma once

#include <cstdint>
#include <iterator>

class IdPattern {
public:
    consteval IdPattern(const char (&digits)[5]) {
        for (int i = 0; i < 4; ++i) {
            const char digit = digits[i];
            m_mask = uint16_t(m_mask << 4 | (digit == 'x' ? 0 : 0xF));
            m_value = uint16_t(m_value << 4 | (digit == 'x' ? 0 : digit <= '9' ? digit - '0' : digit - 'A' + 10));
        }
    }

    constexpr bool Matches(uint16_t id) const { return (id & m_mask) == m_value; }

private:
    uint16_t m_mask = 0;
    uint16_t m_value = 0;
};

// The first row whose `ids` take in the id, or null.
auto FindRowOf(uint16_t id, const auto& rows) -> decltype(&*std::begin(rows)) {
    for (const auto& row : rows) {
        if (row.ids.Matches(id)) return &row;
    }
    return nullptr;
}

// An id's lower digits, from the left.
constexpr int FamilyOf(uint16_t id) { return id >> 8 & 0xF; }
constexpr int KindOf(uint16_t id) { return id >> 4 & 0xF; }
constexpr int VariantOf(uint16_t id) { return id & 0xF; }
