// Draughts in the conjurer's barrel that make their drinker's figure shine, as whoever looks on sees:
// - the draught of the ember: a steady red glow over his whole figure for twenty seconds;
// - the draught of the lantern: a steady blue light over it for as long;
// - the draught of the flicker: a red glow that beats over his figure for twenty seconds, and as it is drunk a red
//   that rises over the whole of him and falls away again, and a blue that starts bright and fades.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "glows.NAME" and "glows.NAME_about".
constexpr std::string_view TOPIC = "glows";

using Effect = CGameEffectBase;

constexpr uint32_t EMBER = Rgb(200, 60, 30);
constexpr uint32_t COAL = Rgb(90, 20, 10);
constexpr uint32_t LANTERN = Rgb(90, 130, 230);
constexpr uint32_t FLAME = Rgb(250, 240, 190);
constexpr uint32_t FLICKER = Rgb(180, 40, 120);

// A colour of these effects keeps its red, green and blue in the three upper bytes.
constexpr int32_t Colour(uint32_t red, uint32_t green, uint32_t blue) {
    return static_cast<int32_t>(blue << 24 | green << 16 | red << 8);
}
constexpr int32_t RED = Colour(255, 0, 0);
constexpr int32_t BLUE = Colour(0, 0, 255);

constexpr int32_t WHOLE_FIGURE = 255;
constexpr int32_t SHINING_SECONDS = 20;
// The beating glow's pace, in the bits above the range.
constexpr int32_t BEAT = 4 << 16;
// The rise and fall, and the fading, each take that many steps, in the upper half of the second parameter.
constexpr int32_t PULSE_STEPS = 40 << 16;

Item_effect_st Shining(Opcode opcode, int32_t colour, int32_t how) {
    return EffectForAWhile(ON_SELF, opcode, colour, how, SHINING_SECONDS);
}

}  // namespace

SAMPLE_TOPIC(Glows) {
    AddPotion(sample, TOPIC, "potembr", Flask(EMBER).Ellipse({16, 20}, {3, 3}, COAL), 30,
              {Shining(OPCODE_COLOR_GLOW_SOLID, RED, WHOLE_FIGURE)});
    AddPotion(sample, TOPIC, "potlant", Flask(LANTERN).Ellipse({16, 19}, {2, 3}, FLAME), 30,
              {Shining(OPCODE_COLOR_LIGHT_SOLID, BLUE, WHOLE_FIGURE)});
    AddPotion(sample, TOPIC, "potflic", Flask(FLICKER).Line({13, 16}, {19, 24}, 2, FLAME), 30,
              {Shining(OPCODE_COLOR_GLOW_PULSE, RED, WHOLE_FIGURE | BEAT),
               Shining(OPCODE_SINGLE_COLOR_PULSE_ALL, RED, PULSE_STEPS),
               Shining(OPCODE_COLOR_GLOW_DISSIPATE, BLUE, PULSE_STEPS)});
}
