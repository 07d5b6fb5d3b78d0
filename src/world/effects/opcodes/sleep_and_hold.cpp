// Sleep, hold and stun follow the common state rule: the rebuilt word carries the state while the effect is listed,
// and a permanent one writes the stored word. A creature that cannot act is helpless and held; the creature code
// reads both to stop its actions and to let attackers hit it.
#include "world/effects/opcodes/sleep_and_hold.h"

#include "foundation/engine_settings.h"
#include "foundation/util.h"
#include "net/messages/effect_messages.h"
#include "net/messages/message.h"
#include "net/messages/sound_messages.h"
#include "net/messages/text_messages.h"
#include "video/palette.h"
#include "world/animation/sequences.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/creature_filter.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

using enum SpriteSequences::Sequence;
using Effect = CGameEffect;
using Stats = CDerivedStats;

constexpr int32_t ICON_HELD = 13;
constexpr int32_t ICON_ASLEEP = 14;
constexpr int32_t ICON_STUNNED = 55;

constexpr uint32_t TICKS_PER_SECOND = 15;
constexpr int32_t SLEEP_GLOW = 0x32003200;
constexpr int32_t SLEEP_GLOW_PERIOD = 6;  // seconds of sleep to one step of the glow
constexpr int32_t SLEEP_ANIMATION_PLACE = 0x301010;
constexpr const char* SLEEP_ANIMATION = "I001ZZZZ";

constexpr int16_t POWER_WORD_SLEEP_BELOW = 20;  // hit points
constexpr int32_t POWER_WORD_SLEEP_SECONDS = 30;
constexpr int16_t POWER_WORD_STUN_BELOW = 90;
constexpr int32_t POWER_WORD_STUN_DIE = 4;
constexpr int32_t SECONDS_A_ROUND = 6;
constexpr const char* POWER_WORD_SOUND = "EFF_E06";
constexpr uint32_t STUNNED_TEXT = 0xF000B8;
constexpr uint32_t HELD_TEXT = 0xF00023;

constexpr uint32_t FEEDBACK_STATES = 0x08;
constexpr uint32_t FEEDBACK_COLOR = 0xBED7D7;
constexpr int32_t HELD_PULSE = 0x5DC6ED00;
constexpr int32_t HELD_PULSE_SPEED = 0x2D0000;

bool IsPermanent(const Effect& effect) { return effect.m_timing == Effect::EFFECTTYPE_PERMANENT; }
uint32_t& Stored(CGameSprite* creature) { return creature->m_baseStats.m_generalState; }
uint32_t& Rebuilt(CGameSprite* creature) { return creature->m_derivedStats.m_generalState; }

// The holds use the common filter; where it has no field, HoldCreature holds every creature and the spell none.
bool HoldFilterPasses(const Effect& hold, const CGameSprite& creature, bool otherwise) {
    if (hold.m_param2 < FILTER_EA || hold.m_param2 > FILTER_KIT) return otherwise;
    return CreatureFilterMatches(hold, creature);
}

void SetHeld(CGameSprite* creature) {
    Rebuilt(creature) |= STATE_HELPLESS;
    creature->m_derivedStats.SetAtOffset(Stats::OFFSET_HELD, 1);
}

// Whether there was any to remove.
bool RemoveFromBoth(CGameSprite* creature, uint16_t opcode, int32_t param2 = CGameEffectList::ANY_PARAM2) {
    const bool listed = creature->m_equipedEffectList.IsTypeOnList(opcode, param2) ||
                        creature->m_timedEffectList.IsTypeOnList(opcode, param2);
    creature->m_equipedEffectList.RemoveAllOfType(creature, opcode, param2);
    creature->m_timedEffectList.RemoveAllOfType(creature, opcode, param2);
    return listed;
}

// A sleep, stun or hold that went earlier in this pass has already made the creature helpless in the rebuilt word,
// which the cure does not clear: the rebuild must run again without it, or the creature stays helpless, and deaf to
// every order, until something else rebuilds it.
void RebuildWithout(Effect& cure, bool removed) {
    if (removed) cure.m_forceRepass = true;
}

void AddNow(CGameSprite* creature, std::unique_ptr<Effect> effect) {
    if (effect) creature->AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
}

LineStyle FeedbackStyle(const CGameSprite* creature) {
    return {.nameColor = CVidPalette::RANGE_COLORS[creature->m_baseStats.m_colors[CGameSprite::COLOR_MAJOR]],
            .textColor = FEEDBACK_COLOR};
}

void ShowFeedback(const CGameSprite* creature, uint32_t text) {
    PostMessage(CMessageDisplayTextRef(creature->GetNameRef(), text, FeedbackStyle(creature), creature->GetId(),
                                       creature->GetId()));
}

