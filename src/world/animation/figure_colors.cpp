// FigureAnimation: colour ranges and colour effects.
#include "world/animation/figure.h"

// A layer of false colour has seven ranges and nothing past them; one that keeps its files' palettes takes an
// operation on any range of it whole.
void FigureAnimation::ForLayersOf(uint8_t range, const auto& visit) {
    const int index = range & 0xF;
    for (AnimationLayer& layer : m_layers) {
        if (!layer.Owns(range)) continue;
        if (layer.GetPalette() && index >= CVidPalette::NUM_RANGES) continue;
        visit(layer, index);
    }
}

void FigureAnimation::ForAllRanges(const auto& visit) {
    for (AnimationLayer& layer : m_layers) {
        if (!layer.IsColored()) continue;
        for (int index = 0; index < (layer.GetPalette() ? CVidPalette::NUM_RANGES : 1); ++index) visit(layer, index);
    }
}

void FigureAnimation::ColorBody(const ColorRangeValues& colors) {
    if (!m_falseColor) return;
    for (AnimationLayer& layer : m_layers) {
        if (layer.GetRole() != LayerRole::Body) continue;
        layer.UseRanges();
        layer.SetRanges(colors);
    }
}

const CVidPalette* FigureAnimation::GetAnimationPalette(uint8_t range) const {
    if (!m_style.tellsPalette || range & 0xF) return nullptr;
    for (const AnimationLayer& layer : m_layers) {
        if (layer.Owns(range) && layer.m_present) return layer.GetPalette();
    }
    return nullptr;
}

void FigureAnimation::SetColorRange(uint8_t range, uint8_t value) {
    ForLayersOf(range, [&](AnimationLayer& layer, int index) {
        if (layer.m_present) layer.SetRange(index, value);
    });
}

void FigureAnimation::SetColorRangeAll(uint8_t value) {
    ForAllRanges([&](AnimationLayer& layer, int index) {
        if (layer.m_present) layer.SetRange(index, value);
    });
}

void FigureAnimation::SetColorEffect(uint8_t effectType, uint8_t range, uint32_t color, uint8_t period) {
    ForLayersOf(range, [&](AnimationLayer& layer, int index) {
        if (layer.m_present) layer.AddEffect(effectType, index, color, period);
    });
}

void FigureAnimation::SetColorEffectAll(uint8_t effectType, uint32_t color, uint8_t period) {
    ForAllRanges([&](AnimationLayer& layer, int index) {
        if (layer.m_present) layer.AddEffect(effectType, index, color, period);
    });
}

void FigureAnimation::ClearColorEffects(uint8_t range) {
    ForLayersOf(range, [](AnimationLayer& layer, int index) { layer.ClearEffects(index); });
}

void FigureAnimation::ClearColorEffectsAll() {
    ForAllRanges([](AnimationLayer& layer, int index) { layer.ClearEffects(index); });
}
