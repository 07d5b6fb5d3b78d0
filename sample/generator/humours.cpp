// Draughts in the conjurer's barrel that sway their drinker's humours, each throwing switches that other parts of the
// game read:
// - the draught of the brief stupor holds its drinker fast and makes his feet leaden for a minute; but the stupor
//   lifts after ten seconds, and his feet are light again after thirty;
// - the draught of phlegm keeps him back for half a minute: from his spells, from jumps, from the dialogue's pause,
//   from a selection circle, from a bump, from berserking, from the drop below ten hit points, and the like;
// - the draught of thick blood wards him for a minute from backstabs, turning, tracking, the stopped hour,
//   sequestering, a lasting death and death by draining, and lets him use any item and assassinate; it also keeps him
//   from calling anything up (and for its first five seconds from acting and heeding his scripts at all), hides him
//   from sight and marks two states of his own.
// Both of the last carry, ahead of their switches, the marks that do nothing of themselves and that other code looks
// for on a creature: the draught's switches that follow them must take hold all the same.
#include <span>
#include <vector>

#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "humours.NAME" and "humours.NAME_about".
constexpr std::string_view TOPIC = "humours";

using Effect = CGameEffectBase;

constexpr uint32_t LEAD = Rgb(110, 116, 128);
constexpr uint32_t PHLEGM = Rgb(200, 214, 170);
constexpr uint32_t BLOOD = Rgb(140, 20, 30);
constexpr uint32_t INK = Rgb(30, 30, 40);
constexpr uint32_t PALE = Rgb(230, 230, 240);

// The stupor: the hold and the leaden feet last a minute, and what lifts each fires after its delay.
constexpr int32_t STUPOR_SECONDS = 60;
constexpr int32_t STUPOR_LIFTS = 10;
constexpr int32_t FEET_LIGHTEN = 30;
constexpr int32_t ALWAYS = 0;       // of the hold's filters: whoever drinks it
constexpr int32_t SET_PACE = 1;     // of the movement rate's modes
constexpr int32_t LEADEN_PACE = 4;  // under half a man's

constexpr int32_t PHLEGM_SECONDS = 30;
constexpr int32_t BLOOD_SECONDS = 60;
constexpr int32_t ON = 1;
constexpr int32_t LEAST_HIT_POINTS = 10;
constexpr int32_t MUTTERS = 30;  // the odds, one in so many, of his idle remarks as he stands about
// For its first seconds the ban on calling anything up also silences his scripts and stills his actions.
constexpr int32_t ALSO_THE_ACTION = 1;
constexpr int32_t SILENCED_SECONDS = 5;
// The fourth scripting state, and what it holds.
constexpr int32_t FOURTH_SCRIPTING_STATE = 3;
constexpr int32_t SCRIPTED = 7;
constexpr int32_t A_SPELL_STATE = 1;  // of the spell-state switch's two kinds, by its special field
constexpr int32_t OWN_SPELL_STATE = 100;

Item_effect_st Timed(Opcode opcode, int32_t seconds, int32_t param1 = 0, int32_t param2 = 0) {
    return EffectForAWhile(ON_SELF, opcode, param1, param2, seconds);
}

Item_effect_st After(Opcode opcode, int32_t seconds) {
    return OnTheDrinker(
        {.opcode = opcode, .timing = static_cast<uint16_t>(Effect::EFFECTTYPE_DELAYPERMANENT), .duration = seconds});
}

// One switch of a draught: what it throws, and the two values it is given.
struct Switch {
    Opcode opcode;
    int32_t param1 = 0;
    int32_t param2 = 0;
};

// The marks that change nothing of themselves; the identification among them is done at once.
constexpr Switch MARKS[] = {
    {OPCODE_EQUIP_WEAPON},
    {OPCODE_SHOW_CREATURES},
    {OPCODE_VISUAL_ANIMATION_EFFECT},
    {OPCODE_EVADE_AREA_OF_EFFECT},
    {OPCODE_IGNORE_REPUTATION_BREAK},
    {OPCODE_HIGH_LEVEL_ABILITY},
    {OPCODE_FIST_OF_IRON},
    {OPCODE_IDENTIFY},
};

