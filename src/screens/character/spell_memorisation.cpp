// The spells a new character memorises, the automatic pick of the spells it learns, and the way out of a level-up's
// spell step that keeps the picks still owed for later.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "foundation/random.h"
#include "net/messages/message.h"
#include "net/messages/text_messages.h"
#include "res/tlk_table.h"
#include "screens/character/character_screen.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/create_char_steps.h"
#include "screens/character/spell_steps.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"

namespace {

using Ids = CAIObjectIds;

constexpr uint32_t STRREF_MAGE_SPELLS = EngineString(1285);
constexpr uint32_t STRREF_PRIEST_SPELLS = EngineString(1286);
constexpr uint32_t STRREF_LEVEL = EngineString(673);
constexpr uint32_t STRREF_SPELLS_PUT_OFF = EngineString(1172);
constexpr uint32_t COLOR_SPELLS_PUT_OFF = 0xC8FFC8;

CString MemorizeTitle(uint32_t book, int spellLevel) {
    return FormatString("%s: %s %d", CTavoshEngine::FetchString(book).c_str(),
                        CTavoshEngine::FetchString(STRREF_LEVEL).c_str(), spellLevel);
}

// The slots of a book's level in the current statistics: as many as memorising allows.
int32_t MemorizationSlots(const CGameSprite& character, bool mage, int spellLevel) {
    const CDerivedStats& stats = character.GetActiveStats();
    const int index = spellLevel - 1;
    if (mage) return index >= 0 && index < spells::MAGE_LEVELS ? stats.m_mageSpellLevels[index].m_baseCount : 0;
    return index >= 0 && index < spells::PRIEST_LEVELS ? stats.m_priestSpellLevels[index].m_baseCount : 0;
}

// The known spells of a level, in the book's order.
std::vector<CResRef> KnownSpells(CGameSprite& character, bool mage, int spellLevel) {
    std::vector<CResRef> known;
    for (int index = 0;; ++index) {
        const CCreatureFileKnownSpell* spell = mage ? character.GetKnownSpellMage(spellLevel - 1, index)
                                                    : character.GetKnownSpellPriest(spellLevel - 1, index);
        if (!spell) return known;
        known.push_back(spell->m_spell);
    }
}

void FillMemorizePanel(CGameSprite& character, bool mage, int spellLevel, int32_t& spellsLeft, bool clampToRows) {
    const std::vector<CResRef> known = KnownSpells(character, mage, spellLevel);
    LuaTable chargen = LuaTable::OpenGlobal("chargen");
    chargen.Set("currentSpellLevelChoice", spellLevel);
    {
        LuaTable list = chargen.NewTable("choose_spell");
        for (const CResRef& name : known)
            list.AppendTable().Set("key", name.View()).Set("enabled", false).Set("count", 0);
    }
    // A priest may fill his slots with copies of one prayer, but a level he knows none of has nothing to fill them
    // with, and its step would never end.
    if (clampToRows || known.empty()) spellsLeft = std::min(spellsLeft, static_cast<int32_t>(known.size()));
    chargen.Set("extraSpells", spellsLeft);
}

// A candidate for the automatic pick of a school spell: of the school, not hidden and not barred by the kit.
bool IsSchoolCandidate(const CGameSprite& character, const CSpell& spell, const CResRef& name) {
    if (Rules().IsSpellHidden(name.View())) return false;
    const uint32_t kitMask = character.GetKitMask();
    if (kitMask & KIT_WILDMAGE) return (spell.GetNotUsableBy() & spells::NOT_USABLE_BY_WILD_MAGE_SCHOOL) != 0;
    return character.IsSpellSchool(spell.GetSchool()) && (spell.GetNotUsableBy() & kitMask) == 0;
}

}  // namespace

// ---- Memorising

