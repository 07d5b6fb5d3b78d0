// The ice knife (engine mode 3): a thrown blade of ice that rolls to hit like a weapon. A hit delivers the spell and
// chills everyone close by; a miss flies on past, tumbles down and lies as a trap that chills whoever comes near,
// until it melts. The first knife of a cast gives its caster further throws, each made when the player picks its
// target.
#pragma once

#include <cstdint>

#include "world/projectiles/animating_object.h"

class COvSpellIceKnife : public CProjectileOVKGameAnimatingObject {
public:
    static constexpr int16_t LEAST_LEVEL = 3;
    static constexpr int32_t MOST_THROWS = 4;
    static constexpr int32_t HIT_SPLASH = 60;
    static constexpr int32_t PAST_TARGET = 24;  // velocity steps it flies on after a miss
    static constexpr uint32_t TICKS_PER_LEVEL = 45;
    static constexpr const char* SPELL = "SPWI207";

    COvSpellIceKnife(int32_t transferFlag, const CResRef& animation);
    ~COvSpellIceKnife() override;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;
    void OnArrival() override;

    // The splash: chills every creature of its affected type within range. Whether anybody was found.
    bool CheckForTargets(int32_t range);
    // Takes the spell's effects at the caster's level, in place of what it carried.
    void TransferEffects(int32_t casterId, int32_t targetId, CPoint target);
    // The throws that a first knife of that level adds.
    static int32_t ExtraThrows(int16_t level);

    int16_t m_level = LEAST_LEVEL;
    uint32_t m_transferFlag = 0;
    CSize m_frameSize;
    bool m_casterIsCreature = false;
    bool m_casterInParty = false;

private:
    void WaitForCast();
    void Tumble();
    void Lie();
    void Trail();
};
