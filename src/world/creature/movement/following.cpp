// Creatures that move together: one keeps a place beside its leader or a slot of a formation around it, a leader hands
// each new path to a line of followers, and a follower walks the path that the one ahead of it took, some way behind.
#include <algorithm>
#include <cmath>

#include "net/messages/movement_messages.h"
#include "world/animation/animation_type.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_request.h"
#include "world/creature/feedback/feedback_ids.h"
#include "world/creature/movement/footprint.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/ai_util.h"
#include "world/script/group.h"

namespace {

constexpr int32_t CELL_X = SearchGrid::GRID_SQUARE_SIZEX;
constexpr int32_t CELL_Y = SearchGrid::GRID_SQUARE_SIZEY;
constexpr CPoint NO_POINT = {-1, -1};

// A formation asks for a new way only on every so many ticks.
constexpr uint16_t FORMATION_REPLAN_TICKS = 8;
// Burrowing animations go under the ground before they move.
constexpr uint16_t BURROWING_FIRST = 0x3000;
constexpr uint16_t BURROWING_LAST = 0x3FFF;
// A formation numbers at least this many slots, whoever is selected.
constexpr int FORMATION_SLOTS = 6;
// The distance of a follower counts in threes of cells.
constexpr int32_t FOLLOW_CELLS_PER_PLACE = 3;
// Beyond this (squared pixels: 512 of them) a follower goes straight for its place instead of retracing the path.
constexpr int64_t FOLLOW_RETRACE_LIMIT = 0x40000;
// The action's flag: the follower walks the leader's path now.
constexpr int32_t ON_LEADERS_PATH = 0x10000000;
// Fixed point in which a stopping point is moved along a step of the path.
constexpr int FOLLOW_FRACTION_BITS = 10;
// The weight that a creature carries: it slows it, then stops it.
constexpr int32_t ENCUMBRANCE_SLOWED = 1;
constexpr int32_t ENCUMBRANCE_STOPPED = 2;

int64_t SquaredDistance(CPoint a, CPoint b) {
    const int64_t dx = a.x - b.x;
    const int64_t dy = a.y - b.y;
    return dx * dx + dy * dy;
}

bool IsBurrowing(const CGameSprite& creature) {
    return creature.m_animation && std::clamp(creature.m_animation->GetAnimationId(), BURROWING_FIRST,
                                              BURROWING_LAST) == creature.m_animation->GetAnimationId();
}

// False when it carries too much to take a step; it says so either way.
bool MayWalk(CGameSprite& creature) {
    const int32_t load = creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_ENCUMBERANCE);
    if (load == ENCUMBRANCE_STOPPED) {
        creature.FeedBack(SpriteFeedbackIds::FEEDBACK_TOOHEAVY_STOPPED, 1);
        return false;
    }
    if (load == ENCUMBRANCE_SLOWED) creature.FeedBack(SpriteFeedbackIds::FEEDBACK_TOOHEAVY_SLOWED, 1);
    return true;
}

// Asks the way to the first of `goals` that can be reached. False when no request can be made.
bool AskWay(CGameSprite& creature, std::vector<CPoint> goals, bool areaLimits, bool ignoreGroup) {
    std::shared_ptr<CSearchRequest> request = creature.NewSearchRequest(areaLimits);
    if (!request) return false;
    // On foot, even for one on the flying list, which only leaves the occupancy of the search map out.
    request->m_terrainTable = creature.m_terrainTable;
    request->m_targetPoints = std::move(goals);
    if (ignoreGroup) request->m_groupIds = Game().GetGroup().GetGroupList();
    creature.m_formation.requested = true;
    creature.SetTarget(std::move(request), false, CSearchRequest::LIST_FRONT);
    return true;
}

// Gives up the path in hand and walks straight to the action's point.
int16_t WalkStraight(CGameSprite& creature) {
    creature.AddAction(CAIAction(CAIAction::MOVETOPOINTNORECTICLE, creature.m_curAction.m_ptDest, 0, -1));
    return CGameAIBase::ACTION_DONE;
}

}  // namespace

int16_t CGameSprite::Formation(CGameSprite* leader) {
    if (!leader || !leader->IsFullyActive()) return ACTION_ERROR;
    SpriteFormation& formation = m_formation;
    const CPoint reference =
        leader->m_formation.destination.x != NO_POINT.x ? leader->m_formation.destination : leader->GetPos();
    const CPoint offset = m_curAction.m_ptDest;
    const CPoint spot = {reference.x + offset.x * CELL_X, reference.y + offset.y * CELL_Y};

    if (spot == formation.destination && formation.requested) {
        formation.ticks = 0;
        return ACTION_INTERRUPTABLE;
    }
    // The reach does not wrap for two narrow creatures: they are in place only side by side.
    if (WithinReach(SearchGrid::CellOf(GetPos()), SearchGrid::CellOf(spot),
                    ReachBetween(GetPersonalSpace(), leader->GetPersonalSpace()))) {
        formation.ticks = 0;
        formation.requested = false;
        return ACTION_INTERRUPTABLE;
    }

    formation.requested = false;
    formation.destination = spot;
    if (formation.ticks % FORMATION_REPLAN_TICKS == 0 && !AskWay(*this, {spot, reference}, false, true))
        return ACTION_ERROR;
    ++formation.ticks;
    return ACTION_INTERRUPTABLE;
}

