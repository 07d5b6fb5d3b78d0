// The group in single file: the leader is sent ahead, and each new path of the leader's goes to the members behind it,
// who wait their turn in line and then walk the same path some way back.
#include <vector>

#include "net/messages/movement_messages.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/action.h"
#include "world/script/group.h"

namespace {

constexpr CPoint NO_POINT = {-1, -1};
// Each follower sets off this many ticks after it is free to.
constexpr int32_t FOLLOWER_WAIT = 5;

void TakeOrder(CGameSprite& member) {
    member.m_quickUse.groupTriggerId = -1;
    member.m_quickUse.orderCountdown = CGameSprite::USER_OVERRIDE_COUNT;
}

bool IsOneOf(const CAIAction& action, std::initializer_list<int16_t> ids) {
    for (const int16_t id : ids) {
        if (action.OfType(id)) return true;
    }
    return false;
}

}  // namespace

void CAIGroup::FollowLeader(CPoint dest, bool append) {
    if (m_memberList.empty()) return;
    const CAIAction lead(CAIAction::LEADER, dest, append ? 1 : 0, -1);
    auto* leader = FindObject<CGameSprite>(m_memberList.front());
    if (!leader) return;

    leader->PlaySound(SpriteVoiceGroups::SOUND_SELECT_ACTION, true, false, false);
    TakeOrder(*leader);
    if (append) {
        const bool keepsGoing = IsOneOf(
            leader->m_curAction,
            {CAIAction::MOVETOPOINT, CAIAction::RUNTOPOINT, CAIAction::FACE, CAIAction::SMALLWAIT, CAIAction::LEADER});
        if (!keepsGoing) leader->m_bInterruptRequested = true;
        leader->InsertAction(lead);
    } else {
        leader->m_bInterruptRequested = true;
        leader->AddAction(lead);
    }
    // The line forms anew: nobody may set off until the one ahead has its path.
    for (const int32_t id : std::vector<int32_t>(m_memberList)) PostMessage(CMessageStopFollow(id, id));
}

void CAIGroup::HandleFollowPath(std::span<const int32_t> path, CPoint dest, CPoint leaderPos, int32_t append) {
    const std::vector<int32_t> ids = m_memberList;
    int32_t place = 0;
    for (size_t index = 0; index < ids.size(); ++index) {
        auto* member = FindObject<CGameSprite>(ids[index]);
        if (!member) continue;
        const bool someoneBehind = index + 1 < ids.size();
        if (place++ == 0) {
            // The one behind the leader may go at once.
            if (someoneBehind) PostMessage(CMessageStartFollow(member->GetId(), ids[index + 1]));
            continue;
        }

        CAIAction follow(CAIAction::FOLLOW, dest, place - 1, leaderPos.x);
        follow.m_nParam3 = leaderPos.y;
        TakeOrder(*member);
        const bool walking = IsOneOf(
            member->m_curAction, {CAIAction::MOVETOPOINT, CAIAction::RUNTOPOINT, CAIAction::FACE, CAIAction::SMALLWAIT,
                                  CAIAction::FOLLOW, CAIAction::MOVETOPOINTNORECTICLE, CAIAction::RUNTOPOINTUNMARKED});
        if (append && walking) {
            member->InsertAction(follow);
        } else {
            // In its queue: wait for the one ahead, a moment more, then follow.
            const CAIAction line[] = {CAIAction(CAIAction::WAITINLINE, NO_POINT, 0, -1),
                                      CAIAction(CAIAction::SMALLWAIT, NO_POINT, FOLLOWER_WAIT, -1), follow};
            if (someoneBehind) member->m_movement.waitingFollowerId = ids[index + 1];
            member->ClearStoredPaths();
            member->m_bInterruptRequested = true;
            if (append) {
                for (const CAIAction& action : line) member->InsertAction(action);
            } else {
                for (auto action = std::rbegin(line); action != std::rend(line); ++action) member->AddAction(*action);
            }
        }
        member->m_formation.storedPaths.emplace_back(path.begin(), path.end());
    }
}
