#include "app/dropped_packages.h"

#include <algorithm>
#include <set>
#include <span>

#include "foundation/containers.h"
#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/lua.h"
#include "res/mount.h"
#include "res/packages.h"

namespace {

enum class Layout { Files, SaveSlot };

// What a package of each kind installs. The folders of characters, portraits and sounds are read as overrides, so a
// package of those kinds brings only the files that its kind is for, and directly in its folder, as the engine's own
// export packs them: anything else there, a script or a menu above all, would run at the next start as the game's.
enum class Contents { Characters, Portraits, Sounds, Anything, SavedGame };

constexpr std::string_view CHARACTER_FILES[] = {"chr", "bio"};
// As the portrait lists read them.
constexpr std::string_view PORTRAIT_FILES[] = {"bmp"};
constexpr std::string_view SOUND_FILES[] = {"wav"};

struct PackageKind {
    const char* extension;
    const char* folder;
    Contents contents;
    Layout layout = Layout::Files;
};

constexpr PackageKind PACKAGE_KINDS[] = {
    {"tq1character", "home:/characters", Contents::Characters},
    {"tq2character", "home:/characters", Contents::Characters},
    {"tq1portrait", "home:/portraits", Contents::Portraits},
    {"tq2portrait", "home:/portraits", Contents::Portraits},
    {"tq1override", "home:/override", Contents::Anything},
    {"tq2override", "home:/override", Contents::Anything},
    {"ovkoverride", "home:/override", Contents::Anything},
    {"tq1sounds", "home:/sounds", Contents::Sounds},
    {"tq2sounds", "home:/sounds", Contents::Sounds},
    {"tq1save", "home:/save", Contents::SavedGame, Layout::SaveSlot},
    {"tq2save", "home:/save", Contents::SavedGame, Layout::SaveSlot},
    {"ovksave", "home:/save", Contents::SavedGame, Layout::SaveSlot},
    {"tq1mpsave", "home:/mpsave", Contents::SavedGame, Layout::SaveSlot},
    {"tq2mpsave", "home:/mpsave", Contents::SavedGame, Layout::SaveSlot},
    {"tq1qjsave", "home:/qjsave", Contents::SavedGame, Layout::SaveSlot},
    {"tq2qjsave", "home:/qjsave", Contents::SavedGame, Layout::SaveSlot},
    {"tq1mpqjsave", "home:/mpqjsave", Contents::SavedGame, Layout::SaveSlot},
    {"tq2mpqjsave", "home:/mpqjsave", Contents::SavedGame, Layout::SaveSlot},
};

bool IsOneOf(std::span<const std::string_view> extensions, std::string_view path) {
    return path.find('/') == path.npos &&
           std::any_of(extensions.begin(), extensions.end(),
                       [&](std::string_view extension) { return EqualsNoCase(extension, ExtensionOf(path)); });
}

bool Takes(Contents contents, std::string_view path) {
    switch (contents) {
        case Contents::Characters: return IsOneOf(CHARACTER_FILES, path);
        case Contents::Portraits: return IsOneOf(PORTRAIT_FILES, path);
        case Contents::Sounds: return IsOneOf(SOUND_FILES, path);
        case Contents::Anything: return true;
        // A save's folder is read as no resources, but a script or a menu is never installed outside an override.
        case Contents::SavedGame: return !IsRunAsLua(ExtensionOf(path));
    }
    return false;
}

// Far above the numbers that the player's own saves get.
constexpr int32_t FIRST_DROPPED_SLOT = 100'000'000;

CString NewSlotFolder(const char* root, const CString& name) {
    std::set<int32_t> taken;
    for (const FileInfo& slot : CFileFind(JoinPath(root, "*"))) taken.insert(ParseInt(slot.name));
    int32_t number = FIRST_DROPPED_SLOT;
    while (taken.contains(number)) ++number;
    return FormatString("%s/%d-%s", root, number, name.c_str());
}

}  // namespace

bool InstallDroppedPackage(std::string_view path) {
    const CString fileName = FileNameOf(path);
    const PackageKind* kind =
        FindIf(PACKAGE_KINDS, [&](const PackageKind& row) { return EqualsNoCase(row.extension, ExtensionOf(path)); });
    if (!kind || !IsPlainName(fileName)) {
        Log("%s is no package of this game", fileName.c_str());
        return false;
    }

    const CString folder = kind->layout == Layout::SaveSlot ? NewSlotFolder(kind->folder, StemOf(path)) : kind->folder;
    if (!dimmUnzip(path, folder, [&](std::string_view file) { return Takes(kind->contents, file); })) {
        Log("%s could not be installed", fileName.c_str());
        return false;
    }
    if (kind->layout == Layout::Files) dimmScanOverrides();
    Log("Installed %s into %s", fileName.c_str(), folder.c_str());
    return true;
}
