// The items, with their icons, and the village store. An item's texts and its icon go by its name.
#include "generator/art/figures.h"
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/animation/sequences.h"
#include "world/rules/item.h"
#include "world/rules/store_file.h"
#include "writers/canvas.h"
#include "writers/effect_writers.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

constexpr std::string_view TOPIC = "items";

using Ability = Item_ability_st;

constexpr uint32_t STEEL = Rgb(196, 204, 214);
constexpr uint32_t IRON = Rgb(118, 126, 138);
constexpr uint32_t WOOD = Rgb(140, 96, 52);
constexpr uint32_t HIDE = Rgb(166, 112, 62);
constexpr uint32_t GOLD = Rgb(232, 190, 70);
constexpr uint32_t SKIN = Rgb(226, 176, 138);
constexpr uint32_t LINEN = Rgb(230, 222, 200);
constexpr uint32_t RED = Rgb(190, 48, 52);
constexpr uint32_t VENOM = Rgb(120, 200, 60);
constexpr uint32_t MIST = Rgb(200, 214, 236);
constexpr uint32_t BARK = Rgb(96, 70, 44);
constexpr uint32_t LEAF = Rgb(70, 160, 80);

enum DamageType : uint16_t { PIERCING = 1, CRUSHING, SLASHING, MISSILE, FIST };
enum Proficiency : uint8_t { LONG_SWORD = 90, SHORT_SWORD = 93, DAGGER = 96, STAFF = 102, SHORT_BOW = 105 };
constexpr uint16_t BOW_RANGE = 30;
// Projectile numbers: the first is the instant one, and the others are named in data/ids/projectl.ids.
constexpr uint16_t PROJECTILE_ARROW = 2;
constexpr uint16_t PROJECTILE_WAND_BOLT = 3;
// The engine's door through space, which opens where the reader of the long stride steps out.
constexpr uint16_t TRAVEL_DOOR = 110;
// A column of light from the sky, row 40 of data/ids/projectl.ids, over whoever brews a draught.
constexpr uint16_t BREWING_LIGHT = 41;
constexpr uint8_t TARGET_POINT = 4;
constexpr int32_t AC_BONUS = 0;
// Of a curse's choice of whom it lies on: by the general kind, where no kind named is every kind.
constexpr int32_t ANY_KIND = 0;
constexpr int32_t BY_GENERAL_KIND = 3;
// The blade's venom: a point of harm each second, for as many seconds as points.
constexpr int32_t POINT_EACH_SECOND = 0;
constexpr int32_t VENOM_POINTS = 4;
constexpr int32_t VENOM_SECONDS = 10;
constexpr int32_t INVISIBLE = 0;
constexpr int32_t INVISIBLE_SECONDS = 60;
// Who is called up sides with the caller, and leaves after a minute.
constexpr int32_t SUMMONED_AT_THE_POINT = 0;
constexpr int32_t SUMMONED_SECONDS = 60;
constexpr uint16_t CALLING_CHARGES = 5;
constexpr int32_t AC_AT_MOST = 16;
constexpr int32_t TO_THE_POINT = 0;  // of the teleport: to the point picked
constexpr uint16_t BREWING_CHARGES = 3;

constexpr Ability::Swings SLASHES = {50, 50};
constexpr Ability::Swings JABS = {0, 0, 100};
constexpr Ability::Swings SHOOTS = {0, 0, 0, 1};

constexpr uint32_t NOT_BY_MAGES = NOT_BY_MAGE | NOT_BY_MAGE_THIEF | NOT_BY_CLERIC_MAGE;
constexpr uint32_t NOT_BY_CLERICS = NOT_BY_CLERIC | NOT_BY_CLERIC_MAGE | NOT_BY_CLERIC_THIEF;

Canvas Blade(CPoint tip) {
    return Icon().Line({9, 22}, tip, 3, STEEL).Line({6, 19}, {12, 25}, 2, GOLD).Line({8, 23}, {4, 27}, 3, WOOD);
}

Canvas Shirt(const Brush& brush) {
    return Icon().Polygon(
        {{11, 4}, {16, 8}, {21, 4}, {30, 10}, {27, 16}, {23, 14}, {24, 29}, {8, 29}, {9, 14}, {5, 16}, {2, 10}}, brush);
}

Canvas Coins() {
    Canvas icon = Icon();
    for (const CPoint coin : {CPoint{11, 23}, {21, 22}, {11, 19}, {21, 18}, {16, 13}}) {
        icon.Ellipse(coin + CPoint{0, 1}, {7, 4}, Shaded(GOLD, -0.4f)).Ellipse(coin, {7, 3}, GOLD);
    }
    return icon;
}

Canvas Arrows() {
    Canvas icon = Icon();
    for (const int x : {0, 6}) {
        icon.Line({3 + x, 26}, {20 + x, 6}, 1.5f, WOOD).Line({3 + x, 26}, {6 + x, 22}, 3, LINEN);
        icon.Polygon({{17 + x, 6}, {24 + x, 2}, {22 + x, 10}}, STEEL);
    }
    return icon;
}

Canvas Bow() {
    const CPoint limb[] = {{5, 27}, {6, 17}, {11, 10}, {18, 6}, {27, 5}};
    Canvas icon = Icon().Line({5, 27}, {27, 5}, 1, LINEN);
    for (size_t i = 1; i < std::size(limb); ++i) icon.Line(limb[i - 1], limb[i], 3, WOOD);
    return icon;
}

ItemAbilityPlan Melee(uint8_t sides, DamageType type, uint8_t speed, const Ability::Swings& swings) {
    return {{.attackType = Ability::ATTACK_MELEE,
             .usage = Ability::USAGE_WEAPON,
             .targetType = ITEM_TARGET_CREATURE,
             .range = 1,
             .speed = speed,
             .diceCount = 1,
             .diceSides = sides,
             .damageType = type,
             .flags = Ability::FLAG_ADD_STRENGTH,
             .projectile = PROJECTILE_INSTANT,
             .swings = swings}};
}

// A use of an item's magic: at whom it is aimed (its user, a creature or a point of the ground), its speed, its
// charges, what becomes of the item when they are spent, and what flies from it. What is aimed elsewhere than at the
// user reaches as far as a wand. Spent, a charged item stays, and a scroll or a draught is gone.
ItemAbilityPlan Magic(uint8_t target, uint8_t speed, uint16_t charges, uint16_t depletion, uint16_t projectile,
                      std::vector<Item_effect_st> effects) {
    return {{.attackType = Ability::ATTACK_MAGICAL,
             .usage = Ability::USAGE_ITEM,
             .targetType = target,
             .range = target == ITEM_TARGET_USER ? uint16_t{0} : WAND_RANGE,
             .speed = speed,
             .maxCharges = charges,
             .depletion = depletion,
             .projectile = projectile},
            std::move(effects)};
}

ItemAbilityPlan Charged(uint8_t target, uint8_t speed, uint16_t charges, std::vector<Item_effect_st> effects,
                        uint16_t projectile = PROJECTILE_INSTANT) {
    return Magic(target, speed, charges, Ability::DEPLETED_STAYS, projectile, std::move(effects));
}

ItemAbilityPlan UsedOnce(uint8_t target, uint8_t speed, std::vector<Item_effect_st> effects,
                         uint16_t projectile = PROJECTILE_INSTANT) {
    return Magic(target, speed, 1, Ability::DEPLETED_VANISHES, projectile, std::move(effects));
}

// Drunk or read once, by its user on itself.
ItemAbilityPlan UsedOnSelf(std::vector<Item_effect_st> effects) {
    return UsedOnce(ITEM_TARGET_USER, 0, std::move(effects));
}

// The effects, on the user unless AtTarget says otherwise: at once, for a while, or for as long as the item is worn.
Item_effect_st OnUser(uint16_t opcode, uint16_t timing, int32_t param1, int32_t param2, const char* resource) {
    return {.opcode = opcode,
            .targetType = ON_SELF,
            .param1 = param1,
            .param2 = param2,
            .timing = timing,
            .resource = resource};
}

Item_effect_st AtOnce(uint16_t opcode, int32_t param1 = 0, int32_t param2 = 0, const char* resource = "") {
    return EffectAtOnce(ON_SELF, opcode, param1, param2, resource);
}

Item_effect_st ForAWhile(uint16_t opcode, int32_t value, int32_t how, int32_t seconds, const char* resource = "") {
    return EffectForAWhile(ON_SELF, opcode, value, how, seconds, resource);
}

Item_effect_st WhileWorn(uint16_t opcode, int32_t param1 = 0, int32_t param2 = 0, const char* resource = "") {
    return OnUser(opcode, CGameEffectBase::EFFECTTYPE_EQUIPED, param1, param2, resource);
}

