// The draught of wild magic, in the conjurer's barrel: the next spell its drinker casts within two minutes surges, and
// the surge table (data/rules/spells/wildmag.2da) tells what comes of it, each of its lines calling up the ember ward
// at whom the surge aims.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "wild.NAME" and "wild.NAME_about".
constexpr std::string_view TOPIC = "wild";

using Effect = CGameEffectBase;

constexpr uint32_t VIOLET = Rgb(150, 80, 210);
constexpr uint32_t GOLD = Rgb(250, 214, 90);

constexpr int32_t SURGES = 1;              // the forced surge's parameter: any value but 0
constexpr uint32_t LASTING_SECONDS = 120;  // for the spell to be cast in

}  // namespace

SAMPLE_TOPIC(WildMagic) {
    AddPotion(
        sample, TOPIC, "potsurg",
        Flask(VIOLET).Ellipse({13, 19}, {1, 1}, GOLD).Ellipse({18, 22}, {1, 1}, GOLD).Ellipse({16, 17}, {1, 1}, GOLD),
        80,
        {{.opcode = OPCODE_FORCE_SURGE,
          .targetType = ON_SELF,
          .param2 = SURGES,
          .timing = Effect::EFFECTTYPE_TIME,
          .duration = LASTING_SECONDS}});
}
