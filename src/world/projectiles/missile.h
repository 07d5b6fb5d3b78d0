// The campaign's missile whose path swings as it flies: a turning angle and a shrinking amplitude are added to its
// velocity, or to its place on the straight path. One made with no speed first plays its launch where it starts and
// then climbs away. It flies only at a living creature.
#pragma once

#include <cstdint>

#include "world/projectiles/projectile_bam.h"

class CProjectileOVKMissile : public CProjectileBAM {
public:
    // Modes below this add the swing to the velocity; from it on, to the place on the straight path.
    static constexpr int32_t FIRST_OFFSET_MODE = 4;
    static constexpr int32_t CLIMBING = -1;
    static constexpr uint32_t RENDER_FADING_CELL = 0x40;

    CProjectileOVKMissile(const CResRef& animation, uint32_t renderFlags);
    explicit CProjectileOVKMissile(const CProjectileBAMFileFormat& record);

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void Move(CPoint target) override;
    void AIUpdate() override;
    void OnArrival() override { CProjectileBAM::OnArrival(); }
    void CallBack() override {}

    int32_t m_wobbleAngle = 0;  // degrees, 0 to 359
    int32_t m_wobbleStep = 30;  // degrees a tick, either way
    int32_t m_wobbleAmplitude = 45;
    int32_t m_amplitudeDecay = 0;
    CPoint m_pathPos;         // its place on the straight path
    CPoint m_precisePathPos;  // the same in 1/1024 pixel, y stretched by 4/3
    int32_t m_wobbleMode = FIRST_OFFSET_MODE;
    bool m_boundedByDistance = false;  // the swing is never wider than the way left
    uint8_t m_xAmplitudeShift = 0;
    uint8_t m_yAmplitudeShift = 0;
    int32_t m_climb = 0;  // taken off the launch height offset each tick while it climbs
    int32_t m_climbDecay = 0;
    int32_t m_castHeight = 0;
};
