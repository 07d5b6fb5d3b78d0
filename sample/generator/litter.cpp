// Draughts in the conjurer's barrel whose magic goes on after they are drunk:
// - the draught of the litter: two beasts of the wild, hares or foxes as chance has it, from the table STRAYS, come at
//   its drinker's feet and side with him, and go again a minute later;
// - the scroll of dismissal: a creature called up that it is read at goes at once;
// - the draught of the slow thorn: once a second for five seconds a thorn pricks its drinker for a point (the effect
//   file SLOWTHRN);
// - the draught of the borrowed cure: the shrine's cure falls on its drinker, if he is of humankind.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/effect_writers.h"
#include "writers/item_writers.h"

namespace {

// The texts are "litter.NAME" and "litter.NAME_about".
constexpr std::string_view TOPIC = "litter";

using Effect = CGameEffectBase;

constexpr uint32_t FUR = Rgb(170, 120, 70);
constexpr uint32_t WHITE_TAIL = Rgb(240, 235, 225);
constexpr uint32_t PARTING = Rgb(160, 170, 200);
constexpr int32_t TELLS_OF_IT = 1;  // the dismissal says so in the log
constexpr uint16_t READING_RANGE = 20;

constexpr uint32_t BRIAR = Rgb(60, 90, 40);
constexpr uint32_t BLOOD = Rgb(170, 30, 30);

// The beasts are counted with dice, each one of them a beast: two dice of one side are two.
constexpr int32_t NO_MORE_THAN_THE_DICE = 0;
constexpr int32_t BEAST_DICE = 2;
constexpr int32_t ONE_SIDE = 1;
constexpr int32_t LITTER_SECONDS = 60;

constexpr int32_t PRICK = 1;
constexpr int32_t CRUSHING = 0;
// Of the ways to repeat a file's effect: once in every period of so many seconds.
constexpr int32_t EVERY_PERIOD = 3;
constexpr int32_t EACH_SECOND = 1;
constexpr int32_t THORN_SECONDS = 5;

constexpr uint32_t BALM = Rgb(230, 230, 250);
constexpr uint32_t GOLDEN = Rgb(230, 190, 60);
// The first row of the protection table asks after the general kind, against the value that the effect brings.
constexpr int32_t BY_GENERAL_KIND = 0;
constexpr int32_t HUMANKIND = 1;

}  // namespace

SAMPLE_TOPIC(Litter) {
    AddPotion(sample, TOPIC, "potlitr",
              Flask(FUR).Ellipse({14, 20}, {2, 2}, WHITE_TAIL).Ellipse({19, 20}, {2, 2}, WHITE_TAIL), 60,
              {{.opcode = OPCODE_RANDOM_SUMMON_DICE,
                .targetType = ON_SELF,
                .param1 = NO_MORE_THAN_THE_DICE,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = LITTER_SECONDS,
                .resource = "STRAYS",
                .diceCount = BEAST_DICE,
                .diceSize = ONE_SIDE}});

    const ItemHeader scroll{
        .flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 120, .maxStack = 5, .weight = 1};
    AddItem(sample, TOPIC, "scdism", RolledScroll().Ellipse({16, 16}, {5, 5}, PARTING), scroll,
            {MagicalUse(ITEM_TARGET_CREATURE, READING_RANGE, 1, 1, Item_ability_st::DEPLETED_VANISHES,
                        {.opcode = OPCODE_UNSUMMON,
                         .targetType = ON_TARGET,
                         .param1 = TELLS_OF_IT,
                         .timing = Effect::EFFECTTYPE_PERMANENT})});

    Effect prick;
    prick.m_opcode = OPCODE_DAMAGE;
    prick.m_targetType = Effect::TARGET_CREATURE;
    prick.m_param1 = PRICK;
    prick.m_param2 = CRUSHING;
    prick.m_timing = Effect::EFFECTTYPE_PERMANENT;
    sample.AddResource("slowthrn.eff", WriteEff(prick));
    AddPotion(sample, TOPIC, "potdrip", Flask(BRIAR).Line({13, 16}, {19, 24}, 1, BLOOD), 10,
              {{.opcode = OPCODE_REPEATING_APPLY_EFFECT,
                .targetType = ON_SELF,
                .param1 = EACH_SECOND,
                .param2 = EVERY_PERIOD,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = THORN_SECONDS,
                .resource = "SLOWTHRN"}});
    AddPotion(sample, TOPIC, "potcure", Flask(BALM).Ellipse({16, 20}, {3, 3}, GOLDEN), 40,
              {{.opcode = OPCODE_APPLY_SPELL,
                .targetType = ON_SELF,
                .param1 = HUMANKIND,
                .param2 = BY_GENERAL_KIND,
                .timing = Effect::EFFECTTYPE_PERMANENT,
                .resource = "SPPR103"}});
}
