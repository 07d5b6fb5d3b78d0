// Whether an effect lands on a creature: its chance, the creature's bounces, traps and immunities, its level limits,
// magic resistance and the saving throw; and what landing sets off.
//
// Every effect offered between two of the creature's re-rolls meets the same rolls. A spell's effects rely on it: their
// probability windows exclude each other, and one save stands for the whole spell, reported once.
#include <array>

#include "foundation/engine_settings.h"
#include "net/messages/action_messages.h"
#include "net/messages/dialog_messages.h"
#include "net/messages/text_messages.h"
#include "res/tlk_table.h"
#include "sound/sound_mixer.h"
#include "video/palette.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"

namespace {

using Effect = CGameEffect;

constexpr int32_t STRREF_IMMUNE = 15728770;
constexpr uint32_t STRREF_SAVED_DEATH = 15729943;
constexpr uint32_t STRREF_SAVED_WANDS = 15729947;
constexpr uint32_t STRREF_SAVED_POLYMORPH = 15729944;
constexpr uint32_t STRREF_SAVED_BREATH = 15729942;
constexpr uint32_t STRREF_SAVED_SPELL = 15729946;
constexpr uint32_t STRREF_RESISTED = 15729945;
constexpr uint32_t FEEDBACK_COLOR = 12507095;

// "Effect Text Level"
constexpr uint32_t TEXT_SAVES_AS_TEXT = 0x1;
constexpr uint32_t TEXT_EFFECTS = 0x8;

constexpr uint8_t ROLL_MASK = 0x7F;
constexpr int32_t INVISIBILITY_MOD = -4;  // to the number a save must reach
constexpr int32_t NIGHTMARE_SAVE_BONUS = 5;
constexpr int32_t SPECIALIST_SAVE_BONUS = 2;
constexpr int32_t NO_SAVE_TARGET = 20;
constexpr int32_t SAVE_TYPE_MASK = 0x1F;
constexpr uint32_t MAX_MIN_LEVEL = 0xFFFF;  // above it a lower level limit is taken for none
constexpr int32_t PORTRAIT_ICON_POISONED = 6;
// Effects of this secondary type pass the protections against others' effects.
constexpr int32_t SECONDARY_TYPE_UNBLOCKED = 4;

// Timings whose effect starts at once. The others are announced when their delay ends.
bool StartsAtOnce(int32_t timing) {
    switch (timing) {
        case Effect::EFFECTTYPE_TIME:
        case Effect::EFFECTTYPE_PERMANENT:
        case Effect::EFFECTTYPE_EQUIPED:
        case Effect::EFFECTTYPE_MORETHANPERMANENT:
        case Effect::EFFECTTYPE_TIMEPRECISE:
        case Effect::EFFECTTYPE_EXPIRE: return true;
        default: return false;
    }
}

uint32_t MajorColor(const CGameSprite& creature) {
    return CVidPalette::RANGE_COLORS[creature.m_baseStats.m_colors[CGameSprite::COLOR_MAJOR]];
}

// ---- The protections

// What a caught effect does to the bounce list.
struct Catch {
    bool bounce = false;    // it flies back at its source; else it is absorbed
    uint16_t wearDown = 0;  // the opcode of the protection that loses the effect's level, if any
    bool textOnly = false;
    bool restoreSpell = false;
    int32_t text = -1;
    bool amountIsPower = true;
};

constexpr Catch BOUNCE{.bounce = true, .amountIsPower = false};
constexpr Catch IMMUNE{.wearDown = OPCODE_IMMUNITY_LEVEL_DECREMENT, .textOnly = true, .text = STRREF_IMMUNE};

constexpr Catch Bounce(uint16_t protection) { return {.bounce = true, .wearDown = protection}; }
constexpr Catch Absorb(uint16_t protection) { return {.wearDown = protection, .text = STRREF_IMMUNE}; }

// The per-level tables are indexed by the effect's power, which a file gives.
bool LevelSet(const CImmunitiesSpellLevel& table, int32_t power) {
    return power >= 0 && power < static_cast<int32_t>(table.size()) && table[static_cast<size_t>(power)];
}
bool LevelSet(const CImmunitiesSpellLevelDecrementing& table, int32_t power) {
    return power >= 0 && power < static_cast<int32_t>(table.size()) && table[static_cast<size_t>(power)].m_active;
}

class Admission {
public:
    Admission(Effect& effect, CGameSprite& creature)
        : m_effect(effect), m_creature(creature), m_stats(creature.GetActiveStats()) {}

