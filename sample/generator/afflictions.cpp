// What ails the mind and the senses, and what mends it: a wand that blinds, a scroll that strikes dumb and deaf, three
// draughts (of folly, of rage and of dread), a scroll of calm, the howl of dread that a foe lets out, and the shrine's
// cure of the senses. Each state that the engine does not mark on the portrait by itself comes with its portrait icon,
// for as long.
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

constexpr std::string_view TOPIC = "afflictions";

using Ability = Item_ability_st;

constexpr uint32_t WOOD = Rgb(140, 96, 52);
constexpr uint32_t LINEN = Rgb(230, 222, 200);
constexpr uint32_t SOOT = Rgb(46, 40, 52);
constexpr uint32_t DUSK = Rgb(96, 80, 140);
constexpr uint32_t FOLLY = Rgb(200, 180, 60);
constexpr uint32_t RAGE = Rgb(180, 30, 30);
constexpr uint32_t CALM = Rgb(140, 200, 220);
constexpr uint32_t SAGE = Rgb(120, 170, 110);

// The portrait's marks of the states that bring their own.
constexpr int32_t ICON_SILENCED = 34;
constexpr int32_t ICON_DEAF = 112;
constexpr int32_t ICON_CONFUSED = 3;
constexpr int32_t ICON_FEEBLEMINDED = 50;
constexpr int32_t ICON_PANIC = 36;   // which the cure of fear takes away with the fear
constexpr int32_t ICON_BLIND = 8;    // what blindness marks by itself
constexpr int32_t ICON_BERSERK = 4;  // and the first stage of rage

// The veil lasts six rolls of a four-sided die in rounds, each the shorter for the luck of whom it falls on.
constexpr int32_t VEIL_DICE = 6;
constexpr int32_t VEIL_SIDES = 4;
constexpr int32_t ROLLED_DURATION = 1;
constexpr uint16_t VEIL_CHARGES = 5;
constexpr int32_t HUSH_SECONDS = 60;
constexpr int32_t FOLLY_SECONDS = 60;
constexpr int32_t RAGE_SECONDS = 30;
constexpr int32_t RAGE_PROPER = 1;  // berserk proper: the fury takes up its most damaging blade
constexpr int32_t FIRST_STAGE = 1;
constexpr int32_t DREAD_SECONDS = 20;
// The draught of dread sets the drinker's breaking point above the steadiest nerve, so his morale fails at once.
constexpr int32_t MORALE_BREAK_BEYOND_ALL = 20;
constexpr int32_t STATISTIC_SET = 1;
constexpr int32_t FAINT_HEART_SECONDS = 20;

Item_effect_st Marked(uint8_t on, int32_t icon, int32_t seconds) {
    return EffectForAWhile(on, OPCODE_PORTRAIT_ICON, 0, icon, seconds);
}

ItemAbilityPlan AtACreature(uint16_t charges, uint16_t depletion, std::vector<Item_effect_st> effects) {
    return MagicalUse(ITEM_TARGET_CREATURE, WAND_RANGE, 2, charges, depletion, std::move(effects));
}

ItemAbilityPlan Drunk(std::vector<Item_effect_st> effects) {
    return MagicalUse(ITEM_TARGET_USER, 0, 0, 1, Ability::DEPLETED_VANISHES, std::move(effects));
}

void AddVeilWand(Sample& sample) {
    Item_effect_st veil =
        EffectForAWhile(ON_TARGET, OPCODE_BLINDNESS, VEIL_DICE | VEIL_SIDES << 16, ROLLED_DURATION, 0);
    AddItem(sample, TOPIC, "veilwnd", Icon().Line({6, 26}, {22, 10}, 3, SOOT).Ellipse({24, 8}, {5, 3}, DUSK),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 300, .weight = 1},
            {AtACreature(VEIL_CHARGES, Ability::DEPLETED_STAYS, {veil})});
}

void AddHushScroll(Sample& sample) {
    AddItem(sample, TOPIC, "hushscr",
            RolledScroll().Line({11, 16}, {21, 16}, 2, DUSK).Line({11, 12}, {21, 20}, 1, ICON_INK),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 120, .maxStack = 5, .weight = 1},
            {AtACreature(1, Ability::DEPLETED_VANISHES,
                         {EffectForAWhile(ON_TARGET, OPCODE_SILENCE, 0, 0, HUSH_SECONDS),
                          Marked(ON_TARGET, ICON_SILENCED, HUSH_SECONDS),
                          EffectForAWhile(ON_TARGET, OPCODE_DEAFNESS, 0, 0, HUSH_SECONDS),
                          Marked(ON_TARGET, ICON_DEAF, HUSH_SECONDS)})});
}

