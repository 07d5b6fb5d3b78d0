// The draught of mirrored images, in the conjurer's barrel: for a minute, copies of its drinker stand about him, and
// a blow meant for him may strike one of them instead.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

constexpr std::string_view TOPIC = "mirrors";

constexpr uint32_t QUICKSILVER = Rgb(196, 204, 214);
constexpr uint32_t GLINT = Rgb(250, 250, 255);
constexpr int32_t IMAGE_SECONDS = 60;

}  // namespace

SAMPLE_TOPIC(MirrorImages) {
    AddPotion(sample, TOPIC, "potmimg",
              Flask(QUICKSILVER).Ellipse({13, 20}, {2, 2}, GLINT).Ellipse({19, 20}, {2, 2}, GLINT), 140,
              {{.opcode = OPCODE_MIRROR_IMAGE,
                .targetType = ON_SELF,
                .timing = CGameEffectBase::EFFECTTYPE_TIME,
                .duration = IMAGE_SECONDS}});
}
