// Start-up, languages and the override folders.
#include "res/mount.h"

#include <climits>
#include <cstdlib>

#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/lua.h"
#include "foundation/options.h"
#include "res/dimm.h"
#include "res/resource_manager.h"

namespace {

// An installation's engine.lua may have defined either already, to list its languages in its own order and words.
constexpr std::string_view LANGUAGE_LIST = R"(
    languages = languages or {}
    setLanguageVisible = setLanguageVisible or function(id)
        for _, language in ipairs(languages) do
            if language.id == id then
                language.visible = true
                return
            end
        end
        languages[#languages + 1] = {id = id, visible = true}
    end
)";

constexpr std::string_view IS_LANGUAGE_LISTED = R"(
    local id = ...
    for _, language in pairs(languages) do
        if language.id == id then return true end
    end
)";

bool IsLanguageName(std::string_view language) {
    return IsPlainName(language) && !LinksOutOfItsRoot(LanguageFolder(language));
}

void AnnounceLanguages() {
    std::vector<CString> languages = ResourceManager::Get().LanguagesInZips();
    for (const FileInfo& folder : CFileFind("install:/lang/*.*")) {
        if (!Contains(languages, folder.name)) languages.push_back(folder.name);
    }
    std::sort(languages.begin(), languages.end());

    LuaRun(LANGUAGE_LIST);
    for (const CString& language : languages) {
        if (ResourceManager::Get().HasFile(LanguageFolder(language) + "/dialog.tlk"))
            LuaCall("setLanguageVisible", language);
    }
}

bool IsLanguageListed(std::string_view language) {
    const LuaStackGuard guard;
    if (!LuaLoad(g_lua, IS_LANGUAGE_LISTED, "=engine")) return false;
    LuaPush(g_lua, language);
    return LuaProtectedCall(g_lua, 1, 1) && LuaToBoolean(g_lua, -1);
}

CString ChooseLanguage(std::string_view byDefault) {
    CString language = TQGetPrivateProfileString("Language", "Text", byDefault);
    if (!IsLanguageName(language) || !IsLanguageListed(language)) language = FALLBACK_LANGUAGE;
    TQWritePrivateProfileString("Language", "Text", language);
    return language;
}

void NameTranslationFile() {
    if (!g_lua) return;
    const CString name = "L_" + dimmGetLanguage();
    LuaSetGlobal("uiTranslationFile", dimmResourceExists(name, RES_LUA) ? name.c_str() : nullptr);
}

CString RealPath(const CString& path) {
    char real[PATH_MAX];
    return realpath(path.c_str(), real) ? CString(real) : CString();
}

// Where the path lies once every link on the way is followed. A part that is not there yet must be plain names, which
// stay where they are made; else empty.
CString RealLocation(std::string_view path) {
    CString existing = ResolvePath(path);
    std::string_view missing;
    const CString resolved = existing;
    while (!existing.IsEmpty() && !GetFileInfo(existing)) {
        const CString folder = CString(FolderOf(existing));
        if (folder.IsEmpty() || folder == existing) return {};
        existing = folder;
    }
    missing = std::string_view(resolved).substr(std::min(existing.GetLength(), resolved.GetLength()));
    if (!missing.empty() && missing.front() == '/') missing.remove_prefix(1);
    if (!missing.empty() && !IsPlainRelativePath(missing)) return {};
    const CString real = RealPath(existing);
    return real.IsEmpty() || missing.empty() ? real : JoinPath(real, missing);
}

// An extra override folder as a path under the game's folder that holds it; empty for one that lies outside both,
// which would make any folder of the machine a source of resources and of the menus' Lua.
CString InGameFolders(std::string_view folder) {
    const CString real = RealLocation(folder);
    for (const char* root : {"home:", "install:"}) {
        const CString top = RealPath(ResolvePath(root));
        if (real.IsEmpty() || top.IsEmpty()) continue;
        if (real == top) return CString(root) + "/";
        if (real.View().starts_with(JoinPath(top, "").View())) {
            return CString(root) + real.View().substr(top.GetLength());
        }
    }
    return {};
}

// Weakest first. The list is as long in every language, so that a folder keeps its number.
std::vector<CString> ListOverrideFolders(std::string_view language, bool lowMovies) {
    const CString current = LanguageFolder(language);
    const CString english = LanguageFolder(FALLBACK_LANGUAGE);
    const CString movies = lowMovies ? "/movies/lo" : "/movies";
    std::vector<CString> folders = {
        "install:/override", current + "/override", "install:/scripts",   "install:/sounds",     current + "/fonts",
        english + "/sounds", current + "/sounds",   "install:/portraits", "install:/characters", "install:" + movies,
        english + movies,    current + movies,      "home:/override",     "home:/scripts",       "home:/sounds",
        "home:/portraits",   "home:/characters",    "home:/movies",
    };
    if (!g_lua) return folders;
    for (const OptionEntry& extra : TQGetPrivateProfileSection("OVERRIDES")) {
        if (extra.value.IsEmpty()) continue;
        const CString folder = InGameFolders(extra.value);
        if (folder.IsEmpty()) {
            Log("The override folder %s is not in the game's folders and is left out", extra.value.c_str());
            continue;
        }
        folders.push_back(folder);
    }
    return folders;
}

}  // namespace

