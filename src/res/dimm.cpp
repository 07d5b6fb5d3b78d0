#include "res/dimm.h"

#include "foundation/log.h"
#include "res/resource_manager.h"

namespace {

// Filled before main, in no particular order.
std::unordered_map<int, ResFactory>& Factories() {
    static std::unordered_map<int, ResFactory> factories;
    return factories;
}

}  // namespace

bool dimmRegisterClass(int type, ResFactory factory) {
    const ResFactory registered = Factories().emplace(type, factory).first->second;
    if (registered != factory) Log("Two classes claim the resources of type %d", type);
    ENGINE_ASSERT(registered == factory);
    return true;
}

// Never destroyed: by the time statics go, the devices that textures and sounds belong to have gone.
ResourceManager& ResourceManager::Get() {
    static ResourceManager& manager = *new ResourceManager;
    return manager;
}

bool ResourceManager::IsPresent(const ResourceEntry& entry) {
    return entry.IsOnDisk() || (entry.object && entry.object->m_origin != CRes::Origin::Disk);
}

ResourceEntry* ResourceManager::FindPresent(const CResRef& name, int type) {
    ResourceEntry* entry = m_index.Find(name, type);
    return entry && name.IsValid() && IsPresent(*entry) ? entry : nullptr;
}

bool ResourceManager::Exists(const CResRef& name, int type) {
    return name.IsValid() && (m_index.IsInBif(name, type) || FindPresent(name, type));
}

CRes* ResourceManager::GetObject(const CResRef& name, int type, bool create) {
    // A peer can name any type, but a type has only 16 bits.
    if (!std::in_range<uint16_t>(type)) return nullptr;
    ResourceEntry* entry = create ? &m_index.FindOrAdd(name, type) : FindPresent(name, type);
    if (!entry) return nullptr;
    if (!entry->object) {
        const ResFactory* factory = FindValue(Factories(), type);
        entry->object = factory ? (*factory)() : dimmMakeRes<CRes>();
        entry->object->m_name = entry->name;
        entry->object->m_type = type;
    }
    return entry->object.get();
}

std::vector<CResRef> ResourceManager::NamesOfType(int type) {
    std::vector<CResRef> names;
    for (const ResourceEntry& entry : m_index) {
        if (entry.type == type && entry.name.IsValid() && IsPresent(entry)) names.push_back(entry.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// An object that a holder has kept beyond a Reset has no entry, even if its name is known again.
ResourceEntry* ResourceManager::EntryOf(const CRes& res) {
    ResourceEntry* entry = m_index.Find(res.m_name, res.m_type);
    return entry && entry->object.get() == &res ? entry : nullptr;
}

BifArchive::Contents ResourceManager::ReadFromDisk(const ResourceEntry& entry) {
    std::optional<FileRegion> region;
    if (entry.file) {
        region = FileRegion::OfFile(entry.file->path);
    } else if (const ZipArchive* zip = ElementAt(m_zips, entry.zip)) {
        region = zip->OpenEntry(zip->Entries()[entry.zipEntry]);
    } else if (entry.bif != ResourceEntry::NOWHERE) {
        return ReadFromBif(entry);
    }
    return {region ? region->Read() : ResBytes(), {}};
}

void ResourceManager::Load(CRes& res) {
    if (res.m_origin != CRes::Origin::Disk || !res.m_bytes.empty()) return;
    if (const ResourceEntry* entry = EntryOf(res)) {
        BifArchive::Contents contents = ReadFromDisk(*entry);
        res.m_bytes = std::move(contents.bytes);
        res.m_tileLayout = contents.tiles;
    }
}

ResBytes ResourceManager::Peek(const CResRef& name, int type) {
    const ResourceEntry* entry = FindPresent(name, type);
    if (!entry) return {};
    const bool inMemory = entry->object && entry->object->m_origin != CRes::Origin::Disk;
    return inMemory ? entry->object->m_bytes : ReadFromDisk(*entry).bytes;
}

int ResourceManager::OverrideFolderOf(const CRes& res) {
    const ResourceEntry* entry = EntryOf(res);
    return entry && entry->file ? entry->file->folder : CRes::SOURCE_NONE;
}

void ResourceManager::Serve(CRes& res, Bytes bytes, bool workingSet) {
    Evict(res);
    res.m_bytes = ResBytes(std::move(bytes));
    res.m_origin = workingSet ? CRes::Origin::WorkingSet : CRes::Origin::Memory;
}

void ResourceManager::Evict(CRes& res) {
    res.m_origin = CRes::Origin::Disk;
    res.Dump();
}

std::vector<CRes*> ResourceManager::WorkingSet() {
    std::vector<CRes*> resources;
    for (const ResourceEntry& entry : m_index) {
        if (entry.object && entry.object->m_origin == CRes::Origin::WorkingSet) resources.push_back(entry.object.get());
    }
    return resources;
}

void ResourceManager::Reset() {
    // Set aside first, since a resource may turn to the manager while it is dumped.
    ResourceManager old = std::exchange(*this, {});
    for (const ResourceEntry& entry : old.m_index) {
        if (entry.object) Evict(*entry.object);
    }
}

CRes* dimmGetResObject(const CResRef& name, int type, bool create) {
    return ResourceManager::Get().GetObject(name, type, create);
}

bool dimmResourceExists(const CResRef& name, int type) { return ResourceManager::Get().Exists(name, type); }

int dimmGetResID(const CResRef& name, int type) {
    const ResourceEntry* entry = ResourceManager::Get().FindPresent(name, type);
    return entry ? ResourceManager::Get().IdOf(*entry) : -1;
}

CStringList dimmGetAllOfType(int type, bool (*filter)(const CResRef&)) {
    CStringList names;
    for (const CResRef& name : ResourceManager::Get().NamesOfType(type)) {
        if (!filter || filter(name)) names.push_back(name.GetResRefStr());
    }
    return names;
}

void dimmServiceFromMemory(CRes* res, Bytes bytes, bool workingSet) {
    if (res) ResourceManager::Serve(*res, std::move(bytes), workingSet);
}

CRes* dimmServiceFromMemory(const CResRef& name, int type, ByteSpan bytes, bool workingSet) {
    CRes* res = dimmGetResObject(name, type, true);
    dimmServiceFromMemory(res, ToBytes(bytes), workingSet);
    return res;
}

CRes* dimmServiceFromMemory(const CResRef& name, int type, std::string_view text, bool workingSet) {
    return dimmServiceFromMemory(name, type, AsBytes(text), workingSet);
}

void dimmShutdown() { ResourceManager::Get().Reset(); }
