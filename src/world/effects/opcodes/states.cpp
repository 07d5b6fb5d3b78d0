// The conditions that are bits of the general state word, their cures, and the few conditions that write statistics
// instead: casting failure, deafness, translucency and the stages of berserk rage.
//
// A timed or equipped state lives only in the rebuilt word, so it ends by itself with its effect; a permanent one is
// written into the stored word once and its effect is reaped. A cure clears both words and takes the giving effects
// away, so that a timed state cannot come back at the next rebuild.
#include "world/effects/opcodes/states.h"
#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/util.h"
#include "net/messages/appearance_messages.h"
#include "net/messages/message.h"
#include "res/tlk_table.h"
#include "screens/world/world_screen.h"
#include "world/animation/animation_type.h"
#include "world/creature/sprite.h"
#include "world/effects/persistent_effect.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

using Stats = CDerivedStats;
using Effect = CGameEffect;

constexpr int32_t ICON_BERSERK = 4;
constexpr int32_t ICON_BLIND = 8;
constexpr int32_t ICON_PANIC = 36;
constexpr uint32_t SPELL_STATE_BERSERK = 33;
constexpr uint32_t SPELL_STATE_DEAF = 38;
constexpr int32_t BLINDNESS_PENALTY = 4;
constexpr int32_t BERSERK_HIT_POINTS = 15;
constexpr int32_t DEAFNESS_FAILURE = 50;
constexpr uint32_t CONFUSION_TEXT = 0xF0053D;
constexpr int32_t CONFUSION_GLOW = 0xFFFF00;
constexpr int32_t CONFUSION_GLOW_PULSE = 0x180018;
constexpr uint32_t TEXT_WHITE = 0xFFFFFF;
constexpr int32_t NO_MARKER = -1;
constexpr int32_t FLOAT_TICKS = 52;  // how long the line floats over the creature in the campaign

bool IsPermanent(const Effect& effect) { return effect.m_timing == Effect::EFFECTTYPE_PERMANENT; }
uint32_t& Stored(CGameSprite* creature) { return creature->m_baseStats.m_generalState; }
uint32_t& Rebuilt(CGameSprite* creature) { return creature->m_derivedStats.m_generalState; }
bool IsPartyMember(const CGameSprite* creature) { return Game().IsPartyMember(creature->GetId()); }

// Every machine draws the overlay, so it goes by message; a creature that shows it already is told again only once
// its statistics have been rebuilt since it was loaded.
void ShowOverlay(CGameSprite* creature, CMessageVisualEffect::Kind kind, bool shown) {
    if (!shown || creature->m_rebuiltSinceLoad) {
        PostMessage(CMessageVisualEffect(kind, 1, creature->GetId(), creature->GetId()));
    }
}

// Both lists, sparing the running effect (the lists know which one runs).
void RemoveFromBoth(CGameSprite* creature, uint16_t opcode, int32_t param2 = CGameEffectList::ANY_PARAM2) {
    creature->m_equipedEffectList.RemoveAllOfType(creature, opcode, param2);
    creature->m_timedEffectList.RemoveAllOfType(creature, opcode, param2);
}

// The common state rule: the stored bit only for a permanent effect, the rebuilt bit always.
void SetState(Effect& effect, CGameSprite* creature, uint32_t bit) {
    if (IsPermanent(effect)) {
        Stored(creature) |= bit;
        effect.m_done = true;
    }
    Rebuilt(creature) |= bit;
}

void ClearState(CGameSprite* creature, uint32_t bits) {
    Stored(creature) &= ~bits;
    Rebuilt(creature) &= ~bits;
}

// Under a cut-scene a creature is made visible even through non-detection.
bool CutSceneOverride() {
    const CScreenWorld& world = WorldScreen();
    return Game().m_scene.afterCutSceneTicks > 0 || (world.m_bStateOverride && world.m_nStateOverrideTicks <= 0);
}

// ---- The cures that only clear a bit and take its effects away

struct CureRow {
    uint32_t clears;        // in the stored and the rebuilt word
    uint16_t removes;       // the opcode that gives the state, from both lists
    int32_t removesParam2;  // or only those of it with this m_param2
    int32_t icon;           // and the portrait-icon effects of this icon, or -1
};

constexpr int32_t ANY = CGameEffectList::ANY_PARAM2;

