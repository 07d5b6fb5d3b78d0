// The actions that walk somewhere: to a point, to an object, by an offset, and the walk that other actions make
// before they act. None moves the creature: each asks the path search for a way and watches whether it has one.
#include "foundation/random.h"
#include "net/messages/movement_messages.h"
#include "screens/view/zorbelin.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/area/search/search_request.h"
#include "world/creature/movement/footprint.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/door.h"
#include "world/objects/trigger_region.h"
#include "world/objects/variable.h"
#include "world/rules/game_options.h"
#include "world/script/ai_util.h"
#include "world/script/group.h"

namespace {

// Animations whose id has this high digit move below the ground, and must go down before they walk.
constexpr uint16_t ANIMATION_KIND_MASK = 0xF000;
constexpr uint16_t BURROWING_ANIMATIONS = 0x3000;
// The terrain that a walk to an unwalkable cell may still try to reach.
constexpr int16_t TERRAIN_RETRYABLE = 14;
// The back list's node limits of a stroll.
constexpr int32_t STROLL_MIN_NODES = 110;
// Updates after which a party member's walk asks for a fresher path, with "Enhanced Path Finding".
constexpr int32_t REPATH_AFTER = 60;
// Updates that a walk to another area's target goes on for.
constexpr int32_t OTHER_AREA_PATIENCE = 150;

// A draw from 0 to span - 1, as every timer of these walks draws it.
int32_t Draw(int32_t span) { return (Rand() & RANDOM_MAX) * span >> 15; }

bool IsBurrowing(const CGameSprite& creature) {
    return creature.m_animation &&
           (creature.m_animation->GetAnimationId() & ANIMATION_KIND_MASK) == BURROWING_ANIMATIONS;
}

bool IsOutside(CPoint point, const CGameArea& area) {
    const CZorbelin& view = area.GetView();
    return point.x < 0 || point.y < 0 || point.x >= view.m_nAreaWidth || point.y >= view.m_nAreaHeight;
}

// A burrower goes down before it walks. While it does, nothing here begins: the answer is the action's result, or
// nothing once it is below ground.
std::optional<int16_t> GoBelowGround(CGameSprite& creature, bool uninterruptable) {
    if (!IsBurrowing(creature)) return std::nullopt;
    const int16_t result = uninterruptable ? CGameAIBase::ACTION_NORMAL : CGameAIBase::ACTION_INTERRUPTABLE;
    const bool hiding = creature.m_pose.m_nSequence == CGameSprite::SEQ_HIDE;
    if (creature.IsAboveGround()) {
        if (!hiding) PostMessage(CMessageSetSequence(CGameSprite::SEQ_HIDE, creature.GetId(), creature.GetId()));
        return result;
    }
    if (hiding) return result;
    return std::nullopt;
}

// Too heavy to take a step is an error; only slowed, it says so and walks.
bool StoppedByWeight(CGameSprite& creature) {
    const int32_t encumbrance = creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_ENCUMBERANCE);
    if (encumbrance == 2) {
        creature.FeedBack(CGameSprite::FEEDBACK_TOOHEAVY_STOPPED);
        return true;
    }
    if (encumbrance == 1) creature.FeedBack(CGameSprite::FEEDBACK_TOOHEAVY_SLOWED);
    return false;
}

// The party's members leave each other out of the way they look for.
void IgnoreGroup(const CGameSprite& creature, CSearchRequest& request) {
    const CAIGroup& group = Game().GetGroup();
    if (group.InList(creature.GetId())) request.m_groupIds = group.GetGroupList();
}

// A single-goal walk, on the front list or, for a stroll, on the back list from where it stands.
bool RequestWalk(CGameSprite& creature, CPoint destination, bool background, bool areaLimits) {
    std::shared_ptr<CSearchRequest> request = creature.NewSearchRequest(areaLimits);
    if (!request) return false;
    const bool flies = creature.m_animation && creature.m_animation->GetListType() == CGameObject::LIST_FLIGHT;
    request->m_terrainTable = flies ? creature.m_flightTerrainTable : creature.m_terrainTable;
    request->m_targetPoints = {destination};
    IgnoreGroup(creature, *request);
    request->m_allegiance = creature.GetAIType().m_nEA;
    if (!background) {
        creature.SetTarget(std::move(request), false, CSearchRequest::LIST_FRONT);
        return true;
    }
    request->m_ptStart = SearchGrid::CellOf(creature.GetPos());
    request->m_nMinNodesBack = STROLL_MIN_NODES;
    request->m_nMaxNodesBack = CSearchRequest::MINNODESBACK;
    creature.SetTarget(std::move(request), false, CSearchRequest::LIST_BACK);
    return true;
}

