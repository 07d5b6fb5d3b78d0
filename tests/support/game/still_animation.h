// An animation that draws nothing and never moves: a stand-in where a test needs a creature's animation only for
// what it is told (its armour, its weapon, its ellipse).
#pragma once

#include "world/animation/animation_type.h"

struct StillAnimation : CGameAnimationType {
    StillAnimation() : CGameAnimationType(0x6000, "") {}

    int16_t SetSequence(int16_t sequence) override { return sequence; }
    void ChangeDirection(int16_t) override {}
    void IncrementFrame() override {}
    bool IsEndOfSequence() const override { return true; }
    bool IsMirroring() const override { return false; }
    void CalculateFxRect(CRect&, CPoint&, int) override {}
    void Render(CZorbelin&, const AnimationDraw&) override {}
    void Describe(DescriptionKeys&) override {}
};
