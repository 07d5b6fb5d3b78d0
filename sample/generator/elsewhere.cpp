// Scrolls in the conjurer's barrel that put someone elsewhere, or out of the world for a while:
// - the scroll of the sleeping word, read at someone nearby, sends him to sleep for half a minute if he has fewer than
//   twenty hit points, and a stronger one does not hear it;
// - the scroll of the maze, read at someone nearby, shuts him in a maze of nowhere for six seconds, out of sight and
//   out of reach, and lets him out where he stood;
// - the scroll of imprisonment, read at someone nearby, shuts him away for good: it is mourned as a death, and whoever
//   of the party it takes leaves the party;
// - the scroll of freedom, read at a spot of the ground, lets out everyone of the area who was shut away; one of the
//   party whom imprisonment took stands in the world again, though no longer of the party;
// - the scroll of changing places, read at someone nearby, puts its reader where he stands and him where the reader
//   stood;
// - the scroll of the friend's side, read at someone nearby, puts its reader beside him;
// - the scroll of the blind step, read at a spot of the ground, carries its reader to somewhere within a few steps of
//   it;
// - the draught of the far eye opens the area's map for its drinker to pick a spot, fog or no fog, and for twenty
//   seconds he sees all about that spot as if he stood there.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "elsewhere.NAME" and "elsewhere.NAME_about".
constexpr std::string_view TOPIC = "elsewhere";

using Ability = Item_ability_st;
using Effect = CGameEffectBase;

constexpr uint32_t NIGHT = Rgb(40, 50, 110);
constexpr uint32_t HEDGE = Rgb(60, 110, 60);
constexpr uint32_t IRON = Rgb(90, 90, 100);
constexpr uint32_t DUSK = Rgb(170, 110, 190);
constexpr uint32_t MIST = Rgb(200, 210, 225);

constexpr uint8_t TARGET_POINT = 4;
// Of an effect: it reaches everyone in its user's area.
constexpr uint8_t ON_THE_AREA = 4;
constexpr uint16_t READING_RANGE = 20;

// A freedom that is counted among the area's, which a fight may turn into a short maze once it has had too many.
constexpr int32_t COUNTED = 1;
// A maze whose stay is given, rather than rolled from its prisoner's wits.
constexpr int32_t GIVEN_STAY = 1;
constexpr int32_t MAZE_SECONDS = 6;
// Of the teleport: the reader and whom it is read at trade places.
constexpr int32_t SWAP = 3;
// And the reader goes to whom it is read at.
constexpr int32_t TO_THE_TARGET = 1;
// Of the blind step: how far from the spot picked, either way along each axis, its reader may come out.
constexpr int32_t BLIND_STEP_REACH = 60;
// Of the far eye: the spot may be picked under the fog too.
constexpr int32_t THROUGH_THE_FOG = 1;
constexpr int32_t FAR_EYE_SECONDS = 20;

const ItemHeader SCROLL{
    .flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 250, .maxStack = 5, .weight = 1};

ItemAbilityPlan ReadOnce(uint8_t target, uint16_t range, Item_effect_st effect) {
    return MagicalUse(target, range, 1, 1, Ability::DEPLETED_VANISHES, effect);
}

// Read at a creature nearby, on whom its one effect lands.
void AddScrollAtACreature(Sample& sample, const char* name, const Canvas& icon, Item_effect_st effect) {
    effect.targetType = ON_TARGET;
    AddItem(sample, TOPIC, name, icon, SCROLL, {ReadOnce(ITEM_TARGET_CREATURE, READING_RANGE, effect)});
}

Canvas Marked(uint32_t mark) { return RolledScroll().Ellipse({16, 16}, {5, 5}, mark); }

}  // namespace

SAMPLE_TOPIC(Elsewhere) {
    const auto permanent = static_cast<uint16_t>(Effect::EFFECTTYPE_PERMANENT);
    AddScrollAtACreature(sample, "scslepw", Marked(NIGHT).Ellipse({16, 16}, {2, 2}, MIST),
                         {.opcode = OPCODE_POWER_WORD_SLEEP, .timing = permanent});
    AddScrollAtACreature(sample, "scmaze",
                         Marked(HEDGE).Line({13, 13}, {19, 13}, 1, MIST).Line({13, 13}, {13, 19}, 1, MIST),
                         {.opcode = OPCODE_MAZE,
                          .param2 = GIVEN_STAY,
                          .timing = static_cast<uint16_t>(Effect::EFFECTTYPE_TIME),
                          .duration = MAZE_SECONDS});
    AddScrollAtACreature(sample, "scprisn",
                         Marked(IRON).Line({14, 12}, {14, 20}, 1, MIST).Line({18, 12}, {18, 20}, 1, MIST),
                         {.opcode = OPCODE_IMPRISONMENT, .timing = permanent});
    AddItem(sample, TOPIC, "scfree", Marked(IRON).Line({12, 16}, {20, 16}, 1, MIST).Ellipse({16, 16}, {2, 2}, MIST),
            SCROLL,
            {ReadOnce(TARGET_POINT, READING_RANGE,
                      {.opcode = OPCODE_FREEDOM, .targetType = ON_THE_AREA, .param2 = COUNTED, .timing = permanent})});
    AddScrollAtACreature(sample, "scplace",
                         Marked(DUSK).Line({12, 14}, {20, 14}, 1, MIST).Line({12, 18}, {20, 18}, 1, MIST),
                         {.opcode = OPCODE_TELEPORT, .param2 = SWAP, .timing = permanent});
    AddScrollAtACreature(sample, "scside", Marked(DUSK).Ellipse({16, 16}, {2, 2}, MIST),
                         {.opcode = OPCODE_TELEPORT, .param2 = TO_THE_TARGET, .timing = permanent});
    AddItem(sample, TOPIC, "scscatr", Marked(MIST).Ellipse({16, 16}, {2, 2}, DUSK), SCROLL,
            {ReadOnce(TARGET_POINT, READING_RANGE,
                      {.opcode = OPCODE_RANDOM_TELEPORT,
                       .targetType = ON_SELF,
                       .param1 = BLIND_STEP_REACH,
                       .timing = permanent})});
    AddPotion(sample, TOPIC, "potfeye", Flask(MIST).Ellipse({16, 20}, {5, 3}, NIGHT).Ellipse({16, 20}, {2, 2}, DUSK),
              150,
              {{.opcode = OPCODE_CLAIRVOYANCE,
                .targetType = ON_SELF,
                .param2 = THROUGH_THE_FOG,
                .timing = static_cast<uint16_t>(Effect::EFFECTTYPE_TIME),
                .duration = FAR_EYE_SECONDS}});
}
