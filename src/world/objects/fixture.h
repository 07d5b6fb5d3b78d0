// The base of the objects that belong to their area without running scripts: sounds, animations, spawn points, texts.
// They end when they leave it, last through skipped time, and never forbid a save.
#pragma once

#include "world/objects/game_object.h"

class AreaFixture : public CGameObject {
public:
    using CGameObject::CGameObject;

    void RemoveFromArea() override { Destroy(); }
    bool CompressTime(uint32_t) override { return true; }
    bool CanSaveGame(uint32_t& reason, bool, bool) override { return AllowSaving(reason); }
};
