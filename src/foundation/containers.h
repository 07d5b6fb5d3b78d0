// The engine's names for standard containers, and a few questions that are often asked of one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/string.h"

using CStringList = std::list<CString>;
using CDWordArray = std::vector<uint32_t>;

// Maps that can be searched with a string_view.
template <class Value>
using TextMap = std::unordered_map<CString, Value, TextHash, std::equal_to<>>;
template <class Value>
using NoCaseMap = std::unordered_map<CString, Value, NoCaseHash, NoCaseEqual>;

using CMapStringToString = TextMap<CString>;

template <class Container, class Value>
constexpr bool Contains(const Container& container, const Value& value) {
    return std::find(std::begin(container), std::end(container), value) != std::end(container);
}

// For walking a container from its back: `for (int32_t id : Reversed(ids))`.
template <class Container>
class Reversed {
public:
    explicit Reversed(Container& container) : m_container(container) {}
    auto begin() const { return std::rbegin(m_container); }
    auto end() const { return std::rend(m_container); }

private:
    Container& m_container;
};

// Whether `index`, signed or not, names an element.
template <class Container, class Index>
constexpr bool IsIndexOf(const Container& container, Index index) {
    return std::cmp_greater_equal(+index, 0) && std::cmp_less(+index, std::size(container));
}

// The element at `index`, or null.
template <class Container, class Index>
constexpr auto* ElementAt(Container& container, Index index) {
    return IsIndexOf(container, index) ? &*std::next(std::begin(container), index) : nullptr;
}

// The first element that passes the test, or null.
template <class Container, class Test>
constexpr auto* FindIf(Container& container, Test test) {
    const auto found = std::find_if(std::begin(container), std::end(container), test);
    return found != std::end(container) ? &*found : nullptr;
}

// The value a map holds under `key`, or null.
template <class Map, class Key>
auto* FindValue(Map& map, const Key& key) {
    const auto found = map.find(key);
    return found != map.end() ? &found->second : nullptr;
}
