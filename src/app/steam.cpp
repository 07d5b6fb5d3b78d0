#include "app/steam.h"

#include <utility>

#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/options.h"

namespace {

constexpr const char* CLOUD_FOLDER = "home:/cloudsave/";
constexpr const char* WORKSHOP_FOLDER = "install:/workshop";
constexpr int32_t MAX_CLOUD_FILE_SIZE = 256 << 20;

bool IsCloudFileName(std::string_view name) { return IsPlainName(name) && EndsWithNoCase(name, ".cloud"); }

bool IsUpToDate(std::string_view copy, std::string_view original) {
    const auto have = GetFileInfo(copy);
    const auto wanted = GetFileInfo(original);
    return have && wanted && have->size == wanted->size && have->modified >= wanted->modified;
}

}  // namespace

CSteam::CSteam() : m_api(SteamLibrary::Open()) {
    if (m_api && !m_api->SteamAPI_Init()) m_api.reset();
    if (!m_api) Log("Steam not found");
}

CSteam::~CSteam() {
    if (!m_api) return;
    CancelCall();
    m_api->SteamAPI_Shutdown();
}

bool CSteam::IsConnected() const { return m_api && m_api->SteamUser_IsLoggedOn(m_api->SteamUser()); }

void CSteam::RunCallbacks() {
    if (m_api) m_api->SteamAPI_RunCallbacks();
}

void CSteam::WriteMiniDump() {
    if (m_api) m_api->SteamAPI_WriteMiniDump(0, nullptr, 0);
}

// ---- Achievements

void CSteam::SetAchievement(const CString& name) {
    if (IsConnected()) m_api->SteamUserStats_Award(m_api->SteamUserStats(), name.c_str());
}

void CSteam::ResetAchievements() {
    if (IsConnected()) m_api->SteamUserStats_ResetAll(m_api->SteamUserStats());
}

// ---- Cloud files

void CSteam::CloudLoad() {
    m_cloudLoaded = IsConnected();
    if (!m_cloudLoaded) return;

    for (int32_t i = 0; const char* name = m_api->SteamRemoteStorage_NameAt(m_api->SteamRemoteStorage(), i); ++i) {
        if (IsCloudFileName(name) && !FetchCloudFile(name)) m_cloudLoaded = false;
    }
}

bool CSteam::FetchCloudFile(const CString& fileName) {
    void* const storage = m_api->SteamRemoteStorage();
    const int32_t size = m_api->SteamRemoteStorage_Size(storage, fileName.c_str());
    if (size >= 0 && size <= MAX_CLOUD_FILE_SIZE) {
        Bytes bytes(static_cast<size_t>(size));
        if (m_api->SteamRemoteStorage_Read(storage, fileName.c_str(), bytes.data(), size)) {
            return WriteFile(JoinPath(CLOUD_FOLDER, fileName), bytes) && WriteTimeStamp(fileName);
        }
    }
    Log("Cannot read %s from the cloud", fileName.c_str());
    return false;
}

bool CSteam::WriteTimeStamp(const CString& fileName) {
    const uint64_t stamp = m_api->SteamRemoteStorage_TimeStamp(m_api->SteamRemoteStorage(), fileName.c_str());
    return WriteFile(JoinPath(CLOUD_FOLDER, StemOf(fileName)) + ".meta",
                     AsBytes(FormatString("%llu", static_cast<unsigned long long>(stamp))));
}

bool CSteam::CloudSave(const CString& fileName) {
    if (!IsConnected() || !IsCloudFileName(fileName)) return false;

    void* const storage = m_api->SteamRemoteStorage();
    if (int32_t available = 0, total = 0; m_api->SteamRemoteStorage_Quota(storage, &available, &total)) {
        Log("Steam Cloud Quota: %d / %d bytes", available, total);
    }
    const auto bytes = ReadFile(JoinPath(CLOUD_FOLDER, fileName));
    if (!bytes || bytes->size() > MAX_CLOUD_FILE_SIZE ||
        !m_api->SteamRemoteStorage_Write(storage, fileName.c_str(), bytes->data(),
                                         static_cast<int32_t>(bytes->size()))) {
        Log("Cannot write %s to the cloud", fileName.c_str());
        return false;
    }
    return WriteTimeStamp(fileName);
}

bool CSteam::CloudDelete(const CString& fileName) {
    return IsConnected() && m_api->SteamRemoteStorage_Delete(m_api->SteamRemoteStorage(), fileName.c_str());
}

// ---- Workshop

void CSteam::FetchSubscribedItems() {
    if (!IsConnected()) return;

    for (int32_t i = 0; const char* path = m_api->SteamUGC_SubscribedPathAt(m_api->SteamUGC(), i); ++i) {
        const std::string_view name = FileNameOf(path);
        if (!IsPlainName(name) || !EndsWithNoCase(name, ".mod")) continue;
        const CString copy = JoinPath(WORKSHOP_FOLDER, name);
        if (IsUpToDate(copy, path) || CopyFile(path, copy)) {
            TQDefaultPrivateProfileString("Workshop Enabled", StemOf(name), "1");
        }
    }
}

void CSteam::UGCPublish(std::string_view name) {
    if (!IsConnected()) return Log("ERROR: A connection to steam is required to upload to the workshop.");

    CancelCall();
    m_modName = name;
    Log("Uploading your mod: %s.", m_modName.c_str());
    const SteamCall search = IsPlainName(name) ? m_api->SteamUGC_FindOwnItem(m_api->SteamUGC(), m_modName.c_str()) : 0;
    Await(search, &CSteam::OnSearched);
}

void CSteam::OnSearched(SteamItem existing) {
    if (existing == 0) return Await(m_api->SteamUGC_CreateItem(m_api->SteamUGC()), &CSteam::Upload);
    Log("You already have a mod on Workshop with this name. Updating your mod with new files.");
    Upload(existing);
}

void CSteam::Upload(SteamItem item) {
    const CString path = ResolvePath(JoinPath(STAGING_FOLDER, m_modName + ".mod"));
    Await(m_api->SteamUGC_UpdateItem(m_api->SteamUGC(), item, m_modName.c_str(), path.c_str()), &CSteam::OnUploaded);
}

void CSteam::OnUploaded(SteamItem) { Log("Your mod %s is on the Workshop.", m_modName.c_str()); }

void CSteam::Await(SteamCall call, Step next) {
    const auto answer = [](void* context, bool succeeded, SteamItem item) {
        auto& self = *static_cast<CSteam*>(context);
        self.m_call = 0;
        if (!succeeded) return Log("Mod upload failed.");
        (self.*self.m_nextStep)(item);
    };
    if (call == 0) return answer(this, false, 0);

    m_call = call;
    m_nextStep = next;
    m_callResult = {answer, this};
    m_api->SteamAPI_RegisterCallResult(&m_callResult, call);
}

void CSteam::CancelCall() {
    if (m_call != 0) m_api->SteamAPI_UnregisterCallResult(&m_callResult, std::exchange(m_call, 0));
}
