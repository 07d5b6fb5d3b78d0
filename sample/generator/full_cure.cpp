// A draught in the conjurer's barrel that heals its drinker of five hit points and cures him of everything that lasts
// on him: his poisons and diseases, his stone, and whatever magic was laid on him for a while, and the weapons that
// magic made for him go with it.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/effects/opcodes/heal.h"
#include "writers/canvas.h"

namespace {

// The texts are "full_cure.NAME" and "full_cure.NAME_about".
constexpr std::string_view TOPIC = "full_cure";

constexpr uint32_t ROSE = Rgb(230, 150, 170);
constexpr uint32_t WHITE = Rgb(250, 250, 245);

constexpr int32_t MENDS = 5;  // hit points

}  // namespace

SAMPLE_TOPIC(FullCure) {
    AddPotion(sample, TOPIC, "efcure", Flask(ROSE).Rect({15, 16, 17, 24}, WHITE).Rect({12, 19, 20, 21}, WHITE), 250,
              {{.opcode = OPCODE_HEAL,
                .targetType = ON_SELF,
                .param1 = MENDS,
                .param2 = static_cast<int32_t>(CGameEffectHeal::CURE | CGameEffectHeal::HEAL_ADD),
                .timing = CGameEffectBase::EFFECTTYPE_PERMANENT}});
}
