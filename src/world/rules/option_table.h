// The one table of the game's options, which loading, saving, the menus and the scripts' `gameOptions` share.
#pragma once

#include <span>
#include <variant>

#include "world/rules/game_options.h"

// A member of CGameOptions, of whichever type. A double holds each exactly.
class OptionField {
public:
    constexpr OptionField() = default;
    template <class T>
    constexpr OptionField(T CGameOptions::*member) : m_member(member) {}

    template <class T>
    bool Is() const {
        return std::holds_alternative<T CGameOptions::*>(m_member);
    }
    bool operator==(const OptionField&) const = default;

    double Get(const CGameOptions& options) const;
    // Integers are truncated, and wrap to the member's width.
    void Set(CGameOptions& options, double value) const;

private:
    template <class... T>
    using MemberOf = std::variant<std::monostate, T CGameOptions::*...>;

    MemberOf<bool, uint8_t, uint16_t, int32_t, uint32_t, float> m_member;
};

struct OptionRow {
    struct Stored {
        const char* section = nullptr;  // null: not stored
        const char* key = nullptr;
        int32_t lowest = INT32_MIN;
        int32_t highest = INT32_MAX;
        bool clamped = false;  // or else a value out of range gives the default
        // Where the key was kept before: its value stands in for the default while the key's own section has none.
        const char* formerSection = nullptr;
    };
    // Between the menu's value and the field's.
    struct Conversion {
        double (*toField)(int64_t value, double field, int32_t operand) = nullptr;  // null: the field stays
        int64_t (*toMenu)(double field, int32_t operand) = nullptr;
        int32_t operand = 0;
    };
    struct Menu {
        int category = 0;  // 0: in no menu
        int id = 0;
        Conversion conversion = {};
        // Runs once the field is set.
        void (*effect)(CGameOptions& options, int32_t value) = nullptr;
    };

    OptionField field;
    Stored stored = {};
    Menu menu = {};
    const char* luaName = nullptr;
};

// An option with several controls has a further row for each.
std::span<const OptionRow> OptionRows();
