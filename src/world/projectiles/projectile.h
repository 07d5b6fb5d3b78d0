// The base of everything that flies from a caster to its targets and carries effects to them.
#pragma once

#include <cstdint>
#include <memory>

#include "world/objects/game_object.h"

class CGameAIBase;
class CGameEffect;
class CSpell;

class CProjectile : public CGameObject {
public:
    // The projectile of a projectile number (counted from 1), from the source's place; null when there is none.
    static std::unique_ptr<CProjectile> DecodeProjectile(uint16_t projectile, CGameAIBase* source, int16_t flags,
                                                         const CSpell* spell);

    // The height at which it flies towards the target.
    int32_t DetermineHeight(CGameObject* target) const;
    virtual void AddEffect(std::unique_ptr<CGameEffect> effect);
    // Sends it from the source towards the target, which stands at `point`. The area owns it from then on.
    virtual void Fire(CGameArea* area, int32_t sourceId, int32_t targetId, CPoint point, int32_t height, int16_t flags);

    uint16_t m_projectileType = 0;  // the number that effects carry, one less than DecodeProjectile takes
    int32_t m_sourceId = NO_OBJECT;
};
