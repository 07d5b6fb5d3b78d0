// The creature's side of its spell book: which book and level a spell belongs to, the limits that the statistics set,
// and the tests and spending that scripts and screens ask for.
#include "world/creature/sprite.h"
#include "world/rules/spell.h"
#include "world/script/object_ids.h"

namespace {

// Spells that may be cast while silenced.
constexpr uint32_t SPELL_IGNORES_SILENCE = 0x2000000;

CDerivedStats::SpellType DisabledTypeOf(SpellBook::Kind kind) {
    switch (kind) {
        case SpellBook::MAGE: return CDerivedStats::SPELLS_ARCANE;
        case SpellBook::PRIEST: return CDerivedStats::SPELLS_DIVINE;
        case SpellBook::INNATE: break;
    }
    return CDerivedStats::SPELLS_INNATE;
}

// The statistics' copy of a level's record, which spell-slot effects raise.
CCreatureFileMemorizedSpellLevel* LimitIn(CDerivedStats& stats, SpellBook::Kind book, int level) {
    switch (book) {
        case SpellBook::MAGE: return &stats.m_mageSpellLevels[level];
        case SpellBook::PRIEST: return &stats.m_priestSpellLevels[level];
        case SpellBook::INNATE: break;
    }
    return nullptr;
}

}  // namespace

CCreatureFileKnownSpell* CGameSprite::GetKnownSpell(SpellBook::Kind book, int level, int index) {
    SpellBookLevel* entry = m_spellBook.Level(book, level);
    return entry ? entry->GetKnownSpell(index) : nullptr;
}

CCreatureFileMemorizedSpell* CGameSprite::GetMemorizedSpell(SpellBook::Kind book, int level, int index) {
    SpellBookLevel* entry = m_spellBook.Level(book, level);
    return entry ? entry->GetMemorizedSpell(index) : nullptr;
}

int CGameSprite::GetKnownSpellIndex(SpellBook::Kind book, const CResRef& spell, int level) {
    SpellBookLevel* entry = m_spellBook.Level(book, level);
    return entry ? entry->GetKnownSpellIndex(spell) : -1;
}

bool CGameSprite::AddKnownSpell(SpellBook::Kind book, const CResRef& spell, int level) {
    SpellBookLevel* entry = m_spellBook.Level(book, level);
    return entry && entry->AddKnownSpell(spell, level, book);
}

bool CGameSprite::RemoveKnownSpell(SpellBook::Kind book, const CResRef& spell, int level) {
    SpellBookLevel* entry = m_spellBook.Level(book, level);
    return entry && entry->RemoveKnownSpell(spell);
}

bool CGameSprite::MemorizeSpell(SpellBook::Kind book, int level, int knownIndex, int& newIndex) {
    SpellBookLevel* entry = m_spellBook.Level(book, level);
    if (!entry) return false;
    // The innate book is its own limit, and has none.
    const CCreatureFileMemorizedSpellLevel* limit = book == SpellBook::INNATE
                                                        ? (entry->memorization ? &*entry->memorization : nullptr)
                                                        : LimitIn(GetActiveStats(), book, level);
    return entry->MemorizeSpell(knownIndex, newIndex, limit);
}

bool CGameSprite::UnmemorizeSpell(SpellBook::Kind book, int level, int index) {
    SpellBookLevel* entry = m_spellBook.Level(book, level);
    return entry && entry->UnmemorizeSpell(index);
}

void CGameSprite::UnmemorizeAllOfResSpell(SpellBook::Kind book, int level, const CResRef& spell) {
    if (SpellBookLevel* entry = m_spellBook.Level(book, level)) entry->UnmemorizeAllOfRes(spell);
}

CCreatureFileMemorizedSpellLevel* CGameSprite::SetMaxMemorizedSpells(SpellBook::Kind book, int level, int maximum) {
    SpellBookLevel* entry = m_spellBook.Level(book, level);
    return entry ? &entry->SetMaxMemorizedSpells(level, maximum, book) : nullptr;
}

void CGameSprite::RemoveAllSpells(SpellBook::Kind book) {
    for (int level = 0; SpellBookLevel* entry = m_spellBook.Level(book, level); ++level) entry->RemoveAll(true);
}

