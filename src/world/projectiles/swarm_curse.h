// Swarm Curse (engine mode 3): a swarm flies to a point and, where it lands, curses every fitting creature round it,
// nearest first, each reached by a bolt that runs on from the one before. The cursed take damage three times, and
// when they are all dead or the time is up the swarm scatters from each of them and the spell ends.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "world/projectiles/animating_object.h"
#include "world/projectiles/projectile_area.h"

class COvSpellSwarmCurse : public CProjectileArea {
public:
    static constexpr int16_t REPETITIONS = 225;
    static constexpr int16_t VOLLEY_PERIOD = 75;  // updates between volleys
    static constexpr int16_t WIDEST_LEVEL = 13;
    static constexpr int16_t REACH_PER_LEVEL = 36;

    // The caster may be null, or no creature.
    COvSpellSwarmCurse(const CResRef& animation, int16_t level, CGameAIBase* caster);
    ~COvSpellSwarmCurse() override;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;

    std::vector<int32_t> m_targets;  // the cursed, nearest first
    std::unique_ptr<CGameEffect> m_damage;
    uint16_t m_deadCount = 0;

private:
    void Fly();
    void Land();
    void Curse(const std::vector<int32_t>& ids);
    void SendBolts(CPoint from);
    void Volley();
    void Scatter();
};

class CSwarmCurseArrow : public CProjectileOVKGameAnimatingObject {
public:
    explicit CSwarmCurseArrow(const CResRef& animation);

    // The last argument says whether it sounds as it arrives.
    bool Fire(CGameArea* area, int32_t sourceId, int32_t targetId, CPoint target, int32_t height,
              int16_t soundFlag) override;
    // It flies as a plain projectile, a pixel a tick faster every tick.
    void AIUpdate() override;
    void OnArrival() override { CProjectileBAM::OnArrival(); }
};
