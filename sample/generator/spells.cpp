// The spells that the mage and the priest cast, the knot that ties two of them together, the thief's innate knack and
// the word that a dream teaches, each with a picture that tells it apart at a glance, and the scroll that holds one of
// them. An ability names its projectile by number, as an item's does: the darts fly as the engine's own volley of
// missiles, the burst and the fog are the files that data/ids/projectl.ids lists.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

constexpr uint32_t AZURE = Rgb(110, 170, 255);
constexpr uint32_t WHITE = Rgb(236, 240, 255);
constexpr uint32_t EMBER = Rgb(240, 120, 30);
constexpr uint32_t FLAME = Rgb(255, 210, 80);
constexpr uint32_t FOG = Rgb(150, 170, 120);
constexpr uint32_t FOG_DARK = Rgb(96, 112, 80);
constexpr uint32_t LEAF = Rgb(70, 180, 90);
constexpr uint32_t PARCHMENT = Rgb(226, 208, 160);
constexpr uint32_t ROSE = Rgb(236, 120, 170);
constexpr uint32_t LAVENDER = Rgb(180, 160, 240);

// The ability's target types.
constexpr uint8_t AT_CREATURE = 1;
constexpr uint8_t AT_FALLEN = 3;  // a creature, living or dead
constexpr uint8_t AT_POINT = 4;
constexpr uint8_t AT_SELF = 5;
// The effect's.
constexpr uint8_t BY_PROJECTILE = 2;

// The schools of magic of the mage's spells, by their numbers in the rules: a specialist learns and memorises those of
// his own first.
constexpr uint8_t ABJURATION = 1;
constexpr uint8_t CONJURATION = 2;
constexpr uint8_t ENCHANTMENT = 4;
constexpr uint8_t EVOCATION = 6;
constexpr std::pair<std::string_view, uint8_t> SCHOOLS[] = {
    {"SPWI101", EVOCATION},   {"SPWI201", CONJURATION}, {"SPWI301", EVOCATION},
    {"SPWI104", ENCHANTMENT}, {"SPWI105", ENCHANTMENT}, {"SPWI202", ABJURATION},
};

uint8_t SchoolOf(std::string_view spell) {
    for (const auto& [name, school] : SCHOOLS) {
        if (name == spell) return school;
    }
    return 0;
}

// The secondary types, by their numbers in the rules, of the spells that a dispel of one kind of magic takes off.
constexpr uint8_t SPECIFIC_PROTECTIONS = 2;
constexpr std::pair<std::string_view, uint8_t> SECONDARY_TYPES[] = {{"SPWI202", SPECIFIC_PROTECTIONS}};

uint8_t SecondaryTypeOf(std::string_view spell) {
    for (const auto& [name, type] : SECONDARY_TYPES) {
        if (name == spell) return type;
    }
    return 0;
}

// Projectile numbers: the engine's volley of n missiles is 67 + n; the others are rows of projectl.ids plus one.
constexpr uint16_t DARTS_VOLLEY = 67;
constexpr uint16_t PROJECTILE_BURST = 4;
constexpr uint16_t PROJECTILE_FOG = 5;
constexpr uint16_t PROJECTILE_FIRE_LANCE = 7;
// The engine's own shapes: a cone of frost, a pillar of flame from the sky, and the bursts where a spell lands.
constexpr uint16_t FROST_CONE = 25;
constexpr uint16_t FLAME_STRIKE = 67;
// Of water, for the priest's mending.
constexpr uint16_t WATER_HIT = 121;
// The casting animation of a prayer: a ring of light about the priest's feet while she prays, and its chant.
constexpr uint16_t PRAYER_GLOW = 12;
// The light that raises a fallen member of the party.
constexpr uint16_t RAISING = 268;
// The puff of smoke that the thief slips away in.
constexpr uint16_t SMOKE_JET = 45;

