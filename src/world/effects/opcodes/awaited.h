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

// ---- The soul exodus

AWAITED_OPCODE_CLASS(CGameEffectSoulExodus);

// ---- Created and destroyed items

AWAITED_OPCODE_CLASS(CGameEffectCreateWeapon);
AWAITED_OPCODE_CLASS(CGameEffectDestroyWeapon);
AWAITED_OPCODE_CLASS(CGameEffectCreateItem);
AWAITED_OPCODE_CLASS(CGameEffectDestroyItem);
AWAITED_OPCODE_CLASS(CGameEffectReplaceItem);

// ---- Curse removal and item charges

AWAITED_OPCODE_CLASS(CGameEffectRemoveCurse);
AWAITED_OPCODE_CLASS(CGameEffectDrainChargeFromAllItems);

// ---- Variables, experience, gold, reputation, map notes

AWAITED_OPCODE_CLASS(CGameEffectGold);
AWAITED_OPCODE_CLASS(CGameEffectReputation);
AWAITED_OPCODE_CLASS(CGameAddMapNote);
AWAITED_OPCODE_CLASS(CGameRemoveMapNote);
AWAITED_OPCODE_CLASS(CGameEffectSetGlobal);
AWAITED_OPCODE_CLASS(CGameEffectSetLocalExternal);

// ---- Spell choice list, snares and revealing magic

AWAITED_OPCODE_CLASS(CGameEffectSecondaryCastList);
AWAITED_OPCODE_CLASS(CGameEffectRevealMagic);
AWAITED_OPCODE_CLASS(CGameEffectSetSnare);

// ---- Movement and teleport

AWAITED_OPCODE_CLASS(CGameEffectRetreatFrom);
AWAITED_OPCODE_CLASS(CGameEffectTeleport);
AWAITED_OPCODE_CLASS(CGameEffectRandomTeleport);
AWAITED_OPCODE_CLASS(CGameEffectPushPull);
AWAITED_OPCODE_CLASS(CGameEffectRandomPhase);
AWAITED_OPCODE_CLASS(CGameEffectJumpToPocketPlane);
AWAITED_OPCODE_CLASS(CGameEffectInciteRunningAttack);

// ---- Colours and glows

AWAITED_OPCODE_CLASS(CGameEffectColorChange);
AWAITED_OPCODE_CLASS(CGameEffectColorGlowSolid);
AWAITED_OPCODE_CLASS(CGameEffectColorGlowPulse);
AWAITED_OPCODE_CLASS(CGameEffectSingleColorPulseAll);
AWAITED_OPCODE_CLASS(CGameEffectColorTintSolid);
AWAITED_OPCODE_CLASS(CGameEffectColorLightSolid);
AWAITED_OPCODE_CLASS(CGameEffectColorGlowDissipate);

// ---- The campaign's animations

AWAITED_OPCODE_CLASS(CGameEffectOVKSpriteAttachedObjectVFX);
AWAITED_OPCODE_CLASS(CGameEffectLuminocityAnimationEffect);
AWAITED_OPCODE_CLASS(CGameEffectGenericAnimationEffect);

// ---- The campaign's auras and curse

AWAITED_OPCODE_CLASS(CGameEffectDetectEvil);
AWAITED_OPCODE_CLASS(CGameEffectPrayer);
AWAITED_OPCODE_CLASS(CGameEffectJumbleCurse);

#undef AWAITED_OPCODE_CLASS