Item_effect_st AtTarget(Item_effect_st effect) {
    effect.targetType = ON_TARGET;
    return effect;
}

Item_effect_st Rolled(Item_effect_st effect, int32_t dice, int32_t sides) {
    effect.diceCount = dice;
    effect.diceSize = sides;
    return effect;
}

// That a dispel may take it off again.
Item_effect_st Dispellable(Item_effect_st effect) {
    effect.timing |= CGameEffectBase::ITEM_EFFECTTYPE_DISPELLABLE;
    return effect;
}

Item_effect_st ArmorClass(int32_t how, int32_t value) { return WhileWorn(OPCODE_AC, value, how); }

std::array<char, 2> Look(const char* code) { return {code[0], code[1]}; }

void AddWeapons(Sample& sample) {
    AddItem(sample, TOPIC, "fist",
            Icon().RoundedRect({7, 8, 25, 22}, 4, SKIN).Rect({11, 21, 21, 28}, Shaded(SKIN, -0.2f)),
            {.type = ITEM_FIST}, {Melee(2, FIST, 1, Ability::DEFAULT_SWINGS)});
    AddItem(sample, TOPIC, "sword", Blade({28, 3}),
            {.type = ITEM_LONG_SWORD,
             .notUsableBy = NOT_BY_MAGE | NOT_BY_CLERICS,
             .animation = Look(LOOK_SWORD),
             .proficiency = LONG_SWORD,
             .price = 20,
             .weight = 4},
            {Melee(8, SLASHING, 5, SLASHES)});
    AddItem(sample, TOPIC, "dagger", Blade({21, 10}),
            {.type = ITEM_DAGGER, .animation = Look(LOOK_SWORD), .proficiency = DAGGER, .price = 4, .weight = 1},
            {Melee(4, PIERCING, 2, JABS)});
    // Its edge is smeared with adder's venom, which works on in the wound.
    ItemAbilityPlan venomous = Melee(2, PIERCING, 3, JABS);
    venomous.effects = {AtTarget(ForAWhile(OPCODE_POISON, VENOM_POINTS, POINT_EACH_SECOND, VENOM_SECONDS))};
    AddItem(sample, TOPIC, "blade", Blade({24, 7}).Line({19, 12}, {23, 8}, 2, VENOM),
            {.flags = ItemHeader::FLAG_MAGICAL,
             .type = ITEM_SHORT_SWORD,
             .animation = Look(LOOK_SWORD),
             .proficiency = SHORT_SWORD,
             .price = 60,
             .weight = 2},
            {venomous});
    AddItem(sample, TOPIC, "staff", Icon().Line({4, 28}, {27, 4}, 3, WOOD).Line({25, 6}, {27, 4}, 4, IRON),
            {.flags = ItemHeader::FLAG_TWO_HANDED,
             .type = ITEM_STAFF,
             .animation = Look(LOOK_STAFF),
             .proficiency = STAFF,
             .price = 2,
             .weight = 4},
            {Melee(6, CRUSHING, 4, Ability::DEFAULT_SWINGS)});

    const Ability shot{.attackType = Ability::ATTACK_LAUNCHER,
                       .usage = Ability::USAGE_WEAPON,
                       .targetType = ITEM_TARGET_CREATURE,
                       .range = BOW_RANGE,
                       .speed = 6,
                       .swings = SHOOTS};
    AddItem(sample, TOPIC, "bow", Bow(),
            {.flags = ItemHeader::FLAG_TWO_HANDED,
             .type = ITEM_BOW,
             .notUsableBy = NOT_BY_MAGE | NOT_BY_CLERICS,
             .animation = Look(LOOK_BOW),
             .proficiency = SHORT_BOW,
             .price = 30,
             .weight = 2},
            {{shot}});
    AddItem(sample, TOPIC, "arrow", Arrows(), {.type = ITEM_ARROW, .price = 1, .maxStack = 40},
            {{{.attackType = Ability::ATTACK_RANGED,
               .usage = Ability::USAGE_WEAPON,
               .targetType = ITEM_TARGET_CREATURE,
               .range = BOW_RANGE,
               .launcher = Ability::LAUNCHER_BOW,
               .diceCount = 1,
               .diceSides = 6,
               .damageType = MISSILE,
               .maxCharges = 1,
               .depletion = Ability::DEPLETED_VANISHES,
               .projectile = PROJECTILE_ARROW,
               .swings = SHOOTS}}});
}

void AddArmor(Sample& sample) {
    AddItem(sample, TOPIC, "leather", Shirt(HIDE).Line({16, 9}, {16, 28}, 1, ICON_INK),
            {.type = ITEM_ARMOR,
             .notUsableBy = NOT_BY_MAGE | NOT_BY_MONK,
             .animation = Look("2A"),
             .price = 10,
             .weight = 12},
            {}, {ArmorClass(AC_AT_MOST, 8)});
    AddItem(sample, TOPIC, "mail", Shirt([](int x, int y) { return (x + y) % 2 ? STEEL : IRON; }),
            {.type = ITEM_ARMOR,
             .notUsableBy = NOT_BY_MAGES | NOT_BY_MONK | NOT_BY_THIEF,
             .animation = Look("3A"),
             .minStrength = 9,
             .price = 80,
             .weight = 35},
            {}, {ArmorClass(AC_AT_MOST, 5)});
    AddItem(sample, TOPIC, "shield",
            Icon().Ellipse({16, 16}, {13, 13}, IRON).Ellipse({16, 16}, {11, 11}, RED).Ellipse({16, 16}, {4, 4}, STEEL),
            {.type = ITEM_SHIELD,
             .notUsableBy = NOT_BY_MAGES | NOT_BY_MONK,
             .animation = Look(LOOK_SHIELD),
             .price = 8,
             .weight = 6},
            {}, {ArmorClass(AC_BONUS, 1)});
    // A helmet turns a critical hit into an ordinary one, unless its file asks it not to.
    AddItem(sample, TOPIC, "helmet",
            Icon()
                .Ellipse({16, 18}, {11, 13}, STEEL)
                .Rect({0, 20, 32, 32}, 0u)
                .Rect({4, 18, 28, 22}, IRON)
                .Rect({14, 18, 18, 28}, IRON),
            {.type = ITEM_HELMET,
             .notUsableBy = NOT_BY_MAGE | NOT_BY_MONK,
             .animation = Look(LOOK_HELMET),
             .price = 5,
             .weight = 2});
    // Once on, it stays on: a character who wears it cannot take up a class that may not.
    AddItem(sample, TOPIC, "grimcap",
            Icon()
                .Ellipse({16, 18}, {11, 13}, ICON_INK)
                .Rect({0, 20, 32, 32}, 0u)
                .Rect({4, 18, 28, 22}, RED)
                .Rect({14, 18, 18, 28}, RED),
            {.flags = ItemHeader::FLAG_CURSED,
             .type = ITEM_HELMET,
             .notUsableBy = NOT_BY_MAGE | NOT_BY_MONK,
             .animation = Look(LOOK_HELMET),
             .price = 1,
             .weight = 3});
}

