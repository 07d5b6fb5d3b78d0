// Two draughts that no barrel sells:
// - the draught of the iron fist: for a minute its drinker takes the figure of the iron fist
//   (data/animations/6032.ini) and fights with the fist's own iron, which aims every blow three points the truer;
// - the draught of the scholar: its drinker's wits grow by five for good, enough for a fighter to take up magic.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "st2_draughts.NAME" and "st2_draughts.NAME_about".
constexpr std::string_view TOPIC = "st2_draughts";

constexpr uint32_t IRON = Rgb(90, 95, 105);
constexpr uint32_t RUST = Rgb(150, 80, 40);

constexpr int32_t IRON_FIST_FIGURE = 0x6032;  // the fist holds only for a figure of this number in its low bits
constexpr int32_t ANOTHER_ANIMATION = 0;
constexpr int32_t SECONDS = 60;

constexpr uint32_t INK = Rgb(40, 50, 120);
constexpr uint32_t PAGE = Rgb(230, 220, 190);
constexpr int32_t WITS = 5;
constexpr int32_t INCREMENT = 0;

}  // namespace

SAMPLE_TOPIC(St2Draughts) {
    AddPotion(sample, TOPIC, "st2fist", Flask(IRON).Ellipse({16, 18}, {3, 3}, RUST), 0,
              {EffectForAWhile(ON_SELF, OPCODE_ANIMATION_CHANGE, IRON_FIST_FIGURE, ANOTHER_ANIMATION, SECONDS),
               EffectForAWhile(ON_SELF, OPCODE_FIST_OF_IRON, 0, 0, SECONDS)});
    AddPotion(sample, TOPIC, "st2wits", Flask(INK).Ellipse({16, 18}, {3, 3}, PAGE), 0,
              {EffectAtOnce(ON_SELF, OPCODE_INT, WITS, INCREMENT)});
}
