// Saved games as the single files that a cloud keeps. Fetching and storing those is the platform's business.
#include <charconv>

#include "foundation/files.h"
#include "foundation/log.h"
#include "res/2da.h"
#include "res/packages.h"

namespace {

constexpr std::string_view CLOUD_FOLDER = "home:/cloudsave/";
constexpr std::string_view CLOUD_COPIES = "home:/cloudsave/*.cloud";
constexpr const char* GAME_FILE = "TAVOSH.GAM";
constexpr const char* SAVE_ARCHIVE = "TAVOSH.SAV";
constexpr const char* STAMP_EXTENSION = ".meta";

// The folder that "ROOT_SLOT" stands for, or nothing. A root may itself hold "_", so the longest that fits is meant.
CString SlotFolderOf(std::string_view copyName, const std::vector<CString>& roots) {
    CString root;
    for (const CString& known : roots) {
        if (StartsWithNoCase(copyName, known + '_') && known.GetLength() > root.GetLength()) root = known;
    }
    if (root.IsEmpty()) return {};
    const std::string_view slot = copyName.substr(root.GetLength() + 1);
    return IsPlainName(slot) ? "home:/" + root + '/' + slot : CString();
}

std::optional<uint64_t> ReadStamp(std::string_view path) {
    const Bytes bytes = ReadFile(path).value_or(Bytes());
    const std::string_view text = Trimmed(AsText(bytes));
    uint64_t stamp = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), stamp).ec != std::errc()) return std::nullopt;
    return stamp;
}

bool WriteStamp(std::string_view path, uint64_t stamp) { return WriteFile(path, AsBytes(std::to_string(stamp))); }

// Nothing when the folder holds no whole game. One that has never met the cloud is as old as its game file.
std::optional<uint64_t> StampOfSlot(const CString& folder) {
    const auto game = GetFileInfo(JoinPath(folder, GAME_FILE));
    if (!game || !FileExists(JoinPath(folder, SAVE_ARCHIVE))) return std::nullopt;
    return ReadStamp(JoinPath(folder, STAMP_EXTENSION)).value_or(game->modified);
}

void Restore(const CString& copy, uint64_t stamp, CString folder) {
    if (const auto local = StampOfSlot(folder)) {
        if (stamp <= *local) return;
        folder += "_CLOUD_VERSION";
        // Already restored, and perhaps played on since.
        if (const auto restored = StampOfSlot(folder); restored && stamp <= *restored) return;
    }
    if (dimmUnzip(copy, folder)) WriteStamp(JoinPath(folder, STAMP_EXTENSION), stamp);
}

}  // namespace

std::vector<CString> dimmSaveRoots() {
    std::vector<CString> roots = {"save", "mpsave", "arenas", "qjsave", "mpqjsave"};
    const C2DArray campaigns("CAMPAIGN");
    for (int row = 0; row < campaigns.GetHeight(); ++row) {
        const CString& root = campaigns.GetAt(campaigns.FindColumn("SAVE_DIR"), row);
        if (IsPlainName(root) && root != campaigns.GetDefault()) roots.insert(roots.end(), {root, "mp" + root});
    }
    return roots;
}

CString dimmCopyToCloud(std::string_view root, std::string_view slot, uint64_t timeStamp) {
    if (!IsPlainName(root) || !IsPlainName(slot)) return {};
    const CString folder = CString("home:/") + root + '/' + slot;
    const CString copy = JoinPath(CLOUD_FOLDER, root) + '_' + slot;
    const bool written = dimmZipDirectory(folder, copy + ".cloud") && WriteStamp(copy + STAMP_EXTENSION, timeStamp) &&
                         WriteStamp(JoinPath(folder, STAMP_EXTENSION), timeStamp);
    return written ? copy + ".cloud" : CString();
}

void dimmCopyFromCloud() {
    Log("dimmCopyFromCloud()");
    const std::vector<CString> roots = dimmSaveRoots();
    for (const FileInfo& file : CFileFind(CLOUD_COPIES)) {
        const CString folder = SlotFolderOf(StemOf(file.name), roots);
        if (folder.IsEmpty()) {
            Log("The cloud copy %s names no saved game", file.name.c_str());
            continue;
        }
        const auto stamp = ReadStamp(JoinPath(CLOUD_FOLDER, StemOf(file.name)) + STAMP_EXTENSION);
        Restore(JoinPath(CLOUD_FOLDER, file.name), stamp.value_or(0), folder);
    }
}
