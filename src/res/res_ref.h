// The eight-character name by which every resource is known.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "foundation/string.h"

class CResRef {
public:
    static constexpr size_t SIZE = 8;

    constexpr CResRef() = default;

    // Text is cut to eight characters and upper-cased.
    template <TextLike T>
    constexpr CResRef(const T& text) {
        Append(text);
    }
    constexpr CResRef(const char* text) { Append(text ? text : ""); }

    // Eight bytes of a file or a packet, taken as they are. They need no terminator.
    explicit CResRef(const uint8_t* bytes) { std::memcpy(m_name.data(), bytes, SIZE); }

    static void Fields(auto& io, auto& self) { io(self.m_name); }

    // The empty name stands for no resource.
    constexpr bool IsValid() const { return m_name[0] != '\0'; }

    constexpr std::string_view View() const {
        size_t length = 0;
        while (length < SIZE && m_name[length] != '\0') ++length;
        return {m_name.data(), length};
    }
    CString GetResRefStr() const { return CString(View()); }
    void CopyToString(CString& text) const { text = GetResRefStr(); }
    void GetResRef(uint8_t* bytes) const { std::memcpy(bytes, m_name.data(), SIZE); }

    constexpr void MakeUpper() { *this = CResRef(View()); }

    // Whatever does not fit is dropped.
    constexpr CResRef& operator+=(const CResRef& tail) {
        Append(tail.View());
        return *this;
    }

    // The name as one number, equal for equal names and ordered as they are.
    constexpr uint64_t Key() const {
        uint64_t key = 0;
        for (size_t i = 0; i < SIZE && m_name[i] != '\0'; ++i) {
            key |= uint64_t{static_cast<uint8_t>(ToUpper(m_name[i]))} << (8 * (SIZE - 1 - i));
        }
        return key;
    }

    // Case never matters. Text on either side is made into a name first.
    friend constexpr bool operator==(const CResRef& a, const CResRef& b) { return a.Key() == b.Key(); }
    friend constexpr bool operator<(const CResRef& a, const CResRef& b) { return a.Key() < b.Key(); }

private:
    constexpr void Append(std::string_view text) {
        size_t at = View().size();
        for (size_t i = 0; at < SIZE && i < text.size() && text[i] != '\0'; ++i) m_name[at++] = ToUpper(text[i]);
        while (at < SIZE) m_name[at++] = '\0';
    }

    std::array<char, SIZE> m_name{};
};

template <>
struct std::hash<CResRef> {
    size_t operator()(const CResRef& name) const { return std::hash<uint64_t>()(name.Key()); }
};
