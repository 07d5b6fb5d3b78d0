// Two draughts in the conjurer's barrel that make their drinker's weapons, in whichever hand, strike for two minutes
// as if they were enchanted, but only against one kind of foe, so that what only magic harms is harmed by them if it
// is of that kind:
// - the bane of the dead, against the undead, such as the barrow wight;
// - the bane of beasts, against the beasts, which leaves the wight unharmed as before.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "banes.NAME" and "banes.NAME_about".
constexpr std::string_view TOPIC = "banes";

using Effect = CGameEffectBase;

constexpr uint32_t BONE = Rgb(226, 220, 196);
constexpr uint32_t GRAVE = Rgb(70, 80, 70);
constexpr uint32_t FUR = Rgb(150, 110, 70);

// Of the kinds a bane picks its foes by, the general kind; and two of those, by their numbers in the rules.
constexpr int32_t BY_GENERAL_KIND = 3;
constexpr int32_t BEASTS = 2;
constexpr int32_t UNDEAD = 4;
constexpr int32_t ENCHANTED = 1;
constexpr int32_t BANE_SECONDS = 120;

Item_effect_st BaneOf(int32_t kind) {
    Item_effect_st effect =
        EffectForAWhile(ON_SELF, OPCODE_SELECTIVE_ENCHANTMENT_BONUS, kind, BY_GENERAL_KIND, BANE_SECONDS);
    effect.timing |= Effect::ITEM_EFFECTTYPE_DISPELLABLE;
    effect.special = ENCHANTED;
    return effect;
}

}  // namespace

SAMPLE_TOPIC(Banes) {
    // The hand is chosen by the effect's third parameter, which an item's record has no room for: unset, it is the
    // slot of the item the effect came from, and a draught's is none, so both hands are meant.
    AddPotion(sample, TOPIC, "efbane", Flask(GRAVE).Ellipse({16, 20}, {3, 4}, BONE), 140, {BaneOf(UNDEAD)});
    AddPotion(sample, TOPIC, "efbest", Flask(FUR).Ellipse({16, 20}, {4, 3}, BONE), 90, {BaneOf(BEASTS)});
}
