// The skull mob (engine mode 3): the caster turns to a corner of the view, the view shakes, and a swarm of skulls
// pours in from there, bites the target and flies off; the target then takes a point of damage for each skull.
#pragma once

#include <cstdint>
#include <vector>

#include "world/projectiles/multiple_missiles.h"

class CSkullMob : public CProjectileMulti {
public:
    enum Phase : uint8_t { TURNING = 1, SHAKING, RELEASING, BITING, LEAVING };

    explicit CSkullMob(int16_t level);

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;

    // Told by its skulls, by their ids. A skull that has gone without telling counts as both: it never would tell, and
    // the mob would wait for it for good.
    void SkullDone(int32_t skullId);
    void SkullGone(int32_t skullId);

    uint8_t m_phase = TURNING;
    uint16_t m_tickCounter = 0;
    uint16_t m_skullsDone = 0;
    uint16_t m_skullsGone = 0;
    CPoint m_entry;  // the corner of the view that the skulls come from

private:
    struct Skull {
        int32_t id = NO_OBJECT;
        bool done = false;
        bool gone = false;
    };
    void Release(CGameArea& area);
    void Strike();
    void CountLostSkulls();
    std::vector<Skull> m_skulls;
};

class CSkullMobChunk : public CProjectileBAM {
public:
    enum State : uint8_t { FLYING_IN, BITING, LEAVING };

    CSkullMobChunk();

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint start, int32_t height, int16_t list) override;
    void AIUpdate() override;

    int32_t m_mobId = NO_OBJECT;  // its mob, which may have gone
    uint8_t m_state = FLYING_IN;
    CPoint m_savedVelocity;
    CPoint m_aim;
    uint8_t m_biteLength = 1;  // ticks, 1 to 32
    uint8_t m_biteCounter = 0;

private:
    CSkullMob* Mob() const;
    void MoveOn();
    void Chatter();
};
