// The packed sources of resources: key files with their BIF archives, and zip archives.
#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/options.h"
#include "res/archives/key_file.h"
#include "res/resource_manager.h"

namespace {

constexpr std::string_view INSTALL_ROOT = "install:/";
constexpr std::string_view LANGUAGE_FOLDER = "lang/";
constexpr const char* KEY_FILE = "enhutd.ffo";
constexpr const char* MOD_KEY_FILE = "mod.key";

// Weakest first.
constexpr const char* ZIP_PATTERNS[] = {"home:/*.zip", "install:/*.zip", "install:/dlc/*.zip"};
constexpr const char* WORKSHOP_PATTERN = "install:/workshop/*.mod";

// Where an entry stands in the installation.
std::string_view MountedPathOf(const ZipEntry& entry) {
    constexpr std::string_view ASSETS = "assets/";
    return entry.path.View().substr(StartsWithNoCase(entry.path, ASSETS) ? ASSETS.size() : 0);
}

// Empty for a path outside the language folders.
std::string_view LanguageOf(std::string_view path) {
    if (!StartsWithNoCase(path, LANGUAGE_FOLDER)) return {};
    path.remove_prefix(LANGUAGE_FOLDER.size());
    const size_t slash = path.find('/');
    return slash == path.npos ? std::string_view() : path.substr(0, slash);
}

}  // namespace

bool ResourceManager::MountKeyFile() {
    const auto file = OpenFile(CString(INSTALL_ROOT) + KEY_FILE);
    if (!file) Log("can't open %s!!", KEY_FILE);
    return file && MergeKeyFile(file->Read(), KEY_FILE);
}

bool ResourceManager::MergeKeyFile(ByteSpan bytes, const CString& path) {
    const auto key = ReadKeyFile(bytes);
    if (!key) {
        Log("The key file %s is damaged", path.c_str());
        return false;
    }

    std::vector<int32_t> bifs;
    for (const CString& name : key->archives) {
        const bool safe = IsPlainRelativePath(name);
        bifs.push_back(safe ? static_cast<int32_t>(m_bifs.size()) : ResourceEntry::NOWHERE);
        if (safe) m_bifs.emplace_back().name = name;
    }

    int leftOut = 0;
    m_index.MakeRoomFor(key->resources.size());
    for (const KeyResource& resource : key->resources) {
        const int32_t* bif = ElementAt(bifs, ArchiveIndexOf(resource.locator));
        if (!bif || *bif == ResourceEntry::NOWHERE) {
            ++leftOut;
            continue;
        }
        m_index.PlaceInBif(resource.name, resource.type, *bif, resource.locator);
    }
    if (leftOut > 0) Log("%s: %d resources lie in no archive of the installation", path.c_str(), leftOut);
    return true;
}

const ResourceManager::MountedBif& ResourceManager::OpenBif(int index) {
    MountedBif& bif = m_bifs[index];
    if (std::exchange(bif.searched, true)) return bif;

    for (const CString& folder :
         {LanguageFolder(m_language), LanguageFolder(FALLBACK_LANGUAGE), CString(INSTALL_ROOT), CString("home:/dlc")}) {
        const CString path = JoinPath(folder, bif.name);
        const auto file = OpenFile(path);
        if (!file || LinksOutOfItsRoot(path)) continue;
        bif.path = path;
        bif.archive = BifArchive::Open(*file);
        if (!bif.archive) Log("The archive %s is damaged", path.c_str());
        return bif;
    }
    Log("The archive %s is missing", bif.name.c_str());
    return bif;
}

BifArchive::Contents ResourceManager::ReadFromBif(const ResourceEntry& entry) {
    const MountedBif& bif = OpenBif(entry.bif);
    if (bif.path.IsEmpty()) m_lastMissingBif = bif.name;
    if (!bif.archive) return {};

    auto contents = bif.archive->Read(entry.locator);
    if (contents) return *contents;
    Log("Unable to read %s.%s in %s", entry.name.GetResRefStr().c_str(), chTypeToExt(entry.type), bif.path.c_str());
    return {};
}

void ResourceManager::MountZips() {
    for (const char* pattern : ZIP_PATTERNS) {
        for (const FileInfo& file : CFileFind(pattern)) MountZip(JoinPath(FolderOf(pattern), file.name));
    }
    for (const FileInfo& file : CFileFind(WORKSHOP_PATTERN)) {
        if (TQGetPrivateProfileInt("Workshop Enabled", StemOf(file.name), 0) == 0) continue;
        MountZip(JoinPath(FolderOf(WORKSHOP_PATTERN), file.name));
    }
}

void ResourceManager::MountZip(const CString& path) {
    auto opened = ZipArchive::Open(path);
    if (!opened) return;

    ZipPlace place{static_cast<int32_t>(m_zips.size()), 0};
    const ZipArchive& zip = m_zips.emplace_back(std::move(*opened));
    for (const ZipEntry& entry : zip.Entries()) {
        const std::string_view mountedPath = MountedPathOf(entry);
        if (EqualsNoCase(FileNameOf(mountedPath), MOD_KEY_FILE)) {
            if (const auto key = zip.Extract(entry)) MergeKeyFile(*key, JoinPath(path, MOD_KEY_FILE));
        } else if (!entry.IsFolder() && !entry.isLink) {
            m_zippedFiles[mountedPath] = place;
        }
        ++place.entry;
    }
}

// Within an archive, the current language's files beat the English ones, and those beat the files of no language.
void ResourceManager::IndexZipEntries() {
    for (ResourceEntry& entry : m_index) entry.zip = ResourceEntry::NOWHERE;

    for (size_t zip = 0; zip < m_zips.size(); ++zip) {
        const std::vector<ZipEntry>& files = m_zips[zip].Entries();
        m_index.MakeRoomFor(files.size());
        for (const std::string_view language : {std::string_view(), FALLBACK_LANGUAGE, m_language.View()}) {
            for (uint32_t i = 0; i < files.size(); ++i) {
                const std::string_view path = MountedPathOf(files[i]);
                if (!EqualsNoCase(LanguageOf(path), language)) continue;
                const int type = chExtToType(ExtensionOf(path));
                if (type == RES_NONE || files[i].isLink) continue;

                ResourceEntry& entry = m_index.FindOrAdd(StemOf(path), type);
                entry.zip = static_cast<int32_t>(zip);
                entry.zipEntry = i;
            }
        }
    }
}

const ResourceManager::ZipPlace* ResourceManager::FindZipped(std::string_view path) const {
    return path.starts_with(INSTALL_ROOT) ? FindValue(m_zippedFiles, path.substr(INSTALL_ROOT.size())) : nullptr;
}

bool ResourceManager::HasFile(std::string_view path) const { return FindZipped(path) || FileExists(path); }

std::optional<FileRegion> ResourceManager::OpenFile(std::string_view path) const {
    const ZipPlace* place = FindZipped(path);
    if (!place) return FileRegion::OfFile(path);
    const ZipArchive& zip = m_zips[place->zip];
    return zip.OpenEntry(zip.Entries()[place->entry]);
}

std::vector<CString> ResourceManager::LanguagesInZips() const {
    std::vector<CString> languages;
    for (const auto& [path, place] : m_zippedFiles) {
        const std::string_view language = LanguageOf(path);
        if (!language.empty() && !Contains(languages, language)) languages.emplace_back(language);
    }
    return languages;
}