void AddOddments(Sample& sample) {
    const ItemAbilityPlan drink = UsedOnSelf({AtOnce(OPCODE_HEAL, 10)});
    AddItem(sample, TOPIC, "potion", Flask(RED).Ellipse({12, 18}, {2, 2}, LINEN),
            {.type = ITEM_POTION, .price = 25, .maxStack = 10, .weight = 1}, {drink});
    const ItemAbilityPlan zap =
        Charged(ITEM_TARGET_CREATURE, 3, 8, {Rolled(AtTarget(AtOnce(OPCODE_DAMAGE)), 2, 4)}, PROJECTILE_WAND_BOLT);
    AddItem(sample, TOPIC, "wand",
            Icon().Line({6, 26}, {24, 8}, 3, WOOD).Ellipse({25, 7}, {3, 3}, LINEN).Ellipse({25, 7}, {1, 1}, GOLD),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 150, .weight = 1}, {zap});
    const ItemAbilityPlan vanish = UsedOnSelf({ForAWhile(OPCODE_INVISIBLE, 0, INVISIBLE, INVISIBLE_SECONDS)});
    AddItem(sample, TOPIC, "vanish", Flask(MIST).Ellipse({19, 19}, {3, 3}, Rgb(244, 248, 255)),
            {.type = ITEM_POTION, .price = 80, .maxStack = 10, .weight = 1}, {vanish});
    // The warden comes where the wand points, and the limit of the rule tables holds it to a few at a time.
    const ItemAbilityPlan call =
        Charged(TARGET_POINT, 3, CALLING_CHARGES,
                {ForAWhile(OPCODE_SUMMON, 0, SUMMONED_AT_THE_POINT, SUMMONED_SECONDS, "warden")});
    AddItem(sample, TOPIC, "sumwand",
            Icon()
                .Line({6, 24}, {22, 10}, 4, BARK)
                .Ellipse({24, 8}, {5, 5}, BARK)
                .Ellipse({24, 8}, {3, 3}, LEAF)
                .Line({8, 26}, {4, 28}, 2, GOLD),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 200, .weight = 1}, {call});
    AddItem(sample, TOPIC, "ring",
            Icon().Ellipse({16, 18}, {9, 9}, GOLD).Ellipse({16, 18}, {6, 6}, 0u).Ellipse({16, 9}, {3, 3}, RED),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_RING, .price = 300, .lore = 20, .enchantment = 1}, {},
            {ArmorClass(AC_BONUS, 1)});
    // The engine knows gold by this name.
    AddItem(sample, TOPIC, "misc07", Coins(), {.type = ITEM_COIN, .price = 1, .maxStack = CItem::MOST_USES});
    AddItem(sample, TOPIC, "cellkey",
            Icon()
                .Line({12, 12}, {26, 26}, 3, IRON)
                .Line({24, 24}, {20, 28}, 3, IRON)
                .Ellipse({9, 9}, {6, 6}, IRON)
                .Ellipse({9, 9}, {3, 3}, 0u),
            {.flags = ItemHeader::FLAG_CRITICAL, .type = ITEM_KEY});

    // What Old Aldous wants back from the cellar.
    AddItem(sample, TOPIC, "ledger",
            Icon()
                .Rect({8, 6, 24, 27}, RED)
                .Rect({10, 8, 22, 25}, LINEN)
                .Line({12, 12}, {20, 12}, 1, ICON_INK)
                .Line({12, 16}, {20, 16}, 1, ICON_INK)
                .Line({12, 20}, {18, 20}, 1, ICON_INK),
            {.flags = ItemHeader::FLAG_CRITICAL, .type = ITEM_BOOK});

    // What lies on the ground, unless the item has a picture of its own for that.
    AddIcon(sample, "gsack01",
            Icon()
                .Ellipse({16, 19}, {8, 6}, HIDE)
                .Polygon({{12, 8}, {20, 8}, {16, 16}}, HIDE)
                .Line({14, 13}, {18, 13}, 1, LINEN));
}

// What lies at the fighter's feet in the village, for the inventory: a pouch to carry things in, an amulet whose
// nature wants a sage, a ring that will not come off again, and two weights that no one should carry far.
void AddVillageFinds(Sample& sample) {
    AddItem(sample, TOPIC, "pouch",
            Icon()
                .Ellipse({16, 20}, {10, 8}, HIDE)
                .Polygon({{10, 12}, {22, 12}, {19, 6}, {13, 6}}, HIDE)
                .Line({11, 12}, {21, 12}, 2, ICON_INK),
            {.type = ITEM_BAG, .price = 10, .weight = 1});
    AddItem(sample, TOPIC, "amulet",
            Icon().Line({8, 4}, {16, 18}, 1, GOLD).Line({24, 4}, {16, 18}, 1, GOLD).Ellipse({16, 22}, {6, 6}, VENOM),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_AMULET, .price = 400, .lore = 200, .enchantment = 1}, {},
            {ArmorClass(AC_BONUS, 1)});
    // Its ill luck is a curse (the effect file DOOMRNG) that lies on whoever wears it, whatever kind of creature, and
    // that lifting the curse takes off with the ring.
    CGameEffectBase illLuck;
    illLuck.m_opcode = OPCODE_AC;
    illLuck.m_targetType = CGameEffectBase::TARGET_CREATURE;
    illLuck.m_param1 = -1;
    illLuck.m_param2 = AC_BONUS;
    sample.AddResource("doomrng.eff", WriteEff(illLuck));
    AddItem(sample, TOPIC, "doomrng",
            Icon().Ellipse({16, 18}, {9, 9}, IRON).Ellipse({16, 18}, {6, 6}, 0u).Ellipse({16, 9}, {3, 3}, ICON_INK),
            {.flags = ItemHeader::FLAG_CURSED, .type = ITEM_RING, .price = 5}, {},
            {WhileWorn(OPCODE_CURSE_APPLY_EFFECT, ANY_KIND, BY_GENERAL_KIND, "DOOMRNG")});
    AddItem(sample, TOPIC, "anvil",
            Icon().Rect({6, 10, 26, 16}, IRON).Rect({11, 16, 21, 24}, IRON).Rect({7, 24, 25, 28}, IRON),
            {.type = ITEM_MISC, .price = 20, .weight = 130});
    AddItem(sample, TOPIC, "millstn",
            Icon().Ellipse({16, 16}, {12, 12}, Rgb(150, 146, 138)).Ellipse({16, 16}, {3, 3}, ICON_INK),
            {.type = ITEM_MISC, .price = 8, .weight = 60});
}

// The pouch holds what the store of its name holds, and things go in and out of it both ways.
StoreData Pouch(Sample& sample) {
    return {
        .header = {.type = StoreHeader::TYPE_CONTAINER,
                   .name = sample.StrRef("items.pouch"),
                   .flags = StoreHeader::FLAG_BUYING | StoreHeader::FLAG_SELLING},
        .items = {{{"POTION", 0, {1}, CItem::FLAG_IDENTIFIED}, 1}},
        // What fits in it: small things.
        .boughtTypes = {ITEM_ARROW, ITEM_POTION, ITEM_RING, ITEM_AMULET, ITEM_GEM, ITEM_SCROLL, ITEM_KEY, ITEM_MISC}};
}

// Items whose magic makes things and moves people: a scroll that carries its reader to a spot of the area, and a wand
// that leaves a healing draught in the pack.
void AddConjuringItems(Sample& sample) {
    const ItemAbilityPlan step = UsedOnce(TARGET_POINT, 0, {AtOnce(OPCODE_TELEPORT, 0, TO_THE_POINT)}, TRAVEL_DOOR);
    AddItem(sample, TOPIC, "stride",
            RolledScroll()
                .Line({10, 13}, {22, 13}, 1, ICON_INK)
                .Line({10, 18}, {19, 18}, 1, ICON_INK)
                .Ellipse({21, 19}, {2, 2}, MIST),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 120, .maxStack = 5, .weight = 1}, {step});
    const ItemAbilityPlan brew =
        Charged(ITEM_TARGET_USER, 2, BREWING_CHARGES, {AtOnce(OPCODE_CREATE_ITEM, 1, 0, "potion")}, BREWING_LIGHT);
    AddItem(sample, TOPIC, "brewrod",
            Icon().Line({6, 26}, {22, 10}, 3, WOOD).Ellipse({24, 8}, {4, 4}, RED).Ellipse({23, 7}, {1, 1}, LINEN),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 250, .weight = 1}, {brew});
}

// Draughts that change the drinker for a while: the ox's strength, with a little of its toughness, and the hare's
// haste.
constexpr int32_t SET = 1;           // of an attribute: to the value
constexpr int32_t WITH_CURRENT = 0;  // of the hit points: the wound stays as deep
constexpr int32_t PLAIN_HASTE = 0;
constexpr int32_t OX_STRENGTH = 18;
constexpr int32_t OX_HIT_POINTS = 5;
constexpr int32_t OX_SECONDS = 300;
constexpr int32_t HASTE_SECONDS = 60;

// A scroll with a line of writing, for a mark of its own below.
Canvas Parchment() { return RolledScroll().Line({10, 13}, {22, 13}, 1, ICON_INK); }

void AddTonics(Sample& sample) {
    AddItem(sample, TOPIC, "potox", Flask(Rgb(150, 100, 60)).Ellipse({16, 21}, {4, 3}, Rgb(96, 60, 34)),
            {.type = ITEM_POTION, .price = 60, .maxStack = 10, .weight = 1},
            {UsedOnSelf({ForAWhile(OPCODE_STR, OX_STRENGTH, SET, OX_SECONDS),
                         ForAWhile(OPCODE_HIT_POINTS, OX_HIT_POINTS, WITH_CURRENT, OX_SECONDS)})});
    AddItem(sample, TOPIC, "pothare", Flask(Rgb(240, 200, 60)).Line({12, 20}, {20, 20}, 2, LINEN),
            {.type = ITEM_POTION, .price = 90, .maxStack = 10, .weight = 1},
            {UsedOnSelf({ForAWhile(OPCODE_HASTE, 0, PLAIN_HASTE, HASTE_SECONDS)})});
}

// A wand that slows whom it points at, and the ring that keeps its wearer's limbs free of that and of holding.
constexpr int32_t SLOW_SECONDS = 30;
constexpr uint16_t SLOWING_CHARGES = 6;

Item_effect_st ImmunityTo(uint16_t opcode) { return WhileWorn(OPCODE_IMMUNITY_TO_EFFECT, 0, opcode); }