bool Cure(Effect& cure, CGameSprite* creature, const CureRow& row) {
    ClearState(creature, row.clears);
    RemoveFromBoth(creature, row.removes, row.removesParam2);
    if (row.icon >= 0) RemoveFromBoth(creature, OPCODE_PORTRAIT_ICON, row.icon);
    cure.m_done = true;
    return true;
}

}  // namespace

// ---- Berserk (3) and calm

bool CGameEffectBerserk::ApplyEffect(CGameSprite* creature) {
    // In the campaign only the party can be driven berserk.
    if (IsCampaignMode() && !IsPartyMember(creature)) return true;
    SetState(*this, creature, STATE_BERSERK);
    if (!IsPermanent(*this) && m_param2 == 1) {
        creature->m_derivedStats.SetSpellState(SPELL_STATE_BERSERK);
        creature->m_derivedStats.SetAtOffset(Stats::OFFSET_BERSERKSTAGE2, 1);
        if (m_firstCall) {
            m_firstCall = 0;
            creature->EquipMostDamagingMelee();
        }
    }
    return true;
}

bool CGameEffectBerserkStage1::ApplyEffect(CGameSprite* creature) {
    Stats& stats = creature->m_derivedStats;
    stats.AddAtOffset(Stats::OFFSET_MAXHITPOINTS, BERSERK_HIT_POINTS);
    stats.AddAtOffset(Stats::OFFSET_DAMAGEBONUS, 1);
    stats.AddAtOffset(Stats::OFFSET_THAC0, -1);
    stats.SetAtOffset(Stats::OFFSET_BERSERKSTAGE1, m_param2);
    creature->AddPortraitIcon(ICON_BERSERK);
    if (m_firstCall) {
        m_firstCall = 0;
        creature->m_baseStats.m_hitPoints =
            static_cast<int16_t>(creature->m_baseStats.m_hitPoints + BERSERK_HIT_POINTS);
    }
    return true;
}

bool CGameEffectBerserkStage2::ApplyEffect(CGameSprite* creature) {
    Rebuilt(creature) |= STATE_BERSERK;
    creature->m_derivedStats.SetAtOffset(Stats::OFFSET_BERSERKSTAGE2, m_param2);
    creature->CheckBerserkActive();
    return true;
}

// ---- Frozen bodies thaw (14)

bool CGameEffectDefrost::ApplyEffect(CGameSprite* creature) {
    if (Rebuilt(creature) & STATE_FROZEN) {
        ClearState(creature, STATE_FROZEN);
        creature->m_tempStats.m_generalState &= ~STATE_FROZEN;
        creature->ResetAITypeLive();
        creature->m_baseStats.m_hitPoints = 1;
    }
    m_done = true;
    return true;
}

// ---- Invisibility (20) and what ends it

bool CGameEffectInvisible::ApplyEffect(CGameSprite* creature) {
    const bool improved = m_param2 != 0;
    ShowOverlay(creature, improved ? CMessageVisualEffect::IMPROVED_INVISIBILITY : CMessageVisualEffect::INVISIBILITY,
                creature->m_visuals.invisibility);
    // Never done by itself: a permanent one stays listed.
    const uint32_t bit = m_param2 == 0 ? STATE_INVISIBLE : m_param2 == 1 ? STATE_IMPROVEDINVISIBLE : 0;
    if (IsPermanent(*this)) Stored(creature) |= bit;
    Rebuilt(creature) |= bit;
    return true;
}

// Improved invisibility always brings the ordinary kind with it.
void CGameEffectInvisible::OnAddSpecific(CGameSprite* creature) {
    if (m_param2 != 1) return;
    std::unique_ptr<CGameEffect> plain = Copy();
    plain->m_param2 = 0;
    creature->AddEffect(std::move(plain), CGameAIBase::EFFECT_LIST_TIMED, true, true);
}

bool CGameEffectVisible::ApplyEffect(CGameSprite* creature) {
    m_done = true;
    if ((creature->m_tempStats.m_generalState & STATE_NONDETECTION) && !CutSceneOverride()) return true;
    ClearState(creature, IsCampaignMode() ? STATE_INVISIBLE : STATE_INVISIBLE | STATE_IMPROVEDINVISIBLE);
    RemoveFromBoth(creature, OPCODE_INVISIBLE);
    return true;
}

