// The record's export panel: the character files there are, and the name that the member is written under, asked
// about first when a file of that name is there already.
#include <algorithm>

#include "foundation/lua.h"
#include "screens/character/character_screen.h"
#include "screens/character/export_name.h"
#include "ui/menu_stack.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr const char* MENU_EXPORT = "CHARACTER_EXPORT";
constexpr const char* EXPORT_NAME = "characterExportCharacterEdit";
// Whether to write over the file of that name.
constexpr uint32_t STRREF_OVERWRITE_QUESTION = 0xF00000 + 923;

// What the panel's edit box holds, as its script reads it.
CString TypedExportName() {
    LuaStackGuard guard;
    if (!LuaLoad(g_lua, "return characterExportCharacterEdit", "=export") || !LuaProtectedCall(g_lua, 0, 1)) return {};
    return LuaIsNil(g_lua, -1) ? CString() : LuaTo<CString>(g_lua, -1);
}

}  // namespace

void CScreenCharacter::OnExportButtonClick() {
    const CGameSprite* creature = SelectedCreature();
    if (!creature) return;
    const CStringList files = Game().GetImportCharacters();
    m_pCharacters = std::make_unique<std::vector<CString>>(files.begin(), files.end());
    m_nCharacterIndex = -1;
    LuaTable list = LuaTable::NewGlobal("list_GUIREC_13_0");
    for (const CString& name : *m_pCharacters) list.Append(name);
    LuaSetGlobal(EXPORT_NAME, "");
    const bool exportable = (creature->m_baseStats.m_flags & CCreatureFileHeader::FLAG_PLAYER_CHARACTER) != 0;
    if (!Game().m_campaign.m_hostRuleFlag && m_bModifiable && exportable) uiPush(MENU_EXPORT);
}

void CScreenCharacter::OnCharacterItemSelect(int32_t index) {
    if (!SelectedCreature()) return;
    // A row that the list does not have chooses nothing.
    if (!m_pCharacters || index < 0 || index >= std::ssize(*m_pCharacters)) index = -1;
    if (index == m_nCharacterIndex) return;
    m_nCharacterIndex = index;
    if (index != -1) LuaSetGlobal(EXPORT_NAME, (*m_pCharacters)[index]);
}

void CScreenCharacter::ExportFromPanel(CGameSprite& creature) {
    const CString name = MakeExportName(TypedExportName().View());
    const bool taken = m_pCharacters && std::ranges::any_of(*m_pCharacters, [&](const CString& file) {
                           return EqualsNoCase(file.View(), name.View());
                       });
    m_sExportName = name;
    if (!taken) {
        ExportUnderWaitingName(creature);
        return;
    }
    m_nErrorState = ERROR_OVERWRITE_EXPORT;
    AskYesNo(STRREF_OVERWRITE_QUESTION, "'OVERWRITE_BUTTON'", "'CANCEL_BUTTON'");
}