constexpr uint16_t SPELL_RANGE = 25;
// What the knot of words may hold.
constexpr int32_t SEQUENCER_HIGHEST_LEVEL = 3;
constexpr int32_t SEQUENCER_SPELLS = 2;
constexpr int32_t FIRE_DAMAGE = 0x80000;
constexpr int32_t POISON_DAMAGE = 0x200000;
constexpr int32_t COLD_DAMAGE = 0x20000;
constexpr int32_t ELECTRICITY_DAMAGE = 0x40000;
constexpr int32_t ONE_POINT = 1;         // what a bolt deals unless its charge rolls more
constexpr uint16_t SEASONED_CASTER = 5;  // the level from which the steady storm's bolts strike harder
constexpr int32_t SEASONED_BOLT = 4;

// How long the spells that last do, in seconds.
constexpr int32_t CHARM_SECONDS = 60;
constexpr int32_t SLEEP_SECONDS = 30;
constexpr int32_t WARD_SECONDS = 120;
constexpr int32_t SLIP_AWAY_SECONDS = 30;
// The charm's mode that gives the charmer's side and leaves the creature as it was once it wears off.
constexpr int32_t CHARM_TO_CASTERS_SIDE = 0;
// Half of the harm of fire, and of magical fire, is kept off.
constexpr int32_t WARD_RESISTANCE = 50;
// Of the second circle, as its level.
constexpr uint8_t WARD_POWER = 2;
constexpr int32_t ADD = 0;
constexpr int32_t INVISIBLE = 0;

// Two frames, as an item's: in the book, and on the pointer.

// Three bolts of blue light.
Canvas Darts() {
    Canvas icon = Icon();
    for (const int y : {6, 14, 22}) icon.Line({4, y + 6}, {26, y}, 3, AZURE).Ellipse({26, y}, {3, 3}, WHITE);
    return icon;
}

// A ring of fire round a bright heart.
Canvas Burst() {
    return Icon().Ellipse({16, 16}, {14, 14}, EMBER).Ellipse({16, 16}, {9, 9}, FLAME).Ellipse({16, 16}, {4, 4}, WHITE);
}

// Grey-green billows.
Canvas Fog() {
    return Icon()
        .Ellipse({10, 20}, {9, 7}, FOG_DARK)
        .Ellipse({21, 19}, {10, 8}, FOG_DARK)
        .Ellipse({15, 13}, {10, 8}, FOG)
        .Ellipse({22, 12}, {6, 5}, FOG);
}

// Three rings of rose light about a heart: the charm.
Canvas Heart() {
    return Icon()
        .Ellipse({16, 16}, {14, 14}, ROSE)
        .Ellipse({16, 16}, {10, 10}, 0u)
        .Ellipse({16, 16}, {7, 7}, ROSE)
        .Polygon({{16, 24}, {10, 16}, {12, 11}, {16, 14}, {20, 11}, {22, 16}}, WHITE);
}

// A crescent moon and a star.
Canvas Moon() {
    return Icon()
        .Ellipse({15, 16}, {11, 11}, LAVENDER)
        .Ellipse({20, 13}, {10, 10}, 0u)
        .Ellipse({25, 24}, {2, 2}, WHITE);
}

// A shield of blue over a flame.
Canvas Ward() {
    return Icon()
        .Polygon({{16, 2}, {21, 12}, {19, 22}, {13, 22}, {11, 12}}, EMBER)
        .Polygon({{5, 8}, {16, 4}, {27, 8}, {25, 20}, {16, 29}, {7, 20}}, Shaded(AZURE, -0.2f))
        .Polygon({{16, 9}, {19, 15}, {16, 22}, {13, 15}}, FLAME);
}

// A hood with nothing in it but two eyes.
Canvas Hood() {
    return Icon()
        .Polygon({{16, 3}, {27, 14}, {26, 29}, {6, 29}, {5, 14}}, Shaded(LAVENDER, -0.55f))
        .Ellipse({16, 17}, {7, 8}, ICON_INK)
        .Ellipse({13, 16}, {1, 1}, WHITE)
        .Ellipse({19, 16}, {1, 1}, WHITE);
}

// Three rings tied into one: the knot of words.
Canvas Knot() {
    return Icon()
        .Ellipse({11, 12}, {8, 8}, LAVENDER)
        .Ellipse({11, 12}, {5, 5}, 0u)
        .Ellipse({21, 12}, {8, 8}, AZURE)
        .Ellipse({21, 12}, {5, 5}, 0u)
        .Ellipse({16, 21}, {8, 8}, FLAME)
        .Ellipse({16, 21}, {5, 5}, 0u);
}

