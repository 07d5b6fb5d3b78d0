// The abilities that classes give with their levels, read from the class ability tables: a column for each level, a
// row for each ability. Granting and withdrawing walk the same table, so a change of kit between the two withdraws what
// the new table lists.
#include <algorithm>

#include "res/dimm.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/rules/item.h"
#include "world/rules/spell.h"

namespace {

using C = CAIObjectType;

constexpr uint32_t GAINED_SPELL_TEXT = 0xF0007B;
constexpr uint32_t GAINED_INNATE_TEXT = 0xF0007A;

// The tables that a class combination draws on, each with the group whose level counts for it.
struct ClassAbilitySource {
    uint8_t tableClass;
    int group;
};
constexpr int W = CDerivedStats::GROUP_WIZARD, F = CDerivedStats::GROUP_WARRIOR, P = CDerivedStats::GROUP_PRIEST,
              R = CDerivedStats::GROUP_ROGUE;
constexpr std::array<std::array<ClassAbilitySource, 3>, 22> CLASS_ABILITY_SOURCES = {{
    {{{C::C_FIGHTER, F}}},
    {{{C::C_MAGE, W}}},
    {{{C::C_FIGHTER, F}}},
    {{{C::C_CLERIC, P}}},
    {{{C::C_THIEF, R}}},
    {{{C::C_BARD, R}}},
    {{{C::C_PALADIN, F}}},
    {{{C::C_MAGE, W}, {C::C_FIGHTER, F}}},
    {{{C::C_CLERIC, P}, {C::C_FIGHTER, F}}},
    {{{C::C_THIEF, R}, {C::C_FIGHTER, F}}},
    {{{C::C_MAGE, W}, {C::C_THIEF, R}, {C::C_FIGHTER, F}}},
    {{{C::C_DRUID, P}}},
    {{{C::C_RANGER, F}}},
    {{{C::C_MAGE, W}, {C::C_THIEF, R}}},
    {{{C::C_CLERIC, P}, {C::C_MAGE, W}}},
    {{{C::C_CLERIC, P}, {C::C_THIEF, R}}},
    {{{C::C_DRUID, P}, {C::C_FIGHTER, F}}},
    {{{C::C_CLERIC, P}, {C::C_FIGHTER, F}, {C::C_MAGE, W}}},
    {{{C::C_CLERIC, P}, {C::C_RANGER, F}}},
    {{{C::C_SORCERER, W}}},
    {{{C::C_MONK, R}}},
    {{{C::C_SHAMAN, P}}},
}};

std::span<const ClassAbilitySource> SourcesOf(uint8_t classId) {
    const auto& row = CLASS_ABILITY_SOURCES[classId < CLASS_ABILITY_SOURCES.size() ? classId : 0];
    const auto used = std::ranges::find_if(row, [](const ClassAbilitySource& s) { return s.group == 0; });
    return {row.begin(), used};
}

}  // namespace

// The table for a class, which a fallen paladin or ranger trades for one of its own.
static const C2DArray* ClassAbilityTable(const CGameSprite& creature, uint8_t tableClass) {
    const uint32_t flags = creature.m_baseStats.m_flags;
    if (tableClass == C::C_RANGER && (flags & CCreatureFileHeader::FLAG_FALLEN_RANGER) != 0)
        return &Rules().Table(CRuleTables::CLASS_ABILITIES_RANGER_FALLEN);
    if (tableClass == C::C_PALADIN && (flags & CCreatureFileHeader::FLAG_FALLEN_PALADIN) != 0)
        return &Rules().Table(CRuleTables::CLASS_ABILITIES_PALADIN_FALLEN);
    return Rules().GetClassAbilityTable(tableClass, creature.m_baseStats.GetKit());
}

// Visits the abilities of the last `levels` levels, lowest level first; with -1, of every level up to the creature's.
template <class Visit>
static void ForClassAbilities(CGameSprite& creature, uint8_t tableClass, int16_t levels, Visit visit) {
    const C2DArray* table = ClassAbilityTable(creature, tableClass);
    if (!table) return;
    const int level = creature.GetActiveStats().GetLevel(creature.GetAIType().GetClass(), tableClass);
    const int first = levels == -1 ? 0 : static_cast<int16_t>(level - levels);
    for (int column = std::max(first, 0); column < level && column < table->GetWidth(); ++column) {
        for (int row = 0; row < table->GetHeight(); ++row) {
            const CString& cell = table->GetAt(column, row);
            if (cell == table->GetDefault() || cell.GetLength() < CGameSprite::ABILITY_TYPE_WIDTH) continue;
            const std::string_view text = cell.View();
            visit(text.substr(0, CGameSprite::ABILITY_TYPE_WIDTH),
                  CResRef(text.substr(CGameSprite::ABILITY_TYPE_WIDTH)));
        }
    }
}

int CGameSprite::AddSpecialAbility(const CResRef& spellName, bool feedback) {
    if (!dimmResourceExists(spellName, RES_SPL)) return 0;
    const CSpell spell(spellName);
    const SpellBook::Kind book = SpellBook::KindOf(spell.GetCasterType());
    if (book != SpellBook::INNATE) {
        // A spell of a level that the book has not can go nowhere.
        AddKnownSpell(book, spellName, spell.GetLevel() - 1);
    } else {
        SpellBookLevel& innate = m_spellBook.innate[0];
        CCreatureFileMemorizedSpellLevel& record =
            innate.memorization ? *innate.memorization : innate.memorization.emplace();
        ++record.m_baseCount;
        ++record.m_count;
        record.m_level = 0;
        record.m_type = SpellBook::INNATE;
        AddKnownSpell(SpellBook::INNATE, spellName, 0);
        int copy = -1;
        const int known = innate.GetKnownSpellIndex(spellName);
        if (known >= 0 && MemorizeSpell(SpellBook::INNATE, 0, known, copy)) {
            if (CCreatureFileMemorizedSpell* added = innate.GetMemorizedSpell(copy))
                added->m_flags |= CCreatureFileMemorizedSpell::FLAG_READY;
        }
    }
    if (feedback) {
        FeedBack(FEEDBACK_GAINEDSPECIALABILITY, book != SpellBook::INNATE ? GAINED_SPELL_TEXT : GAINED_INNATE_TEXT, 0,
                 0, spell.GetGenericName());
    }
    return 1;
}

