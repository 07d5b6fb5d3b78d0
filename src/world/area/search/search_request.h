// A creature's request for a path, and the queue that serves all of them once a frame. The creature and the queue share
// a request: the creature reads the result at its next update, or cancels by marking it stale.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "world/area/search/path_search.h"
#include "world/objects/game_object.h"

class CSearchRequest {
public:
    enum State : uint8_t { STATE_WAITING, STATE_PROCESSING, STATE_NO_TARGET, STATE_DONE, STATE_STALE, STATE_ERROR };
    // The back list is for what can wait: the rest of a partial path, or a stroll.
    enum List : uint8_t { LIST_FRONT, LIST_BACK_PROMOTE, LIST_BACK };

    // The node limits, from the option "Path Search Nodes". The higher of a pair applies while nobody else is waiting.
    static inline int32_t MINNODES = 500;
    static inline int32_t MAXNODES = 2000;
    static inline int32_t MINNODESBACK = 200;
    static inline int32_t MAXNODESBACK = 1000;

    // The same question again, unanswered and for the front list.
    std::shared_ptr<CSearchRequest> Renewed() const;

    State m_serviceState = STATE_WAITING;
    List m_list = LIST_FRONT;
    uint8_t m_queueDelay = 0;   // updates that the creature waits before queueing it
    bool m_bRerouting = false;  // the walker found its next step blocked

    int32_t m_sourceId = NO_OBJECT;
    uint8_t m_allegiance = CAIObjectType::EA_PC;
    // Only ever compared with the map of the walker's area, so that area may be gone.
    const CSearchBitmap* m_pSearchBitmap = nullptr;
    bool m_bOnSearchMap = true;
    bool m_bMovingPassable = true;
    bool m_bSmoothPath = false;
    TerrainTable m_terrainTable = [] {
        TerrainTable blocked;
        blocked.fill(TERRAIN_BLOCKED);
        return blocked;
    }();
    std::vector<int32_t> m_groupIds;  // no obstacles, so long as they walk

    CPoint m_ptStart = SearchGrid::NO_CELL;  // for the back list; the front list starts where the walker stands
    std::vector<CPoint> m_targetPoints;      // in pixels
    bool m_bFirstTargetOnly = false;
    std::vector<int32_t> m_targetIds;

    int32_t m_nMinNodes = MINNODES;
    int32_t m_nMaxNodes = MAXNODES;
    int32_t m_nMinNodesBack = MINNODESBACK;
    int32_t m_nMaxNodesBack = MAXNODESBACK;

    CPathSearch::Result m_nResult = CPathSearch::PARTIAL;
    std::vector<int32_t> m_path;
};

class SearchQueue {
public:
    SearchQueue();
    ~SearchQueue();

    void Add(std::shared_ptr<CSearchRequest> request);
    // The area of that map goes: its requests leave the queue unanswered, and a walker that still holds one sees an
    // error.
    void CancelFor(const CSearchBitmap& map);
    void ServeAll();

private:
    CSearchRequest::State Serve(CSearchRequest& request);

    std::deque<std::shared_ptr<CSearchRequest>> m_front;
    std::deque<std::shared_ptr<CSearchRequest>> m_back;
    bool m_extendedSearch = true;
    CPathSearch m_search;
};

// The main loop's first step in a frame.
void SearchThreadMain();
