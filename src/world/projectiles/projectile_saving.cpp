// The projectiles that an area's file keeps.
#include "world/area/file/area_file.h"
#include "world/projectiles/projectile.h"

void CProjectile::MarshalInto(AreaContents& file) {
    if (GetObjectType() != TYPE_PROJECTILE || !SaveProjectile()) return;
    SProjectileWrapper trap;
    Marshal(&trap);
    file.projectileTraps.push_back(std::move(trap));
}