bool CGameEffectDispelInvisible::ApplyEffect(CGameSprite* creature) {
    m_done = true;
    if ((creature->m_tempStats.m_generalState & STATE_NONDETECTION) && !CutSceneOverride()) return true;
    ClearState(creature, IsCampaignMode() ? STATE_INVISIBLE | STATE_IMPROVEDINVISIBLE : STATE_INVISIBLE);
    RemoveFromBoth(creature, OPCODE_INVISIBLE);
    return true;
}

// ---- Panic (24)

bool CGameEffectPanic::ApplyEffect(CGameSprite* creature) {
    // Rage outweighs fear; the effect waits for the rage to pass.
    if (!IsCampaignMode() && creature->GetActiveStats().HasState(STATE_BERSERK)) return true;
    if (IsPermanent(*this)) {
        Stored(creature) |= STATE_PANIC;
        m_forceRepass = true;
        m_done = true;
        return true;
    }
    Rebuilt(creature) |= STATE_PANIC;
    return true;
}

// ---- Casting failure (60)

bool CGameEffectCastingFailure::ApplyEffect(CGameSprite* creature) {
    if (m_param2 < 0 || m_param2 > 5) return true;
    constexpr int16_t FAILURES[] = {Stats::OFFSET_SPELLFAILUREMAGE, Stats::OFFSET_SPELLFAILUREPRIEST,
                                    Stats::OFFSET_SPELLFAILUREINNATE};
    const int16_t id = FAILURES[m_param2 % 3];
    const int32_t amount = m_param1 & 0xFF;
    Stats& stats = creature->m_derivedStats;
    if (m_param2 >= 3) stats.SetAtOffset(Stats::OFFSET_DEADMAGIC, 1);
    if (IsCampaignMode()) {
        stats.SetAtOffset(id, amount);
    } else {
        stats.AddAtOffset(id, amount);
    }
    return true;
}

// ---- Infravision off (64)

// The rebuilt word starts again from the stored one, so the states that effects before this one gave in the pass are
// gone until the next rebuild, which the removal of this effect asks for.
bool CGameEffectInfravisionOff::ApplyEffect(CGameSprite* creature) {
    Stored(creature) &= ~STATE_INFRAVISION;
    Rebuilt(creature) = Stored(creature);
    RemoveFromBoth(creature, OPCODE_INFRAVISION);
    m_done = true;
    return true;
}

// ---- Blur (65)

bool CGameEffectBlur::ApplyEffect(CGameSprite* creature) {
    if (!IsCampaignMode() && (Stored(creature) & STATE_DEAD)) return true;
    // Only a permanent blur is kept in the stored word and reaped; a timed one blurs at every rebuild while it lasts.
    if (IsCampaignMode() && IsPermanent(*this)) {
        Stored(creature) |= STATE_BLURRED;
        m_done = true;
    }
    Rebuilt(creature) |= STATE_BLURRED;
    ShowOverlay(creature, CMessageVisualEffect::BLUR, creature->m_visuals.blur);
    return true;
}

// ---- Translucency (66)

bool CGameEffectTranslucent::ApplyEffect(CGameSprite* creature) {
    if (m_param2 != 0) {
        const int16_t mode = m_param2 == CPersistantEffectFadeEffect::MODE_FADE_IN ? m_param2 : 0;
        creature->m_standingPersistantEffects.push_back(std::make_unique<CPersistantEffectFadeEffect>(
            creature->m_baseStats.m_translucency, mode, static_cast<int16_t>(m_param1)));
        m_done = true;
        return true;
    }
    const uint8_t level = static_cast<uint8_t>(m_param1 & 0xFF);
    creature->m_derivedStats.SetAtOffset(Stats::OFFSET_TRANSLUCENT, level);
    if (IsPermanent(*this)) {
        creature->m_baseStats.m_translucency = level;
        m_done = true;
    }
    return true;
}

// ---- Blindness (74): the penalty comes only with the bit, so two blindnesses worsen once

