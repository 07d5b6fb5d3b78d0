// Draughts in the conjurer's barrel that hearten or dishearten their drinker for half a minute. Of the blessings of
// one kind, a drinker feels only the first, however many he drinks:
// - the draught of holy might: one more of strength, constitution and dexterity, fifty more of the strength beyond
//   eighteen, and a blessing, one the better to hit and one more harm a blow;
// - the draught of fair fortune: a chant and a stroke of luck, one and two the luckier;
// - the draught of courage: his morale at eighteen;
// - the strong ale: forty of drink in him, which costs him luck and gives him courage, as the intoxication table has
//   it;
// - the draught of the bane: a curse, two the worse to hit, two less harm a blow and every saving throw two the worse,
//   and a chant against him, two the unluckier;
// - the draught of zeal: a priest turns the dead as if two levels the higher.
#include <span>
#include <vector>

#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "vigour.NAME" and "vigour.NAME_about".
constexpr std::string_view TOPIC = "vigour";

using Effect = CGameEffectBase;

constexpr uint32_t GOLD = Rgb(222, 184, 70);
constexpr uint32_t WHITE = Rgb(236, 236, 230);
constexpr uint32_t CLOVER = Rgb(70, 160, 80);
constexpr uint32_t CRIMSON = Rgb(180, 40, 50);
constexpr uint32_t ALE = Rgb(196, 140, 50);
constexpr uint32_t FOAM = Rgb(244, 236, 210);
constexpr uint32_t PITCH = Rgb(40, 30, 44);
constexpr uint32_t BONE = Rgb(214, 206, 186);
constexpr uint32_t EMBER = Rgb(230, 110, 40);

constexpr int32_t HEARTENED_SECONDS = 30;
constexpr int32_t SET = 1;
// Morale's amount is a restoring of calm unless its special is set.
constexpr int32_t NOT_A_RESTORING = 1;
constexpr int32_t COURAGE = 18;

constexpr StatChange HOLY_MIGHT[] = {
    {OPCODE_NON_CUMULATIVE_DRAW_UPON_HOLY_MIGHT, 1},
    {OPCODE_STR_EXTRA, 50},
    {OPCODE_NON_CUMULATIVE_BLESS, 1},
};
constexpr StatChange FAIR_FORTUNE[] = {{OPCODE_NON_CUMULATIVE_CHANT, 1}, {OPCODE_NON_CUMULATIVE_LUCK, 2}};
constexpr StatChange STRONG_ALE[] = {{OPCODE_INTOXICATION, 40}};
constexpr StatChange BANE[] = {{OPCODE_NON_CUMULATIVE_CURSE, 2}, {OPCODE_NON_CUMULATIVE_CHANT_BAD, 2}};
constexpr StatChange ZEAL[] = {{OPCODE_TURN_UNDEAD_MODIFIER, 2}};

}  // namespace

SAMPLE_TOPIC(Vigour) {
    AddPotion(sample, TOPIC, "potmght",
              Flask(GOLD).Line({16, 15}, {16, 26}, 2, WHITE).Line({12, 19}, {20, 19}, 2, WHITE), 90,
              ForAWhile(HOLY_MIGHT, HEARTENED_SECONDS));
    AddPotion(sample, TOPIC, "potfavr", Flask(CLOVER).Ellipse({16, 21}, {3, 3}, WHITE), 90,
              ForAWhile(FAIR_FORTUNE, HEARTENED_SECONDS));
    const Item_effect_st courage{.opcode = OPCODE_MORALE,
                                 .targetType = ON_SELF,
                                 .param1 = COURAGE,
                                 .param2 = SET,
                                 .timing = Effect::EFFECTTYPE_TIME,
                                 .duration = HEARTENED_SECONDS,
                                 .special = NOT_A_RESTORING};
    AddPotion(sample, TOPIC, "potcour", Flask(CRIMSON).Line({12, 18}, {20, 18}, 1, GOLD), 90, {courage});
    AddPotion(sample, TOPIC, "potale", Flask(ALE).Rect({11, 15, 21, 17}, FOAM), 20,
              ForAWhile(STRONG_ALE, HEARTENED_SECONDS));
    AddPotion(sample, TOPIC, "potbane",
              Flask(PITCH).Line({12, 17}, {20, 25}, 1, BONE).Line({20, 17}, {12, 25}, 1, BONE), 90,
              ForAWhile(BANE, HEARTENED_SECONDS));
    AddPotion(sample, TOPIC, "potzeal", Flask(EMBER).Line({16, 15}, {16, 26}, 1, WHITE), 90,
              ForAWhile(ZEAL, HEARTENED_SECONDS));
}