void AddDraughts(Sample& sample) {
    AddItem(sample, TOPIC, "potfoly", Flask(FOLLY).Ellipse({13, 20}, {2, 2}, RAGE).Ellipse({19, 23}, {2, 2}, CALM),
            {.type = ITEM_POTION, .price = 5, .maxStack = 10, .weight = 1},
            {Drunk({EffectForAWhile(ON_SELF, OPCODE_FEEBLEMINDEDNESS, 0, 0, FOLLY_SECONDS),
                    Marked(ON_SELF, ICON_FEEBLEMINDED, FOLLY_SECONDS),
                    EffectForAWhile(ON_SELF, OPCODE_CONFUSION, 0, 0, FOLLY_SECONDS),
                    Marked(ON_SELF, ICON_CONFUSED, FOLLY_SECONDS)})});
    AddItem(sample, TOPIC, "potrage", Flask(RAGE).Line({12, 18}, {20, 24}, 2, ICON_INK),
            {.type = ITEM_POTION, .price = 60, .maxStack = 10, .weight = 1},
            {Drunk({EffectForAWhile(ON_SELF, OPCODE_BERSERK, 0, RAGE_PROPER, RAGE_SECONDS),
                    EffectForAWhile(ON_SELF, OPCODE_BERSERK_STAGE_1, 0, FIRST_STAGE, RAGE_SECONDS)})});
    AddItem(sample, TOPIC, "potdred", Flask(DUSK).Ellipse({16, 21}, {3, 3}, LINEN),
            {.type = ITEM_POTION, .price = 15, .maxStack = 10, .weight = 1},
            {Drunk({EffectForAWhile(ON_SELF, OPCODE_MORALE_BREAK, MORALE_BREAK_BEYOND_ALL, STATISTIC_SET,
                                    FAINT_HEART_SECONDS)})});
    // It stills the mind, whatever troubles it: fury, fear, folly, confusion or drink. Read by a friend, since one in
    // such a state heeds nobody, not even himself. What rage gave the body stays until the rage would have passed.
    AddItem(sample, TOPIC, "calmscr", RolledScroll().Line({10, 16}, {22, 16}, 2, CALM),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 40, .maxStack = 5, .weight = 1},
            {AtACreature(1, Ability::DEPLETED_VANISHES,
                         {EffectAtOnce(ON_TARGET, OPCODE_CALM), EffectAtOnce(ON_TARGET, OPCODE_REMOVE_PANIC),
                          EffectAtOnce(ON_TARGET, OPCODE_REMOVE_CONFUSION),
                          EffectAtOnce(ON_TARGET, OPCODE_CURE_FEEBLEMINDEDNESS),
                          EffectAtOnce(ON_TARGET, OPCODE_REMOVE_INTOXICATION),
                          EffectAtOnce(ON_TARGET, OPCODE_REMOVE_PORTRAIT_ICON, 0, ICON_CONFUSED),
                          EffectAtOnce(ON_TARGET, OPCODE_REMOVE_PORTRAIT_ICON, 0, ICON_FEEBLEMINDED)})});
}

SpellAbilityPlan SpellAbility(const CResRef& icon, uint8_t target, std::vector<Item_effect_st> effects) {
    return {{.location = Spell_ability_st::LOCATION_INNATE,
             .icon = icon,
             .targetType = target,
             .range = WAND_RANGE,
             .minCasterLevel = 1,
             .castingSpeed = 1,
             .projectile = PROJECTILE_INSTANT},
            std::move(effects)};
}

void AddSpell(Sample& sample, const CString& name, const Canvas& icon, std::vector<SpellAbilityPlan> abilities) {
    const CString picture = name + "B";
    const CString text = "afflictions." + name;
    AddIcon(sample, picture, icon);
    for (SpellAbilityPlan& ability : abilities) ability.record.icon = picture;
    sample.AddResource(name + ".spl", WriteSpell({.name = sample.StrRef(text),
                                                  .type = SpellHeader::TYPE_INNATE,
                                                  .level = 1,
                                                  .icon = picture,
                                                  .description = sample.StrRef(text + "_about")},
                                                 abilities));
}

// The howl that a foe lets out at one of the party, who flees in terror for a while.
void AddHowl(Sample& sample) {
    AddSpell(sample, "SPIN152",
             Icon().Ellipse({16, 16}, {12, 12}, SOOT).Ellipse({16, 18}, {5, 7}, RAGE).Ellipse({11, 11}, {2, 2}, LINEN),
             {SpellAbility("", ITEM_TARGET_CREATURE,
                           {EffectForAWhile(ON_TARGET, OPCODE_PANIC, 0, 0, DREAD_SECONDS),
                            Marked(ON_TARGET, ICON_PANIC, DREAD_SECONDS)})});
}