// What a power word decides is sent as an effect of its own, from the creature itself, with the word's origins.
void SendDecided(const Effect& word, CGameSprite* creature, const Item_effect_st& record) {
    auto decided = Effect::DecodeEffect(record, creature->GetPos(), creature->GetId(), Effect::NO_POINT, NO_OBJECT);
    if (!decided) return;
    decided->m_casterLevel = word.m_casterLevel;
    decided->m_school = word.m_school;
    decided->m_secondaryType = word.m_secondaryType;
    decided->m_sourceRes = word.m_sourceRes;
    PostMessage(CMessageAddEffect(std::move(decided), creature->GetId(), creature->GetId()));
}

void PlayPowerWordSound(const CGameSprite* creature) {
    PostMessage(CMessagePlaySoundRef(CResRef(POWER_WORD_SOUND), true, creature->GetId(), creature->GetId()));
}

// The sleeper's wake-up, its glow and its animation, all lasting what is left of the sleep.
void ScheduleWaking(const Effect& sleep, CGameSprite* creature) {
    const uint32_t remaining = (static_cast<uint32_t>(sleep.m_duration) - GameTime()) / TICKS_PER_SECOND;
    const auto seconds = static_cast<int32_t>(remaining);

    Item_effect_st record{
        .opcode = OPCODE_REMOVE_HOLD,
        .timing = Effect::EFFECTTYPE_DELAYPERMANENT,
        // The campaign counts delays in ticks; a sleep without an end wraps, as it always has.
        .duration = static_cast<int32_t>(IsCampaignMode() ? remaining * TICKS_PER_SECOND : remaining)};
    AddNow(creature, Effect::DecodeEffect(record));

    record.opcode = OPCODE_COLOR_GLOW_SOLID;
    record.param1 = SLEEP_GLOW;
    record.param2 = static_cast<int32_t>(remaining / SLEEP_GLOW_PERIOD);
    record.timing = Effect::EFFECTTYPE_TIME;
    record.duration = seconds;
    AddNow(creature, Effect::DecodeEffect(record));

    const Item_effect_st animation{.opcode = OPCODE_GENERIC_ANIMATION_4,
                                   .param2 = SLEEP_ANIMATION_PLACE,
                                   .timing = Effect::EFFECTTYPE_TIME,
                                   .duration = seconds,
                                   .resource = CResRef(SLEEP_ANIMATION)};
    AddNow(creature,
           Effect::DecodeEffect(animation, Effect::NO_POINT, sleep.m_sourceId, creature->GetPos(), NO_OBJECT));
}

}  // namespace

// ---- Sleep (39) and awakening (2)

bool CGameEffectSleep::ApplyEffect(CGameSprite* creature) {
    if (Stored(creature) & STATE_DEAD) return true;
    if (IsPermanent(*this)) {
        Stored(creature) |= STATE_HELPLESS;
        SetHeld(creature);
        m_done = true;
        return true;
    }
    SetHeld(creature);
    if (!m_firstCall) return true;
    m_firstCall = 0;
    ScheduleWaking(*this, creature);
    creature->ClearActions(false);
    // A sleeper's spell fails, and no conversation waits for it.
    creature->m_update.m_spellDisrupted = true;
    creature->m_talk.m_nDialogWait = 0;
    creature->m_talk.m_nDialogWaitId = 0;
    if (creature->m_pose.m_nSequence != SEQ_READY) creature->SetSequence(SEQ_READY);
    return true;
}

bool CGameEffectAwaken::ApplyEffect(CGameSprite* creature) {
    if (IsCampaignMode() && (Stored(creature) & STATE_SLEEPING)) creature->SetSequence(SEQ_GETUP);
    Stored(creature) &= ~STATE_SLEEPING;
    Rebuilt(creature) &= ~STATE_SLEEPING;
    RebuildWithout(*this, RemoveFromBoth(creature, OPCODE_SLEEP));
    RemoveFromBoth(creature, OPCODE_PORTRAIT_ICON, ICON_ASLEEP);
    m_done = true;
    return true;
}

// ---- Stun (45) and its cure (46)

bool CGameEffectStun::ApplyEffect(CGameSprite* creature) {
    if (creature->m_tempStats.HasState(STATE_DEAD)) return true;
    // A permanent stun stays listed: the stored bit alone would not hold the creature.
    if (IsPermanent(*this)) Stored(creature) |= STATE_STUNNED;
    Rebuilt(creature) |= STATE_STUNNED;
    if (IsCampaignMode()) return true;
    SetHeld(creature);
    creature->AddPortraitIcon(ICON_STUNNED);
    return true;
}

bool CGameEffectUnstun::ApplyEffect(CGameSprite* creature) {
    Stored(creature) &= ~STATE_STUNNED;
    Rebuilt(creature) &= ~STATE_STUNNED;
    creature->m_derivedStats.SetAtOffset(Stats::OFFSET_HELD, 0);
    const bool stunned = RemoveFromBoth(creature, OPCODE_STUN);
    RebuildWithout(*this, RemoveFromBoth(creature, OPCODE_HOLD_CREATURE) || stunned);
    m_done = true;
    return true;
}