void AddFetters(Sample& sample) {
    const ItemAbilityPlan slow =
        Charged(ITEM_TARGET_CREATURE, 3, SLOWING_CHARGES, {AtTarget(ForAWhile(OPCODE_SLOW, 0, 0, SLOW_SECONDS))});
    AddItem(sample, TOPIC, "slowand",
            Icon().Line({6, 26}, {24, 8}, 3, IRON).Ellipse({25, 7}, {4, 3}, Rgb(150, 170, 110)),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 180, .weight = 1}, {slow});
    AddItem(sample, TOPIC, "freerng",
            Icon().Ellipse({16, 18}, {9, 9}, STEEL).Ellipse({16, 18}, {6, 6}, 0u).Ellipse({16, 9}, {3, 3}, LEAF),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_RING, .price = 500}, {},
            {ImmunityTo(OPCODE_SLOW), ImmunityTo(OPCODE_HOLD_CREATURE)});
}

// A hood that lends its wearer a stranger's face, and a draught that turns the drinker into a rat for a while.
constexpr int32_t SMALL_PORTRAIT = 0;
constexpr int32_t LARGE_PORTRAIT = 1;
constexpr int32_t ANOTHER_ANIMATION = 0;
constexpr int32_t RAT_SECONDS = 30;

Item_effect_st Face(int32_t which, const char* portrait) { return WhileWorn(OPCODE_PORTRAIT, 0, which, portrait); }

void AddGuises(Sample& sample) {
    AddItem(sample, TOPIC, "guise",
            Icon()
                .Polygon({{16, 3}, {28, 18}, {26, 29}, {6, 29}, {4, 18}}, Rgb(90, 70, 110))
                .Ellipse({16, 19}, {7, 8}, SKIN),
            {.flags = ItemHeader::FLAG_MAGICAL,
             .type = ITEM_HELMET,
             .notUsableBy = NOT_BY_MONK,
             .animation = Look(LOOK_HELMET),
             .price = 150,
             .weight = 1},
            {}, {Face(SMALL_PORTRAIT, "RANGERM"), Face(LARGE_PORTRAIT, "RANGERL")});
    AddItem(sample, TOPIC, "potrat", Flask(Rgb(120, 110, 100)).Line({12, 22}, {20, 22}, 2, ICON_INK),
            {.type = ITEM_POTION, .price = 40, .maxStack = 10, .weight = 1},
            {UsedOnSelf({ForAWhile(OPCODE_ANIMATION_CHANGE, ANIMATION_RAT, ANOTHER_ANIMATION, RAT_SECONDS)})});
}

// A cursed helm that turns its wearer's heart, and the scroll that takes a curse away.
void AddCurses(Sample& sample) {
    AddItem(sample, TOPIC, "turnhlm",
            Icon()
                .Ellipse({16, 18}, {11, 13}, Rgb(150, 60, 140))
                .Rect({0, 20, 32, 32}, 0u)
                .Rect({4, 18, 28, 22}, ICON_INK)
                .Rect({14, 18, 18, 28}, ICON_INK),
            {.flags = ItemHeader::FLAG_CURSED | ItemHeader::FLAG_MAGICAL,
             .type = ITEM_HELMET,
             .notUsableBy = NOT_BY_MAGE | NOT_BY_MONK,
             .animation = Look(LOOK_HELMET),
             .price = 10,
             .weight = 2},
            {}, {WhileWorn(OPCODE_ALIGNMENT_REVERSAL)});
    AddItem(sample, TOPIC, "uncurse", Parchment().Line({11, 16}, {21, 22}, 2, GOLD).Line({21, 16}, {11, 22}, 2, GOLD),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 100, .maxStack = 5, .weight = 1},
            {UsedOnSelf({AtOnce(OPCODE_REMOVE_CURSE)})});
}

// A draught that turns the drinker's skin to stone against the next blows, each of which wears a skin away.
constexpr int32_t STONE_SKINS = 2;
constexpr int32_t STONE_SECONDS = 300;

void AddStoneDraught(Sample& sample) {
    AddItem(sample, TOPIC, "potstn", Flask(Rgb(150, 146, 138)).Ellipse({16, 21}, {4, 3}, IRON),
            {.type = ITEM_POTION, .price = 75, .maxStack = 10, .weight = 1},
            {UsedOnSelf({ForAWhile(OPCODE_STONE_SKINS, STONE_SKINS, 0, STONE_SECONDS)})});
}

// The ratcatcher's wand: whatever beast it touches falls dead at once. It knows beasts by their general kind.
constexpr int32_t GENERAL_KIND = 3;
constexpr int32_t BEASTS = 2;
constexpr uint16_t RATCATCHING_CHARGES = 4;

void AddRatcatcher(Sample& sample) {
    const ItemAbilityPlan slay = Charged(ITEM_TARGET_CREATURE, 3, RATCATCHING_CHARGES,
                                         {AtTarget(AtOnce(OPCODE_SLAY, BEASTS, GENERAL_KIND))}, PROJECTILE_WAND_BOLT);
    AddItem(sample, TOPIC, "ratbane",
            Icon().Line({6, 26}, {24, 8}, 3, BARK).Ellipse({25, 7}, {3, 3}, ICON_INK).Line({22, 4}, {28, 10}, 1, LINEN),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 220, .weight = 1}, {slay});
}

// The basilisk's wand, which turns whom it points at to stone, and the scroll that wards its reader against that.
constexpr uint16_t BASILISK_CHARGES = 4;
constexpr int32_t STONE_WARD_SECONDS = 300;

void AddBasilisk(Sample& sample) {
    const ItemAbilityPlan gaze = Charged(ITEM_TARGET_CREATURE, 3, BASILISK_CHARGES,
                                         {AtTarget(AtOnce(OPCODE_PETRIFICATION))}, PROJECTILE_WAND_BOLT);
    AddItem(sample, TOPIC, "basilsk",
            Icon().Line({6, 26}, {24, 8}, 3, Rgb(150, 146, 138)).Ellipse({25, 7}, {4, 4}, Rgb(200, 180, 40)),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 400, .weight = 1}, {gaze});
    Item_effect_st ward = ForAWhile(OPCODE_IMMUNITY_TO_EFFECT, 0, OPCODE_PETRIFICATION, STONE_WARD_SECONDS);
    AddItem(sample, TOPIC, "stnward", Parchment().Ellipse({16, 19}, {4, 3}, Rgb(150, 146, 138)),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 90, .maxStack = 5, .weight = 1},
            {UsedOnSelf({ward})});
}

// A draught that grows a club of thorn in the drinker's hand, which withers away after a minute.
constexpr int32_t THORN_SECONDS = 60;

void AddThorn(Sample& sample) {
    AddItem(sample, TOPIC, "thorncl", Icon().Line({5, 27}, {24, 8}, 4, BARK).Line({20, 8}, {27, 4}, 2, LEAF),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_MACE, .animation = Look(LOOK_STAFF), .weight = 0},
            {Melee(6, CRUSHING, 4, Ability::DEFAULT_SWINGS)});
    const Item_effect_st grow = ForAWhile(OPCODE_CREATE_WEAPON, 1, 0, THORN_SECONDS, "thorncl");
    AddItem(sample, TOPIC, "potthrn", Flask(LEAF).Line({12, 19}, {20, 23}, 1, BARK),
            {.type = ITEM_POTION, .price = 50, .maxStack = 10, .weight = 1}, {UsedOnSelf({grow})});
}

// A knife that jabs or is thrown, one ability for each: the action bar offers both for its quick slot.
constexpr uint16_t THROWING_RANGE = 12;

void AddThrowingKnife(Sample& sample) {
    const Ability thrown{.attackType = Ability::ATTACK_RANGED,
                         .usage = Ability::USAGE_WEAPON,
                         .targetType = ITEM_TARGET_CREATURE,
                         .range = THROWING_RANGE,
                         .speed = 3,
                         .diceCount = 1,
                         .diceSides = 8,
                         .damageType = PIERCING,
                         .projectile = PROJECTILE_ARROW,
                         .swings = SHOOTS};
    AddItem(sample, TOPIC, "knife", Blade({22, 9}).Line({6, 26}, {10, 22}, 3, HIDE),
            {.type = ITEM_DAGGER, .animation = Look(LOOK_SWORD), .proficiency = DAGGER, .price = 6, .weight = 1},
            {Melee(4, PIERCING, 2, JABS), {thrown}});
}

// The barrow ring, which takes a level from whoever wears it; the draught of restoration, which gives back every
// level so taken; and the draught of heroism, which makes its drinker a hero of the fourth level for a minute.
constexpr int32_t BARROW_LEVELS = 1;
constexpr int32_t LEVEL_SET = 1;  // of a change of level: to the amount
constexpr int32_t HERO_LEVEL = 4;
constexpr int32_t HEROISM_SECONDS = 60;

