// The switch opcodes. What they write lives in the rebuilt statistics, so a switch lasts exactly as long as its effect,
// except where it writes the stored state or a member of the creature.
#include "world/effects/opcodes/switches.h"

#include <algorithm>

#include "world/creature/sprite.h"
#include "world/game/globals.h"

namespace {

using Stats = CDerivedStats;

constexpr uint32_t SPELL_STATE_IMMUNE_TO_BACKSTAB = 40;
constexpr int32_t ICON_CHAOS_SHIELD = 162;
constexpr int32_t ICON_CHAOS_SHIELD_LESSER = 163;

// Scripting states: 32 statistics from the first, then 13 from the chaos shield on. The one between stays out of reach.
constexpr uint32_t SCRIPTING_STATES_BEFORE_GAP = 32;
constexpr uint32_t SCRIPTING_STATES = 45;

enum ClassStringCase : int32_t { CLASS_STRING_MIXED = 0, CLASS_STRING_LOWER = 1 };

enum UnselectableFlag : uint32_t {
    UNSELECTABLE_BY_PARAM2 = 0x1,
    UNSELECTABLE_BY_PARAM1 = 0x2,
    UNSELECTABLE_BY_SPECIAL = 0x4,
};
constexpr int32_t UNSELECTABLE_FOR_EVER = INT32_MAX;

bool IsPermanent(const CGameEffect& effect) { return effect.m_timing == CGameEffect::EFFECTTYPE_PERMANENT; }
Stats& Rebuilt(CGameSprite* creature) { return creature->m_derivedStats; }

int32_t ValueOf(const CGameEffect& effect, SwitchValue value) {
    switch (value) {
        case SwitchValue::One: return 1;
        case SwitchValue::Param1: return effect.m_param1;
        case SwitchValue::Param2: return effect.m_param2;
    }
    return 0;
}

// Until the effect's end, in ticks, which is how the creature counts it down; without an end, for ever.
int32_t TicksLeft(const CGameEffect& effect) {
    const uint32_t left = static_cast<uint32_t>(effect.m_duration) - GameTime();
    return static_cast<int32_t>(std::min<uint32_t>(left, UNSELECTABLE_FOR_EVER));
}

}  // namespace

// ---- One statistic

bool SetSwitchedStatistic(CGameEffect& effect, CGameSprite* creature, CStatIds::StatId stat, SwitchValue value) {
    Rebuilt(creature).SetAtOffset(stat, ValueOf(effect, value));
    return true;
}

bool CGameEffectForceSurge::ApplyEffect(CGameSprite* creature) {
    Rebuilt(creature).SetAtOffset(Stats::OFFSET_FORCESURGE, m_param2);
    m_done = false;
    return true;
}

bool CGameEffectScriptingState::ApplyEffect(CGameSprite* creature) {
    const auto index = static_cast<uint32_t>(m_param2);
    if (index < SCRIPTING_STATES) {
        const uint32_t skipped = index < SCRIPTING_STATES_BEFORE_GAP ? 0 : 1;
        Rebuilt(creature).SetAtOffset(static_cast<int16_t>(Stats::OFFSET_SCRIPTINGSTATE1 + index + skipped), m_param1);
    }
    m_done = false;
    return true;
}

bool CGameEffectSummonDisable::ApplyEffect(CGameSprite* creature) {
    Stats& stats = Rebuilt(creature);
    stats.SetAtOffset(Stats::OFFSET_SUMMONDISABLE, 1);
    stats.SetAtOffset(Stats::OFFSET_CASTERHOLD, 1);
    if (m_param2 == 1) stats.SetAtOffset(Stats::OFFSET_SUMMONDISABLEACTION, 1);
    return true;
}

bool CGameEffectClassStringOverride::ApplyEffect(CGameSprite* creature) {
    if (m_param2 == CLASS_STRING_MIXED) Rebuilt(creature).SetAtOffset(Stats::OFFSET_CLASSSTRINGOVERRIDEMIXED, m_param1);
    if (m_param2 == CLASS_STRING_LOWER) Rebuilt(creature).SetAtOffset(Stats::OFFSET_CLASSSTRINGOVERRIDELOWER, m_param1);
    return true;
}

