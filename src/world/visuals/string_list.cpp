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

CSRCLoader::CSRCLoader(const CResRef& name) : m_res(name), m_data(m_res.DemandBytes()) {}

bool CSRCLoader::GetValue(uint32_t& value) {
    if (m_data.size() - m_nPosition < sizeof(uint32_t)) {
        m_bEnd = true;
        return false;
    }
    ByteReader reader(m_data.subspan(m_nPosition, sizeof(uint32_t)));
    value = reader.Read<uint32_t>();
    m_nPosition += sizeof(uint32_t);
    return true;
}

int32_t CStrRefContainer::Load(const CResRef& name) {
    CSRCLoader loader(name);
    return Load(loader);
}

int32_t CStrRefContainer::Load(std::span<const uint8_t> data) {
    CSRCLoader loader(data);
    return Load(loader);
}

int32_t CStrRefContainer::Load(CSRCLoader& loader) {
    Zark();
    uint32_t stated = 0;
    // A count of none or fewer reads nothing.
    if (!loader.GetValue(stated) || static_cast<int32_t>(stated) <= 0) return 0;
    // A count beyond the bytes reads only the entries that are there.
    const auto fit = static_cast<int64_t>((loader.GetDataSize() - HEADER_SIZE) / ENTRY_SIZE);
    const auto count = static_cast<int32_t>(std::min<int64_t>(static_cast<int32_t>(stated), fit));
    m_elements.reserve(count);
    for (int32_t i = 0; i < count; ++i) {
        uint32_t strRef = 0, weight = 0;
        loader.GetValue(strRef);
        loader.GetValue(weight);
        CStrRefElement element;
        element.strRef = static_cast<int32_t>(strRef);
        element.weight = std::max(1, static_cast<int32_t>(weight));
        m_nTotalWeight =
            static_cast<int32_t>(std::min<int64_t>(int64_t(m_nTotalWeight) + element.weight, INT32_MAX - 1));
        element.cumulativeWeight = m_nTotalWeight;
        m_elements.push_back(element);
    }
    loader.ReleaseData();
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
