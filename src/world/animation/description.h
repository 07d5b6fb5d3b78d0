// The keys of one section of an animation's description. A type lists them once, in the order in which they are
// written, and the same list reads them:
//
//     keys("false_color", m_falseColor);
//     keys("hide_weapons", m_hideWeapons, DescriptionKeys::UNWRITTEN);
#pragma once

#include <concepts>
#include <string_view>

#include "res/mem_ini.h"

class DescriptionKeys {
public:
    // A key goes by its first four letters unless it is WHOLE. Case never counts.
    enum Use : unsigned { WHOLE = 0x1, UNWRITTEN = 0x2, UNREAD = 0x4 };

    // Writes every key.
    DescriptionKeys() = default;
    // Reads that one entry.
    explicit DescriptionKeys(const CMemINIValue& entry) : m_entry(&entry) {}

    template <std::integral Number>
    void operator()(const char* key, Number& member, unsigned use = 0) {
        if (Is(key, use)) member = static_cast<Number>(ParseInt(Value()));
        if (Writes(use)) Write(key, FormatString("%d", int{member}));
    }
    void operator()(const char* key, char& member, unsigned use = 0);
    void operator()(const char* key, CString& member, unsigned use = 0);
    void operator()(const char* key, CResRef& member, unsigned use = 0);

    // For keys that are more than a member. Is answers false while writing, and Write does nothing while reading.
    bool Is(std::string_view key, unsigned use = 0) const;
    const CString& Key() const { return m_entry->key; }
    const CString& Value() const { return m_entry->value; }
    void Write(std::string_view key, std::string_view value);

    const CString& GetText() const { return m_text; }

private:
    bool Writes(unsigned use) const { return !m_entry && !(use & UNWRITTEN); }

    const CMemINIValue* m_entry = nullptr;
    CString m_text;
};
