// 0x3000: a monster that moves below the ground and must come up to fight. The broken earth is a layer of its own.
#pragma once

#include "world/animation/figure.h"

class CGameAnimationTypeMonsterAnkheg final : public FigureAnimation {
public:
    // The actions of its three files: moving and falling below the ground and standing above it; waiting below,
    // coming up and going down; fighting.
    static constexpr uint8_t SEQ_MOVE_BAM = 0, SEQ_DIE1_BAM = 1, SEQ_DIE2_BAM = 2, SEQ_READY2_BAM = 3;
    static constexpr uint8_t SEQ_READY1_BAM = 0, SEQ_EMERGE_BAM = 1, SEQ_HIDE_BAM = 2;
    static constexpr uint8_t SEQ_ATTACK1_BAM = 0, SEQ_ATTACK2_BAM = 1;

    static constexpr CRect ELLIPSE_EMPTY{};

    CGameAnimationTypeMonsterAnkheg(uint16_t id, const ColorRangeValues& colors, int16_t direction);

    int16_t SetSequence(int16_t sequence) override;
    bool GetAboveGround() const override { return m_aboveGround; }
    uint8_t GetMoveScale() const override { return m_aboveGround ? 0 : m_moveScale; }
    uint8_t GetMoveScaleDefault() const override { return m_aboveGround ? 0 : m_moveScaleDefault; }
    const CRect& GetEllipseRect() const override { return m_aboveGround ? m_ellipseRect : ELLIPSE_EMPTY; }
    bool IsMirroring() const override { return m_mirrorOption && FacesEast(); }

private:
    void Describe(DescriptionKeys& keys) override;

    bool m_aboveGround = false;
    bool m_mirror = false;  // the description, not the option, says whether it has files for the east
    bool m_mirrorOption = MIRROR_BAM;
};
