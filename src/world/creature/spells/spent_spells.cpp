// Spending and readying memorized copies. Most casters spend one copy of the spell they cast; a sorcerer (mage book)
// and a shaman (priest book) hold every spell they know in every slot of its level, so that a cast spends one copy of
// each spell of the level, and a level's casts left are the ready copies of any one of them.
#include <algorithm>
#include <set>

#include "world/creature/sprite.h"
#include "world/rules/spell.h"
#include "world/script/object_ids.h"

namespace {

constexpr uint16_t READY = CCreatureFileMemorizedSpell::FLAG_READY;
constexpr uint8_t WHOLE_TOOLBAR = 255;

bool IsReady(const CCreatureFileMemorizedSpell& copy) { return (copy.m_flags & READY) != 0; }

void SetReady(CCreatureFileMemorizedSpell& copy, bool ready) {
    if (ready) {
        copy.m_flags |= READY;
    } else {
        copy.m_flags &= ~READY;
    }
}

// What the quick buttons of a spell are keyed by.
CAbilityId SpellKey(const CResRef& spell) { return {.m_nKind = CAbilityId::KIND_SPELL, .m_resRef = spell}; }

int16_t Change(bool ready) { return ready ? +1 : -1; }

// A level counted from 1, or null outside the book.
SpellBookLevel* LevelFrom1(SpellBook& book, SpellBook::Kind kind, int level) { return book.Level(kind, level - 1); }

// One copy of each spell of the level, the first in list order that is in the other state.
void ChangeLevel(CGameSprite& creature, SpellBookLevel* level, bool ready, const CResRef& except, bool useExcept) {
    if (level == nullptr) return;
    std::set<CResRef> handled;
    for (CCreatureFileMemorizedSpell& copy : level->memorized) {
        if (handled.contains(copy.m_spell)) continue;
        if (useExcept && copy.m_spell == except) continue;
        if (IsReady(copy) == ready) continue;
        handled.insert(copy.m_spell);
        SetReady(copy, ready);
        creature.CheckQuickLists(SpellKey(copy.m_spell), Change(ready), false);
    }
    if (!level->memorized.empty()) creature.UpdateToolbar(WHOLE_TOOLBAR);
}

int CountReady(const SpellBookLevel* level, CResRef spell) {
    if (level == nullptr) return 0;
    uint8_t count = 0;  // wraps as the file's own counter does
    for (const CCreatureFileMemorizedSpell& copy : level->memorized) {
        if (!IsReady(copy) || (spell.IsValid() && copy.m_spell != spell)) continue;
        if (!spell.IsValid()) spell = copy.m_spell;
        ++count;
    }
    return count;
}

template <size_t COUNT>
const SpellBookLevel* LevelFrom1(const std::array<SpellBookLevel, COUNT>& levels, int level) {
    return level >= 1 && level <= static_cast<int>(COUNT) ? &levels[level - 1] : nullptr;
}

// Does the whole of a spontaneous caster's spending of that book, when the creature is one.
bool IsSpontaneousIn(const CGameSprite& creature, SpellBook::Kind book) {
    const uint8_t classId = creature.GetAIType().m_nClass;
    return (book == SpellBook::MAGE && classId == CAIObjectType::C_SORCERER) ||
           (book == SpellBook::PRIEST && classId == CAIObjectType::C_SHAMAN);
}

void RemoveSpells(CGameSprite& creature, SpellBook::Kind book, uint8_t index, uint16_t count) {
    if (count == 0) return;
    SpellBookLevel* level = creature.m_spellBook.Level(book, index);
    if (level == nullptr) return;
    const int spellLevel = index + 1;

    if (IsSpontaneousIn(creature, book)) {
        const bool mage = book == SpellBook::MAGE;
        const int casts =
            mage ? creature.SorcererSpellCount(spellLevel, {}) : creature.ShamanSpellCount(spellLevel, {});
        const CDerivedStats& stats = creature.m_derivedStats;
        const uint16_t maximum =
            mage ? stats.m_mageSpellLevels[index].m_count : stats.m_priestSpellLevels[index].m_count;
        if (maximum >= casts) return;
        for (uint16_t i = 0; i < count; ++i) {
            if (mage) {
                decrementSorcererLevel(creature, spellLevel, {});
            } else {
                decrementShamanLevel(creature, spellLevel, {});
            }
        }
        return;
    }

    auto& copies = level->memorized;
    // Spent copies go first, and unnoticed: the buttons count only ready ones.
    for (auto copy = copies.end(); copy != copies.begin() && count > 0;) {
        --copy;
        if (IsReady(*copy)) continue;
        copy = copies.erase(copy);
        --count;
    }
    level->RecountCopies();
    if (count == 0) return;

    while (count > 0 && !copies.empty()) {
        creature.CheckQuickLists(SpellKey(copies.back().m_spell), -1, false, true);
        copies.pop_back();
        --count;
    }
    level->RecountCopies();
    creature.UpdateToolbar(WHOLE_TOOLBAR);
}

}  // namespace

