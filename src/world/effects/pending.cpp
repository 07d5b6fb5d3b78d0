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


// Until its family is built, an opcode loads, copies, times out and saves, and does nothing else.
bool CGameEffectOVKSpriteAttachedObjectVFX::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectLuminocityAnimationEffect::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectGenericAnimationEffect::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectDetectEvil::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectPrayer::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectJumbleCurse::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
