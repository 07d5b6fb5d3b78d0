// Draughts and trinkets of magic. The draught of fellowship: whoever drinks it casts the spell of fellowship (FELLOW)
// on the spot, as a mage of the fifth level would, without a word or a slot of her own. The spell marks the whole party
// with its sign and lights a sparkle on the caster through its missile; a caster below the fifth level would give the
// lesser sign, for less long.
#include "foundation/string.h"
#include "generator/area_projectiles.h"
#include "generator/art/figures.h"
#include "generator/creature_values.h"
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/effects/opcodes/damage.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/creature_writers.h"
#include "writers/effect_writers.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

// The items' texts are "magic.NAME" and "magic.NAME_about".
constexpr std::string_view TOPIC = "magic";

using Ability = Item_ability_st;
using Effect = CGameEffectBase;

constexpr uint32_t STEEL = Rgb(196, 204, 214);
constexpr uint32_t WOOD = Rgb(140, 96, 52);
constexpr uint32_t GOLD = Rgb(232, 190, 70);
constexpr uint32_t AMBER = Rgb(236, 160, 40);

constexpr uint8_t SPELL_TARGET_CREATURE = 1;
constexpr int32_t CAST_AT_ONCE = 2;  // the casting opcode's mode: no action, no slot, at the level it names
constexpr int32_t DRAUGHT_LEVEL = 5;

constexpr int32_t FELLOWSHIP_SIGN = 91;  // of the portrait's marks
constexpr int32_t LESSER_SIGN = 92;
constexpr int32_t FELLOWSHIP_SECONDS = 60;
constexpr int32_t LESSER_SECONDS = 30;
constexpr int32_t GOLDEN = 3;  // of the sparkle's colours
constexpr int32_t SPARKS_ABOUT_THE_BODY = 1;
constexpr int32_t SPARK_SECONDS = 4;

Item_effect_st Sign(int32_t icon, int32_t seconds) {
    return EffectForAWhile(Effect::TARGET_PARTY, OPCODE_PORTRAIT_ICON, 0, icon, seconds);
}

SpellAbilityPlan FromLevel(uint16_t level, std::vector<Item_effect_st> effects) {
    return {{.location = Spell_ability_st::LOCATION_SPELL,
             .targetType = SPELL_TARGET_CREATURE,
             .minCasterLevel = level,
             .projectile = PROJECTILE_INSTANT},
            std::move(effects)};
}

void AddSpell(Sample& sample) {
    const Item_effect_st sparkle{.opcode = OPCODE_SPARKLE,
                                 .targetType = Effect::TARGET_BY_PROJECTILE,
                                 .param1 = GOLDEN,
                                 .param2 = SPARKS_ABOUT_THE_BODY,
                                 .timing = Effect::EFFECTTYPE_TIME,
                                 .duration = SPARK_SECONDS};
    sample.AddResource("fellow.spl",
                       WriteSpell({.name = sample.StrRef("magic.fellowship"),
                                   .type = SpellHeader::TYPE_WIZARD,
                                   .level = 2,
                                   .description = sample.StrRef("magic.fellowship_about")},
                                  {FromLevel(1, {Sign(LESSER_SIGN, LESSER_SECONDS)}),
                                   FromLevel(DRAUGHT_LEVEL, {Sign(FELLOWSHIP_SIGN, FELLOWSHIP_SECONDS), sparkle})}));
}

// A flask of the colour, with two beads of gold in it.
void AddDraught(Sample& sample, const CString& name, uint32_t colour, std::vector<Item_effect_st> effects) {
    Canvas icon = Flask(colour).Ellipse({13, 21}, {2, 2}, GOLD).Ellipse({19, 21}, {2, 2}, GOLD);
    AddPotion(sample, TOPIC, name, icon, 120, std::move(effects));
}

void AddFellowship(Sample& sample) {
    AddSpell(sample);
    AddDraught(sample, "potfell", AMBER,
               {{.opcode = OPCODE_CAST_SPELL,
                 .targetType = ON_SELF,
                 .param1 = DRAUGHT_LEVEL,
                 .param2 = CAST_AT_ONCE,
                 .timing = Effect::EFFECTTYPE_PERMANENT,
                 .resource = "FELLOW"}});
}

