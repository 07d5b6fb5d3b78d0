// What a projectile carries to the creatures it reaches.
#include "world/effects/effect.h"
#include "world/projectiles/projectile.h"

void CProjectile::AddEffect(std::unique_ptr<CGameEffect> effect) {
    if (!effect) return;
    effect->m_projectileType = m_projectileType;
    m_effectList.AddTail(std::move(effect));
}
