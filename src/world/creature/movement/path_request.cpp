// Getting a creature a path: the request to the path search, the straight way that needs none, and the path that the
// answer installs.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "foundation/random.h"
#include "net/messages/movement_messages.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/area/search/search_request.h"
#include "world/creature/movement/footprint.h"
#include "world/creature/movement/walking.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/group.h"

namespace {

// Re-paths after a blocked step are spread over this many updates, so that a crowd does not ask all at once.
constexpr int REPATH_DELAY_SPREAD = 15;

uint8_t RepathDelay() { return static_cast<uint8_t>((Rand() & RANDOM_MAX) * REPATH_DELAY_SPREAD >> 15); }

bool WantsSmoothPath(const CGameSprite& creature) {
    return creature.m_animation && creature.m_animation->GetPathSmooth();
}

void InstallPath(CGameSprite& creature, std::vector<int32_t> path, bool direct) {
    SpriteMovement& movement = creature.m_movement;
    creature.DropPath();
    movement.m_bWalkBackwards = false;
    movement.path = std::move(path);
    if (movement.path.empty()) return;

    // The next update counts the creature as arrived, and takes the first step of the path.
    movement.waypoint = creature.GetPos() + CPoint{4, 3};
    movement.nextPathIndex = 1;

    const CPoint first = SearchGrid::CellOfKey(movement.path.front());
    const CPoint last = SearchGrid::CellOfKey(movement.path.back());
    movement.m_bWalkBackwards = std::abs(first.x - last.x) <= CGameSprite::BACKWALK_MAXDIFFX &&
                                std::abs(first.y - last.y) <= CGameSprite::BACKWALK_MAXDIFFY &&
                                (direct || movement.path.size() <= CGameSprite::BACKWALK_MAXPIVOTS);
    creature.SetSequence(CGameSprite::SEQ_WALK);
}

// From the cell it stands in straight to the goal's, without a search.
void setDirectPath(CGameSprite& creature, CPoint goal) {
    InstallPath(creature,
                {SearchGrid::KeyOf(SearchGrid::CellOf(creature.GetPos())), SearchGrid::KeyOf(SearchGrid::CellOf(goal))},
                true);
}

// Whether a straight walk to `goal` needs no search: its cell must take the creature's footprint, and nothing lie in
// between.
bool StraightWayTo(const CGameSprite& creature, CPoint goal, bool checkGoalCell) {
    const CGameArea* area = creature.GetArea();
    if (!area) return false;
    const TerrainTable& terrain = creature.m_terrainTable;
    const uint8_t space = creature.GetPersonalSpace();
    if (checkGoalCell &&
        area->GetSearchMap().GetCost(SearchGrid::CellOf(goal), terrain, space, true) == SearchGrid::COST_IMPASSABLE)
        return false;
    return area->CheckWalkable(creature.GetPos(), goal, terrain, space, false);
}

void StartDirectWalk(CGameSprite& creature, CPoint goal) {
    setDirectPath(creature, goal);
    creature.m_network.m_bSendSpriteUpdate = true;
    creature.InitializeWalkingSound();
    OnPathFound(creature, creature.m_movement.path);
}

void Queue(const std::shared_ptr<CSearchRequest>& request) { Game().GetSearchQueue().Add(request); }

}  // namespace

void OnPathFound(CGameSprite& creature, const std::vector<int32_t>& path) {
    SpriteMovement& movement = creature.m_movement;
    if (movement.leadsGroup) {
        Game().GetGroup().HandleFollowPath(path, movement.destination, creature.GetPos(), movement.groupParameter);
        movement.leadsGroup = false;
        movement.groupParameter = 0;
    }
    if (movement.waitingFollowerId != NO_OBJECT) {
        PostMessage(CMessageStartFollow(creature.GetId(), movement.waitingFollowerId));
        movement.waitingFollowerId = NO_OBJECT;
    }
}

