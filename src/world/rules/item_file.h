// The item file: what all pieces of one item have in common.
#pragma once

#include "world/rules/ability_file.h"

// The types that the engine treats apart. Any other gets its slot and its sounds from the table "ITEMTYPE".
enum ItemType : uint16_t {
    ITEM_MISC,
    ITEM_AMULET,
    ITEM_ARMOR,
    ITEM_BELT,
    ITEM_BOOTS,
    ITEM_ARROW,
    ITEM_GAUNTLETS,
    ITEM_HELMET,
    ITEM_KEY,
    ITEM_POTION,
    ITEM_RING,
    ITEM_SCROLL,
    ITEM_SHIELD,
    ITEM_FOOD,
    ITEM_BULLET,
    ITEM_BOW,
    ITEM_DAGGER,
    ITEM_MACE,
    ITEM_SLING,
    ITEM_SHORT_SWORD,
    ITEM_LONG_SWORD,
    ITEM_HAMMER,
    ITEM_MORNING_STAR,
    ITEM_FLAIL,
    ITEM_DART,
    ITEM_AXE,
    ITEM_STAFF,
    ITEM_CROSSBOW,
    ITEM_FIST,
    ITEM_SPEAR,
    ITEM_POLEARM,
    ITEM_BOLT,
    ITEM_CLOAK,
    ITEM_COIN,
    ITEM_GEM,
    ITEM_WAND,
    ITEM_BAG,
    ITEM_BOOK,
    ITEM_FAMILIAR,

    // Engine mode 3
    ITEM_TATTOO,
    ITEM_LENS,
    ITEM_BRACER = 73,
    ITEM_EYE,
    ITEM_EARRING,
    ITEM_TEETH,
    ITEM_WRISTBAND,
};

// The bits by which an item or a spell shuts out an alignment, a class or a race.
enum NotUsableBy : uint32_t {
    NOT_BY_CHAOTIC = 0x1,
    NOT_BY_EVIL = 0x2,
    NOT_BY_GOOD = 0x4,
    NOT_BY_MORALLY_NEUTRAL = 0x8,
    NOT_BY_LAWFUL = 0x10,
    NOT_BY_LEGALLY_NEUTRAL = 0x20,
    NOT_BY_BARD = 0x40,
    NOT_BY_CLERIC = 0x80,
    NOT_BY_CLERIC_MAGE = 0x100,
    NOT_BY_CLERIC_THIEF = 0x200,
    NOT_BY_CLERIC_RANGER = 0x400,
    NOT_BY_FIGHTER = 0x800,
    NOT_BY_FIGHTER_DRUID = 0x1000,
    NOT_BY_FIGHTER_MAGE = 0x2000,
    NOT_BY_FIGHTER_CLERIC = 0x4000,
    NOT_BY_FIGHTER_MAGE_CLERIC = 0x8000,
    NOT_BY_FIGHTER_MAGE_THIEF = 0x10000,
    NOT_BY_FIGHTER_THIEF = 0x20000,
    NOT_BY_MAGE = 0x40000,  // nor sorcerer
    NOT_BY_MAGE_THIEF = 0x80000,
    NOT_BY_PALADIN = 0x100000,
    NOT_BY_RANGER = 0x200000,
    NOT_BY_THIEF = 0x400000,
    NOT_BY_ELF = 0x800000,
    NOT_BY_DWARF = 0x1000000,
    NOT_BY_HALF_ELF = 0x2000000,
    NOT_BY_HALFLING = 0x4000000,
    NOT_BY_HUMAN = 0x8000000,
    NOT_BY_GNOME = 0x10000000,
    NOT_BY_MONK = 0x20000000,
    NOT_BY_DRUID = 0x40000000,  // nor shaman
    NOT_BY_HALFORC = 0x80000000,
    NOT_BY_ANYBODY = 0xFFFFFFFF,
};

// The initial values are those of an item without a file.
struct ItemHeader {
    static constexpr std::string_view SIGNATURE = "ITM V1  ";
    static constexpr uint32_t NO_TEXT = UINT32_MAX;

    static constexpr uint32_t FLAG_CRITICAL = 0x1;  // the party must never lose it
    static constexpr uint32_t FLAG_TWO_HANDED = 0x2;
    static constexpr uint32_t FLAG_MOVABLE = 0x4;
    static constexpr uint32_t FLAG_CURSED = 0x10;
    static constexpr uint32_t FLAG_MAGICAL = 0x40;
    static constexpr uint32_t FLAG_TAKES_OFF_HAND = 0x80;
    static constexpr uint32_t FLAG_CONVERSABLE = 0x800;  // it has a conversation of its own
    static constexpr uint32_t FLAG_USED_IN_INVENTORY = 0x4000;

