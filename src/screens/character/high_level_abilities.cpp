// The high-level abilities of a level-up: the rows of the class's table that may be chosen now, the choice made on
// their panel, and the granting of it once the level-up is committed. Each granted ability leaves a marker effect on
// the creature that names its spell, and later level-ups count those markers. Also the creation screen's Advanced
// button.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "res/tlk_table.h"
#include "screens/character/class_change.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/create_party_screen.h"
#include "ui/menu_stack.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/effects/opcodes/markers.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"

namespace {

constexpr const char* MENU_HIGH_LEVEL_ABILITIES = "CHARGEN_HIGH_LEVEL_ABILITIES";
constexpr std::string_view NO_CODE = "*";

// A code is a kind of two letters, a separator and the spell's name.
constexpr size_t SPELL_NAME_START = 3;
constexpr std::string_view KIND_GIVEN = "GA";
constexpr std::string_view KIND_APPLIED = "AP";

CResRef SpellOf(const CString& code) {
    const std::string_view text = code.View();
    return text.size() > SPELL_NAME_START ? CResRef(text.substr(SPELL_NAME_START)) : CResRef();
}

std::string_view KindOf(const CString& code) { return code.View().substr(0, 2); }

bool IsCode(const CString& code) { return code.View() != NO_CODE; }

// The low digit of an alignment: 1 good, 3 evil.
constexpr uint8_t ALIGNMENT_MORALS = 0x0F;
constexpr uint8_t MORALS_GOOD = 0x01;
constexpr uint8_t MORALS_EVIL = 0x03;

// A spell's icon for a button: its last letter, when C or A, becomes B.
CString ButtonIcon(const CResRef& icon) {
    CString name(icon.View());
    std::string text(name.View());
    if (!text.empty() && (text.back() == 'C' || text.back() == 'A')) text.back() = 'B';
    return CString(text);
}

}  // namespace

// ---- Counting

int32_t CScreenCreateChar::AbilityExistsInEffectList(CGameSprite* sprite, const CString& code) {
    return AbilityCountInEffectList(sprite, code) > 0 ? 1 : 0;
}

int32_t CScreenCreateChar::AbilityCountInEffectList(CGameSprite* sprite, const CString& code) {
    if (!sprite) return 0;
    const CResRef spell = SpellOf(code);
    return static_cast<int32_t>(std::ranges::count_if(sprite->m_timedEffectList, [&](const auto& effect) {
        return effect->m_opcode == OPCODE_HIGH_LEVEL_ABILITY && effect->m_resource == spell;
    }));
}

int32_t CScreenCreateChar::ExistsInSelectedList(const CString& code) { return CountInSelectedList(code) > 0 ? 1 : 0; }

int32_t CScreenCreateChar::CountInSelectedList(const CString& code) {
    if (!m_pHLAList) return 0;
    int32_t count = 0;
    for (int32_t i = 0; i < m_nSelectedHLACount; ++i) {
        const uint8_t index = m_nSelectedHLAs[i];
        if (index < m_pHLAList->size() && (*m_pHLAList)[index].m_ability.View() == code.View()) ++count;
    }
    return count;
}

int32_t CScreenCreateChar::AbilityCount(CGameSprite* sprite, const CString& code) {
    return CountInSelectedList(code) + AbilityCountInEffectList(sprite, code);
}

void CScreenCreateChar::AddSelectedAbility(uint8_t index) {
    if (m_nSelectedHLACount >= MOST_SELECTED_HLAS) return;
    m_nSelectedHLAs[m_nSelectedHLACount++] = index;
}

void CScreenCreateChar::RemoveSelectedAbility(uint8_t index) {
    const auto used = std::span(m_nSelectedHLAs).first(static_cast<size_t>(m_nSelectedHLACount));
    const auto found = std::ranges::find(used, index);
    if (found == used.end()) return;
    std::shift_left(found, used.end(), 1);
    --m_nSelectedHLACount;
}

// ---- Whether a row may be chosen

int32_t CScreenCreateChar::CheckAbilityEnabled(CGameSprite* sprite, const CAbilityData* row) {
    if (!sprite || !row) return 0;
    const int32_t level = m_nHLALevel;
    if (level < row->m_minLevel || level > row->m_maxLevel) return 0;
    if (IsCode(row->m_prerequisite) && !AbilityExistsInEffectList(sprite, row->m_prerequisite) &&
        !ExistsInSelectedList(row->m_prerequisite))
        return 0;
    if (IsCode(row->m_excludedBy) &&
        (AbilityExistsInEffectList(sprite, row->m_excludedBy) || ExistsInSelectedList(row->m_excludedBy)))
        return 0;
    if (IsCode(row->m_alignment)) {
        const uint8_t morals = sprite->GetAlignment(sprite->GetAIType()) & ALIGNMENT_MORALS;
        if (row->m_alignment.View() == CRuleTables::LEVELUP_ALIGN_ALL_GOOD && morals == MORALS_GOOD) return 0;
        if (row->m_alignment.View() == CRuleTables::LEVELUP_ALIGN_ALL_EVIL && morals == MORALS_EVIL) return 0;
    }
    return AbilityCount(sprite, row->m_ability) < row->m_numAllowed ? 1 : 0;
}

// ---- The panel

void CScreenCreateChar::OnHighLevelAbilitiesButtonClick() {
    m_nCurrentStep = STEP_HIGH_LEVEL_ABILITIES;
    UpdateHighLevelAbilitiesPanel(classchange::Find(m_nCharacterId));
    uiPush(MENU_HIGH_LEVEL_ABILITIES);
}

