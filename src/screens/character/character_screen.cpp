// The record screen as an engine: whom it shows, what the local player may do with that character, the keys, and the
// pause that it holds over a single-player game.
#include "screens/character/character_screen.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <span>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "net/host/host_messages.h"
#include "screens/view/cursor.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/multiplayer_settings.h"

namespace {

constexpr const char* MENU_CHARACTER = "CHARACTER";
// The menus under which the record is shown outside a running game.
constexpr const char* MENUS_OUTSIDE_THE_GAME[] = {"IMPORTPARTY", "CHARGEN", "MULTIPLAYER"};

// The question whether to go on choosing the spells that a level-up left.
constexpr uint32_t STRREF_RESUME_SPELL_PICKING = 0xF00000 + 930;
// Ctrl and these keys page through the level-up's spells, and switch the outlines of text on and off.
constexpr int32_t KEY_SPELLS_FORWARD = '7';
constexpr int32_t KEY_SPELLS_BACK = '6';
constexpr int32_t KEY_TEXT_OUTLINES = '8';
constexpr int32_t SPELL_PAGE = 36;

bool HasPendingSpellChoices(const CGameSprite& creature) {
    return std::ranges::any_of(creature.m_levelUp.pendingSpellChoices, [](uint8_t count) { return count != 0; });
}

}  // namespace

CScreenCharacter::CScreenCharacter() : CScreenFrame(Screen::Character) {}

CScreenCharacter::~CScreenCharacter() = default;

CGameSprite* CScreenCharacter::SelectedCreature() const {
    return FindObject<CGameSprite>(Game().GetCharacterId(m_nSelectedCharacter));
}

// ---- Life

void CScreenCharacter::EngineActivated() {
    const bool campaign = IsCampaignMode();
    m_headingFont.SetResRef(campaign ? "BOOKMANI" : "REALMS");
    m_textFont.SetResRef(campaign ? "BOOKMANI" : "STONESML");
    m_toolFont.SetResRef(campaign ? "BOOKMANI" : "TOOLFONT");
    CheckMultiPlayerViewableModifyable();
    if (!m_bLeavingForLevelUp) PauseWorld();
    m_bLeavingForLevelUp = false;
    UpdateCursorShape(CZorCursor::CURSOR_ARROW);
    g_pTavoshMivrel->GetObjectCursor()->SetCursor(CZorCursor::CURSOR_ARROW, false);
    uiPush(MENU_CHARACTER);

    const CGameSprite* creature = SelectedCreature();
    if (creature && HasPendingSpellChoices(*creature)) {
        m_nErrorState = ERROR_RESUME_SPELL_PICKING;
        AskYesNo(STRREF_RESUME_SPELL_PICKING, "'YES_BUTTON'", "'NO_BUTTON'");
    }
}

void CScreenCharacter::EngineDeactivated() {
    uiKillCapture();
    if (!m_bLeavingForLevelUp) ResumeWorld();
    uiPop(MENU_CHARACTER);
}

void CScreenCharacter::EngineGameInit() {
    m_nSelectedCharacter = 0;
    m_pScripts.reset();
    m_pCharacters.reset();
    m_pSounds.reset();
    m_nScriptIndex = -1;
    m_levelUpSpells.clear();
    m_nSpellOffset = 0;
    m_nPendingSpellLevel = 0;
}

void CScreenCharacter::EngineGameUninit() { m_levelUpSpells.clear(); }

// The world stands still here: only the portraits of the party go on moving.
void CScreenCharacter::TimerAsynchronousUpdate() {
    UpdateCursorShape(CZorCursor::CURSOR_ARROW);
    g_pTavoshMivrel->GetObjectCursor()->CursorUpdate();
    for (const int32_t id : std::vector(Game().m_party.members)) {
        if (auto* member = FindObject<CGameSprite>(id); member && member->DoAIUpdate(true, UpdateCounter()))
            member->UpdatePortraitOVK();
    }
}

// ---- Keys

void CScreenCharacter::OnKeyDown(int count) {
    for (const int32_t code :
         std::span(GetVirtualKeysFlags(), static_cast<size_t>(std::clamp(count, 0, GetNumVirtualKeys())))) {
        if (m_bCtrlKey) {
            if (!SelectedCreature()) return;
            if (!OnCtrlKey(code)) continue;
        }
        // Escape leaves, and still counts as the key that it is bound to.
        if (code == SDLK_ESCAPE) SelectEngine(g_pTavoshMivrel->GetEngineWorld());
        if (code == SDLK_PRINTSCREEN) {
            TakeScreenshot();
            continue;
        }
        RunKeyBinding(code);
    }
}