    uint32_t name = 0;
    uint32_t identifiedName = NO_TEXT;
    CResRef usedUpItem;
    uint32_t flags = 0;
    uint16_t type = ITEM_MISC;
    uint32_t notUsableBy = 0;
    std::array<char, 2> animation{};
    uint8_t minLevel = 0;
    uint8_t minStrength = 0;
    uint8_t minStrengthBonus = 0;
    uint8_t minIntelligence = 0;
    uint8_t minDexterity = 0;
    uint8_t minWisdom = 0;
    uint8_t minConstitution = 0;
    uint8_t minCharisma = 0;
    KitExclusions notUsableByKits;
    uint8_t proficiency = 0;
    uint32_t price = 0;
    uint16_t maxStack = 0;
    CResRef icon;
    uint16_t lore = 0;
    CResRef groundIcon;
    uint32_t weight = 0;
    uint32_t description = NO_TEXT;
    uint32_t identifiedDescription = NO_TEXT;
    CResRef picture;
    uint32_t enchantment = 0;

    static void Fields(auto& io, auto& self) {
        auto& kits = self.notUsableByKits.bytes;
        io(self.name, self.identifiedName, self.usedUpItem, self.flags, self.type, self.notUsableBy, self.animation);
        io(self.minLevel, Padding{1}, self.minStrength, Padding{1}, self.minStrengthBonus, kits[0],
           self.minIntelligence, kits[1], self.minDexterity, kits[2], self.minWisdom, kits[3], self.minConstitution,
           self.proficiency, self.minCharisma, Padding{1});
        io(self.price, self.maxStack, self.icon, self.lore, self.groundIcon, self.weight, self.description,
           self.identifiedDescription, self.picture, self.enchantment);
    }
};

// One way to use an item.
struct Item_ability_st {
    enum AttackType : uint8_t { ATTACK_NONE, ATTACK_MELEE, ATTACK_RANGED, ATTACK_MAGICAL, ATTACK_LAUNCHER };
    enum Usage : uint8_t { USAGE_WEAPON = 1, USAGE_SPELL, USAGE_ITEM };
    enum Launcher : uint8_t { LAUNCHER_NONE, LAUNCHER_BOW, LAUNCHER_CROSSBOW, LAUNCHER_SLING };
    enum Depletion : uint16_t { DEPLETED_STAYS, DEPLETED_VANISHES, DEPLETED_IS_REPLACED };

    static constexpr uint8_t ONLY_IDENTIFIED = 0x1;
    static constexpr uint8_t ONLY_UNIDENTIFIED = 0x2;
    static constexpr uint32_t FLAG_ADD_STRENGTH = 0x1;
    static constexpr uint32_t FLAG_RECHARGES = 0x800;

    using Swings = std::array<uint16_t, 6>;
    static constexpr Swings DEFAULT_SWINGS = {34, 33, 33, 0, 0, 0};

    uint8_t attackType = ATTACK_NONE;
    uint8_t identification = 0;
    uint8_t usage = 0;
    CResRef icon;
    uint8_t targetType = 0;
    uint8_t targetCount = 0;
    uint16_t range = 0;  // in search cells
    uint8_t launcher = LAUNCHER_NONE;
    uint8_t speed = 0;
    int16_t thac0Bonus = 0;
    uint8_t diceCount = 0;
    uint8_t diceSides = 0;
    int16_t damageBonus = 0;
    uint8_t altDiceCount = 0;
    uint8_t altDiceSides = 0;  // 0 when there is no second set of dice
    uint8_t altDamageBonus = 0;
    uint16_t damageType = 0;
    uint8_t school = 0;
    uint8_t secondaryType = 0;
    EffectRange effects;
    uint16_t maxCharges = 0;
    uint16_t depletion = DEPLETED_STAYS;
    uint32_t flags = 0;
    uint16_t projectile = 0;
    Swings swings{};

    static void Fields(auto& io, auto& self) {
        io(self.attackType, self.identification, self.usage, self.altDiceSides, self.icon, self.targetType,
           self.targetCount, self.range, self.launcher, self.altDiceCount, self.speed, self.altDamageBonus);
        io(self.thac0Bonus, self.diceSides, self.school, self.diceCount, self.secondaryType, self.damageBonus,
           self.damageType, self.effects, self.maxCharges, self.depletion, self.flags, self.projectile, self.swings);
    }
};

class CResItem : public CResAbilityFile<ItemHeader, Item_ability_st> {
public:
    static constexpr int TYPE = RES_ITM;

    // Those of wearing the item. They always lead the table of effects, whatever the header says.
    std::span<const Item_effect_st> GetEquipedEffects() const { return GetOwnEffects(); }
    int GetEquipedEffectNo() const { return GetOwnEffectNo(); }
    const Item_effect_st* GetEquipedEffect(int index) const { return GetOwnEffect(index); }
    void SetAnimationType(char first, char second) { m_header.animation = {first, second}; }
};