// A drop of the well's light.
Canvas Drop() { return Icon().Polygon({{16, 3}, {24, 18}, {16, 28}, {8, 18}}, AZURE).Ellipse({14, 17}, {3, 4}, WHITE); }

// A fan of frost from an open hand.
Canvas FrostFan() {
    return Icon()
        .Polygon({{6, 26}, {26, 4}, {30, 16}}, Shaded(AZURE, 0.3f))
        .Polygon({{6, 26}, {20, 8}, {26, 18}}, WHITE)
        .Ellipse({7, 25}, {4, 4}, PARCHMENT);
}

// A lance of fire across the picture.
Canvas FireLance() {
    return Icon().Line({4, 27}, {28, 5}, 6, EMBER).Line({6, 25}, {27, 6}, 3, FLAME).Ellipse({27, 6}, {3, 3}, WHITE);
}

// A pillar of flame coming down.
Canvas Pillar() {
    return Icon()
        .Rect({11, 2, 21, 26}, EMBER)
        .Rect({14, 2, 18, 26}, FLAME)
        .Ellipse({16, 26}, {12, 4}, EMBER)
        .Ellipse({16, 26}, {6, 2}, WHITE);
}

// A figure lying, and a sun rising over it.
Canvas Raise() {
    return Icon()
        .Ellipse({16, 12}, {8, 8}, FLAME)
        .Ellipse({16, 12}, {4, 4}, WHITE)
        .Rect({4, 22, 28, 26}, PARCHMENT)
        .Ellipse({6, 24}, {3, 3}, PARCHMENT);
}

// A green cross.
Canvas Mend() { return Icon().Rect({12, 4, 20, 28}, LEAF).Rect({4, 12, 28, 20}, LEAF); }
Canvas Cure() { return Mend().Ellipse({16, 16}, {4, 4}, FLAME); }

Canvas Scroll() {
    return Icon()
        .Rect({8, 6, 24, 26}, PARCHMENT)
        .Ellipse({8, 16}, {3, 10}, Shaded(PARCHMENT, -0.3f))
        .Line({12, 11}, {21, 11}, 1, EMBER)
        .Line({12, 15}, {21, 15}, 1, ICON_INK)
        .Line({12, 19}, {19, 19}, 1, ICON_INK);
}

Item_effect_st Damage(int32_t kind, int32_t dice, int32_t sides, int32_t bonus) {
    return {.opcode = OPCODE_DAMAGE,
            .targetType = ON_TARGET,
            .param1 = bonus,
            .param2 = kind,
            .timing = CGameEffectBase::EFFECTTYPE_PERMANENT,
            .diceCount = dice,
            .diceSize = sides};
}

// An effect on the one the spell reaches, for so many seconds; of a power, for the dispels that take the strongest.
Item_effect_st Lasting(uint16_t opcode, int32_t param1, int32_t param2, int32_t seconds, uint8_t power = 0) {
    Item_effect_st effect = EffectForAWhile(ON_TARGET, opcode, param1, param2, seconds);
    effect.power = power;
    return effect;
}

SpellAbilityPlan Ability(const CResRef& icon, uint8_t target, uint16_t level, uint16_t speed, uint16_t projectile,
                         std::vector<Item_effect_st> effects) {
    return {{.icon = icon,
             .targetType = target,
             .range = SPELL_RANGE,
             .minCasterLevel = level,
             .castingSpeed = speed,
             .projectile = projectile},
            std::move(effects)};
}