    // The protections against others' effects: bounces, traps and the first immunities.
    bool PassesOthersProtections() {
        const Effect& e = m_effect;
        const CDerivedStats& s = m_stats;
        const bool byLevel = !(e.m_resistFlags & Effect::RESIST_AREA_DELIVERY) && e.m_power <= 9;

        if (s.m_bounceProjectile.OnList(e.m_projectileType)) return Stop(BOUNCE);
        if (s.m_bounceEffect.OnList(e)) return Stop(BOUNCE);
        if (byLevel && LevelSet(s.m_bounceLevel, e.m_power)) return Stop(BOUNCE);
        if (byLevel && LevelSet(s.m_bounceLevelDecrement, e.m_power)) {
            return Stop(Bounce(OPCODE_BOUNCE_LEVEL_DECREMENT));
        }
        if (s.m_bounceSchool.OnList(e.m_school)) return Stop(BOUNCE);
        if (s.m_bounceSecondary.OnList(e.m_secondaryType)) return Stop(BOUNCE);
        if (e.m_sourceType == Effect::SOURCE_SPELL && s.m_bounceSpell.OnList(e.m_sourceRes, false)) return Stop(BOUNCE);
        if (s.m_bounceSchoolDecrement.OnList(e.m_school)) return Stop(Bounce(OPCODE_BOUNCE_SCHOOL_DECREMENT));
        if (s.m_bounceSecondaryDecrement.OnList(e.m_secondaryType)) {
            return Stop(Bounce(OPCODE_BOUNCE_SECONDARY_TYPE_DECREMENT));
        }
        if (byLevel && LevelSet(s.m_spellTrapLevel, e.m_power)) {
            return Stop({.wearDown = OPCODE_SPELL_TRAP_LEVEL_DECREMENT, .restoreSpell = true});
        }
        if (byLevel && LevelSet(s.m_immunityLevelDecrement, e.m_power)) {
            return Stop(Absorb(OPCODE_IMMUNITY_LEVEL_DECREMENT));
        }
        if (s.m_immunitySchool.OnList(e.m_school)) return Stop(IMMUNE);
        if (s.m_immunitySecondary.OnList(e.m_secondaryType)) return Stop(IMMUNE);
        if (s.m_immunitySchoolDecrement.OnList(e.m_school)) return Stop(Absorb(OPCODE_IMMUNITY_SCHOOL_DECREMENT));
        return true;
    }

    // Those that stop every effect, the creature's own too.
    bool PassesAllProtections() {
        const Effect& e = m_effect;
        const CDerivedStats& s = m_stats;
        if (s.m_immunitySecondaryDecrement.OnList(e.m_secondaryType)) {
            return Stop(Absorb(OPCODE_IMMUNITY_SECONDARY_TYPE_DECREMENT));
        }
        if (!PassesLevelImmunity()) return false;
        if (const CImmunitySpell* entry =
                s.m_immunitySpell.FindRes(e.m_sourceRes, e.m_sourceType != Effect::SOURCE_SPELL)) {
            return Stop({.bounce = true,
                         .wearDown = OPCODE_IMMUNITY_SECONDARY_TYPE_DECREMENT,
                         .textOnly = true,
                         .text = entry->m_message});
        }
        return true;
    }

    // Within the level limits of an effect that has no dice.
    bool PassesLevelLimits() {
        Effect& e = m_effect;
        if (e.UsesDice()) return true;
        const int level = m_stats.GetMaximumLevel(m_creature.GetAIType().GetClass());
        if (e.m_maxLevel != 0 && level > e.m_maxLevel) return false;
        if (static_cast<uint32_t>(e.m_minLevel) > MAX_MIN_LEVEL) e.m_minLevel = 0;
        return level >= e.m_minLevel;
    }

private:
    bool FromItself() const { return m_effect.m_sourceId == m_creature.GetId(); }
    bool IsHostile() const { return (m_effect.m_sourceFlags & Effect::SOURCE_FLAG_HOSTILE) != 0; }

    bool PassesLevelImmunity() {
        const bool set = LevelSet(m_stats.m_immunityLevel, m_effect.m_power);
        if (IsCampaignMode()) {
            if (!set) return true;
            if (!FromItself() && IsHostile()) return Stop(IMMUNE);
            return false;
        }
        if (FromItself() && !IsHostile()) return true;
        return !set || Stop(IMMUNE);
    }

    // Hands a copy to the bounce list, and answers false.
    bool Stop(Catch caught) {
        const CBounceOutcome outcome{
            .m_level = caught.amountIsPower ? m_effect.m_power : -1,
            .m_protectionOpcode = caught.wearDown,
            .m_absorbed = !caught.bounce,
            .m_text = caught.text,
            .m_textOnly = caught.textOnly,
            .m_restoreSpell = caught.restoreSpell,
        };
        m_creature.m_bounceList.Add(m_effect.Copy(), &m_creature, outcome);
        return false;
    }