// The draught of the shade: for two minutes no weapon that is not magical harms its drinker, blade, tooth or arrow.
constexpr uint32_t SHADE = Rgb(70, 70, 96);
constexpr int32_t UP_TO_AN_ENCHANTMENT = 0;  // of the weapon immunity's kinds
constexpr int32_t MUNDANE = 0;
constexpr int32_t SHADE_SECONDS = 120;

void AddShade(Sample& sample) {
    AddDraught(sample, "potshad", SHADE,
               {{.opcode = OPCODE_IMMUNE_TO_WEAPON,
                 .targetType = ON_SELF,
                 .param1 = MUNDANE,
                 .param2 = UP_TO_AN_ENCHANTMENT,
                 .timing = Effect::EFFECTTYPE_TIME | Effect::ITEM_EFFECTTYPE_DISPELLABLE,
                 .duration = SHADE_SECONDS}});
}

// The oil of silvering: for two minutes its drinker's weapons, in whichever hand, strike as if they were enchanted, so
// that what only magic harms, such as the barrow wight, is harmed by them.
constexpr uint32_t SILVER = Rgb(210, 214, 224);
constexpr int32_t ENCHANTED = 1;
constexpr int32_t BY_ENCHANTMENT = 0;  // of the weapon override's kinds
constexpr int32_t IN_ANY_SLOT = 3;
constexpr int32_t SILVERING_SECONDS = 120;

void AddSilvering(Sample& sample) {
    AddDraught(sample, "oilsilv", SILVER,
               {{.opcode = OPCODE_OVERRIDE_WEAPON_TYPE,
                 .targetType = ON_SELF,
                 .param1 = ENCHANTED,
                 .param2 = BY_ENCHANTMENT,
                 .timing = Effect::EFFECTTYPE_TIME | Effect::ITEM_EFFECTTYPE_DISPELLABLE,
                 .duration = SILVERING_SECONDS,
                 .special = IN_ANY_SLOT}});
}

// The draught of butterfingers, a joke of the village's brewer: its drinker lets go of the first thing that he may let
// go of, and it falls at his feet.
constexpr uint32_t MILKY = Rgb(230, 226, 200);
constexpr int32_t ANY_SLOT = 0;

void AddButterfingers(Sample& sample) {
    AddDraught(sample, "potfumb", MILKY,
               {{.opcode = OPCODE_RANDOM_DROP,
                 .targetType = ON_SELF,
                 .param2 = ANY_SLOT,
                 .timing = Effect::EFFECTTYPE_PERMANENT}});
}

// The fletcher's ring steadies the hands of its wearer while he carries arrows anywhere about him: the ring applies
// the effect file FLETCHER, whose effect gives the archer's steadiness (ARCHERY, of generator/items.cpp) to whoever
// holds an item of the name ARROW.
constexpr int32_t BY_ALLEGIANCE = 2;  // of the effect file's creature filter
constexpr int32_t ANYONE = 0;

void AddFletchersRing(Sample& sample) {
    CGameEffectBase withArrows;
    withArrows.m_opcode = OPCODE_APPLY_EFFECT_EQUIP_ITEM;
    withArrows.m_targetType = Effect::TARGET_CREATURE;
    withArrows.m_timing = Effect::EFFECTTYPE_EQUIPED;
    withArrows.m_resource = "ARROW";
    withArrows.m_resource2 = "ARCHERY";
    sample.AddResource("fletcher.eff", WriteEff(withArrows));
    AddItem(sample, TOPIC, "ringflt",
            Canvas(ICON_SIDE, ICON_SIDE)
                .Ellipse({16, 18}, {9, 9}, GOLD)
                .Ellipse({16, 18}, {6, 6}, 0u)
                .Line({12, 4}, {20, 12}, 1, WOOD)
                .Polygon({{18, 4}, {21, 3}, {20, 6}}, STEEL),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_RING, .price = 250}, {},
            {{.opcode = OPCODE_APPLY_EFFECT,
              .targetType = ON_SELF,
              .param1 = ANYONE,
              .param2 = BY_ALLEGIANCE,
              .timing = Effect::EFFECTTYPE_EQUIPED,
              .resource = "FLETCHER"}});
}

