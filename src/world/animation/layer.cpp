#include "world/animation/layer.h"

#include <optional>

#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

std::optional<uint8_t> FirstRangeOf(LayerRole role) {
    switch (role) {
        case LayerRole::Body: return CGameAnimationType::RANGE_BODY;
        case LayerRole::Weapon: return CGameAnimationType::RANGE_WEAPON;
        case LayerRole::Shield: return CGameAnimationType::RANGE_SHIELD;
        case LayerRole::Helmet: return CGameAnimationType::RANGE_HELMET;
        default: return std::nullopt;
    }
}

}  // namespace

AnimationLayer::AnimationLayer(LayerRole role, size_t files, char eastSuffix)
    : m_role(role), m_eastSuffix(eastSuffix), m_fileCount(files), m_cells(eastSuffix ? 2 * files : files) {}

void AnimationLayer::Bind(size_t file, const CString& name) {
    m_cells[file].SetResRef(name);
    if (HasEastFiles()) m_cells[m_fileCount + file].SetResRef(name + m_eastSuffix);
}

void AnimationLayer::Show(bool east, uint16_t sequence) {
    const int frame = Cell().m_nCurrentFrame;
    m_current = east && HasEastFiles() ? m_fileCount + m_file : m_file;
    Cell().SequenceSet(sequence);
    Cell().FrameSet(frame);
}

bool AnimationLayer::Owns(uint8_t range) const { return FirstRangeOf(m_role) == (range & 0xF0); }

bool AnimationLayer::IsColored() const { return FirstRangeOf(m_role).has_value(); }

void AnimationLayer::UseRanges() {
    m_usesRanges = true;
    for (CVidCell& cell : m_cells) cell.SetPalette(m_palette);
}

void AnimationLayer::SetRange(int index, uint8_t value) {
    if (m_usesRanges) m_palette.SetRange(uint16_t(index), value, Game().GetRangeColorBitmap());
}

void AnimationLayer::SetRanges(const ColorRangeValues& values) {
    for (size_t i = 0; i < values.size(); ++i) SetRange(int(i), values[i]);
}

// A glow or a light is its own source, which the area's darkness must not dim.
void AnimationLayer::AddEffect(uint8_t kind, int index, uint32_t color, uint8_t period) {
    for (CVidCell& cell : m_cells) {
        if (m_usesRanges) {
            cell.AddRangeAffect(kind, uint16_t(index), color, period);
        } else if (kind == PaletteAffect::TINT) {
            cell.SetTintColor(color);
        } else {
            cell.AddResPaletteAffect(kind, color, period);
        }
        if (kind != PaletteAffect::TINT) cell.SuppressTint(m_usesRanges ? index : 0);
    }
}

void AnimationLayer::ClearEffects(int index) {
    for (CVidCell& cell : m_cells) {
        if (m_usesRanges) {
            cell.DeleteRangeAffects(uint16_t(index));
            cell.UnsuppressTint(index);
        } else {
            cell.SetTintColor(RGB_WHITE);
            cell.DeleteResPaletteAffect();
            cell.m_nSuppressedTints = 0;
        }
    }
}

void AnimationLayer::PulseAt(uint32_t offset) {
    for (CVidCell& cell : m_cells) cell.SetAUCounter(offset);
}

void AnimationLayer::RemoveShadow() {
    if (m_usesRanges) {
        m_palette.SetPaletteEntry(CVidPalette::SHADOW_ENTRY, CVidPalette::CLEAR_RGBQUAD);
    } else {
        for (CVidCell& cell : m_cells) cell.m_bDrawShadow = false;
    }
}
