#include "world/game/import_game.h"

#include <algorithm>

#include "foundation/files.h"
#include "foundation/log.h"
#include "res/tlk_table.h"
#include "world/creature/file/creature_file.h"
#include "world/creature/sprite.h"
#include "world/game/character_file.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/save_files.h"
#include "world/rules/variable_hash.h"

namespace {

// Of a creature file's flags: the player made it, and may take it elsewhere.
constexpr uint32_t FLAG_EXPORTABLE = 0x800;

struct Identity {
    CString name;
    bool exportable = false;
};

std::optional<Identity> IdentityOf(const SavedCreature& saved) {
    CreatureFileLayout layout;
    if (!layout.Read(saved.file)) return std::nullopt;
    const uint32_t strref = layout.header.m_name;
    const CString name = strref == UINT32_MAX ? CString(saved.record.name.View()) : TalkTable().FetchText(strref);
    return Identity{name, (layout.header.m_flags & FLAG_EXPORTABLE) != 0};
}

int32_t Make(const SavedCreature& saved) {
    const auto facing = static_cast<int16_t>(saved.record.facing & 0xFFFF);
    CGameSprite* creature = CGameSprite::Create(saved.file, {}, facing, true, CString(saved.record.name.View()));
    if (!creature) {
        Log("A creature of the saved game cannot be made");
        return NO_OBJECT;
    }
    CSavedGamePartyCreature record = saved.record;
    creature->Unmarshal(record, false, false);
    // It stood in an area of the other game.
    creature->m_presence.m_savedAreaName = {};
    creature->m_timedEffectList.RemoveAllEffectsIgnoreMoreThenPermanent(creature, {});
    return creature->GetId();
}

}  // namespace

bool CImportGame::LoadGame(const CString& folder) {
    m_game.reset();
    const CStringList importable = Game().GetImportableSaveGames();
    if (std::find(importable.begin(), importable.end(), folder) == importable.end()) {
        Log("%s is no saved game to import from", folder.c_str());
        return false;
    }
    const std::optional<Bytes> file = ReadFile(JoinPath(folder, SaveFiles::GAME));
    if (file) m_game = ReadGameFile(*file);
    if (!m_game) Log("The saved game %s cannot be imported from", folder.c_str());
    return m_game.has_value();
}

int CImportGame::GetVersion() const { return m_game ? VersionNumber(m_game->header.version.View()) : 0; }

std::optional<CStringList> CImportGame::GetImportableCharacters(bool wholeParty) const {
    if (!m_game) return std::nullopt;
    CStringList names;
    for (const SavedCreature& member : m_game->party) {
        const std::optional<Identity> identity = IdentityOf(member);
        if (identity && (wholeParty || identity->exportable)) names.push_back(identity->name);
    }
    if (names.empty()) return std::nullopt;
    return names;
}

int32_t CImportGame::GetCharacterAtIndex(int index) const {
    if (!m_game || index < 0 || index >= GetNumCharacters()) return NO_OBJECT;
    return Make(m_game->party[index]);
}

int32_t CImportGame::GetNPCAtIndex(int index) const {
    if (!m_game || index < 0 || index >= GetNumNPCs()) return NO_OBJECT;
    return Make(m_game->globals[index]);
}

int32_t CImportGame::GetCharacter(const CString& name) const {
    if (!m_game) return NO_OBJECT;
    for (const SavedCreature& member : m_game->party) {
        const std::optional<Identity> identity = IdentityOf(member);
        if (identity && identity->exportable && identity->name == name) return Make(member);
    }
    return NO_OBJECT;
}

void CImportGame::CopyGlobals(CZorGame& game, bool all) const {
    if (!m_game) return;
    CVariableHash& variables = game.GetVariables();
    for (CVariable variable : m_game->variables) {
        if (all || variables.FindKey(variable.m_szName.View())) variables.AddKey(variable);
    }
}
