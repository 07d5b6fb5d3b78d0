// A composite visual effect in an area: cells, sounds and further effects started together from a description.
#pragma once

#include "world/objects/game_object.h"

class CVisualEffect : public CGameObject {
public:
    // Its type code stays TYPE_NONE; find one with a dynamic_cast.
    CVisualEffect() : CGameObject(TYPE_NONE) {}

    // Marks every part for deletion, so that only what the next rebuild attaches again stays.
    void SetAllDelete();
    // Works out anew which of its parts are drawn over and under its creature.
    void SetRenderMask();
};
