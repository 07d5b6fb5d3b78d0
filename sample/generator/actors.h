// A creature of an area's list: the one of a creature file's name, standing at its place and facing one way.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"
#include "world/area/file/area_file.h"

// `facing` is of sixteen, clockwise from south; the one in the area has the file's name.
inline SAreaFileCreatureWrapper ActorAt(const char* file, CPoint at, uint16_t facing) {
    SAreaFileCreatureWrapper actor;
    CAreaFileCreature& record = actor.record;
    record.name = file;
    record.x = static_cast<int16_t>(at.x);
    record.y = static_cast<int16_t>(at.y);
    record.destination = CAreaPoint::From(at);
    record.facing = facing;
    record.creature = file;
    return actor;
}
