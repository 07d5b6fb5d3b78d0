// A ring in the conjurer's barrel that turns the spells of evocation, darts and fire and the like, back on whoever
// cast them at its wearer.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"

namespace {

// The texts are "rings.NAME" and "rings.NAME_about".
constexpr std::string_view TOPIC = "rings";

constexpr uint32_t GOLD = Rgb(220, 180, 70);
constexpr uint32_t MIRROR = Rgb(200, 220, 240);

constexpr int32_t EVOCATION = 6;  // the school, as the spells' files number it

}  // namespace

SAMPLE_TOPIC(Rings) {
    AddItem(sample, TOPIC, "ringtrn",
            Icon().Ellipse({16, 18}, {9, 9}, GOLD).Ellipse({16, 18}, {6, 6}, 0u).Ellipse({16, 9}, {3, 3}, MIRROR),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_RING, .price = 900}, {},
            {{.opcode = OPCODE_BOUNCE_SCHOOL,
              .targetType = ON_SELF,
              .param2 = EVOCATION,
              .timing = CGameEffectBase::EFFECTTYPE_EQUIPED}});
}
