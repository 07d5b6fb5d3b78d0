// A move of the selected group to a point on the ground, in formation: each member's place, the way it faces there,
// and the actions that take it there, put straight into its queue. Also the preview of those places and a guard order.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "foundation/random.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/action.h"
#include "world/script/group.h"

namespace {

constexpr CPoint NO_POINT = {-1, -1};
// An orientation point this near the destination is a click that did not drag.
constexpr int32_t ORIENT_SLACK_X = 11;
constexpr int32_t ORIENT_SLACK_Y = 8;
// How far a place may be pulled towards the member, in cells.
constexpr int16_t ADJUST_STEPS = 10;
constexpr int32_t SMALLWAIT_CHOICES = 7;
constexpr double PI = 3.1415926535;
constexpr double TWO_PI = 6.283185307;

CPoint OrientationOrNone(CPoint dest, CPoint orient) {
    const bool near = std::abs(dest.x - orient.x) <= ORIENT_SLACK_X && std::abs(dest.y - orient.y) <= ORIENT_SLACK_Y;
    return near ? NO_POINT : orient;
}

// Degrees clockwise from up the screen, for a move from `from` to `to`. The four axes come out exact; on the spot
// there is no way to go, and the group keeps the way its first member faces.
int16_t AngleOfMove(CPoint from, CPoint to, const CGameSprite& first) {
    const int32_t dx = to.x - from.x;
    const int32_t dy = to.y - from.y;
    if (dx == 0 && dy == 0) return CAIGroup::AngleOfDirection(first.m_pose.m_nDirection);
    if (dx == 0) return dy < 0 ? 0 : 180;
    if (dy == 0) return dx > 0 ? 90 : 270;
    const auto radius = static_cast<int32_t>(std::sqrt(double(dx) * dx + double(dy) * dy));
    double theta = std::acos(std::abs(dx) / double(radius));
    if (dx < 0 && dy < 0) {
        theta += PI;
    } else if (dx < 0) {
        theta = PI - theta;
    } else if (dy < 0) {
        theta = TWO_PI - theta;
    }
    return static_cast<int16_t>((static_cast<int16_t>(theta * 360 / TWO_PI) + 90) % 360);
}

enum class Snap { Centre, Corner };

// The destination pulled towards `member` until it can be stood on; nothing when the member cannot get there.
std::optional<CPoint> AdjustDestination(const CGameSprite& member, CPoint dest, Snap snap) {
    const CPoint memberCell = SearchGrid::CellOf(member.GetPos());
    const CPoint destCell = SearchGrid::CellOf(dest);
    if (destCell == memberCell) return dest;
    const CGameArea* area = member.GetArea();
    if (!area) return std::nullopt;
    CPoint cell = destCell;
    if (!area->AdjustTarget(memberCell, cell, member.GetPersonalSpace(), ADJUST_STEPS)) return std::nullopt;
    if (cell == destCell) return dest;
    return snap == Snap::Centre ? SearchGrid::CenterOf(cell) : SearchGrid::CornerOf(cell);
}

// The member's place; the group's destination when it cannot get there.
CPoint SpotOf(const CGameSprite& member, CPoint dest, CPoint offset) {
    const CPoint spot = {dest.x + offset.x * SearchGrid::GRID_SQUARE_SIZEX / CAIGroup::OFFSET_MULTIPLIER,
                         dest.y + offset.y * SearchGrid::GRID_SQUARE_SIZEY / CAIGroup::OFFSET_MULTIPLIER};
    const CGameArea* area = member.GetArea();
    if (!area) return dest;
    const CPoint memberCell = SearchGrid::CellOf(member.GetPos());
    CPoint cell = SearchGrid::CellOf(spot);
    if (cell == memberCell) return spot;
    return area->AdjustTarget(memberCell, cell, member.GetPersonalSpace(), ADJUST_STEPS) ? spot : dest;
}

CAIAction Face(int16_t facing) { return CAIAction(CAIAction::FACE, NO_POINT, facing, -1); }
CAIAction MoveTo(CPoint point) { return CAIAction(CAIAction::MOVETOPOINT, point, 0, -1); }
// While the clock runs, the members set off a moment apart.
std::optional<CAIAction> SmallWait() {
    if (!Game().m_worldTime.m_bActive) return std::nullopt;
    return CAIAction(CAIAction::SMALLWAIT, NO_POINT, Rand() * SMALLWAIT_CHOICES / (RANDOM_MAX + 1), -1);
}

void TakeOrder(CGameSprite& member) {
    member.m_quickUse.groupTriggerId = -1;
    member.m_quickUse.orderCountdown = CGameSprite::USER_OVERRIDE_COUNT;
}

bool Walking(const CGameSprite& member) {
    return member.m_curAction.OfType(CAIAction::MOVETOPOINT) || member.m_curAction.OfType(CAIAction::RUNTOPOINT);
}

// `actions` in the order they are to run: at the head of the queue, or after what is there.
void Queue(CGameSprite& member, const std::vector<CAIAction>& actions, bool append) {
    if (append) {
        for (const CAIAction& action : actions) member.InsertAction(action);
    } else {
        for (auto action = actions.rbegin(); action != actions.rend(); ++action) member.AddAction(*action);
    }
}

// The members that still exist, in group order; only they take places.
std::vector<CGameSprite*> LiveMembers(const std::vector<int32_t>& ids) {
    std::vector<CGameSprite*> members;
    for (const int32_t id : ids) {
        if (auto* member = FindObject<CGameSprite>(id)) members.push_back(member);
    }
    return members;
}

struct Layout {
    CPoint dest;
    std::vector<CPoint> offsets;
    std::vector<int16_t> facings;
};

// The places of a whole group, or nothing when its first member cannot reach the destination.
std::optional<Layout> LayOut(const CAIGroup& group, const CGameSprite& first, CPoint dest, int16_t formation,
                             CPoint orient, Snap snap) {
    const CPoint reference = orient == NO_POINT ? first.GetPos() : orient;
    const int16_t angle = AngleOfMove(reference, dest, first);
    std::optional<CPoint> reached = AdjustDestination(first, dest, snap);
    if (!reached) return std::nullopt;
    return Layout{*reached, group.GetOffsets(formation, angle, false), group.GetFacings(formation, angle)};
}

// Each live member in turn is handed its spot and facing in the formation, with the group off the search map while
// the spots are found. The first member answers for the group. Nothing happens when the first cannot get there.
template <typename Order>
void OrderEachToItsSpot(CAIGroup& group, const std::vector<int32_t>& ids, CPoint dest, int16_t formation, CPoint orient,
                        Snap snap, Order order) {
    const std::vector<CGameSprite*> members = LiveMembers(ids);
    if (members.empty()) return;
    group.RemoveFromSearch();
    members.front()->PlaySound(SpriteVoiceGroups::SOUND_SELECT_ACTION, true, false, false);
    if (const std::optional<Layout> layout = LayOut(group, *members.front(), dest, formation, orient, snap)) {
        for (size_t i = 0; i < members.size(); ++i)
            order(*members[i], SpotOf(*members[i], layout->dest, layout->offsets[i]), layout->facings[i]);
    }
    group.AddToSearch();
}

// A short wait when the group is many, then the order, then the formation's facing.
std::vector<CAIAction> ThenFace(const CAIAction& order, int16_t facing) {
    std::vector<CAIAction> actions;
    if (std::optional<CAIAction> wait = SmallWait()) actions.push_back(*wait);
    actions.push_back(order);
    actions.push_back(Face(facing));
    return actions;
}

}  // namespace

