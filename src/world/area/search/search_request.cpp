#include "world/area/search/search_request.h"

#include <algorithm>

#include "foundation/containers.h"
#include "foundation/options.h"
#include "world/area/area.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr int32_t DEFAULT_NODES = 32000;
constexpr int32_t FEWEST_NODES = 2000;
constexpr int32_t MOST_NODES = 400000;
// How far a blocked target point may be moved towards the walker.
constexpr int16_t TARGET_ADJUST_STEPS = 10;

CGameObject* FindOnMap(int32_t id, const CGameArea* area) {
    CGameObject* object = FindObject(id);
    return object && object->GetArea() == area && object->OnSearchMap() ? object : nullptr;
}

CPoint CellOnGrid(CPoint pixel) {
    const CPoint cell = SearchGrid::CellOf(pixel);
    const auto onGrid = [](int32_t value, int32_t size) { return value >= 0 && value < size ? value : 0; };
    return {onGrid(cell.x, SearchGrid::GRID_ACTUALX), onGrid(cell.y, SearchGrid::GRID_ACTUALY)};
}

// Counts wrap, so a footprint must come off once only, however many reasons there are.
class ObstacleRemover {
public:
    explicit ObstacleRemover(CSearchBitmap& map) : m_map(map) {}

    void Remove(const CGameObject& object) {
        const auto* creature = ObjectAs<CGameSprite>(&object);
        if (!creature || Contains(m_removed, creature)) return;
        m_removed.push_back(creature);
        m_map.SnapshotRemoveObject(SearchGrid::CellOf(creature->GetPos()), creature->GetPersonalSpace(),
                                   creature->m_movement.m_bBumpable);
    }

private:
    CSearchBitmap& m_map;
    std::vector<const CGameSprite*> m_removed;
};

bool IsWalking(const CGameSprite& creature) {
    return creature.m_pose.m_nSequence == CGameSprite::SEQ_WALK ||
           creature.m_curAction.m_nActionID == CAIAction::MOVETOPOINT;
}

// Takes out of the snapshot whoever is no obstacle to this walk: its targets, walking companions, and the walker.
void ClearTheWay(const CSearchRequest& request, const CGameObject& walker, uint8_t personalSpace, CSearchBitmap& map) {
    ObstacleRemover obstacles(map);
    for (const int32_t id : request.m_targetIds) {
        if (const CGameObject* target = FindObject(id)) obstacles.Remove(*target);
    }
    if (!request.m_bRerouting) {
        for (const int32_t id : request.m_groupIds) {
            const auto* member = ObjectAs<CGameSprite>(FindOnMap(id, walker.GetArea()));
            if (member && member != &walker && IsWalking(*member)) obstacles.Remove(*member);
        }
    }
    if (request.m_bOnSearchMap) {
        obstacles.Remove(walker);
        if (request.m_bRerouting) map.SnapshotAddObjectDiagonals(CellOnGrid(walker.GetPos()), personalSpace, false);
    }
}

std::vector<CPoint> GoalCells(const CSearchRequest& request, const CGameObject& walker, bool movingPassable) {
    std::vector<CPoint> goals;
    for (const CPoint point : request.m_targetPoints) {
        if (request.m_bFirstTargetOnly && !goals.empty()) break;
        CPoint cell = SearchGrid::CellOf(point);
        if (point != SearchGrid::NO_CELL &&
            walker.GetArea()->SnapshotAdjustTarget(CellOnGrid(walker.GetPos()), cell, movingPassable,
                                                   TARGET_ADJUST_STEPS)) {
            goals.push_back(cell);
        }
    }
    for (const int32_t id : request.m_targetIds) {
        if (const CGameObject* target = FindObject(id))
            goals.push_back(SearchGrid::CellOf(target->GetMoveDest(walker.GetPos())));
    }
    return goals;
}

}  // namespace

std::shared_ptr<CSearchRequest> CSearchRequest::Renewed() const {
    auto request = std::make_shared<CSearchRequest>(*this);
    request->m_serviceState = STATE_WAITING;
    request->m_list = LIST_FRONT;
    request->m_queueDelay = 0;
    request->m_bRerouting = false;
    request->m_ptStart = SearchGrid::NO_CELL;
    request->m_nResult = CPathSearch::PARTIAL;
    request->m_path.clear();
    return request;
}

