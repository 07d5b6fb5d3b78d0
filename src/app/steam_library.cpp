#include "app/steam_library.h"

#include <dlfcn.h>

#include "foundation/log.h"

namespace {

constexpr const char* LIBRARY_NAMES[] = {"steam_api", "libsteam_api.dylib", "libsteam_api.so", "libsteam_api64.so"};

template <class Function>
bool Find(void* library, const char* name, Function*& function) {
    function = reinterpret_cast<Function*>(dlsym(library, name));
    if (!function) Log("The Steam library has no %s", name);
    return function != nullptr;
}

}  // namespace

std::unique_ptr<SteamLibrary> SteamLibrary::Open() {
    for (const char* name : LIBRARY_NAMES) {
        void* const handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (!handle) continue;
        std::unique_ptr<SteamLibrary> library(new SteamLibrary(handle));
        if (library->FindEntryPoints()) return library;
    }
    return nullptr;
}

SteamLibrary::~SteamLibrary() { dlclose(m_handle); }

bool SteamLibrary::FindEntryPoints() {
#define FIND(name) Find(m_handle, #name, name)
    return FIND(SteamAPI_Init) && FIND(SteamAPI_Shutdown) && FIND(SteamAPI_RunCallbacks) &&
           FIND(SteamAPI_RegisterCallResult) && FIND(SteamAPI_UnregisterCallResult) && FIND(SteamAPI_WriteMiniDump) &&
           FIND(SteamUser) && FIND(SteamUser_IsLoggedOn) && FIND(SteamUserStats) && FIND(SteamUserStats_Award) &&
           FIND(SteamUserStats_ResetAll) && FIND(SteamRemoteStorage) && FIND(SteamRemoteStorage_NameAt) &&
           FIND(SteamRemoteStorage_Size) && FIND(SteamRemoteStorage_TimeStamp) && FIND(SteamRemoteStorage_Read) &&
           FIND(SteamRemoteStorage_Write) && FIND(SteamRemoteStorage_Delete) && FIND(SteamRemoteStorage_Quota) &&
           FIND(SteamUGC) && FIND(SteamUGC_FindOwnItem) && FIND(SteamUGC_CreateItem) && FIND(SteamUGC_UpdateItem) &&
           FIND(SteamUGC_SubscribedPathAt);
#undef FIND
}
