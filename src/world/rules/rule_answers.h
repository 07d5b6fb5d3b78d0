// The rule tables' answers that are more than one number.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/geometry.h"
#include "res/res_ref.h"
#include "world/rules/ability_data.h"
#include "world/rules/item_record.h"

struct DamageTypeInfo {
    CResRef resource;
    CResRef impactEffect;    // a visual effect
    CResRef coverAnimation;  // played over the victim
    uint32_t name = 0;       // string reference
};

// The slots of a creature's sound set that serve one kind of sound.
struct SoundSlots {
    int32_t first = 0;
    int32_t count = 0;
};

// The squashed values are for the vertical axis, which the view shortens to three quarters.
struct AngleValues {
    double sine = 0;
    double squashedSine = 0;
    double cosine = 0;
    double squashedCosine = 0;
};

struct StartArea {
    CResRef area;
    CPoint position;
};

struct StartItem {
    CCreatureFileItem item;
    int32_t slot = 0;  // an equipment offset, or NO_SLOT for the backpack
};

struct IntoxicationInfo {
    int rate = 0;
    int recoveryRate = 0;
    int cap = 0;
};

// String references.
struct ContingencyChoice {
    uint32_t name = 0;
    uint32_t description = 0;
};

struct ConstitutionBonus {
    int hitPoints = 0;  // for each level
    int minRoll = 0;
};

struct PriestSpellSlots {
    int slots = 0;
    int wisdomBonus = 0;  // on top of those
};

enum ThiefSkill {
    SKILL_PICK_POCKETS,
    SKILL_OPEN_LOCKS,
    SKILL_FIND_TRAPS,
    SKILL_MOVE_SILENTLY,
    SKILL_HIDE_IN_SHADOWS,
    SKILL_DETECT_ILLUSION,
    SKILL_SET_TRAPS,
    THIEF_SKILL_COUNT
};
using ThiefSkills = std::array<int, THIEF_SKILL_COUNT>;

// Strength, dexterity, constitution, intelligence, wisdom, charisma.
using AbilityScores = std::array<uint8_t, 6>;

// The proficiency ids of the fighting styles.
enum WeaponStyle { STYLE_TWO_HANDED = 111, STYLE_SWORD_AND_SHIELD, STYLE_SINGLE_WEAPON, STYLE_TWO_WEAPON };

struct WeaponStyleBonuses {
    int damageRight = 0;
    int damageLeft = 0;
    int thac0Right = 0;
    int thac0Left = 0;
    int acBase = 0;
    int acMissile = 0;
    int speed = 0;
    int criticalRoll = 0;
};

struct ClassName {
    CString text;
    uint32_t kit = 0;  // the one asked for, unless the creature's race binds it to a school of magic
};

// How many abilities a level-up lets the player pick, and from which lists.
struct LevelUpPicks {
    enum Flags : uint8_t { GENERAL = 0x1, PRIEST_SPELLS = 0x10, MAGE_SPELLS = 0x20 };

    int count = 0;
    uint8_t flags = GENERAL;
};
