// A* over a search map's snapshot. Its tie rules and its order of neighbours decide which of several equal paths a
// creature takes, and so they are fixed; that is why it keeps a heap of its own.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "world/area/search/grid.h"

class CSearchBitmap;

class CPathSearch : public SearchGrid {
public:
    enum Result : int16_t {
        FAILED = -1,  // the start is not on the grid; there is no path
        PARTIAL = 0,  // the path leads to the nearest cell found
        REACHED = 1,
    };

    struct Query {
        CPoint start;
        std::span<const CPoint> goals;  // any one will do; those with a -1 are ignored
        int32_t nodeLimit = 0;          // on the times a cell is found, or found a better way to
        bool movingPassable = false;
        bool smooth = true;
    };

    Result FindPath(const CSearchBitmap& map, const Query& query);
    // Hands over the last path as cell keys, the start first. Straight stretches have only their ends.
    std::vector<int32_t> GetPath();
    // Or reads it a cell at a time, the start first; past its end comes NO_CELL.
    void TracePath(CPoint& cell);
    void FreePath();

private:
    struct CPathNode {
        uint32_t m_nSearch = 0;  // the rest holds only if this is the running search, so nothing needs clearing
        int32_t m_costFromStart = 0;
        int32_t m_costTotal = 0;
        int32_t m_nParentKey = 0;
        uint8_t m_nCellCost = 0;
        bool m_bFound = false;
        bool m_bOpen = false;

        int32_t Estimate() const { return m_costTotal - m_costFromStart; }
    };

    CPathNode& NodeAt(CPoint cell);
    CPathNode& NodeAt(int32_t key, CPoint cell);  // the key of that cell
    int32_t EstimateCost(CPoint cell) const;
    void Reach(CPathNode& node, CPoint cell, int32_t costFromStart, int32_t parentKey);
    void ExamineNeighbours(int32_t key);
    void InsertOpenList(CPathNode& node);
    CPathNode& PopOpenList();
    void BuildPathList(const CPathNode& last);
    int32_t KeyOfNode(const CPathNode& node) const { return static_cast<int32_t>(&node - m_nodes.data()); }

    std::vector<CPathNode> m_nodes;  // by key
    std::vector<CPathNode*> m_openList;
    std::vector<int32_t> m_path;
    int32_t m_nTrace = -1;  // the entry last traced

    // The running search.
    uint32_t m_search = 0;
    const CSearchBitmap* m_map = nullptr;
    Query m_query;
    int32_t m_updates = 0;
};
