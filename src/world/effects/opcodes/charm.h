// Charm turns a creature to another side. The side is decided once, from the charmer, and kept in the effect's own
// record, so that a saved and reloaded charm keeps it even when the charmer is gone.
#pragma once

#include "world/effects/effect.h"

// Opcodes 5 and 241.
class CGameEffectCharm final : public CGameEffect {
public:
    // m_param2, less this when it is at least this: the same modes without the feedback line.
    static constexpr int32_t QUIET = 1000;
    static constexpr int32_t UNDECIDED = -1;

    bool ApplyEffect(CGameSprite* creature) override;
    void OnAddSpecific(CGameSprite* creature) override;
    void DisplayString(CGameSprite* creature) override;
};
