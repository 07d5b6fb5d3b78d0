// The draught of the nettle shafts in the conjurer's barrel: for five minutes whatever its drinker shoots or throws
// and hits is stung as by a nettle, and says so (the effect file NETTLE); his blows in the hand sting nobody.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/effect_writers.h"

namespace {

// The texts are "nettle_shafts.NAME" and "nettle_shafts.NAME_about".
constexpr std::string_view TOPIC = "nettle_shafts";

using Effect = CGameEffectBase;

constexpr uint32_t NETTLE = Rgb(70, 130, 50);
constexpr uint32_t STING = Rgb(230, 230, 230);
constexpr int32_t SHAFTS_SECONDS = 300;

}  // namespace

SAMPLE_TOPIC(NettleShafts) {
    Effect sting;
    sting.m_opcode = OPCODE_DISPLAY_STRING;
    sting.m_targetType = Effect::TARGET_BY_PROJECTILE;
    sting.m_param1 = static_cast<int32_t>(sample.StrRef("nettle_shafts.stung"));
    sting.m_timing = Effect::EFFECTTYPE_PERMANENT;
    sample.AddResource("nettle.eff", WriteEff(sting));

    AddPotion(sample, TOPIC, "potshft", Flask(NETTLE).Line({13, 24}, {19, 14}, 1, STING), 50,
              {{.opcode = OPCODE_RANGE_EFFECT,
                .targetType = ON_SELF,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = SHAFTS_SECONDS,
                .resource = "NETTLE"}});
}
