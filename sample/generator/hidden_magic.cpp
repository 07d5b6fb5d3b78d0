// Draughts in the conjurer's barrel whose magic is not done when they are drunk:
// - the wayfarer's draught lays the fire ward of the mage's spell (SPWI202) on its drinker with his first step;
// - the leech's draught drinks two charges from each of the drinker's wands and other charged magic things;
// - the draught of the restless night keeps the party from resting and from saving the game for two minutes.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "hidden_magic.NAME" and "hidden_magic.NAME_about".
constexpr std::string_view TOPIC = "hidden_magic";

using Effect = CGameEffectBase;

constexpr uint32_t EMBER = Rgb(220, 110, 40);
constexpr uint32_t ASH = Rgb(110, 104, 100);
constexpr uint32_t BLOOD = Rgb(120, 20, 30);
constexpr uint32_t WHITE = Rgb(250, 250, 240);

constexpr int32_t LEECHED_CHARGES = 2;
constexpr int32_t NO_REST_OR_SAVE = 2;
constexpr int32_t RESTLESS_SECONDS = 120;
constexpr uint32_t NIGHT = Rgb(40, 40, 90);

}  // namespace

SAMPLE_TOPIC(HiddenMagic) {
    const auto permanent = static_cast<uint16_t>(Effect::EFFECTTYPE_PERMANENT);
    AddPotion(
        sample, TOPIC, "potwayf", Flask(EMBER).Line({12, 22}, {20, 18}, 2, ASH), 90,
        {{.opcode = OPCODE_APPLY_SPELL_ON_MOVE, .targetType = ON_SELF, .timing = permanent, .resource = "SPWI202"}});
    AddPotion(sample, TOPIC, "potlech", Flask(BLOOD).Ellipse({16, 20}, {2, 4}, WHITE), 20,
              {{.opcode = OPCODE_DRAIN_CHARGE_FROM_ALL_ITEMS,
                .targetType = ON_SELF,
                .param1 = LEECHED_CHARGES,
                .timing = permanent}});
    AddPotion(sample, TOPIC, "potunrs", Flask(NIGHT).Ellipse({13, 18}, {1, 1}, WHITE).Ellipse({19, 22}, {1, 1}, WHITE),
              30,
              {{.opcode = OPCODE_CANNOT_SAVE_OR_REST,
                .targetType = ON_SELF,
                .param2 = NO_REST_OR_SAVE,
                .timing = static_cast<uint16_t>(Effect::EFFECTTYPE_TIME),
                .duration = RESTLESS_SECONDS}});
}