void AddLevelMagic(Sample& sample) {
    AddItem(sample, TOPIC, "barrow",
            Icon().Ellipse({16, 18}, {9, 9}, IRON).Ellipse({16, 18}, {6, 6}, 0u).Ellipse({16, 9}, {3, 3}, ICON_INK),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_RING, .price = 150}, {},
            {WhileWorn(OPCODE_LEVEL_DRAIN, BARROW_LEVELS)});
    AddItem(sample, TOPIC, "potrest", Flask(Rgb(236, 236, 250)).Ellipse({16, 21}, {3, 3}, GOLD),
            {.type = ITEM_POTION, .price = 200, .maxStack = 10, .weight = 1},
            {UsedOnSelf({AtOnce(OPCODE_LEVEL_RESTORATION)})});
    AddItem(sample, TOPIC, "pothero", Flask(RED).Line({12, 18}, {16, 24}, 2, GOLD).Line({16, 24}, {21, 16}, 2, GOLD),
            {.type = ITEM_POTION, .price = 120, .maxStack = 10, .weight = 1},
            {UsedOnSelf({ForAWhile(OPCODE_LEVEL, HERO_LEVEL, LEVEL_SET, HEROISM_SECONDS)})});
}

// The ratter's knife, made for vermin: against a beast it strikes truer and cuts deeper than any plain knife.
constexpr int32_t RATTER_TO_HIT = 2;
constexpr int32_t RATTER_DAMAGE = 4;

Item_effect_st AgainstBeasts(uint16_t opcode, int32_t bonus) {
    Item_effect_st effect = WhileWorn(opcode, BEASTS, GENERAL_KIND);
    effect.special = bonus;
    return effect;
}

void AddRatterKnife(Sample& sample) {
    AddItem(sample, TOPIC, "ratknif", Blade({21, 10}).Line({18, 13}, {21, 10}, 2, BARK),
            {.flags = ItemHeader::FLAG_MAGICAL,
             .type = ITEM_DAGGER,
             .animation = Look(LOOK_SWORD),
             .proficiency = DAGGER,
             .price = 80,
             .weight = 1},
            {Melee(4, PIERCING, 2, JABS)},
            {AgainstBeasts(OPCODE_SELECTIVE_TO_HIT_BONUS, RATTER_TO_HIT),
             AgainstBeasts(OPCODE_SELECTIVE_DAMAGE_BONUS, RATTER_DAMAGE)});
}

// The badge of the ford's watch: whoever wears it goes by the watch's title instead of a class, and sees in the dark
// and through invisibility as the watch must.
constexpr int32_t MIXED_CASE_TITLE = 0;
constexpr int32_t LOWER_CASE_TITLE = 1;
constexpr int32_t SEES = 1;

void AddWatchBadge(Sample& sample) {
    const auto title = static_cast<int32_t>(sample.StrRef("items.watchman"));
    const auto titleLower = static_cast<int32_t>(sample.StrRef("items.watchman_lower"));
    AddItem(sample, TOPIC, "watchbd",
            Icon().Line({16, 2}, {16, 10}, 1, HIDE).Ellipse({16, 19}, {9, 9}, GOLD).Ellipse({16, 19}, {4, 4}, ICON_INK),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_AMULET, .price = 250}, {},
            {WhileWorn(OPCODE_CLASS_STRING_OVERRIDE, title, MIXED_CASE_TITLE),
             WhileWorn(OPCODE_CLASS_STRING_OVERRIDE, titleLower, LOWER_CASE_TITLE), WhileWorn(OPCODE_INFRAVISION, 0, 0),
             WhileWorn(OPCODE_SEE_INVISIBLE, 0, SEES)});
}

// The seer's wand, which shows the heart of whom it points at in a pulse of colour (red for evil, blue for neither,
// green for good), and the draught of the hound, whose drinker sees the tracks about him for a minute and smells out
// what lives in the place.
constexpr int32_t EVIL = 0;
constexpr int32_t NEUTRAL = 1;
constexpr int32_t GOOD = 2;
constexpr uint16_t SEEING_CHARGES = 10;
constexpr int32_t TRACKING_RANGE = 400;  // pixels
constexpr int32_t TRACKING_SECONDS = 60;

void AddSeeing(Sample& sample) {
    const auto detect = [](int32_t kind) { return AtTarget(AtOnce(OPCODE_DETECT_ALIGNMENT, 0, kind)); };
    const ItemAbilityPlan see =
        Charged(ITEM_TARGET_CREATURE, 2, SEEING_CHARGES, {detect(EVIL), detect(NEUTRAL), detect(GOOD)});
    AddItem(sample, TOPIC, "seewand",
            Icon().Line({6, 26}, {22, 10}, 3, WOOD).Ellipse({24, 8}, {5, 3}, LINEN).Ellipse({24, 8}, {2, 2}, ICON_INK),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 200, .weight = 1}, {see});
    AddItem(sample, TOPIC, "pothoun",
            Flask(HIDE).Ellipse({13, 21}, {2, 3}, ICON_INK).Ellipse({19, 20}, {2, 3}, ICON_INK),
            {.type = ITEM_POTION, .price = 60, .maxStack = 10, .weight = 1},
            {UsedOnSelf({ForAWhile(OPCODE_TRACKING, TRACKING_RANGE, 0, TRACKING_SECONDS)})});
}

// Things for their own kind of bearer: the symbol of the dawn, which only a cleric may wear and which makes her the
// wiser; the archer's bracers, which steady the hands of whoever holds a bow in them (the effect file ARCHERY); and the
// draught of repose, which gives the drinker a whole night's rest at once.
constexpr int32_t BY_CLASS = 5;
constexpr uint8_t ONLY_THOSE = 1;
constexpr int32_t CLERICS = 3;
constexpr int32_t INCREASE = 0;
constexpr int32_t DAWN_WISDOM = 1;
constexpr int32_t ARCHERY_DEXTERITY = 2;

void AddBearersThings(Sample& sample) {
    const Item_effect_st clericsOnly{.opcode = OPCODE_USABILITY,
                                     .power = ONLY_THOSE,
                                     .param1 = CLERICS,
                                     .param2 = BY_CLASS,
                                     .timing = CGameEffectBase::EFFECTTYPE_EQUIPED,
                                     .special = static_cast<int32_t>(sample.StrRef("items.clerics"))};
    AddItem(sample, TOPIC, "dawnsym",
            Icon().Line({16, 2}, {16, 9}, 1, HIDE).Ellipse({16, 19}, {9, 9}, LINEN).Ellipse({16, 21}, {6, 4}, GOLD),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_AMULET, .price = 300}, {},
            {clericsOnly, WhileWorn(OPCODE_WIS, DAWN_WISDOM, INCREASE)});

    CGameEffectBase archery;
    archery.m_opcode = OPCODE_DEX;
    archery.m_targetType = CGameEffectBase::TARGET_CREATURE;
    archery.m_param1 = ARCHERY_DEXTERITY;
    archery.m_param2 = INCREASE;
    sample.AddResource("archery.eff", WriteEff(archery));
    const Item_effect_st withABow = WhileWorn(OPCODE_APPLY_EFFECT_EQUIP_ITEM_TYPE, 0, ITEM_BOW, "ARCHERY");
    AddItem(sample, TOPIC, "archbrc",
            Icon().Rect({8, 8, 24, 26}, HIDE).Line({8, 13}, {24, 13}, 1, ICON_INK).Line({8, 21}, {24, 21}, 1, ICON_INK),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_GAUNTLETS, .price = 200, .weight = 1}, {}, {withABow});

    AddItem(sample, TOPIC, "potrepo", Flask(Rgb(70, 80, 160)).Ellipse({17, 20}, {3, 3}, LINEN),
            {.type = ITEM_POTION, .price = 150, .maxStack = 10, .weight = 1}, {UsedOnSelf({AtOnce(OPCODE_REST)})});
}

// The wand of recall: its wielder's action bar offers every mage's spell she knows, and the one she picks she casts
// at once, whether she has it memorized or not.
constexpr int32_t KNOWN_MAGE_SPELLS = 1;
constexpr uint16_t RECALLING_CHARGES = 3;

void AddRecall(Sample& sample) {
    const ItemAbilityPlan recall =
        Charged(ITEM_TARGET_USER, 1, RECALLING_CHARGES, {AtOnce(OPCODE_SECONDARY_CAST_LIST, 0, KNOWN_MAGE_SPELLS)});
    AddItem(sample, TOPIC, "recall",
            Icon()
                .Line({6, 26}, {22, 10}, 3, Rgb(70, 70, 150))
                .Ellipse({24, 8}, {4, 4}, MIST)
                .Ellipse({24, 8}, {2, 2}, GOLD),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 350, .weight = 1}, {recall});
}

