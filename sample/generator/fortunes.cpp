// Draughts in the conjurer's barrel that change the drinker's lot rather than his body's strength:
// - the draught of good fortune fills the party's purse by sixty gold pieces, raises its reputation by two, marks
//   that the party has had its luck (the global FORTUNE) and writes on the area's map, where the drinker stands, that
//   fortune smiled there;
// - the draught of the fleet foot doubles the drinker's pace for two minutes;
// - the draught of the quickened hand hastes the drinker in the greater way, his blows as well as his steps, for a
//   minute;
// - the draught of the other self turns the drinker into a woman if he was a man, or a man if she was a woman, and
//   his heart to chaos and evil, for a minute.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/script/object_ids.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "fortunes.NAME" and "fortunes.NAME_about".
constexpr std::string_view TOPIC = "fortunes";

using Effect = CGameEffectBase;

constexpr uint32_t GOLD = Rgb(232, 190, 70);
constexpr uint32_t GREEN = Rgb(80, 170, 90);
constexpr uint32_t WHITE = Rgb(250, 250, 240);
constexpr uint32_t PLUM = Rgb(120, 40, 110);
constexpr uint32_t BLACK = Rgb(20, 16, 20);

// The gold opcode takes what it names from the purse outside the campaign: a gift is a negative amount.
constexpr int32_t GOLD_GIFT = -60;
constexpr int32_t GOLD_ADD = 0;
constexpr int32_t REPUTATION_GAIN = 2;
constexpr int32_t PARTY_REPUTATION_ADD = 3;
constexpr int32_t GLOBAL_ADD = 1;
constexpr int32_t NOTE_GOLD = 1;  // of the map notes' colours

constexpr int32_t PERCENTAGE = 2;  // of the movement-rate modes
constexpr int32_t DOUBLE_PACE = 200;
constexpr int32_t FLEET_SECONDS = 120;

constexpr int32_t IMPROVED_HASTE = 1;
constexpr int32_t QUICKENED_SECONDS = 60;

constexpr int32_t SEX_TOGGLE = 0;
constexpr int32_t OTHER_SELF_SECONDS = 60;

}  // namespace

SAMPLE_TOPIC(Fortunes) {
    const auto permanent = static_cast<uint16_t>(Effect::EFFECTTYPE_PERMANENT);
    const auto timed = static_cast<uint16_t>(Effect::EFFECTTYPE_TIME);
    AddPotion(sample, TOPIC, "potfort", Flask(GOLD).Ellipse({16, 20}, {4, 3}, WHITE).Ellipse({16, 20}, {2, 1}, GOLD),
              150,
              {OnTheDrinker({.opcode = OPCODE_GOLD, .param1 = GOLD_GIFT, .param2 = GOLD_ADD, .timing = permanent}),
               OnTheDrinker({.opcode = OPCODE_REPUTATION,
                             .param1 = REPUTATION_GAIN,
                             .param2 = PARTY_REPUTATION_ADD,
                             .timing = permanent}),
               OnTheDrinker({.opcode = OPCODE_SET_GLOBAL,
                             .param1 = 1,
                             .param2 = GLOBAL_ADD,
                             .timing = permanent,
                             .resource = "FORTUNE"}),
               OnTheDrinker({.opcode = OPCODE_ADD_MAP_NOTE,
                             .param1 = static_cast<int32_t>(sample.StrRef("fortunes.note")),
                             .param2 = NOTE_GOLD,
                             .timing = permanent})});
    AddPotion(sample, TOPIC, "potflet", Flask(GREEN).Ellipse({16, 20}, {5, 2}, WHITE), 80,
              {OnTheDrinker({.opcode = OPCODE_MOVEMENT_RATE,
                             .param1 = DOUBLE_PACE,
                             .param2 = PERCENTAGE,
                             .timing = timed,
                             .duration = FLEET_SECONDS})});
    AddPotion(
        sample, TOPIC, "potquik", Flask(GREEN).Line({12, 24}, {20, 14}, 2, GOLD), 150,
        {OnTheDrinker(
            {.opcode = OPCODE_HASTE_2, .param2 = IMPROVED_HASTE, .timing = timed, .duration = QUICKENED_SECONDS})});
    AddPotion(
        sample, TOPIC, "potself", Flask(PLUM).Ellipse({16, 20}, {4, 4}, BLACK), 120,
        {OnTheDrinker(
             {.opcode = OPCODE_SEX_CHANGE, .param2 = SEX_TOGGLE, .timing = timed, .duration = OTHER_SELF_SECONDS}),
         OnTheDrinker({.opcode = OPCODE_ALIGNMENT_CHANGE,
                       .param2 = CAIObjectIds::CHAOTIC_EVIL,
                       .timing = timed,
                       .duration = OTHER_SELF_SECONDS})});
}
