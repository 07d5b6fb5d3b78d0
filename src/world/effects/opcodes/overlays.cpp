// Sanctuary, the globes, entanglement, web and grease. Each sets its flag in the statistics at every rebuild while it
// is listed, and turns its overlay on through a message that every machine runs; the creature's effect processing
// turns an overlay off again once its flag is back at 0.
#include "world/effects/opcodes/overlays.h"

#include "net/messages/appearance_messages.h"
#include "net/messages/message.h"
#include "world/animation/animation_type.h"
#include "world/creature/sprite.h"

namespace {

using Stats = CDerivedStats;
using Visual = CMessageVisualEffect;

constexpr uint32_t SANCTUARY_TINT_SHOWN = 0xFFBD63;
constexpr uint32_t SANCTUARY_TINT_KEPT = 0xA57200;
constexpr uint8_t TINT_KIND = 1;
constexpr uint8_t TINT_SPEED = 1;

// The 28 colour ranges of a whole figure: body and three equipment palettes, seven ranges each.
constexpr uint8_t RANGES_PER_PALETTE = 7;
constexpr uint8_t PALETTES = 4;

bool Shown(const CGameSprite& creature, Visual::Kind kind) {
    const SpriteVisuals& visuals = creature.m_visuals;
    switch (kind) {
        case Visual::SANCTUARY: return visuals.sanctuary.on;
        case Visual::ENTANGLE: return visuals.entangle.on;
        case Visual::MINOR_GLOBE: return visuals.minorGlobe.on;
        case Visual::SHIELD_GLOBE: return visuals.shieldGlobe.on;
        case Visual::WEB_HOLD: return visuals.webHold.on;
        case Visual::GREASE_POOL: return visuals.greasePool.on;
        default: return false;
    }
}

void Send(CGameSprite* creature, Visual::Kind kind, uint8_t value) {
    PostMessage(Visual(kind, value, creature->GetId(), creature->GetId()));
}

// A record may name an animation of its own in place of the built-in overlay.
void ShowOverlay(const CGameEffect& effect, CGameSprite* creature, Visual::Kind kind) {
    if (effect.m_param2 != 0) {
        if (effect.m_resource.IsValid()) creature->AddVVC(effect.m_resource);
        return;
    }
    if (!Shown(*creature, kind) || creature->m_rebuiltSinceLoad) Send(creature, kind, 1);
}

void TintForSanctuary(CGameSprite* creature) {
    creature->m_rebuild.m_bClearColorEffects = true;
    CGameAnimationType* animation = creature->m_animation.Get();
    for (uint8_t palette = 0; palette < PALETTES; ++palette) {
        for (uint8_t index = 0; index < RANGES_PER_PALETTE; ++index) {
            const uint8_t range = static_cast<uint8_t>(palette << 4 | index);
            if (animation) animation->SetColorEffect(TINT_KIND, range, SANCTUARY_TINT_SHOWN, TINT_SPEED);
            // What the other players are sent differs from what is drawn here, as it always has.
            creature->m_derivedStats.m_colorEffects.push_back({.m_effectType = TINT_KIND,
                                                               .m_range = range,
                                                               .m_color = SANCTUARY_TINT_KEPT,
                                                               .m_periodLength = TINT_SPEED});
        }
    }
}

}  // namespace

bool CGameEffectSanctuary::ApplyEffect(CGameSprite* creature) {
    creature->m_derivedStats.SetAtOffset(Stats::OFFSET_SANCTUARY, 1);
    if (m_param2 == 0) TintForSanctuary(creature);
    ShowOverlay(*this, creature, Visual::SANCTUARY);
    return true;
}

// Entanglement and grease exclude each other: the later of the two in the rebuild wins.
bool CGameEffectEntangle::ApplyEffect(CGameSprite* creature) {
    creature->m_derivedStats.SetAtOffset(Stats::OFFSET_GREASE, 0);
    Send(creature, Visual::GREASE_POOL, 0);
    creature->m_derivedStats.SetAtOffset(Stats::OFFSET_ENTANGLE, 1);
    ShowOverlay(*this, creature, Visual::ENTANGLE);
    return true;
}

bool CGameEffectGreasePool::ApplyEffect(CGameSprite* creature) {
    creature->m_derivedStats.SetAtOffset(Stats::OFFSET_ENTANGLE, 0);
    Send(creature, Visual::ENTANGLE, 0);
    creature->m_derivedStats.SetAtOffset(Stats::OFFSET_GREASE, 1);
    ShowOverlay(*this, creature, Visual::GREASE_POOL);
    return true;
}

bool CGameEffectMinorGlobe::ApplyEffect(CGameSprite* creature) {
    creature->m_derivedStats.SetAtOffset(Stats::OFFSET_MINORGLOBE, 1);
    ShowOverlay(*this, creature, Visual::MINOR_GLOBE);
    return true;
}

bool CGameEffectShieldGlobe::ApplyEffect(CGameSprite* creature) {
    if (creature->m_baseStats.m_generalState & STATE_DEAD) {
        m_done = true;
        return true;
    }
    creature->m_derivedStats.SetAtOffset(Stats::OFFSET_SHIELDGLOBE, 1);
    ShowOverlay(*this, creature, Visual::SHIELD_GLOBE);
    return true;
}

// Holds like a hold while it is listed; its overlay is its own, apart from the hold icon.
bool CGameEffectWebHold::ApplyEffect(CGameSprite* creature) {
    creature->m_derivedStats.m_generalState |= STATE_HELPLESS;
    creature->m_derivedStats.SetAtOffset(Stats::OFFSET_WEB, 1);
    creature->m_derivedStats.SetAtOffset(Stats::OFFSET_HELD, 1);
    ShowOverlay(*this, creature, Visual::WEB_HOLD);
    return true;
}

bool CGameEffectDispelSanctuary::ApplyEffect(CGameSprite* creature) {
    creature->m_timedEffectList.RemoveAllOfType(creature, OPCODE_SANCTUARY);
    creature->m_equipedEffectList.RemoveAllOfType(creature, OPCODE_SANCTUARY);
    creature->m_derivedStats.SetAtOffset(Stats::OFFSET_SANCTUARY, 0);
    m_done = true;
    return true;
}