// The wand of the gust, whose wind drives whom it points at away from its wielder for three seconds.
constexpr int32_t GUST_SPEED = 4;          // pixels every other tick
constexpr int32_t AWAY_FROM_THE_USER = 2;  // and after the user, should the user move
constexpr int32_t GUST_SECONDS = 3;
constexpr uint16_t GUST_CHARGES = 5;

void AddGust(Sample& sample) {
    const ItemAbilityPlan gust =
        Charged(ITEM_TARGET_CREATURE, 2, GUST_CHARGES,
                {AtTarget(ForAWhile(OPCODE_PUSH_PULL, GUST_SPEED, AWAY_FROM_THE_USER, GUST_SECONDS))});
    AddItem(sample, TOPIC, "gust",
            Icon().Line({6, 26}, {22, 10}, 3, LINEN).Line({18, 6}, {28, 10}, 1, MIST).Line({20, 12}, {28, 14}, 1, MIST),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 160, .weight = 1}, {gust});
}

// The draught of woad, which dyes the drinker blue from head to foot for a minute, his hair the darkest blue of all.
// Of a tint: blue, green and red in the upper three bytes, each the share of its light that stays.
constexpr auto WOAD = static_cast<int32_t>(0xE0604000u);
constexpr int32_t EVERY_RANGE = 255;
constexpr int32_t HAIR_RANGE = 6;
constexpr int32_t WOAD_SECONDS = 60;

void AddWoad(Sample& sample) {
    AddItem(sample, TOPIC, "potwoad", Flask(Rgb(40, 70, 190)).Ellipse({16, 21}, {4, 3}, Rgb(20, 30, 120)),
            {.type = ITEM_POTION, .price = 20, .maxStack = 10, .weight = 1},
            {UsedOnSelf({Dispellable(ForAWhile(OPCODE_COLOR_TINT_SOLID, WOAD, EVERY_RANGE, WOAD_SECONDS)),
                         Dispellable(ForAWhile(OPCODE_COLOR_CHANGE, DYE_BLUE + 4, HAIR_RANGE, WOAD_SECONDS))})});
}

// The scroll of unbinding, which takes every magic that may be dispelled off whom it is read at; what magic has made
// in his hands stays there.
constexpr int32_t ALL_THAT_MAY_GO_BUT_MADE_WEAPONS = 0x00010000;

void AddUnbinding(Sample& sample) {
    const ItemAbilityPlan unbind = UsedOnce(
        ITEM_TARGET_CREATURE, 3, {AtTarget(AtOnce(OPCODE_DISPEL_EFFECTS, 0, ALL_THAT_MAY_GO_BUT_MADE_WEAPONS))});
    AddItem(sample, TOPIC, "unbind", Parchment().Line({10, 19}, {22, 19}, 2, MIST).Ellipse({16, 19}, {3, 3}, LINEN),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 150, .maxStack = 5, .weight = 1},
            {unbind});
}

// The scroll of the faithful friend, which calls the reader a familiar (the table FAMILIAR names it) at the spot read
// at. Only the one who leads the party may have one, and only one.
void AddFamiliarScroll(Sample& sample) {
    const ItemAbilityPlan call = UsedOnce(TARGET_POINT, 3, {AtOnce(OPCODE_FIND_FAMILIAR)});
    AddItem(sample, TOPIC, "famscrl",
            Parchment().Ellipse({16, 20}, {5, 3}, Rgb(120, 110, 100)).Line({21, 20}, {25, 23}, 1, ICON_INK),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 200, .maxStack = 5, .weight = 1}, {call});
}

// The wasp gloves: every blow that their wearer lands in melee stings as well (the effect file STING), a point of
// harm a second for three seconds.
constexpr int32_t STING_POINTS = 3;
constexpr int32_t STING_SECONDS = 3;

void AddWaspGloves(Sample& sample) {
    CGameEffectBase sting;
    sting.m_opcode = OPCODE_POISON;
    sting.m_targetType = CGameEffectBase::TARGET_BY_PROJECTILE;
    sting.m_param1 = STING_POINTS;
    sting.m_param2 = POINT_EACH_SECOND;
    sting.m_duration = STING_SECONDS;
    sample.AddResource("sting.eff", WriteEff(sting));
    const Item_effect_st stinging = WhileWorn(OPCODE_MELEE_EFFECT, 0, 0, "STING");
    AddItem(sample, TOPIC, "waspglv",
            Icon()
                .Rect({9, 8, 23, 26}, Rgb(200, 170, 40))
                .Line({9, 14}, {23, 14}, 2, ICON_INK)
                .Line({9, 20}, {23, 20}, 2, ICON_INK),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_GAUNTLETS, .price = 180, .weight = 1}, {}, {stinging});
}

CStoreFileItem Stock(const CResRef& item, uint32_t packs, uint16_t packSize = 1) {
    return {{item, 0, {packSize}, CItem::FLAG_IDENTIFIED}, packs};
}

// The smith's shop: weapons, armour and a pouch, arrows by the score without end, and a ring that nobody has yet told
// the worth of. She buys what she sells, tells what an item is for a fee, and keeps an eye on her counter.
StoreData VillageStore(Sample& sample) {
    CStoreFileItem arrows = Stock("ARROW", 1, 20);
    arrows.m_storeFlags = CStoreFileItem::UNLIMITED;
    CStoreFileItem potions = Stock("POTION", 3);
    potions.m_restockLevel = 3;
    potions.m_restockHours = 24;
    potions.m_restockAmount = 1;
    CStoreFileItem ring = Stock("RING", 1);
    ring.m_flags = 0;  // unidentified

    return {.header = {.name = sample.StrRef("items.store"),
                       .flags = StoreHeader::FLAG_BUYING | StoreHeader::FLAG_SELLING | StoreHeader::FLAG_IDENTIFYING |
                                StoreHeader::FLAG_STEALING,
                       .sellMarkup = 120,
                       .buyMarkup = 50,
                       .depreciation = 5,
                       .stealDifficulty = 30,
                       .lore = 50,
                       .identifyPrice = 20},
            .items = {Stock("SWORD", 2), Stock("DAGGER", 3), Stock("STAFF", 2), Stock("BOW", 1), arrows,
                      Stock("LEATHER", 2), Stock("MAIL", 1), Stock("SHIELD", 1), Stock("HELMET", 1), potions,
                      Stock("POUCH", 2), ring, Stock("GRTBALM", 1), Stock("STEADY", 1)},
            .boughtTypes = {ITEM_LONG_SWORD, ITEM_DAGGER, ITEM_STAFF, ITEM_BOW, ITEM_ARROW, ITEM_ARMOR, ITEM_SHIELD,
                            ITEM_HELMET, ITEM_POTION, ITEM_RING, ITEM_AMULET, ITEM_BAG}};
}

// The Ford Inn: a bed in the common room or a room of one's own, and cider and ale, over which the talk turns to what
// goes on about the village.
StoreData VillageInn(Sample& sample) {
    return {.header = {.type = StoreHeader::TYPE_INN,
                       .name = sample.StrRef("items.inn"),
                       .flags = StoreHeader::FLAG_DRINKS | (1u << 9),  // a plain house
                       .roomFlags = 0x3,
                       .roomPrices = {2, 8},
                       .tavernRumors = "INNRUMR"},
            .drinks = {{.name = sample.StrRef("items.cider"), .price = 1, .rumorChance = 40},
                       {.name = sample.StrRef("items.ale"), .price = 2, .rumorChance = 80}}};
}

// The shrine by the well: cures for the wounded and for the senses, and a box for what the faithful give, which now and
// then loosens the acolyte's tongue.
StoreData VillageShrine(Sample& sample) {
    return {.header = {.type = StoreHeader::TYPE_TEMPLE,
                       .name = sample.StrRef("items.shrine"),
                       .flags = StoreHeader::FLAG_CURES,
                       .templeRumors = "SHRNRUMR"},
            .cures = {{"SPPR103", 25}, {"SPPR101", 40}, {"SPSENSE", 30}}};
}

// ---- The wand of storms

// Its lightning leaps from the first foe it strikes to the nearest other, up to three in all, each bolt from the
// wand's bearer: the engine's storm of n bolts is number 80 + n.
constexpr uint16_t STORM_OF_THREE = 83;
constexpr uint16_t STORM_CHARGES = 6;
constexpr int32_t ELECTRICITY = 0x40000;

