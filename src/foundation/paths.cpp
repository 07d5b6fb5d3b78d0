#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "foundation/files.h"

namespace {

struct Root {
    std::string_view prefix;
    CString folder;
};

Root g_install{"install:"};
Root g_home{"home:"};

bool Exists(const CString& path) { return access(path.c_str(), F_OK) == 0; }

// How `folder` spells `name`; of several spellings, the first in byte order.
std::optional<CString> SpellingIn(const CString& folder, std::string_view name) {
    DIR* listing = opendir(folder.c_str());
    if (!listing) return std::nullopt;
    std::optional<CString> spelling;
    while (const dirent* entry = readdir(listing)) {
        const std::string_view candidate = entry->d_name;
        if (EqualsNoCase(candidate, name) && (!spelling || candidate < spelling->View())) spelling = candidate;
    }
    closedir(listing);
    return spelling;
}

CString ResolveBelow(CString path, std::string_view rest) {
    if (path.IsEmpty()) return {};
    for (std::string_view name; !(name = TakeWord(rest, "/\\")).empty();) {
        const CString asGiven = JoinPath(path, name);
        path = Exists(asGiven) ? asGiven : JoinPath(path, SpellingIn(path, name).value_or(name));
    }
    return path;
}

CString RealPath(const CString& path) {
    char real[PATH_MAX];
    return realpath(path.c_str(), real);
}

bool IsOnDisk(const CString& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

}  // namespace

void SetInstallRoot(std::string_view folder) { g_install.folder = folder; }

void SetHomeRoot(std::string_view folder) { g_home.folder = folder; }

CString ResolvePath(std::string_view path) {
    for (const Root* root : {&g_install, &g_home}) {
        if (path.starts_with(root->prefix)) return ResolveBelow(root->folder, path.substr(root->prefix.size()));
    }
    return path;
}

bool IsPlainName(std::string_view name) {
    const auto isForbidden = [](char c) { return c == '/' || c == '\\' || static_cast<uint8_t>(c) < ' '; };
    return !name.empty() && name != "." && name != ".." && std::none_of(name.begin(), name.end(), isForbidden);
}

bool IsPlainRelativePath(std::string_view path) {
    const auto names = Split(path, '/');
    return std::all_of(names.begin(), names.end(), IsPlainName);
}

CString RealLocation(std::string_view path) {
    const CString resolved = ResolvePath(path);
    if (resolved.IsEmpty()) return {};
    // The longest beginning of the path that is on the disk, the working folder for a relative path.
    CString existing = resolved;
    std::string_view rest;
    while (!IsOnDisk(existing)) {
        const CString folder = FolderOf(existing);
        if (folder.IsEmpty()) {
            existing = ".";
            rest = resolved.View();
            break;
        }
        if (folder == existing) return resolved;
        existing = folder;
        rest = resolved.View().substr(existing.GetLength());
    }
    const CString real = RealPath(existing);
    if (real.IsEmpty() || rest.empty()) return real;
    return JoinPath(real, rest.starts_with('/') ? rest.substr(1) : rest);
}

bool LinksOutOfItsRoot(std::string_view path) {
    if (ResolvePath(path).IsEmpty()) return false;
    const CString real = RealLocation(path);
    const CString root = RealLocation(path.substr(0, path.find('/')));
    return real.IsEmpty() || root.IsEmpty() || !JoinPath(real, "").View().starts_with(JoinPath(root, ""));
}

std::string_view FolderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == path.npos ? std::string_view() : path.substr(0, std::max<size_t>(slash, 1));
}

std::string_view FileNameOf(std::string_view path) { return path.substr(path.rfind('/') + 1); }

std::string_view StemOf(std::string_view path) {
    const std::string_view name = FileNameOf(path);
    return name.substr(0, name.rfind('.'));
}

std::string_view ExtensionOf(std::string_view path) {
    const std::string_view name = FileNameOf(path);
    const size_t dot = name.rfind('.');
    return dot == name.npos ? std::string_view() : name.substr(dot + 1);
}

CString JoinPath(std::string_view folder, std::string_view name) {
    CString path = folder;
    if (!folder.empty() && !folder.ends_with('/')) path += '/';
    return path += name;
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*") return true;
    size_t n = 0, p = 0;
    size_t star = pattern.npos, starTook = 0;  // the last "*", and where in the name it stopped taking
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            starTook = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || ToLower(pattern[p]) == ToLower(name[n]))) {
            ++p;
            ++n;
        } else if (star != pattern.npos) {
            p = star + 1;
            n = ++starTook;
        } else {
            return false;
        }
    }
    return pattern.find_first_not_of('*', p) == pattern.npos;
}
