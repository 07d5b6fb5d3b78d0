// Monsters too large for one frame (0x1000). Each part has files of its own, and all have their centre at the feet.
#pragma once

#include "world/animation/figure.h"

class MultiPartAnimation : public FigureAnimation {
protected:
    MultiPartAnimation(uint16_t id, const char* section, FigureStyle style);

    // Each part is a body layer with the files m_resRef + "G1" + its digit, and so on; with `bound` false they are
    // named later.
    void AddParts(size_t groups, const ColorRangeValues& colors, bool bound = true);
    // Gives each part's file of that group the name prefix + its digit + ending.
    void BindParts(size_t group, const CString& prefix, const CString& ending);
    void PulseInStep();

    uint8_t m_quadrants = 1;
};

// 0x1200, and every family from 0x1400 on
class CGameAnimationTypeMonsterMulti final : public MultiPartAnimation {
public:
    CGameAnimationTypeMonsterMulti(uint16_t id, const ColorRangeValues& colors, int16_t direction);

    void ChangeDirection(int16_t direction) override;
    void CalculateFxRectMax(CRect& rFx, CPoint& ptReference, int posZ) override;
    int32_t GetCastHeight() const override;
    CPoint GetCastingOffset() const override;

private:
    static constexpr size_t GROUPS = 5;

    void Describe(DescriptionKeys& keys) override;
    void OnPose(const Pose& pose) override;
    CResRef& PaletteOf(size_t group);

    // Each group's replacement palette.
    CResRef m_palette1;
    CResRef m_palette2;
    CResRef m_palette3;
    CResRef m_palette4;
    CResRef m_palette5;
    int32_t m_doubleBlit = 0;  // only kept
};

// 0x1300
class CGameAnimationTypeMonsterMultiNew final : public MultiPartAnimation, public MonsterActions {
public:
    CGameAnimationTypeMonsterMultiNew(uint16_t id, const ColorRangeValues& colors, int16_t direction);

private:
    void Describe(DescriptionKeys& keys) override;
    Pose ChoosePose(int16_t sequence) override;
    void OnPose(const Pose& pose) override;
};

// 0x1000 and 0x1100
class CGameAnimationTypeMonsterQuadrant final : public MultiPartAnimation, public SixteenDirectionActions {
public:
    // Whether the id is one of the other two types', and whether it is CGameAnimationTypeMonsterMultiNew's.
    static bool NewSupport(uint16_t id) { return FamilyOf(id) > 1; }
    static bool StandardMonsterSupport(uint16_t id) { return FamilyOf(id) == 3; }

    CGameAnimationTypeMonsterQuadrant(uint16_t id, const ColorRangeValues& colors, int16_t direction);

    bool IsMirroring() const override { return m_mirrorOption && FacesEast(); }

private:
    void Describe(DescriptionKeys& keys) override;
    Pose ChoosePose(int16_t sequence) override;

    bool m_caster = false;          // casts with its third attack
    bool m_extendDirection = true;  // has files for the east
    bool m_mirrorOption = MIRROR_BAM;
};
