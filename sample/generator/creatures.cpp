// The creature files of the party, of the villagers and of what lurks in the cellar, each dressed in the sample's
// items.
#include "generator/creatures.h"
#include <algorithm>
#include <string_view>
#include "generator/creature_values.h"

#include "generator/art/figures.h"
#include "generator/art/places.h"
#include "generator/sample.h"
#include "world/creature/creature_records.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/creature_writers.h"

namespace {

// The slot table by the slot layout's save order.

// Identifiers of the scripts' lists.
// What the summoning limit counts.

// Where the garden wall hides the legs of who stands there from the viewer.
constexpr CPoint BEHIND_THE_GARDEN_WALL{1030, 536};

struct Person {
    const char* file;
    const char* portrait;  // none for those who never join
    const char* dialog;
    uint8_t allegiance;
    uint8_t klass;
    uint8_t gender;
    uint8_t alignment;
    int16_t hitPoints;
    std::array<uint8_t, 7> abilities;  // strength, its bonus, int, wis, dex, con, cha
    std::array<uint8_t, 7> colors;     // metal, minor, major, skin, leather, armour, hair
    std::vector<CreatureItem> items;
    CPoint where;
    uint16_t facing;
    // What a caster knows, and has memorized by level, ready to be cast.
    std::vector<CreatureKnownSpell> knownSpells = {};
    std::vector<CreatureSpellLevel> spellLevels = {};
    std::vector<const char*> quickSpells = {};
    // Effects that the creature file brings along.
    std::vector<CreatureEffect> effects = {};
    // The level in each of its classes, with the experience that earned them; none for the party's own level.
    std::array<uint8_t, 3> levels = {};
    uint32_t experience = 0;
};

// Of data/ids/specific.ids.
constexpr uint8_t SPECIFIC_VILLAGER = 1;

// The line of a sound set that nothing says of itself, only a script that names it.
constexpr size_t SOUND_SLOT_MISCELLANEOUS = 30;

// The mage's contingency, armed when she comes: below half her hit points, the nearest foe falls asleep. Fired, it is
// used up.
constexpr int32_t NEAREST_ENEMY = 2;
constexpr int32_t HIT_POINTS_BELOW_HALF = 2;
constexpr uint16_t MORALE_RECOVERY_SECONDS = 60;
constexpr int32_t USED_UP_WHEN_FIRED = 1;

CreatureEffect Contingency(const char* spell) {
    return {.opcode = OPCODE_CONTINGENCY_INSTANCE,
            .target = 1,
            .param1 = NEAREST_ENEMY,
            .param2 = HIT_POINTS_BELOW_HALF,
            .timing = CGameEffectBase::EFFECTTYPE_PERMANENT,
            .resource = spell,
            .param3 = USED_UP_WHEN_FIRED};
}

CreatureSpellLevel Memorized(CreatureSpellKind kind, int level, std::vector<CreatureMemorizedSpell> spells) {
    const auto slots = static_cast<uint16_t>(spells.size());
    return {.kind = kind, .level = level, .baseCount = slots, .count = slots, .memorized = std::move(spells)};
}

CreatureItem Item(const char* name, int slot, uint16_t uses = 0) {
    return {.item = name, .usages = {uses}, .slot = slot};
}

const std::vector<Person>& People() {
    static const std::vector<Person> people = {
        {"fighter",
         PORTRAITS[0],
         "",
         EA_PC,
         FIGHTER,
         MALE,
         NEUTRAL_GOOD,
         30,  // the protagonist, whose fall ends the game, outlasts the cellar's fight
         {17, 0, 10, 11, 13, 16, 10},
         {DYE_STEEL, DYE_RED, DYE_RED + 4, DYE_FAIR_SKIN, DYE_LEATHER, DYE_STEEL, DYE_BROWN},
         {Item("mail", SLOT_ARMOR), Item("helmet", SLOT_HELMET), Item("shield", SLOT_SHIELD),
          Item("sword", SLOT_WEAPON), Item("blade", SLOT_WEAPON + 1), Item("potion", SLOT_QUICK, 1),
          Item("potstn", SLOT_QUICK + 1, 1), Item("stnward", SLOT_QUICK + 2, 1), Item("oilsilv", SLOT_PACK + 6, 1),
          Item("wishscr", SLOT_PACK + 7, 1), Item("potshad", SLOT_PACK + 8, 1), Item("potglob", SLOT_PACK + 9, 1),
          Item("earthrg", SLOT_PACK + 10), Item("balm", SLOT_PACK + 11, 2), Item("waspglv", SLOT_PACK + 12),
          Item("potglow", SLOT_PACK + 13, 1), Item("famscrl", SLOT_PACK + 14, 1), Item("dawnsym", SLOT_PACK + 15)},
         VILLAGE_START,
         4},
        {"mage",
         PORTRAITS[1],
         "",
         EA_PC,
         MAGE,
         FEMALE,
         NEUTRAL_GOOD,
         6,
         {9, 0, 17, 12, 14, 12, 13},
         {DYE_GOLD, DYE_BLUE, DYE_BLUE + 2, DYE_FAIR_SKIN, DYE_LEATHER, DYE_BLUE, DYE_GINGER},
         {Item("staff", SLOT_WEAPON), Item("potion", SLOT_QUICK, 1), Item("wand", SLOT_QUICK + 1, 8),
          Item("slowand", SLOT_QUICK + 2, 6), Item("ring", SLOT_PACK), Item("scroll", SLOT_PACK + 1, 1),
          Item("knotscrl", SLOT_PACK + 2, 1), Item("stormwd", SLOT_PACK + 3, 6), Item("watchbd", SLOT_PACK + 4),
          Item("seewand", SLOT_PACK + 5, 10), Item("recall", SLOT_PACK + 6, 3), Item("imgscrl", SLOT_PACK + 7, 1),
          Item("wraith", SLOT_PACK + 8, 3), Item("banish", SLOT_PACK + 9, 2), Item("thunder", SLOT_PACK + 10, 4),
          Item("stonewd", SLOT_PACK + 11, 5), Item("dartwd", SLOT_PACK + 12, 8), Item("potfell", SLOT_PACK + 13, 1),
          Item("lensrev", SLOT_PACK + 14, 5)},
         VILLAGE_START + CPoint{-40, 30},
         2,
         {{"SPWI101", 1},
          {"SPWI104", 1},
          {"SPWI105", 1},
          {"SPWI201", 2},
          {"SPWI202", 2},
          {"SPWI301", 3},
          {"SPWI302", 3},
          {"SPWI303", 3}},
         {Memorized(CreatureSpellKind::Wizard, 1, {{"SPWI101"}, {"SPWI101"}, {"SPWI104"}}),
          Memorized(CreatureSpellKind::Wizard, 2, {{"SPWI201"}, {"SPWI202"}}),
          Memorized(CreatureSpellKind::Wizard, 3, {{"SPWI301"}, {"SPWI302"}, {"SPWI303"}})},
         {"SPWI101", "SPWI301", "SPWI104"},
         {Contingency("SPWI105")}},
        {"thief",
         PORTRAITS[2],
         "",
         EA_PC,
         THIEF,
         MALE,
         TRUE_NEUTRAL,
         16,  // stands the kobold's arrows while he shoots back
         {12, 0, 13, 10, 17, 12, 11},
         {DYE_BLACK, DYE_GREEN, DYE_GREEN + 2, DYE_DARK_SKIN, DYE_LEATHER, DYE_GREEN, DYE_BLACK},
         {Item("leather", SLOT_ARMOR),        Item("bow", SLOT_WEAPON),           Item("dagger", SLOT_WEAPON + 1),
          Item("arrow", SLOT_QUIVER, 30),     Item("vanish", SLOT_QUICK, 1),      Item("ratbane", SLOT_QUICK + 1, 4),
          Item("basilsk", SLOT_QUICK + 2, 4), Item("cellkey", SLOT_PACK),         Item("freerng", SLOT_PACK + 1),
          Item("barrow", SLOT_PACK + 2),      Item("potrest", SLOT_PACK + 3, 1),  Item("pothero", SLOT_PACK + 4, 1),
          Item("ratknif", SLOT_PACK + 5),     Item("pothoun", SLOT_PACK + 7, 2),  Item("archbrc", SLOT_PACK + 8),
          Item("potwoad", SLOT_PACK + 9, 1),  Item("ringflt", SLOT_PACK + 10),    Item("snarekt", SLOT_PACK + 11, 5),
          Item("lampwnd", SLOT_PACK + 12, 8), Item("potsong", SLOT_PACK + 13, 1), Item("oddflsk", SLOT_PACK + 14, 1)},
         VILLAGE_START + CPoint{40, 30},
         6,
         {{"SPIN150", 1, CreatureSpellKind::Innate}},
         {Memorized(CreatureSpellKind::Innate, 1, {{"SPIN150"}, {"SPIN150"}})}},
        {"priest",
         PORTRAITS[4],
         "",
         EA_PC,
         CLERIC,
         FEMALE,
         NEUTRAL_GOOD,
         9,
         {11, 0, 10, 16, 10, 13, 12},
         {DYE_GOLD, DYE_WHITE, DYE_WHITE + 2, DYE_DARK_SKIN, DYE_LEATHER, DYE_WHITE, DYE_BLACK},
         {Item("staff", SLOT_WEAPON), Item("potion", SLOT_QUICK, 1), Item("sumwand", SLOT_QUICK + 1, 5),
          Item("uncurse", SLOT_QUICK + 2, 1), Item("stride", SLOT_PACK, 1), Item("brewrod", SLOT_PACK + 1, 3),
          Item("potox", SLOT_PACK + 2, 1), Item("pothare", SLOT_PACK + 3, 1), Item("guise", SLOT_PACK + 4),
          Item("potrat", SLOT_PACK + 5, 1), Item("turnhlm", SLOT_PACK + 6), Item("potthrn", SLOT_PACK + 7, 1),
          Item("potrepo", SLOT_PACK + 8, 1), Item("gust", SLOT_PACK + 9, 5), Item("potfest", SLOT_PACK + 10, 1),
          Item("unbind", SLOT_PACK + 11, 1), Item("potsobr", SLOT_PACK + 12, 1), Item("potfumb", SLOT_PACK + 13, 1),
          Item("dawnbel", SLOT_PACK + 14, 10)},
         VILLAGE_START + CPoint{0, 56},
         0,
         {{"SPPR101", 1, CreatureSpellKind::Priest},
          {"SPPR201", 2, CreatureSpellKind::Priest},
          {"SPPR202", 2, CreatureSpellKind::Priest}},
         {Memorized(CreatureSpellKind::Priest, 1, {{"SPPR101"}, {"SPPR101"}}),
          Memorized(CreatureSpellKind::Priest, 2, {{"SPPR201"}, {"SPPR202"}})},
         {"SPPR101"}},
        // The village's priest, who has read its old books too: a cleric and mage in one, of the third level in each.
        {"elder",
         PORTRAITS[3],
         "elder",
         EA_NEUTRAL,
         CLERIC_MAGE,
         MALE,
         NEUTRAL_GOOD,
         7,
         {8, 0, 14, 17, 9, 10, 14},
         {DYE_GOLD, DYE_BROWN, DYE_PURPLE, DYE_FAIR_SKIN, DYE_LEATHER, DYE_PURPLE, DYE_WHITE},
         {Item("staff", SLOT_WEAPON)},
         VILLAGE_LANE,
         6,
         {},
         {},
         {},
         {},
         {3, 3, 0},
         6600},
        {"smith",
         nullptr,
         "smith",
         EA_NEUTRAL,
         INNOCENT,
         FEMALE,
         TRUE_NEUTRAL,
         12,
         {16, 0, 10, 11, 11, 15, 10},
         {DYE_STEEL, DYE_LEATHER, DYE_BROWN, DYE_FAIR_SKIN, DYE_LEATHER, DYE_BROWN, DYE_BLOND},
         {Item("leather", SLOT_ARMOR), Item("dagger", SLOT_WEAPON)},
         VILLAGE_FIRESIDE,
         12},
        {"innkeep",
         nullptr,
         "innkeep",
         EA_NEUTRAL,
         INNOCENT,
         MALE,
         TRUE_NEUTRAL,
         10,
         {13, 0, 11, 12, 10, 14, 13},
         {DYE_STEEL, DYE_RED, DYE_LINEN, DYE_FAIR_SKIN, DYE_LEATHER, DYE_RED, DYE_BROWN},
         {},
         VILLAGE_INN_DOOR,
         0},
        {"acolyte",
         nullptr,
         "acolyte",
         EA_NEUTRAL,
         INNOCENT,
         FEMALE,
         NEUTRAL_GOOD,
         8,
         {9, 0, 12, 15, 11, 11, 14},
         {DYE_GOLD, DYE_WHITE, DYE_WHITE + 2, DYE_DARK_SKIN, DYE_LEATHER, DYE_WHITE, DYE_GINGER},
         {},
         VILLAGE_SHRINE,
         2},
        {"gardener",
         nullptr,
         "gardener",
         EA_NEUTRAL,
         INNOCENT,
         MALE,
         TRUE_NEUTRAL,
         8,
         {11, 0, 10, 12, 10, 12, 10},
         {DYE_STEEL, DYE_GREEN, DYE_LINEN, DYE_DARK_SKIN, DYE_LEATHER, DYE_GREEN, DYE_BLACK},
         {},
         BEHIND_THE_GARDEN_WALL,
         2},
        {"fisher",
         nullptr,
         "fisher",
         EA_NEUTRAL,
         INNOCENT,
         FEMALE,
         TRUE_NEUTRAL,
         8,
         {10, 0, 11, 13, 12, 11, 12},
         {DYE_STEEL, DYE_BLUE, DYE_LINEN, DYE_FAIR_SKIN, DYE_LEATHER, DYE_BLUE, DYE_GINGER},
         {Item("potion", SLOT_PACK, 1)},  // a draught against the cold of the water, for a thief to find
         VILLAGE_SHORE,
         14},
    };
    return people;
}

// What a creature comes with in hand. An archer has its first quiver slot chosen, as a choice below -1 counts it from
// the first weapon slot: what it shoots is the arrow, and the bow only launches it. Anyone else with a weapon holds the
// first, and the rest fight with what they were born with.
int16_t ChosenWeapon(const std::vector<CreatureItem>& items, int16_t none) {
    const auto holds = [&](int slot) {
        return std::any_of(items.begin(), items.end(), [&](const CreatureItem& item) { return item.slot == slot; });
    };
    if (holds(SLOT_QUIVER)) return SLOT_QUIVER - SLOT_WEAPON;
    return holds(SLOT_WEAPON) ? 0 : none;
}

// What the party says among themselves and of the fallen, in the slots of the sound set that
// data/rules/party/speech.2da gives each kind of line. The mage and the thief tease each other; each member has a word
// for any who falls, and the thief one of his own for the mage.
constexpr int SLOT_INSULT = 25;
constexpr int SLOT_COMPLIMENT = 26;
constexpr int SLOT_MOURNING = 28;
constexpr int SLOT_MOURNING_ONE = 29;
constexpr int SLOT_ANSWER_TO_COMPLIMENT = 31;
constexpr int SLOT_ANSWER_TO_INSULT = 32;
// The fighter says so when the world has been quiet too long for him.
constexpr int SLOT_BORED = 9;

void GiveBanterLines(Sample& sample, const Person& person, CreatureFilePlan& plan) {
    if (person.allegiance != EA_PC) return;
    const auto line = [&](int slot, const char* what) {
        plan.soundSet[slot] = sample.StrRef(CString("banter.") + person.file + "_" + what);
    };
    line(SLOT_MOURNING, "mourning");
    const std::string_view file = person.file;
    if (file == "fighter") plan.soundSet[SLOT_BORED] = sample.StrRef("st1.fighter_bored");
    if (file == "mage") {
        line(SLOT_INSULT, "insult");
        line(SLOT_ANSWER_TO_COMPLIMENT, "answer_to_compliment");
    } else if (file == "thief") {
        line(SLOT_COMPLIMENT, "compliment");
        line(SLOT_ANSWER_TO_INSULT, "answer_to_insult");
        line(SLOT_MOURNING_ONE, "mourning_mage");
    }
}

CreatureFilePlan PlanOf(Sample& sample, const Person& person) {
    const CString text = CString("creatures.") + person.file;
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef(text.c_str());
    plan.hitPoints = person.hitPoints;
    plan.maxHitPoints = static_cast<uint16_t>(person.hitPoints);
    plan.animationId = ANIMATION_PERSON;
    plan.colors = person.colors;
    if (person.portrait) {
        plan.smallPortrait = CString(person.portrait) + "M";
        plan.largePortrait = CString(person.portrait) + "L";
    }
    plan.abilities = person.abilities;
    plan.allegiance = person.allegiance;
    plan.general = PERSON;
    plan.race = HUMAN;
    plan.klass = person.klass;
    plan.gender = person.gender;
    plan.sex = person.gender;
    plan.alignment = person.alignment;
    plan.levels = {static_cast<uint8_t>(person.allegiance == EA_PC ? 2 : 1), 0, 0};
    if (person.levels[0] != 0) plan.levels = person.levels;
    plan.xp = person.experience;
    // The party stands for characters that the player made.
    if (person.allegiance == EA_PC) {
        plan.flags |= CCreatureFileHeader::FLAG_PLAYER_CHARACTER;
        // Their morale, raised or lowered, comes back to calm by a step a minute.
        plan.moraleRecoveryTime = MORALE_RECOVERY_SECONDS;
    }
    plan.scriptName = person.file;
    plan.dialog = person.dialog;
    plan.items = person.items;
    // Enough for the thief to find and take apart the cellar's trap and to open its chest, whatever the dice say, and
    // to lay a snare more often than not.
    if (person.klass == THIEF) {
        plan.skills = {0, 45, 30, 40, 35, 0, 0};
        plan.hideInShadows = 25;
        plan.setTraps = 60;
    }
    plan.selectedWeapon = ChosenWeapon(person.items, plan.selectedWeapon);
    // The elder pays the quest's reward out of his own purse.
    if (std::string_view(person.file) == "elder") plan.gold = 100;
    // And the fisher gives the party a share of what her catch fetched at the market.
    if (std::string_view(person.file) == "fisher") plan.gold = 40;
    // The acolyte blesses whoever asks her by what she sees of them.
    if (std::string_view(person.file) == "acolyte") {
        plan.scripts[DEFAULT_SCRIPT] = "acolyte";
        // And says the pilgrim's mending in words of her own (data/dialogs/acolyte.dialog).
        plan.soundSet[SOUND_SLOT_MISCELLANEOUS] = sample.StrRef("stores.acolyte_mending");
    }
    // The smith takes up her watch again when she is back from a walk with a visitor.
    if (std::string_view(person.file) == "smith") plan.scripts[DEFAULT_SCRIPT] = "smith";
    // The fisher reads the water for whoever asks where the trout bite.
    if (std::string_view(person.file) == "fisher") {
        plan.scripts[DEFAULT_SCRIPT] = "fisher";
        plan.specific = SPECIFIC_VILLAGER;  // and she tells those of the village from strangers
    }
    plan.knownSpells = person.knownSpells;
    plan.spellLevels = person.spellLevels;
    plan.effects = person.effects;
    GiveBanterLines(sample, person, plan);
    return plan;
}

// What the party meets in the cellar. Each file stands for all of its kind, and names its own script.
struct Hostile {
    const char* file;
    uint16_t animation;
    uint8_t general;
    uint8_t klass;
    int16_t hitPoints;
    int16_t armorClass;
    int8_t thac0;
    uint32_t xpValue;
    std::array<uint8_t, 7> abilities;
    std::array<uint8_t, 7> colors;
    std::vector<CreatureItem> items;
};

const std::vector<Hostile>& Hostiles() {
    static const std::vector<Hostile> hostiles = {
        {"giantrat",
         ANIMATION_RAT,
         BEAST,
         FIGHTER,
         12,
         8,
         19,
         15,
         {8, 0, 2, 6, 15, 10, 3},
         // Black eyes, white teeth, a pink nose, ears, paws and tail, and brown fur.
         {DYE_BLACK, DYE_WHITE, DYE_BROWN, DYE_FAIR_SKIN, DYE_LEATHER, DYE_BROWN, DYE_BROWN},
         {Item("misc07", SLOT_PACK, 3)}},
        {"kobold",
         ANIMATION_PERSON,
         PERSON,
         FIGHTER,
         7,
         8,
         20,
         30,
         {9, 0, 9, 8, 15, 10, 6},
         {DYE_STEEL, DYE_BROWN, DYE_RED, DYE_GREEN_SKIN, DYE_LEATHER, DYE_BROWN, DYE_BLACK},
         {Item("leather", SLOT_ARMOR), Item("bow", SLOT_WEAPON), Item("arrow", SLOT_QUIVER, 12)}},
    };
    return hostiles;
}

CreatureFilePlan PlanOf(Sample& sample, const Hostile& hostile) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef((CString("creatures.") + hostile.file).c_str());
    plan.hitPoints = hostile.hitPoints;
    plan.maxHitPoints = static_cast<uint16_t>(hostile.hitPoints);
    plan.xpValue = hostile.xpValue;
    plan.animationId = hostile.animation;
    plan.colors = hostile.colors;
    plan.naturalArmorClass = plan.armorClass = hostile.armorClass;
    plan.thac0 = hostile.thac0;
    plan.abilities = hostile.abilities;
    plan.allegiance = EA_ENEMY;
    plan.general = hostile.general;
    plan.race = NO_RACE;
    plan.klass = hostile.klass;
    plan.gender = plan.sex = MALE;
    plan.scripts[4] = hostile.file;  // the default script
    plan.scriptName = hostile.file;
    plan.items = hostile.items;
    // The cellar's script and the player's journal can count the fallen by kind.
    plan.extraFlags = CCreatureFileHeader::EXTRA_COUNT_DEATH_BY_NAME;
    plan.selectedWeapon = ChosenWeapon(hostile.items, plan.selectedWeapon);
    return plan;
}

