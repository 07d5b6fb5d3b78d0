// Draughts in the conjurer's barrel that throw a switch on their drinker:
// - the draught of namelessness leaves its drinker known as Nobody ever after;
// - the draught of the chaos shield marks him for a minute with the shield that wards off wild magic's worst;
// - the draught of the idle hand keeps his hands from thieving for two minutes;
// - the draught of the busy hand gives them back to him at once;
// - the draught of the aloof keeps him from being chosen by anyone's click for ten seconds.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "switches.NAME" and "switches.NAME_about".
constexpr std::string_view TOPIC = "switches";

using Effect = CGameEffectBase;

constexpr uint32_t GREY = Rgb(150, 150, 150);
constexpr uint32_t OPAL = Rgb(170, 220, 210);
constexpr uint32_t CLAY = Rgb(160, 110, 80);
constexpr uint32_t BRASS = Rgb(200, 170, 80);
constexpr uint32_t PALE = Rgb(230, 230, 240);
constexpr uint32_t INK = Rgb(30, 30, 40);

constexpr int32_t CHAOS_SHIELD = 1;  // of its strength; any more than none marks the drinker
constexpr int32_t GREATER_SHIELD = 1;
constexpr int32_t CHAOS_SHIELD_SECONDS = 60;
constexpr int32_t THIEVING_BUTTON = 1;  // of the action bar's buttons that effects switch off
constexpr int32_t IDLE_HAND_SECONDS = 120;
constexpr int32_t ALOOF_SECONDS = 10;
constexpr int32_t ALOOF = 1;

}  // namespace

SAMPLE_TOPIC(Switches) {
    const auto permanent = static_cast<uint16_t>(Effect::EFFECTTYPE_PERMANENT);
    const auto timed = static_cast<uint16_t>(Effect::EFFECTTYPE_TIME);
    AddPotion(sample, TOPIC, "potnone", Flask(GREY).Ellipse({16, 20}, {4, 3}, PALE), 60,
              {OnTheDrinker({.opcode = OPCODE_NAME,
                             .param1 = static_cast<int32_t>(sample.StrRef("switches.nobody")),
                             .timing = permanent})});
    AddPotion(sample, TOPIC, "potchao", Flask(OPAL).Line({11, 16}, {21, 24}, 2, INK).Line({21, 16}, {11, 24}, 2, INK),
              200,
              {OnTheDrinker({.opcode = OPCODE_CHAOS_SHIELD,
                             .param1 = CHAOS_SHIELD,
                             .param2 = GREATER_SHIELD,
                             .timing = timed,
                             .duration = CHAOS_SHIELD_SECONDS})});
    AddPotion(sample, TOPIC, "potidle", Flask(CLAY).Ellipse({16, 20}, {5, 2}, INK), 40,
              {OnTheDrinker({.opcode = OPCODE_DISABLE_BUTTON,
                             .param2 = THIEVING_BUTTON,
                             .timing = timed,
                             .duration = IDLE_HAND_SECONDS})});
    AddPotion(sample, TOPIC, "potbusy", Flask(BRASS).Ellipse({16, 20}, {5, 2}, PALE), 40,
              {OnTheDrinker({.opcode = OPCODE_ENABLE_BUTTON, .param2 = THIEVING_BUTTON, .timing = permanent})});
    AddPotion(sample, TOPIC, "potaloo", Flask(PALE).Ellipse({16, 20}, {3, 3}, GREY), 60,
              {OnTheDrinker(
                  {.opcode = OPCODE_MAKE_UNSELECTABLE, .param2 = ALOOF, .timing = timed, .duration = ALOOF_SECONDS})});
}