void CScreenCreateChar::ResetMemorizeMagePanel(CGameSprite& character) {
    m_nSpellsLeft = MemorizationSlots(character, true, m_nSpellLevel);
    LuaTable::OpenGlobal("chargen").Set("title", MemorizeTitle(STRREF_MAGE_SPELLS, m_nSpellLevel).View());
    TalkTable().m_tokens[TOKEN_NUMBER] = FormatString("%d", m_nSpellsLeft);
    m_nSchoolSpellsMemorized = 0;
}

void CScreenCreateChar::ResetMemorizePriestPanel(CGameSprite& character) {
    m_nSpellsLeft = MemorizationSlots(character, false, m_nSpellLevel);
    LuaTable::OpenGlobal("chargen").Set("title", MemorizeTitle(STRREF_PRIEST_SPELLS, m_nSpellLevel).View());
    TalkTable().m_tokens[TOKEN_NUMBER] = FormatString("%d", m_nSpellsLeft);
}

void CScreenCreateChar::UpdateMemorizeMagePanel(CGameSprite& character) {
    FillMemorizePanel(character, true, m_nSpellLevel, m_nSpellsLeft, true);
}

void CScreenCreateChar::UpdateMemorizePriestPanel(CGameSprite& character) {
    FillMemorizePanel(character, false, m_nSpellLevel, m_nSpellsLeft, false);
}

namespace {

// One copy memorised or forgotten; false when the book refuses.
bool ChangeMemorization(CGameSprite& character, bool mage, int spellLevel, const CResRef& spell, int32_t delta) {
    const int level = spellLevel - 1;
    const int known =
        mage ? character.GetKnownSpellIndexMage(spell, level) : character.GetKnownSpellIndexPriest(spell, level);
    if (known == -1) return false;
    if (delta > 0) {
        int index = 0;
        return mage ? character.MemorizeSpellMage(level, known, index) != 0
                    : character.MemorizeSpellPriest(level, known, index) != 0;
    }
    for (int index = 0;; ++index) {
        const CCreatureFileMemorizedSpell* copy =
            mage ? character.GetMemorizedSpellMage(level, index) : character.GetMemorizedSpellPriest(level, index);
        if (!copy) return false;
        if (copy->m_spell != spell) continue;
        return mage ? character.UnmemorizeSpellMage(level, index) != 0
                    : character.UnmemorizeSpellPriest(level, index) != 0;
    }
}

}  // namespace

void CScreenCreateChar::OnMemorizeMageSpellButtonClick(int32_t row, int32_t delta) {
    CGameSprite* character = creation::FindCharacter(m_nCharacterId);
    const std::optional<spells::PanelRow> shown = spells::ReadPanelRow(row);
    if (character && shown && delta != 0 && ChangeMemorization(*character, true, m_nSpellLevel, shown->key, delta)) {
        m_nSpellsLeft -= delta > 0 ? 1 : -1;
        spells::SetPanelRowCount(row, shown->count + delta);
        if (spells::IsSpecialistEntry("mageSpells", m_nSpellLevel, shown->key))
            m_nSchoolSpellsMemorized = static_cast<int16_t>(m_nSchoolSpellsMemorized + delta);
    }
    LuaTable::OpenGlobal("chargen").Set("extraSpells", m_nSpellsLeft);
}

void CScreenCreateChar::OnMemorizePriestSpellButtonClick(int32_t row, int32_t delta) {
    CGameSprite* character = creation::FindCharacter(m_nCharacterId);
    const std::optional<spells::PanelRow> shown = spells::ReadPanelRow(row);
    if (character && shown && delta != 0 && ChangeMemorization(*character, false, m_nSpellLevel, shown->key, delta)) {
        m_nSpellsLeft -= delta > 0 ? 1 : -1;
        spells::SetPanelRowCount(row, shown->count + delta);
        if (spells::IsSpecialistEntry("priestSpells", m_nSpellLevel, shown->key))
            m_nSchoolSpellsMemorized = static_cast<int16_t>(m_nSchoolSpellsMemorized + delta);
    }
    LuaTable::OpenGlobal("chargen").Set("extraSpells", m_nSpellsLeft);
}

void CScreenCreateChar::AddChosenSpellsToMemorized(CGameSprite& /*character*/) {}