// ---- Holds (109, 175, 185) and their removal (162)

bool CGameEffectHoldCreature::ApplyEffect(CGameSprite* creature) {
    if (Stored(creature) & STATE_DEAD) return true;
    if (HoldFilterPasses(*this, *creature, true)) SetHeld(creature);
    return true;
}

bool CGameEffectHoldCreatureSpell::ApplyEffect(CGameSprite* creature) {
    if (Stored(creature) & STATE_DEAD) return true;
    if (HoldFilterPasses(*this, *creature, false)) {
        SetHeld(creature);
        creature->AddPortraitIcon(ICON_HELD);
    }
    return true;
}

void CGameEffectHoldCreatureSpell::DisplayString(CGameSprite* creature) {
    if ((Stored(creature) & STATE_DEAD) || !HoldFilterPasses(*this, *creature, false)) return;
    if (!(Options().m_nEffectTextLevel & FEEDBACK_STATES)) return;
    ShowFeedback(creature, HELD_TEXT);
    auto pulse = Effect::DecodeEffect({.opcode = OPCODE_SINGLE_COLOR_PULSE_ALL,
                                       .param1 = HELD_PULSE,
                                       .param2 = HELD_PULSE_SPEED,
                                       .timing = EFFECTTYPE_TIME});
    if (!pulse) return;
    pulse->m_sourcePoint = creature->GetPos();
    pulse->m_sourceId = creature->GetId();
    pulse->m_sourceTargetId = NO_OBJECT;
    pulse->m_targetPoint = m_targetPoint;
    AddNow(creature, std::move(pulse));
}

// A hold given by the lasting opcode (185) is left alone.
bool CGameEffectRemoveHold::ApplyEffect(CGameSprite* creature) {
    creature->m_derivedStats.SetAtOffset(Stats::OFFSET_HELD, 0);
    const bool held = RemoveFromBoth(creature, OPCODE_HOLD_CREATURE);
    RebuildWithout(*this, RemoveFromBoth(creature, OPCODE_HOLD_CREATURE_SPELL) || held);
    RemoveFromBoth(creature, OPCODE_PORTRAIT_ICON, ICON_HELD);
    m_done = true;
    return true;
}

// ---- The power words (217, 210): they decide once and are gone

bool CGameEffectPowerWordSleep::ApplyEffect(CGameSprite* creature) {
    if (creature->m_baseStats.m_hitPoints < POWER_WORD_SLEEP_BELOW) {
        SendDecided(*this, creature,
                    {.opcode = OPCODE_SLEEP,
                     .param2 = m_param2,
                     .timing = EFFECTTYPE_TIME,
                     .duration = POWER_WORD_SLEEP_SECONDS,
                     .special = m_special});
    }
    m_done = true;
    return true;
}

void CGameEffectPowerWordSleep::OnRemove(CGameSprite* creature) { PlayPowerWordSound(creature); }

bool CGameEffectPowerWordStun::ApplyEffect(CGameSprite* creature) {
    const int16_t hitPoints = creature->m_baseStats.m_hitPoints;
    if (hitPoints >= POWER_WORD_STUN_BELOW) {
        m_firstCall = 0;
        m_done = true;
        return true;
    }
    int32_t seconds = 0;
    if (m_firstCall) {
        // The weaker the creature, the more dice, and the higher each one starts.
        const int32_t luck = creature->m_tempStats.GetAtOffset(Stats::OFFSET_LUCK);
        const auto [dice, floor] = hitPoints < 30   ? std::pair{4, 1}
                                   : hitPoints < 60 ? std::pair{2, 2}
                                                    : std::pair{1, 3};
        int32_t rounds = 0;
        for (int32_t die = 0; die < dice; ++die) rounds += CUtil::UtilRandInt(POWER_WORD_STUN_DIE, floor - luck) + 1;
        seconds = SECONDS_A_ROUND * rounds;
        ShowFeedback(creature, STUNNED_TEXT);
    }
    SendDecided(*this, creature, {.opcode = OPCODE_STUN, .timing = EFFECTTYPE_TIME, .duration = seconds});
    creature->AddPortraitIcon(ICON_STUNNED);
    m_firstCall = 0;
    m_done = true;
    return true;
}

void CGameEffectPowerWordStun::OnRemove(CGameSprite* creature) { PlayPowerWordSound(creature); }

// ---- Time stop (231): the world waits for the caster while the game counts the time down

bool CGameEffectTimeStop::ApplyEffect(CGameSprite* creature) {
    const auto ticks = static_cast<int32_t>(static_cast<uint32_t>(m_duration) - GameTime());
    PostMessage(CMessageSetTimeStop(ticks, true, creature->GetId(), creature->GetId()));
    m_done = true;
    return true;
}
