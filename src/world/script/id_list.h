// Identifier lists: text resources of one number and one name a line, through which scripts and rules name numbers.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/string.h"
#include "res/res_helper.h"
#include "res/res_text.h"

struct CAIId {
    int32_t m_id = 0;
    CString m_line;  // the first word after the number: "Attack(O:Target*)"
    CString m_name;  // m_line without its parameters: "Attack"
};

class CAIIdList : public CResHelper<CResText, RES_IDS> {
public:
    CAIIdList() = default;
    explicit CAIIdList(const CResRef& name) { LoadList(name, false); }

    // Each appends to the entries that are there. `buildTable` changes what Find answers for a number: the last of
    // several entries instead of the first, and nothing for 0. It has no effect on a list with a negative number.
    void LoadList(const CResRef& name, bool buildTable);
    void LoadList(bool buildTable);
    void LoadText(std::string_view text, bool buildTable);

    // Null when there is no such entry. The entry lasts until the next load.
    const CAIId* Find(int32_t id) const;
    const CAIId* Find(std::string_view name, bool caseSensitive = false) const;

    // In line order.
    const std::vector<CAIId>& GetEntries() const { return m_idList; }

private:
    void BuildIndexes(bool buildTable);

    std::vector<CAIId> m_idList;
    std::unordered_map<int32_t, size_t> m_byNumber;
    std::unordered_map<CString, size_t, NoCaseHash, NoCaseEqual> m_byName;
};