// Who the priest's wand calls up: a figure of bark and leaves that fights beside whoever called it, with the
// fighter's script, until it goes back to its tree.
CreatureFilePlan Warden(Sample& sample) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef("creatures.warden");
    plan.hitPoints = 12;
    plan.maxHitPoints = 12;
    plan.animationId = ANIMATION_PERSON;
    plan.colors = {DYE_LEATHER, DYE_BROWN, DYE_GREEN, DYE_GREEN_SKIN, DYE_LEATHER, DYE_GREEN, DYE_GREEN};
    plan.naturalArmorClass = plan.armorClass = 6;
    plan.thac0 = 17;
    plan.abilities = {15, 0, 6, 10, 12, 16, 6};
    plan.allegiance = EA_NEUTRAL;
    plan.general = PERSON;
    plan.race = NO_RACE;
    plan.klass = FIGHTER;
    plan.gender = SUMMONED;
    plan.sex = MALE;
    plan.scripts[4] = "fighter";
    plan.scriptName = "warden";
    plan.items = {Item("staff", SLOT_WEAPON)};
    return plan;
}

// The familiar that the scroll of the faithful friend calls: a tame rat, whose life is bound to its master's. So is
// its spirit: the marks of its file leave nothing in it for the wand of the wraith to tear out, and the wand fizzles.
constexpr uint32_t SPIRIT_BOUND = 0x08 | 0x10 | 0x40;

