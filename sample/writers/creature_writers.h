// Writer of creature files ("CRE V1.0") from plain values. It knows the layout and nothing of what the engine makes of
// it: every field is written as given, and only the offsets and counts of the arrays are worked out here.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/bytes.h"

enum class CreatureSpellKind : uint16_t { Priest = 0, Wizard = 1, Innate = 2 };

struct CreatureKnownSpell {
    std::string spell;
    int level = 1;  // as players count it: stored as one less
    CreatureSpellKind kind = CreatureSpellKind::Wizard;
};

struct CreatureMemorizedSpell {
    std::string spell;
    uint16_t flags = 1;  // bit 0: ready to be cast
};

// One level of one book, with the spells memorized at it; the writer fills in where they lie.
struct CreatureSpellLevel {
    CreatureSpellKind kind = CreatureSpellKind::Wizard;
    int level = 1;  // as players count it
    uint16_t baseCount = 0;
    uint16_t count = 0;
    std::vector<CreatureMemorizedSpell> memorized;
};

struct CreatureItem {
    std::string item;
    uint16_t wear = 0;
    std::array<uint16_t, 3> usages{};
    uint32_t flags = 0;
    // The position in the slot table (the save order of the slot layout) that names this record, or -1 for a record
    // that no slot names, such as the one carried in the mouse pointer.
    int slot = -1;
};

// Either form: the short one writes only the fields it has. The short form keeps its two resist bits in the timing
// word's high byte, so give them there.
struct CreatureEffect {
    int32_t opcode = 0;
    int32_t target = 0;
    int32_t power = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
    int32_t timing = 0;
    int32_t duration = 0;
    uint16_t probability1 = 100;
    uint16_t probability2 = 0;
    std::string resource;
    int32_t diceCount = 0;
    int32_t diceSize = 0;
    int32_t saveType = 0;
    int32_t saveBonus = 0;
    int32_t special = 0;

    // Long form only.
    int32_t school = 0;
    int32_t minLevel = 0;
    int32_t maxLevel = 0;
    int32_t resistFlags = 0;
    int32_t param3 = 0;
    int32_t param4 = 0;
    int32_t param5 = 0;
    int32_t creationTime = 0;
    std::string resource2;
    std::string resource3;
    int32_t sourceX = -1, sourceY = -1;
    int32_t targetX = -1, targetY = -1;
    int32_t sourceType = 0;
    std::string sourceResource;
    int32_t sourceFlags = 0;
    int32_t projectileType = 0;
    int32_t itemSlot = -1;
    std::string variableName;  // up to 32 characters
    int32_t casterLevel = 0;
    int32_t firstCall = 1;
    int32_t secondaryType = 0;
};

struct CreatureFilePlan {
    // Header, in file order.
    uint32_t name = 0xFFFFFFFF;  // string references
    uint32_t shortName = 0xFFFFFFFF;
    uint32_t flags = 0;
    uint32_t xpValue = 0;
    uint32_t xp = 0;
    uint32_t gold = 0;
    uint32_t state = 0;
    int16_t hitPoints = 10;
    uint16_t maxHitPoints = 10;
    uint16_t animationId = 0;
    std::array<uint8_t, 7> colors{};  // metal, minor, major, skin, leather, armour, hair
    bool longEffects = true;          // 264-byte effect records, else 48-byte ones
    std::string smallPortrait;
    std::string largePortrait;
    uint8_t reputation = 10;
    uint8_t hideInShadows = 0;
    int16_t naturalArmorClass = 10;
    int16_t armorClass = 10;
    std::array<int16_t, 4> armorClassMods{};  // crushing, missile, piercing, slashing
    int8_t thac0 = 20;
    uint8_t attacks = 1;
    std::array<uint8_t, 5> saves{20, 20, 20, 20, 20};  // death, wands, polymorph, breath, spells
    std::array<int8_t, 11> resistances{};  // fire, cold, electricity, acid, magic, magic fire, magic cold, slashing,
                                           // crushing, piercing, missile
    uint8_t detectIllusions = 0;
    uint8_t setTraps = 0;
    std::array<uint8_t, 7> skills{};  // lore, lock picking, move silently, find traps, pick pockets, fatigue,
                                      // intoxication
    int8_t luck = 0;
    std::array<int8_t, 8> proficiencies{};
    uint8_t unspentProficiencies = 0;
    uint8_t slotCount = 0;  // 0: the slot table holds 38 words, as the oldest files have it
    uint8_t nightmareApplied = 0;
    uint8_t translucency = 0;
    int8_t murderOnDeath = 0;
    int8_t reputationOnJoin = 0;
    int8_t reputationOnLeave = 0;
    uint8_t turnUndeadLevel = 0;
    uint8_t tracking = 0;
    uint32_t thiefXP = 0;
    uint32_t mageXP = 0;
    std::array<int8_t, 3> onDeath{};  // good, law, lady
    uint8_t faction = 0;
    uint8_t team = 0;
    uint8_t minPersonalSpace = 0;
    uint8_t attachedObjectFlags = 0;
    uint8_t fieldOfView = 8;  // all round; a file's 0 is the half before it, 1 to 7 narrower or wider
    uint32_t extraFlags = 0;
    std::array<uint32_t, 100> soundSet{};  // string references by sound slot
    std::array<uint8_t, 3> levels{1, 0, 0};
    uint8_t sex = 1;
    std::array<uint8_t, 7> abilities{10, 0, 10, 10, 10, 10, 10};  // strength, its bonus, int, wis, dex, con, cha
    uint8_t morale = 10;
    uint8_t moraleBreak = 0;
    uint8_t hatedRace = 0;
    uint16_t moraleRecoveryTime = 0;
    uint32_t kit = 0;                    // stored high half first
    std::array<std::string, 5> scripts;  // override, class, race, general, default
    uint8_t allegiance = 0;
    uint8_t general = 0;
    uint8_t race = 0;
    uint8_t klass = 0;
    uint8_t specific = 0;
    uint8_t gender = 0;
    std::array<uint8_t, 5> objectFunctions{};
    uint8_t alignment = 0;
    uint32_t instance = 0;
    std::string scriptName;  // up to 32 characters
    std::string dialog;

    std::vector<CreatureKnownSpell> knownSpells;
    std::vector<CreatureSpellLevel> spellLevels;
    std::vector<CreatureItem> items;
    int16_t selectedWeapon = 1000;  // the fist; a weapon slot counts from 0
    uint16_t selectedAbility = 0;
    std::vector<CreatureEffect> effects;

    // Written last, over everything else: offset in the file and byte, for fields that have no name above.
    std::map<uint32_t, uint8_t> rawBytes;
};

// The arrays follow the header in this order: known spells, spell levels, memorized spells, slot table, items and
// effects. An empty array has offset and count 0; the slot table is always there.
Bytes WriteCreature(const CreatureFilePlan& plan);

// Where the header keeps some of its fields, for tests that damage or read a file.
struct CreatureFileOffsets {
    static constexpr uint32_t HEADER_SIZE = 0x2D4;
    static constexpr uint32_t SLOT_COUNT = 0x7C;
    static constexpr uint32_t KNOWN_SPELLS = 0x2A0;  // offset, then count
    static constexpr uint32_t SPELL_LEVELS = 0x2A8;
    static constexpr uint32_t MEMORIZED_SPELLS = 0x2B0;
    static constexpr uint32_t SLOT_TABLE = 0x2B8;
    static constexpr uint32_t ITEMS = 0x2BC;  // offset, then count
    static constexpr uint32_t EFFECTS = 0x2C4;
    static constexpr uint32_t INSTANCE = 0x27C;
};
