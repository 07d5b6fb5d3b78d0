#include "world/game/slot_folder.h"

#include "foundation/files.h"
#include "foundation/log.h"

namespace {

// A new folder while it is written, and an old one while it gives way. No slot's name ends so.
constexpr std::string_view NEW_MARK = ".new";
constexpr std::string_view OLD_MARK = ".old";

CString Marked(std::string_view folder, std::string_view mark) { return CString(folder) + mark; }

}  // namespace

bool IsSlotFolderName(std::string_view name) {
    return IsPlainName(name) && !name.ends_with(NEW_MARK) && !name.ends_with(OLD_MARK);
}

bool WriteSlotFolder(std::string_view root, std::string_view name, const std::vector<SlotFile>& files) {
    if (!IsSlotFolderName(name)) return false;
    const CString folder = JoinPath(root, name);
    RecoverSlotFolder(root, name);

    const CString written = Marked(folder, NEW_MARK);
    bool whole = RemovePath(written) && MakeFolder(written);
    for (const auto& [file, bytes] : files) whole = whole && WriteFile(JoinPath(written, file), bytes);
    if (!whole) {
        RemovePath(written);
        return false;
    }

    const CString old = Marked(folder, OLD_MARK);
    const bool replacing = FolderExists(folder);
    // A rename that failed may have been done all the same, only not for sure; it is undone, so that the slot holds
    // what the caller is told. Should that fail as well, the next look at the root puts the old one back.
    if (replacing && !RenamePath(folder, old)) {
        if (!FolderExists(folder) && !RenamePath(old, folder)) Log("The old save %s waits to be put back", old.c_str());
        RemovePath(written);
        return false;
    }
    if (!RenamePath(written, folder)) {
        const bool takenBack = !FolderExists(folder) || RenamePath(folder, written);
        if (replacing && takenBack && !RenamePath(old, folder))
            Log("The old save %s waits to be put back", old.c_str());
        RemovePath(written);
        return false;
    }
    if (replacing && !RemovePath(old)) Log("The old save %s is left beside the new one", old.c_str());
    return true;
}

void RecoverSlotFolder(std::string_view root, std::string_view name) {
    const CString folder = JoinPath(root, name);
    const CString written = Marked(folder, NEW_MARK);
    const CString old = Marked(folder, OLD_MARK);
    const bool hasWritten = FolderExists(written);
    const bool hasOld = FolderExists(old);
    if (!hasWritten && !hasOld) return;

    if (FolderExists(folder)) {
        // The replacement ended, or never began: what is there is whole.
        RemovePath(written);
        RemovePath(old);
    } else if (hasWritten && hasOld) {
        // The old one had given way, so the new one was whole.
        if (RenamePath(written, folder)) RemovePath(old);
    } else if (hasOld) {
        if (!RenamePath(old, folder)) Log("The save %s cannot be put back", old.c_str());
    } else {
        // A new save that was being written when it stopped.
        RemovePath(written);
    }
}

void RecoverSlotFolders(std::string_view root) {
    for (const FileInfo& entry : CFileFind(JoinPath(root, "*"))) {
        if (!entry.isFolder || entry.isLink) continue;
        const std::string_view name = entry.name;
        for (const std::string_view mark : {NEW_MARK, OLD_MARK}) {
            if (name.ends_with(mark) && IsSlotFolderName(name.substr(0, name.size() - mark.size()))) {
                RecoverSlotFolder(root, name.substr(0, name.size() - mark.size()));
            }
        }
    }
}
