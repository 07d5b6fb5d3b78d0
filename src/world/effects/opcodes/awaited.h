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

// ---- Entries in the combat bonus lists

AWAITED_OPCODE_CLASS(CGameEffectProtectionFromCreature);
AWAITED_OPCODE_CLASS(CGameEffectSelectiveToHitBonus);
AWAITED_OPCODE_CLASS(CGameEffectSelectiveDamageBonus);
AWAITED_OPCODE_CLASS(CGameEffectProtectionCircle);
AWAITED_OPCODE_CLASS(CGameEffectCriticalHitBonus);
AWAITED_OPCODE_CLASS(CGameEffectCriticalHitSpell);
AWAITED_OPCODE_CLASS(CGameEffectSelectiveEnchantmentBonus);
AWAITED_OPCODE_CLASS(CGameEffectOverrideWeaponType);
AWAITED_OPCODE_CLASS(CGameEffectCriticalMissSpell);
AWAITED_OPCODE_CLASS(CGameEffectCriticalMissModifier);

// ---- Opcodes that set a flag or only mark the creature

AWAITED_OPCODE_CLASS(CGameEffectInfravision);
AWAITED_OPCODE_CLASS(CGameEffectNonDetection);
AWAITED_OPCODE_CLASS(CGameEffectName);
AWAITED_OPCODE_CLASS(CGameEffectEquipWeapon);
AWAITED_OPCODE_CLASS(CGameEffectDither);
AWAITED_OPCODE_CLASS(CGameEffectShowCreatures);
AWAITED_OPCODE_CLASS(CGameEffectVisualAnimationEffect);
AWAITED_OPCODE_CLASS(CGameEffectKnock);
AWAITED_OPCODE_CLASS(CGameEffectPortraitIcon);
AWAITED_OPCODE_CLASS(CGameEffectDisableButton);
AWAITED_OPCODE_CLASS(CGameEffectIdentify);
AWAITED_OPCODE_CLASS(CGameEffectDetectTraps);
AWAITED_OPCODE_CLASS(CGameEffectPauseCaster);
AWAITED_OPCODE_CLASS(CGameEffectSetDoNotJump);
AWAITED_OPCODE_CLASS(CGameEffectAuraCleansing);
AWAITED_OPCODE_CLASS(CGameEffectSeeInvisible);
AWAITED_OPCODE_CLASS(CGameEffectIgnoreDialogPause);
AWAITED_OPCODE_CLASS(CGameEffectMinHitPoints);
AWAITED_OPCODE_CLASS(CGameEffectCheckForBerserk);
AWAITED_OPCODE_CLASS(CGameEffectBardSong);
AWAITED_OPCODE_CLASS(CGameEffectExplore);
AWAITED_OPCODE_CLASS(CGameEffectSummonDisable);
AWAITED_OPCODE_CLASS(CGameEffectEnableButton);
AWAITED_OPCODE_CLASS(CGameEffectForceSurge);
AWAITED_OPCODE_CLASS(CGameEffectScriptingState);
AWAITED_OPCODE_CLASS(CGameEffectDisableCircle);
AWAITED_OPCODE_CLASS(CGameEffectClassStringOverride);
AWAITED_OPCODE_CLASS(CGameEffectPreventSpellProtectionEffects);
AWAITED_OPCODE_CLASS(CGameEffectImmunityToBackstab);
AWAITED_OPCODE_CLASS(CGameEffectPreventAISlowDown);
AWAITED_OPCODE_CLASS(CGameEffectExistanceDelayOverride);
AWAITED_OPCODE_CLASS(CGameEffectNoPermanentDeath);
AWAITED_OPCODE_CLASS(CGameEffectImmunityToTurnUndead);
AWAITED_OPCODE_CLASS(CGameEffectChaosShield);
AWAITED_OPCODE_CLASS(CGameEffectNPCBump);
AWAITED_OPCODE_CLASS(CGameEffectUseAnyItem);
AWAITED_OPCODE_CLASS(CGameEffectAssassination);
AWAITED_OPCODE_CLASS(CGameEffectImmuneToTracking);
AWAITED_OPCODE_CLASS(CGameEffectImmunityToTimeStop);
AWAITED_OPCODE_CLASS(CGameEffectImmunityToSequester);
AWAITED_OPCODE_CLASS(CGameEffectHighLevelAbility);
AWAITED_OPCODE_CLASS(CGameEffectDoNotDraw);
AWAITED_OPCODE_CLASS(CGameEffectEvadeAreaOfEffect);
AWAITED_OPCODE_CLASS(CGameEffectSetSpellState);
AWAITED_OPCODE_CLASS(CGameEffectBackStabSpell);
AWAITED_OPCODE_CLASS(CGameEffectIgnoreReputationBreak);
AWAITED_OPCODE_CLASS(CGameEffectMakeUnselectable);
AWAITED_OPCODE_CLASS(CGameEffectIgnoreDrainDeath);
AWAITED_OPCODE_CLASS(CGameEffectFistOfIron);

// ---- Immunities, bounces and spell traps

AWAITED_OPCODE_CLASS(CGameEffectImmunityToProjectile);
AWAITED_OPCODE_CLASS(CGameEffectImmunityToEffect);
AWAITED_OPCODE_CLASS(CGameEffectImmunityToSpellLevel);
AWAITED_OPCODE_CLASS(CGameEffectImmuneToWeapon);
AWAITED_OPCODE_CLASS(CGameEffectImmunityToPortraitIcon);
AWAITED_OPCODE_CLASS(CGameEffectRestrictEquipItem);
AWAITED_OPCODE_CLASS(CGameEffectRestrictEquipItemType);
AWAITED_OPCODE_CLASS(CGameEffectBounceProjectile);
AWAITED_OPCODE_CLASS(CGameEffectBounceEffect);
AWAITED_OPCODE_CLASS(CGameEffectBounceLevel);
AWAITED_OPCODE_CLASS(CGameEffectBounceLevelDecrement);
AWAITED_OPCODE_CLASS(CGameEffectImmunityLevelDecrement);
AWAITED_OPCODE_CLASS(CGameEffectBounceSchool);
AWAITED_OPCODE_CLASS(CGameEffectBounceSecondaryType);
AWAITED_OPCODE_CLASS(CGameEffectImmunitySchool);
AWAITED_OPCODE_CLASS(CGameEffectImmunitySecondaryType);
AWAITED_OPCODE_CLASS(CGameEffectImmunitySpell);
AWAITED_OPCODE_CLASS(CGameEffectBounceSpell);
AWAITED_OPCODE_CLASS(CGameEffectImmunitySchoolDecrement);
AWAITED_OPCODE_CLASS(CGameEffectImmunitySecondaryTypeDecrement);
AWAITED_OPCODE_CLASS(CGameEffectBounceSchoolDecrement);
AWAITED_OPCODE_CLASS(CGameEffectBounceSecondaryTypeDecrement);
AWAITED_OPCODE_CLASS(CGameEffectSpellTrapLevelDecrement);
AWAITED_OPCODE_CLASS(CGameEffectRemoveSpellImmunity);
AWAITED_OPCODE_CLASS(CGameEffectImmunityToDisplayString);
AWAITED_OPCODE_CLASS(CGameEffectImmunityToVisualEffect);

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
