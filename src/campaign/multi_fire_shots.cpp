#include "campaign/multi_fire_shots.h"

#include "world/projectiles/ice_knife.h"
#include "world/projectiles/spell_missiles.h"

namespace MultiFireShots {

CProjectileOVKMissile* MakeForceMissileShot(int32_t spell) {
    constexpr bool FOLLOW_UP = false;
    switch (spell) {
        case FORCE_MISSILE:
            return new COvSpellForceMissile(FOLLOW_UP, CResRef("S045FMSL"), 16, true, COvSpellForceMissile::OWN_LEVEL);
        case FORCE_GRENADE:
            return new COvSpellForceMissile(FOLLOW_UP, CResRef("FRBLGREN"), 1, false, COvSpellForceMissile::OWN_LEVEL);
        default: return nullptr;
    }
}

COvSpellIceKnife* MakeIceKnifeShot(int32_t spell) {
    constexpr int32_t WAITS_FOR_CASTING = 0;
    return spell == ICE_KNIFE ? new COvSpellIceKnife(WAITS_FOR_CASTING, CResRef("S025PROJ")) : nullptr;
}

}  // namespace MultiFireShots
