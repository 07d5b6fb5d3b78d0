// Achievements, cloud files and the Workshop, through the Steam client. Without the client every operation fails
// quietly.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "app/steam_library.h"
#include "foundation/string.h"

class CSteam {
public:
    CSteam();
    ~CSteam();
    CSteam(const CSteam&) = delete;
    CSteam& operator=(const CSteam&) = delete;

    bool IsConnected() const;
    // Once a frame: answers arrive from here.
    void RunCallbacks();
    void WriteMiniDump();

    void SetAchievement(const CString& name);
    void ResetAchievements();

    void CloudLoad();
    bool IsCloudLoaded() const { return m_cloudLoaded; }
    bool CloudSave(const CString& fileName);
    bool CloudDelete(const CString& fileName);

    // Brings "install:/workshop" up to date with the subscribed items, and switches the new ones on.
    void FetchSubscribedItems();
    // Where a mod is packed to be published: the writable folder's, which scripts cannot write, and never the
    // installation, which they read back. It holds one mod at a time, as one is published at a time.
    static constexpr std::string_view STAGING_FOLDER = "home:/mod_staging";
    // Starts to publish "<STAGING_FOLDER>/<name>.mod"; the log tells how it ends.
    void UGCPublish(std::string_view name);

private:
    using Step = void (CSteam::*)(SteamItem);

    bool FetchCloudFile(const CString& fileName);
    bool WriteTimeStamp(const CString& fileName);

    void Await(SteamCall call, Step next);
    void CancelCall();
    void OnSearched(SteamItem existing);
    void Upload(SteamItem item);
    void OnUploaded(SteamItem item);

    std::unique_ptr<SteamLibrary> m_api;
    bool m_cloudLoaded = false;

    CString m_modName;
    SteamCall m_call = 0;
    SteamCallResult m_callResult;
    Step m_nextStep = nullptr;
};
