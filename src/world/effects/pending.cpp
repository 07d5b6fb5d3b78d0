#include "foundation/pending.h"
#include "world/effects/contingency.h"
#include "world/effects/effect_list.h"
#include "world/effects/effect_services.h"
#include "world/effects/opcodes/awaited.h"
#include "world/effects/opcodes/damage.h"
#include "world/effects/opcodes/death.h"
#include "world/effects/opcodes/embalming.h"
#include "world/effects/opcodes/familiars.h"
#include "world/effects/opcodes/heal.h"
#include "world/effects/opcodes/summoning.h"
#include "world/effects/persistent_effect.h"

// clang-format off
bool CGameEffectNon_CumulativeEmbalming::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }

void FireAnimation(const CResRef& animation, int32_t sourceId, CGameObject& target) { NOT_YET_BUILT(); }

// Until its family is built, an opcode loads, copies, times out and saves, and does nothing else.
bool CGameEffectSoulExodus::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectProtectionFromCreature::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectSelectiveToHitBonus::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectSelectiveDamageBonus::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectProtectionCircle::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectCriticalHitBonus::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectCriticalHitSpell::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectSelectiveEnchantmentBonus::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectOverrideWeaponType::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectCriticalMissSpell::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectCriticalMissModifier::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectInfravision::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectNonDetection::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectName::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectEquipWeapon::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectDither::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectShowCreatures::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectVisualAnimationEffect::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectKnock::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectPortraitIcon::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectDisableButton::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectIdentify::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectDetectTraps::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectPauseCaster::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectSetDoNotJump::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectAuraCleansing::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectSeeInvisible::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectIgnoreDialogPause::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectMinHitPoints::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectCheckForBerserk::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectBardSong::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectExplore::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectSummonDisable::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectEnableButton::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectForceSurge::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectScriptingState::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectDisableCircle::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectClassStringOverride::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectPreventSpellProtectionEffects::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectImmunityToBackstab::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectPreventAISlowDown::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectExistanceDelayOverride::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectNoPermanentDeath::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectImmunityToTurnUndead::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectChaosShield::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectNPCBump::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectUseAnyItem::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectAssassination::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectImmuneToTracking::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectImmunityToTimeStop::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectImmunityToSequester::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectHighLevelAbility::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectDoNotDraw::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectEvadeAreaOfEffect::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectSetSpellState::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectBackStabSpell::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectIgnoreReputationBreak::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectMakeUnselectable::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectIgnoreDrainDeath::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectFistOfIron::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectImmunityToProjectile::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectImmunityToEffect::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectImmunityToSpellLevel::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectImmuneToWeapon::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectImmunityToPortraitIcon::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectRestrictEquipItem::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectRestrictEquipItemType::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectBounceProjectile::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectBounceEffect::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectBounceLevel::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectBounceLevelDecrement::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectImmunityLevelDecrement::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectBounceSchool::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectBounceSecondaryType::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectImmunitySchool::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectImmunitySecondaryType::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectImmunitySpell::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectBounceSpell::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectImmunitySchoolDecrement::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectImmunitySecondaryTypeDecrement::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectBounceSchoolDecrement::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectBounceSecondaryTypeDecrement::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectSpellTrapLevelDecrement::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectRemoveSpellImmunity::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectImmunityToDisplayString::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectImmunityToVisualEffect::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectCreateWeapon::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectDestroyWeapon::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectCreateItem::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectDestroyItem::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectReplaceItem::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectRemoveCurse::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectDrainChargeFromAllItems::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectGold::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectReputation::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameAddMapNote::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameRemoveMapNote::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectSetGlobal::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectSetLocalExternal::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectSecondaryCastList::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectRevealMagic::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectSetSnare::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectRetreatFrom::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectTeleport::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectRandomTeleport::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectPushPull::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectRandomPhase::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectJumpToPocketPlane::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectInciteRunningAttack::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectColorChange::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectColorGlowSolid::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectColorGlowPulse::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectSingleColorPulseAll::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectColorTintSolid::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectColorLightSolid::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectColorGlowDissipate::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectShowArea::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectPlayMovie::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectClairvoyance::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectScreenShake::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectCleanAir::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectChangeWeather::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectMoveViewport::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectChangeBackground::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectTintScreen::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectFlashScreen::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectFreezeGame::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectDetectAlignment::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectRandomDrop::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectTracking::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectOVKSpriteAttachedObjectVFX::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectLuminocityAnimationEffect::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectGenericAnimationEffect::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectHealTransfer::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectDetectEvil::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectPrayer::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectJumbleCurse::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectAddAttachedObject::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectImmunitySpellDVL::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectStaticCharge::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectSpecial::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
