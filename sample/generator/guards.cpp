// The wand of nettles in the conjurer's barrel, and the draughts that guard against it. Each bolt of the wand stings
// whoever it strikes for a point, marks his portrait for a few seconds and has the log say that he was stung; it is
// magic of the first circle, of evocation and of the kind that harms, and it flies as a wand's bolt. Each draught
// turns one of those against it:
// - the shunned bolt: the wand's bolts pass its drinker by;
// - the rebounding bolt: they fly back at whoever sent them;
// - the low ward and the low mirror: magic of the first circle passes him by, or flies back;
// - the plain ward and the plain mirror: the kind of magic that harms passes him by, or flies back;
// - the ward against evocation: that school's magic passes him by;
// - the turned sting: the sting flies back, while the mark stays on him;
// - the unmarked: the sting hurts him, but no mark, no word and no sparkle comes of it;
// - the nettle-proof: a person who drinks it is proof against the wand by its name;
// - the six wards: one bolt each flies back by its circle, its school and its kind, and is then caught by each
//   of the three again, until all six are spent and the seventh bolt stings him.
#include <vector>

#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"

namespace {

// The texts are "guards.NAME" and "guards.NAME_about".
constexpr std::string_view TOPIC = "guards";

using Ability = Item_ability_st;
using Effect = CGameEffectBase;

constexpr uint32_t HAZEL = Rgb(140, 100, 60);
constexpr uint32_t NETTLE = Rgb(70, 150, 60);
constexpr uint32_t PALE = Rgb(236, 240, 230);
constexpr uint32_t SHADE = Rgb(60, 70, 110);

// What the wand's bolt is, as the guards know it.
constexpr uint16_t WAND_BOLT = 3;                  // the projectile's number on the ability
constexpr int32_t WAND_BOLT_TYPE = WAND_BOLT - 1;  // and its type, as the guards name it
constexpr uint8_t FIRST_CIRCLE = 1;
constexpr uint8_t EVOCATION = 6;
constexpr uint8_t HARMFUL = 10;  // the secondary type of magic that deals harm
constexpr uint16_t NETTLE_CHARGES = 20;
constexpr int32_t STING = 1;              // hit points
constexpr int32_t STING_MARK_ICON = 102;  // of the portrait's marks
constexpr int32_t MARK_SECONDS = 4;
constexpr const char* STING_SPARKLE = "SPWELL";

constexpr int32_t GUARD_SECONDS = 10;
constexpr int32_t SIX_WARDS_SECONDS = 120;
constexpr int32_t ONE_BOLT = 1;  // each of the six wards is spent by one bolt of the first circle

// Of the protection table: the row that asks for a general kind, and the kind of the people.
constexpr int32_t OF_THAT_GENERAL = 0;
constexpr int32_t PEOPLE = 1;

Item_effect_st Guard(Opcode opcode, int32_t param1, int32_t param2, int32_t seconds = GUARD_SECONDS,
                     const char* resource = "") {
    return EffectForAWhile(ON_SELF, opcode, param1, param2, seconds, resource);
}

void AddNettleWand(Sample& sample) {
    const Ability ability = HarmfulWandBolt(NETTLE_CHARGES);
    const auto onTarget = [](Item_effect_st effect) {
        effect.targetType = ON_TARGET;
        effect.power = FIRST_CIRCLE;
        return effect;
    };
    const std::vector<Item_effect_st> bolt = {
        onTarget({.opcode = OPCODE_DAMAGE, .param1 = STING, .timing = Effect::EFFECTTYPE_PERMANENT}),
        onTarget({.opcode = OPCODE_PORTRAIT_ICON,
                  .param2 = STING_MARK_ICON,
                  .timing = Effect::EFFECTTYPE_TIME,
                  .duration = MARK_SECONDS}),
        onTarget({.opcode = OPCODE_DISPLAY_STRING,
                  .param1 = static_cast<int32_t>(sample.StrRef("guards.stung")),
                  .timing = Effect::EFFECTTYPE_PERMANENT}),
        onTarget({.opcode = OPCODE_VISUAL_EFFECT, .timing = Effect::EFFECTTYPE_PERMANENT, .resource = STING_SPARKLE}),
    };
    AddItem(sample, TOPIC, "grdwand",
            Icon().Line({6, 26}, {24, 8}, 3, HAZEL).Ellipse({24, 8}, {4, 3}, NETTLE).Ellipse({21, 6}, {2, 2}, NETTLE),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 120, .weight = 1}, {{ability, bolt}});
}