// The lens of revealing shows whether any magic that a dispel may take off lies on whom it points at: if any does, he
// pulses red and a chime sounds.
constexpr uint16_t LENS_RANGE = 20;
constexpr uint16_t LENS_CHARGES = 5;
constexpr uint32_t GLASS = Rgb(170, 210, 230);

void AddLens(Sample& sample) {
    const ItemAbilityPlan look{
        {.attackType = Ability::ATTACK_MAGICAL,
         .usage = Ability::USAGE_ITEM,
         .targetType = ITEM_TARGET_CREATURE,
         .range = LENS_RANGE,
         .speed = 2,
         .maxCharges = LENS_CHARGES,
         .depletion = Ability::DEPLETED_STAYS,
         .projectile = PROJECTILE_INSTANT},
        {{.opcode = OPCODE_REVEAL_MAGIC, .targetType = ON_TARGET, .timing = Effect::EFFECTTYPE_PERMANENT}}};
    AddItem(sample, TOPIC, "lensrev",
            Canvas(ICON_SIDE, ICON_SIDE)
                .Line({20, 20}, {28, 28}, 3, WOOD)
                .Ellipse({14, 14}, {10, 10}, GOLD)
                .Ellipse({14, 14}, {8, 8}, GLASS),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 200, .weight = 1}, {look});
}

// The scroll of wishing: its reader makes a wish, and gets one of the twenty-five boons SPWISH01 to SPWISH25 that the
// engine draws for a reader of his wisdom. Each boon says what it is in the message log and does it, at once or for a
// turn.
constexpr uint16_t ITEM_SCROLL_TYPE = ITEM_SCROLL;
constexpr int32_t INCREASE = 0;
constexpr int32_t TURN_SECONDS = 60;
constexpr int32_t HOUR_SECONDS = 300;

struct Boon {
    uint16_t opcode;
    int32_t param1;
    int32_t param2;
    int32_t seconds;  // 0 at once and for good
};

// By row of the engine's table of wishes; the wiser the reader, the likelier the better boons.
constexpr Boon BOONS[] = {
    {OPCODE_STR, 2, INCREASE, HOUR_SECONDS},
    {OPCODE_DEX, 2, INCREASE, HOUR_SECONDS},
    {OPCODE_CON, 2, INCREASE, HOUR_SECONDS},
    {OPCODE_INT, 2, INCREASE, HOUR_SECONDS},
    {OPCODE_HEAL, 10, INCREASE, 0},
    {OPCODE_WIS, 2, INCREASE, HOUR_SECONDS},
    {OPCODE_GOLD, 50, INCREASE, 0},
    {OPCODE_LUCK, 3, INCREASE, HOUR_SECONDS},
    {OPCODE_CHR, 2, INCREASE, HOUR_SECONDS},
    {OPCODE_HASTE, 0, 0, TURN_SECONDS},
    {OPCODE_AC, -2, INCREASE, HOUR_SECONDS},
    {OPCODE_HEAL, 5, INCREASE, 0},
    {OPCODE_INFRAVISION, 0, 0, HOUR_SECONDS},
    {OPCODE_GOLD, 10, INCREASE, 0},
    {OPCODE_XP, 500, INCREASE, 0},
    {OPCODE_LUCK, 1, INCREASE, TURN_SECONDS},
    {OPCODE_HEAL, 2, INCREASE, 0},
    {OPCODE_GOLD, 1, INCREASE, 0},
    {OPCODE_STR, -1, INCREASE, TURN_SECONDS},
    {OPCODE_DEX, -1, INCREASE, TURN_SECONDS},
    {OPCODE_LUCK, -1, INCREASE, TURN_SECONDS},
    {OPCODE_CHR, -2, INCREASE, TURN_SECONDS},
    {OPCODE_INT, -2, INCREASE, TURN_SECONDS},
    {OPCODE_AC, 2, INCREASE, TURN_SECONDS},
    {OPCODE_XP, 50, INCREASE, 0},
};

