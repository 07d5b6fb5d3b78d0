#include "world/area/search/path_search.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "world/area/search/search_bitmap.h"

namespace {

constexpr int32_t NO_KEY = -1;
constexpr int32_t CELL_COUNT = SearchGrid::GRID_ACTUALX * SearchGrid::GRID_ACTUALY;
constexpr int32_t STRAIGHT_STEP = 5;
constexpr int32_t DIAGONAL_STEP = 7;
// The estimate without any goal, with room left to add a path's cost.
constexpr int32_t FAR_AWAY = INT32_MAX / 2;

// Takes the corners out of a path where a straight line crosses only cells of the same cost. It goes from the end to
// the start with a window of three path indices: the ends of two legs, and the corner between them.
class Straightener {
public:
    Straightener(std::vector<int32_t>& path, const CSearchBitmap& map, bool movingPassable)
        : m_path(path), m_map(map), m_movingPassable(movingPassable) {}

    void SmoothPath() {
        const int last = static_cast<int>(m_path.size()) - 1;
        m_to = last;
        m_runCost = CostOf(CellAt(last));
        int32_t previousStep = m_path[last - 1] - m_path[last];
        for (int i = last - 1; i >= 0; --i) {
            const int32_t step = m_path[i] - m_path[i + 1];
            if (step != previousStep) {
                Shift(i + 2);
                m_to = i;
            }
            if (const uint8_t cost = CostOf(CellAt(i)); cost != m_runCost) {
                Shift(i + 1);
                m_to = i;
                m_corner = NONE;
                m_runCost = cost;
            }
            previousStep = step;
        }
        Shift(0);
        std::erase(m_path, NO_KEY);
    }

private:
    static constexpr int NONE = -1;
    static constexpr int SHORT_LEG = 3;

    CPoint CellAt(int index) const { return SearchGrid::CellOfKey(m_path[index]); }
    uint8_t CostOf(CPoint cell) const { return m_map.SnapshotGetCost(cell, m_movingPassable); }

    void Shift(int index) {
        m_from = std::exchange(m_corner, std::exchange(m_to, index));
        if (m_from != NONE && (m_corner - m_to > SHORT_LEG || m_from - m_corner > SHORT_LEG)) Straighten();
    }

    void Straighten() {
        const CPoint from = CellAt(m_from);
        const CPoint span = CellAt(m_to) - from;
        if (span.x == 0 || span.y == 0 || std::abs(span.x) == std::abs(span.y)) {
            m_corner = m_from;
            return;
        }

        const int length = m_from - m_to;
        const bool alongX = std::abs(span.x) == length;
        if (!alongX && std::abs(span.y) != length) return;
        const auto across = [&](int start, int change, int t) {
            return ((2 * start + 1) * length / 2 + t * change) / length;
        };
        for (int t = 1; t < length; ++t) {
            const CPoint cell = alongX ? CPoint{from.x + t * span.x / length, across(from.y, span.y, t)}
                                       : CPoint{across(from.x, span.x, t), from.y + t * span.y / length};
            if (CostOf(cell) != m_runCost) return;
        }
        std::fill(m_path.begin() + m_to + 1, m_path.begin() + m_from, NO_KEY);
        m_corner = m_from;
    }

    std::vector<int32_t>& m_path;
    const CSearchBitmap& m_map;
    bool m_movingPassable = false;
    int m_from = NONE;
    int m_corner = NONE;
    int m_to = NONE;
    uint8_t m_runCost = 0;
};

}  // namespace

CPathSearch::Result CPathSearch::FindPath(const CSearchBitmap& map, const Query& query) {
    FreePath();
    if (!WHOLE_GRID.PtInRect(query.start)) return FAILED;

    if (m_nodes.empty() || m_search == UINT32_MAX) {
        m_nodes.assign(CELL_COUNT, {});
        m_search = 0;
    }
    ++m_search;
    m_map = &map;
    m_query = query;
    m_query.nodeLimit = std::min(query.nodeLimit, CELL_COUNT);
    m_updates = 0;
    m_openList.clear();

    CPathNode* best = &NodeAt(query.start);
    Reach(*best, query.start, 0, NO_KEY);
    while (!m_openList.empty() && m_updates < m_query.nodeLimit) {
        CPathNode& node = PopOpenList();
        if (node.Estimate() == 0) {
            BuildPathList(node);
            return REACHED;
        }
        ExamineNeighbours(KeyOfNode(node));
        if (node.Estimate() < best->Estimate()) best = &node;
    }
    BuildPathList(*best);
    return PARTIAL;
}

std::vector<int32_t> CPathSearch::GetPath() {
    m_nTrace = -1;
    return std::exchange(m_path, {});
}

void CPathSearch::TracePath(CPoint& cell) {
    if (m_nTrace + 1 >= static_cast<int32_t>(m_path.size())) {
        cell = NO_CELL;
        return;
    }
    cell = CellOfKey(m_path[++m_nTrace]);
}