void CGameSprite::RemoveSpecialAbility(const CResRef& spellName) {
    const CSpell spell(spellName);
    const SpellBook::Kind book = SpellBook::KindOf(spell.GetCasterType());
    // Past a book's last level, the last; below the first, nowhere.
    SpellBookLevel* level =
        m_spellBook.LevelOf(spell.GetCasterType(), book == SpellBook::INNATE ? 1 : spell.GetLevel());
    if (!level) return;

    level->RemoveKnownSpell(spellName);
    int copies = 0;
    int readyRemoved = 0;
    std::erase_if(level->memorized, [&](const CCreatureFileMemorizedSpell& copy) {
        if (copy.m_spell != spellName) return false;
        ++copies;
        if ((copy.m_flags & CCreatureFileMemorizedSpell::FLAG_READY) != 0) ++readyRemoved;
        return true;
    });
    if (book == SpellBook::INNATE && copies > 0) {
        // Every grant raised the maximum by one, so every copy that goes lowers it again.
        CCreatureFileMemorizedSpellLevel& record =
            level->memorization
                ? *level->memorization
                : level->memorization.emplace(CCreatureFileMemorizedSpellLevel{.m_baseCount = 1, .m_count = 1});
        record.m_baseCount = static_cast<uint16_t>(std::max(record.m_baseCount - copies, 0));
        record.m_count = static_cast<uint16_t>(std::max(record.m_count - copies, 0));
        record.m_level = 0;
        record.m_type = SpellBook::INNATE;
    }
    // The count stays the length of the list, which the readying and emptying loops trust.
    level->RecountCopies();

    // Every ready copy that went is a use that the quick buttons no longer have.
    CheckQuickLists({.m_nKind = CAbilityId::KIND_SPELL, .m_resRef = spellName}, static_cast<int16_t>(-readyRemoved),
                    false);
    UpdateToolbar(255);
}

void CGameSprite::AddClassAbilities(uint8_t tableClass, int16_t levels, bool feedback) {
    ForClassAbilities(*this, tableClass, levels, [&](std::string_view kind, const CResRef& spell) {
        if (kind == ABILITY_TYPE_APPLY) {
            FireSpell(spell, this, false, UINT32_MAX, nullptr, true, false);
        } else if (kind == ABILITY_TYPE_GAIN) {
            AddSpecialAbility(spell, feedback);
        }
    });
    if (GetAIType().GetClass() == C::C_MONK) SetMonkAbilities();
}

void CGameSprite::RemoveClassAbilities(uint8_t tableClass, int16_t levels) {
    ForClassAbilities(*this, tableClass, levels, [&](std::string_view kind, const CResRef& spell) {
        if (kind == ABILITY_TYPE_APPLY) {
            m_timedEffectList.RemoveAllEffectsFromSourceRes(this, spell);
            m_equipedEffectList.RemoveAllEffectsFromSourceRes(this, spell);
        } else if (kind == ABILITY_TYPE_GAIN) {
            RemoveSpecialAbility(spell);
        }
    });
    if (GetAIType().GetClass() == C::C_MONK) SetMonkAbilities();
}

// For each table of the creature's classes, the levels it has gained since `before`. A creature that now has fewer
// levels than `before` gains or loses nothing, where -1 would have stood for every level.
template <class Each>
static void ForNewLevels(const CGameSprite& creature, const CDerivedStats& before, Each each) {
    const uint8_t classId = creature.m_startTypeAI.GetClass();
    for (const ClassAbilitySource& source : SourcesOf(classId)) {
        const auto difference = static_cast<int16_t>(creature.m_derivedStats.GetClassLevel(classId, source.group) -
                                                     before.GetClassLevel(classId, source.group));
        each(source.tableClass, std::max<int16_t>(difference, 0));
    }
}

void CGameSprite::AddNewSpecialAbilities(const CDerivedStats& before, bool feedback) {
    ForNewLevels(*this, before, [&](uint8_t table, int16_t levels) { AddClassAbilities(table, levels, feedback); });
}

void CGameSprite::RemoveNewSpecialAbilities(const CDerivedStats& before) {
    ForNewLevels(*this, before, [&](uint8_t table, int16_t levels) { RemoveClassAbilities(table, levels); });
}

void CGameSprite::SetMonkAbilities() {
    if (GetAIType().GetClass() != C::C_MONK) return;
    const int level = GetActiveStats().GetAverageLevel(GetAIType().GetClass());
    const CString fist = Rules().GetMonkFist(level);
    for (const InventorySlot& slot : SlotsOf(SLOT_FIST)) {
        const bool selected = slot.offset == m_equipment.m_selectedWeapon;
        auto& held = m_equipment.m_items.at(slot.offset);
        if (held && selected) held->Unequip(this, slot.offset, false, false);
        if (held) Game().AddDisposableItem(std::move(held));
        held = std::make_unique<CItem>(CResRef(fist.View()), 0, 0, 0, 0, 0);
        if (selected) held->Equip(this, slot.offset, false);
    }
    m_baseStats.m_numberOfAttacks = 1;
    m_baseStats.m_acMissileMod = static_cast<int16_t>(-(level / 3));
}