    Effect& m_effect;
    CGameSprite& m_creature;
    const CDerivedStats& m_stats;
};

// ---- The saving throw

struct SaveKind {
    int32_t bit;
    int16_t stat;
    uint8_t CSaveRolls::*roll;
    uint32_t text;
};

// The best of those that apply decides, so a later one is tried only if it is lower than the target reached.
constexpr SaveKind SAVES[] = {
    {Effect::SAVE_DEATH, CDerivedStats::OFFSET_SAVEVSDEATH, &CSaveRolls::death, STRREF_SAVED_DEATH},
    {Effect::SAVE_WANDS, CDerivedStats::OFFSET_SAVEVSWANDS, &CSaveRolls::wands, STRREF_SAVED_WANDS},
    {Effect::SAVE_POLYMORPH, CDerivedStats::OFFSET_SAVEVSPOLY, &CSaveRolls::polymorph, STRREF_SAVED_POLYMORPH},
    {Effect::SAVE_BREATH, CDerivedStats::OFFSET_SAVEVSBREATH, &CSaveRolls::breath, STRREF_SAVED_BREATH},
    {Effect::SAVE_SPELL, CDerivedStats::OFFSET_SAVEVSSPELL, &CSaveRolls::spell, STRREF_SAVED_SPELL},
};

// A success of the creature's, shown as the player has asked for: as text with its number, or by reference.
void ReportSuccess(CGameSprite& creature, uint32_t strref, int32_t number) {
    const uint32_t level = Options().m_nEffectTextLevel;
    const LineStyle style{.nameColor = FEEDBACK_COLOR, .textColor = FEEDBACK_COLOR};
    const int32_t id = creature.GetId();
    if (level & TEXT_SAVES_AS_TEXT) {
        CString text = TalkTable().FetchText(strref);
        text += FormatString(" : %d", number);
        CMessageDisplayText message(creature.GetName(), text, style, id, id);
        message.m_floats = true;
        PostMessage(std::move(message));
    } else if (level & TEXT_EFFECTS) {
        CMessageDisplayTextRef message(creature.GetNameRef(), strref, style, id, id);
        message.m_floatMode = CMessageDisplayTextRef::LOG_AND_FLOAT;
        PostMessage(std::move(message));
    }
}

bool EvadesAreaEffects(const CGameSprite& creature) {
    return creature.m_equipedEffectList.IsTypeOnList(OPCODE_EVADE_AREA_OF_EFFECT) ||
           creature.m_timedEffectList.IsTypeOnList(OPCODE_EVADE_AREA_OF_EFFECT);
}

int32_t SaveBonus(const Effect& effect, const CGameSprite& creature, const CDerivedStats& stats) {
    int32_t bonus = effect.m_saveBonus;
    if (Options().m_bNightmareMode && creature.GetAIType().m_nEA >= CAIObjectType::EA_GOODCUTOFF) {
        bonus += NIGHTMARE_SAVE_BONUS;
    }
    // A creature that has no school is no specialist of the effects that have none.
    const uint8_t school = CRuleTables::MapCharacterSpecializationToSchool(creature.m_baseStats.GetKit());
    if (school != 0 && school == effect.m_school) bonus += SPECIALIST_SAVE_BONUS;
    if (effect.m_school >= 0 && effect.m_school < static_cast<int32_t>(stats.m_schoolSaveMod.size())) {
        bonus += stats.m_schoolSaveMod[static_cast<size_t>(effect.m_school)];
    }
    if (const auto* source = FindObject<CGameSprite>(effect.m_sourceId)) {
        bonus += stats.m_protectionCircles.GetBonus(source->GetAIType());
    }
    return bonus;
}

}  // namespace

// ---- Admission

bool CGameEffect::CheckAdd(CGameSprite* creature, CSaveRolls& rolls, bool skipSave) {
    if (rolls.probability > m_probability1 || rolls.probability < m_probability2) return false;

    Admission admission(*this, *creature);
    const bool fromOther = m_sourceId != creature->GetId() && m_secondaryType != SECONDARY_TYPE_UNBLOCKED;
    if (fromOther && !admission.PassesOthersProtections()) return false;
    if (!admission.PassesAllProtections()) return false;
    if (!creature->CheckEffect(this)) return false;
    if (creature->GetActiveStats().m_immunityEffect.OnList(*this)) return false;
    if (!admission.PassesLevelLimits()) return false;
    if (!skipSave && !CheckSave(creature, rolls)) return false;

    if (StartsAtOnce(m_timing)) {
        OnAdd(creature);
        DisplayString(creature);
    }
    return true;
}