// Where the point walk's id sends it.
std::optional<CPoint> PointWalkDestination(CGameSprite& creature) {
    const CAIAction& action = creature.m_curAction;
    switch (action.m_nActionID) {
        case CAIAction::MOVETOVARIABLE:
        case CAIAction::RUNTOVARIABLE: {
            const CVariable* variable = creature.GetScriptVariableReference(action.m_sString1);
            if (!variable) return creature.m_placement.m_homePoint;
            const auto packed = static_cast<uint32_t>(variable->m_nValue);
            return CPoint{static_cast<int32_t>(packed >> 16), static_cast<int32_t>(packed & 0xFFFF)};
        }
        case CAIAction::MOVETOVIEWCENTRE: {
            const CZorbelin& view = creature.GetArea()->GetView();
            return view.m_ptViewPos + CPoint{view.m_rectView.Width() / 2, view.m_rectView.Height() / 2};
        }
        case CAIAction::MOVETOPOINTORJUMP:
            if (action.m_nParam1 <= 1) return std::nullopt;
            --creature.m_curAction.m_nParam1;
            return action.m_ptDest;
        default: return action.m_ptDest;
    }
}

// A walk that ended short queues itself again behind a short wait, and ends. Each push goes in front of the last.
void QueueRetry(CGameSprite& creature, CPoint destination) {
    const CAIAction current = creature.m_curAction;
    const int16_t id = current.m_nActionID;
    const auto walk = [&](int16_t walkId) {
        CAIAction retry = CGameSprite::m_aiDoAction;
        retry.m_nActionID = walkId;
        retry.m_ptDest = destination;
        retry.m_nParam1 = current.m_nParam1;
        retry.m_nParam2 = current.m_nParam2;
        creature.AddAction(retry);
    };
    const bool running =
        id == CAIAction::RUNTOPOINT || id == CAIAction::MOVETOPOINTNORECTICLE || id == CAIAction::RUNTOPOINTUNMARKED;
    if (running) {
        CAIAction copy = current;
        copy.m_ptDest = destination;
        creature.AddAction(copy);
    }
    if (running || id == CAIAction::RUNTOVARIABLE) walk(CAIAction::RUNTOPOINT);
    walk(CAIAction::MOVETOPOINT);
    CAIAction pause = CGameSprite::m_aiDoAction;
    pause.m_nActionID = CAIAction::SMALLWAIT;
    pause.m_nParam1 = Draw(CGameSprite::SEARCH_PAUSE) + 1;
    creature.AddAction(pause);
}

bool IsLeaveArea(const CAIAction& action) {
    return action.OfType(CAIAction::LEAVEAREANAME) || action.OfType(CAIAction::LEAVEAREA);
}

}  // namespace

bool CGameSprite::HasWalk() const { return !m_movement.path.empty() || m_movement.request != nullptr; }

void CGameSprite::HandleMoveToPointError() {
    if (m_queuedActions.empty()) return;
    const CAIAction& head = m_queuedActions.front();
    if (!head.OfType(CAIAction::LEAVEAREANAME)) return;
    // It may go on only when the creature already stands in the region.
    const auto* region = FindObject<CGameTrigger>(head.m_nParam1);
    if (region && region->IsOverActivate(m_pos)) return;
    m_queuedActions.pop_front();
}

