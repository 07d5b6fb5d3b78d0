#include "foundation/pending.h"
#include "world/effects/contingency.h"
#include "world/effects/effect_list.h"
#include "world/effects/effect_services.h"
#include "world/effects/opcodes/awaited.h"
#include "world/effects/opcodes/damage.h"
#include "world/effects/opcodes/death.h"
#include "world/effects/opcodes/familiars.h"
#include "world/effects/opcodes/heal.h"
#include "world/effects/opcodes/summoning.h"
#include "world/effects/persistent_effect.h"

// clang-format off

void FireAnimation(const CResRef& animation, int32_t sourceId, CGameObject& target) { NOT_YET_BUILT(); }

// Until its family is built, an opcode loads, copies, times out and saves, and does nothing else.
bool CGameEffectSoulExodus::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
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
bool CGameEffectOVKSpriteAttachedObjectVFX::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectLuminocityAnimationEffect::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectGenericAnimationEffect::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectDetectEvil::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectPrayer::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectJumbleCurse::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
