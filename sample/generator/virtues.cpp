// Draughts and scrolls in the conjurer's barrel that change what a creature is rather than what it looks like:
// - the draught of many virtues, which for five minutes sharpens its drinker's wits, toughens him a little, lends him
//   charm and a skin that magic's harm slides off, deepens his backstab, and aids him twice over, though an aid counts
//   once however often it is given, all of which a dispel may take off again;
// - the draught of the plain face, which takes from its drinker whatever changes his charisma, and nothing else;
// - the scroll of dispelling, read by its reader at himself, which takes off all of that;
// - the scroll of holding, which roots whom it is read at to the spot for half a minute;
// - the scroll of the last word, which kills outright one who has fewer than sixty hit points;
// - the scroll of the stunning word, which stuns one who has fewer than ninety hit points, the longer the weaker he
//   is;
// - the scroll of unmaking, which turns whom it is read at to dust.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/effects/opcodes/creature_filter.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "virtues.NAME" and "virtues.NAME_about".
constexpr std::string_view TOPIC = "virtues";

using Ability = Item_ability_st;
using Effect = CGameEffectBase;

constexpr uint32_t AMBER = Rgb(214, 150, 40);
constexpr uint32_t VIOLET = Rgb(120, 70, 170);
constexpr uint32_t IVORY = Rgb(246, 238, 214);
constexpr uint32_t RUST = Rgb(150, 60, 30);
constexpr uint32_t SABLE = Rgb(40, 34, 44);

constexpr int32_t INCREMENT = 0;
constexpr int32_t VIRTUE_SECONDS = 300;
constexpr int32_t WITS = 2;
constexpr int32_t TOUGHNESS = 1;
constexpr int32_t CHARM = 3;
constexpr int32_t MAGIC_RESISTANCE = 20;  // percent of magic's harm
constexpr int32_t DEEPER_BACKSTAB = 1;    // to the multiplier
constexpr int32_t AID = 1;                // to hit, to harm and to the saves, and eight hit points for each

// Every effect of the opcode, whatever its own way.
constexpr int32_t ANY_WAY = -1;
// Of a dispel: all that may be dispelled, whatever the caster's level, and weapons made by magic kept.
constexpr int32_t DISPEL_ALL_KEEPING_WEAPONS = 0x00010000;

constexpr int32_t HOLD_SECONDS = 30;
constexpr uint16_t READING_RANGE = 20;

Item_effect_st Virtue(uint16_t opcode, int32_t amount) {
    Item_effect_st effect = EffectForAWhile(ON_SELF, opcode, amount, INCREMENT, VIRTUE_SECONDS);
    effect.timing |= Effect::ITEM_EFFECTTYPE_DISPELLABLE;
    return effect;
}

// Read at a creature nearby, whatever it is: a field of its object type that every creature has, and no value wanted.
void AddScrollAtACreature(Sample& sample, const char* name, uint32_t mark, Item_effect_st effect) {
    effect.targetType = ON_TARGET;
    effect.param1 = 0;
    effect.param2 = FILTER_GENERAL;
    AddItem(sample, TOPIC, name, RolledScroll().Ellipse({16, 16}, {5, 5}, mark).Ellipse({16, 16}, {2, 2}, IVORY),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 250, .maxStack = 5, .weight = 1},
            {MagicalUse(ITEM_TARGET_CREATURE, READING_RANGE, 1, 1, Ability::DEPLETED_VANISHES, effect)});
}

}  // namespace

SAMPLE_TOPIC(Virtues) {
    AddPotion(sample, TOPIC, "potvirt", Flask(AMBER).Ellipse({16, 21}, {4, 3}, VIOLET).Ellipse({15, 20}, {1, 1}, IVORY),
              180,
              {Virtue(OPCODE_INT, WITS), Virtue(OPCODE_CON, TOUGHNESS), Virtue(OPCODE_CHR, CHARM),
               Virtue(OPCODE_RESIST_MAGIC, MAGIC_RESISTANCE), Virtue(OPCODE_BACKSTAB_MOD, DEEPER_BACKSTAB),
               Virtue(OPCODE_NON_CUMULATIVE_AID, AID), Virtue(OPCODE_NON_CUMULATIVE_AID, AID)});
    AddPotion(sample, TOPIC, "potplai", Flask(IVORY).Ellipse({16, 21}, {3, 2}, SABLE), 40,
              {{.opcode = OPCODE_REMOVE_ALL_OF_TYPE,
                .targetType = ON_SELF,
                .param1 = ANY_WAY,
                .param2 = OPCODE_CHR,
                .timing = Effect::EFFECTTYPE_PERMANENT}});
    AddItem(sample, TOPIC, "scdispl",
            RolledScroll().Line({10, 12}, {22, 20}, 2, VIOLET).Line({10, 20}, {22, 12}, 2, VIOLET),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 200, .maxStack = 5, .weight = 1},
            {MagicalUse(ITEM_TARGET_USER, 0, 1, 1, Ability::DEPLETED_VANISHES,
                        EffectAtOnce(ON_SELF, OPCODE_DISPEL_EFFECTS, 0, DISPEL_ALL_KEEPING_WEAPONS))});
    AddScrollAtACreature(
        sample, "scholdc", RUST,
        {.opcode = OPCODE_HOLD_CREATURE_SPELL, .timing = Effect::EFFECTTYPE_TIME, .duration = HOLD_SECONDS});
    AddScrollAtACreature(sample, "sclastw", SABLE,
                         {.opcode = OPCODE_POWER_WORD_KILL, .timing = Effect::EFFECTTYPE_PERMANENT});
    AddScrollAtACreature(sample, "scstunw", AMBER,
                         {.opcode = OPCODE_POWER_WORD_STUN, .timing = Effect::EFFECTTYPE_PERMANENT});
    AddScrollAtACreature(sample, "scunmak", IVORY,
                         {.opcode = OPCODE_DISINTEGRATE, .timing = Effect::EFFECTTYPE_PERMANENT});
}
