// Draughts in the conjurer's barrel that draw a ring about the whole party, wherever each member stands, against one
// kind of creature:
// - the draught of the ring against beasts: for five minutes a beast's blows at any of them are the worse by two, and
//   so are the saving throws of a beast's magic;
// - the draught of the ring against men: for five minutes no man, nor anything else of the general kind of persons,
//   picks any of them out as a foe.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "circles.NAME" and "circles.NAME_about".
constexpr std::string_view TOPIC = "circles";

using Effect = CGameEffectBase;

constexpr uint32_t MOSS = Rgb(110, 150, 80);
constexpr uint32_t CHALK = Rgb(240, 236, 224);
constexpr uint32_t RUST = Rgb(170, 90, 50);

constexpr uint8_t ON_THE_PARTY = Effect::TARGET_PARTY;
// The kind of creature that the ring keeps off, by its general identifier.
constexpr int32_t GENERAL_KIND = 3;
constexpr int32_t PERSONS = 1;
constexpr int32_t BEASTS = 2;
constexpr int32_t RING_SECONDS = 300;

Item_effect_st Ring(uint16_t opcode, int32_t kind) {
    return EffectForAWhile(ON_THE_PARTY, opcode, kind, GENERAL_KIND, RING_SECONDS);
}

}  // namespace

SAMPLE_TOPIC(Circles) {
    AddPotion(sample, TOPIC, "potcirc", Flask(MOSS).Ellipse({16, 20}, {5, 3}, CHALK).Ellipse({16, 20}, {3, 1}, MOSS),
              110, {Ring(OPCODE_PROTECTION_CIRCLE, BEASTS)});
    AddPotion(sample, TOPIC, "potkeep", Flask(RUST).Ellipse({16, 20}, {5, 3}, CHALK).Ellipse({16, 20}, {3, 1}, RUST),
              140, {Ring(OPCODE_PROTECTION_FROM_CREATURE, PERSONS)});
}
