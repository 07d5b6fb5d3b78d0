// How the objects of an area file enter the game: registered, placed and named.
#pragma once

#include <memory>
#include <string_view>

#include "foundation/util.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/objects/game_object.h"

// Gives the object a script name, under which its area then knows it.
void NameObject(CGameObject& object, std::string_view name);

// Null, and the object is gone, when the registry is full.
template <class Object>
Object* PlaceObject(std::unique_ptr<Object> object, CGameArea& area, CPoint point, int32_t height, uint8_t listType,
                    std::string_view name = {}) {
    Object* placed = Game().GetObjectArray().Add(std::move(object));
    if (!placed) return nullptr;
    placed->AddToArea(&area, point, height, listType);
    NameObject(*placed, name);
    return placed;
}

// A file's schedule runs an hour behind the one that CTimerWorld::IsScheduledNow tests.
inline uint32_t ScheduleFromFile(uint32_t hours) { return CUtil::BarrelShiftLeft(hours, 24, 1); }
inline uint32_t ScheduleForFile(uint32_t schedule) { return CUtil::BarrelShiftRight(schedule, 24, 1); }
