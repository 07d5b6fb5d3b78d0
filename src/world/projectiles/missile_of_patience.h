// Missile of Patience (engine mode 3): a launcher shows up at a random spot of the view, 200 to 400 pixels from the
// target, and shoots at it: a sling stone up to caster level 7, an arrow up to 10, and above that a stationary bolt
// thrower that stays a while and fires one bolt at each creature that the player picks.
//
// Only one bolt thrower runs at a time; the campaign's rules carry the flag that says one does, and every end of the
// thrower lowers it, its destructor too, so that a thrower taken away with its area does not block every later one.
#pragma once

#include <cstdint>

#include "world/projectiles/animating_object.h"

class COvSpellMissileOfPatience : public CProjectileOVKGameAnimatingObject {
public:
    static constexpr int16_t SLING_UP_TO = 7;
    static constexpr int16_t BOW_UP_TO = 10;            // above it, the bolt thrower
    static constexpr uint8_t PICK_MULTI_FIRE = 20;      // the pointer's button kind while the player picks its target
    static constexpr uint32_t STATE_LONGER = 0x400000;  // a caster in this state keeps the thrower longer, unfizzled

    explicit COvSpellMissileOfPatience(int16_t casterLevel);
    ~COvSpellMissileOfPatience() override;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t height, int16_t list) override;
    void AIUpdate() override;
    void OnArrival() override;
    void RemoveSelf() override;
    // One bolt of the thrower at its own target; the ids and the point given are not read.
    void TransferEffects(int32_t casterId, int32_t targetId, CPoint point);

    // Where it starts, 200 to 400 pixels from the point, inside the visible rectangle and the area. `distance`
    // and the candidate chosen are drawn here.
    static CPoint ChooseStart(CPoint point, const CRect& visible, CSize area, bool thrower);
    // One step of turning from `direction` toward `wanted`, the short way round.
    static int16_t TurnToward(int16_t direction, int16_t wanted);

    int16_t m_casterLevel = 0;
    bool m_casterInParty = false;

private:
    bool IsThrower() const { return m_casterLevel > BOW_UP_TO; }
    void ThrowerUpdate();
    void WaitForPick() const;
    void LowerFlag();

    bool m_holdsFlag = false;  // this thrower raised the flag
    bool m_ended = false;
};
