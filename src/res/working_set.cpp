#include "res/working_set.h"

#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/lua.h"
#include "foundation/util.h"
#include "res/dimm.h"
#include "res/resource_manager.h"

namespace {

constexpr std::string_view SIGNATURE = "SAV V1.0";
constexpr int PACKING_LEVEL = 9;

// Far above any real game, and within what a 32-bit process can hold.
constexpr uint64_t LARGEST_WORKING_SET = 1 << 30;

bool IsResourceFileName(std::string_view name) {
    return IsPlainName(name) && !StemOf(name).empty() && chExtToType(ExtensionOf(name)) != RES_NONE;
}

std::nullopt_t Refuse(const char* reason) {
    Log("The save archive is damaged: %s", reason);
    return std::nullopt;
}

bool IsPartOfMaze(const CRes& res) {
    if (res.GetType() == RES_MAZE) return true;
    return res.GetType() == RES_ARE && res.GetResRef().View().starts_with("AR13") && res.GetResRef() != "AR13FD";
}

}  // namespace

std::optional<std::vector<SavedResource>> ReadSaveArchive(ByteSpan archive) {
    ByteReader reader(archive);
    if (!EqualsNoCase(reader.ReadText(SIGNATURE.size()), SIGNATURE)) return Refuse("it has the wrong signature");

    std::vector<SavedResource> resources;
    uint64_t total = 0;
    while (!reader.AtEnd()) {
        std::string_view name = reader.ReadText(reader.Read<uint32_t>());
        name = name.substr(0, name.find('\0'));
        const auto size = reader.Read<uint32_t>();
        const ByteSpan packed = reader.ReadBytes(reader.Read<uint32_t>());
        if (!reader.Ok()) return Refuse("it is cut short");
        if (!IsResourceFileName(name)) return Refuse("an entry is not named like a resource");
        if ((total += size) > LARGEST_WORKING_SET) return Refuse("it is too large");

        int error = 0;
        auto bytes = CUtil::Uncompress(packed, size, &error);
        if (!bytes) {
            Log("Uncompress in load game failed.  Error code %d.\n"
                "Please report this error and look at tavosh.log file, too!",
                error);
            return std::nullopt;
        }
        resources.push_back({StemOf(name), chExtToType(ExtensionOf(name)), std::move(*bytes)});
    }
    return resources;
}

Bytes dimmCompressResources() {
    ByteWriter writer;
    writer.WriteText(SIGNATURE);
    for (const CRes* res : ResourceManager::Get().WorkingSet()) {
        if (res->GetType() == RES_GAM) continue;
        // A peer can send a resource under any name, and one bad name would cost the whole game when it is loaded.
        const CString name = res->GetFileName();
        if (!IsResourceFileName(name)) {
            Log("\"%s\" is left out of the saved game", name.c_str());
            continue;
        }
        const Bytes packed = CUtil::Compress(res->GetBytes(), PACKING_LEVEL);
        writer(static_cast<uint32_t>(name.GetLength() + 1), name, '\0');
        writer(res->GetDataSize(), static_cast<uint32_t>(packed.size()));
        writer.WriteBytes(packed);
    }
    return writer.Take();
}

bool dimmUncompressResources(ByteSpan archive) {
    auto resources = ReadSaveArchive(archive);
    if (!resources) return false;
    dimmAddToWorkingSet(std::move(*resources));
    return true;
}

void dimmAddToWorkingSet(std::vector<SavedResource> resources) {
    for (SavedResource& resource : resources) {
        // The engine never saves a script or a menu; one in a save from elsewhere would run with the engine's reach.
        if (IsRunAsLua(chTypeToExt(resource.type))) {
            Log("The saved game's %s.%s is left out: the game never saves one", resource.name.GetResRefStr().c_str(),
                chTypeToExt(resource.type));
            continue;
        }
        dimmServiceFromMemory(dimmGetResObject(resource.name, resource.type, true), std::move(resource.bytes), true);
    }
}

void dimmClearWorkingSet() {
    for (CRes* res : ResourceManager::Get().WorkingSet()) ResourceManager::Evict(*res);
}

void dimmRemoveFromWorkingSet(CRes* res) {
    if (res) ResourceManager::Evict(*res);
}

void dimmRemoveVodiruFiles() {
    for (CRes* res : ResourceManager::Get().WorkingSet()) {
        if (IsPartOfMaze(*res)) ResourceManager::Evict(*res);
    }
    dimmScanOverrides();
}