CreatureFilePlan Familiar(Sample& sample) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef("creatures.famrat");
    plan.hitPoints = 6;
    plan.maxHitPoints = 6;
    plan.animationId = ANIMATION_RAT;
    plan.colors = {DYE_BLACK, DYE_WHITE, DYE_BROWN, DYE_FAIR_SKIN, DYE_LEATHER, DYE_WHITE, DYE_WHITE};
    plan.naturalArmorClass = plan.armorClass = 7;
    plan.thac0 = 20;
    plan.abilities = {6, 0, 6, 8, 16, 10, 8};
    plan.allegiance = EA_NEUTRAL;  // the familiar's own, once it is called
    plan.general = BEAST;
    plan.race = NO_RACE;
    plan.klass = FIGHTER;
    plan.gender = plan.sex = MALE;
    plan.scriptName = "famrat";
    plan.flags |= SPIRIT_BOUND;
    return plan;
}

// Whom character creation starts from: a person of the player's side, with nothing chosen, nothing carried, and
// middling scores that the ability step rolls anew.
CreatureFilePlan CharacterBase() {
    CreatureFilePlan plan;
    plan.hitPoints = 1;
    plan.maxHitPoints = 1;
    plan.animationId = ANIMATION_PERSON;
    plan.colors = {DYE_STEEL, DYE_BROWN, DYE_RED, DYE_FAIR_SKIN, DYE_LEATHER, DYE_BROWN, DYE_BROWN};
    plan.abilities = {10, 0, 10, 10, 10, 10, 10};
    plan.allegiance = EA_PC;
    plan.general = PERSON;
    plan.race = 0;
    plan.klass = 0;
    plan.gender = plan.sex = 0;
    plan.levels = {1, 0, 0};
    plan.flags |= CCreatureFileHeader::FLAG_PLAYER_CHARACTER;
    return plan;
}

}  // namespace

