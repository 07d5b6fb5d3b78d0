// What every type of animation needs to measure its cells and to get them on the screen.
#pragma once

#include <optional>

#include "foundation/geometry.h"
#include "world/animation/animation_type.h"

// The room that frames take when their centres lie on one point.
class FrameExtent {
public:
    void Add(const CVidCell& cell, int shiftY = 0);

    CRect GetRect() const { return CRect::FromSize({}, m_reach.value_or(CRect()).Size()); }
    CPoint GetCenter() const { return -m_reach.value_or(CRect()).TopLeft(); }

private:
    std::optional<CRect> m_reach;  // from the centre
};

// One picture, put together on the view's effect surface. Its cells are drawn with the flags of `draw`.
class FigurePass {
public:
    FigurePass(CZorbelin& view, const AnimationDraw& draw);

    // False when there is no surface to be had.
    explicit operator bool() const { return m_locked; }

    // `light` darkens the cell on top of its own tint.
    void Add(CVidCell& cell, uint32_t light, int transparency, uint32_t moreFlags = 0, int shiftY = 0);
    void CutOutWalls();

    // Either ends the pass.
    void Show(const CRect& part);
    void Show(const CRect& part, DrawTone tone);

private:
    CZorbelin& m_view;
    const AnimationDraw m_draw;
    bool m_locked = false;
};
