// The player classes and their built-in kits: what the engine knows of each without a rule table.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "world/rules/rule_catalogue.h"
#include "world/script/object_type.h"

class CDerivedStats;

// A kit value is one of these, or KIT_NONE plus a row of the kit list. It is compared whole, never bit by bit. A kit
// mask (CGameSprite::GetKitMask) is a set of the same bits.
enum Kit : uint32_t {
    KIT_BERSERKER = 0x1,
    KIT_WIZARD_SLAYER = 0x2,
    KIT_KENSAI = 0x4,
    KIT_CAVALIER = 0x8,
    KIT_INQUISITOR = 0x10,
    KIT_UNDEAD_HUNTER = 0x20,
    KIT_ABJURER = 0x40,
    KIT_CONJURER = 0x80,
    KIT_DIVINER = 0x100,
    KIT_ENCHANTER = 0x200,
    KIT_ILLUSIONIST = 0x400,
    KIT_INVOKER = 0x800,
    KIT_NECROMANCER = 0x1000,
    KIT_TRANSMUTER = 0x2000,
    KIT_NONE = 0x4000,
    KIT_FERALAN = 0x8000,
    KIT_STALKER = 0x10000,
    KIT_BEASTMASTER = 0x20000,
    KIT_ASSASSIN = 0x40000,
    KIT_BOUNTY_HUNTER = 0x80000,
    KIT_SWASHBUCKLER = 0x100000,
    KIT_BLADE = 0x200000,
    KIT_JESTER = 0x400000,
    KIT_SKALD = 0x800000,
    KIT_STORMUN = 0x1000000,
    KIT_VIGIL = 0x2000000,
    KIT_AURELON = 0x4000000,
    KIT_TOTEMIC_DRUID = 0x8000000,
    KIT_SHAPESHIFTER = 0x10000000,
    KIT_BEAST_FRIEND = 0x20000000,
    KIT_BARBARIAN = 0x40000000,
    KIT_WILDMAGE = 0x80000000,

    // The rows of the kit list that have rules of their own.
    KIT_DRAGON_DISCIPLE = KIT_NONE + 35,
    KIT_DARK_MOON = KIT_NONE + 36,
    KIT_SUN_SOUL = KIT_NONE + 37,
};

// The row of the kit list that a kit value names, or 0 if it is not a list kit.
constexpr int32_t KitListRow(uint32_t kit) { return kit & KIT_NONE ? static_cast<int32_t>(kit & ~KIT_NONE) : 0; }

inline constexpr CRuleCatalogue::TableId NO_RULE_TABLE = CRuleCatalogue::TABLE_COUNT;

// Where a class, or a kit of it, is found in the rule tables.
struct ClassKeys {
    const char* key = "";  // the name of its row or column
    int proficiencyColumn = 0;
    CRuleCatalogue::TableId abilities = NO_RULE_TABLE;
};

struct ClassInfo : ClassKeys {
    uint8_t id = 0;
    std::array<uint8_t, 3> parts = {CAIObjectType::C_FIGHTER};  // 0 fills up
    uint8_t trainedAs = 0;                                      // the part whose levels earn proficiency slots
    bool warrior = false;                                       // gets the better constitution bonus
    int hitDice = 9;                                            // the last level that earns that bonus
    CRuleCatalogue::TableId saves = CRuleCatalogue::SAVE_WARRIOR;
    uint16_t animation = 0;  // its share of a character's animation id
    int32_t shortName = -1;  // an engine string's number

    constexpr bool IsPlayerClass() const { return id != 0; }
    constexpr bool IsMultiClass() const { return parts[1] != 0; }
    constexpr bool IsSingleClass() const { return IsPlayerClass() && !IsMultiClass(); }
    // A single class is its own part, and a monster counts as a fighter.
    constexpr std::span<const uint8_t> Parts() const {
        return {parts.begin(), std::find(parts.begin(), parts.end(), 0)};
    }
};

struct KitInfo : ClassKeys {
    uint8_t classId = 0;
    uint32_t kit = 0;
};

// In the order of their ids.
std::span<const ClassInfo> PlayerClasses();
std::span<const KitInfo> BuiltInKits();

// Any other id gives one row for all monsters, with id 0 and an empty key.
const ClassInfo& ClassInfoOf(uint8_t classId);
// Those of the built-in kit, if the class has one with that value; otherwise those of the class.
const ClassKeys& ClassKeysOf(uint8_t classId, uint32_t kit);

// The new and the old class; both the class itself unless the creature is dual-classed.
CAIObjectType::ClassPair ClassesOf(const CAIObjectType& type);

// The single classes whose best a creature gets: the parts of its class, but not an old class that the new one has yet
// to overtake; or fighter, mage and thief for a creature that switches between them.
std::span<const uint8_t> CountingClasses(const CAIObjectType& type, const CDerivedStats& stats);

// Of value(class), over one class or more.
int LowestOver(std::span<const uint8_t> classes, auto value) {
    int lowest = INT32_MAX;
    for (const uint8_t classId : classes) lowest = std::min<int>(lowest, value(classId));
    return lowest;
}
int HighestOver(std::span<const uint8_t> classes, auto value) {
    int highest = INT32_MIN;
    for (const uint8_t classId : classes) highest = std::max<int>(highest, value(classId));
    return highest;
}
