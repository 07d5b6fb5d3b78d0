#include "world/visuals/visual_effect.h"

namespace {

constexpr int HASHED_CHARACTERS = 8;
constexpr uint32_t CHARACTER_MODULUS = 47;

constexpr CVVCHashEntry FIXED_ENTRIES[] = {
    {"SPFIRESR", 15, 0, 1},  {"SPFIRESB", 14, 1, 0},  {"SPFIREST", 15, 0, 2},  {"SPFIRESA", 14, 2, 0},
    {"SPPOWATK", 10, 1, 0},  {"SPAURAFT", 10, 1, 0},  {"SPTURNI2", 15, 1, 0},  {"SPMAGGLO", 15, 0, 8},
    {"DEATHWRD", 15, 0, 8},  {"MINORGLB", 15, 8, 0},  {"SPARM2", 5, 8, 0},     {"SPARMOUR", 5, 8, 0},
    {"SPBLDBTM", 15, 16, 0}, {"SPBLDTOP", 15, 16, 0}, {"SPGLBBLD", 15, 0, 16}, {"SPMINDAT", 10, 0, 4},
    {"SPFLAYER", 10, 0, 4},  {"SPELEMND", 10, 0, 4},  {"SPCONFUS", 5, 4, 0},
};

}  // namespace

const std::array<uint32_t, 32> CVVCHash::PRIME = {2,  3,  5,  7,   11,  13,  17,  19,  23,  29, 31,
                                                  37, 41, 43, 47,  53,  59,  61,  67,  71,  73, 79,
                                                  83, 89, 97, 101, 103, 107, 109, 113, 127, 131};

CVVCHash& VVCHash() {
    static CVVCHash table;
    return table;
}

CVVCHash::CVVCHash() : m_entries(DEFAULT_SIZE) { Load(); }

// Sums and multiplies the characters' residues, each weighted by a prime, all in wrapping 32-bit arithmetic.
int32_t CVVCHash::Hash(const CResRef& name) const {
    const auto n = static_cast<uint32_t>(m_entries.size());
    const CResRef upper(name.View());  // a name read from a file keeps its case
    const std::string_view text = upper.View();
    if (text.empty()) return static_cast<int32_t>(1 % n);
    uint32_t sum = 0;
    uint32_t product = 1;
    for (size_t i = 0; i < text.size() && i < HASHED_CHARACTERS; ++i) {
        const auto c = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(text[i])));
        const uint32_t term = (c % CHARACTER_MODULUS) * PRIME[i];
        sum += term;
        product *= term % n;
    }
    return static_cast<int32_t>((sum + product) % n);
}

const CVVCHashEntry* CVVCHash::FindKey(const CResRef& name) const {
    const auto start = static_cast<size_t>(Hash(name));
    size_t slot = start;
    do {
        const CVVCHashEntry& entry = m_entries[slot];
        if (!entry.m_name.IsValid()) return nullptr;
        if (entry.m_name == name) return &entry;
        slot = (slot + 1) % m_entries.size();
    } while (slot != start);
    return nullptr;
}

bool CVVCHash::AddKey(const CVVCHashEntry& given) {
    if (!given.m_name.IsValid()) return false;
    CVVCHashEntry entry = given;
    entry.m_name.MakeUpper();
    const auto start = static_cast<size_t>(Hash(entry.m_name));
    size_t slot = start;
    do {
        CVVCHashEntry& here = m_entries[slot];
        if (!here.m_name.IsValid() || here.m_name == entry.m_name) {
            here = entry;
            return true;
        }
        slot = (slot + 1) % m_entries.size();
    } while (slot != start);
    Resize(GetSize() * 2);
    return AddKey(entry);
}

int32_t CVVCHash::GetPriority(const CResRef& name) const {
    const CVVCHashEntry* entry = FindKey(name);
    return entry ? entry->m_priority : DEFAULT_PRIORITY;
}

void CVVCHash::Resize(int32_t count) {
    std::vector<CVVCHashEntry> old = std::exchange(m_entries, std::vector<CVVCHashEntry>(std::max(count, 1)));
    for (const CVVCHashEntry& entry : old) {
        if (entry.m_name.IsValid()) AddKey(entry);
    }
}

void CVVCHash::Load() {
    for (const CVVCHashEntry& entry : FIXED_ENTRIES) AddKey(entry);
}

void CVVCHash::ClearAll() {
    for (CVVCHashEntry& entry : m_entries) entry = {};
    Load();
}