bool CGameEffectImmunityToBackstab::ApplyEffect(CGameSprite* creature) {
    Rebuilt(creature).SetAtOffset(Stats::OFFSET_IMMUNITYTOBACKSTAB, m_param2);
    Rebuilt(creature).SetSpellState(SPELL_STATE_IMMUNE_TO_BACKSTAB);
    return true;
}

bool CGameEffectChaosShield::ApplyEffect(CGameSprite* creature) {
    Rebuilt(creature).SetAtOffset(Stats::OFFSET_CHAOSSHIELD, m_param1);
    if (m_param1 > 0) creature->AddPortraitIcon(m_param2 == 0 ? ICON_CHAOS_SHIELD_LESSER : ICON_CHAOS_SHIELD);
    return true;
}

// ---- A state bit

bool SetSwitchedState(CGameEffect& effect, CGameSprite* creature, uint32_t bit) {
    if (IsPermanent(effect)) {
        creature->m_baseStats.m_generalState |= bit;
        effect.m_done = true;
    }
    Rebuilt(creature).m_generalState |= bit;
    return true;
}

// ---- Spell states, buttons and spell names

bool CGameEffectSetSpellState::ApplyEffect(CGameSprite* creature) {
    if (m_special != 0) {
        Rebuilt(creature).SetSpellState(static_cast<uint32_t>(m_param2));
    } else {
        Rebuilt(creature).SetExtState(static_cast<uint32_t>(m_param2));  // 0 to 9; it ignores the others
    }
    return true;
}

bool CGameEffectDisableButton::ApplyEffect(CGameSprite* creature) {
    if (bool* button = ElementAt(Rebuilt(creature).m_disabledButtons, m_param2)) *button = true;
    return true;
}

// Takes the disabling effects of the same button and name away with it, so that the button stays on.
bool CGameEffectEnableButton::ApplyEffect(CGameSprite* creature) {
    bool* button = ElementAt(Rebuilt(creature).m_disabledButtons, m_param2);
    if (!button) return true;
    *button = false;
    creature->m_equipedEffectList.RemoveAllOfType(creature, OPCODE_DISABLE_BUTTON, m_param2, m_resource);
    creature->m_timedEffectList.RemoveAllOfType(creature, OPCODE_DISABLE_BUTTON, m_param2, m_resource);
    m_done = true;
    return true;
}

bool CGameEffectBardSong::ApplyEffect(CGameSprite* creature) {
    Rebuilt(creature).m_bardSongSpell = m_resource;
    return true;
}

bool CGameEffectBackStabSpell::ApplyEffect(CGameSprite* creature) {
    Rebuilt(creature).m_backstabSpell = m_resource;
    return true;
}

// ---- The creature itself

bool CGameEffectName::ApplyEffect(CGameSprite* creature) {
    creature->m_baseStats.m_name = static_cast<uint32_t>(m_param1);
    m_done = true;
    return true;
}

// The creature counts the time down in ticks. Written in seconds, as it once was, a lasting effect let the creature
// be chosen again long before it ended, whenever no rebuild came between.
bool CGameEffectMakeUnselectable::ApplyEffect(CGameSprite* creature) {
    SpriteUpdate& update = creature->m_update;
    update.m_unselectableTime = IsPermanent(*this) ? UNSELECTABLE_FOR_EVER : TicksLeft(*this);
    if (m_param2 != 0) update.m_unselectableFlags |= UNSELECTABLE_BY_PARAM2;
    if (m_param1 != 0) update.m_unselectableFlags |= UNSELECTABLE_BY_PARAM1;
    if (m_special != 0) update.m_unselectableFlags |= UNSELECTABLE_BY_SPECIAL;
    return true;
}

void CGameEffectMakeUnselectable::OnRemove(CGameSprite* creature) {
    creature->m_update.m_unselectableTime = 0;
    creature->m_update.m_unselectableFlags = 0;
}

bool CGameEffectPortraitIcon::ApplyEffect(CGameSprite* creature) {
    creature->AddPortraitIcon(m_param2);
    return true;
}

bool CGameEffectFistOfIron::ApplyEffect(CGameSprite* creature) {
    if (creature->m_baseStats.m_generalState & STATE_DEAD) m_done = true;
    return true;
}
