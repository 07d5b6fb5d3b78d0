#include "screens/ingame/priest_spell_screen.h"

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "res/tlk_table.h"
#include "screens/ingame/wiz_spell_screen.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "ui/templates.h"
#include "world/creature/services/sprite_services.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/button_data.h"
#include "world/rules/multiplayer_settings.h"

namespace {

using Ids = CAIObjectType;

constexpr const char* TOKEN_LEVEL = "LEVEL";
constexpr int32_t SPARKLES = 10;
constexpr uint8_t TOOLBAR_ALL = 255;
// The menu's pages: seven, in every engine mode.
constexpr int32_t PAGES = 7;
constexpr int32_t ENGINE_STATE_CLOSED = 1;
// A paladin of a kit with this bit keeps no priest's book.
constexpr uint32_t KIT_PALADIN_WITHOUT_SPELLS = 0x10;

bool IsReady(const CCreatureFileMemorizedSpell& copy) {
    return (copy.m_flags & CCreatureFileMemorizedSpell::FLAG_READY) != 0;
}

}  // namespace

CScreenPriestSpell::CScreenPriestSpell() : CScreenFrame(Screen::PriestSpell) {}

bool CScreenPriestSpell::CanCastPriestSpells(const CGameSprite* creature) {
    if (!creature) return false;
    const uint32_t fallen = CCreatureFileHeader::FLAG_FALLEN_PALADIN | CCreatureFileHeader::FLAG_FALLEN_RANGER;
    if ((creature->m_baseStats.m_flags & fallen) != 0) return false;
    const CAIObjectType& type = creature->GetAIType();
    for (const uint8_t priest : {Ids::C_CLERIC, Ids::C_DRUID, Ids::C_SHAMAN, Ids::C_RANGER})
        if (type.IsUsableSubClass(priest)) return true;
    return type.IsUsableSubClass(Ids::C_PALADIN) && (creature->GetKitMask() & KIT_PALADIN_WITHOUT_SPELLS) == 0;
}

CGameSprite* CScreenPriestSpell::SelectedCharacter() const {
    return FindObject<CGameSprite>(Game().GetCharacterId(m_nSelectedCharacter));
}

CGameSprite* CScreenPriestSpell::OwnedCharacter() const {
    CGameSprite* creature = SelectedCharacter();
    if (!creature || !IsOwnedLocally(creature->GetRemoteId().playerId)) return nullptr;
    return creature;
}

// ---- The book

bool CScreenPriestSpell::MemorizeSpell(int32_t level, int32_t index) {
    CGameSprite* creature = OwnedCharacter();
    if (!creature || !creature->GetKnownSpellPriest(level, index)) return false;
    int32_t memorized = 0;
    const bool done = creature->MemorizeSpellPriest(level, index, memorized) != 0;
    UpdateMainPanel();
    return done;
}

bool CScreenPriestSpell::UnmemorizeSpell(int32_t level, int32_t index) {
    CGameSprite* creature = SelectedCharacter();
    const CCreatureFileMemorizedSpell* clicked = creature ? creature->GetMemorizedSpellPriest(level, index) : nullptr;
    if (!clicked) return false;
    const CResRef spell = clicked->m_spell;
    if (IsReady(*clicked)) {
        creature->CheckQuickLists({.m_nKind = CAbilityId::KIND_SPELL, .m_resRef = spell}, -1, false);
        creature->UpdateToolbar(TOOLBAR_ALL);
    }
    LuaCall("unmemorizingPriestSpell", spell.View());

    // A spent copy goes first, whichever was clicked; with every copy ready, the last.
    int32_t chosen = -1;
    for (int32_t i = 0; const CCreatureFileMemorizedSpell* copy = creature->GetMemorizedSpellPriest(level, i); ++i) {
        if (copy->m_spell != spell) continue;
        chosen = i;
        if (!IsReady(*copy)) break;
    }
    const bool done = creature->UnmemorizeSpellPriest(level, chosen) != 0;
    UpdateMainPanel();
    return done;
}

void CScreenPriestSpell::SetSpellLevel(int32_t level) {
    if (level < 0 || level >= (IsCampaignMode() ? NUM_LEVELS_CAMPAIGN : NUM_LEVELS)) return;
    m_nCurrentLevel = level;
    UpdateMainPanel();
}

void CScreenPriestSpell::UpdateMainPanel() {
    CGameSprite* creature = SelectedCharacter();
    if (!creature) return;
    LuaSetGlobal("id", creature->GetId());
    creature->UpdateLuaStats();
    LuaSetGlobal("maxPriestPage", PAGES);
    TalkTable().m_tokens[CString(TOKEN_LEVEL)] = FormatString("%d", m_nCurrentLevel + 1);
    LuaSetGlobal("priestBookEnabled", CanCastPriestSpells(creature) && creature->m_baseStats.m_hitPoints > 0 &&
                                          m_bViewable && m_nEngineState != ENGINE_STATE_CLOSED);
    LuaCall("refreshPriestBook");
}

void CScreenPriestSpell::CheckMultiPlayerViewable() {
    m_bViewable = true;
    const CGameSprite* creature = SelectedCharacter();
    if (!creature) return;
    if (!creature->Orderable(true)) {
        m_bViewable = false;
    } else if (InSession() && creature->GetRemoteId().playerId != LocalPlayerId()) {
        m_bViewable = IsSessionHost() || Game().GetLocalPermissions().GetSinglePermission(CGamePermission::LEADER);
    }
}

void CScreenPriestSpell::EnableMainPanel(bool enable) {
    if (enable) PlayGUISound(CResRef(RESREF_SOUND_WINDOWCLOSE));
}

// ---- The engine

void CScreenPriestSpell::EngineActivated() {
    PauseWorld();
    CheckMultiPlayerViewable();
    UpdateMainPanel();
    uiPush(Menu());
}

void CScreenPriestSpell::EngineDeactivated() {
    ResumeWorld();
    uiKillCapture();
    uiPop(Menu());
}

void CScreenPriestSpell::EngineGameInit() {
    m_nSelectedCharacter = 0;
    m_nCurrentLevel = 0;
    UpdateMainPanel();
}

void CScreenPriestSpell::TimerAsynchronousUpdate() {
    CScreenFrame::TimerAsynchronousUpdate();
    for (int32_t sparkle = 1; sparkle <= SPARKLES; ++sparkle)
        if (LuaCallFor<bool>("destroyMemorizationSparkle", sparkle).value_or(false))
            uiRemoveFromTemplate(TEMPLATE_SPARKLE, sparkle);
}

void CScreenPriestSpell::OnPortraitLClick(uint32_t portrait) {
    if (!InParty(portrait)) return;
    m_nSelectedCharacter = static_cast<int32_t>(portrait);
    CheckMultiPlayerViewable();
    UpdateMainPanel();
    const CGameSprite* creature = SelectedCharacter();
    if (creature && !CanCastPriestSpells(creature) && CScreenWizSpell::CanCastMageSpells(creature))
        OnLeftPanelButtonClick(LeftPanelButton::MageBook);
}

int32_t CScreenPriestSpell::UpdateCharacterStatus(int32_t objectId) {
    const int32_t portrait = CTavoshEngine::UpdateCharacterStatus(objectId);
    const bool beyondParty = !InParty(static_cast<uint32_t>(m_nSelectedCharacter));
    if (objectId == Game().GetCharacterId(m_nSelectedCharacter) || (beyondParty && objectId == -1)) UpdateMainPanel();
    return portrait;
}
