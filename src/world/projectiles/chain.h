// Three small relatives of the animated projectile. A chain sits unseen on its target and sends one link after
// another, each to the nearest fitting creature around the last, up to its bounces. A fall drops from the top of the
// view onto its target and may burst on landing. The invisible travelling projectile carries a travel effect.
#pragma once

#include <cstdint>
#include <memory>

#include "world/projectiles/projectile_bam.h"

class CProjectileChain : public CProjectileBAM {
public:
    static constexpr int32_t JUMP_RANGE = 448;  // pixels

    CProjectileChain(uint16_t linkType, const CResRef& animation, int16_t bounces, int16_t delay, bool keepCaster,
                     const CAIObjectType& targetType);

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;
    void Render(CGameArea*, CVidMode*) override {}
    // The link in flight has arrived.
    void CallBack() override { m_ready = true; }
    CAIObjectType GetTargetType() const override { return m_targetType; }
    void SetTargetType(const CAIObjectType& type) override { m_targetType = type; }

    int16_t m_bouncesLeft = 0;
    int16_t m_delay = 0;        // ticks between a link's arrival and the next
    bool m_keepCaster = false;  // every link comes from the first caster, else from the last target
    uint16_t m_linkType = 0;    // projectile id less one
    std::unique_ptr<CProjectile> m_nextLink;
    bool m_ready = false;
    CAIObjectType m_targetType;
    int32_t m_linkHeight = 0;
    int16_t m_linkList = 0;
    bool m_needsLineOfSight = false;
    int16_t m_delayCountdown = 0;
    int32_t m_linkId = NO_OBJECT;  // of the link in flight

private:
    // Sends the next link at the target from the caster; false when the link went without calling back.
    void FireLink(CGameArea* area, CPoint at, int32_t height, int16_t list);
    void End();
    int32_t NearestCreature(const CGameObject& current) const;
};

class CProjectileLightningStorm : public CProjectileChain {
public:
    CProjectileLightningStorm(int16_t bounces, uint16_t unused);
};

class CProjectileFall : public CProjectileBAM {
public:
    using CProjectileBAM::CProjectileBAM;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;

    bool m_slanted = false;
    int32_t m_sidewaysStep = 10;  // pixels a tick
    bool m_bursts = false;
    int16_t m_burstRadius = 0;
    CAIObjectType m_burstType;

private:
    void Burst();
};

class CProjectileInvisibleTravelling : public CProjectileBAM {
public:
    CProjectileInvisibleTravelling();
};
