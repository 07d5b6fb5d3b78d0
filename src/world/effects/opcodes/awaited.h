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

// ---- World view and screen

AWAITED_OPCODE_CLASS(CGameEffectShowArea);
AWAITED_OPCODE_CLASS(CGameEffectPlayMovie);
AWAITED_OPCODE_CLASS(CGameEffectClairvoyance);
AWAITED_OPCODE_CLASS(CGameEffectScreenShake);
AWAITED_OPCODE_CLASS(CGameEffectCleanAir);
AWAITED_OPCODE_CLASS(CGameEffectChangeWeather);
AWAITED_OPCODE_CLASS(CGameEffectMoveViewport);
AWAITED_OPCODE_CLASS(CGameEffectChangeBackground);
AWAITED_OPCODE_CLASS(CGameEffectTintScreen);
AWAITED_OPCODE_CLASS(CGameEffectFlashScreen);
AWAITED_OPCODE_CLASS(CGameEffectFreezeGame);

// ---- Detection, tracking and item drop

AWAITED_OPCODE_CLASS(CGameEffectDetectAlignment);
AWAITED_OPCODE_CLASS(CGameEffectRandomDrop);
AWAITED_OPCODE_CLASS(CGameEffectTracking);

// ---- The campaign's animations

AWAITED_OPCODE_CLASS(CGameEffectOVKSpriteAttachedObjectVFX);
AWAITED_OPCODE_CLASS(CGameEffectLuminocityAnimationEffect);
AWAITED_OPCODE_CLASS(CGameEffectGenericAnimationEffect);

// ---- Health transfer

AWAITED_OPCODE_CLASS(CGameEffectHealTransfer);

// ---- The campaign's auras and curse

AWAITED_OPCODE_CLASS(CGameEffectDetectEvil);
AWAITED_OPCODE_CLASS(CGameEffectPrayer);
AWAITED_OPCODE_CLASS(CGameEffectJumbleCurse);

// ---- Objects attached to a creature

AWAITED_OPCODE_CLASS(CGameEffectAddAttachedObject);

// ---- Special, static charge and conditional spell immunity

AWAITED_OPCODE_CLASS(CGameEffectImmunitySpellDVL);
AWAITED_OPCODE_CLASS(CGameEffectStaticCharge);
AWAITED_OPCODE_CLASS(CGameEffectSpecial);

#undef AWAITED_OPCODE_CLASS