bool CGameEffectBlindness::ApplyEffect(CGameSprite* creature) {
    const auto blindRebuilt = [&] {
        if (Rebuilt(creature) & STATE_BLIND) return;
        creature->m_derivedStats.AddAtOffset(Stats::OFFSET_THAC0, BLINDNESS_PENALTY);
        creature->m_derivedStats.AddAtOffset(Stats::OFFSET_ARMORCLASS, BLINDNESS_PENALTY);
        Rebuilt(creature) |= STATE_BLIND;
        creature->AddPortraitIcon(ICON_BLIND);
    };
    if (IsPermanent(*this)) {
        CCreatureFileHeader& stored = creature->m_baseStats;
        if (!(stored.m_generalState & STATE_BLIND)) {
            stored.m_thac0 = static_cast<int8_t>(stored.m_thac0 + BLINDNESS_PENALTY);
            stored.m_armorClass = static_cast<int16_t>(stored.m_armorClass + BLINDNESS_PENALTY);
            stored.m_generalState |= STATE_BLIND;
            // The cure takes the stored penalty back: left in the file, a cured blindness would keep it for good, and
            // every later one would add its own to it.
            creature->m_blindnessStored = true;
            creature->AddPortraitIcon(ICON_BLIND);
        }
        blindRebuilt();
        m_done = true;
        return true;
    }
    blindRebuilt();
    return true;
}

void CGameEffectBlindness::OnAddSpecific(CGameSprite* creature) {
    if (m_param2 == 0) return;
    const int32_t dice = m_param1 & 0xFFFF;
    const int32_t sides = (m_param1 >> 16) & 0xFFFF;
    const int32_t luck = creature->m_tempStats.GetAtOffset(Stats::OFFSET_LUCK);
    // Unsigned, as the clock is: a record of 65535 dice of 65535 sides wraps rather than overflows.
    uint32_t rounds = 0;
    for (int32_t i = 0; i < dice; ++i) rounds += static_cast<uint32_t>(CUtil::UtilRandInt(sides, -luck) + 1);
    m_duration = static_cast<int32_t>(GameTime() + rounds * CGameAnimationType::ROUND_LENGTH);
    // Admission comes before a timed duration starts: the rolled end is set on the game clock at once, where read as
    // seconds still to run it would lie far beyond the rolled rounds. A permanent or equipped blindness reads no
    // duration and stays what it is.
    if (m_timing == EFFECTTYPE_TIME || m_timing == EFFECTTYPE_TIMEPRECISE) m_timing = EFFECTTYPE_EXPIRE;
}

void CGameEffectBlindness::OnRemove(CGameSprite* creature) { creature->RemovePortraitIcon(ICON_BLIND); }

bool CGameEffectCureBlindness::ApplyEffect(CGameSprite* creature) {
    CCreatureFileHeader& stored = creature->m_baseStats;
    if (creature->m_blindnessStored && (stored.m_generalState & STATE_BLIND)) {
        stored.m_thac0 = static_cast<int8_t>(stored.m_thac0 - BLINDNESS_PENALTY);
        stored.m_armorClass = static_cast<int16_t>(stored.m_armorClass - BLINDNESS_PENALTY);
        m_forceRepass = true;
    }
    creature->m_blindnessStored = false;
    ClearState(creature, STATE_BLIND);
    RemoveFromBoth(creature, OPCODE_BLINDNESS);
    m_done = true;
    return true;
}

// ---- Feeblemindedness (76)

bool CGameEffectFeebleMindedness::ApplyEffect(CGameSprite* creature) {
    if (IsPermanent(*this)) creature->m_baseStats.m_intelligence = 3;
    SetState(*this, creature, STATE_FEEBLEMINDED);
    creature->m_derivedStats.SetAtOffset(Stats::OFFSET_INT, 3);
    return true;
}

// ---- Deafness (80): only the first one a rebuild reaches counts

bool CGameEffectDeafness::ApplyEffect(CGameSprite* creature) {
    RemoveFromBoth(creature, OPCODE_DEAFNESS);
    Stats& stats = creature->m_derivedStats;
    stats.AddAtOffset(Stats::OFFSET_SPELLFAILUREMAGE, DEAFNESS_FAILURE);
    stats.AddAtOffset(Stats::OFFSET_SPELLFAILUREPRIEST, DEAFNESS_FAILURE);
    stats.SetSpellState(SPELL_STATE_DEAF);
    m_done = false;
    return true;
}

// ---- Confusion (128)

