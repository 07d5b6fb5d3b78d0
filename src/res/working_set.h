// The working set, which is every resource that the running game has changed, and the save archive that carries it.
#pragma once

#include <optional>

#include "foundation/bytes.h"
#include "res/res_ref.h"

class CRes;

struct SavedResource {
    CResRef name;
    int type = 0;
    Bytes bytes;
};

// The resources of a save archive, for a game that is only looked into. Nothing when the archive is broken.
std::optional<std::vector<SavedResource>> ReadSaveArchive(ByteSpan archive);

// The working set as a save archive. The game file is saved beside the archive, and so is left out.
Bytes dimmCompressResources();

// Adds the archive's resources to the working set: all of them, or none when it is broken.
[[nodiscard]] bool dimmUncompressResources(ByteSpan archive);
// The same for an archive that has been read already.
void dimmAddToWorkingSet(std::vector<SavedResource> resources);

// Each of its resources goes back to what the installation has under that name, if anything.
void dimmClearWorkingSet();

// The same for the random maze alone, so that the next one is built afresh.
void dimmRemoveVodiruFiles();

// The resource goes back to what the installation has under its name, so that no save carries it.
void dimmRemoveFromWorkingSet(CRes* res);
