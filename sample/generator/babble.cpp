// The draught of the babbler in the conjurer's barrel: a curse in a flask. From the moment it is drunk, every five
// seconds its drinker winces and babbles nonsense (the text 46633, in strings/en_US/babble.txt), which floats
// over his head in green. Nothing lifts it; it stays with him till the game is next taken up from a save.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "babble.NAME" and "babble.NAME_about".
constexpr std::string_view TOPIC = "babble";

constexpr uint32_t MUDDY = Rgb(120, 150, 60);
constexpr uint32_t FROTH = Rgb(200, 230, 150);

}  // namespace

SAMPLE_TOPIC(Babble) {
    AddPotion(
        sample, TOPIC, "potbabl", Flask(MUDDY).Ellipse({13, 15}, {2, 2}, FROTH).Ellipse({19, 19}, {2, 2}, FROTH), 30,
        {{.opcode = OPCODE_JUMBLE_CURSE, .targetType = ON_SELF, .timing = CGameEffectBase::EFFECTTYPE_PERMANENT}});
}
