// The makers of the built-in missiles, volleys, chains and falls, and of the resource kinds built on them.
#include "world/projectiles/builtin_projectiles.h"

#include <algorithm>

#include "world/objects/ai_base.h"
#include "world/projectiles/ball_lightning.h"
#include "world/projectiles/chain.h"
#include "world/projectiles/missile.h"
#include "world/projectiles/multiple_missiles.h"
#include "world/projectiles/raise_dead.h"
#include "world/projectiles/skull_mob.h"

namespace BuiltInProjectiles {

// One missile for each number past the first value.
CProjectile* MagicMissileMulti(const BuiltInRequest& request) {
    const auto count = static_cast<int16_t>(request.id - request.row->values[0]);
    return new CProjectileMagicMissileMulti(count, static_cast<uint16_t>(request.row->values[1]));
}

CProjectile* InvisibleTravelling(const BuiltInRequest&) { return new CProjectileInvisibleTravelling(); }

// One bounce for each number past the first value. The bolts seek the evil, or for an evil caster all who are not.
CProjectile* LightningStorm(const BuiltInRequest& request) {
    const auto bounces = static_cast<int16_t>(request.id - request.row->values[0]);
    auto* storm = new CProjectileLightningStorm(bounces, static_cast<uint16_t>(request.row->values[1]));
    const uint8_t allegiance = request.caster ? request.caster->GetAIType().m_nEA : CAIObjectType::ANYONE.m_nEA;
    CAIObjectType sought = CAIObjectType::ANYONE;
    sought.m_nEA = allegiance > CAIObjectType::EA_NOTEVIL ? CAIObjectType::EA_NOTEVIL : CAIObjectType::EA_EVILCUTOFF;
    storm->SetTargetType(sought);
    return storm;
}

CProjectile* Fall(const BuiltInRequest& request) {
    auto* fall = new CProjectileFall(CResRef(request.row->names[0]));
    fall->m_burstType = CAIObjectType(0, 0, 0, 0, 0, 0, 0, -1);
    fall->m_directionCount = 1;
    fall->m_speed = static_cast<int16_t>(fall->m_speed * 2);
    fall->m_usesCastHeight = true;
    fall->m_slanted = false;
    fall->m_sidewaysStep = request.row->values[0];
    return fall;
}

// A sphere for each of the caster's levels.
CProjectile* BallLightning(const BuiltInRequest& request) {
    return new COvSpellBallLightning(static_cast<int16_t>(std::clamp(request.casterLevel, 0, int32_t{INT16_MAX})));
}

CProjectile* BallLightningSphere(const BuiltInRequest&) { return new CBallLightningSphere(); }

CProjectile* RaiseDead(const BuiltInRequest& request) {
    return new CProjectileRaiseDead(CResRef(request.row->names[0]));
}

// Its size grows with the caster's level: up to four skulls a level, a count of 16 bits that a level beyond a quarter
// of its range would wrap, and that a level below nothing would make less than none.
CProjectile* SkullMob(const BuiltInRequest& request) {
    return new CSkullMob(static_cast<int16_t>(std::clamp(request.casterLevel, 0, int32_t{INT16_MAX / 4})));
}

CProjectile* SkullMobChunk(const BuiltInRequest&) { return new CSkullMobChunk(); }

CProjectile* Multiple(uint16_t id, const CProjectileBAMFileFormat& record, CGameAIBase* caster) {
    return new CProjectileMulti(id, record, caster);
}

CProjectile* WobblingMissile(const CProjectileBAMFileFormat& record) { return new CProjectileOVKMissile(record); }

}  // namespace BuiltInProjectiles
