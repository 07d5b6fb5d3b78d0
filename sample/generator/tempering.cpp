// Draughts in the conjurer's barrel that temper their drinker for half a minute:
// - the draught of the steady hand: two the better to hit, three more harm with each blow, and each saving throw the
//   better, by one against death to five against spells;
// - the draught of the hardy hide: resistances to acid, magic cold, the blades, the clubs, the points, the missiles,
//   magic and poison, each its own amount;
// - the draught of the light fingers: the thief's skills and his lore the better, each its own amount.
#include <span>
#include <vector>

#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "tempering.NAME" and "tempering.NAME_about".
constexpr std::string_view TOPIC = "tempering";

constexpr uint32_t STEEL = Rgb(170, 180, 196);
constexpr uint32_t OAK = Rgb(150, 104, 60);
constexpr uint32_t HIDE = Rgb(160, 120, 80);
constexpr uint32_t DUSK = Rgb(80, 70, 120);
constexpr uint32_t SILVER = Rgb(220, 224, 232);

constexpr int32_t TEMPERED_SECONDS = 30;
constexpr int32_t TO_HIT = 2, HARM = 3;

constexpr StatChange STEADY_HAND[] = {
    {OPCODE_THAC0, TO_HIT},   {OPCODE_DAMAGE_MOD, HARM},  {OPCODE_SAVE_VS_DEATH, 1}, {OPCODE_SAVE_VS_WANDS, 2},
    {OPCODE_SAVE_VS_POLY, 3}, {OPCODE_SAVE_VS_BREATH, 4}, {OPCODE_SAVE_VS_SPELL, 5},
};

// Magic resistance is set where the others are added to.
constexpr StatChange HARDY_HIDE[] = {
    {OPCODE_RESIST_ACID, 15},         {OPCODE_RESIST_MAGIC_COLD, 20},    {OPCODE_RESIST_SLASHING, 25},
    {OPCODE_RESIST_CRUSHING, 30},     {OPCODE_RESIST_PIERCING, 35},      {OPCODE_RESIST_MISSILE, 40},
    {OPCODE_RESISTANCE_TO_MAGIC, 45}, {OPCODE_RESISTANCE_TO_POISON, 50},
};

constexpr StatChange LIGHT_FINGERS[] = {
    {OPCODE_SKILL_STEALTH, 10},   {OPCODE_SKILL_LOCK_PICKING, 15},
    {OPCODE_SKILL_TRAPS, 20},     {OPCODE_SKILL_PICK_POCKET, 25},
    {OPCODE_HIDE_IN_SHADOWS, 30}, {OPCODE_DETECT_ILLUSION, 35},
    {OPCODE_SET_TRAP, 5},         {OPCODE_LORE, 40},
};

}  // namespace

SAMPLE_TOPIC(Tempering) {
    AddPotion(sample, TOPIC, "potstdy", Flask(STEEL).Line({12, 22}, {20, 18}, 2, OAK), 90,
              ForAWhile(STEADY_HAND, TEMPERED_SECONDS));
    AddPotion(sample, TOPIC, "pothard", Flask(HIDE).Rect({13, 17, 19, 24}, OAK), 90,
              ForAWhile(HARDY_HIDE, TEMPERED_SECONDS));
    AddPotion(sample, TOPIC, "potfngr",
              Flask(DUSK).Line({13, 24}, {16, 16}, 1, SILVER).Line({16, 16}, {19, 24}, 1, SILVER), 90,
              ForAWhile(LIGHT_FINGERS, TEMPERED_SECONDS));
}
