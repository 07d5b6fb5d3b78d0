// The words of the menu language, and what each attribute sets.
#pragma once

#include <span>
#include <string_view>

#include "ui/language/parse_step.h"
#include "ui/menu.h"

class MenuParser;
struct MenuToken;

template <class Value>
struct MenuWord {
    std::string_view word;
    Value meaning;
};

inline constexpr MenuWord<uiItemKind> ITEM_KIND_WORDS[] = {
    {"label", uiItemKind::Label},   {"text", uiItemKind::Text},         {"button", uiItemKind::Button},
    {"list", uiItemKind::List},     {"edit", uiItemKind::Edit},         {"movie", uiItemKind::Movie},
    {"slider", uiItemKind::Slider}, {"handle", uiItemKind::Handle},     {"slot", uiItemKind::Slot},
    {"map", uiItemKind::Map},       {"template", uiItemKind::Template},
};

inline constexpr MenuWord<uiAlign> ALIGN_WORDS[] = {
    {"left", UI_ALIGN_START}, {"top", UI_ALIGN_START},     {"right", UI_ALIGN_END},
    {"bottom", UI_ALIGN_END}, {"center", UI_ALIGN_CENTER},
};

// One form of an attribute of a uiMenu or a uiItem. Of the rows with one phrase, the first that fits is taken.
template <class Record>
struct MenuAttribute {
    std::string_view phrase;                           // its keywords, a space between each two
    bool (*starts)(const MenuToken& token) = nullptr;  // its first operand, if it has one
    uiParseStep<> (*read)(MenuParser& parser, Record& record, const char* prefix) = nullptr;
    const char* prefix = nullptr;  // of the name of the Lua function that it compiles
};

std::span<const MenuAttribute<uiMenu>> MenuAttributes();
std::span<const MenuAttribute<uiItem>> ItemAttributes();

// The keyword that a word is, in whatever case; empty when it is none.
std::string_view FindMenuKeyword(std::string_view word);