bool CGameEffectConfusion::ApplyEffect(CGameSprite* creature) {
    if (m_firstCall) {
        m_firstCall = 0;
        if (IsCampaignMode()) {
            Item_effect_st glow{.opcode = OPCODE_COLOR_GLOW_PULSE,
                                .param1 = CONFUSION_GLOW,
                                .param2 = CONFUSION_GLOW_PULSE,
                                .timing = static_cast<uint16_t>(m_timing),
                                .duration = m_duration};
            auto pulse = Effect::DecodeEffect(glow, creature->GetPos(), creature->GetId(), creature->GetPos(),
                                              creature->GetId());
            if (pulse) creature->AddEffect(std::move(pulse), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        }
        // Over the creature: a marker would make the line a reply of the running conversation instead.
        WorldScreen().DisplayText(CString(), g_pTavoshMivrel->GetTlkTable().FetchText(CONFUSION_TEXT), TEXT_WHITE,
                                  TEXT_WHITE, NO_MARKER, 0, 0, false, 0, creature->GetId(), false, FLOAT_TICKS);
    }
    if (IsPermanent(*this)) creature->ClearActions(false);
    SetState(*this, creature, STATE_CONFUSED);
    return true;
}

// ---- Intoxication and paused casting wear off

bool CGameEffectRemoveIntoxication::ApplyEffect(CGameSprite* creature) {
    creature->m_derivedStats.SetAtOffset(Stats::OFFSET_INTOXICATION, 0);
    creature->m_baseStats.m_intoxication = 0;
    RemoveFromBoth(creature, OPCODE_INTOXICATION);
    m_done = true;
    return true;
}

bool CGameEffectUnpauseCaster::ApplyEffect(CGameSprite* creature) {
    creature->m_derivedStats.SetAtOffset(Stats::OFFSET_CASTERHOLD, 0);
    RemoveFromBoth(creature, OPCODE_PAUSE_CASTER);
    m_done = true;
    return true;
}

// ---- Any bits of the state word (357)

bool CGameEffectChangeGeneralState::ApplyEffect(CGameSprite* creature) {
    const uint32_t mask = static_cast<uint32_t>(m_param2);
    if (m_param1 != 1 && m_param1 != -1) return true;
    const bool set = m_param1 == 1;
    if (!IsPermanent(*this)) {
        if (set) {
            Rebuilt(creature) |= mask;
        } else {
            Rebuilt(creature) &= ~mask;
        }
        m_done = false;
        return true;
    }
    if (set) {
        Stored(creature) |= mask;
        Rebuilt(creature) |= mask;
    } else {
        Stored(creature) &= ~mask;
    }
    m_done = true;
    return true;
}

// ---- The plain states and cures

bool CGameEffectSilence::ApplyEffect(CGameSprite* creature) {
    SetState(*this, creature, STATE_SILENCED);
    return true;
}

bool CGameEffectCalm::ApplyEffect(CGameSprite* creature) {
    return Cure(*this, creature, {STATE_BERSERK, OPCODE_BERSERK, ANY, -1});
}
bool CGameEffectVocalize::ApplyEffect(CGameSprite* creature) {
    return Cure(*this, creature, {STATE_SILENCED, OPCODE_SILENCE, ANY, -1});
}
bool CGameEffectEndNonDetection::ApplyEffect(CGameSprite* creature) {
    return Cure(*this, creature, {STATE_NONDETECTION, OPCODE_NON_DETECTION, ANY, -1});
}
bool CGameEffectCureFeebleMindedness::ApplyEffect(CGameSprite* creature) {
    return Cure(*this, creature, {STATE_FEEBLEMINDED, OPCODE_FEEBLEMINDEDNESS, ANY, -1});
}
bool CGameEffectCureDeafness::ApplyEffect(CGameSprite* creature) {
    return Cure(*this, creature, {0, OPCODE_DEAFNESS, ANY, -1});
}
// Ordinary invisibility only, and through non-detection: improved invisibility stays.
bool CGameEffectForceVisible::ApplyEffect(CGameSprite* creature) {
    return Cure(*this, creature, {STATE_INVISIBLE, OPCODE_INVISIBLE, 0, -1});
}
bool CGameEffectRemovePanic::ApplyEffect(CGameSprite* creature) {
    return Cure(*this, creature, {STATE_PANIC, OPCODE_PANIC, ANY, ICON_PANIC});
}
// A stored confusion stays.
bool CGameEffectRemoveConfusion::ApplyEffect(CGameSprite* creature) {
    return Cure(*this, creature, {0, OPCODE_CONFUSION, ANY, -1});
}
