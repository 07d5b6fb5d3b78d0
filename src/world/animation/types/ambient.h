// The background life of an area: townsfolk, cattle, vermin and birds, each of one file.
#pragma once

#include "world/animation/figure.h"

// 0x4000: faces for ever the way it was made.
class CGameAnimationTypeTownStatic final : public FigureAnimation {
public:
    CGameAnimationTypeTownStatic(uint16_t id, const ColorRangeValues& colors, int16_t direction);

    void ChangeDirection(int16_t) override { Face(Body()); }
    CString GetAnimationResRef(uint8_t) const override { return Body().GetFileName(0).GetResRefStr(); }

private:
    void Describe(DescriptionKeys& keys) override;
};

// 0xB000: turns, but does not walk.
class CGameAnimationTypeAmbientStatic final : public FigureAnimation {
public:
    CGameAnimationTypeAmbientStatic(uint16_t id, const ColorRangeValues& colors, int16_t direction);

    CString GetAnimationResRef(uint8_t) const override { return Body().GetFileName(0).GetResRefStr(); }

private:
    void Describe(DescriptionKeys& keys) override;
};

// 0xC000
class CGameAnimationTypeAmbient final : public FigureAnimation {
public:
    CGameAnimationTypeAmbient(uint16_t id, const ColorRangeValues& colors, int16_t direction);

    int16_t SetSequence(int16_t sequence) override;

private:
    void Describe(DescriptionKeys& keys) override;
};

// 0xD000
class CGameAnimationTypeFlying final : public FigureAnimation {
public:
    CGameAnimationTypeFlying(uint16_t id, const ColorRangeValues& colors, int16_t direction);

    CString GetAnimationResRef(uint8_t) const override { return Body().GetFileName(0).GetResRefStr(); }

private:
    void Describe(DescriptionKeys& keys) override;
    Pose ChoosePose(int16_t sequence) override;
};