// What the shrine casts for a fee on one who comes in blind, deaf or dumb: every cure of the senses at once, and the
// marks of deafness and silence go with them.
void AddCureOfTheSenses(Sample& sample) {
    AddSpell(sample, "SPSENSE", Icon().Ellipse({16, 16}, {13, 9}, SAGE).Ellipse({16, 16}, {5, 5}, LINEN),
             {SpellAbility("", ITEM_TARGET_CREATURE,
                           {EffectAtOnce(ON_TARGET, OPCODE_CURE_BLINDNESS),
                            EffectAtOnce(ON_TARGET, OPCODE_CURE_DEAFNESS), EffectAtOnce(ON_TARGET, OPCODE_VOCALIZE),
                            EffectAtOnce(ON_TARGET, OPCODE_REMOVE_PORTRAIT_ICON, 0, ICON_SILENCED),
                            EffectAtOnce(ON_TARGET, OPCODE_REMOVE_PORTRAIT_ICON, 0, ICON_DEAF)})});
}

// The portrait's marks of the states, each in the sequence 65 places after its number; the marks of other numbers are
// left clear.
constexpr int MARK_SIDE = 13;
constexpr uint16_t FIRST_MARK_SEQUENCE = 65;

// The mark of a member who has the experience for a new level: a gold arrow in the portrait's top right corner, where
// the portrait puts the mark's centre, so that the centre is the arrow's own top right.
constexpr uint16_t LEVEL_UP_SEQUENCE = 254;
constexpr uint32_t LEVEL_UP_GOLD = Rgb(240, 200, 40);

void AddLevelUpMark(AnimationArt& art) {
    if (art.sequences.size() <= LEVEL_UP_SEQUENCE) art.sequences.resize(LEVEL_UP_SEQUENCE + 1, {0});
    art.sequences[LEVEL_UP_SEQUENCE] = {static_cast<uint16_t>(art.frames.size())};
    const Canvas arrow = Canvas(MARK_SIDE, MARK_SIDE)
                             .Rect({5, 5, 8, 12}, LEVEL_UP_GOLD)
                             .Line({2, 6}, {6, 1}, 2, LEVEL_UP_GOLD)
                             .Line({6, 1}, {10, 6}, 2, LEVEL_UP_GOLD);
    art.frames.push_back({Canvas(arrow).Outline(ICON_INK), {MARK_SIDE, 0}});
}

void AddStateMarks(Sample& sample) {
    const std::pair<int32_t, Canvas> marks[] = {
        {ICON_CONFUSED, Canvas(MARK_SIDE, MARK_SIDE).Ellipse({6, 6}, {5, 5}, FOLLY).Ellipse({6, 6}, {2, 2}, ICON_INK)},
        {ICON_BERSERK, Canvas(MARK_SIDE, MARK_SIDE).Rect({1, 1, 12, 12}, RAGE).Line({3, 10}, {10, 3}, 2, ICON_INK)},
        {ICON_BLIND, Canvas(MARK_SIDE, MARK_SIDE).Ellipse({6, 6}, {6, 4}, LINEN).Line({1, 6}, {12, 6}, 2, SOOT)},
        {ICON_SILENCED, Canvas(MARK_SIDE, MARK_SIDE).Ellipse({6, 7}, {5, 3}, RAGE).Line({2, 2}, {11, 11}, 2, ICON_INK)},
        {ICON_PANIC,
         Canvas(MARK_SIDE, MARK_SIDE).Rect({1, 1, 12, 12}, DUSK).Rect({5, 2, 8, 8}, LINEN).Rect({5, 9, 8, 11}, LINEN)},
        {ICON_FEEBLEMINDED,
         Canvas(MARK_SIDE, MARK_SIDE).Ellipse({6, 6}, {5, 5}, SAGE).Line({3, 6}, {10, 6}, 1, ICON_INK)},
        {ICON_DEAF, Canvas(MARK_SIDE, MARK_SIDE).Ellipse({6, 6}, {4, 6}, WOOD).Line({2, 11}, {11, 2}, 2, ICON_INK)},
    };
    AnimationArt art;
    art.frames.push_back({Canvas(MARK_SIDE, MARK_SIDE), {0, 0}});
    int32_t last = 0;
    for (const auto& [icon, mark] : marks) last = std::max(last, icon);
    art.sequences.assign(FIRST_MARK_SEQUENCE + last + 1, {0});
    for (const auto& [icon, mark] : marks) {
        art.sequences[FIRST_MARK_SEQUENCE + icon] = {static_cast<uint16_t>(art.frames.size())};
        art.frames.push_back({Canvas(mark).Outline(ICON_INK), {0, 0}});
    }
    AddLevelUpMark(art);
    sample.AddResource("states.bam", WriteBam(art));
}

}  // namespace

SAMPLE_TOPIC(Afflictions) {
    AddStateMarks(sample);
    AddVeilWand(sample);
    AddHushScroll(sample);
    AddDraughts(sample);
    AddHowl(sample);
    AddCureOfTheSenses(sample);
}
