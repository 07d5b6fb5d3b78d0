// Weighted lists of text references, from which creatures' floating lines are drawn at random.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "res/res.h"
#include "res/res_helper.h"
#include "res/res_ref.h"

// The resource: an entry count, then a reference and a weight for each entry. It has no signature.
class CResSRC : public CRes {
public:
    static constexpr int TYPE = RES_SRC;
};

// Holds an SRC resource and reads it a 32-bit value at a time, from the start.
class CSRCLoader {
public:
    explicit CSRCLoader(const CResRef& name);
    // Reads given bytes as a resource's.
    explicit CSRCLoader(std::span<const uint8_t> data) : m_data(data) {}

    // Empty when there is no such resource.
    const uint8_t* GetData() const { return m_data.data(); }
    size_t GetDataSize() const { return m_data.size(); }
    // The next value; false, with `value` left alone, when fewer than four bytes are left.
    bool GetValue(uint32_t& value);
    bool AtEnd() const { return m_bEnd; }
    // The resource stays with the holder until the loader goes.
    void ReleaseData() {}

private:
    CResHelper<CResSRC> m_res;
    std::span<const uint8_t> m_data;
    size_t m_nPosition = 0;
    bool m_bEnd = false;
};

struct CStrRefElement {
    int32_t strRef = -1;
    int32_t weight = 1;            // at least 1
    int32_t cumulativeWeight = 0;  // this weight and all before it
};

class CStrRefContainer {
public:
    // Empties the list and fills it from the resource. The number of entries; 0 when there is no such resource.
    int32_t Load(const CResRef& name);
    // Fills it from a resource's bytes.
    int32_t Load(std::span<const uint8_t> data);
    int32_t Load(CSRCLoader& loader);
    // A reference drawn by weight; -1 from an empty list.
    int32_t Find() const;
    void Zark();

    int32_t GetCount() const { return m_nCount; }
    int32_t GetTotalWeight() const { return m_nTotalWeight; }
    const std::vector<CStrRefElement>& GetElements() const { return m_elements; }

private:
    std::vector<CStrRefElement> m_elements;
    int32_t m_nCount = 0;
    int32_t m_nTotalWeight = 0;
};