void AddWishing(Sample& sample) {
    for (size_t row = 0; row < std::size(BOONS); ++row) {
        const Boon& boon = BOONS[row];
        const CString name = FormatString("SPWISH%02d", int(row + 1));
        const auto said = static_cast<int32_t>(sample.StrRef(FormatString("magic.wish%02d", int(row + 1))));
        const Item_effect_st done{.opcode = boon.opcode,
                                  .targetType = ON_SELF,
                                  .param1 = boon.param1,
                                  .param2 = boon.param2,
                                  .timing = boon.seconds ? Effect::EFFECTTYPE_TIME : Effect::EFFECTTYPE_PERMANENT,
                                  .duration = boon.seconds};
        const Item_effect_st told{.opcode = OPCODE_DISPLAY_STRING,
                                  .targetType = ON_SELF,
                                  .param1 = said,
                                  .timing = Effect::EFFECTTYPE_PERMANENT};
        sample.AddResource(
            name + ".spl",
            WriteSpell({.name = sample.StrRef("magic.wish"), .type = SpellHeader::TYPE_INNATE, .level = 1},
                       {FromLevel(1, {told, done})}));
    }
    const ItemAbilityPlan read{
        {.attackType = Ability::ATTACK_MAGICAL,
         .usage = Ability::USAGE_ITEM,
         .targetType = ITEM_TARGET_USER,
         .speed = 3,
         .maxCharges = 1,
         .depletion = Ability::DEPLETED_VANISHES,
         .projectile = PROJECTILE_INSTANT},
        {{.opcode = OPCODE_WISH, .targetType = ON_SELF, .timing = Effect::EFFECTTYPE_PERMANENT}}};
    AddItem(sample, TOPIC, "wishscr",
            Canvas(ICON_SIDE, ICON_SIDE)
                .Rect({7, 6, 25, 26}, Rgb(230, 222, 200))
                .Rect({5, 4, 27, 8}, WOOD)
                .Rect({5, 24, 27, 28}, WOOD)
                .Polygon(
                    {{16, 10}, {18, 15}, {23, 15}, {19, 18}, {21, 23}, {16, 20}, {11, 23}, {13, 18}, {9, 15}, {14, 15}},
                    GOLD),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL_TYPE, .price = 500, .maxStack = 5, .weight = 1},
            {read});
}

// The bell of the dawn: rung at one of the restless dead, it lends its bearer's faith to turning him. The barrow wight
// (WIGHT) is such a one, of the first level, whom a priest of the third turns more often than not; nobody places him,
// and he keeps to himself.
constexpr uint16_t BELL_RANGE = 20;
constexpr uint16_t BELL_CHARGES = 10;
constexpr uint32_t BRONZE = Rgb(176, 120, 60);

void AddBell(Sample& sample) {
    const ItemAbilityPlan ring{
        {.attackType = Ability::ATTACK_MAGICAL,
         .usage = Ability::USAGE_ITEM,
         .targetType = ITEM_TARGET_CREATURE,
         .range = BELL_RANGE,
         .speed = 2,
         .maxCharges = BELL_CHARGES,
         .depletion = Ability::DEPLETED_STAYS,
         .projectile = PROJECTILE_INSTANT},
        {{.opcode = OPCODE_TURN_UNDEAD, .targetType = ON_TARGET, .timing = Effect::EFFECTTYPE_PERMANENT}}};
    AddItem(sample, TOPIC, "dawnbel",
            Canvas(ICON_SIDE, ICON_SIDE)
                .Line({16, 3}, {16, 9}, 2, WOOD)
                .Polygon({{11, 9}, {21, 9}, {25, 24}, {7, 24}}, BRONZE)
                .Ellipse({16, 26}, {3, 3}, GOLD),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 300, .weight = 1}, {ring});

    CreatureFilePlan wight;
    wight.name = wight.shortName = sample.StrRef("magic.wight");
    wight.hitPoints = wight.maxHitPoints = 12;
    wight.animationId = ANIMATION_PERSON;
    wight.colors = {DYE_STEEL, DYE_BLACK, DYE_BLACK, DYE_WHITE, DYE_BLACK, DYE_BLACK, DYE_WHITE};
    wight.allegiance = EA_NEUTRAL;
    wight.general = UNDEAD;
    wight.scriptName = "wight";
    // No weapon that is not magical harms him. His file is of the older kind, whose effects are short records.
    wight.longEffects = false;
    wight.effects = {{.opcode = OPCODE_IMMUNE_TO_WEAPON,
                      .target = Effect::TARGET_CREATURE,
                      .param1 = MUNDANE,
                      .param2 = UP_TO_AN_ENCHANTMENT,
                      .timing = Effect::EFFECTTYPE_PERMANENT}};
    sample.AddResource("wight.cre", WriteCreature(wight));
}

