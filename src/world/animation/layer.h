// One of the images that lie on top of each other in a figure: its files, its colours, and the cell that it shows.
#pragma once

#include <cstdint>
#include <vector>

#include "video/cell.h"
#include "world/animation/animation_type.h"

enum class LayerRole : uint8_t { None, Body, Weapon, Shield, Helmet, Shadow, Glow, Ground };

class AnimationLayer {
public:
    // With an `eastSuffix` each file has a twin of that ending for the directions that face east.
    AnimationLayer(LayerRole role, size_t files, char eastSuffix);
    AnimationLayer(const AnimationLayer&) = delete;
    AnimationLayer& operator=(const AnimationLayer&) = delete;

    LayerRole GetRole() const { return m_role; }

    // ---- Files

    void Bind(size_t file, const CString& name);
    // Empty when there is no such file.
    const CResRef& GetFileName(size_t file) const { return m_cells[file].GetResRef(); }
    bool HasFile(size_t file) const { return GetFileName(file).IsValid(); }
    bool HasEastFiles() const { return m_eastSuffix != 0; }

    // Goes to that sequence of m_file or of its twin, at the frame where it stands.
    void Show(bool east, uint16_t sequence);
    CVidCell& Cell() { return m_cells[m_current]; }
    const CVidCell& Cell() const { return m_cells[m_current]; }

    // ---- Colours. Without UseRanges the files keep their own palettes, and an effect takes hold of all of them.

    // Whether the colour range is one of this layer's.
    bool Owns(uint8_t range) const;
    bool IsColored() const;
    void UseRanges();
    const CVidPalette* GetPalette() const { return m_usesRanges ? &m_palette : nullptr; }
    void SetRange(int index, uint8_t value);
    void SetRanges(const ColorRangeValues& values);
    void AddEffect(uint8_t kind, int index, uint32_t color, uint8_t period);
    void ClearEffects(int index);
    void PulseAt(uint32_t offset);
    void RemoveShadow();

    size_t m_file = 0;
    bool m_present = true;  // an item's layer: while there is an item
    bool m_additive = false;

private:
    LayerRole m_role;
    char m_eastSuffix = 0;
    size_t m_fileCount = 0;
    std::vector<CVidCell> m_cells;  // the files, and then their twins
    size_t m_current = 0;

    CVidPalette m_palette{CVidPalette::TYPE_RANGE};
    bool m_usesRanges = false;
};