void CGameSprite::UnmemorizeAllSpells(SpellBook::Kind book) {
    for (int level = 0; SpellBookLevel* entry = m_spellBook.Level(book, level); ++level) entry->RemoveAll(false);
}

void CGameSprite::MemorizeAllSpells(SpellBook::Kind book) {
    // The class that goes back into the creature file, not what scripts see.
    const uint8_t classId = m_startTypeAI.m_nClass;
    const bool wholeLevels = (book == SpellBook::MAGE && classId == CAIObjectType::C_SORCERER) ||
                             (book == SpellBook::PRIEST && classId == CAIObjectType::C_SHAMAN) ||
                             book == SpellBook::INNATE;
    for (int level = 0; SpellBookLevel* entry = m_spellBook.Level(book, level); ++level) {
        if (wholeLevels) {
            entry->MarkReady(std::nullopt);
        } else {
            entry->MarkReady(LimitIn(m_derivedStats, book, level)->m_baseCount);
        }
    }
}

bool CGameSprite::HaveSpell(const CString& name) {
    const CSpell spell{CResRef(name)};
    if (!spell.Demand()) return false;
    const CDerivedStats& stats = GetActiveStats();
    if (stats.HasState(STATE_SILENCED) && (spell.GetItemFlags() & SPELL_IGNORES_SILENCE) == 0) return false;
    const SpellBook::Kind book = SpellBook::KindOf(spell.GetCasterType());
    if (stats.m_disabledSpellTypes[DisabledTypeOf(book)]) return false;
    SpellBookLevel* entry = m_spellBook.LevelOf(spell.GetCasterType(), spell.GetLevel());
    return entry && entry->FindReadyCopy(spell.GetResRef()) != nullptr;
}

bool CGameSprite::HaveKnownSpell(const CString& name) {
    const CSpell spell{CResRef(name)};
    if (!spell.Demand()) return false;
    SpellBookLevel* entry = m_spellBook.LevelOf(spell.GetCasterType(), spell.GetLevel());
    return entry && entry->GetKnownSpellIndex(spell.GetResRef()) >= 0;
}

int16_t CGameSprite::RemoveSpell() {
    const CAIAction& action = m_curAction;
    return RemoveSpell(action.m_sString1.IsEmpty() ? DecodeSpell(action.m_nParam1) : action.m_sString1);
}

int16_t CGameSprite::RemoveSpell(const CString& name) {
    const CSpell spell{CResRef(name)};
    if (!spell.Demand()) return ACTION_ERROR;
    const uint16_t type = spell.GetCasterType();
    SpellBookLevel* entry = m_spellBook.LevelOf(type, spell.GetLevel());
    CCreatureFileMemorizedSpell* copy = entry ? entry->FindReadyCopy(spell.GetResRef()) : nullptr;
    if (copy == nullptr) return ACTION_ERROR;

    const SpellBook::Kind book = SpellBook::KindOf(type);
    const uint8_t classId = GetAIType().m_nClass;
    const int level =
        std::min<int>(spell.GetLevel(), book == SpellBook::PRIEST ? SpellBook::PRIEST_LEVELS : SpellBook::MAGE_LEVELS);
    if (book == SpellBook::PRIEST && classId == CAIObjectType::C_SHAMAN) {
        ShamanSpellDecrement(level, {}, true);
    } else if (book == SpellBook::MAGE && classId == CAIObjectType::C_SORCERER) {
        SorcererSpellDecrement(level, {}, true);
    } else {
        copy->m_flags &= ~CCreatureFileMemorizedSpell::FLAG_READY;
        CheckQuickLists({.m_nKind = CAbilityId::KIND_SPELL, .m_resRef = spell.GetResRef()}, -1, false);
        UpdateToolbar(255);
    }
    return ACTION_DONE;
}

void CGameSprite::UnapplySpell(const CResRef& spell) {
    m_timedEffectList.RemoveAllEffectsFromSourceRes(this, spell);
    m_equipedEffectList.RemoveAllEffectsFromSourceRes(this, spell);
}

void CGameSprite::SortMemorizedSpells() {
    for (SpellBookLevel& level : m_spellBook.priest) level.SortMemorized();
    for (SpellBookLevel& level : m_spellBook.mage) level.SortMemorized();
    for (SpellBookLevel& level : m_spellBook.innate) level.SortMemorized();
}
