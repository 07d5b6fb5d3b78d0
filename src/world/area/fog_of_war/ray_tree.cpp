#include "world/area/fog_of_war/ray_tree.h"

#include <algorithm>
#include <cmath>

#include "foundation/containers.h"
#include "world/area/fog_of_war/visibility_map.h"

namespace {

// How many rays a quadrant of each range has.
constexpr size_t SEARCH_MAP_DETAIL_RADII[] = {2,  2,  5,  9,  9,  9,  9,  17, 17, 17, 17, 33,
                                              33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 65, 65};

// The two axes, then the angles between those already taken, halving until there are enough.
std::vector<CPoint> CalculateCirclePoints(int radius, size_t wanted) {
    constexpr double RIGHT_ANGLE = 1.57079632675;
    constexpr int MOST_HALVINGS = 11;

    std::vector<CPoint> points = {{0, radius}, {radius - 1, 0}};
    for (int halvings = 1; halvings <= MOST_HALVINGS && points.size() < wanted; ++halvings) {
        const int slices = 1 << halvings;
        for (int slice = 1; slice < slices; ++slice) {
            const double angle = RIGHT_ANGLE * slice / slices;
            const CPoint point = {std::min(static_cast<int>(radius * std::cos(angle)), radius - 1),
                                  static_cast<int>(radius * std::sin(angle))};
            if (!Contains(points, point)) points.push_back(point);
        }
    }
    points.resize(std::min(points.size(), wanted));
    return points;
}

void AddKid(CVisibilityMapTreeNode& node, int16_t kid) {
    if (int16_t* free = FindIf(node.m_kids, [](int16_t index) { return index == 0; })) *free = kid;
}

int16_t IndexOf(CPoint offset, int radius) { return static_cast<int16_t>(offset.x + radius * offset.y); }

// One ray from the rim inwards, hung below what it meets first of the rays before it.
void DrawRayPoints(RayTree& tree, CPoint rim, int radius) {
    int16_t outer = 0;
    WalkRayInwards(rim, [&](CPoint offset) {
        CVisibilityMapTreeNode& node = tree[IndexOf(offset, radius)];
        const bool isNew = std::exchange(node.m_offset, offset) != offset;
        if (outer != 0) AddKid(node, outer);
        outer = IndexOf(offset, radius);
        return isNew;
    });
}

RayTree BuildTree(int range) {
    const int radius = 2 * range;
    RayTree tree(radius * (radius + 1));
    for (const CPoint rim : CalculateCirclePoints(radius, SEARCH_MAP_DETAIL_RADII[range])) {
        DrawRayPoints(tree, rim, radius);
    }
    for (const CPoint offset : {CPoint{1, 0}, CPoint{0, 1}, CPoint{1, 1}}) {
        if (tree[IndexOf(offset, radius)].m_offset == offset) AddKid(tree[0], IndexOf(offset, radius));
    }
    return tree;
}

}  // namespace

const RayTree& GetRayTree(int range) {
    static std::array<RayTree, CVisibilityMap::MAXIMUM_RANGE + 1> trees;
    if (trees[range].empty()) trees[range] = BuildTree(range);
    return trees[range];
}