// ---- The automatic pick

namespace {

// One spell of the school, unless the level has one already.
void PickSchoolSpell(CGameSprite& character, int level, int32_t& spellsLeft) {
    for (const CResRef& name : KnownSpells(character, true, level)) {
        const CSpell spell(name);
        if (spell.Demand() && IsSchoolCandidate(character, spell, name)) return;
    }
    if (spellsLeft <= 0) {
        // The second spell known makes room.
        const CCreatureFileKnownSpell* second = character.GetKnownSpellMage(level - 1, 1);
        if (second && character.RemoveKnownSpellMage(CResRef(second->m_spell), level - 1)) ++spellsLeft;
    }
    std::vector<CResRef> candidates;
    for (int index = 0; index < spells::SPELLS_A_LEVEL; ++index) {
        const CResRef name = CRuleTables::GetMageSpell(level, index);
        const CSpell spell(name);
        if (spell.Demand() && IsSchoolCandidate(character, spell, name)) candidates.push_back(name);
    }
    // A book that refused every candidate would keep the draw going for ever: it ends once each has been refused.
    std::vector<bool> refused(candidates.size(), false);
    for (size_t left = candidates.size(); left > 0;) {
        const auto drawn = static_cast<uint8_t>(((Rand() & RANDOM_MAX) * static_cast<int>(candidates.size())) >> 15);
        const size_t k = std::min<size_t>(drawn, candidates.size() - 1);
        if (character.AddKnownSpellMage(candidates[k], level - 1)) {
            --spellsLeft;
            return;
        }
        if (!refused[k]) {
            refused[k] = true;
            --left;
        }
    }
}

}  // namespace

void CScreenCreateChar::AutoPickMageSpells() {
    CGameSprite* found = creation::FindCharacter(m_nCharacterId);
    if (!found) return;
    CGameSprite& character = *found;
    const CRuleTables& rules = Rules();
    const uint8_t classId = character.GetAIType().m_nClass;
    const bool shaman = classId == Ids::C_SHAMAN;
    const uint32_t kitMask = character.GetKitMask();
    const CDerivedStats& stats = character.m_derivedStats;
    const C2DArray& picks =
        rules.Table(shaman ? CRuleTables::AUTOMATIC_SPELL_PICKER_SHAMAN : CRuleTables::AUTOMATIC_SPELL_PICKER);

    uint8_t lastProcessed = m_nSpellLevel;
    for (;;) {
        const int level = m_nSpellLevel;
        lastProcessed = m_nSpellLevel;
        if (!(kitMask & KIT_NONE) && !shaman && MageSchoolSpellsAvailable(m_nSpellLevel, character))
            PickSchoolSpell(character, level, m_nSpellsLeft);

        // Rows beyond the table's last give its default, and would never end the pick.
        for (int row = 0; row < picks.GetHeight() && m_nSpellsLeft > 0; ++row) {
            const CResRef name = shaman ? rules.GetAutoSpellPickShaman(m_nSpellLevel, static_cast<uint8_t>(row))
                                        : rules.GetAutoSpellPick(m_nSpellLevel, static_cast<uint8_t>(row));
            const CSpell spell(name);
            if (spell.Demand() && (spell.GetNotUsableBy() & kitMask) != 0) continue;
            if (rules.IsSpellHidden(name.View())) continue;
            const bool added = shaman ? character.AddKnownSpellPriest(name, level - 1) != 0
                                      : character.AddKnownSpellMage(name, level - 1) != 0;
            if (added) --m_nSpellsLeft;
        }

        ++m_nSpellLevel;
        if (m_nSpellLevel > m_nLastSpellLevel) break;
        const int index = spells::LevelIndex(m_nSpellLevel);
        if (classId == Ids::C_BARD) {
            m_nSpellsLeft = BARD_STARTING_SPELLS_PER_LEVEL[index];
        } else if (classId == Ids::C_SORCERER) {
            m_nSpellsLeft = spells::Cell(rules.Table(CRuleTables::KNOWN_SPELLS_SORCERER), stats.GetWizardLevel(classId),
                                         m_nSpellLevel);
        } else if (shaman) {
            m_nSpellsLeft = spells::Cell(rules.Table(CRuleTables::KNOWN_SPELLS_SHAMAN), stats.GetPriestLevel(classId),
                                         m_nSpellLevel);
        } else {
            m_nSpellsLeft =
                spells::Cell(rules.Table(CRuleTables::MAX_SPELLS_MAGE), stats.GetWizardLevel(classId), m_nSpellLevel);
            if (kitMask & spells::KIT_MASK_SPECIALIST) m_nSpellsLeft += SPECIALIST_MAGE_BONUS_SPELLS[index];
        }
    }
    if (m_nSchoolSpellsLearnt == 0)
        m_nSchoolSpellsLearnt = static_cast<int16_t>(SPECIALIST_MAGE_BONUS_SPELLS[spells::LevelIndex(lastProcessed)]);
    OnDoneButtonClick();
}

