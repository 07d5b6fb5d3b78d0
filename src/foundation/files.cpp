#include "foundation/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

#include "foundation/log.h"

namespace {

int g_failingOperation = 0;
int g_operationsTried = 0;

// Counts an operation that changes the disk, and answers whether it is the one that is to fail.
bool FaultInjected() {
    if (++g_operationsTried != g_failingOperation) return false;
    errno = ENOSPC;
    return true;
}

bool Failed(const char* action, const CString& path) {
    Log("Unable to %s %s: %s", action, path.c_str(), std::strerror(errno));
    return false;
}

// A new name lasts through a power cut only once the folder that holds it is on the disk too.
bool SyncFolderOf(const CString& path) {
    const std::string_view folder = FolderOf(path);
    if (FaultInjected()) return false;
    const int descriptor = open(folder.empty() ? "." : CString(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool synced = fsync(descriptor) == 0;
    const int error = errno;
    close(descriptor);
    errno = error;
    return synced;
}

// The one way a name changes on the disk: the rename, then the folders of the new name and of the old one.
bool Rename(const CString& from, const CString& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    return SyncFolderOf(to) && (FolderOf(from) == FolderOf(to) || SyncFolderOf(from));
}

// A link is described by what it leads to; one that leads nowhere, as an empty file.
std::optional<FileInfo> Describe(int folder, const char* path) {
    struct stat status;
    if (fstatat(folder, path, &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    const bool isLink = S_ISLNK(status.st_mode);
    if (isLink && fstatat(folder, path, &status, 0) != 0) status.st_size = 0;
    return FileInfo{FileNameOf(path), S_ISDIR(status.st_mode), isLink, static_cast<uint64_t>(status.st_size),
                    status.st_mtime};
}

// A draft's name ends in this many letters and digits, drawn anew for each draft, so that no one can have put
// anything at it beforehand: a fixed name would let whoever made a folder there stop every later write of the file.
constexpr size_t DRAFT_LETTERS = 10;
constexpr int DRAFT_TRIES = 16;

CString DraftNameBeside(const CString& target) {
    static constexpr std::string_view ALPHABET = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::random_device source;
    std::uniform_int_distribution<size_t> letter(0, ALPHABET.size() - 1);
    CString name = target + ".";
    for (size_t i = 0; i < DRAFT_LETTERS; ++i) name += ALPHABET[letter(source)];
    return name;
}

}  // namespace

int CreateDraftBeside(const CString& target, CString& draft) {
    for (int attempt = 0; attempt < DRAFT_TRIES; ++attempt) {
        draft = DraftNameBeside(target);
        const int descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

std::optional<FileInfo> GetFileInfo(std::string_view path) { return Describe(AT_FDCWD, ResolvePath(path).c_str()); }

bool FileExists(std::string_view path) {
    const auto info = GetFileInfo(path);
    return info && !info->isFolder;
}

bool FolderExists(std::string_view path) {
    const auto info = GetFileInfo(path);
    return info && info->isFolder;
}

CFileFind::CFileFind(std::string_view pattern) {
    const std::string_view folder = FolderOf(pattern);
    DIR* listing = opendir(folder.empty() ? "." : ResolvePath(folder).c_str());
    if (!listing) return;
    while (const dirent* entry = readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || !MatchesWildcard(name, FileNameOf(pattern))) continue;
        if (auto info = Describe(dirfd(listing), entry->d_name)) m_entries.push_back(std::move(*info));
    }
    closedir(listing);

    std::sort(m_entries.begin(), m_entries.end(), [](const FileInfo& left, const FileInfo& right) {
        const int order = CompareNoCase(left.name, right.name);
        return order != 0 ? order < 0 : left.name < right.name;
    });
}

std::optional<Bytes> ReadFile(std::string_view path) {
    const auto file = MappedFile::Open(path);
    if (!file) return std::nullopt;
    return ToBytes(file->Data());
}

std::shared_ptr<const MappedFile> MappedFile::Open(std::string_view path) {
    const int descriptor = open(ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return nullptr;

    void* address = MAP_FAILED;
    struct stat status {};
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && std::in_range<size_t>(status.st_size)) {
        address = status.st_size == 0 ? nullptr : mmap(nullptr, status.st_size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    }
    close(descriptor);
    if (address == MAP_FAILED) return nullptr;
    const ByteSpan bytes(static_cast<const uint8_t*>(address), static_cast<size_t>(status.st_size));
    return std::shared_ptr<const MappedFile>(new MappedFile(bytes));
}

MappedFile::~MappedFile() {
    if (!m_bytes.empty()) munmap(const_cast<uint8_t*>(m_bytes.data()), m_bytes.size());
}

bool CFile::Open(std::string_view path) {
    Abandon();
    m_target = ResolvePath(path);
    if (m_target.IsEmpty()) {
        errno = ENOENT;
        return Failed("write", path);
    }
    const std::string_view folder = FolderOf(m_target);
    if (!folder.empty() && !MakeFolder(folder)) return false;

    if (FaultInjected()) return Failed("write", m_target);
    const int descriptor = CreateDraftBeside(m_target, m_temporary);
    if (descriptor >= 0) m_stream = fdopen(descriptor, "wb");
    if (descriptor >= 0 && !m_stream) {
        close(descriptor);
        unlink(m_temporary.c_str());
    }
    return m_stream || Failed("write", m_target);
}

void CFile::Write(ByteSpan bytes) {
    if (m_stream && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), m_stream);
}

bool CFile::Commit() {
    if (!m_stream) return false;
    const bool committed = (!FaultInjected() && std::fflush(m_stream) == 0 && !std::ferror(m_stream) &&
                            fdatasync(fileno(m_stream)) == 0 && Rename(m_temporary, m_target)) ||
                           Failed("write", m_target);
    Abandon();
    return committed;
}

void CFile::Abandon() {
    if (!m_stream) return;
    std::fclose(std::exchange(m_stream, nullptr));
    unlink(m_temporary.c_str());
}

bool WriteFile(std::string_view path, ByteSpan bytes) {
    CFile file;
    if (!file.Open(path)) return false;
    file.Write(bytes);
    return file.Commit();
}

bool CopyFile(std::string_view from, std::string_view to) {
    const auto source = MappedFile::Open(from);
    return source ? WriteFile(to, source->Data()) : Failed("read", from);
}

bool RenamePath(std::string_view from, std::string_view to) {
    return (!FaultInjected() && Rename(ResolvePath(from), ResolvePath(to))) || Failed("rename", from);
}

bool MakeFolder(std::string_view path) {
    const CString folder = ResolvePath(path);
    if (FolderExists(folder)) return true;
    const std::string_view parent = FolderOf(folder);
    if (!parent.empty() && !MakeFolder(parent)) return false;
    if (FaultInjected()) return Failed("create the folder", path);
    return mkdir(folder.c_str(), 0777) == 0 || FolderExists(folder) || Failed("create the folder", path);
}

bool RemovePath(std::string_view path) {
    const CString resolved = ResolvePath(path);
    const auto info = GetFileInfo(resolved);
    if (!info) return true;
    if (info->isFolder && !info->isLink) {
        for (const FileInfo& entry : CFileFind(JoinPath(resolved, "*"))) RemovePath(JoinPath(resolved, entry.name));
    }
    return (!FaultInjected() && std::remove(resolved.c_str()) == 0) || Failed("remove", resolved);
}

void FailNthFileOperation(int n) {
    g_failingOperation = n;
    g_operationsTried = 0;
}

int FileOperationsTried() { return g_operationsTried; }