void AddStormWand(Sample& sample) {
    const ItemAbilityPlan storm =
        Charged(ITEM_TARGET_CREATURE, 3, STORM_CHARGES, {Rolled(AtTarget(AtOnce(OPCODE_DAMAGE, 0, ELECTRICITY)), 1, 6)},
                STORM_OF_THREE);
    AddItem(sample, TOPIC, "stormwd",
            Icon()
                .Line({6, 26}, {24, 8}, 3, BARK)
                .Polygon({{26, 2}, {20, 10}, {24, 10}, {18, 18}, {28, 8}, {24, 8}}, MIST)
                .Ellipse({24, 9}, {2, 2}, GOLD),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 300, .weight = 1}, {storm});
}

// The festival draught does nothing to its drinker but make a show: sparks about them and a splash of water, a
// glimmer that hangs on them for a while, a crackle, a line in the log, a cheer over their head with their arms
// raised, and a merry mark on their portrait that the sobering draught takes off again.
constexpr int32_t FIZZ_COLOUR = 4;        // of the sparkles: the gold one
constexpr int32_t SPARKS_IN_A_CLOUD = 3;  // the kind of sparkle that hangs about the body
constexpr int32_t SPARK_SECONDS = 3;
constexpr int32_t GLOW_ON_THE_BODY = 1;  // a body effect: the first glow
constexpr int32_t WATER_HIT = 2;         // of the spell hits: water, of the least strength
constexpr int32_t AT_THE_BODY = 0;       // a visual effect played once where the drinker stands
constexpr int32_t ON_THE_BODY = 1;       // a visual effect worn as an overlay while the effect lasts
constexpr int32_t MERRY_ICON = 90;       // the portrait's mark of the festival's cheer
constexpr int32_t MERRY_SECONDS = 600;

void AddFestivalDraught(Sample& sample) {
    const auto fizz = static_cast<int32_t>(sample.StrRef("items.potfest_fizz"));
    const auto cheer = static_cast<int32_t>(sample.StrRef("items.potfest_cheer"));
    AddItem(sample, TOPIC, "potfest",
            Flask(Rgb(200, 60, 160)).Ellipse({14, 19}, {1, 1}, GOLD).Ellipse({18, 23}, {1, 1}, GOLD),
            {.type = ITEM_POTION, .price = 15, .maxStack = 10, .weight = 1},
            {UsedOnSelf({ForAWhile(OPCODE_SPARKLE, FIZZ_COLOUR, SPARKS_IN_A_CLOUD, SPARK_SECONDS),
                         AtOnce(OPCODE_PLAY_SOUND, 0, 0, "spell"), AtOnce(OPCODE_DISPLAY_STRING, fizz),
                         AtOnce(OPCODE_FLOAT_TEXT, cheer), AtOnce(OPCODE_DAMAGE_VISUAL_EFFECT, 0, GLOW_ON_THE_BODY),
                         AtOnce(OPCODE_VISUAL_SPELL_HIT, 0, WATER_HIT),
                         AtOnce(OPCODE_SET_SEQUENCE, 0, SpriteSequences::SEQ_CONJURE),
                         AtOnce(OPCODE_VISUAL_EFFECT, 0, AT_THE_BODY, "SPWELL"),
                         ForAWhile(OPCODE_VISUAL_EFFECT, 0, ON_THE_BODY, SPARK_SECONDS, "SPWELLC"),
                         ForAWhile(OPCODE_PORTRAIT_ICON, 0, MERRY_ICON, MERRY_SECONDS)})});
    // Cold and sour: it takes the cheer off the drinker's portrait long before it would have worn off.
    AddItem(sample, TOPIC, "potsobr", Flask(Rgb(120, 170, 200)),
            {.type = ITEM_POTION, .price = 10, .maxStack = 10, .weight = 1},
            {UsedOnSelf({AtOnce(OPCODE_REMOVE_PORTRAIT_ICON, 0, MERRY_ICON)})});
}

// ---- The lamplighter's wand, the singing ale and the flask from over the sea

// The wand sends a flare to where it points, which bursts there in sparks, and every lantern near the burst is freed
// to burn (generator/lamplight.cpp): each is told so by a spark from the wand.
constexpr int32_t AT_THE_POINT = 1;     // of the spell hits: not at the bearer
constexpr int32_t FIRST_FLARE = 0;      // of the hits of the second numbering: the first of the projectile list's
constexpr int32_t BURST_AT_POINT = 2;   // a visual effect played where the wand points
constexpr int32_t TRAIL_TO_POINT = 3;   // and one that leaves the bearer for the point
constexpr uint32_t CLEAR_FLAGS = 4;     // the change of the statics: f AND NOT v
constexpr uint32_t FROZEN = 0x8;        // a static held on its first frame
constexpr int32_t WAND_SPARK = 3;       // the projectile of the plain wand
constexpr int32_t LANTERN_REACH = 120;  // about the burst
constexpr uint16_t LAMPLIGHTER_CHARGES = 8;

// The ale makes its drinker burst into song now and then, every twenty seconds to a minute, while it lasts.
constexpr int32_t REPEATING_TEXT = 1;
constexpr int32_t SONG_SECONDS = 150;
constexpr int32_t ONE_LINE = 1;  // the spread of texts to pick from: the one given

void AddLamplighting(Sample& sample) {
    Item_effect_st lanterns =
        AtOnce(OPCODE_CHANGE_STATIC, static_cast<int32_t>(FROZEN << 16 | CLEAR_FLAGS), WAND_SPARK, "LANTERN");
    lanterns.special = LANTERN_REACH;
    const ItemAbilityPlan light = Charged(TARGET_POINT, 2, LAMPLIGHTER_CHARGES,
                                          {AtOnce(OPCODE_VISUAL_SPELL_HIT_DVL, AT_THE_POINT, FIRST_FLARE),
                                           AtOnce(OPCODE_VISUAL_EFFECT, 0, BURST_AT_POINT, "LAMPBRST"),
                                           AtOnce(OPCODE_VISUAL_EFFECT, 0, TRAIL_TO_POINT, "SPWELLC"),
                                           AtOnce(OPCODE_PLAY_SOUND, 0, 0, "spell"), lanterns});
    AddItem(sample, TOPIC, "lampwnd",
            Icon()
                .Line({6, 26}, {22, 10}, 3, IRON)
                .Ellipse({24, 8}, {4, 4}, GOLD)
                .Ellipse({24, 8}, {2, 2}, LINEN)
                .Line({4, 28}, {8, 24}, 2, WOOD),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 120, .weight = 1}, {light});

    Item_effect_st song = ForAWhile(OPCODE_FLOAT_TEXT, static_cast<int32_t>(sample.StrRef("items.potsong_cheer")),
                                    REPEATING_TEXT, SONG_SECONDS);
    song.special = ONE_LINE;
    AddItem(sample, TOPIC, "potsong", Flask(Rgb(210, 150, 50)).Ellipse({16, 17}, {5, 2}, LINEN),
            {.type = ITEM_POTION, .price = 4, .maxStack = 10, .weight = 1}, {UsedOnSelf({song})});

    // Brewed where magic keeps other laws: the engine tells what it does not know of its draught.
    AddItem(sample, TOPIC, "oddflsk",
            Flask(Rgb(60, 200, 190)).Ellipse({13, 20}, {2, 2}, ICON_INK).Ellipse({19, 23}, {2, 2}, ICON_INK),
            {.type = ITEM_POTION, .price = 1, .maxStack = 10, .weight = 1},
            {UsedOnSelf({AtOnce(OPCODE_UNIMPLEMENTED)})});
}

// Magic that parts a creature from itself. The scroll of the projected image sets an image of its reader beside her,
// which walks and fights at her bidding while she stands entranced; the wand of the wraith tears its target's spirit
// out of the body, to rise over it, dog its steps and strike it until it sinks home again; the wand of banishing
// sends whom it points at out of the world, a companion from the party first.
constexpr int32_t PROJECTED_IMAGE = 2;  // of the copies: the caster's image, her puppet
constexpr int32_t IMAGE_SECONDS = 30;
constexpr uint16_t WRAITH_CHARGES = 3;
constexpr uint16_t BANISHING_CHARGES = 2;

ItemAbilityPlan PointedAt(uint16_t opcode, uint16_t charges) {
    return Charged(ITEM_TARGET_CREATURE, 2, charges, {AtTarget(AtOnce(opcode))});
}

void AddDepartures(Sample& sample) {
    AddItem(sample, TOPIC, "imgscrl", Parchment().Ellipse({13, 19}, {2, 4}, ICON_INK).Ellipse({19, 19}, {2, 4}, MIST),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 250, .maxStack = 5, .weight = 1},
            {UsedOnSelf({ForAWhile(OPCODE_COPY_SELF, 0, PROJECTED_IMAGE, IMAGE_SECONDS)})});
    AddItem(sample, TOPIC, "wraith",
            Icon()
                .Line({6, 26}, {22, 10}, 3, ICON_INK)
                .Ellipse({24, 8}, {5, 4}, Rgb(120, 230, 120))
                .Ellipse({24, 8}, {2, 2}, MIST),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 400, .weight = 1},
            {PointedAt(OPCODE_SOUL_EXODUS, WRAITH_CHARGES)});
    AddItem(sample, TOPIC, "banish",
            Icon().Line({6, 26}, {22, 10}, 3, LINEN).Line({20, 4}, {28, 12}, 2, RED).Line({28, 4}, {20, 12}, 2, RED),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 500, .weight = 1},
            {PointedAt(OPCODE_DESTROY_SELF, BANISHING_CHARGES)});
}