void CGameSprite::SetMemorizedFlag(const CSpell* spell, int flag) {
    if (spell == nullptr) return;
    const bool ready = flag != 0;
    const uint16_t type = spell->GetCasterType();
    const SpellBook::Kind book = SpellBook::KindOf(type);
    SpellBookLevel* level = m_spellBook.LevelOf(type, spell->GetLevel());
    if (level == nullptr) return;

    CCreatureFileMemorizedSpell* found = nullptr;
    for (auto copy = level->memorized.rbegin(); copy != level->memorized.rend(); ++copy) {
        if (copy->m_spell == spell->GetResRef() && IsReady(*copy) != ready) {
            found = &*copy;
            break;
        }
    }

    if (found && IsSpontaneousIn(*this, book)) {
        const int spellLevel = std::min<int>(
            spell->GetLevel(), book == SpellBook::PRIEST ? SpellBook::PRIEST_LEVELS : SpellBook::MAGE_LEVELS);
        if (book == SpellBook::PRIEST) {
            ready ? rememorizeShamanLevel(*this, spellLevel, {}) : decrementShamanLevel(*this, spellLevel, {});
        } else {
            ready ? rememorizeSorcererLevel(*this, spellLevel, {}) : decrementSorcererLevel(*this, spellLevel, {});
        }
    } else if (found) {
        SetReady(*found, ready);
        // Only a copy that changed moves the buttons' count: told of a restore that found no spent copy, a button
        // would offer a cast that the book does not hold.
        CheckQuickLists(SpellKey(spell->GetResRef()), Change(ready), false);
    }
    UpdateToolbar(WHOLE_TOOLBAR);
}

void clearMemorizedFlag(CGameSprite& creature, const CSpell* spell) { creature.SetMemorizedFlag(spell, 0); }

void CGameSprite::SorcererSpellDecrement(int spellLevel, const CResRef& except, bool useExcept) {
    ChangeLevel(*this, LevelFrom1(m_spellBook, SpellBook::MAGE, spellLevel), false, except, useExcept);
}

void CGameSprite::ShamanSpellDecrement(int spellLevel, const CResRef& except, bool useExcept) {
    ChangeLevel(*this, LevelFrom1(m_spellBook, SpellBook::PRIEST, spellLevel), false, except, useExcept);
}

void CGameSprite::SorcererSpellRememorize(int spellLevel, const CResRef& except, bool useExcept) {
    ChangeLevel(*this, LevelFrom1(m_spellBook, SpellBook::MAGE, spellLevel), true, except, useExcept);
}

void CGameSprite::ShamanSpellRememorize(int spellLevel, const CResRef& except, bool useExcept) {
    ChangeLevel(*this, LevelFrom1(m_spellBook, SpellBook::PRIEST, spellLevel), true, except, useExcept);
}

void decrementSorcererLevel(CGameSprite& creature, int level, const CResRef& except) {
    creature.SorcererSpellDecrement(level, except, true);
}

void decrementShamanLevel(CGameSprite& creature, int level, const CResRef& except) {
    creature.ShamanSpellDecrement(level, except, true);
}

void rememorizeSorcererLevel(CGameSprite& creature, int level, const CResRef& except) {
    creature.SorcererSpellRememorize(level, except, true);
}

void rememorizeShamanLevel(CGameSprite& creature, int level, const CResRef& except) {
    creature.ShamanSpellRememorize(level, except, true);
}

int CGameSprite::SorcererSpellCount(int level, const CResRef& spell) const {
    return CountReady(LevelFrom1(m_spellBook.mage, level), spell);
}

int CGameSprite::ShamanSpellCount(int level, const CResRef& spell) const {
    return CountReady(LevelFrom1(m_spellBook.priest, level), spell);
}

void CGameSprite::RemoveSpellsMage(uint8_t level, uint16_t count) {
    RemoveSpells(*this, SpellBook::MAGE, level, count);
}

void CGameSprite::RemoveSpellsPriest(uint8_t level, uint16_t count) {
    RemoveSpells(*this, SpellBook::PRIEST, level, count);
}