int16_t CGameSprite::MoveToPoint() {
    if (!m_pArea) return ACTION_ERROR;
    const int16_t id = m_curAction.m_nActionID;
    const std::optional<CPoint> resolved = PointWalkDestination(*this);
    if (!resolved) {
        m_curAction.m_nActionID = CAIAction::JUMPTOPOINT;
        return JumpToPoint();
    }
    const CPoint destination = *resolved;
    const bool uninterruptable = id == CAIAction::MOVETOPOINTNOINTERRUPT;
    const int16_t walking = uninterruptable ? ACTION_NORMAL : ACTION_INTERRUPTABLE;

    if (StoppedByWeight(*this)) {
        HandleMoveToPointError();
        return ACTION_ERROR;
    }
    if (SearchGrid::CellOf(destination) == SearchGrid::CellOf(m_pos)) {
        m_placement.m_homePoint = m_pos;
        return ACTION_DONE;
    }
    if (IsOutside(destination, *m_pArea)) {
        HandleMoveToPointError();
        return ACTION_ERROR;
    }
    if (IsBurrowing(*this)) {
        // The view-centre walk holds on for as many updates as its first integer says while it goes down.
        const bool holds = uninterruptable || (id == CAIAction::MOVETOVIEWCENTRE && IsAboveGround() &&
                                               m_nActionTicks < m_curAction.m_nParam1);
        if (const std::optional<int16_t> result = GoBelowGround(*this, holds)) return *result;
    }

    const bool background = m_curAction.m_nParam1 == CAIAction::BACKGROUND;
    if (!HasWalk() && m_nActionTicks != 0) {
        if (background) return ACTION_ERROR;
        // It ended short: ask again after a short wait, so many times.
        ++m_curAction.m_nParam2;
        int16_t terrain = 0;
        const uint8_t cost =
            m_pArea->GetSearchMap().GetLOSCost(SearchGrid::CellOf(destination), m_terrainTable, terrain, false);
        if (m_curAction.m_nParam2 > WALK_RETRY ||
            (cost == SearchGrid::COST_IMPASSABLE && terrain != TERRAIN_RETRYABLE)) {
            HandleMoveToPointError();
            return ACTION_ERROR;
        }
        m_movement.destination = destination;
        std::optional<CAIAction> leaving;
        if (!m_queuedActions.empty() && IsLeaveArea(m_queuedActions.front())) leaving = m_queuedActions.front();
        if (!m_bInterruptRequested) QueueRetry(*this, destination);
        m_placement.m_homePoint = m_pos;
        if (leaving) AddAction(*leaving);
        return ACTION_ERROR;
    }

    // The same destination needs no new request while the walk is under way; a walk that has neither path nor
    // request yet (a retry) asks at once.
    SpriteWalkActions& walk = m_walking;
    if (m_movement.destination == destination && HasWalk()) {
        if (!Options().m_bEnhancedPathFinding) return walking;
        ++walk.rePathTimer;
        if (!Game().IsPartyMember(m_nId)) return walking;
        if (walk.rePathTimer <= REPATH_AFTER || id != CAIAction::MOVETOPOINT) return walking;
        walk.rePathTimer = Draw(30);
        const std::vector<int32_t>& path = m_movement.path;
        if (!path.empty() && path.size() <= 2 && SearchGrid::CellOfKey(path.back()) == SearchGrid::CellOf(destination))
            return walking;
    } else {
        walk.rePathTimer = Draw(15);
    }
    m_movement.destination = destination;
    if (!RequestWalk(*this, destination, background, false)) {
        HandleMoveToPointError();
        return ACTION_ERROR;
    }
    return walking;
}

int16_t CGameSprite::MoveToPoint(const CPoint& point) {
    if (!m_pArea) return ACTION_ERROR;
    SpriteWalkActions& walk = m_walking;
    if (SearchGrid::CellOf(point) == SearchGrid::CellOf(m_pos)) {
        walk.pointRetries = 0;
        return ACTION_DONE;
    }
    if (IsOutside(point, *m_pArea)) return ACTION_ERROR;
    if (const std::optional<int16_t> result = GoBelowGround(*this, false)) return *result;
    if (m_movement.destination == point) {
        if (HasWalk()) return ACTION_INTERRUPTABLE;
        // The walk ended short, or its request was lost: ask again, but not for ever.
        if (++walk.pointRetries > WALK_RETRY) {
            walk.pointRetries = 0;
            m_movement.destination = {-1, -1};
            return ACTION_ERROR;
        }
    } else {
        walk.pointRetries = 0;
    }
    m_movement.destination = point;
    if (!RequestWalk(*this, point, false, true)) return ACTION_ERROR;
    return ACTION_INTERRUPTABLE;
}

