// The draught of the keepsake, in the conjurer's barrel: its drinker keeps a mark of his own, a variable among his
// locals that counts and names what he keeps (the effect file KEEPSAKE).
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/effect_writers.h"

namespace {

// The texts are "keepsake.NAME" and "keepsake.NAME_about".
constexpr std::string_view TOPIC = "keepsake";

using Effect = CGameEffectBase;

constexpr uint32_t ROSE = Rgb(200, 110, 140);
constexpr uint32_t GOLD = Rgb(230, 200, 90);

// The variable's name, its number and its text (which the effect composes from its resource fields).
constexpr const char* MARK = "Keepsake";
constexpr int32_t KEPT = 3;
// Whom the file's effect is for: any general kind, which is anyone.
constexpr int32_t ANY = 0;
constexpr int32_t BY_GENERAL_KIND = 3;
constexpr const char* WHAT = "RING";

}  // namespace

SAMPLE_TOPIC(Keepsake) {
    Effect mark;
    mark.m_opcode = OPCODE_SET_LOCAL_VARIABLE;
    mark.m_targetType = Effect::TARGET_CREATURE;
    mark.m_param1 = KEPT;
    mark.m_timing = Effect::EFFECTTYPE_PERMANENT;
    mark.m_variableName = MARK;
    mark.m_resource = WHAT;
    sample.AddResource("keepsake.eff", WriteEff(mark));

    const Item_effect_st keep{.opcode = OPCODE_APPLY_EFFECT,
                              .targetType = ON_SELF,
                              .param1 = ANY,
                              .param2 = BY_GENERAL_KIND,
                              .timing = Effect::EFFECTTYPE_PERMANENT,
                              .resource = "KEEPSAKE"};
    AddPotion(sample, TOPIC, "pottokn", Flask(ROSE).Ellipse({16, 20}, {3, 3}, GOLD), 30, {keep});
}
