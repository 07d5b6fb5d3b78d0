// How far loading has come, here and on the other players' machines. The loading screen draws it.
#pragma once

#include <array>
#include <cstdint>

class CProgressBar {
public:
    static constexpr int PLAYER_SLOTS = 6;
    static constexpr uint32_t NO_TIMEOUT = 255;

    struct RemotePlayer {
        int32_t actionProgress = 0;
        int32_t actionTarget = 0;
        bool waiting = false;
        int32_t waitingReason = 0;
    };

    // A negative amount lowers the target.
    void AddActionTarget(int32_t amount) { m_nActionTarget += amount; }
    void AddActionProgress(int32_t amount) { m_nActionProgress += amount; }

    // A slot that does not exist is ignored, and reads as all zeros.
    void SetRemoteActionProgress(int slot, int32_t progress);
    void SetRemoteActionTarget(int slot, int32_t target);
    void SetRemoteWaiting(int slot, bool waiting);
    void SetRemoteWaitingReason(int slot, int32_t strref);
    RemotePlayer GetRemote(int slot) const;

    // Captions and reasons are string references.
    bool m_bActive = false;
    int32_t m_nCaption = 0;
    int32_t m_nActionProgress = 0;
    int32_t m_nActionTarget = 0;
    bool m_bWaiting = false;
    int32_t m_nWaitingReason = 0;
    bool m_bTimeoutVisible = false;
    uint32_t m_nSecondsToTimeout = NO_TIMEOUT;
    uint32_t m_color = 0;

private:
    std::array<RemotePlayer, PLAYER_SLOTS> m_remote;
};