bool CScreenCharacter::OnCtrlKey(int32_t keyCode) {
    switch (keyCode) {
        case KEY_SPELLS_FORWARD: SetSpellOffset(m_nSpellOffset + SPELL_PAGE); return true;
        case KEY_SPELLS_BACK: SetSpellOffset(m_nSpellOffset - SPELL_PAGE); return true;
        case KEY_TEXT_OUTLINES:
            g_pTavoshMivrel->m_bFontRectOutline = !g_pTavoshMivrel->m_bFontRectOutline;
            return false;
        default: return true;
    }
}

void CScreenCharacter::SetSpellOffset(int32_t offset) {
    if (!SelectedCreature() || offset < 0 || offset >= std::ssize(m_levelUpSpells)) return;
    m_nSpellOffset = offset;
}

// ---- Whom it shows

void CScreenCharacter::OnPortraitLClick(uint32_t portrait) {
    if (!InParty(portrait)) portrait = 0;
    m_nSelectedCharacter = static_cast<int32_t>(portrait);
    if (InSession()) {
        const int16_t slot = Game().GetCharacterSlotFromId(Game().GetCharacterId(m_nSelectedCharacter));
        if (slot >= 0) HostMessages().UpdateDemandCharacters(false, slot, 0, false);
    }
    CheckMultiPlayerViewableModifyable();
    UpdateCursorShape(CZorCursor::CURSOR_ARROW);
    UpdateMainPanel();
}

int32_t CScreenCharacter::UpdateCharacterStatus(int32_t objectId) {
    const int32_t portrait = CTavoshEngine::UpdateCharacterStatus(objectId);
    if (Game().m_lifecycle.initialized && objectId == Game().GetCharacterId(m_nSelectedCharacter)) UpdateMainPanel();
    return portrait;
}

void CScreenCharacter::UpdateMainPanel(int32_t /*unused*/) {
    CGameSprite* creature = SelectedCreature();
    LuaSetGlobal("currentID", creature ? creature->GetId() : NO_OBJECT);
    if (!creature) return;
    creature->UpdateLuaStats();
    LuaCall("updateAttrTable");
}

void CScreenCharacter::CheckMultiPlayerViewableModifyable() {
    m_bViewable = m_bModifiable = false;
    const CGameSprite* creature = SelectedCreature();
    if (!creature) return;
    m_bViewable = true;
    m_bModifiable = creature->Orderable(false);
    if (!InSession() || creature->GetRemoteId().playerId == LocalPlayerId()) return;
    // Another player's character.
    const CGamePermission& permissions = Game().GetLocalPermissions();
    const bool allowed = permissions.GetSinglePermission(CGamePermission::LEADER) ||
                         permissions.GetSinglePermission(CGamePermission::CHAR_RECORDS) || IsSessionHost();
    m_bViewable = allowed && !Game().m_campaign.m_hostRuleFlag;
}

bool CScreenCharacter::IsInGame() const {
    return std::ranges::none_of(MENUS_OUTSIDE_THE_GAME, [](const char* menu) { return uiIsMenuOnStack(menu); });
}

// ---- The rest button

void CScreenCharacter::OnRestButtonClick() {
    if (!SelectedCreature()) return;
    uint32_t reason = 0;
    if (!Game().CanRestParty(reason, 0)) {
        LuaCall("popupInfo", reason);
        return;
    }
    if (Options().m_bOverConfirmEverything) {
        m_nErrorState = ERROR_REST;
        AskYesNo(STRREF_REST_QUESTION, "'REST_BUTTON'", "'CANCEL_BUTTON'");
        return;
    }
    RestTheParty();
}

void CScreenCharacter::AskYesNo(uint32_t question, const char* yes, const char* no) {
    LuaRun(FormatString("popup2Button(%d,%s,%s,%s,%s)", static_cast<int>(question), yes,
                        "function() characterScreen:OnErrorButtonClick(0) end", no,
                        "function() characterScreen:OnErrorButtonClick(1) end")
               .View());
}
