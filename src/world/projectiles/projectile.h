// Something that flies from a caster to a creature or a point, and delivers the effects it carries where it lands.
#pragma once

#include <cstdint>
#include <memory>

#include "world/effects/effect_list.h"
#include "world/objects/game_object.h"
#include "world/script/object_type.h"

class CGameArea;
class CGameAIBase;
class CSpell;
struct SProjectileWrapper;

class CProjectile : public CGameObject {
public:
    static constexpr uint8_t TYPE_AREA_PROJECTILE = 0x50;  // the object type of one that lingers over a place

    // The projectile of a 1-based projectile number, owned by the caller until it is fired; null for a number that
    // is not known.
    static CProjectile* DecodeProjectile(uint16_t projectile, CGameAIBase* caster, int32_t count, const CSpell* spell);
    // How high above the ground it meets the object.
    static int32_t DetermineHeight(CGameObject* target);
    // Where a projectile of the object leaves it, aimed at the point; with `launch`, its own launch point.
    static CPoint GetStart(int32_t sourceId, CPoint target, bool launch);

    // Flies from `casterId` at `targetId` (-1 for the point), onto the draw list given. From then on the area owns it.
    // Answers whether the projectile still exists: one that places nothing, or arrives at once, is gone, and the
    // caller must not touch it again.
    virtual bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height, int16_t list);
    // It carries the effect from now on, marked with its own projectile type, and delivers it where it lands.
    virtual void AddEffect(std::unique_ptr<CGameEffect> effect);
    // A missed shot throws what it carries away.
    void ClearEffects() { m_effectList.ClearAll(); }
    const CGameEffectList& GetEffects() const { return m_effectList; }
    // The creatures that its effects reach.
    virtual CAIObjectType GetTargetType() const;

    // Whether the area's file keeps it when the area is written; only traps that lie in wait are kept.
    virtual bool SaveProjectile() const { return false; }
    // Fills the trap record and its effect list.
    virtual void Marshal(SProjectileWrapper*) {}
    void MarshalInto(AreaContents& file) override;

    uint16_t GetProjectileType() const { return m_projectileType; }
    std::optional<uint16_t> GetLingeringProjectile() const override {
        return GetObjectType() == TYPE_AREA_PROJECTILE ? std::optional(m_projectileType) : std::nullopt;
    }
    // The flags of its projectile resource.
    uint32_t GetResourceFlags() const { return m_resourceFlags; }

    int32_t m_sourceId = NO_OBJECT;  // whoever it is sent back to, when a creature turns it

protected:
    uint16_t m_projectileType = 0;
    uint32_t m_resourceFlags = 0;
    CGameEffectList m_effectList;
};
