// Vezeri, one of the campaign's companions: a fighter of the third level, the sword in whose hand the campaign's
// rules change as she rises. The rules know her by her script name and the blade of her first change by its own name,
// the one of low morale, which is hers while nobody has raised it.
#include "generator/art/figures.h"
#include "generator/creature_values.h"
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/creature/creature_records.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/creature_writers.h"

namespace {

using Ability = Item_ability_st;

constexpr uint32_t THIRD_LEVEL = 3000;  // a fighter's experience (data/rules/levels/xplevel.2da)
constexpr uint8_t LONG_SWORD = 90;      // the proficiency
constexpr uint16_t SLASHING = 3;        // the damage type
constexpr uint32_t DARK_STEEL = Rgb(90, 96, 120);
constexpr uint32_t HILT = Rgb(120, 40, 40);

CreatureFilePlan Vezeri(Sample& sample) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef("sc5_vezeri.vezeri");
    plan.hitPoints = plan.maxHitPoints = 30;
    plan.animationId = ANIMATION_PERSON;
    plan.colors = {DYE_STEEL, DYE_RED, DYE_RED + 3, DYE_FAIR_SKIN, DYE_LEATHER, DYE_RED, DYE_BROWN};
    plan.abilities = {16, 0, 10, 14, 15, 10, 10};
    plan.allegiance = EA_NEUTRAL;
    plan.general = PERSON;
    plan.race = HUMAN;
    plan.klass = FIGHTER;
    plan.gender = plan.sex = FEMALE;
    plan.alignment = NEUTRAL_GOOD;
    plan.levels = {3, 0, 0};
    plan.xp = THIRD_LEVEL;
    plan.flags |= CCreatureFileHeader::FLAG_PLAYER_CHARACTER;
    plan.scriptName = "VEZERI";
    return plan;
}

ItemAbilityPlan Slash() {
    return {{.attackType = Ability::ATTACK_MELEE,
             .usage = Ability::USAGE_WEAPON,
             .targetType = ITEM_TARGET_CREATURE,
             .range = 1,
             .speed = 5,
             .diceCount = 1,
             .diceSides = 10,
             .damageType = SLASHING,
             .flags = Ability::FLAG_ADD_STRENGTH,
             .projectile = PROJECTILE_INSTANT,
             .swings = {50, 50}}};
}

}  // namespace

GAME_TOPIC(ovk, Sc5Vezeri) {
    sample.AddResource("sc5vez.cre", WriteCreature(Vezeri(sample)));
    AddItem(
        sample, "sc5_vezeri", "broruvi",
        Icon().Line({9, 22}, {28, 3}, 3, DARK_STEEL).Line({6, 19}, {12, 25}, 2, HILT).Line({8, 23}, {4, 27}, 3, HILT),
        {.type = ITEM_LONG_SWORD,
         .animation = {LOOK_SWORD[0], LOOK_SWORD[1]},
         .proficiency = LONG_SWORD,
         .price = 40,
         .weight = 4},
        {Slash()});
}
