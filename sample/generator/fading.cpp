// Two draughts in the conjurer's barrel that change how clearly their drinker is seen, a little more at every tick
// until the change is whole, and for good: the draught of the fading leaves him a glassy shadow, and the draught of
// the return makes him solid again.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "fading.NAME" and "fading.NAME_about".
constexpr std::string_view TOPIC = "fading";

constexpr uint32_t GLASS = Rgb(200, 220, 235);
constexpr uint32_t SOLID = Rgb(120, 90, 60);

// Of the translucency's kinds: fading to a shadow, and any other back to solid.
constexpr int32_t TO_A_SHADOW = 2;
constexpr int32_t TO_SOLID = 1;
constexpr int32_t STEP = 15;  // of 255, at every tick

Item_effect_st Fade(int32_t kind) { return EffectAtOnce(ON_SELF, OPCODE_TRANSLUCENT, STEP, kind); }

}  // namespace

SAMPLE_TOPIC(Fading) {
    AddPotion(sample, TOPIC, "effade", Flask(GLASS).Ellipse({16, 20}, {4, 3}, Rgb(240, 245, 250)), 80,
              {Fade(TO_A_SHADOW)});
    AddPotion(sample, TOPIC, "efback", Flask(SOLID).Ellipse({16, 20}, {4, 3}, GLASS), 40, {Fade(TO_SOLID)});
}
