#include "screens/ingame/journal_screen.h"

#include <lua.hpp>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "screens/view/cursor.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/variable.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr const char* INIT_QUESTS = "initQuests()";
constexpr const char* ON_SET_GLOBAL = "onSetGlobal";
constexpr const char* BULK_PASS = "initializedSpeedy";

}  // namespace

CScreenJournal::CScreenJournal() : CScreenFrame(Screen::Journal) {}

void CScreenJournal::ForceQuestListUpdate() {
    const std::vector<CVariable> globals = Game().GetVariables().Marshal();
    {
        const LuaStackGuard guard;
        // Its failure is the scripts' own affair: they rebuild what they can from the globals.
        if (luaL_loadstring(g_lua, INIT_QUESTS) == LUA_OK) lua_pcall(g_lua, 0, LUA_MULTRET, 0);
    }
    LuaSetGlobal(BULK_PASS, true);
    for (const CVariable& global : globals) {
        const LuaStackGuard guard;
        // Protected: an error of the scripts raised here, with nothing around the call to catch it, would end the
        // program. It is logged, and the rest are still told.
        if (LuaPushFunction(g_lua, ON_SET_GLOBAL)) {
            LuaPush(g_lua, global.m_szName.View());
            LuaPush(g_lua, global.m_nValue);
            LuaProtectedCall(g_lua, 2, 0);
        }
    }
    LuaSetGlobal(BULK_PASS, false);
}

void CScreenJournal::CheckBeastSpecialCases() {
    if (!IsCampaignMode() || !g_OVK) return;
    CGameSprite* protagonist = FindObject<CGameSprite>(Game().GetProtagonist());
    if (!protagonist) return;
    const CVariable* known = protagonist->GetVariableReference("GLOBAL", "KNOW_LADY");
    if (known && known->m_nValue > 0) g_OVK->SetBestiaryKnown(BEAST_LADY);
}

void CScreenJournal::EnableMainPanel(bool enable) {
    if (enable) PlayGUISound(CResRef(RESREF_SOUND_WINDOWCLOSE));
}

void CScreenJournal::EngineActivated() {
    PauseWorld();
    UpdateCursorShape(CZorCursor::CURSOR_ARROW);
    g_pTavoshMivrel->GetObjectCursor()->SetCursor(CZorCursor::CURSOR_ARROW, false);
    CheckBeastSpecialCases();
    CScreenWorld* world = g_pTavoshMivrel->GetEngineWorld();
    CGameSprite* protagonist = FindObject<CGameSprite>(Game().GetProtagonist());
    if (world && protagonist) world->SetDialogTokens(protagonist);
    ForceQuestListUpdate();
    uiPush(Menu());
}

void CScreenJournal::EngineDeactivated() {
    ResumeWorld();
    uiKillCapture();
    uiPop(Menu());
}

void CScreenJournal::OnPortraitLClick(uint32_t portrait) {
    if (InParty(portrait)) m_nSelectedCharacter = static_cast<int32_t>(portrait);
}