// A spell whose picture is already there.
void AddSpellWithPicture(Sample& sample, const CString& name, uint16_t type, uint16_t level, const CString& picture,
                         std::vector<SpellAbilityPlan> abilities, uint16_t castingAnimation = 0) {
    // The action bar offers an ability where its kind of spell is kept.
    for (SpellAbilityPlan& ability : abilities) {
        ability.record.location =
            type == SpellHeader::TYPE_INNATE ? Spell_ability_st::LOCATION_INNATE : Spell_ability_st::LOCATION_SPELL;
    }
    const CString text = "spells." + name;
    sample.AddResource(name + ".spl", WriteSpell({.name = sample.StrRef(text),
                                                  .type = type,
                                                  .castingAnimation = castingAnimation,
                                                  .school = SchoolOf(name.View()),
                                                  .secondaryType = SecondaryTypeOf(name.View()),
                                                  .level = level,
                                                  .icon = picture,
                                                  .description = sample.StrRef(text + "_about")},
                                                 abilities));
}

void AddSpell(Sample& sample, const CString& name, uint16_t type, uint16_t level, const Canvas& icon,
              std::vector<SpellAbilityPlan> abilities, uint16_t castingAnimation = 0) {
    const CString picture = name + "B";
    AddIcon(sample, picture, icon);
    AddSpellWithPicture(sample, name, type, level, picture, std::move(abilities), castingAnimation);
}

// Read, it casts its spell, where the reader points or on the reader; learnt, the spell goes into a mage's book. The
// copy is the second ability, where the inventory looks for it.
void AddScroll(Sample& sample, const CString& name, const CResRef& spell, uint8_t target, uint16_t castOpcode) {
    const ItemAbilityPlan read{{.attackType = Item_ability_st::ATTACK_MAGICAL,
                                .usage = Item_ability_st::USAGE_ITEM,
                                .icon = spell.GetResRefStr() + "B",
                                .targetType = target,
                                .range = SPELL_RANGE,
                                .speed = 3,
                                .maxCharges = 1,
                                .depletion = Item_ability_st::DEPLETED_VANISHES,
                                .projectile = PROJECTILE_INSTANT},
                               {{.opcode = castOpcode,
                                 // A spell cast at a point is the reader's to cast there: nobody stands at a
                                 // point for the projectile to hand it to.
                                 .targetType = target == AT_SELF || target == AT_POINT ? ON_SELF : BY_PROJECTILE,
                                 .timing = CGameEffectBase::EFFECTTYPE_PERMANENT,
                                 .resource = spell}}};
    const ItemAbilityPlan learn{{.attackType = Item_ability_st::ATTACK_MAGICAL,
                                 .usage = Item_ability_st::USAGE_ITEM,
                                 .icon = spell.GetResRefStr() + "B",
                                 .targetType = AT_SELF,
                                 .maxCharges = 1,
                                 .depletion = Item_ability_st::DEPLETED_VANISHES,
                                 .projectile = PROJECTILE_INSTANT},
                                {{.opcode = OPCODE_LEARN_SPELL,
                                  .targetType = ON_SELF,
                                  .timing = CGameEffectBase::EFFECTTYPE_PERMANENT,
                                  .resource = spell}}};
    const CString text = "spells." + name;
    sample.AddResource(name + ".itm", WriteItem({.name = sample.StrRef(text),
                                                 .identifiedName = sample.StrRef(text),
                                                 .flags = ItemHeader::FLAG_MAGICAL | ItemHeader::FLAG_MOVABLE,
                                                 .type = ITEM_SCROLL,
                                                 .price = 100,
                                                 .maxStack = 5,
                                                 .icon = "ISCROLL",
                                                 .description = sample.StrRef(text + "_about"),
                                                 .identifiedDescription = sample.StrRef(text + "_about"),
                                                 .picture = "ISCROLL"},
                                                {read, learn}));
}

}  // namespace

