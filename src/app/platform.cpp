#include "app/platform.h"

#include <cstdlib>
#include <memory>

#include <unistd.h>

#include "app/steam.h"
#include "app/tavosh_mivrel.h"
#include "foundation/files.h"
#include "res/mount.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

CSteam& Steam() { return g_pTavoshMivrel->GetSteam(); }

}  // namespace

CString CPlatform::GetDataFolder() {
    const std::unique_ptr<char, decltype(&std::free)> folder(getcwd(nullptr, 0), std::free);
    return folder ? folder.get() : ".";
}

std::optional<CString> CPlatform::GetWritableFolder(std::string_view gameName) {
    const CString home = std::getenv("HOME");
    if (home.IsEmpty()) return std::nullopt;
    return home + "/.local/share/" + gameName;
}

CString CPlatform::GetDefaultLanguage() {
    const CString setting = std::getenv("LANG");
    const std::string_view language = setting.View().substr(0, setting.View().find('.'));
    return language.empty() ? FALLBACK_LANGUAGE : language;
}

bool CPlatform::MakeDir(std::string_view path) { return MakeFolder(path); }

bool CPlatform::IsPlatformServiceConnected() { return Steam().IsConnected(); }

void CPlatform::UpdateAchievement(std::string_view variableName) {
    if (!IsPlatformServiceConnected() || !HasGameObject()) return;
    const C2DArray& table = Rules().Table(CRuleTables::ACHIEVEMENTS);
    const CString& id = table.GetAt(GetAchievementName(), variableName);
    if (table.FindRow(variableName) != C2DArray::NOT_FOUND && !id.IsEmpty() && id != "NONE") Steam().SetAchievement(id);
}

void CPlatform::ResetAchievements() { Steam().ResetAchievements(); }

void CPlatform::CloudLoad() { Steam().CloudLoad(); }
int CPlatform::CloudLoadState() { return Steam().IsCloudLoaded() ? CLOUD_READY : CLOUD_FAILED; }
bool CPlatform::CloudSave(std::string_view fileName) { return Steam().CloudSave(fileName); }
bool CPlatform::CloudDelete(std::string_view fileName) { return Steam().CloudDelete(fileName); }
