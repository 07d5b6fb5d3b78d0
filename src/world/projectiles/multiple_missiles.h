// Volleys: a carrier that is never seen hands copies of what it carries to secondaries made in advance, fires them at
// its target on paths that fan out to both sides and come back, and goes. A volley from a projectile resource is the
// projectile itself made again as a single missile, then the ids just below it down to the first that is no volley.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "world/projectiles/missile.h"

class CGameAIBase;

class CProjectileMulti : public CProjectileOVKMissile {
public:
    // In the owner-player word, which projectiles do not otherwise use: it fires as a plain wobbling missile.
    static constexpr int32_t MARKED_SINGLE = 1;

    CProjectileMulti(uint16_t secondaryType, const CResRef& animation, int16_t count, uint16_t recolour);
    CProjectileMulti(uint16_t id, const CProjectileBAMFileFormat& record, CGameAIBase* caster);

    // Hands the secondaries to the area and goes: always false, but for a single missile that flies.
    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;

    bool IsMarkedSingle() const { return m_nOwnerPlayerId == MARKED_SINGLE; }

    int16_t m_missileCount = 0;
    // Owned until each is fired; those never fired go with the carrier.
    std::vector<std::unique_ptr<CProjectile>> m_secondaries;
    uint16_t m_secondaryType = 0;  // projectile id less one
};

class CProjectileMagicMissileMulti : public CProjectileMulti {
public:
    CProjectileMagicMissileMulti(int16_t count, uint16_t recolour);
};