int16_t CGameSprite::MoveToObject(CGameAIBase* target) {
    if (!m_pArea) return ACTION_ERROR;
    const int16_t id = m_curAction.m_nActionID;
    if (StoppedByWeight(*this)) return ACTION_ERROR;
    const bool free = GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_ENCUMBERANCE) == 0;
    if (free && m_animation && (id == CAIAction::RUNTOOBJECT || id == CAIAction::RUNTOOBJECTFOLLOW))
        m_animation->SetRunning(true, true);
    if (!target) return ACTION_ERROR;
    const bool uninterruptable = id == CAIAction::MOVETOOBJECTNOINTERRUPT;
    const int16_t walking = uninterruptable ? ACTION_NORMAL : ACTION_INTERRUPTABLE;
    if (const std::optional<int16_t> result = GoBelowGround(*this, uninterruptable)) return *result;

    SpriteWalkActions& walk = m_walking;
    if (target->GetArea() != m_pArea) {
        ++walk.otherAreaUpdates;
        const std::list<int32_t>& familiars = Game().m_party.familiars;
        if (Game().IsPartyMember(m_nId) || std::ranges::find(familiars, m_nId) != familiars.end()) return ACTION_ERROR;
        if (!target->GetArea() || walk.otherAreaUpdates > OTHER_AREA_PATIENCE) return ACTION_ERROR;
        // It walks out of the area that it leaves: no travel edge is pointed at there on its account.
        m_pArea->m_input.m_bOverTravelEdge = false;
        // The walk to the way out is an object walk in this area, which would start the count again every update,
        // and the chase would never be given up.
        const int32_t counted = walk.otherAreaUpdates;
        const int16_t result = WalkToArea(target->GetArea()->m_resRef);
        walk.otherAreaUpdates = counted;
        return result;
    }
    walk.otherAreaUpdates = 0;

    CPoint goal = target->GetObjectType() == TYPE_DOOR ? target->GetMoveDest(m_pos) : target->GetNextWaypoint();
    if (id == CAIAction::MOVEBESIDEOBJECT) goal += m_curAction.m_ptDest;
    const CPoint ownCell = SearchGrid::CellOf(m_pos);
    const CPoint goalCell = SearchGrid::CellOf(goal);
    const auto* other = ObjectAs<CGameSprite>(target);
    // Counted signed: two small creatures side by side touch at a reach of 0, never at a wrapped 255.
    const int32_t reach =
        other ? ReachBetween(GetPersonalSpace(), other->GetPersonalSpace()) : int32_t{GetPersonalSpace()};

    if (id == CAIAction::MOVETOOBJECTFOLLOW && WithinReach(ownCell, goalCell, reach + 3)) {
        if (!m_movement.path.empty()) PostMessage(CMessageDropPath(m_nId, m_nId));
        return ACTION_INTERRUPTABLE;
    }
    if (WithinReach(ownCell, goalCell, reach)) {
        if (id == CAIAction::MOVETOOBJECTFOLLOW) return ACTION_INTERRUPTABLE;
        m_placement.m_homePoint = m_pos;
        return ACTION_DONE;
    }

    m_placement.m_moveLimit = 0;
    if (SearchGrid::CellOf(m_movement.destination) == goalCell && walk.requestIssued && HasWalk()) return walking;
    walk.requestIssued = false;
    if (walk.rePathCounter % SEARCH_PAUSE != 0) {
        ++walk.rePathCounter;
        return walking;
    }
    m_movement.destination = goal;
    std::shared_ptr<CSearchRequest> request = NewSearchRequest(true);
    if (!request) return ACTION_ERROR;
    request->m_terrainTable = m_terrainTable;
    if (id == CAIAction::MOVEBESIDEOBJECT) {
        request->m_targetPoints = {goal};
        IgnoreGroup(*this, *request);
    } else {
        const CPoint d = goalCell - ownCell;
        const bool far = d.x * d.x + d.y * d.y >= FINE_SEARCH_RADIUS * FINE_SEARCH_RADIUS;
        if (far && !target->OnSearchMap()) return ACTION_ERROR;
        request->m_targetIds = {target->GetId()};
    }
    request->m_allegiance = GetAIType().m_nEA;
    walk.requestIssued = true;
    SetTarget(std::move(request), false, CSearchRequest::LIST_FRONT);
    ++walk.rePathCounter;
    return walking;
}

int16_t CGameSprite::MoveToOffset() {
    if (m_bInterruptRequested) return ACTION_INTERRUPTABLE;
    CAIAction walk = m_aiDoAction;
    walk.m_nActionID = m_animation && m_animation->IsRunning() ? CAIAction::RUNTOPOINT : CAIAction::MOVETOPOINT;
    const CPoint cells = m_curAction.m_ptDest;
    walk.m_ptDest = m_pos + CPoint{cells.x * SearchGrid::GRID_SQUARE_SIZEX, cells.y * SearchGrid::GRID_SQUARE_SIZEY};
    walk.m_nParam1 = 0;
    walk.m_nParam2 = -1;
    AddAction(walk);
    return ACTION_DONE;
}
