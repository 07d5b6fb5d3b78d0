#include "res/packages.h"

#include <minizip/zip.h>

#include <unistd.h>

#include <ctime>

#include "foundation/files.h"
#include "foundation/log.h"
#include "res/archives/zip_archive.h"

namespace {

// A package is held in memory whole, so that it can be checked before any of it is written.
constexpr uint64_t LARGEST_PACKAGE = 1 << 30;

struct PackedFile {
    CString path;
    CString name;
};

void ListFiles(const CString& folder, const CString& prefix, std::vector<PackedFile>& files) {
    for (const FileInfo& entry : CFileFind(JoinPath(folder, "*"))) {
        if (entry.isLink) continue;
        if (entry.isFolder) {
            ListFiles(JoinPath(folder, entry.name), prefix + entry.name + '/', files);
        } else {
            files.push_back({JoinPath(folder, entry.name), prefix + entry.name});
        }
    }
}

zip_fileinfo DescribeForZip(const FileInfo& file) {
    const auto modified = static_cast<std::time_t>(file.modified);
    std::tm local{};
    localtime_r(&modified, &local);

    zip_fileinfo info{};
    info.tmz_date.tm_sec = local.tm_sec;
    info.tmz_date.tm_min = local.tm_min;
    info.tmz_date.tm_hour = local.tm_hour;
    info.tmz_date.tm_mday = local.tm_mday;
    info.tmz_date.tm_mon = local.tm_mon;
    info.tmz_date.tm_year = local.tm_year;
    return info;
}

bool AddToZip(zipFile zip, const PackedFile& file) {
    const auto info = GetFileInfo(file.path);
    const auto source = MappedFile::Open(file.path);
    if (!info || !source || info->size > UINT32_MAX) return false;

    const zip_fileinfo description = DescribeForZip(*info);
    const ByteSpan bytes = source->Data();
    return zipOpenNewFileInZip(zip, file.name.c_str(), &description, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                               Z_DEFAULT_COMPRESSION) == ZIP_OK &&
           (bytes.empty() || zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK) &&
           zipCloseFileInZip(zip) == ZIP_OK;
}

// What could not be unpacked again is not packed either.
bool IsSmallEnoughToPack(const std::vector<PackedFile>& files) {
    uint64_t total = 0;
    for (const PackedFile& file : files) {
        const auto info = GetFileInfo(file.path);
        total += info ? info->size : 0;
        if (total > LARGEST_PACKAGE) return false;
    }
    return true;
}

bool WriteZip(const std::vector<PackedFile>& files, std::string_view zipPath) {
    if (!IsSmallEnoughToPack(files)) {
        Log("Unable to write the zip archive %s: what it would hold is larger than %llu bytes",
            CString(zipPath).c_str(), static_cast<unsigned long long>(LARGEST_PACKAGE));
        return false;
    }
    // minizip seeks about in its file, so it gets a draft, which is then put in place like any other file.
    const CString target = ResolvePath(zipPath);
    const bool hasFolder = !target.IsEmpty() && (FolderOf(target).empty() || MakeFolder(FolderOf(target)));
    CString draft;
    const int descriptor = hasFolder ? CreateDraftBeside(target, draft) : -1;
    if (descriptor >= 0) close(descriptor);
    const zipFile zip = descriptor >= 0 ? zipOpen(draft.c_str(), APPEND_STATUS_CREATE) : nullptr;
    if (descriptor >= 0 && !zip) RemovePath(draft);

    bool written =
        zip && std::all_of(files.begin(), files.end(), [&](const PackedFile& file) { return AddToZip(zip, file); });
    if (zip) {
        written = zipClose(zip, nullptr) == ZIP_OK && written && CopyFile(draft, target);
        RemovePath(draft);
    }
    if (!written) Log("Unable to write the zip archive %s", CString(zipPath).c_str());
    return written;
}

bool IsSafeToUnpack(const ZipArchive& zip) {
    uint64_t total = 0;
    for (const ZipEntry& entry : zip.Entries()) {
        const CString path = entry.IsFolder() ? entry.path.Left(entry.path.GetLength() - 1) : entry.path;
        total += entry.size;
        if (IsPlainRelativePath(path) && !entry.isLink && total <= LARGEST_PACKAGE) continue;
        Log("%s is refused for its entry \"%s\"", zip.Path().c_str(), entry.path.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool dimmZipDirectory(std::string_view folder, std::string_view zipPath, std::string_view prefix) {
    if (!FolderExists(folder)) {
        Log("There is no folder %s to pack", CString(folder).c_str());
        return false;
    }
    std::vector<PackedFile> files;
    ListFiles(ResolvePath(folder), prefix, files);
    return WriteZip(files, zipPath);
}

bool dimmZipFiles(const std::vector<CString>& paths, std::string_view zipPath) {
    std::vector<PackedFile> files;
    for (const CString& path : paths) files.push_back({path, FileNameOf(path)});
    return WriteZip(files, zipPath);
}

bool dimmUnzip(std::string_view zipPath, std::string_view folder, const UnpackedFiles& takes) {
    const auto zip = ZipArchive::Open(zipPath);
    if (!zip || !IsSafeToUnpack(*zip)) return false;

    std::vector<std::pair<CString, ResBytes>> files;
    for (const ZipEntry& entry : zip->Entries()) {
        if (entry.IsFolder()) continue;
        if (takes && !takes(entry.path.View())) {
            Log("%s: \"%s\" is no file of its kind and is left out", zip->Path().c_str(), entry.path.c_str());
            continue;
        }
        const auto bytes = zip->Extract(entry);
        if (!bytes) return false;
        files.emplace_back(JoinPath(folder, entry.path), *bytes);
    }
    return MakeFolder(folder) &&
           std::all_of(files.begin(), files.end(), [](const auto& file) { return WriteFile(file.first, file.second); });
}

CString dimmResolveFileName(std::string_view path) { return ResolvePath(path); }

bool dimmCreatePath(std::string_view path) { return MakeFolder(path); }

bool dimmDirectoryRemoveFiles(std::string_view folder) {
    if (folder.empty()) return false;
    bool removed = true;
    for (const FileInfo& entry : CFileFind(JoinPath(folder, "*"))) {
        if (!entry.isFolder && !RemovePath(JoinPath(folder, entry.name))) removed = false;
    }
    return removed;
}
