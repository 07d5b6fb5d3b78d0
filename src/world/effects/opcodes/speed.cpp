// How fast a creature walks and acts. The movement-rate effects change the animation's move scale, which is put back
// to its default before every rebuild, so they apply afresh each time in list order. Haste and slow cancel each other.
#include "world/effects/opcodes/speed.h"

#include "world/animation/animation_type.h"
#include "world/creature/sprite.h"

namespace {

using Stats = CDerivedStats;

constexpr int32_t ICON_HASTE = 38;
constexpr int32_t ICON_IMPROVED_HASTE = 110;
constexpr int32_t ICON_SLOW = 41;

enum MoveMode : int32_t { MOVE_ADD = 0, MOVE_SET = 1, MOVE_PERCENTAGE = 2 };
enum HasteKind : int32_t { HASTE_IMPROVED = 1, HASTE_ANIMATION_ONLY = 2 };

bool IsPermanent(const CGameEffect& effect) { return effect.m_timing == CGameEffect::EFFECTTYPE_PERMANENT; }

void RemoveIconEffects(CGameSprite* creature, int32_t icon) {
    creature->m_equipedEffectList.RemoveAllOfType(creature, OPCODE_PORTRAIT_ICON, icon);
    creature->m_timedEffectList.RemoveAllOfType(creature, OPCODE_PORTRAIT_ICON, icon);
    creature->RemovePortraitIcon(icon);
}

bool ApplyHaste(CGameEffect& effect, CGameSprite* creature) {
    uint32_t& rebuilt = creature->m_derivedStats.m_generalState;
    const bool permanent = IsPermanent(effect);
    const bool cancelsSlow = (rebuilt & STATE_SLOWED) != 0;
    if (cancelsSlow) {
        rebuilt &= ~STATE_SLOWED;
        if (permanent) {
            creature->m_baseStats.m_generalState &= ~STATE_SLOWED;
            effect.m_done = true;
        }
        RemoveIconEffects(creature, ICON_SLOW);
    } else {
        rebuilt |= STATE_HASTED;
        if (permanent) {
            creature->m_baseStats.m_generalState |= STATE_HASTED;
            effect.m_done = true;
        }
    }
    Stats& stats = creature->m_derivedStats;
    int32_t icon = ICON_HASTE;
    switch (effect.m_param2) {
        case HASTE_IMPROVED:
            stats.SetAtOffset(Stats::OFFSET_IMPROVEDHASTE, 1);
            stats.SetAtOffset(Stats::OFFSET_ANIMATIONONLYHASTE, 0);
            icon = ICON_IMPROVED_HASTE;
            break;
        case HASTE_ANIMATION_ONLY:
            stats.SetAtOffset(Stats::OFFSET_IMPROVEDHASTE, 0);
            stats.SetAtOffset(Stats::OFFSET_ANIMATIONONLYHASTE, 1);
            break;
        default: stats.SetAtOffset(Stats::OFFSET_ANIMATIONONLYHASTE, 0); break;
    }
    if (!cancelsSlow) creature->AddPortraitIcon(icon);
    return true;
}

}  // namespace

bool CGameEffectMovementRate::ApplyEffect(CGameSprite* creature) {
    CGameAnimationType* animation = creature->m_animation.Get();
    if (!animation || animation->GetMoveScaleDefault() == 0) return true;
    const uint8_t value = static_cast<uint8_t>(m_param1 & 0xFF);
    switch (m_param2) {
        // Adds modulo 256: a large step wraps round to a slower walk.
        case MOVE_ADD: animation->SetMoveScale(static_cast<uint8_t>(animation->GetMoveScale() + value)); break;
        case MOVE_SET: animation->SetMoveScale(value); break;
        case MOVE_PERCENTAGE:
            animation->SetMoveScale(
                static_cast<uint8_t>(animation->GetMoveScaleDefault() * static_cast<int16_t>(m_param1) / 100));
            break;
        default: break;
    }
    return true;
}

bool CGameEffectRestoreMovementRate::ApplyEffect(CGameSprite* creature) {
    CGameAnimationType* animation = creature->m_animation.Get();
    if (animation && animation->GetMoveScale() < animation->GetMoveScaleDefault()) {
        animation->ResetMoveScale();
        // Only the set speeds go; added and percentage ones, and the lasting kind, stay.
        creature->m_equipedEffectList.RemoveAllOfType(creature, OPCODE_MOVEMENT_RATE, MOVE_SET);
        creature->m_timedEffectList.RemoveAllOfType(creature, OPCODE_MOVEMENT_RATE, MOVE_SET);
    }
    m_done = true;
    return true;
}

bool CGameEffectHaste::ApplyEffect(CGameSprite* creature) { return ApplyHaste(*this, creature); }

bool CGameEffectHaste2::ApplyEffect(CGameSprite* creature) { return ApplyHaste(*this, creature); }

bool CGameEffectSlow::ApplyEffect(CGameSprite* creature) {
    uint32_t& rebuilt = creature->m_derivedStats.m_generalState;
    if (!(rebuilt & STATE_HASTED)) {
        rebuilt |= STATE_SLOWED;
        if (IsPermanent(*this)) {
            creature->m_baseStats.m_generalState |= STATE_SLOWED;
            m_done = true;
        }
        creature->AddPortraitIcon(ICON_SLOW);
        return true;
    }
    // Only cancels the haste; a permanent slow stays listed and keeps cancelling it.
    if (IsPermanent(*this)) creature->m_baseStats.m_generalState &= ~STATE_HASTED;
    rebuilt &= ~STATE_HASTED;
    RemoveIconEffects(creature, ICON_HASTE);
    return true;
}

bool CGameEffectMovementRateModal::ApplyEffect(CGameSprite* creature) {
    const uint8_t modal = creature->m_nModalState;
    if (modal == 0 || (m_special != 0 && m_special != modal)) {
        m_done = true;
        return true;
    }
    creature->m_modalMoveCheck = true;
    if (creature->m_movement.path.empty()) return true;

    // It walks: the modal state ends, and with it everything its spell gave; that spell cannot be had again at once.
    // The removal ends both passes: without a second pass the effects listed after this one would be missing from the
    // statistics until something else asked for a rebuild.
    m_done = true;
    m_forceRepass = true;
    creature->SetModalState(0, true);
    const CResRef source = m_sourceRes;
    creature->m_equipedEffectList.RemoveAllEffectsFromSourceRes(creature, source);
    creature->m_timedEffectList.RemoveAllEffectsFromSourceRes(creature, source);
    creature->m_derivedStats.m_immunitySpell.push_back({.m_spell = source, .m_message = -1, .m_alsoNonSpell = true});
    return true;
}