int16_t CGameSprite::FollowObjectFormation(CGameSprite* leader) {
    if (!leader || !leader->IsFullyActive()) return ACTION_ERROR;
    if (!MayWalk(*this)) return ACTION_ERROR;
    if (IsBurrowing(*this)) {
        if (IsAboveGround()) {
            if (m_pose.m_nSequence != SEQ_HIDE) PostMessage(CMessageSetSequence(SEQ_HIDE, GetId(), GetId()));
            return ACTION_INTERRUPTABLE;
        }
        if (m_pose.m_nSequence == SEQ_HIDE) return ACTION_INTERRUPTABLE;
    }

    const CAIGroup& group = Game().GetGroup();
    const auto formationId = static_cast<int16_t>(m_curAction.m_nParam1 & 0xFF);
    const int slot = m_curAction.m_nParam2 & 0xFF;
    const auto angle = static_cast<int16_t>((leader->m_pose.m_nDirection * 360 + 2880) / 16 % 360);
    const std::vector<CPoint> offsets = group.GetOffsets(formationId, angle, true);
    const CPoint offset = offsets[slot < std::max(group.GetCount(), FORMATION_SLOTS) ? slot : 0];
    const CPoint waypoint = leader->GetNextWaypoint();
    const CPoint spotCell = {waypoint.x / CELL_X + offset.x / CAIGroup::OFFSET_MULTIPLIER,
                             waypoint.y / CELL_Y + offset.y / CAIGroup::OFFSET_MULTIPLIER};
    const CPoint spot = SearchGrid::CenterOf(spotCell);

    SpriteFormation& formation = m_formation;
    if (SearchGrid::CellOf(GetPos()) == spotCell) return ACTION_INTERRUPTABLE;
    if (spotCell == SearchGrid::CellOf(formation.destination) && formation.requested && HasWalk())
        return ACTION_INTERRUPTABLE;

    formation.requested = false;
    if (formation.ticks % FORMATION_REPLAN_TICKS == 0) {
        formation.destination = spot;
        if (!AskWay(*this, {spot}, true, false)) return ACTION_ERROR;
    }
    ++formation.ticks;
    return ACTION_INTERRUPTABLE;
}

// From now on each new path of its own goes to the followers, through the party's group.
int16_t CGameSprite::Leader() {
    m_movement.leadsGroup = true;
    m_movement.groupParameter = m_curAction.m_nParam1;
    AddAction(CAIAction(CAIAction::MOVETOPOINT, m_curAction.m_ptDest, 0, -1));
    return ACTION_DONE;
}

int16_t CGameSprite::Follow() {
    std::deque<std::vector<int32_t>>& stored = m_formation.storedPaths;
    CAIAction& action = m_curAction;
    const bool firstTick = m_nActionTicks == 0;

    if (!(action.m_nFlags & ON_LEADERS_PATH)) {
        if (stored.empty()) return firstTick ? ACTION_ERROR : WalkStraight(*this);
        std::vector<int32_t> steps = std::move(stored.front());
        stored.pop_front();
        const CPoint start = {action.m_nParam2, action.m_nParam3};
        if (firstTick) {
            bool beforeStart = false;
            action.m_ptDest = AdjustTargetFollowTheLeader(steps, static_cast<int16_t>(action.m_nParam1), beforeStart);
            const int64_t toStart = SquaredDistance(GetPos(), start);
            if (toStart > FOLLOW_RETRACE_LIMIT || SquaredDistance(GetPos(), action.m_ptDest) < toStart || beforeStart)
                return WalkStraight(*this);
        }
        switch (MoveToPoint(start)) {
            case ACTION_DONE:
                action.m_nFlags |= ON_LEADERS_PATH;
                SetPath(std::move(steps));
                break;
            case ACTION_ERROR: return WalkStraight(*this);
            default: stored.push_front(std::move(steps)); return ACTION_INTERRUPTABLE;
        }
    }

    if (SearchGrid::CellOf(GetPos()) == SearchGrid::CellOf(action.m_ptDest)) return ACTION_DONE;
    return HasWalk() || firstTick ? ACTION_INTERRUPTABLE : WalkStraight(*this);
}

CPoint CGameSprite::AdjustTargetFollowTheLeader(std::vector<int32_t>& steps, int16_t distance, bool& beforeStart) {
    beforeStart = false;
    if (steps.empty()) return NO_POINT;
    const auto corner = [](CPoint cell) { return SearchGrid::CornerOf(cell); };
    CPoint last = SearchGrid::CellOfKey(steps.back());
    // A path of one step has nothing to walk back along.
    if (steps.size() < 2) {
        beforeStart = true;
        return corner(last);
    }

    int32_t remaining = distance * FOLLOW_CELLS_PER_PLACE;
    CPoint before = SearchGrid::CellOfKey(steps[steps.size() - 2]);
    int32_t step = CAIUtil::CountSquares(last, before);
    while (step < remaining) {
        if (steps.size() - 1 <= 2) {
            // Not so far to walk back: go on along the first step, beyond where the leader set out. A step that
            // goes nowhere points nowhere.
            beforeStart = true;
            const int32_t lengths = step == 0 ? 0 : remaining / step + 1;
            const CPoint back = last - before;
            return corner({last.x - back.x * lengths, last.y - back.y * lengths});
        }
        steps.pop_back();
        remaining -= step;
        last = before;
        before = SearchGrid::CellOfKey(steps[steps.size() - 2]);
        step = CAIUtil::CountSquares(last, before);
    }

    if (step == remaining) {
        if (steps.size() > 3) steps.pop_back();
    } else {
        const CPoint towards = before - last;
        const auto length =
            static_cast<int32_t>(std::sqrt(double(towards.x) * towards.x + double(towards.y) * towards.y) + 0.5);
        last.y += (remaining * (towards.y << FOLLOW_FRACTION_BITS) / length) >> FOLLOW_FRACTION_BITS;
        last.x += ((towards.x << FOLLOW_FRACTION_BITS) * remaining / length) >> FOLLOW_FRACTION_BITS;
        steps.back() = SearchGrid::KeyOf(last);
    }
    return corner(last);
}
