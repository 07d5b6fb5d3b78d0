#include "world/animation/types/clown_colors.h"

#include <algorithm>
#include <cstdlib>

#include "world/animation/palette_library.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

// In percent. The phase runs from -100 to 100 and skips the darker half.
constexpr int FULL_BRIGHTNESS = 100;
constexpr int LEAST_BRIGHTNESS = 50;
constexpr int PULSE_STEP = 4;

const CVidBitmap& GradientsFor(const AnimColorData& data, bool cycling) {
    if (cycling) return Game().GetPaletteLibrary().GetBitmap(data.cycleLibrary, true);
    if (data.library == CVidPalette::RANGE_SIZE) return Game().GetRangeColorBitmap();
    return Game().GetPaletteLibrary().GetBitmap(data.library, false);
}

}  // namespace

void ClownColors::DefineSlot(int slot, int color, uint8_t behaviour) {
    m_data.slotFlags[size_t(slot)] =
        uint8_t(color << AnimColorData::SLOT_COLOR_SHIFT | behaviour | AnimColorData::SLOT_USED);
    m_data.slotRangeValues[size_t(slot)] = m_data.colors[size_t(color)];
}

void ClownColors::Build() {
    m_palette.DefineRanges(m_data);
    m_staticSource = {};
    m_animation = {};
    m_recount = true;
    for (int slot = 0; slot < CVidPalette::NUM_RANGES; ++slot) SetSlotColor(slot, m_data.slotRangeValues[size_t(slot)]);
}

bool ClownColors::SetSlotColor(int slot, int value) {
    if (!m_palette.DefinesRange(uint16_t(slot)) || !Has(slot, AnimColorData::SLOT_USED)) return false;
    const CVidBitmap& gradients = GradientsFor(m_data, Has(slot, AnimColorData::SLOT_CYCLES));
    std::vector<tagRGBQUAD>& row = m_animation.slots[size_t(slot)].row;
    row.resize(size_t(m_palette.GetRangeLength(uint16_t(slot))));
    for (size_t i = 0; i < row.size(); ++i) gradients.GetPixelColor(row[i], int(i), value);
    m_palette.SetRange(uint16_t(slot), row);
    return true;
}

void ClownColors::SetPulsing(int slot, bool pulses) {
    uint8_t& flags = m_data.slotFlags[size_t(slot)];
    flags = uint8_t(pulses ? flags | AnimColorData::SLOT_PULSES : flags & ~AnimColorData::SLOT_PULSES);
    m_recount = true;
}

void ClownColors::RecountAnimators() {
    if (!m_recount) return;
    m_recount = false;
    m_animators = 0;
    for (int slot = 0; slot < CVidPalette::NUM_RANGES; ++slot) {
        m_animators +=
            Has(slot, AnimColorData::SLOT_USED) && Has(slot, AnimColorData::SLOT_CYCLES | AnimColorData::SLOT_PULSES);
    }
}

void ClownColors::AnimatePalettes() {
    RecountAnimators();
    if (m_animators == 0) return;
    for (int slot = 0; slot < CVidPalette::NUM_RANGES; ++slot) {
        if (m_animation.slots[size_t(slot)].row.empty()) continue;
        if (Has(slot, AnimColorData::SLOT_CYCLES)) {
            Cycle(slot);
        } else if (Has(slot, AnimColorData::SLOT_PULSES)) {
            Pulse(slot);
        }
    }
}

void ClownColors::Cycle(int slot) {
    PaletteAnimData::Slot& state = m_animation.slots[size_t(slot)];
    state.cyclePosition = (state.cyclePosition + 1) % int(state.row.size());
    std::vector<tagRGBQUAD> row = state.row;
    std::rotate(row.begin(), row.begin() + state.cyclePosition, row.end());
    m_palette.SetRange(uint16_t(slot), row);
}

void ClownColors::Pulse(int slot) {
    PaletteAnimData::Slot& state = m_animation.slots[size_t(slot)];
    state.pulsePhase += PULSE_STEP;
    if (state.pulsePhase >= FULL_BRIGHTNESS) state.pulsePhase = -FULL_BRIGHTNESS;
    if (std::abs(state.pulsePhase) < LEAST_BRIGHTNESS) state.pulsePhase = LEAST_BRIGHTNESS;

    const auto dim = [&](int level) { return level * std::abs(state.pulsePhase) / FULL_BRIGHTNESS; };
    std::vector<tagRGBQUAD> row = state.row;
    for (tagRGBQUAD& entry : row) {
        const uint32_t color = entry.ToColor();
        entry = tagRGBQUAD::FromColor(MakeColor(dim(RedOf(color)), dim(GreenOf(color)), dim(BlueOf(color))) & RGB_MASK);
    }
    m_palette.SetRange(uint16_t(slot), row);
}

void ClownColors::UpdateStaticRegion(const CVidCell& cell) {
    if (cell.GetResRef() == m_staticSource || !cell.Demand()) return;
    m_staticSource = cell.GetResRef();
    m_palette.SetStaticPart(cell.GetRes()->GetAnimation()->palette.data());
}