// A flask of the guards' shade with a mark of its own.
Canvas GuardFlask(uint32_t mark, int rings) {
    Canvas flask = Flask(SHADE);
    for (int ring = 0; ring < rings; ++ring)
        flask.Ellipse({16, 20}, {2 + 2 * ring, 2 + 2 * ring}, ring % 2 ? SHADE : mark);
    return flask;
}

}  // namespace

SAMPLE_TOPIC(Guards) {
    AddNettleWand(sample);
    const struct {
        const char* name;
        uint32_t mark;
        int rings;
        std::vector<Item_effect_st> effects;
    } draughts[] = {
        {"potshun", PALE, 1, {Guard(OPCODE_IMMUNITY_TO_PROJECTILE, 0, WAND_BOLT_TYPE)}},
        {"potrbnd", PALE, 2, {Guard(OPCODE_BOUNCE_PROJECTILE, 0, WAND_BOLT_TYPE)}},
        {"potlowi", NETTLE, 1, {Guard(OPCODE_IMMUNITY_TO_SPELL_LEVEL, FIRST_CIRCLE, 0)}},
        {"potlowb", NETTLE, 2, {Guard(OPCODE_BOUNCE_LEVEL, FIRST_CIRCLE, 0)}},
        {"potplni", HAZEL, 1, {Guard(OPCODE_IMMUNITY_SECONDARY_TYPE, 0, HARMFUL)}},
        {"potplnb", HAZEL, 2, {Guard(OPCODE_BOUNCE_SECONDARY_TYPE, 0, HARMFUL)}},
        {"potevoc", HAZEL, 3, {Guard(OPCODE_IMMUNITY_SCHOOL, 0, EVOCATION)}},
        {"potstng", NETTLE, 3, {Guard(OPCODE_BOUNCE_EFFECT, 0, OPCODE_DAMAGE)}},
        {"potunmk",
         PALE,
         3,
         {Guard(OPCODE_IMMUNITY_TO_PORTRAIT_ICON, 0, STING_MARK_ICON),
          Guard(OPCODE_IMMUNITY_TO_DISPLAY_STRING, static_cast<int32_t>(sample.StrRef("guards.stung")), 0),
          Guard(OPCODE_IMMUNITY_TO_VISUAL_EFFECT, 0, 0, GUARD_SECONDS, STING_SPARKLE)}},
        {"potnetl", NETTLE, 4, {Guard(OPCODE_IMMUNITY_SPELL_DVL, PEOPLE, OF_THAT_GENERAL, GUARD_SECONDS, "GRDWAND")}},
        // In the order in which a bolt meets them: the three that turn it back first, then the three that catch it.
        {"potwrds",
         PALE,
         4,
         {Guard(OPCODE_BOUNCE_LEVEL_DECREMENT, ONE_BOLT, FIRST_CIRCLE, SIX_WARDS_SECONDS),
          Guard(OPCODE_BOUNCE_SCHOOL_DECREMENT, ONE_BOLT, EVOCATION, SIX_WARDS_SECONDS),
          Guard(OPCODE_BOUNCE_SECONDARY_TYPE_DECREMENT, ONE_BOLT, HARMFUL, SIX_WARDS_SECONDS),
          Guard(OPCODE_IMMUNITY_LEVEL_DECREMENT, ONE_BOLT, FIRST_CIRCLE, SIX_WARDS_SECONDS),
          Guard(OPCODE_IMMUNITY_SCHOOL_DECREMENT, ONE_BOLT, EVOCATION, SIX_WARDS_SECONDS),
          Guard(OPCODE_IMMUNITY_SECONDARY_TYPE_DECREMENT, ONE_BOLT, HARMFUL, SIX_WARDS_SECONDS)}},
    };
    for (const auto& draught : draughts) {
        AddPotion(sample, TOPIC, draught.name, GuardFlask(draught.mark, draught.rings), 60, draught.effects);
    }
}
