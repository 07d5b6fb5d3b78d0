// Folders as zip files and back: dropped packages, exported characters, mods and the cloud copies of saved games.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/string.h"

// Packs what the folder holds, at any depth, with `prefix` before each entry's name. Links are left out.
[[nodiscard]] bool dimmZipDirectory(std::string_view folder, std::string_view zipPath, std::string_view prefix = {});

// Packs the files under their names alone.
[[nodiscard]] bool dimmZipFiles(const std::vector<CString>& paths, std::string_view zipPath);

// Which of an archive's files, by their paths in it, are to be unpacked; the others are logged and left out.
using UnpackedFiles = std::function<bool(std::string_view path)>;

// Unpacks into the folder, making it if need be. Nothing is written when the archive is broken, or when one of its
// entries is a link or would land outside the folder.
[[nodiscard]] bool dimmUnzip(std::string_view zipPath, std::string_view folder, const UnpackedFiles& takes = {});

// The folders below "home:/" that hold saved games: the engine's own and those that the campaigns' table names.
std::vector<CString> dimmSaveRoots();

// Makes "home:/cloudsave/ROOT_SLOT.cloud" of the saved game in "home:/ROOT/SLOT". The time stamp goes beside the copy,
// in "ROOT_SLOT.meta", and into the slot. Gives the path of the copy, or nothing on failure.
CString dimmCopyToCloud(std::string_view root, std::string_view slot, uint64_t timeStamp);

// Restores saved games from those copies. One that is newer than a game already there is put beside it.
void dimmCopyFromCloud();

// Paths by the names under which the game's screens know them.
CString dimmResolveFileName(std::string_view path);
bool dimmCreatePath(std::string_view path);
// Leaves the folder and its sub-folders.
bool dimmDirectoryRemoveFiles(std::string_view folder);