void CAIGroup::RemoveFromSearch() {
    for (CGameSprite* member : LiveMembers(m_memberList))
        member->RemoveObjectSearch(SearchGrid::CellOf(member->GetPos()));
}

void CAIGroup::AddToSearch() {
    for (CGameSprite* member : LiveMembers(m_memberList))
        member->AddObjectSearch(SearchGrid::CellOf(member->GetPos()), true);
}

void CAIGroup::GroupSetTarget(CPoint dest, bool append, int16_t formation, CPoint orient) {
    if (formation == FORMATION_FOLLOW) return FollowLeader(dest, append);
    orient = OrientationOrNone(dest, orient);
    if (m_memberList.empty()) return;

    if (m_memberList.size() == 1) {
        auto* member = FindObject<CGameSprite>(m_memberList.front());
        if (!member || !MayWalk(*member)) return;
        RemoveFromSearch();
        const std::optional<CPoint> reached = AdjustDestination(*member, dest, Snap::Centre);
        AddToSearch();
        if (!reached) return;
        TakeOrder(*member);
        if (!append || !Walking(*member)) member->m_bInterruptRequested = true;
        Queue(*member, {MoveTo(*reached)}, append);
        member->PlaySound(SpriteVoiceGroups::SOUND_SELECT_ACTION, true, false, false);
        return;
    }

    OrderEachToItsSpot(*this, m_memberList, dest, formation, orient, Snap::Centre,
                       [append](CGameSprite& member, CPoint spot, int16_t facing) {
                           member.m_marking.m_bGroupMove = false;
                           if (!MayWalk(member)) return;
                           TakeOrder(member);
                           const int16_t current = member.m_curAction.m_nActionID;
                           const bool keepsGoing = current == CAIAction::MOVETOPOINT ||
                                                   current == CAIAction::RUNTOPOINT || current == CAIAction::FACE ||
                                                   current == CAIAction::SMALLWAIT;
                           if (!append || !keepsGoing) member.m_bInterruptRequested = true;
                           Queue(member, ThenFace(MoveTo(spot), facing), append);
                       });
}

