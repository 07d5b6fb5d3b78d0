// Colours of a creature's figure: a palette colour in one range or all of them, a steady tint, glow or light, a
// pulsing glow, and two colours that rise and fall over the whole figure. The first five are made again at every
// rebuild, from empty lists, so an effect that ends leaves no colour behind.
#include <algorithm>
#include <array>

#include "foundation/engine_settings.h"
#include "world/animation/animation_type.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/families.h"
#include "world/effects/persistent_effect.h"

namespace {

using Effect = CGameEffect;

constexpr uint8_t ALL_RANGES = 255;
// The whole figure: the body's seven ranges and those of the three further palettes.
constexpr std::array<uint8_t, 4> PALETTES = {0x00, 0x10, 0x20, 0x30};
constexpr uint8_t RANGES_PER_PALETTE = 7;
constexpr uint8_t STEADY = 1;
// A creature of these three file flags keeps its weapon's colours apart.
constexpr uint32_t OWN_WEAPON_COLOURS = 0x08 | 0x10 | 0x40;

template <class Each>
void ForWholeFigure(Each each) {
    for (uint8_t palette : PALETTES)
        for (uint8_t range = 0; range < RANGES_PER_PALETTE; ++range) each(static_cast<uint8_t>(palette | range));
}

bool IsSlotAmong(int32_t slot, EquipmentSlotTypes type) {
    const int32_t count = Rules().GetInventorySlotTotalCountFromType(type);
    for (int32_t i = 0; i < count; ++i)
        if (Rules().GetInventorySlotEquipmentOffsetFromType(type, i) == slot) return true;
    return false;
}

// An item worn in the off hand takes its colours to the third palette, not the second.
uint8_t OffHandRange(const Effect& effect, uint8_t range) {
    if ((range & 0xF0) == 0x10 && IsSlotAmong(effect.m_itemSlot, SLOT_SHIELD))
        return static_cast<uint8_t>(0x20 + (range & 0x0F));
    return range;
}

uint32_t RGB(const Effect& effect) { return static_cast<uint32_t>(effect.m_param1) >> 8; }

// ---- Colour change (7)

class CGameEffectColorChange final : public Effect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        creature->m_rebuild.m_bReloadColorRanges = true;
        const auto colour = static_cast<uint8_t>(m_param1);
        CColorRanges& ranges = creature->m_derivedStats.m_colorRanges;
        CGameAnimationType* animation = creature->m_animation.Get();
        if (m_param2 == ALL_RANGES) {
            if (animation) animation->SetColorRangeAll(colour);
            ForWholeFigure([&](uint8_t range) { ranges.push_back({range, colour}); });
            return true;
        }
        const uint8_t range = OffHandRange(*this, static_cast<uint8_t>(m_param2));
        ranges.push_back({range, colour});
        if (!animation) return true;
        const bool weapon = IsCampaignMode() &&
                            (creature->m_baseStats.m_flags & OWN_WEAPON_COLOURS) == OWN_WEAPON_COLOURS &&
                            (range & 0xF0) == 0x10;
        if (weapon)
            animation->SetWeaponColorRange(range, colour);
        else
            animation->SetColorRange(range, colour);
        return true;
    }
};

// ---- Steady tint (51), glow (8) and light (52)

enum Kind : uint8_t { KIND_TINT = 0, KIND_GLOW = 1, KIND_LIGHT = 2 };

class SolidColorEffect : public Effect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        creature->m_rebuild.m_bClearColorEffects = true;
        const uint8_t kind = Kind();
        const uint32_t rgb = RGB(*this);
        CColorEffects& effects = creature->m_derivedStats.m_colorEffects;
        CGameAnimationType* animation = creature->m_animation.Get();
        if (m_param2 == ALL_RANGES) {
            if (animation) animation->SetColorEffectAll(kind, rgb, STEADY);
            ForWholeFigure([&](uint8_t range) { effects.push_back({kind, range, rgb, STEADY}); });
            return true;
        }
        const uint8_t range = OffHandRange(*this, static_cast<uint8_t>(m_param2));
        // Tint and light keep the range they were moved to; the glow finds it again each time.
        if (kind != KIND_GLOW) m_param2 = range;
        if (animation) animation->SetColorEffect(kind, range, rgb, STEADY);
        effects.push_back({kind, range, rgb, STEADY});
        return true;
    }

