// A projectile that stays where it lands and works on everything inside its shape: clouds, snares and traps.
#pragma once

#include <cstdint>

#include "foundation/bytes.h"
#include "world/projectiles/projectile.h"

struct CAreaFileProjectileObject;

class CProjectileArea : public CProjectile {
public:
    // A trap of an area file, armed, registered and placed in the area; null when its projectile resource is
    // missing, too short or of another kind, or when the area lay unvisited too long for a trap that does not last.
    static CProjectileArea* CreateObject(CGameArea* area, const CAreaFileProjectileObject& record, ByteSpan effects,
                                         uint32_t elapsed);

    bool SaveProjectile() const override;
    void Marshal(SProjectileWrapper* wrapper) override;
};
