// Draughts in the conjurer's barrel that make their drinker another for twenty seconds:
// - the draught of the swift blade gives him one attack more a round;
// - the draught of the turned heart makes him chaotic and evil;
// - the draught of the leaden feet halves his pace, and no draught that restores a pace takes it off.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/script/object_ids.h"
#include "writers/canvas.h"

namespace {

// The texts are "second_nature.NAME" and "second_nature.NAME_about".
constexpr std::string_view TOPIC = "second_nature";

using Effect = CGameEffectBase;

constexpr uint32_t STEEL = Rgb(170, 180, 200);
constexpr uint32_t SOOT = Rgb(50, 30, 40);
constexpr uint32_t LEAD = Rgb(100, 100, 110);
constexpr uint32_t MARK = Rgb(240, 240, 240);

constexpr auto TIMED = static_cast<uint16_t>(Effect::EFFECTTYPE_TIME);
constexpr int32_t ANOTHER_SECONDS = 20;

constexpr int32_t ADDED = 0;       // of the attacks: added to what he has
constexpr int32_t ONE_ATTACK = 1;  // in the attack count's own code
constexpr int32_t ALIGNMENT = 6;   // of the object type's identifiers
constexpr int32_t PERCENTAGE = 2;  // of the pace: a share of his animation's own
constexpr int32_t HALF = 50;

}  // namespace

SAMPLE_TOPIC(SecondNature) {
    AddPotion(sample, TOPIC, "potswft", Flask(STEEL).Line({16, 14}, {16, 25}, 1, MARK), 120,
              {{.opcode = OPCODE_ATTACK_NO,
                .targetType = ON_SELF,
                .param1 = ONE_ATTACK,
                .param2 = ADDED,
                .timing = TIMED,
                .duration = ANOTHER_SECONDS}});
    AddPotion(sample, TOPIC, "potturn", Flask(SOOT).Ellipse({16, 20}, {3, 3}, MARK), 40,
              {{.opcode = OPCODE_AI_CHANGE,
                .targetType = ON_SELF,
                .param1 = CAIObjectIds::CHAOTIC_EVIL,
                .param2 = ALIGNMENT,
                .timing = TIMED,
                .duration = ANOTHER_SECONDS}});
    AddPotion(sample, TOPIC, "potlead", Flask(LEAD).Line({12, 24}, {20, 24}, 2, MARK), 30,
              {{.opcode = OPCODE_MOVEMENT_RATE_LASTING,
                .targetType = ON_SELF,
                .param1 = HALF,
                .param2 = PERCENTAGE,
                .timing = TIMED,
                .duration = ANOTHER_SECONDS}});
}
