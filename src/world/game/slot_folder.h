// The folders of saved games on disk. A save is never lost: the new folder is written whole beside the old one, and
// takes its name only then. A write that fails, or a process that dies, leaves the old save or the new one, and the
// next look at the root puts back whichever is whole.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "foundation/bytes.h"
#include "foundation/string.h"

using SlotFile = std::pair<CString, Bytes>;  // a file's name in the folder, and its bytes

// Whether a name from outside may be that of a slot folder: one plain component, without the endings that the
// replacing gives its folders.
bool IsSlotFolderName(std::string_view name);

// The files as the folder `root`/`name`, in place of any that was there. False, with the old folder as it was, on
// any failure.
[[nodiscard]] bool WriteSlotFolder(std::string_view root, std::string_view name, const std::vector<SlotFile>& files);

// Completes or undoes a replacement of that folder that was cut short.
void RecoverSlotFolder(std::string_view root, std::string_view name);
// The same for every folder of the root.
void RecoverSlotFolders(std::string_view root);
