#include "app/progress_bar.h"

#include "foundation/containers.h"

void CProgressBar::SetRemoteActionProgress(int slot, int32_t progress) {
    if (auto* player = ElementAt(m_remote, slot)) player->actionProgress = progress;
}

void CProgressBar::SetRemoteActionTarget(int slot, int32_t target) {
    if (auto* player = ElementAt(m_remote, slot)) player->actionTarget = target;
}

void CProgressBar::SetRemoteWaiting(int slot, bool waiting) {
    if (auto* player = ElementAt(m_remote, slot)) player->waiting = waiting;
}

void CProgressBar::SetRemoteWaitingReason(int slot, int32_t strref) {
    if (auto* player = ElementAt(m_remote, slot)) player->waitingReason = strref;
}

CProgressBar::RemotePlayer CProgressBar::GetRemote(int slot) const {
    return IsIndexOf(m_remote, slot) ? m_remote[slot] : RemotePlayer{};
}
