// CLUAConsole: script actions typed in, scripts written out, every dialogue file loaded once, and the platform's
// Workshop and achievements.
#include "app/platform.h"
#include "app/steam.h"
#include "app/tavosh_mivrel.h"
#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/lua.h"
#include "lua/console.h"
#include "res/dimm.h"
#include "res/packages.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/dialog/dialog_sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/script.h"
#include "world/script/script_file.h"

namespace {

constexpr uint32_t ERROR_COLOR = 0xD7C8A0;
constexpr int32_t DEBUG_CATEGORY = 128;
constexpr int32_t TEXT_DURATION = 52;
// The seven levels from the override script down to the default one: there is no level 3, and an area's holder keeps
// its area's own script at the default level.
constexpr CGameAIBase::ScriptLevel WRITTEN_SCRIPTS[] = {
    CGameAIBase::SCRIPT_LEVEL_OVERRIDE, CGameAIBase::SCRIPT_LEVEL_AREA, CGameAIBase::SCRIPT_LEVEL_SPECIFICS,
    CGameAIBase::SCRIPT_LEVEL_CLASS,    CGameAIBase::SCRIPT_LEVEL_RACE, CGameAIBase::SCRIPT_LEVEL_GENERAL,
    CGameAIBase::SCRIPT_LEVEL_DEFAULT,
};

CGameAIBase* AreaScript() {
    const CGameArea* area = Game().GetVisibleArea();
    return area ? FindObject<CGameAIBase>(area->m_nAIId) : nullptr;
}

void WriteScripts(const CString& folder, CGameAIBase& owner) {
    for (const CGameAIBase::ScriptLevel level : WRITTEN_SCRIPTS) {
        if (const CAIScript* script = owner.m_pScripts[level].get()) script->WriteToDisk(folder, &owner);
    }
}

}  // namespace

// What a script's call is charged for each folder that it has the engine write or pack, done or refused, as so many
// instructions: each takes milliseconds at the disk, and a loop of them would hold the game for hours and fill the
// writable folder with folders.
constexpr uint64_t INSTRUCTIONS_A_FOLDER = 1'000'000;

void CLUAConsole::WriteScript(const CString& folder, int32_t position) {
    LuaChargeCallForEngineWork(INSTRUCTIONS_A_FOLDER);
    // Any folder at all would be made and filled, anywhere the program may write: the script names it, so it is one
    // that scripts may write.
    const CString written = LuaGameFilePath(folder.View(), ScriptAccess::Write);
    if (written.IsEmpty() || !MakeFolder(written.View())) {
        Log("Scripts cannot be written into %s", folder.c_str());
        return;
    }
    if (auto* creature = FindObject<CGameSprite>(ConsoleTarget(position))) {
        WriteScripts(written, *creature);
        ConsoleLine("Wrote Sprite Scripts: " + creature->m_resRef.GetResRefStr());
        return;
    }
    CGameAIBase* holder = AreaScript();
    if (!holder) return;
    WriteScripts(written, *holder);
    ConsoleLine("Wrote Area Scripts: " + Game().GetVisibleArea()->m_resRef.GetResRefStr());
}

void CLUAConsole::Eval(const CString& actions, int32_t position) {
    Log("eval: %s\n", actions.c_str());
    CAIScriptFile compiler;
    compiler.ParseResponseString(actions.View());
    if (!compiler.m_sErrors.IsEmpty()) {
        WorldScreen().DisplayText("Action Errors:", compiler.m_sErrors, ERROR_COLOR, ERROR_COLOR, -1, 0, 0, false,
                                  DEBUG_CATEGORY, NO_OBJECT, false, TEXT_DURATION);
        return;
    }
    if (!compiler.m_pResponse) return;
    auto* target = FindObject<CGameAIBase>(ConsoleTarget(position));
    if (!target) target = AreaScript();
    if (!target) return;
    for (const CAIAction& action : compiler.m_pResponse->m_actionList) target->InsertAction(action);
}

void CLUAConsole::TestAllDialog() {
    const CGameArea* area = Game().GetVisibleArea();
    const CGameObject* under = area ? FindObject(area->m_input.m_idUnderPointer) : nullptr;
    if (!under) return;
    const int32_t id = under->GetId();
    CGameDialogSprite dialog;
    dialog.ClearMarshal();
    for (const CString& name : dimmGetAllOfType(RES_DLG)) {
        ConsoleLine(name);
        dialog.Load(CResRef(name), id, id, false);
    }
    dialog.ClearMarshal();
}

namespace {

bool IsWithin(const CString& path, const CString& folder) {
    return !path.IsEmpty() && !folder.IsEmpty() &&
           (EqualsNoCase(path, folder) || StartsWithNoCase(path, JoinPath(folder, "").View()));
}

// A folder that holds the writable one would pack what scripts may not read (the guarded options, the lobby's log)
// and the staging folder itself, so that each packing held the one before and doubled it.
bool MayBePublished(const CString& folder) {
    const CString real = RealLocation(folder.View());
    return !IsWithin(RealLocation("home:"), real) && !IsWithin(real, RealLocation(CSteam::STAGING_FOLDER));
}

}  // namespace

// The name becomes a file name, so it must be one; and a mod that could not be packed is not published. The folder is
// one that scripts may read, and the archive goes where they can neither write nor read it back as a resource.
void CLUAConsole::WorkshopUpload(const CString& name, const CString& folder) {
    LuaChargeCallForEngineWork(INSTRUCTIONS_A_FOLDER);
    if (!IsPlainName(name.View())) {
        Log("A mod's name is no file name: %s", name.c_str());
        return;
    }
    const CString packed = LuaGameFilePath(folder.View());
    if (packed.IsEmpty() || !MayBePublished(packed)) {
        Log("A mod's folder is none of the game's: %s", folder.c_str());
        return;
    }
    // Only one mod is published at a time: the one staged before is done with.
    RemovePath(CSteam::STAGING_FOLDER);
    CPlatform::MakeDir(CSteam::STAGING_FOLDER);
    if (!dimmZipDirectory(packed.View(), JoinPath(CSteam::STAGING_FOLDER, name + ".mod"))) {
        Log("Mod upload failed.");
        return;
    }
    g_pTavoshMivrel->GetSteam().UGCPublish(name.View());
}

void CLUAConsole::ResetAchievements() { CPlatform::ResetAchievements(); }
