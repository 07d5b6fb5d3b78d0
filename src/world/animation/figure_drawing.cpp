// FigureAnimation: measuring and drawing the layers.
#include <algorithm>

#include "screens/view/zorbelin.h"
#include "world/animation/drawing.h"
#include "world/animation/figure.h"

void FigureAnimation::CalculateFxRect(CRect& rFx, CPoint& ptReference, int) {
    FrameExtent extent;
    for (const AnimationLayer& layer : m_layers) {
        if (IsDrawn(layer)) extent.Add(layer.Cell());
    }
    rFx = extent.GetRect();
    ptReference = extent.GetCenter();
    if (m_style.passes != Passes::EachPart) InflateFxRectForEffects(rFx, ptReference);

    if (CSize size; m_heightOffset == 0 && Body().Cell().GetCurrentFrameSize(size)) m_heightOffset = size.cy;
}

void FigureAnimation::CalculateFxRectMax(CRect& rFx, CPoint& ptReference, int posZ) {
    CGameAnimationType::CalculateFxRectMax(rFx, ptReference, posZ);
    if (!m_style.huge) return;
    ptReference = rFx.BottomRight();
    rFx.InflateRect(0, 0, ptReference.x, ptReference.y);
}

void FigureAnimation::Render(CZorbelin& view, const AnimationDraw& asked) {
    AnimationDraw draw = asked;
    draw.flags |= m_style.moreFlags;
    if (!m_style.takesLight) draw.tint = RGB_WHITE;
    ApplyBlending(draw, m_style.blending);
    ApplySurface(draw, m_style.softShadow);

    if (m_style.passes != Passes::One) {
        for (AnimationLayer& layer : m_layers) RenderAlone(view, draw, layer);
        return;
    }

    {
        FigurePass pass(view, draw);
        if (!pass) return;
        ForShownLayers([&](AnimationLayer& layer) {
            if (!layer.m_additive) AddToPass(pass, draw, layer);
        });
        EndPass(pass, draw);
    }
    // A layer that adds its light to what lies under it, the figure's own body as well as the ground, cannot be put
    // together with the body: it is drawn after it, on its own.
    ForShownLayers([&](AnimationLayer& layer) {
        if (layer.m_additive) RenderAdded(view, draw, layer);
    });
}

void FigureAnimation::ForShownLayers(const auto& visit) {
    const auto row = std::find_if(m_style.order.begin(), m_style.order.end(),
                                  [&](const LayerOrderRow& each) { return GetShownDirection() <= each.lastDirection; });
    if (row == m_style.order.end()) {
        for (AnimationLayer& layer : m_layers) visit(layer);
    } else {
        for (const LayerRole role : m_weaponLeftHand ? row->leftHanded : row->rightHanded) {
            if (AnimationLayer* layer = FindLayer(role)) visit(*layer);
        }
    }
}

void FigureAnimation::RenderAdded(CZorbelin& view, AnimationDraw draw, AnimationLayer& layer) {
    if (!IsDrawn(layer)) return;
    draw.flags |= RENDER_BLEND_BRIGHTEST;
    FigurePass pass(view, draw);
    if (!pass) return;
    AddToPass(pass, draw, layer);
    if (m_style.hiddenByWalls) pass.CutOutWalls();
    pass.Show(DeflateFxRectForRender(draw.rFx));
}

void FigureAnimation::RenderAlone(CZorbelin& view, const AnimationDraw& whole, AnimationLayer& layer) {
    FrameExtent extent;
    extent.Add(layer.Cell());
    CRect rFx = extent.GetRect();
    CPoint ptReference = extent.GetCenter();
    if (m_style.passes != Passes::EachPart) InflateFxRectForEffects(rFx, ptReference);

    const AnimationDraw draw = WithPicture(whole, rFx, ptReference);
    if (!draw.rGCBounds.Intersects(view.GetRenderedRect())) return;
    FigurePass pass(view, draw);
    if (!pass) return;
    AddToPass(pass, draw, layer);
    EndPass(pass, draw);
}

void FigureAnimation::AddToPass(FigurePass& pass, const AnimationDraw& draw, AnimationLayer& layer) {
    if (!IsDrawn(layer)) return;
    const LayerRole role = layer.GetRole();
    if (role == LayerRole::Body) ApplyNewPalette(layer.Cell());
    pass.Add(layer.Cell(), role == LayerRole::Glow ? RGB_WHITE : draw.tint,
             role == LayerRole::Shadow ? 0 : draw.transparency);
}

void FigureAnimation::EndPass(FigurePass& pass, const AnimationDraw& draw) const {
    if (m_style.hiddenByWalls) pass.CutOutWalls();
    if (m_style.passes == Passes::EachPart) return pass.Show(draw.rFx);
    pass.Show(DeflateFxRectForRender(draw.rFx), GetOutlineTone(draw.flags));
}