// ---- Leaving a level-up's spells for later

bool CScreenCreateChar::CancelMemorizeSpells() {
    CGameSprite* character = creation::FindCharacter(Game().GetCharacterId(m_nSelectedCharacter));
    if (!character) character = creation::FindCharacter(m_nCharacterId);
    if (character && character->m_armament.levelUpPanel) {
        std::array<uint8_t, 10>& pending = character->m_levelUp.pendingSpellChoices;
        const uint8_t classId = character->GetAIType().m_nClass;
        const bool shaman = classId == Ids::C_SHAMAN;
        const C2DArray& known =
            Rules().Table(shaman ? CRuleTables::KNOWN_SPELLS_SHAMAN : CRuleTables::KNOWN_SPELLS_SORCERER);
        const uint8_t level = shaman ? character->m_derivedStats.GetPriestLevel(classId)
                                     : character->m_derivedStats.GetWizardLevel(classId);
        const int lastLevel = shaman ? spells::PRIEST_LEVELS : spells::MAGE_LEVELS;
        // What is left at this level is owed, and at each higher level what the level-up opened there, from the
        // caster's own table. The whole cell of the sorcerer's table would hand out again every spell known before the
        // level-up, and a shaman's picks from the wrong table; and a resumed choice would lose what the other levels
        // still owed.
        const bool resumed = std::ranges::any_of(pending, [](uint8_t count) { return count != 0; });
        const std::array<uint8_t, 10> before = pending;
        pending = {};
        // The rows picked in the panel reach the book only by Done: they are owed as well, or the spells picked
        // before the choice was put off would be lost for good.
        const auto picked = std::ranges::count_if(spells::ReadPanelRows(), &spells::PanelRow::enabled);
        m_nStoredSpellCount = m_nSpellsLeft + static_cast<int32_t>(picked);
        const auto owedAt = [&](int spellLevel) -> uint8_t& { return pending[spellLevel - 1]; };
        if (m_nStoredSpellCount > 0 && m_nSpellLevel >= 1 && m_nSpellLevel <= lastLevel)
            owedAt(m_nSpellLevel) = static_cast<uint8_t>(m_nStoredSpellCount);
        for (int spellLevel = m_nSpellLevel + 1; spellLevel <= lastLevel; ++spellLevel) {
            const int32_t owed =
                spells::Cell(known, level, spellLevel) - spells::Cell(known, m_nSpellStartLevel, spellLevel);
            owedAt(spellLevel) = resumed ? before[spellLevel - 1] : static_cast<uint8_t>(std::max(0, owed));
        }
        LineStyle style;
        style.textColor = COLOR_SPELLS_PUT_OFF;
        PostMessage(CMessageDisplayTextRef(character->GetNameRef(), STRREF_SPELLS_PUT_OFF, style, character->GetId(),
                                           character->GetId()));
    }
    CScreenCharacter& record = *g_pTavoshMivrel->GetEngineCharacter();
    record.UpdateMainPanel(0);
    SelectEngine(&record);
    return true;
}
