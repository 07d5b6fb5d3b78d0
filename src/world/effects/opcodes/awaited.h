// The classes of the opcodes whose families are still to come. Each opcode already gets its own class from the
// factory and from Copy, and loads, copies, times out and saves like any other effect; what it does when it applies
// is in pending.cpp. When a family is built, its classes move into its own file (families.h), which offers its maker,
// and the family's rows in opcode_table.cpp name that maker.
#pragma once

#include "world/effects/effect.h"

class CGameAIBase;
class CGameArea;

// clang-format off
#define AWAITED_OPCODE_CLASS(Name)                              \
    class Name final : public CGameEffect {                     \
    public:                                                     \
        bool ApplyEffect(CGameSprite* creature) override;       \
    }
// clang-format on

// ---- The campaign's animations

AWAITED_OPCODE_CLASS(CGameEffectOVKSpriteAttachedObjectVFX);
AWAITED_OPCODE_CLASS(CGameEffectLuminocityAnimationEffect);
AWAITED_OPCODE_CLASS(CGameEffectGenericAnimationEffect);

// ---- The campaign's auras and curse

AWAITED_OPCODE_CLASS(CGameEffectDetectEvil);
AWAITED_OPCODE_CLASS(CGameEffectPrayer);
AWAITED_OPCODE_CLASS(CGameEffectJumbleCurse);

#undef AWAITED_OPCODE_CLASS
