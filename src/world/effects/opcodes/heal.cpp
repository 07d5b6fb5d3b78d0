#include "world/effects/opcodes/heal.h"

#include <algorithm>

int32_t CGameEffectHeal::CalculateHPHealed(int32_t hitPointBase) const {
    const auto kind = static_cast<uint32_t>(m_param2);
    // One that raises the dead without curing is not counted on to heal the living.
    if (kind >= RAISE_DEAD && kind < CURE) return 0;
    // The dice count at their average, rounded up.
    const int64_t amount = int64_t{m_param1} + int64_t{m_diceCount} * (m_diceSize / 2 + 1);
    int64_t healed = 0;
    switch (static_cast<uint16_t>(kind & 0xFFFF)) {
        case HEAL_ADD:
        case HEAL_SET: healed = amount; break;
        case HEAL_PERCENTAGE: healed = int64_t{hitPointBase} * amount / 100; break;
        default: break;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(healed, INT32_MIN, INT32_MAX));
}
