#include "world/rules/variable_hash.h"

#include <algorithm>

namespace {

using Name = FixedString<32>;

// 91 and 93 are no primes, but the order of saved variables depends on them.
constexpr uint32_t PRIME[] = {2,  3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37,  41,  43,  47,  53,
                              59, 61, 67, 71, 73, 79, 83, 89, 91, 93, 97, 101, 103, 107, 113, 127};

Name Normalised(std::string_view key) {
    Name name;
    size_t length = 0;
    for (const char c : key) {
        if (c == '\0' || length == sizeof name.chars) break;
        if (c != ' ') name.chars[length++] = ToUpper(c);
    }
    return name;
}

uint32_t Hash(std::string_view name, uint32_t slotCount) {
    uint32_t sum = 0;
    uint32_t product = 1;
    for (size_t i = 0; i < name.size(); ++i) {
        const uint32_t term = static_cast<uint32_t>(static_cast<int8_t>(name[i])) % 47 * PRIME[i];
        sum += term;
        product *= term % slotCount;
    }
    return (sum + product) % slotCount;
}

// The slot that holds the name, or else the free one where it belongs. Null when the table is full.
auto* Probe(auto& slots, const Name& name) {
    const auto count = static_cast<uint32_t>(slots.size());
    uint32_t index = Hash(name, count);
    for (uint32_t tried = 0; tried < count; ++tried, index = (index + 1) % count) {
        if (slots[index].m_szName.IsEmpty() || slots[index].m_szName == name) return &slots[index];
    }
    return decltype(slots.data()){};
}

auto* Find(auto& slots, std::string_view key) {
    auto* slot = Probe(slots, Normalised(key));
    return slot && !slot->m_szName.IsEmpty() ? slot : nullptr;
}

}  // namespace

CVariableHash::CVariableHash(int count) : m_slots(std::max(count, 1)) {}

CVariable* CVariableHash::FindKey(std::string_view key) { return Find(m_slots, key); }

const CVariable* CVariableHash::FindKey(std::string_view key) const { return Find(m_slots, key); }

bool CVariableHash::AddKey(CVariable& variable) {
    variable.m_szName = Normalised(variable.m_szName);
    if (variable.m_szName.IsEmpty()) return false;
    if (CVariable* slot = Probe(m_slots, variable.m_szName)) {
        *slot = variable;
        return true;
    }
    Resize(static_cast<int>(m_slots.size()) * 2);
    AddKey(variable);
    return false;
}

bool CVariableHash::SetKeyValue(std::string_view key, int32_t value) {
    if (CVariable* variable = FindKey(key)) {
        variable->m_nValue = value;
        return true;
    }
    CVariable added;
    added.m_szName = Normalised(key);
    added.m_nValue = value;
    return AddKey(added);
}

int32_t CVariableHash::GetKeyValue(std::string_view key, int32_t fallback) {
    if (const CVariable* variable = FindKey(key)) return variable->m_nValue;
    SetKeyValue(key, fallback);
    return fallback;
}

int32_t CVariableHash::PeekValue(std::string_view key, int32_t fallback) const {
    const CVariable* variable = FindKey(key);
    return variable ? variable->m_nValue : fallback;
}

void CVariableHash::ClearAll() { std::fill(m_slots.begin(), m_slots.end(), CVariable{}); }

void CVariableHash::Resize(int count) {
    std::vector<CVariable> variables = Marshal();
    m_slots.assign(std::max(count, 1), CVariable{});
    for (CVariable& variable : variables) AddKey(variable);
}

std::vector<CVariable> CVariableHash::Marshal() const {
    std::vector<CVariable> variables;
    std::copy_if(m_slots.begin(), m_slots.end(), std::back_inserter(variables),
                 [](const CVariable& slot) { return !slot.m_szName.IsEmpty(); });
    return variables;
}
