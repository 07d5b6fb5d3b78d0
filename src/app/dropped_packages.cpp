#include "app/dropped_packages.h"

#include <set>

#include "foundation/containers.h"
#include "foundation/files.h"
#include "foundation/log.h"
#include "res/mount.h"
#include "res/packages.h"

namespace {

enum class Layout { Files, SaveSlot };

struct PackageKind {
    const char* extension;
    const char* folder;
    Layout layout = Layout::Files;
};

constexpr PackageKind PACKAGE_KINDS[] = {
    {"tq1character", "home:/characters"},
    {"tq2character", "home:/characters"},
    {"tq1portrait", "home:/portraits"},
    {"tq2portrait", "home:/portraits"},
    {"tq1override", "home:/override"},
    {"tq2override", "home:/override"},
    {"ovkoverride", "home:/override"},
    {"tq1sounds", "home:/sounds"},
    {"tq2sounds", "home:/sounds"},
    {"tq1save", "home:/save", Layout::SaveSlot},
    {"tq2save", "home:/save", Layout::SaveSlot},
    {"ovksave", "home:/save", Layout::SaveSlot},
    {"tq1mpsave", "home:/mpsave", Layout::SaveSlot},
    {"tq2mpsave", "home:/mpsave", Layout::SaveSlot},
    {"tq1qjsave", "home:/qjsave", Layout::SaveSlot},
    {"tq2qjsave", "home:/qjsave", Layout::SaveSlot},
    {"tq1mpqjsave", "home:/mpqjsave", Layout::SaveSlot},
    {"tq2mpqjsave", "home:/mpqjsave", Layout::SaveSlot},
};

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
    if (!dimmUnzip(path, folder)) {
        Log("%s could not be installed", fileName.c_str());
        return false;
    }
    if (kind->layout == Layout::Files) dimmScanOverrides();
    Log("Installed %s into %s", fileName.c_str(), folder.c_str());
    return true;
}
