#include "world/visuals/string_list.h"

#include <algorithm>

#include "foundation/bytes.h"
#include "foundation/random.h"
#include "res/res_helper.h"

namespace {

constexpr size_t HEADER_SIZE = 4;
constexpr size_t ENTRY_SIZE = 8;

}  // namespace

void CStrRefContainer::Zark() {
    m_elements.clear();
    m_nCount = 0;
    m_nTotalWeight = 0;
}

int32_t CStrRefContainer::Load(const CResRef& name) {
    Zark();
    const CResHelper<CResSRC> resource(name);
    return Load(resource.DemandBytes());
}

int32_t CStrRefContainer::Load(std::span<const uint8_t> data) {
    Zark();
    if (data.size() < HEADER_SIZE) return 0;
    ByteReader reader(data);
    const int32_t stated = reader.Read<int32_t>();
    if (stated <= 0) return 0;
    // A count beyond the bytes reads only the entries that are there.
    const auto fit = static_cast<int64_t>((data.size() - HEADER_SIZE) / ENTRY_SIZE);
    const auto count = static_cast<int32_t>(std::min<int64_t>(stated, fit));
    m_elements.reserve(count);
    for (int32_t i = 0; i < count; ++i) {
        CStrRefElement element;
        element.strRef = reader.Read<int32_t>();
        element.weight = std::max(1, reader.Read<int32_t>());
        m_nTotalWeight =
            static_cast<int32_t>(std::min<int64_t>(int64_t(m_nTotalWeight) + element.weight, INT32_MAX - 1));
        element.cumulativeWeight = m_nTotalWeight;
        m_elements.push_back(element);
    }
    m_nCount = static_cast<int32_t>(m_elements.size());
    return m_nCount;
}

int32_t CStrRefContainer::Find() const {
    if (m_nCount <= 0) return -1;
    const auto threshold = static_cast<int32_t>((int64_t(Rand() & RANDOM_MAX) * (int64_t(m_nTotalWeight) + 1)) >> 15);
    const auto found = std::ranges::find_if(
        m_elements, [&](const CStrRefElement& element) { return element.cumulativeWeight >= threshold; });
    return found != m_elements.end() ? found->strRef : -1;
}