void CAIGroup::GroupDrawMove(CPoint dest, int16_t formation, CPoint orient) {
    if (formation == FORMATION_FOLLOW) {
        if (m_memberList.empty()) return;
        if (auto* leader = FindObject<CGameSprite>(m_memberList.front())) {
            leader->m_marking.SetDestMarker(dest);
            leader->m_marking.m_bGroupMove = true;
        }
        return;
    }
    orient = OrientationOrNone(dest, orient);
    const std::vector<CGameSprite*> members = LiveMembers(m_memberList);
    if (members.empty()) return;
    RemoveFromSearch();
    if (const std::optional<Layout> layout = LayOut(*this, *members.front(), dest, formation, orient, Snap::Corner)) {
        for (size_t i = 0; i < members.size(); ++i) {
            members[i]->m_marking.SetDestMarker(SpotOf(*members[i], layout->dest, layout->offsets[i]));
            members[i]->m_marking.m_bGroupMove = true;
        }
    }
    AddToSearch();
}

void CAIGroup::GroupCancelMove() {
    for (CGameSprite* member : LiveMembers(m_memberList)) {
        member->m_marking.SetDestMarker(NO_POINT);
        member->m_marking.m_bGroupMove = false;
    }
}

void CAIGroup::GroupProtectPoint(CPoint dest, int16_t formation, CPoint orient, int32_t range) {
    orient = OrientationOrNone(dest, orient);
    if (m_memberList.empty()) return;
    const auto guard = [range](CPoint point) { return CAIAction(CAIAction::PROTECTPOINT, point, range, -1); };

    if (m_memberList.size() == 1) {
        auto* member = FindObject<CGameSprite>(m_memberList.front());
        if (!member) return;
        TakeOrder(*member);
        member->AddAction(guard(dest));
        member->m_bInterruptRequested = true;
        member->PlaySound(SpriteVoiceGroups::SOUND_SELECT_ACTION, true, false, false);
        return;
    }

    OrderEachToItsSpot(*this, m_memberList, dest, formation, orient, Snap::Corner,
                       [&guard](CGameSprite& member, CPoint spot, int16_t facing) {
                           TakeOrder(member);
                           member.m_bInterruptRequested = true;
                           member.m_marking.m_bGroupMove = false;
                           Queue(member, ThenFace(guard(spot), facing), false);
                       });
}
