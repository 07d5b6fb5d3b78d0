#include "screens/ingame/wiz_spell_screen.h"

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "res/tlk_table.h"
#include "screens/ingame/priest_spell_screen.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "ui/templates.h"
#include "world/creature/services/sprite_services.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/button_data.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"

namespace {

using Ids = CAIObjectType;

constexpr const char* TOKEN_LEVEL = "LEVEL";
constexpr int32_t SPARKLES = 10;
// The quick buttons' part of the toolbar that UpdateToolbar rebuilds.
constexpr uint8_t TOOLBAR_ALL = 255;

bool IsReady(const CCreatureFileMemorizedSpell& copy) {
    return (copy.m_flags & CCreatureFileMemorizedSpell::FLAG_READY) != 0;
}

CAbilityId SpellAbility(const CResRef& spell) { return {.m_nKind = CAbilityId::KIND_SPELL, .m_resRef = spell}; }

// One row of the contingency conditions or targets, as the menu lists them.
void WriteChoices(const char* global, const C2DArray& table, int rows) {
    LuaTable choices = LuaTable::NewGlobal(global);
    for (int row = 0; row < rows; ++row) {
        choices.AppendTable()
            .Set("strref", ParseInt(table.GetAt(0, row).View()))
            .Set("desc", ParseInt(table.GetAt(1, row).View()));
    }
}

}  // namespace

CScreenWizSpell::CScreenWizSpell() : CScreenFrame(Screen::WizSpell) {}

bool CScreenWizSpell::CanCastMageSpells(const CGameSprite* creature) {
    if (!creature) return false;
    const CAIObjectType& type = creature->GetAIType();
    return type.IsUsableSubClass(Ids::C_MAGE) || type.IsUsableSubClass(Ids::C_SORCERER) ||
           type.IsUsableSubClass(Ids::C_BARD);
}

CGameSprite* CScreenWizSpell::GetSelectedCharacterObject() const {
    CGameSprite* creature = FindObject<CGameSprite>(Game().GetCharacterId(m_nSelectedCharacter));
    if (!creature) return nullptr;
    const int32_t puppet = creature->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_PUPPETID);
    if (puppet == -1) return creature;
    CGameSprite* standIn = FindObject<CGameSprite>(puppet);
    return standIn ? standIn : creature;
}

CGameSprite* CScreenWizSpell::OwnedCharacter() const {
    CGameSprite* creature = GetSelectedCharacterObject();
    if (!creature || !IsOwnedLocally(creature->GetRemoteId().playerId)) return nullptr;
    return creature;
}

// ---- The book

bool CScreenWizSpell::MemorizeSpell(int32_t level, int32_t index) {
    if (!m_bMemorizeAllowed) return false;
    CGameSprite* creature = OwnedCharacter();
    if (!creature || !creature->GetKnownSpellMage(level, index)) return false;
    int32_t memorized = 0;
    const bool done = creature->MemorizeSpellMage(level, index, memorized) != 0;
    UpdateMainPanel();
    return done;
}

bool CScreenWizSpell::UnmemorizeSpell(int32_t level, int32_t index) {
    CGameSprite* creature = GetSelectedCharacterObject();
    const CCreatureFileMemorizedSpell* clicked = creature ? creature->GetMemorizedSpellMage(level, index) : nullptr;
    if (!clicked) return false;
    const CResRef spell = clicked->m_spell;
    if (IsReady(*clicked)) {
        creature->CheckQuickLists(SpellAbility(spell), -1, false);
        creature->UpdateToolbar(TOOLBAR_ALL);
    }
    LuaCall("unmemorizingMageSpell", spell.View());

    // A spent copy goes first, whichever was clicked; with every copy ready, the last.
    int32_t chosen = -1;
    for (int32_t i = 0; const CCreatureFileMemorizedSpell* copy = creature->GetMemorizedSpellMage(level, i); ++i) {
        if (copy->m_spell != spell) continue;
        chosen = i;
        if (!IsReady(*copy)) break;
    }
    const bool done = creature->UnmemorizeSpellMage(level, chosen) != 0;
    UpdateMainPanel();
    return done;
}

void CScreenWizSpell::EraseKnownSpell(CResRef spell) {
    CGameSprite* creature = GetSelectedCharacterObject();
    if (!creature) return;
    EraseKnownSpell(creature, spell, m_nCurrentLevel);
    UpdateMainPanel();
}

void CScreenWizSpell::EraseKnownSpell(CGameSprite* creature, CResRef spell, int32_t level) {
    if (!creature) return;
    creature->CheckQuickLists(SpellAbility(spell), 0, true);
    creature->UpdateToolbar(TOOLBAR_ALL);
    creature->UnmemorizeAllOfResSpellMage(level, spell);
    creature->RemoveKnownSpellMage(spell, level);
}