void ResourceManager::ChangeLanguage(std::string_view language) {
    DumpWhatMoves([&] {
        m_language = language;
        m_overrideFolders = ListOverrideFolders(language, m_lowMovies);
        KeepScriptsLuaOutOf(m_overrideFolders);
        for (MountedBif& bif : m_bifs) bif = {bif.name, false, {}, {}};
        IndexZipEntries();
        IndexOverrides("*", "*");
    });
}

void ResourceManager::ScanOverrides(std::string_view namePattern, std::string_view extensionPattern) {
    DumpWhatMoves([&] { IndexOverrides(namePattern, extensionPattern); });
}

void ResourceManager::IndexOverrides(std::string_view namePattern, std::string_view extensionPattern) {
    const auto isWanted = [&](const CResRef& name, int type) {
        return MatchesWildcard(name.View(), namePattern) && MatchesWildcard(chTypeToExt(type), extensionPattern);
    };
    for (ResourceEntry& entry : m_index) {
        if (entry.file && isWanted(entry.name, entry.type)) entry.file.reset();
    }

    int folder = FIRST_FOLDER;
    for (const CString& virtualPath : m_overrideFolders) {
        const CString path = ResolvePath(virtualPath);
        // Followed out of the game's folders, as archives and languages are not, a link would serve any file.
        if (LinksOutOfItsRoot(virtualPath)) {
            if (FolderExists(virtualPath)) Log("The override folder %s links out of its root", virtualPath.c_str());
            ++folder;
            continue;
        }
        for (const FileInfo& file : CFileFind(JoinPath(virtualPath, "*"))) {
            const std::string_view stem = StemOf(file.name);
            const int type = chExtToType(ExtensionOf(file.name));
            if (file.isFolder || type == RES_NONE || !isWanted(stem, type)) continue;
            if (file.isLink && LinksOutOfItsRoot(JoinPath(virtualPath, file.name))) continue;

            // A long name is cut like any other, but "longname_old.2da" must not hide the "longname.2da" beside it.
            ResourceEntry& entry = m_index.FindOrAdd(stem, type);
            if (stem.size() > CResRef::SIZE && entry.file && entry.file->folder == folder) continue;
            entry.file = std::make_unique<OverrideFile>(OverrideFile{folder, JoinPath(path, file.name)});
        }
        ++folder;
    }
}

CString ResourceManager::SupplierOf(const ResourceEntry& entry) {
    if (entry.file) return entry.file->path;
    if (const ZipArchive* zip = ElementAt(m_zips, entry.zip))
        return JoinPath(zip->Path(), zip->Entries()[entry.zipEntry].path);
    return entry.bif == ResourceEntry::NOWHERE ? CString() : OpenBif(entry.bif).path;
}

// Resources that were loaded from one file and now come from another are read again when they are next demanded.
void ResourceManager::DumpWhatMoves(const std::function<void()>& remount) {
    std::vector<std::pair<CRes*, CString>> loaded;
    for (const ResourceEntry& entry : m_index) {
        CRes* res = entry.object.get();
        if (res && res->m_origin == CRes::Origin::Disk && !res->m_bytes.empty())
            loaded.emplace_back(res, SupplierOf(entry));
    }
    remount();
    for (const auto& [res, supplier] : loaded) {
        if (SupplierOf(*EntryOf(*res)) != supplier) res->Dump();
    }
}

bool dimmInit(const MountOptions& options) {
    ENGINE_ASSERT(g_lua, "the options and the list of languages live in Lua");
    ResourceManager& manager = ResourceManager::Get();
    manager.Reset();
    manager.UseLowMovies(options.lowMovies);

    const bool keyFileRead = manager.MountKeyFile();
    manager.MountZips();
    AnnounceLanguages();
    dimmChangeLanguage(ChooseLanguage(options.defaultLanguage));
    return keyFileRead;
}

bool dimmChangeLanguage(std::string_view language) {
    if (language != FALLBACK_LANGUAGE && !IsLanguageName(language)) {
        Log("\"%s\" is not the name of a language", CString(language).c_str());
        return false;
    }
    ResourceManager::Get().ChangeLanguage(CString(language));
    NameTranslationFile();
    return true;
}

const CString& dimmGetLanguage() { return ResourceManager::Get().Language(); }

void dimmScanOverrides(std::string_view namePattern, std::string_view extensionPattern) {
    ResourceManager::Get().ScanOverrides(namePattern, extensionPattern);
}

CString dimmGetPathForOverrideId(int source) {
    const CString* folder = ResourceManager::Get().OverrideFolder(source);
    return folder ? *folder : "install:/override";
}

ResBytes dimmLoadFile(std::string_view path) {
    const auto file = ResourceManager::Get().OpenFile(path);
    return file ? file->Read() : ResBytes();
}

CString dimmFindLanguageFile(std::string_view name) {
    for (const CString& folder :
         {LanguageFolder(dimmGetLanguage()), LanguageFolder(FALLBACK_LANGUAGE), CString("install:/")}) {
        CString path = JoinPath(folder, name);
        if (ResourceManager::Get().HasFile(path)) return path;
    }
    return {};
}