private:
    virtual uint8_t Kind() const = 0;
};

class CGameEffectColorGlowSolid final : public SolidColorEffect {
public:
    void OnRemove(CGameSprite* creature) override { creature->m_rebuild.m_bClearColorEffects = true; }

private:
    uint8_t Kind() const override { return KIND_GLOW; }
};

class CGameEffectColorTintSolid final : public SolidColorEffect {
    uint8_t Kind() const override { return KIND_TINT; }
};

class CGameEffectColorLightSolid final : public SolidColorEffect {
    uint8_t Kind() const override { return KIND_LIGHT; }
};

// ---- Pulsing glow (9)

class CGameEffectColorGlowPulse final : public Effect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        creature->m_rebuild.m_bClearColorEffects = true;
        const auto speed = static_cast<uint8_t>(static_cast<uint32_t>(m_param2) >> 16);
        const uint32_t rgb = RGB(*this);
        CColorEffects& effects = creature->m_derivedStats.m_colorEffects;
        CGameAnimationType* animation = creature->m_animation.Get();
        if ((m_param2 & 0xFFFF) == ALL_RANGES) {
            if (animation) animation->SetColorEffectAll(KIND_GLOW, rgb, speed);
            ForWholeFigure([&](uint8_t range) { effects.push_back({KIND_GLOW, range, rgb, speed}); });
            return true;
        }
        const uint8_t range = OffHandRange(*this, static_cast<uint8_t>(m_param2));
        // In the campaign a weapon's glow pulses in the weapon's own way.
        const bool weapon =
            IsCampaignMode() && (IsSlotAmong(m_itemSlot, SLOT_WEAPON) || IsSlotAmong(m_itemSlot, SLOT_FIST));
        if (animation) {
            if (weapon)
                animation->SetWeaponRangeMode(true);
            else
                animation->SetColorEffect(KIND_GLOW, range, rgb, speed);
        }
        effects.push_back({KIND_GLOW, range, rgb, speed});
        return true;
    }
};

// ---- A colour that rises and falls (50), or falls and rises (61)

class ColorPulseEffect : public Effect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        creature->m_rebuild.m_bClearColorEffects = true;
        const auto steps = static_cast<int16_t>(std::max<int32_t>(1, static_cast<int16_t>(m_param2 >> 16)));
        auto pulse = std::make_unique<CPersistantEffectColorEffect>(RGB(*this), steps, Mode());
        pulse->m_clearAtEnd = true;
        creature->m_standingPersistantEffects.push_back(std::move(pulse));
        m_done = true;
        return true;
    }

private:
    virtual CPersistantEffectColorEffect::Mode Mode() const = 0;
};

class CGameEffectSingleColorPulseAll final : public ColorPulseEffect {
    CPersistantEffectColorEffect::Mode Mode() const override { return CPersistantEffectColorEffect::MODE_PULSE; }
};

class CGameEffectColorGlowDissipate final : public ColorPulseEffect {
    CPersistantEffectColorEffect::Mode Mode() const override { return CPersistantEffectColorEffect::MODE_DISSIPATE; }
};

}  // namespace

std::unique_ptr<CGameEffect> MakeColorEffect(Opcode opcode) {
    switch (opcode) {
        case OPCODE_COLOR_CHANGE: return std::make_unique<CGameEffectColorChange>();
        case OPCODE_COLOR_GLOW_SOLID: return std::make_unique<CGameEffectColorGlowSolid>();
        case OPCODE_COLOR_GLOW_PULSE: return std::make_unique<CGameEffectColorGlowPulse>();
        case OPCODE_SINGLE_COLOR_PULSE_ALL: return std::make_unique<CGameEffectSingleColorPulseAll>();
        case OPCODE_COLOR_TINT_SOLID: return std::make_unique<CGameEffectColorTintSolid>();
        case OPCODE_COLOR_LIGHT_SOLID: return std::make_unique<CGameEffectColorLightSolid>();
        case OPCODE_COLOR_GLOW_DISSIPATE: return std::make_unique<CGameEffectColorGlowDissipate>();
        default: return nullptr;
    }
}