bool CGameEffect::CheckSave(CGameSprite* creature, CSaveRolls& rolls) {
    const CDerivedStats& stats = creature->GetActiveStats();
    const int32_t invisibility = stats.HasImprovedInvisibility() ? INVISIBILITY_MOD : 0;

    const bool poisonous =
        m_opcode == OPCODE_POISON || (m_opcode == OPCODE_PORTRAIT_ICON && m_param2 == PORTRAIT_ICON_POISONED);
    if (poisonous && creature->m_mirrorImageCount != 0) return false;

    if (!(m_resistFlags & RESIST_IGNORE_MAGIC_RESISTANCE) && (m_resistFlags & RESIST_DISPELLABLE) &&
        stats.GetAtOffset(CDerivedStats::OFFSET_RESISTMAGIC) > (rolls.magicResistance & ROLL_MASK)) {
        if (!(rolls.magicResistance & CSaveRolls::REPORTED)) {
            ReportSuccess(*creature, STRREF_RESISTED, rolls.magicResistance & ROLL_MASK);
            rolls.magicResistance |= CSaveRolls::REPORTED;
        }
        return false;
    }

    if (!(m_saveType & SAVE_TYPE_MASK)) {
        if (!(m_resistFlags & RESIST_AREA_DELIVERY) || !EvadesAreaEffects(*creature)) return true;
        m_saveType >>= SAVE_EVASION_SHIFT;
        if (!(m_saveType & SAVE_TYPE_MASK)) return true;
    }

    const int32_t bonus = SaveBonus(*this, *creature, stats);
    int32_t target = NO_SAVE_TARGET;
    int32_t total = 0;
    bool saved = false;
    uint32_t text = STRREF_SAVED_DEATH;
    for (const SaveKind& kind : SAVES) {
        const int32_t value = stats.GetAtOffset(kind.stat);
        if (!(m_saveType & kind.bit) || value >= target) continue;
        uint8_t& roll = rolls.*kind.roll;
        target = value + invisibility;
        total = (roll & ROLL_MASK) + bonus;
        text = kind.text;
        if (!(roll & CSaveRolls::REPORTED) && total >= target) {
            saved = true;
            for (const SaveKind& other : SAVES) rolls.*other.roll &= ROLL_MASK;
            roll |= CSaveRolls::REPORTED;
        }
    }

    if (total < target) return true;
    if (saved && !stats.HasState(STATE_DEAD)) ReportSuccess(*creature, text, total);
    return false;
}

// ---- Landing

void CGameEffect::OnAdd(CGameSprite* creature) {
    if (!(m_sourceFlags & SOURCE_FLAG_HOSTILE)) {
        OnAddSpecific(creature);
        return;
    }

    const CZorGame& game = Game();
    CGameObject* source = FindObject(m_sourceId);
    const bool fromOther = m_sourceId != NO_OBJECT && m_sourceId != creature->GetId();

    const bool musicFromHere = !IsCampaignMode() || ObjectAs<CGameSprite>(source);
    if (musicFromHere && creature->GetArea() &&
        (game.IsPartyMember(creature->GetId()) || (fromOther && game.IsPartyMember(m_sourceId)))) {
        creature->GetArea()->PlaySong(CGameArea::SONG_BATTLE, SONG_TRANSITION_FADE, true);
    }

    // A source that is gone can set off no triggers, but what the effect sets up on landing it still needs.
    if (fromOther && source) {
        const CAIObjectType& attacker = source->GetAIType();
        PostMessage(CMessageSetTrigger(CAITrigger(CAITrigger::HITBY, attacker, 0), m_sourceId, creature->GetId()));
        PostMessage(CMessageSetTrigger(CAITrigger(CAITrigger::ATTACKEDBY, attacker, 0), m_sourceId, creature->GetId()));
        if (attacker.IsGood() && (creature->m_talk.inDialog || creature->m_talk.dialogState != 0)) {
            PostMessage(CMessageCheckForForcedDialogEnd(false, m_sourceId, creature->GetId()));
        }
    }
    OnAddSpecific(creature);
}

void CGameEffect::DisplayString(CGameSprite* creature) {
    if (IsCampaignMode() || !(Options().m_nEffectTextLevel & TEXT_EFFECTS)) return;
    const C2DArray& table = Rules().Table(CRuleTables::EFFECT_TEXT);
    const int32_t strref = table.GetAtLong(CRuleTables::STRREF_STR, FormatString("%d", m_opcode).View());
    if (strref == -1) return;
    const LineStyle style{.nameColor = MajorColor(*creature), .textColor = FEEDBACK_COLOR};
    CMessageDisplayTextRef message(creature->GetNameRef(), static_cast<uint32_t>(strref), style, creature->GetId(),
                                   creature->GetId());
    message.m_floatMode = CMessageDisplayTextRef::LOG_AND_FLOAT;
    PostMessage(std::move(message));
}
