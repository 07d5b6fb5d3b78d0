// The colouring of the campaign's figures: up to seven slots at the end of the palette, each filled with a gradient
// that may cycle or pulse.
#pragma once

#include "video/ranged_palette.h"

class ClownColors {
public:
    explicit ClownColors(const AnimColorData& data) : m_data(data) {}

    // Has the slot show the creature's colour `color`. `behaviour` is SLOT_CYCLES, SLOT_PULSES or neither.
    void DefineSlot(int slot, int color, uint8_t behaviour);
    // Lays the slots out and fills them.
    void Build();

    // Does nothing, and answers false, for a slot that is not in use.
    bool SetSlotColor(int slot, int value);
    void SetPulsing(int slot, bool pulses);
    // Counts the slots that cycle or pulse again, when one may have changed.
    void RecountAnimators();
    void AnimatePalettes();
    // The entries that belong to no slot are those of the file that is showing.
    void UpdateStaticRegion(const CVidCell& cell);

    const CVidPalette& GetPalette() const { return m_palette; }

private:
    bool Has(int slot, uint8_t flag) const { return (m_data.slotFlags[size_t(slot)] & flag) != 0; }
    void Cycle(int slot);
    void Pulse(int slot);

    AnimColorData m_data;
    PaletteAnimData m_animation;
    int m_animators = 0;
    bool m_recount = true;
    COVRangedPalette m_palette;
    CResRef m_staticSource;
};