SAMPLE_TOPIC(Spells) {
    // Two darts, and one more every second level, up to five.
    std::vector<SpellAbilityPlan> darts;
    for (uint16_t missiles = 2; missiles <= 5; ++missiles) {
        darts.push_back(Ability("SPWI101B", AT_CREATURE, static_cast<uint16_t>(2 * missiles - 3), 1,
                                DARTS_VOLLEY + missiles, {Damage(0, 1, 4, 1)}));
    }
    AddSpell(sample, "SPWI101", SpellHeader::TYPE_WIZARD, 1, Darts(), darts);
    AddSpell(sample, "SPWI201", SpellHeader::TYPE_WIZARD, 2, Fog(),
             {Ability("SPWI201B", AT_POINT, 1, 3, PROJECTILE_FOG, {Damage(POISON_DAMAGE, 1, 2, 0)})});
    AddSpell(sample, "SPWI301", SpellHeader::TYPE_WIZARD, 3, Burst(),
             {Ability("SPWI301B", AT_POINT, 1, 3, PROJECTILE_BURST, {Damage(FIRE_DAMAGE, 3, 6, 0)})});
    // No saving throw: the kobold's mind is no match for it, and a player can count on it.
    AddSpell(sample, "SPWI104", SpellHeader::TYPE_WIZARD, 1, Heart(),
             {Ability("SPWI104B", AT_CREATURE, 1, 2, PROJECTILE_INSTANT,
                      {Lasting(OPCODE_CHARM, 0, CHARM_TO_CASTERS_SIDE, CHARM_SECONDS)})});
    AddSpell(
        sample, "SPWI105", SpellHeader::TYPE_WIZARD, 1, Moon(),
        {Ability("SPWI105B", AT_CREATURE, 1, 2, PROJECTILE_INSTANT, {Lasting(OPCODE_SLEEP, 0, 0, SLEEP_SECONDS)})});
    AddSpell(sample, "SPWI202", SpellHeader::TYPE_WIZARD, 2, Ward(),
             {Ability("SPWI202B", AT_CREATURE, 1, 3, PROJECTILE_INSTANT,
                      {Lasting(OPCODE_RESIST_FIRE, WARD_RESISTANCE, ADD, WARD_SECONDS, WARD_POWER),
                       Lasting(OPCODE_RESIST_MAGIC_FIRE, WARD_RESISTANCE, ADD, WARD_SECONDS, WARD_POWER)})});
    // The knot holds two spells of up to the third level; the caster lets them go with an innate word, the one
    // aimed at a place when every spell in the knot is, the one aimed at a creature otherwise.
    AddSpell(sample, "SPWI203", SpellHeader::TYPE_WIZARD, 2, Knot(),
             {Ability("SPWI203B", AT_SELF, 1, 2, PROJECTILE_INSTANT,
                      {{.opcode = OPCODE_SEQUENCER_START,
                        .targetType = ON_SELF,
                        .param1 = SEQUENCER_HIGHEST_LEVEL,
                        .param2 = SEQUENCER_SPELLS,
                        .timing = CGameEffectBase::EFFECTTYPE_PERMANENT}})});
    AddSpellWithPicture(sample, "SPWI203P", SpellHeader::TYPE_INNATE, 1, "SPWI203B",
                        {Ability("SPWI203B", AT_POINT, 1, 1, PROJECTILE_INSTANT,
                                 {{.opcode = OPCODE_SEQUENCER_FIRE_POINT,
                                   .targetType = ON_SELF,
                                   .timing = CGameEffectBase::EFFECTTYPE_PERMANENT,
                                   .resource = "SPWI203"}})});
    AddSpellWithPicture(sample, "SPWI203D", SpellHeader::TYPE_INNATE, 1, "SPWI203B",
                        {Ability("SPWI203B", AT_CREATURE, 1, 1, PROJECTILE_INSTANT,
                                 {{.opcode = OPCODE_SEQUENCER_FIRE,
                                   .targetType = ON_SELF,
                                   .timing = CGameEffectBase::EFFECTTYPE_PERMANENT,
                                   .resource = "SPWI203"}})});
    // The word that the first dream leaves with the one who leads the party.
    AddSpell(sample, "SPIN151", SpellHeader::TYPE_INNATE, 1, Drop(),
             {Ability("SPIN151B", AT_SELF, 1, 1, PROJECTILE_INSTANT,
                      {{.opcode = OPCODE_HEAL,
                        .targetType = ON_TARGET,
                        .timing = CGameEffectBase::EFFECTTYPE_PERMANENT,
                        .diceCount = 1,
                        .diceSize = 6}})});
    // Its healing is of the first circle's power, which a trap for spells of that circle catches.
    AddSpell(sample, "SPPR101", SpellHeader::TYPE_PRIEST, 1, Mend(),
             {Ability("SPPR101B", AT_CREATURE, 1, 4, WATER_HIT,
                      {{.opcode = OPCODE_HEAL,
                        .targetType = ON_TARGET,
                        .power = 1,
                        .param1 = 4,
                        .timing = CGameEffectBase::EFFECTTYPE_PERMANENT,
                        .diceCount = 1,
                        .diceSize = 8}})},
             PRAYER_GLOW);
    // The shrine's cure, which a wounded customer buys and its keeper casts: always as much.
    AddSpell(sample, "SPPR103", SpellHeader::TYPE_PRIEST, 1, Cure(),
             {Ability("SPPR103B", AT_CREATURE, 1, 4, PROJECTILE_INSTANT,
                      {{.opcode = OPCODE_HEAL,
                        .targetType = ON_TARGET,
                        .param1 = 8,
                        .timing = CGameEffectBase::EFFECTTYPE_PERMANENT}})});

    // The shapes of spells: a fan of frost that spares nobody in it, a lance of fire that lasts and burns whoever
    // stands in its way too, and the pillar of flame that the priest calls down.
    AddSpell(sample, "SPWI302", SpellHeader::TYPE_WIZARD, 3, FrostFan(),
             {Ability("SPWI302B", AT_POINT, 1, 2, FROST_CONE, {Damage(COLD_DAMAGE, 2, 6, 0)})});
    AddSpell(sample, "SPWI303", SpellHeader::TYPE_WIZARD, 3, FireLance(),
             {Ability("SPWI303B", AT_CREATURE, 1, 2, PROJECTILE_FIRE_LANCE, {Damage(FIRE_DAMAGE, 1, 6, 2)})});
    AddSpell(sample, "SPPR201", SpellHeader::TYPE_PRIEST, 2, Pillar(),
             {Ability("SPPR201B", AT_CREATURE, 1, 4, FLAME_STRIKE, {Damage(FIRE_DAMAGE, 4, 6, 0)})});

    // Raise the fallen: a member of the party who has fallen gets up again, weak but alive.
    AddSpell(
        sample, "SPPR202", SpellHeader::TYPE_PRIEST, 2, Raise(),
        {Ability(
            "SPPR202B", AT_FALLEN, 1, 5, RAISING,
            {{.opcode = OPCODE_RESURRECT, .targetType = ON_TARGET, .timing = CGameEffectBase::EFFECTTYPE_PERMANENT}})});

    AddSpell(
        sample, "SPIN150", SpellHeader::TYPE_INNATE, 1, Hood(),
        {Ability("SPIN150B", AT_SELF, 1, 1, SMOKE_JET, {Lasting(OPCODE_INVISIBLE, 0, INVISIBLE, SLIP_AWAY_SECONDS)})});

    AddIcon(sample, "ISCROLL", Scroll());
    AddScroll(sample, "scroll", "SPWI301", AT_POINT, OPCODE_CAST_SPELL_POINT);
    AddScroll(sample, "knotscrl", "SPWI203", AT_SELF, OPCODE_CAST_SPELL);
    // The bolt of the thunderhead staff's charge, named for the staff: as strong as the charge rolls it.
    AddSpellWithPicture(
        sample, "THUNDERB", SpellHeader::TYPE_INNATE, 1, "SPWI301B",
        {Ability("SPWI301B", AT_CREATURE, 1, 1, PROJECTILE_INSTANT, {Damage(ELECTRICITY_DAMAGE, 0, 0, ONE_POINT)})});
    // The bolt of the staff of the steady storm, which strikes as hard as its caster's level has it: a point from a
    // novice, four from a caster of the fifth level, whatever the charge would roll.
    AddSpellWithPicture(
        sample, "STEADYB", SpellHeader::TYPE_INNATE, 1, "SPWI301B",
        {Ability("SPWI301B", AT_CREATURE, 1, 1, PROJECTILE_INSTANT, {Damage(ELECTRICITY_DAMAGE, 0, 0, ONE_POINT)}),
         Ability("SPWI301B", AT_CREATURE, SEASONED_CASTER, 1, PROJECTILE_INSTANT,
                 {Damage(ELECTRICITY_DAMAGE, 0, 0, SEASONED_BOLT)})});
}
