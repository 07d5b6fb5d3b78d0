// Three campaign spells (engine mode 3) that work on every fitting creature round a point: Pacify holds the weak among
// the caster's enemies and fizzles on the strong, Velka's Laughter strikes the men of the other side, and Hold Undead
// holds undead until their levels add up past the spell's power.
#pragma once

#include <cstdint>

#include "world/projectiles/area_fade.h"
#include "world/projectiles/projectile_area.h"

class COvSpellPacify : public CProjectileArea {
public:
    static constexpr uint16_t DELAY = 20;  // updates before it works
    static constexpr uint8_t STRONG = 6;   // a creature of a higher level is not held

    explicit COvSpellPacify(int16_t power);

    // Frees itself when its caster is gone.
    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    // It never flies: it waits, holds those it can, and goes.
    void AIUpdate() override;

    int16_t m_power = 0;

private:
    void Hold(CGameSprite& creature);
};

class COvSpellVelkasLaughter : public CProjectileArea {
public:
    static constexpr int32_t DIM = 4;  // an intelligence at or below it ends the pass

    explicit COvSpellVelkasLaughter(uint8_t casterAllegiance);

    // One pass, whatever it is asked: always true.
    bool AreaEffect(bool probe) override;
};

class COvSpellHoldUndead : public CProjectileInstantAreaFade {
public:
    COvSpellHoldUndead(int16_t power, const CResRef& animation, uint8_t renderFlags);

    bool AreaEffect(bool probe) override;

    int16_t m_power = 0;
};
