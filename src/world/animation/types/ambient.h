// The background life of an area: townsfolk, cattle, vermin and birds, each of one file.
#pragma once

#include "world/animation/figure.h"

// The actions in the files of those that stand, one for each group of BAM sequences.
struct StandingActions {
    enum Action : uint8_t { SEQ_READY2_BAM, SEQ_READY1_BAM, SEQ_DAMAGE_BAM, SEQ_DIE1_BAM, SEQ_DIE2_BAM };
};

// 0x4000: faces for ever the way it was made.
class CGameAnimationTypeTownStatic final : public FigureAnimation, public StandingActions {
public:
    CGameAnimationTypeTownStatic(uint16_t id, const ColorRangeValues& colors, int16_t direction);

    void ChangeDirection(int16_t) override { Face(Body()); }
    CString GetAnimationResRef(uint8_t) const override { return Body().GetFileName(0).GetResRefStr(); }

private:
    void Describe(DescriptionKeys& keys) override;
};

// 0xB000: turns, but does not walk.
class CGameAnimationTypeAmbientStatic final : public FigureAnimation, public StandingActions {
public:
    CGameAnimationTypeAmbientStatic(uint16_t id, const ColorRangeValues& colors, int16_t direction);

    CString GetAnimationResRef(uint8_t) const override { return Body().GetFileName(0).GetResRefStr(); }

private:
    void Describe(DescriptionKeys& keys) override;
};

// 0xC000
class CGameAnimationTypeAmbient final : public FigureAnimation {
public:
    enum Action : uint8_t { SEQ_WALK_BAM, SEQ_READY2_BAM, SEQ_READY1_BAM, SEQ_DAMAGE_BAM, SEQ_DIE1_BAM, SEQ_DIE2_BAM };

    CGameAnimationTypeAmbient(uint16_t id, const ColorRangeValues& colors, int16_t direction);

    int16_t SetSequence(int16_t sequence) override;

private:
    void Describe(DescriptionKeys& keys) override;
};

// 0xD000
class CGameAnimationTypeFlying final : public FigureAnimation {
public:
    enum Action : uint8_t { SEQ_SOAR_BAM, SEQ_FLAP_BAM };

    CGameAnimationTypeFlying(uint16_t id, const ColorRangeValues& colors, int16_t direction);

    CString GetAnimationResRef(uint8_t) const override { return Body().GetFileName(0).GetResRefStr(); }

private:
    void Describe(DescriptionKeys& keys) override;
    Pose ChoosePose(int16_t sequence) override;
};
