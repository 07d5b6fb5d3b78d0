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


// Until its family is built, an opcode loads, copies, times out and saves, and does nothing else.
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