// The snare kit: a thief lays with it a hidden snare of wire and spikes where he points (the spell SNARE, whose
// missile is the floor trap of the cellar's kind), if his skill at setting traps holds; when it does not, the snare
// may snap on his own hand (SNAREF).
constexpr uint8_t ITEM_TARGET_POINT = 4;
constexpr uint16_t SNARE_RANGE = 10;
constexpr uint16_t SNARE_CHARGES = 5;
constexpr uint32_t WIRE = Rgb(150, 150, 160);

void AddSnareKit(Sample& sample) {
    const Item_effect_st spikes{.opcode = OPCODE_DAMAGE,
                                .targetType = Effect::TARGET_BY_PROJECTILE,
                                .param2 = static_cast<int32_t>(CGameEffectDamage::TYPE_PIERCING),
                                .timing = Effect::EFFECTTYPE_PERMANENT,
                                .diceCount = 1,
                                .diceSize = 6};
    sample.AddResource("snare.spl", WriteSpell({.name = sample.StrRef("magic.snare"), .type = SpellHeader::TYPE_INNATE},
                                               {{{.location = Spell_ability_st::LOCATION_INNATE,
                                                  .targetType = ITEM_TARGET_POINT,
                                                  .minCasterLevel = 1,
                                                  .projectile = FLOOR_TRAP},
                                                 {spikes}}}));
    const Item_effect_st snapped{.opcode = OPCODE_DAMAGE,
                                 .targetType = Effect::TARGET_CREATURE,
                                 .param1 = 1,
                                 .param2 = static_cast<int32_t>(CGameEffectDamage::TYPE_PIERCING),
                                 .timing = Effect::EFFECTTYPE_PERMANENT};
    sample.AddResource("snaref.spl",
                       WriteSpell({.name = sample.StrRef("magic.snare_snapped"), .type = SpellHeader::TYPE_INNATE},
                                  {FromLevel(1, {snapped})}));

    const ItemAbilityPlan lay{{.attackType = Ability::ATTACK_MAGICAL,
                               .usage = Ability::USAGE_ITEM,
                               .targetType = ITEM_TARGET_POINT,
                               .range = SNARE_RANGE,
                               .speed = 5,
                               .maxCharges = SNARE_CHARGES,
                               .depletion = Ability::DEPLETED_VANISHES,
                               .projectile = PROJECTILE_INSTANT},
                              {{.opcode = OPCODE_SET_SNARE,
                                .targetType = ON_SELF,
                                .timing = Effect::EFFECTTYPE_PERMANENT,
                                .resource = "SNARE"}}};
    AddItem(sample, TOPIC, "snarekt",
            Canvas(ICON_SIDE, ICON_SIDE)
                .Ellipse({16, 18}, {11, 7}, WIRE)
                .Ellipse({16, 18}, {9, 5}, 0u)
                .Line({6, 26}, {26, 10}, 1, WIRE)
                .Polygon({{10, 14}, {12, 8}, {14, 14}}, STEEL)
                .Polygon({{18, 14}, {20, 8}, {22, 14}}, STEEL),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_MISC, .price = 40, .maxStack = 1, .weight = 2}, {lay});
}

}  // namespace

SAMPLE_TOPIC(MagicItems) {
    AddFellowship(sample);
    AddShade(sample);
    AddSilvering(sample);
    AddButterfingers(sample);
    AddFletchersRing(sample);
    AddLens(sample);
    AddWishing(sample);
    AddBell(sample);
    AddSnareKit(sample);
}
