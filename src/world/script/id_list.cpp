#include "world/script/id_list.h"

#include <algorithm>

#include "world/script/ai_util.h"

namespace {

constexpr size_t LONGEST_LINE = 255;

// What the line lacks stays as the line before left it, so a blank line repeats an entry.
void ReadEntry(std::string_view line, CAIId& entry) {
    std::string_view word;
    CAIUtil::Scan(line, "%i %s", entry.m_id, word);
    if (word.empty()) return;
    word = word.substr(0, LONGEST_LINE);
    entry.m_line = word;
    entry.m_name = CAIUtil::ReadToChar(word, '(');
}

}  // namespace

void CAIIdList::LoadList(const CResRef& name, bool buildTable) {
    SetResRef(name);
    LoadList(buildTable);
}

void CAIIdList::LoadList(bool buildTable) {
    if (const CResText* res = DemandRes()) LoadText(res->GetText(), buildTable);
}

void CAIIdList::LoadText(std::string_view text, bool buildTable) {
    // The first line is a heading, whatever it looks like.
    TakeLine(text);
    CAIId entry;
    while (!text.empty()) {
        ReadEntry(TakeLine(text), entry);
        m_idList.push_back(entry);
    }
    BuildIndexes(buildTable);
}

void CAIIdList::BuildIndexes(bool buildTable) {
    const bool asTable =
        buildTable && std::ranges::none_of(m_idList, [](const CAIId& entry) { return entry.m_id < 0; });
    m_byNumber.clear();
    for (size_t i = 0; i < m_idList.size(); ++i) {
        const CAIId& entry = m_idList[i];
        m_byName.try_emplace(entry.m_name, i);
        if (!asTable) {
            m_byNumber.try_emplace(entry.m_id, i);
        } else if (entry.m_id > 0) {
            m_byNumber[entry.m_id] = i;
        }
    }
}

const CAIId* CAIIdList::Find(int32_t id) const {
    const auto found = m_byNumber.find(id);
    return found != m_byNumber.end() ? &m_idList[found->second] : nullptr;
}

const CAIId* CAIIdList::Find(std::string_view name, bool caseSensitive) const {
    name = Trimmed(name);
    const auto found = m_byName.find(name);
    if (found == m_byName.end()) return nullptr;
    for (size_t i = found->second; i < m_idList.size(); ++i) {
        if (!caseSensitive || m_idList[i].m_name == name) return &m_idList[i];
    }
    return nullptr;
}
