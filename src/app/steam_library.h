// The Steam client library, opened by name at run time. Everything is looked up by name, so a library that lacks an
// entry point counts as absent and is never called.
#pragma once

#include <cstdint>
#include <memory>

// A request that is answered later, from SteamAPI_RunCallbacks. 0 is a request that could not be made.
using SteamCall = uint64_t;
using SteamItem = uint64_t;

struct SteamCallResult {
    void (*answer)(void* context, bool succeeded, SteamItem item) = nullptr;
    void* context = nullptr;
};

// The first argument of an operation is what the entry point of its service gives.
struct SteamEntryPoints {
    bool (*SteamAPI_Init)() = nullptr;
    void (*SteamAPI_Shutdown)() = nullptr;
    void (*SteamAPI_RunCallbacks)() = nullptr;
    void (*SteamAPI_RegisterCallResult)(SteamCallResult*, SteamCall) = nullptr;
    void (*SteamAPI_UnregisterCallResult)(SteamCallResult*, SteamCall) = nullptr;
    void (*SteamAPI_WriteMiniDump)(uint32_t code, void* details, uint32_t build) = nullptr;

    void* (*SteamUser)() = nullptr;
    bool (*SteamUser_IsLoggedOn)(void*) = nullptr;

    void* (*SteamUserStats)() = nullptr;
    bool (*SteamUserStats_Award)(void*, const char* achievement) = nullptr;
    bool (*SteamUserStats_ResetAll)(void*) = nullptr;

    void* (*SteamRemoteStorage)() = nullptr;
    // Null past the last file.
    const char* (*SteamRemoteStorage_NameAt)(void*, int32_t index) = nullptr;
    int32_t (*SteamRemoteStorage_Size)(void*, const char* name) = nullptr;
    uint64_t (*SteamRemoteStorage_TimeStamp)(void*, const char* name) = nullptr;
    bool (*SteamRemoteStorage_Read)(void*, const char* name, void* bytes, int32_t size) = nullptr;
    bool (*SteamRemoteStorage_Write)(void*, const char* name, const void* bytes, int32_t size) = nullptr;
    bool (*SteamRemoteStorage_Delete)(void*, const char* name) = nullptr;
    bool (*SteamRemoteStorage_Quota)(void*, int32_t* available, int32_t* total) = nullptr;

    void* (*SteamUGC)() = nullptr;
    // Answers with item 0 when the player has published nothing of that title.
    SteamCall (*SteamUGC_FindOwnItem)(void*, const char* title) = nullptr;
    SteamCall (*SteamUGC_CreateItem)(void*) = nullptr;
    SteamCall (*SteamUGC_UpdateItem)(void*, SteamItem, const char* title, const char* path) = nullptr;
    // Where the client keeps the file of a subscribed item; null past the last.
    const char* (*SteamUGC_SubscribedPathAt)(void*, int32_t index) = nullptr;
};

class SteamLibrary : public SteamEntryPoints {
public:
    // Null when there is no usable library.
    static std::unique_ptr<SteamLibrary> Open();
    ~SteamLibrary();
    SteamLibrary(const SteamLibrary&) = delete;
    SteamLibrary& operator=(const SteamLibrary&) = delete;

private:
    explicit SteamLibrary(void* handle) : m_handle(handle) {}
    bool FindEntryPoints();

    void* m_handle = nullptr;
};
