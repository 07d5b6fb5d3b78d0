// Areas and the game run scripts without being objects themselves. Each has one of these to do it for them.
#pragma once

#include <cstdint>

#include "world/objects/ai_base.h"

template <uint8_t TYPE>
class ScriptHolder : public CGameAIBase {
public:
    static bool IsKind(uint8_t type) { return type == TYPE; }

    ScriptHolder() : CGameAIBase(TYPE) {}

    bool CanSaveGame(uint32_t& reason, bool, bool) override { return AllowSaving(reason); }
    // Its timers stand still through skipped time.
    bool CompressTime(uint32_t) override { return true; }
};

class CGameAIArea : public ScriptHolder<CGameObject::TYPE_AREA_AI> {};
class CGameAIGame : public ScriptHolder<CGameObject::TYPE_GAME_AI> {};
