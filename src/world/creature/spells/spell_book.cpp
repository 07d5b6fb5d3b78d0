#include "world/creature/spells/spell_book.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "res/tlk_table.h"
#include "world/game/globals.h"
#include "world/rules/spell.h"

namespace {

// What the talk table shows for the spell in the current language, so the order follows the language and its case.
CString DisplayedName(const CSpell& spell) { return TalkTable().FetchText(spell.GetGenericName()); }

bool NameBefore(const CString& left, const CString& right) { return std::strcmp(left.c_str(), right.c_str()) < 0; }

template <class List>
auto* AtPosition(List& list, int index) {
    using Record = typename List::value_type;
    if (index < 0 || index >= static_cast<int>(list.size())) return static_cast<Record*>(nullptr);
    return &*std::next(list.begin(), index);
}

template <class List>
int PositionOf(const List& list, const CResRef& spell) {
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& record) { return record.m_spell == spell; });
    return found == list.end() ? -1 : static_cast<int>(std::distance(list.begin(), found));
}

}  // namespace

CCreatureFileKnownSpell* SpellBookLevel::GetKnownSpell(int index) { return AtPosition(known, index); }

CCreatureFileMemorizedSpell* SpellBookLevel::GetMemorizedSpell(int index) { return AtPosition(memorized, index); }

int SpellBookLevel::GetKnownSpellIndex(const CResRef& spell) const { return PositionOf(known, spell); }

int SpellBookLevel::GetMemorizedSpellIndexMage(const CResRef& spell) const { return PositionOf(memorized, spell); }

CCreatureFileMemorizedSpell* SpellBookLevel::FindReadyCopy(const CResRef& spell) {
    for (CCreatureFileMemorizedSpell& copy : memorized) {
        if (copy.m_spell == spell && (copy.m_flags & CCreatureFileMemorizedSpell::FLAG_READY) != 0) return &copy;
    }
    return nullptr;
}

bool SpellBookLevel::AddKnownSpell(const CResRef& spell, int level, uint16_t type) {
    const CSpell file(spell);
    if (!spell.IsValid() || !file.Demand()) return false;
    // The whole list: with two spells of one displayed name, or after the language changed, a spell may stand
    // behind the place where it would go now.
    if (GetKnownSpellIndex(spell) >= 0) return false;

    const CString name = DisplayedName(file);
    auto place = std::find_if(known.begin(), known.end(), [&](const CCreatureFileKnownSpell& record) {
        return !NameBefore(DisplayedName(CSpell(record.m_spell)), name);
    });
    known.insert(place, {.m_spell = spell, .m_level = static_cast<uint16_t>(level), .m_type = type});
    return true;
}

bool SpellBookLevel::RemoveKnownSpell(const CResRef& spell) {
    const int index = GetKnownSpellIndex(spell);
    if (index < 0) return false;
    known.erase(std::next(known.begin(), index));
    return true;
}

bool SpellBookLevel::MemorizeSpell(int knownIndex, int& newIndex, const CCreatureFileMemorizedSpellLevel* limit) {
    if (!memorization) return false;
    const bool unlimited = limit == nullptr || limit->m_type == SpellBook::INNATE;
    if (!unlimited && memorized.size() + 1 > limit->m_baseCount) return false;
    const CCreatureFileKnownSpell* spell = GetKnownSpell(knownIndex);
    if (spell == nullptr) return false;

    memorized.push_back({.m_spell = spell->m_spell});
    newIndex = static_cast<int>(memorized.size()) - 1;
    RecountCopies();
    return true;
}

bool SpellBookLevel::UnmemorizeSpell(int index) {
    if (GetMemorizedSpell(index) == nullptr) return false;
    memorized.erase(std::next(memorized.begin(), index));
    RecountCopies();
    return true;
}

void SpellBookLevel::UnmemorizeAllOfRes(const CResRef& spell) {
    memorized.remove_if([&](const CCreatureFileMemorizedSpell& copy) { return copy.m_spell == spell; });
    RecountCopies();
}

void SpellBookLevel::RemoveAll(bool thenKnown) {
    memorized.clear();
    RecountCopies();
    if (thenKnown) known.clear();
}

CCreatureFileMemorizedSpellLevel& SpellBookLevel::SetMaxMemorizedSpells(int level, int maximum,
                                                                        std::optional<uint16_t> type) {
    if (!memorization) memorization.emplace();
    memorization->m_baseCount = static_cast<uint16_t>(maximum);
    memorization->m_count = static_cast<uint16_t>(maximum);
    memorization->m_level = static_cast<uint16_t>(level);
    if (type) memorization->m_type = *type;
    return *memorization;
}

void SpellBookLevel::MarkReady(std::optional<int> maximum) {
    if (!memorization) return;
    int position = 0;
    for (CCreatureFileMemorizedSpell& copy : memorized) {
        if (!maximum || position < *maximum) copy.m_flags |= CCreatureFileMemorizedSpell::FLAG_READY;
        ++position;
    }
}

void SpellBookLevel::SortMemorized() {
    struct Entry {
        CString name;
        CCreatureFileMemorizedSpell copy;
    };
    std::list<Entry> sorted;
    for (const CCreatureFileMemorizedSpell& copy : memorized) {
        const CSpell spell(copy.m_spell);
        if (!spell.Demand()) continue;
        Entry entry{DisplayedName(spell), copy};
        const bool ready = (copy.m_flags & CCreatureFileMemorizedSpell::FLAG_READY) != 0;
        // From the back, behind the last copy that goes before it: a spent copy stays behind the ready ones of its
        // name, and copies alike keep their order.
        auto place = sorted.end();
        while (place != sorted.begin()) {
            const Entry& before = *std::prev(place);
            const bool beforeReady = (before.copy.m_flags & CCreatureFileMemorizedSpell::FLAG_READY) != 0;
            const int order = std::strcmp(entry.name.c_str(), before.name.c_str());
            if (order > 0 || (order == 0 && ready <= beforeReady)) break;
            --place;
        }
        sorted.insert(place, std::move(entry));
    }
    memorized.clear();
    for (Entry& entry : sorted) memorized.push_back(entry.copy);
    RecountCopies();
}

SpellBookLevel* SpellBook::Level(Kind kind, int level) {
    switch (kind) {
        case PRIEST: return level >= 0 && level < PRIEST_LEVELS ? &priest[level] : nullptr;
        case MAGE: return level >= 0 && level < MAGE_LEVELS ? &mage[level] : nullptr;
        case INNATE: return level == 0 ? &innate[0] : nullptr;
    }
    return nullptr;
}

SpellBookLevel* SpellBook::LevelOf(uint16_t spellType, int spellLevel) {
    const Kind kind = KindOf(spellType);
    if (kind == INNATE) return &innate[0];
    if (spellLevel < 1) return nullptr;
    return Level(kind, std::min(spellLevel, kind == PRIEST ? PRIEST_LEVELS : MAGE_LEVELS) - 1);
}
