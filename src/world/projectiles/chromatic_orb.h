// The chromatic orb (engine mode 3): an orb in a colour of the caster's level forms where it stands, rises and flies
// at its target; a hit delivers the spell, bursts in that colour and tints the screen with it, a miss fizzles.
#pragma once

#include <array>
#include <cstdint>

#include "world/projectiles/animating_object.h"

class COvChromaticOrb : public CProjectileOVKGameAnimatingObject {
public:
    // By the caster's level less one: white, red, orange, yellow, green, turquoise, three blues, two violets, black.
    static constexpr std::array<uint32_t, 12> ORB_COLORS = {0xFFFFFF, 0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF32, 0xC8FF00,
                                                            0xFF0000, 0xFF0000, 0xFF0000, 0xFF00B4, 0xFF00B4, 0x000000};
    static constexpr int16_t RED = 1;

    // `strength` and `extraStrength` set how fast it climbs: a creature caster's own.
    COvChromaticOrb(int16_t casterLevel, int16_t strength, int16_t extraStrength);
    ~COvChromaticOrb() override;

    void AIUpdate() override;
    void OnArrival() override;

    uint32_t GetColor() const { return ORB_COLORS[static_cast<size_t>(m_colorIndex)]; }

    int16_t m_colorIndex = 0;
    int32_t m_climb = 0;  // upward drift of the flight, in 1/1024 pixel a tick
};