SearchQueue::SearchQueue() {
    int32_t nodes = TQGetPrivateProfileInt("Program Options", "Path Search Nodes", DEFAULT_NODES);
    if (nodes < FEWEST_NODES || nodes > MOST_NODES) nodes = DEFAULT_NODES;
    CSearchRequest::MAXNODES = nodes;
    CSearchRequest::MINNODES = nodes / 2;
    CSearchRequest::MAXNODESBACK = nodes / 2;
    CSearchRequest::MINNODESBACK = nodes / 10;
}

SearchQueue::~SearchQueue() {
    for (const auto* list : {&m_front, &m_back}) {
        for (const auto& request : *list) request->m_serviceState = CSearchRequest::STATE_ERROR;
    }
}

void SearchQueue::Add(std::shared_ptr<CSearchRequest> request) {
    const bool urgent = request->m_list == CSearchRequest::LIST_FRONT;
    if (urgent) m_extendedSearch = false;
    (urgent ? m_front : m_back).push_back(std::move(request));
}

void SearchQueue::CancelFor(const CSearchBitmap& map) {
    for (auto* list : {&m_front, &m_back}) {
        std::erase_if(*list, [&](const std::shared_ptr<CSearchRequest>& request) {
            if (request->m_pSearchBitmap != &map) return false;
            if (request->m_serviceState != CSearchRequest::STATE_STALE)
                request->m_serviceState = CSearchRequest::STATE_ERROR;
            return true;
        });
    }
}

void SearchQueue::ServeAll() {
    for (auto* list : {&m_front, &m_back}) {
        for (; !list->empty(); list->pop_front()) {
            CSearchRequest& request = *list->front();
            if (request.m_serviceState == CSearchRequest::STATE_STALE) continue;
            if (list == &m_front && m_front.size() == 1) m_extendedSearch = true;
            request.m_serviceState = CSearchRequest::STATE_PROCESSING;
            request.m_serviceState = Serve(request);
        }
    }
}

CSearchRequest::State SearchQueue::Serve(CSearchRequest& request) {
    const CGameObject* walker = FindObject(request.m_sourceId);
    CGameArea* area = walker ? walker->GetArea() : nullptr;
    if (!area || &area->GetSearchMap() != request.m_pSearchBitmap) return CSearchRequest::STATE_ERROR;
    if (request.m_bOnSearchMap && !walker->OnSearchMap()) return CSearchRequest::STATE_ERROR;

    for (int32_t& id : request.m_targetIds) {
        if (!FindOnMap(id, area)) id = NO_OBJECT;
    }

    const auto* creature = ObjectAs<CGameSprite>(walker);
    const uint8_t personalSpace = creature ? creature->GetPersonalSpace() : 0;
    const bool movingPassable = creature && creature->GetAIType().IsGood() && request.m_bMovingPassable;
    const bool knowsOnlyExplored = request.m_allegiance <= CAIObjectType::EA_CONTROLCUTOFF;

    CSearchBitmap& map = area->GetSearchMap();
    map.SnapshotInit(request.m_terrainTable, knowsOnlyExplored ? &area->GetVisibility() : nullptr, personalSpace);
    ClearTheWay(request, *walker, personalSpace, map);

    const std::vector<CPoint> goals = GoalCells(request, *walker, movingPassable);
    if (!goals.empty()) {
        const bool front = request.m_list == CSearchRequest::LIST_FRONT;
        const int32_t firstLimit = front ? request.m_nMinNodes : request.m_nMinNodesBack;
        const int32_t secondLimit = front ? request.m_nMaxNodes : request.m_nMaxNodesBack;
        request.m_nResult =
            m_search.FindPath(map, {.start = front ? CellOnGrid(walker->GetPos()) : request.m_ptStart,
                                    .goals = goals,
                                    .nodeLimit = m_extendedSearch ? std::max(firstLimit, secondLimit) : firstLimit,
                                    .movingPassable = movingPassable,
                                    .smooth = request.m_bSmoothPath && !request.m_bRerouting});
        request.m_path = m_search.GetPath();
    }
    map.SnapshotEnd();
    return goals.empty() ? CSearchRequest::STATE_NO_TARGET : CSearchRequest::STATE_DONE;
}

void SearchThreadMain() {
    if (HasGameObject()) Game().GetSearchQueue().ServeAll();
}
