// A beam of fire from the caster to its target, laid anew each tick as a row of copies of one frame, end to end. The
// short beam hands its effects to the target once, as it is fired; the lasting one, which a projectile resource
// describes, sweeps a band from the caster to the target and hands out copies of its effects again and again, to
// each object at most once in a window of ticks.
#pragma once

#include <array>
#include <cstdint>

#include "world/projectiles/projectile_bam.h"

class CProjectileScorcher : public CProjectileBAM {
public:
    static constexpr uint8_t LIFE = 30;

    explicit CProjectileScorcher(const CResRef& animation);
    ~CProjectileScorcher() override;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;
    void Render(CGameArea* area, CVidMode* mode) override;

    uint8_t m_life = LIFE;
    uint8_t m_segmentCount = 0;      // copies of the frame along the beam
    int32_t m_heightDifference = 0;  // the target's height less its own; 0 at a point
    bool m_glowDrawing = true;
};

class CProjectileNewScorcher : public CProjectileBAM {
public:
    static constexpr int16_t LIFE = 110;
    static constexpr int32_t MOST_HITS = 64;  // in one window
    // Half the width of the band, by the beam's direction.
    static const std::array<CPoint, 16> itsVertexOffsets;

    explicit CProjectileNewScorcher(const CProjectileBAMFileFormat& record);
    ~CProjectileNewScorcher() override;

    // The effects stay with it, and go out as copies while it lasts.
    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;
    void Render(CGameArea* area, CVidMode* mode) override;
    void DeliverEffects() override {}
    // Copies to everything in the band that the window has not reached yet, but the caster.
    virtual void ApplyEffectsToArea();
    // The main target's copies are marked 1 and take those for the caster with them; the band's are marked 2.
    virtual void ApplyEffectsToTarget(int32_t* id, bool primary);

    uint8_t m_segmentCount = 0;
    int32_t m_heightDifference = 0;
    std::array<int32_t, MOST_HITS> m_hitList = {};
    int32_t m_hitCount = 0;
    uint32_t m_tickCount = 0;  // of its updates
    int32_t m_hitPeriod = 3;
    int32_t m_resetPeriod = 60;
    int32_t m_mainTargetId = NO_OBJECT;

    // The extended flag by which the band's copies take those for the caster too.
    static constexpr uint32_t EXTENDED_CASTER_EFFECTS_TO_BAND = 0x80000000;

private:
    bool WasHit(int32_t id) const;
    void Hit(int32_t id, bool primary);
};