void QueueWhenDue(const std::shared_ptr<CSearchRequest>& request) {
    if (request->m_queueDelay == 0) Queue(request);
}

std::shared_ptr<CSearchRequest> CGameSprite::NewSearchRequest(bool areaLimits) const {
    if (!m_pArea) return nullptr;
    auto request = std::make_shared<CSearchRequest>();
    const bool flying = m_nVertListType == LIST_FLIGHT;
    request->m_serviceState = CSearchRequest::STATE_WAITING;
    request->m_bOnSearchMap = !flying;
    request->m_pSearchBitmap = &m_pArea->GetSearchMap();
    request->m_terrainTable = flying ? m_flightTerrainTable : m_terrainTable;
    request->m_bSmoothPath = WantsSmoothPath(*this);
    request->m_sourceId = m_nId;
    request->m_allegiance = GetAIType().m_nEA;

    // An area without a limit of its own (none was read for it) leaves the game's.
    const int32_t areaNodes = m_pArea->m_nPathNodeBudget;
    if (areaLimits && areaNodes > 0 && !Game().IsPartyMember(m_nId)) {
        request->m_nMaxNodes = areaNodes;
        request->m_nMinNodes = std::min(request->m_nMinNodes, areaNodes);
    }
    return request;
}

void CGameSprite::SetTarget(CPoint target, bool rePath) {
    SpriteMovement& movement = m_movement;
    movement.noTarget = false;
    DropPath();
    DropSearchRequest();

    if (WantsSmoothPath(*this)) {
        FootprintLift lift(*this);
        if (!rePath && StraightWayTo(*this, target, true)) return StartDirectWalk(*this, target);
    }

    std::shared_ptr<CSearchRequest> request = NewSearchRequest(true);
    if (!request) return;
    request->m_bRerouting = rePath;
    request->m_queueDelay = rePath ? RepathDelay() : 0;
    request->m_list = CSearchRequest::LIST_FRONT;
    request->m_targetPoints = {target};
    movement.request = request;
    QueueWhenDue(request);
    SetSequence(SEQ_READY);
}

void CGameSprite::SetTarget(std::shared_ptr<CSearchRequest> request, bool rePath, uint8_t list) {
    if (!request) return;
    SpriteMovement& movement = m_movement;
    movement.noTarget = false;

    if (WantsSmoothPath(*this)) {
        const auto directTo = [&]() -> std::optional<CPoint> {
            if (request->m_targetIds.empty() && !request->m_targetPoints.empty()) {
                const CPoint goal = request->m_targetPoints.front();
                if (!rePath && StraightWayTo(*this, goal, true)) return goal;
            } else if (request->m_targetIds.size() == 1 && request->m_targetPoints.empty()) {
                // Towards one object, even after a blocked step: it may have moved into the way.
                const CGameObject* object = FindObject(request->m_targetIds.front());
                if (object && StraightWayTo(*this, object->GetPos(), false)) return object->GetPos();
            }
            return std::nullopt;
        };
        FootprintLift lift(*this);
        if (const std::optional<CPoint> goal = directTo()) {
            DropPath();
            DropSearchRequest();
            return StartDirectWalk(*this, *goal);
        }
    }

    // A continuation goes on walking the part of the path that it has.
    if (list == CSearchRequest::LIST_FRONT) DropPath();
    if (movement.request != request) DropSearchRequest();
    request->m_serviceState = CSearchRequest::STATE_WAITING;
    request->m_bRerouting = rePath;
    request->m_queueDelay = rePath ? RepathDelay() : 0;
    // A code from another player that names no list goes to the back, as every list but the front does.
    request->m_list = static_cast<CSearchRequest::List>(std::min<uint8_t>(list, CSearchRequest::LIST_BACK));
    movement.request = request;
    QueueWhenDue(request);
    SetSequence(SEQ_READY);
}

void CGameSprite::SetPath(std::vector<int32_t> path) { InstallPath(*this, std::move(path), false); }
