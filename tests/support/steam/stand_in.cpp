// A Steam client that lives in memory, with the entry points that app/steam_library.h asks for.
#include "support/steam/stand_in.h"

#include <utility>

#include "app/steam_library.h"

namespace {

struct Request {
    bool succeeded = false;
    SteamItem item = 0;
    SteamCallResult* waiting = nullptr;
};

SteamStandIn g_state;
std::map<SteamCall, Request> g_requests;
SteamCall g_lastCall = 0;

SteamCall Answer(bool succeeded, SteamItem item) {
    g_requests[++g_lastCall] = {succeeded, item};
    return g_lastCall;
}

int32_t CloudSpaceLeft() {
    int32_t left = g_state.quota;
    for (const auto& [name, file] : g_state.cloud) left -= static_cast<int32_t>(file.bytes.size());
    return left;
}

}  // namespace

extern "C" {

SteamStandIn* GetSteamStandIn() { return &g_state; }

bool SteamAPI_Init() { return g_state.initialized = g_state.clientRuns; }
void SteamAPI_Shutdown() { g_state.initialized = false; }
void SteamAPI_RegisterCallResult(SteamCallResult* result, SteamCall call) { g_requests.at(call).waiting = result; }
void SteamAPI_UnregisterCallResult(SteamCallResult*, SteamCall call) { g_requests.erase(call); }
void SteamAPI_WriteMiniDump(uint32_t, void*, uint32_t) {}

void SteamAPI_RunCallbacks() {
    for (const auto& [call, request] : std::exchange(g_requests, {})) {
        if (request.waiting) request.waiting->answer(request.waiting->context, request.succeeded, request.item);
    }
}

void* SteamUser() { return &g_state; }
bool SteamUser_IsLoggedOn(void*) { return g_state.loggedOn; }

void* SteamUserStats() { return &g_state; }
bool SteamUserStats_Award(void*, const char* name) { return g_state.achievements.insert(name), true; }
bool SteamUserStats_ResetAll(void*) { return g_state.achievements.clear(), true; }

void* SteamRemoteStorage() { return &g_state; }
const char* SteamRemoteStorage_NameAt(void*, int32_t index) {
    return index < std::ssize(g_state.cloud) ? std::next(g_state.cloud.begin(), index)->first.c_str() : nullptr;
}
int32_t SteamRemoteStorage_Size(void*, const char* name) {
    return static_cast<int32_t>(g_state.cloud.at(name).bytes.size());
}
uint64_t SteamRemoteStorage_TimeStamp(void*, const char* name) { return g_state.cloud.at(name).timeStamp; }
bool SteamRemoteStorage_Read(void*, const char* name, void* bytes, int32_t size) {
    return std::cmp_equal(g_state.cloud.at(name).bytes.copy(static_cast<char*>(bytes), size), size);
}
bool SteamRemoteStorage_Write(void*, const char* name, const void* bytes, int32_t size) {
    if (size > CloudSpaceLeft()) return false;
    g_state.cloud[name] = {std::string(static_cast<const char*>(bytes), size), g_state.now};
    return true;
}
bool SteamRemoteStorage_Delete(void*, const char* name) { return g_state.cloud.erase(name) != 0; }
bool SteamRemoteStorage_Quota(void*, int32_t* available, int32_t* total) {
    *available = CloudSpaceLeft();
    *total = g_state.quota;
    return true;
}

void* SteamUGC() { return &g_state; }
SteamCall SteamUGC_FindOwnItem(void*, const char* title) {
    for (size_t i = 0; i < g_state.published.size(); ++i) {
        if (g_state.published[i].title == title) return Answer(true, i + 1);
    }
    return Answer(true, 0);
}
SteamCall SteamUGC_CreateItem(void*) {
    g_state.published.emplace_back();
    return Answer(true, g_state.published.size());
}
SteamCall SteamUGC_UpdateItem(void*, SteamItem item, const char* title, const char* path) {
    if (!g_state.uploadsFail) g_state.published.at(static_cast<size_t>(item - 1)) = {title, path};
    return Answer(!g_state.uploadsFail, item);
}
const char* SteamUGC_SubscribedPathAt(void*, int32_t index) {
    return index < std::ssize(g_state.subscribed) ? g_state.subscribed[index].c_str() : nullptr;
}

}  // extern "C"
