// Files and folders. A path is an ordinary one, or begins with "install:/" (the game data) or "home:/" (the player's
// writable folder). Below those two roots names are found without regard to case.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/bytes.h"
#include "foundation/string.h"

// ---- Paths

void SetInstallRoot(std::string_view folder);
void SetHomeRoot(std::string_view folder);

// The path as the operating system knows it, spelt as on disk as far as it exists. Empty under a root that is not set.
CString ResolvePath(std::string_view path);

// The check that every name from outside passes before it joins a path: one component, and neither "." nor "..".
bool IsPlainName(std::string_view name);
// Plain names joined by "/", which therefore stay under the folder they are joined to.
bool IsPlainRelativePath(std::string_view path);
// Where the path lies once every link on the way is followed; a part that is not there yet is kept as given. Empty
// where the way passes a link to nothing.
CString RealLocation(std::string_view path);
// Whether a path under "install:/" or "home:/", or the part of it that exists, lies somewhere else by way of a link.
// A link to nothing leads out: what is made through it appears wherever it points.
bool LinksOutOfItsRoot(std::string_view path);

// Of "home:/a/b.txt": "home:/a", "b.txt", "b" and "txt".
std::string_view FolderOf(std::string_view path);
std::string_view FileNameOf(std::string_view path);
std::string_view StemOf(std::string_view path);
std::string_view ExtensionOf(std::string_view path);
CString JoinPath(std::string_view folder, std::string_view name);

// "*" and "?" without regard to case. "*.*" also takes names without a dot.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

// ---- Looking

struct FileInfo {
    CString name;
    bool isFolder = false;
    bool isLink = false;
    uint64_t size = 0;
    int64_t modified = 0;  // seconds since 1970
};

std::optional<FileInfo> GetFileInfo(std::string_view path);
bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);

// The entries that match a pattern such as "home:/save/*", sorted by name without regard to case.
class CFileFind {
public:
    explicit CFileFind(std::string_view pattern);

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

private:
    std::vector<FileInfo> m_entries;
};

// ---- Reading

std::optional<Bytes> ReadFile(std::string_view path);

// A whole file, mapped read-only for as long as somebody holds it.
class MappedFile {
public:
    static std::shared_ptr<const MappedFile> Open(std::string_view path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    ByteSpan Data() const { return m_bytes; }

private:
    explicit MappedFile(ByteSpan bytes) : m_bytes(bytes) {}

    ByteSpan m_bytes;
};

// ---- Writing. Every failure is logged as well as reported.

// A file being written. The bytes go beside the target, which is untouched until Commit renames them over it. Like
// RenamePath, Commit succeeds only once the new name is on the disk with its folder.
class CFile {
public:
    CFile() = default;
    ~CFile() { Abandon(); }
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Makes the folders on the way.
    [[nodiscard]] bool Open(std::string_view path);
    // A failure here fails Commit.
    void Write(ByteSpan bytes);
    [[nodiscard]] bool Commit();
    void Abandon();

private:
    std::FILE* m_stream = nullptr;
    CString m_target;
    CString m_temporary;
};

// Makes a new, empty file beside the target (a path as the system knows it) under a name that nobody can have taken
// beforehand, and gives its descriptor, open for writing, and its name; -1 on failure.
int CreateDraftBeside(const CString& target, CString& draft);

[[nodiscard]] bool WriteFile(std::string_view path, ByteSpan bytes);
[[nodiscard]] bool CopyFile(std::string_view from, std::string_view to);
[[nodiscard]] bool RenamePath(std::string_view from, std::string_view to);
// With the folders on the way; one that exists is no failure.
bool MakeFolder(std::string_view path);
// A file, or a folder with all it holds. Links are removed, not followed; a path that does not exist is no failure.
bool RemovePath(std::string_view path);

// ---- Faults, for the tests of what must survive a failing disk

// The n-th operation from now on that changes the disk (opening a file to write, committing it, renaming, making sure
// of a folder after a rename, making a folder, removing) fails as a full disk would make it; 0 lets them all succeed
// again.
void FailNthFileOperation(int n);
// How many such operations have been tried since the last FailNthFileOperation.
int FileOperationsTried();
