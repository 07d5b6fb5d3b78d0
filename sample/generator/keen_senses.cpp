// Draughts in the conjurer's barrel that sharpen the senses and steady the mind, and the wand they are tried against:
// - the hunter's draught: for a minute its drinker tracks like a ranger, sees two thirds as far again, swings his
//   weapon three ticks the sooner and throws wild magic four the higher;
// - the draught of the lifted veil: whatever plain invisibility hides its drinker falls away, unless something hides
//   him from being found out;
// - the draught of the steady mind: for a minute its drinker shrugs off the magic of evocation, forty the better at
//   every saving throw against it;
// - the hale draught: for a minute its drinker has ten hit points more, and as many more at most;
// - the wand of doubt, whose bolt, of evocation, hurts whom it strikes for three hit points unless he saves against
//   spells, twenty the worse.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"

namespace {

// The texts are "keen_senses.NAME" and "keen_senses.NAME_about".
constexpr std::string_view TOPIC = "keen_senses";

using Ability = Item_ability_st;
using Effect = CGameEffectBase;

constexpr uint32_t MOSS = Rgb(90, 130, 70);
constexpr uint32_t AMBER = Rgb(220, 160, 60);
constexpr uint32_t MIST = Rgb(200, 210, 230);
constexpr uint32_t SLATE = Rgb(90, 100, 130);
constexpr uint32_t ASH = Rgb(120, 110, 100);
constexpr uint32_t DOUBT = Rgb(170, 120, 200);

constexpr int32_t BY_INCREMENT = 0;
constexpr int32_t BY_SETTING = 1;
constexpr int32_t SENSES_SECONDS = 60;

// What the hunter's draught sets or adds.
constexpr int32_t TRACKING = 90;       // the skill, out of 255
constexpr int32_t FARTHER_SIGHT = 10;  // search-map cells beyond the usual 14
constexpr int32_t QUICKER_SWING = 3;   // ticks taken off a weapon's speed
constexpr int32_t WILDER_SURGE = 4;    // added to a wild surge's roll

constexpr int32_t HALE = 10;  // hit points, added to the current and the most

constexpr uint8_t EVOCATION = 6;  // of the schools of magic, by their numbers in the rules
constexpr int32_t STEADY_MIND = 40;

constexpr uint16_t DOUBT_CHARGES = 10;
constexpr int32_t DOUBT_HARM = 3;
constexpr int32_t DOUBT_SAVE_PENALTY = -20;

Item_effect_st ForAMinute(Opcode opcode, int32_t amount, int32_t mode, int32_t special = 0) {
    Item_effect_st effect = EffectForAWhile(ON_SELF, opcode, amount, mode, SENSES_SECONDS);
    effect.special = special;
    return effect;
}

void AddWandOfDoubt(Sample& sample) {
    const Ability ability = HarmfulWandBolt(DOUBT_CHARGES);
    const Item_effect_st bolt{.opcode = OPCODE_DAMAGE,
                              .targetType = ON_TARGET,
                              .power = 1,
                              .param1 = DOUBT_HARM,
                              .timing = Effect::EFFECTTYPE_PERMANENT,
                              .saveType = Effect::SAVE_SPELL,
                              .saveBonus = DOUBT_SAVE_PENALTY};
    AddItem(sample, TOPIC, "efdoub", Icon().Line({6, 26}, {24, 8}, 3, ASH).Ellipse({24, 8}, {4, 4}, DOUBT),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 100, .weight = 1}, {{ability, {bolt}}});
}

}  // namespace

SAMPLE_TOPIC(KeenSenses) {
    AddPotion(sample, TOPIC, "efhunt", Flask(MOSS).Ellipse({16, 20}, {4, 2}, AMBER), 120,
              {ForAMinute(OPCODE_SKILL_TRACKING, TRACKING, BY_SETTING),
               ForAMinute(OPCODE_VISUAL_RANGE, FARTHER_SIGHT, BY_INCREMENT),
               ForAMinute(OPCODE_PHYSICAL_SPEED, QUICKER_SWING, BY_INCREMENT),
               ForAMinute(OPCODE_SURGE_MOD, WILDER_SURGE, BY_INCREMENT)});
    AddPotion(sample, TOPIC, "efshow", Flask(MIST).Ellipse({16, 20}, {5, 2}, SLATE), 40,
              {{.opcode = OPCODE_DISPEL_INVISIBLE, .targetType = ON_SELF, .timing = Effect::EFFECTTYPE_PERMANENT}});
    AddPotion(sample, TOPIC, "efmind", Flask(SLATE).Ellipse({16, 20}, {3, 3}, MIST), 150,
              {ForAMinute(OPCODE_SAVE_VS_SCHOOL_MOD, STEADY_MIND, BY_INCREMENT, EVOCATION)});
    AddPotion(sample, TOPIC, "efhale", Flask(AMBER).Ellipse({16, 20}, {4, 4}, MOSS), 60,
              {ForAMinute(OPCODE_HIT_POINTS, HALE, BY_INCREMENT)});
    AddWandOfDoubt(sample);
}
