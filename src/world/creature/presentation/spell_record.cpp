// The spells of a creature's record for the spell-book, spell-choice and contingency screens: what it knows of each
// level with the copies memorised and still ready, how many each level holds, the spells stored in its contingencies
// and sequencers, and which books it keeps.
#include "foundation/lua.h"
#include "world/creature/sprite.h"
#include "world/rules/spell.h"

namespace {

using Ids = CAIObjectType;

// A paladin of a kit with this bit keeps no priest's book.
constexpr uint32_t KIT_PALADIN_WITHOUT_SPELLS = 0x10;

// A stored spell is always one ready copy, of no level and at no place in a book.
void PushStoredSpell(const CResRef& name) {
    const CSpell spell(name);
    pushSpell(spell.GetIcon(), spell.GetGenericName(), spell.GetDescription(), 1, 1, 0, 0, 0, name);
}

// Each known spell of the level, with its copies among the memorised ones.
void WriteLevel(LuaTable& spells, const SpellBookLevel& level, int levelIndex) {
    int32_t index = 0;
    for (const CCreatureFileKnownSpell& known : level.known) {
        int32_t memorized = 0, castable = 0, memorizedIndex = -1, position = 0;
        for (const CCreatureFileMemorizedSpell& copy : level.memorized) {
            if (copy.m_spell == known.m_spell) {
                ++memorized;
                memorizedIndex = position;
                if ((copy.m_flags & CCreatureFileMemorizedSpell::FLAG_READY) != 0) ++castable;
            }
            ++position;
        }
        const CSpell spell(known.m_spell);
        const LuaTable entry = spells.NewTable(index + 1);
        pushSpell(spell.GetIcon(), spell.GetGenericName(), spell.GetDescription(), memorized, castable, levelIndex,
                  index, memorizedIndex, known.m_spell);
        ++index;
    }
}

void WriteBook(LuaTable& record, const char* key, std::span<const SpellBookLevel> levels) {
    LuaTable book = record.NewTable(key);
    for (size_t level = 0; level < levels.size(); ++level) {
        LuaTable spells = book.NewTable(level + 1);
        WriteLevel(spells, levels[level], static_cast<int>(level));
    }
}

// How many copies each level holds, and how many are left to cast.
void WriteDetails(LuaTable& record, const char* key, std::span<const CCreatureFileMemorizedSpellLevel> limits,
                  auto slotsRemaining) {
    LuaTable details = record.NewTable(key);
    for (size_t level = 0; level < limits.size(); ++level) {
        details.NewTable(level + 1)
            .Set("maxMemorized", limits[level].m_baseCount)
            .Set("slotsRemaining", slotsRemaining(static_cast<int>(level) + 1));
    }
}

// Contingencies name what sets them off and at whom; sequencers are let go by name, and cannot be dispelled. Only the
// armed entries, those that firing uses up, are listed: a standing one that fires whenever its condition holds is not.
void WriteStoredSpells(LuaTable& record, const char* key, const CContingencyList& list, bool contingencies) {
    LuaTable entries = record.NewTable(key);
    int32_t number = 0;
    for (const CContingency& stored : list) {
        if ((stored.m_dwFlags & CContingency::SINGLE_USE) == 0) continue;
        LuaTable entry = entries.NewTable(++number);
        if (contingencies) entry.Set("condition", stored.m_nConditionId).Set("target", stored.m_nTargetId);
        entry.Set("resref", stored.m_effect.m_sourceRes.View()).Set("dispellable", contingencies);
        LuaTable spells = entry.NewTable("spells");
        const CResRef* names[] = {&stored.m_spell1, &stored.m_spell2, &stored.m_spell3};
        for (int32_t i = 0; i < 3; ++i) {
            if (!names[i]->IsValid()) continue;
            const LuaTable spell = spells.NewTable(i + 1);
            PushStoredSpell(*names[i]);
        }
    }
}

}  // namespace

void pushSpell(const CResRef& icon, uint32_t name, uint32_t description, int32_t memorizedCount, int32_t castableCount,
               int32_t level, int32_t index, int32_t memorizedIndex, const CResRef& resref) {
    LuaTable::OnTop()
        .Set("icon", icon.View())
        .Set("name", name)
        .Set("description", description)
        .Set("memorizedCount", memorizedCount)
        .Set("castableCount", castableCount)
        .Set("level", level)
        .Set("index", index)
        .Set("memorizedIndex", memorizedIndex)
        .Set("resref", resref.View());
}

void CGameSprite::UpdateLuaSpells() {
    LuaTable record = LuaTable::OnTop();
    const CDerivedStats& stats = GetActiveStats();

    WriteBook(record, "priestSpells", m_spellBook.priest);
    WriteDetails(record, "priestDetails", stats.m_priestSpellLevels,
                 [&](int level) { return ShamanSpellCount(level, {}); });
    WriteBook(record, "mageSpells", m_spellBook.mage);
    WriteDetails(record, "mageDetails", stats.m_mageSpellLevels,
                 [&](int level) { return SorcererSpellCount(level, {}); });

    WriteStoredSpells(record, "contingencySpells", stats.m_contingencies, true);
    WriteStoredSpells(record, "sequencerSpells", stats.m_sequencers, false);

    const CAIObjectType& type = GetAIType();
    const bool paladinWithBook =
        type.IsUsableSubClass(Ids::C_PALADIN) && (GetKitMask() & KIT_PALADIN_WITHOUT_SPELLS) == 0;
    record.Set("hasMageBook", type.IsUsableSubClass(Ids::C_MAGE) || type.IsUsableSubClass(Ids::C_BARD));
    record.Set("hasSorcererBook", type.IsUsableSubClass(Ids::C_SORCERER));
    record.Set("hasClericBook", type.IsUsableSubClass(Ids::C_CLERIC) || type.IsUsableSubClass(Ids::C_DRUID) ||
                                    type.IsUsableSubClass(Ids::C_RANGER) || paladinWithBook);
    record.Set("hasShamanBook", type.IsUsableSubClass(Ids::C_SHAMAN));
}
