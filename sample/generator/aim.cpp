// Draughts in the conjurer's barrel that better their drinker's aim and blows for a minute, each with one kind
// of weapon alone:
// - the draught of the close fight: two the better to hit and three more harm a blow with what he holds in his hand;
// - the draught of the marksman: three the better to hit and two more harm a shot with what he shoots;
// - the draught of the true hand: one the better to hit with anything, two more with the weapon of his right hand,
//   and each of his saving throws the better by one;
// - the draught of the swordsman's knack: two more points in the long sword, as if he had trained at it.
#include <span>
#include <vector>

#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "aim.NAME" and "aim.NAME_about".
constexpr std::string_view TOPIC = "aim";

using Effect = CGameEffectBase;

constexpr uint32_t RUST = Rgb(176, 84, 50);
constexpr uint32_t IRON = Rgb(120, 120, 130);
constexpr uint32_t FERN = Rgb(80, 150, 90);
constexpr uint32_t WHITE = Rgb(236, 236, 230);
constexpr uint32_t SKY = Rgb(110, 160, 220);

constexpr int32_t AIMED_SECONDS = 60;
// A proficiency effect names its statistic in the low half of its mode, and asks for an increment in the high one.
constexpr int32_t PROFICIENCY_INCREMENT = 0x10000;
constexpr int32_t LONG_SWORD = 90;
constexpr int32_t KNACK_POINTS = 2;

constexpr StatChange CLOSE_FIGHT[] = {{OPCODE_MELEE_THAC0_BONUS, 2}, {OPCODE_MELEE_DAMAGE_BONUS, 3}};
constexpr StatChange MARKSMAN[] = {{OPCODE_MISSILE_THAC0_BONUS, 3}, {OPCODE_MISSILE_DAMAGE_BONUS, 2}};
constexpr StatChange TRUE_HAND[] = {{OPCODE_HIT_MOD, 1}, {OPCODE_THAC0_RIGHT, 2}, {OPCODE_SAVING_THROW_CHANGE, 1}};

}  // namespace

SAMPLE_TOPIC(Aim) {
    AddPotion(sample, TOPIC, "potclos", Flask(RUST).Line({12, 24}, {20, 16}, 2, IRON), 90,
              ForAWhile(CLOSE_FIGHT, AIMED_SECONDS));
    AddPotion(sample, TOPIC, "potmark",
              Flask(FERN).Line({12, 20}, {20, 20}, 1, WHITE).Line({16, 16}, {16, 24}, 1, WHITE), 90,
              ForAWhile(MARKSMAN, AIMED_SECONDS));
    const Item_effect_st knack{.opcode = OPCODE_PROFICIENCY,
                               .targetType = ON_SELF,
                               .param1 = KNACK_POINTS,
                               .param2 = PROFICIENCY_INCREMENT | LONG_SWORD,
                               .timing = Effect::EFFECTTYPE_TIME,
                               .duration = AIMED_SECONDS};
    AddPotion(sample, TOPIC, "potknac", Flask(IRON).Line({11, 25}, {21, 15}, 1, WHITE), 90, {knack});
    AddPotion(sample, TOPIC, "pottrue", Flask(SKY).Line({16, 15}, {16, 25}, 1, WHITE), 90,
              ForAWhile(TRUE_HAND, AIMED_SECONDS));
}