std::span<const Resident> VillageResidents() {
    static const std::vector<Resident> residents = [] {
        std::vector<Resident> neighbours;
        for (const Person& person : People())
            if (person.allegiance != EA_PC) neighbours.push_back({person.file, person.where, person.facing});
        return neighbours;
    }();
    return residents;
}

std::span<const Resident> PartyMembers() {
    static const std::vector<Resident> members = [] {
        std::vector<Resident> party;
        for (const Person& person : People())
            if (person.allegiance == EA_PC)
                party.push_back({person.file, person.where, person.facing, person.quickSpells});
        return party;
    }();
    return members;
}

SAMPLE_TOPIC(Creatures) {
    sample.Need("Items");
    sample.Need("Spells");
    for (const Person& person : People()) {
        sample.AddResource(CString(person.file) + ".cre", WriteCreature(PlanOf(sample, person)));
    }
    for (const Hostile& hostile : Hostiles()) {
        sample.AddResource(CString(hostile.file) + ".cre", WriteCreature(PlanOf(sample, hostile)));
    }
    sample.AddResource("warden.cre", WriteCreature(Warden(sample)));
    sample.AddResource("famrat.cre", WriteCreature(Familiar(sample)));
    sample.AddResource("charbase.cre", WriteCreature(CharacterBase()));
}
