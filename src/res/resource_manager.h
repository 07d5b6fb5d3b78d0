// The state behind the dimm functions. Nothing outside this folder needs it.
#pragma once

#include <functional>

#include "res/archives/bif_archive.h"
#include "res/archives/zip_archive.h"
#include "res/mount.h"
#include "res/resource_index.h"

inline CString LanguageFolder(std::string_view language) { return CString("install:/lang/") + language; }

class ResourceManager {
public:
    static ResourceManager& Get();

    // ---- Resources (dimm.cpp)

    // Null unless something supplies the resource.
    ResourceEntry* FindPresent(const CResRef& name, int type);
    bool Exists(const CResRef& name, int type);
    CRes* GetObject(const CResRef& name, int type, bool create);
    int IdOf(const ResourceEntry& entry) const { return m_index.IdOf(entry); }
    std::vector<CResRef> NamesOfType(int type);

    // Gives the resource its bytes if it has none yet.
    void Load(CRes& res);
    // The bytes of a resource, without making or loading its object.
    ResBytes Peek(const CResRef& name, int type);
    int OverrideFolderOf(const CRes& res);

    static void Serve(CRes& res, Bytes bytes, bool workingSet);
    // Drops the bytes, even those of the working set.
    static void Evict(CRes& res);
    std::vector<CRes*> WorkingSet();

    void Reset();

    // ---- Archives (mount_archives.cpp)

    bool MountKeyFile();
    void MountZips();
    const CString& LastMissingBif() const { return m_lastMissingBif; }
    // A file by its virtual path, from a mounted zip archive or from the disk.
    std::optional<FileRegion> OpenFile(std::string_view path) const;
    bool HasFile(std::string_view path) const;
    // The sub-folders of "install:/lang" that the mounted zip archives have files in.
    std::vector<CString> LanguagesInZips() const;

    // ---- Folders (mount.cpp)

    void UseLowMovies(bool low) { m_lowMovies = low; }
    void ChangeLanguage(std::string_view language);
    const CString& Language() const { return m_language; }
    void ScanOverrides(std::string_view namePattern, std::string_view extensionPattern);
    const CString* OverrideFolder(int source) const { return ElementAt(m_overrideFolders, source - FIRST_FOLDER); }

private:
    static constexpr int FIRST_FOLDER = CRes::SOURCE_WORKING_SET + 1;

    // Looked for and opened when the first resource is read from it.
    struct MountedBif {
        CString name;
        bool searched = false;
        CString path;  // empty when it is missing
        std::optional<BifArchive> archive;
    };

    struct ZipPlace {
        int32_t zip = 0;
        uint32_t entry = 0;
    };

    ResourceEntry* EntryOf(const CRes& res);
    BifArchive::Contents ReadFromDisk(const ResourceEntry& entry);
    static bool IsPresent(const ResourceEntry& entry);

    bool MergeKeyFile(ByteSpan bytes, const CString& path);
    void MountZip(const CString& path);
    void IndexZipEntries();
    const ZipPlace* FindZipped(std::string_view path) const;
    const MountedBif& OpenBif(int index);
    BifArchive::Contents ReadFromBif(const ResourceEntry& entry);

    void IndexOverrides(std::string_view namePattern, std::string_view extensionPattern);
    CString SupplierOf(const ResourceEntry& entry);
    void DumpWhatMoves(const std::function<void()>& remount);

    ResourceIndex m_index;
    std::vector<MountedBif> m_bifs;
    std::vector<ZipArchive> m_zips;
    NoCaseMap<ZipPlace> m_zippedFiles;  // by path below "install:/"
    std::vector<CString> m_overrideFolders;
    CString m_language = FALLBACK_LANGUAGE;
    CString m_lastMissingBif;
    bool m_lowMovies = false;
};