constexpr Switch PHLEGM_SWITCHES[] = {
    {OPCODE_DITHER},
    {OPCODE_PAUSE_CASTER},
    {OPCODE_SET_DO_NOT_JUMP, 0, ON},
    {OPCODE_AURA_CLEANSING, 0, ON},
    {OPCODE_IGNORE_DIALOG_PAUSE, 0, ON},
    {OPCODE_MIN_HIT_POINTS, LEAST_HIT_POINTS},
    {OPCODE_CHECK_FOR_BERSERK, 0, ON},
    {OPCODE_DISABLE_CIRCLE},
    {OPCODE_PREVENT_AI_SLOW_DOWN, 0, ON},
    {OPCODE_EXISTENCE_DELAY_OVERRIDE, MUTTERS},
    {OPCODE_NPC_BUMP, 0, ON},
    {OPCODE_EXPLORE},
};

constexpr Switch BLOOD_SWITCHES[] = {
    {OPCODE_PREVENT_SPELL_PROTECTION_EFFECTS, 0, ON},
    {OPCODE_IMMUNITY_TO_BACKSTAB, 0, ON},
    {OPCODE_NO_PERMANENT_DEATH, 0, ON},
    {OPCODE_IMMUNITY_TO_TURN_UNDEAD, 0, ON},
    {OPCODE_USE_ANY_ITEM, 0, ON},
    {OPCODE_ASSASSINATION, 0, ON},
    {OPCODE_IMMUNE_TO_TRACKING, 0, ON},
    {OPCODE_IMMUNITY_TO_TIME_STOP, 0, ON},
    {OPCODE_IMMUNITY_TO_SEQUESTER, 0, ON},
    {OPCODE_IGNORE_DRAIN_DEATH, 0, ON},
    {OPCODE_DO_NOT_DRAW, 0, ON},
    {OPCODE_SUMMON_DISABLE},
    {OPCODE_SCRIPTING_STATE, SCRIPTED, FOURTH_SCRIPTING_STATE},
};

// The marks first, then the draught's own switches, all for as long as the draught lasts.
std::vector<Item_effect_st> MarkedSwitches(std::span<const Switch> switches, int32_t seconds) {
    std::vector<Item_effect_st> effects;
    for (const auto& rows : {std::span<const Switch>(MARKS), switches}) {
        for (const auto& [opcode, param1, param2] : rows) effects.push_back(Timed(opcode, seconds, param1, param2));
    }
    return effects;
}

std::vector<Item_effect_st> ThickBlood() {
    std::vector<Item_effect_st> effects = MarkedSwitches(BLOOD_SWITCHES, BLOOD_SECONDS);
    Item_effect_st state = Timed(OPCODE_SET_SPELL_STATE, BLOOD_SECONDS, 0, OWN_SPELL_STATE);
    state.special = A_SPELL_STATE;
    effects.push_back(state);
    // His backstabs would cast the mage's first spell as well, were he to strike one while it lasted.
    Item_effect_st backstab = Timed(OPCODE_BACKSTAB_SPELL, BLOOD_SECONDS);
    backstab.resource = "SPWI101";
    effects.push_back(backstab);
    effects.push_back(Timed(OPCODE_SUMMON_DISABLE, SILENCED_SECONDS, 0, ALSO_THE_ACTION));
    return effects;
}

}  // namespace

SAMPLE_TOPIC(Humours) {
    AddPotion(sample, TOPIC, "potstup", Flask(LEAD).Rect({13, 18, 19, 23}, INK), 40,
              {Timed(OPCODE_HOLD_CREATURE, STUPOR_SECONDS, 0, ALWAYS),
               Timed(OPCODE_MOVEMENT_RATE, STUPOR_SECONDS, LEADEN_PACE, SET_PACE),
               After(OPCODE_REMOVE_HOLD, STUPOR_LIFTS), After(OPCODE_RESTORE_MOVEMENT_RATE, FEET_LIGHTEN)});
    AddPotion(sample, TOPIC, "potphlg", Flask(PHLEGM).Ellipse({16, 21}, {4, 2}, PALE), 60,
              MarkedSwitches(PHLEGM_SWITCHES, PHLEGM_SECONDS));
    AddPotion(sample, TOPIC, "potsang", Flask(BLOOD).Ellipse({16, 20}, {3, 4}, INK), 120, ThickBlood());
}
