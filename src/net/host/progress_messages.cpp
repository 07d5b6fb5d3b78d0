// CTavoshMessage: how far each player's loading or waiting has come, for every other machine's progress bar; the host's
// also carries the seconds left before the waiting players are thrown out.
#include "app/progress_bar.h"
#include "app/tavosh_mivrel.h"
#include "net/host/host_fields.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "world/game/globals.h"

namespace {

struct ProgressStatus {
    int32_t actionProgress = 0;
    int32_t actionTarget = 0;
    bool waiting = false;
    int32_t waitingReason = 0;  // a string reference
    bool timeoutShown = false;
    uint32_t secondsLeft = 0;

    static void Fields(auto& io, auto& self) {
        io(self.actionProgress, self.actionTarget, self.waiting, self.waitingReason, self.timeoutShown,
           self.secondsLeft);
    }
};

}  // namespace

bool CTavoshMessage::SendProgressBarStatus(const CProgressBar& bar) {
    if (!InSession()) return false;
    const ProgressStatus status = {bar.m_nActionProgress, bar.m_nActionTarget,   bar.m_bWaiting,
                                   bar.m_nWaitingReason,  bar.m_bTimeoutVisible, bar.m_nSecondsToTimeout};
    return Network().SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED,
                                         MSG_TYPE_PROGRESSBAR, MSG_SUBTYPE_PROGRESSBAR_STATUS, WritePayload(status));
}

bool CTavoshMessage::OnProgressBarStatus(int32_t playerSlot, ByteSpan packet) {
    ProgressStatus status;
    if (!ReadPayload(packet, status)) return false;
    CProgressBar& bar = g_pTavoshMivrel->m_progressBar;
    bar.SetRemoteActionProgress(playerSlot, status.actionProgress);
    bar.SetRemoteActionTarget(playerSlot, status.actionTarget);
    bar.SetRemoteWaiting(playerSlot, status.waiting);
    bar.SetRemoteWaitingReason(playerSlot, status.waitingReason);
    // Only the host's count of the time left is this machine's too.
    if (playerSlot == Network().m_nHostPlayerSlot) {
        bar.m_bTimeoutVisible = status.timeoutShown;
        bar.m_nSecondsToTimeout = status.secondsLeft;
    }
    return true;
}