// The embalmer's balm: rubbed in, it binds its wearer's flesh as the old embalmers bound their dead, for five minutes
// two to eight hit points more at most and an armour class one better; a second coat adds nothing to the first.
constexpr int32_t LINEN_WRAPPING = 0;  // of the embalming: the lesser, of rolled hit points
constexpr int32_t BALM_SECONDS = 300;

void AddEmbalming(Sample& sample) {
    AddItem(sample, TOPIC, "balm",
            Flask(Rgb(170, 150, 110)).Rect({11, 17, 21, 19}, LINEN).Rect({11, 22, 21, 24}, LINEN),
            {.type = ITEM_POTION, .price = 80, .maxStack = 10, .weight = 1},
            {UsedOnSelf({ForAWhile(OPCODE_NON_CUMULATIVE_EMBALMING, 0, LINEN_WRAPPING, BALM_SECONDS)})});
}

// The thunderhead staff: whom it points at takes a charge of three bolts, one at once and one every two seconds after,
// each of a six-sided die's harm (the spell THUNDERB, named for the staff).
constexpr int32_t THUNDER_BOLTS = 3;
constexpr int32_t ROLLED_HARM = 0;  // of the charge: the harm rolled, not the caster's level
constexpr int32_t SECONDS_BETWEEN_BOLTS = 2;
constexpr uint16_t THUNDER_CHARGES = 4;

void AddThunderheadStaff(Sample& sample) {
    Item_effect_st bolts = Rolled(AtTarget(AtOnce(OPCODE_STATIC_CHARGE, THUNDER_BOLTS, ROLLED_HARM)), 1, 6);
    bolts.special = SECONDS_BETWEEN_BOLTS;
    const ItemAbilityPlan charge = Charged(ITEM_TARGET_CREATURE, 2, THUNDER_CHARGES, {bolts});
    AddItem(sample, TOPIC, "thunder",
            Icon()
                .Line({4, 28}, {24, 8}, 3, BARK)
                .Ellipse({25, 7}, {5, 4}, Rgb(110, 110, 130))
                .Line({25, 11}, {21, 19}, 1, GOLD),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 450, .weight = 3}, {charge});
}

// The smith's two pieces of old magic. The balm of the great dead binds its wearer as the embalmers bound their
// princes: for five minutes two hit points more at most for each of his levels, and an armour class two better; it
// adds nothing to a balm already rubbed in, nor that to it. The staff of the steady storm charges whom it points at
// with three bolts, two seconds apart, each as a caster of the fifth level throws them (the spell STEADYB).
constexpr int32_t GRAVE_WRAPPING = 1;  // of the embalming: the greater, of its wearer's levels
constexpr int32_t STEADY_BOLTS = 3;
constexpr int32_t STEADY_CASTER_LEVEL = 5;
constexpr uint16_t STEADY_CHARGES = 2;

void AddSmithsOldMagic(Sample& sample) {
    AddItem(sample, TOPIC, "grtbalm",
            Flask(Rgb(200, 170, 90))
                .Rect({11, 16, 21, 18}, LINEN)
                .Rect({11, 20, 21, 22}, LINEN)
                .Rect({11, 24, 21, 26}, GOLD),
            {.type = ITEM_POTION, .price = 40, .maxStack = 10, .weight = 1},
            {UsedOnSelf({ForAWhile(OPCODE_NON_CUMULATIVE_EMBALMING, 0, GRAVE_WRAPPING, BALM_SECONDS)})});

    ItemAbilityPlan charge = PointedAt(OPCODE_STATIC_CHARGE, STEADY_CHARGES);
    Item_effect_st& bolts = charge.effects.front();
    bolts.param1 = STEADY_BOLTS;
    bolts.param2 = STEADY_CASTER_LEVEL;
    bolts.special = SECONDS_BETWEEN_BOLTS;
    AddItem(sample, TOPIC, "steady",
            Icon()
                .Line({4, 28}, {24, 8}, 3, BARK)
                .Ellipse({25, 7}, {5, 4}, Rgb(90, 120, 200))
                .Line({25, 11}, {21, 19}, 1, MIST),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 60, .weight = 3}, {charge});
}

// The earthing ring: its wearer takes no harm from the thunderhead staff's bolts, so long as he is one of the people
// (row 0 of rules/spells/splprot.2da); the log tells him so when he puts it on.
constexpr int32_t PEOPLE = 1;           // of the creatures' general kinds
constexpr int32_t OF_THAT_GENERAL = 0;  // the row of the protection table that asks for it

void AddEarthingRing(Sample& sample) {
    const Item_effect_st earthing = WhileWorn(OPCODE_IMMUNITY_SPELL_DVL_TEXT, PEOPLE, OF_THAT_GENERAL, "THUNDERB");
    AddItem(sample, TOPIC, "earthrg",
            Icon().Ellipse({16, 18}, {9, 9}, IRON).Ellipse({16, 18}, {6, 6}, 0u).Ellipse({16, 9}, {3, 3}, BARK),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_RING, .price = 250}, {}, {earthing});
}

// The glowworm draught: for twenty seconds a ring of green-gold light rides on its drinker (the animation GLOWAURA,
// of generator/auras.cpp), kindling, pulsing and going out again.
constexpr int32_t RIDING_PICTURE = 5;  // of the pictures that ride on a creature: one that lasts the effect's time
constexpr int32_t GLOW_SECONDS = 20;

void AddGlowwormDraught(Sample& sample) {
    const Item_effect_st aura = ForAWhile(OPCODE_ADD_ATTACHED_OBJECT, 0, RIDING_PICTURE, GLOW_SECONDS, "GLOWAURA");
    AddItem(sample, TOPIC, "potglow", Flask(Rgb(150, 200, 60)).Ellipse({16, 21}, {2, 2}, GOLD),
            {.type = ITEM_POTION, .price = 30, .maxStack = 10, .weight = 1}, {UsedOnSelf({aura})});
}

// The draught of the little globe: for twenty seconds spells of the first three levels pass its drinker by, and a
// shimmer of green-gold light (the effect cell GLOWRING) wraps him in place of the globe's own.
constexpr int32_t OWN_PICTURE = 1;  // of the globes: the effect cell that the record names
constexpr int32_t GLOBE_SECONDS = 20;

void AddLittleGlobe(Sample& sample) {
    const Item_effect_st globe = ForAWhile(OPCODE_MINOR_GLOBE, 0, OWN_PICTURE, GLOBE_SECONDS, "GLOWRING");
    AddItem(sample, TOPIC, "potglob", Flask(Rgb(190, 220, 120)).Ellipse({16, 20}, {4, 4}, MIST),
            {.type = ITEM_POTION, .price = 90, .maxStack = 10, .weight = 1}, {UsedOnSelf({globe})});
}

}  // namespace

SAMPLE_TOPIC(Items) {
    AddWeapons(sample);
    AddArmor(sample);
    AddOddments(sample);
    AddConjuringItems(sample);
    AddStormWand(sample);
    AddTonics(sample);
    AddFetters(sample);
    AddGuises(sample);
    AddCurses(sample);
    AddStoneDraught(sample);
    AddRatcatcher(sample);
    AddBasilisk(sample);
    AddThorn(sample);
    AddThrowingKnife(sample);
    AddLevelMagic(sample);
    AddRatterKnife(sample);
    AddWatchBadge(sample);
    AddSeeing(sample);
    AddBearersThings(sample);
    AddRecall(sample);
    AddGust(sample);
    AddWoad(sample);
    AddUnbinding(sample);
    AddFamiliarScroll(sample);
    AddWaspGloves(sample);
    AddFestivalDraught(sample);
    AddLamplighting(sample);
    AddDepartures(sample);
    AddEmbalming(sample);
    AddThunderheadStaff(sample);
    AddEarthingRing(sample);
    AddSmithsOldMagic(sample);
    AddGlowwormDraught(sample);
    AddLittleGlobe(sample);
    sample.AddResource("fordshop.sto", WriteStore(VillageStore(sample)));
    AddVillageFinds(sample);
    sample.AddResource("pouch.sto", WriteStore(Pouch(sample)));
    sample.AddResource("fordinn.sto", WriteStore(VillageInn(sample)));
    sample.AddResource("fordshrn.sto", WriteStore(VillageShrine(sample)));
}
