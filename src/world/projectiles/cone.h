// Five kinds that do not fly: they show at the caster or at a point, play an animation for a while and go. The cone
// of cold fans out from its caster as layers of small pieces and hands its effects at once to everything in its
// triangle; the colour spray does the same from one picture that keeps turning toward its target, sparing the caster;
// the burning hands look alike but reach only the target; the mushroom cloud plays once where it is put.
#pragma once

#include <array>
#include <cstdint>

#include "world/projectiles/projectile_bam.h"

class CGameAIBase;

// The shape of a fan: its triangle from the apex toward a direction, `layers` layers deep.
struct ConeTriangle {
    std::array<CPoint, 3> corners;
    CRect bounds;
};

class CProjectileConeOfCold : public CProjectileBAM {
public:
    static constexpr int16_t LIFE = 55;
    // One layer's step, in pixels: sideways and forward.
    static constexpr int32_t OFFSET1 = 14;
    static constexpr int32_t OFFSET2 = 32;
    // A thousand times the sideways and forward unit vectors of each direction, on the clockwise side and the other.
    static const std::array<int16_t, 16> CLOCKX1, CLOCKY1, CLOCKX2, CLOCKY2;
    static const std::array<int16_t, 16> ANTICLOCKX1, ANTICLOCKY1, ANTICLOCKX2, ANTICLOCKY2;

    // The caster counts only in engine mode 3, where the cone reaches the caster's enemies.
    explicit CProjectileConeOfCold(CGameAIBase* caster);
    ~CProjectileConeOfCold() override;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;
    // Lays n layers of pieces ahead of the point; with `oneSide`, only those on the clockwise edge.
    void DoLayers(const CPoint& point, int16_t layers, int16_t direction, int32_t oneSide);

    // The triangle widened by the two shape values for each layer.
    static ConeTriangle Triangle(CPoint apex, int32_t layers, int16_t direction, int32_t sideways, int32_t forward);

    int16_t m_life = LIFE;

private:
    void ShowInCampaign(const CGameObject& caster);
};

class CProjectileColorSpray : public CProjectileBAM {
public:
    static constexpr int16_t LIFE = 55;

    CProjectileColorSpray();
    ~CProjectileColorSpray() override;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;

    int16_t m_life = LIFE;
};

class CProjectileFireHands : public CProjectileBAM {
public:
    static constexpr int16_t LIFE = 30;

    CProjectileFireHands();
    ~CProjectileFireHands() override;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;

    int16_t m_life = LIFE;
};

// One piece of a cone: it only shows its animation, as long as the cone does.
class CProjectileSegment : public CProjectileBAM {
public:
    CProjectileSegment(const CResRef& animation, CVidPalette* palette, int16_t direction, int16_t life);
    ~CProjectileSegment() override;

    using CProjectileBAM::Fire;
    // Answers whether it still exists.
    virtual bool Fire(CGameArea* area, const CPoint& point, int32_t height);
    void AIUpdate() override;

    int16_t m_life = 0;
};

class CProjectileMushroom : public CProjectileBAM {
public:
    CProjectileMushroom();
    ~CProjectileMushroom() override;

    using CProjectileBAM::Fire;
    // Answers whether it still exists.
    virtual bool Fire(CGameArea* area, CPoint point);
    void AIUpdate() override;
};