void CScreenWizSpell::SetSpellLevel(int32_t level) {
    if (level < 0 || level >= NUM_LEVELS) return;
    m_nCurrentLevel = level;
    UpdateMainPanel();
}

void CScreenWizSpell::SetCurrentLevel(int32_t level) {
    if (level < 0 || level >= NUM_LEVELS) return;
    m_nCurrentLevel = level;
    UpdateMainPanel();
    PlayGUISound(CResRef(RESREF_SOUND_MAGEBOOK));
}

void CScreenWizSpell::UpdateMainPanel() {
    CGameSprite* creature = GetSelectedCharacterObject();
    if (!creature) return;
    LuaSetGlobal("id", creature->GetId());
    creature->UpdateLuaStats();
    LuaSetGlobal("showContingency", m_bBookMode && m_nContingencyKind != SEQUENCER);
    LuaSetGlobal("bookMode", m_bBookMode ? 1 : 0);
    TalkTable().m_tokens[CString(TOKEN_LEVEL)] = FormatString("%d", m_nCurrentLevel + 1);
    LuaSetGlobal("maxMagePage", m_bBookMode ? m_nContingencyMaxLevel : NUM_LEVELS);
    LuaSetGlobal("contingencyMaxSpells", m_nContingencyMaxSpells);
    LuaSetGlobal("contingencyResRef", m_contingencySpell.View());

    const C2DArray& conditions = Rules().Table(CRuleTables::CONTINGENCY_CONDITIONS);
    WriteChoices("contingencyConditions", conditions, conditions.GetHeight());
    const C2DArray& targets = Rules().Table(CRuleTables::CONTINGENCY_TARGETS);
    WriteChoices("contingencyTargets", targets,
                 m_nContingencyKind == CONTINGENCY_SELF ? std::min(targets.GetHeight(), 1) : targets.GetHeight());

    LuaSetGlobal("mageBookEnabled",
                 CanCastMageSpells(creature) && creature->m_baseStats.m_hitPoints > 0 && m_bViewable);
    LuaCall("refreshMageBook");
}

void CScreenWizSpell::CheckMultiPlayerViewable() {
    m_bViewable = true;
    const CGameSprite* creature = GetSelectedCharacterObject();
    if (!creature) return;
    if (!creature->Orderable(true)) {
        m_bViewable = false;
    } else if (InSession() && creature->GetRemoteId().playerId != LocalPlayerId()) {
        m_bViewable = IsSessionHost() || Game().GetLocalPermissions().GetSinglePermission(CGamePermission::LEADER);
    }
}

// ---- The engine

void CScreenWizSpell::EngineActivated() {
    PauseWorld();
    CheckMultiPlayerViewable();
    UpdateMainPanel();
    {
        const LuaStackGuard guard;
        LuaCall("pushSidebars");
    }
    uiPush(Menu());
}

void CScreenWizSpell::EngineDeactivated() {
    ResumeWorld();
    uiKillCapture();
    m_bBookMode = false;
    LuaCall("popSidebars");
    uiPop(Menu());
}

void CScreenWizSpell::EngineGameInit() {
    m_nSelectedCharacter = 0;
    m_nCurrentLevel = 0;
    m_bMemorizeAllowed = true;
    UpdateMainPanel();
}

void CScreenWizSpell::TimerAsynchronousUpdate() {
    CScreenFrame::TimerAsynchronousUpdate();
    for (int32_t sparkle = 1; sparkle <= SPARKLES; ++sparkle)
        if (LuaCallFor<bool>("destroyMemorizationSparkle", sparkle).value_or(false))
            uiRemoveFromTemplate(TEMPLATE_SPARKLE, sparkle);
}

void CScreenWizSpell::OnPortraitLClick(uint32_t portrait) {
    if (!InParty(portrait)) return;
    m_nSelectedCharacter = static_cast<int32_t>(portrait);
    CheckMultiPlayerViewable();
    UpdateMainPanel();
    const CGameSprite* creature = GetSelectedCharacterObject();
    if (creature && !CanCastMageSpells(creature) && CScreenPriestSpell::CanCastPriestSpells(creature))
        OnLeftPanelButtonClick(LeftPanelButton::PriestBook);
}

int32_t CScreenWizSpell::UpdateCharacterStatus(int32_t objectId) {
    const int32_t portrait = CTavoshEngine::UpdateCharacterStatus(objectId);
    const bool beyondParty = !InParty(static_cast<uint32_t>(m_nSelectedCharacter));
    if (objectId == Game().GetCharacterId(m_nSelectedCharacter) || (beyondParty && objectId == -1)) UpdateMainPanel();
    return portrait;
}