void CPathSearch::FreePath() {
    m_path.clear();
    m_nTrace = -1;
}

CPathSearch::CPathNode& CPathSearch::NodeAt(CPoint cell) { return NodeAt(KeyOf(cell), cell); }

CPathSearch::CPathNode& CPathSearch::NodeAt(int32_t key, CPoint cell) {
    CPathNode& node = m_nodes[key];
    if (node.m_nSearch != m_search) [[unlikely]] {
        node = {.m_nSearch = m_search, .m_nCellCost = m_map->SnapshotGetCost(cell, m_query.movingPassable)};
    }
    return node;
}

int32_t CPathSearch::EstimateCost(CPoint cell) const {
    int64_t nearest = FAR_AWAY;
    for (const CPoint goal : m_query.goals) {
        if (goal.x == -1 || goal.y == -1) continue;
        const auto [shorter, longer] =
            std::minmax({std::abs(int64_t{goal.x} - cell.x), std::abs(int64_t{goal.y} - cell.y)});
        nearest = std::min(nearest, COST_MINIMUM * (STRAIGHT_STEP * (longer - shorter) + DIAGONAL_STEP * shorter));
    }
    return static_cast<int32_t>(nearest);
}

// A node that is open already keeps its place in the heap, although its cost has dropped.
void CPathSearch::Reach(CPathNode& node, CPoint cell, int32_t costFromStart, int32_t parentKey) {
    node.m_costTotal = costFromStart + (node.m_bFound ? node.Estimate() : EstimateCost(cell));
    node.m_costFromStart = costFromStart;
    node.m_nParentKey = parentKey;
    node.m_bFound = true;
    if (!node.m_bOpen) InsertOpenList(node);
}

// The hottest loop of a crowd's tick: the neighbours' keys are found by stepping from the centre's, as keys count
// their rows from the bottom, with the map's edges tested once for each row and column.
void CPathSearch::ExamineNeighbours(int32_t key) {
    const CPoint center = CellOfKey(key);
    const CSize size = m_map->GetSize();
    const int32_t costSoFar = m_nodes[key].m_costFromStart;
    for (int dy = -1; dy <= 1; ++dy) {
        const int32_t y = center.y + dy;
        if (y < 0 || y >= size.cy) continue;
        for (int dx = -1; dx <= 1; ++dx) {
            const int32_t x = center.x + dx;
            if ((dx == 0 && dy == 0) || x < 0 || x >= size.cx) continue;
            CPathNode& node = NodeAt(key + dx - dy * GRID_ACTUALX, {x, y});
            if (node.m_nCellCost == COST_IMPASSABLE) continue;
            const CPoint cell = {x, y};

            const int32_t cost = costSoFar + node.m_nCellCost * (dx != 0 && dy != 0 ? DIAGONAL_STEP : STRAIGHT_STEP);
            if (node.m_bFound && cost >= node.m_costFromStart) continue;
            if (++m_updates < m_query.nodeLimit) Reach(node, cell, cost, key);
        }
    }
}

// Among equals, the one further along its path comes out first.
void CPathSearch::InsertOpenList(CPathNode& node) {
    node.m_bOpen = true;
    size_t place = m_openList.size();
    m_openList.push_back(&node);
    for (; place > 0; place = (place - 1) / 2) {
        CPathNode* parent = m_openList[(place - 1) / 2];
        const bool rises = parent->m_costTotal != node.m_costTotal ? parent->m_costTotal > node.m_costTotal
                                                                   : parent->m_costFromStart <= node.m_costFromStart;
        if (!rises) break;
        m_openList[place] = parent;
    }
    m_openList[place] = &node;
}

CPathSearch::CPathNode& CPathSearch::PopOpenList() {
    CPathNode& top = *m_openList.front();
    top.m_bOpen = false;

    CPathNode* const sinking = m_openList.back();
    const size_t count = m_openList.size() - 1;
    size_t place = 0;
    for (size_t child = 1; child < count; place = child, child = 2 * child + 1) {
        if (child + 1 < count && m_openList[child + 1]->m_costTotal < m_openList[child]->m_costTotal) ++child;
        if (m_openList[child]->m_costTotal >= sinking->m_costTotal) break;
        m_openList[place] = m_openList[child];
    }
    m_openList[place] = sinking;
    m_openList.pop_back();
    return top;
}

void CPathSearch::BuildPathList(const CPathNode& last) {
    for (int32_t key = KeyOfNode(last); key != NO_KEY; key = m_nodes[key].m_nParentKey) m_path.push_back(key);
    std::reverse(m_path.begin(), m_path.end());
    if (m_query.smooth && m_path.size() >= 2) Straightener(m_path, *m_map, m_query.movingPassable).SmoothPath();
}
