// What a search of an area's objects asks for, and how the area measures distance.
#pragma once

#include <cstdint>

#include "world/objects/game_object.h"

struct ObjectQuery {
    const CAIObjectType& type = CAIObjectType::ANYONE;
    int32_t range = 0;  // pixels
    const TerrainTable& terrain = CGameObject::DEFAULT_VISIBLE_TERRAIN_TABLE;
    bool checkSight = false;

    // For the nearest and the farthest. Only a search from an object of the front list can skip anybody.
    bool seeInvisible = false;
    bool skipAsleep = false;
    bool skipDead = false;  // also of GetAllInRangeBack
    uint8_t rank = 0;       // 0 is the very nearest

    // For all in range.
    bool includeNonCreatures = false;
};

// The view is slanted, so a pixel down is 4/3 of a pixel across. The searches round each y; sight lines round once.
constexpr int64_t VerticalDistance(CPoint from, CPoint to) { return int64_t{to.y} * 4 / 3 - int64_t{from.y} * 4 / 3; }

// Far enough for any area, and safe to square and add whatever a script has passed.
constexpr int64_t Squared(int64_t distance) {
    constexpr int64_t FARTHEST = 1 << 28;
    return distance > FARTHEST || distance < -FARTHEST ? FARTHEST * FARTHEST : distance * distance;
}

constexpr int64_t SearchDistanceSquared(CPoint from, CPoint to) {
    return Squared(int64_t{to.x} - from.x) + Squared(VerticalDistance(from, to));
}

constexpr int64_t PerspectiveDistanceSquared(CPoint from, CPoint to) {
    return Squared(int64_t{to.x} - from.x) + Squared(int64_t{to.y} - from.y) * 16 / 9;
}