int32_t CScreenCreateChar::UpdateHighLevelAbilitiesPanel(CGameSprite* sprite) {
    if (!sprite) return 0;
    const CRuleTables& rules = Rules();
    const CGameAbilityList shown = rules.GetLevelUpAbilities(*sprite);
    if (!m_pHLAList) m_pHLAList = std::make_unique<CGameAbilityList>(rules.GetLevelUpAbilities(*sprite));

    LuaTable chargen = LuaTable::OpenGlobal("chargen");
    if (shown.empty()) {
        m_bAbilitiesChosen = true;
    } else {
        LuaTable entries = chargen.NewTable("HLAs");
        bool anyAddable = false;
        for (size_t i = 0; i < shown.size(); ++i) {
            const CAbilityData& row = shown[i];
            const CSpell spell(SpellOf(row.m_ability));
            int32_t count = AbilityCount(sprite, row.m_ability);
            // A choice whose prerequisite has gone is undone, and its pick comes back.
            if (IsCode(row.m_prerequisite) && !AbilityExistsInEffectList(sprite, row.m_prerequisite) &&
                !ExistsInSelectedList(row.m_prerequisite)) {
                const int32_t chosen = CountInSelectedList(row.m_ability);
                for (int32_t k = 0; k < chosen; ++k) RemoveSelectedAbility(static_cast<uint8_t>(i));
                count -= chosen;
                m_nHLAsToPick += chosen;
            }
            const bool canAdd = CheckAbilityEnabled(sprite, &row) && m_nHLAsToPick > 0;
            anyAddable = anyAddable || canAdd;
            LuaTable entry = entries.AppendTable();
            entry.Set("name", spell.GetGenericName())
                .Set("icon", ButtonIcon(spell.GetIcon()).View())
                .Set("description", spell.GetDescription())
                .Set("count", count)
                .Set("resref", SpellOf(row.m_ability).View())
                .Set("canAdd", canAdd)
                .Set("canSubtract", ExistsInSelectedList(row.m_ability) != 0);
        }
        m_bAbilitiesChosen = !anyAddable;
    }
    chargen.Set("numHLAs", m_nHLAsToPick);
    return 1;
}

void CScreenCreateChar::OnHLAButtonClick(int32_t row, int32_t delta) {
    CGameSprite* sprite = classchange::Find(m_nCharacterId);
    if (!sprite) return;
    // Only a row of the list is taken, and only one that may be chosen now: a plus that the panel does not offer would
    // take an ability past its allowed count, its prerequisite or its exclusion.
    const bool inList = m_pHLAList && row >= 1 && row <= std::ssize(*m_pHLAList);
    if (inList && delta > 0 && m_nHLAsToPick > 0 && m_nSelectedHLACount < MOST_SELECTED_HLAS &&
        CheckAbilityEnabled(sprite, &(*m_pHLAList)[row - 1])) {
        --m_nHLAsToPick;
        AddSelectedAbility(static_cast<uint8_t>(row - 1));
    } else if (inList && delta < 0) {
        // A pick comes back only for a choice of this level-up: a minus on an ability that an earlier level-up granted
        // would hand out a pick for nothing, each time it is clicked.
        const auto index = static_cast<uint8_t>(row - 1);
        const int32_t before = m_nSelectedHLACount;
        RemoveSelectedAbility(index);
        if (m_nSelectedHLACount < before) ++m_nHLAsToPick;
    }
    UpdateHighLevelAbilitiesPanel(sprite);
}

// ---- Granting

void CScreenCreateChar::CompleteCharacterHighLevelAbilities(CGameSprite* sprite) {
    // Nothing is granted while the level-up can still be taken back: a level-up cancelled after its confirmation
    // would leave the character with abilities and markers of a level it never reached.
    if (!sprite || !m_pHLAList || m_pSavedHeader) return;
    for (int32_t i = 0; i < m_nSelectedHLACount; ++i) {
        const uint8_t index = m_nSelectedHLAs[i];
        if (index >= m_pHLAList->size()) continue;
        const CAbilityData& row = (*m_pHLAList)[index];
        sprite->m_abilities.push_back(row);

        const CResRef spell = SpellOf(row.m_ability);
        auto marker = std::make_unique<CGameEffectHighLevelAbility>();
        marker->m_opcode = OPCODE_HIGH_LEVEL_ABILITY;
        marker->m_timing = CGameEffect::EFFECTTYPE_MORETHANPERMANENT;
        marker->m_resource = spell;
        const std::string_view kind = KindOf(row.m_ability);
        if (kind == KIND_GIVEN) {
            sprite->AddSpecialAbility(spell, false);
        } else if (kind == KIND_APPLIED) {
            sprite->FireSpell(spell, sprite, false, CTlkTable::STRREF_NONE, nullptr, true, false);
        } else {
            continue;
        }
        sprite->AddEffect(std::move(marker), CGameAIBase::EFFECT_LIST_TIMED, false, true);
    }
    m_pHLAList.reset();
}

void CScreenCreateChar::DropHighLevelAbilities() {
    m_pHLAList.reset();
    m_nSelectedHLACount = 0;
}

// ---- The Advanced button

bool CScreenCreateChar::IsAdvancedButtonClickable() {
    if (m_nEngineState >= MODE_MULTIPLAYER_UNUSED && m_nEngineState <= MODE_PARTY) return false;
    return m_nCurrentStep == STEP_GENDER || m_nCurrentStep == STEP_COMPLETE;
}

void CScreenCreateChar::OnAdvancedButtonClick() {
    m_nEngineState = MODE_PARTY;
    if (m_nCurrentStep == STEP_COMPLETE) {
        AcceptCharacter(-1);
        return;
    }
    CancelCreateChar();
    SelectEngine(g_pTavoshMivrel->GetEngineCreateParty());
}
