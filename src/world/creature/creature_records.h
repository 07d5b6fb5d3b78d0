// The records of a creature file that the statistics are rebuilt from.
#pragma once

#include <array>
#include <cstdint>

#include "res/res_ref.h"

// The 616 bytes after the file's signature and version. A creature keeps them as its stored values, so every byte
// has a member and comes back as it was read.
struct CCreatureFileHeader {
    static constexpr uint32_t SIZE = 616;
    static constexpr int COLOR_COUNT = 7;

    // The body goes some time after death.
    static constexpr uint32_t FLAG_REMOVE_CORPSE = 0x2;
    static constexpr uint32_t FLAG_FALLEN_PALADIN = 0x200;
    static constexpr uint32_t FLAG_FALLEN_RANGER = 0x400;
    // With all three of these bits in m_flags, the creature has a level and experience as fighter, mage and thief.
    static constexpr uint32_t FLAGS_PER_CLASS_XP = 0x58;
    // A player's own character: exported with the party, speaking from the players' dialogues, and beyond moods.
    static constexpr uint32_t FLAG_PLAYER_CHARACTER = 0x800;
    // Set while a creature on its way to another area is saved.
    static constexpr uint32_t FLAG_WAITING_TO_MOVE = 0x4000;
    static constexpr uint32_t FLAG_PAST_MEMBER = 0x8000;
    // Scripts may not interrupt what it does. Writing it into an area clears it.
    static constexpr uint32_t FLAG_NO_INTERRUPT = 0x80000000;

    // Of m_extraFlags: the global variables that the creature's death changes.
    static constexpr uint32_t EXTRA_COUNT_DEATH_BY_NAME = 0x10;
    static constexpr uint32_t EXTRA_GOOD_ON_DEATH = 0x400;
    static constexpr uint32_t EXTRA_LAW_ON_DEATH = 0x800;
    static constexpr uint32_t EXTRA_LADY_ON_DEATH = 0x1000;
    static constexpr uint32_t EXTRA_MURDER_ON_DEATH = 0x2000;
    // It keeps its facing in a conversation: it neither turns to the one who speaks to it nor, waiting, to its partner.
    static constexpr uint32_t EXTRA_NO_DIALOG_TURN = 0x4000;

    uint32_t m_name = 0;  // string references
    uint32_t m_shortName = 0;
    uint32_t m_flags = 0;
    uint32_t m_xpValue = 0;  // for killing it
    uint32_t m_xp = 0;
    uint32_t m_gold = 0;
    uint32_t m_generalState = 0;
    int16_t m_hitPoints = 0;  // both without the constitution bonus
    int16_t m_maxHitPoints = 0;
    uint16_t m_animationId = 0;
    uint16_t m_unused1 = 0;
    std::array<uint8_t, COLOR_COUNT> m_colors{};
    uint8_t m_effectFormat = 0;  // 0 for short records
    CResRef m_smallPortrait;
    CResRef m_largePortrait;
    uint8_t m_reputation = 0;
    uint8_t m_hideInShadows = 0;

    int16_t m_naturalArmorClass = 0;
    int16_t m_armorClass = 0;
    int16_t m_acCrushingMod = 0;
    int16_t m_acMissileMod = 0;
    int16_t m_acPiercingMod = 0;
    int16_t m_acSlashingMod = 0;
    int8_t m_thac0 = 0;
    uint8_t m_numberOfAttacks = 0;
    uint8_t m_saveVsDeath = 0;
    uint8_t m_saveVsWands = 0;
    uint8_t m_saveVsPoly = 0;
    uint8_t m_saveVsBreath = 0;
    uint8_t m_saveVsSpell = 0;

    int8_t m_resistFire = 0;
    int8_t m_resistCold = 0;
    int8_t m_resistElectricity = 0;
    int8_t m_resistAcid = 0;
    int8_t m_resistMagic = 0;
    int8_t m_resistMagicFire = 0;
    int8_t m_resistMagicCold = 0;
    int8_t m_resistSlashing = 0;
    int8_t m_resistCrushing = 0;
    int8_t m_resistPiercing = 0;
    int8_t m_resistMissile = 0;

    uint8_t m_detectIllusions = 0;
    uint8_t m_setTraps = 0;
    uint8_t m_lore = 0;
    uint8_t m_lockPicking = 0;
    uint8_t m_moveSilently = 0;
    uint8_t m_findTraps = 0;
    uint8_t m_pickPocket = 0;
    uint8_t m_fatigue = 0;
    uint8_t m_intoxication = 0;
    int8_t m_luck = 0;
    std::array<int8_t, 8> m_weaponGroupProficiencies{};
    std::array<uint8_t, 5> m_unused2{};

    uint8_t m_unspentProficiencies = 0;
    uint8_t m_itemSlotCount = 0;
    uint8_t m_nightmareApplied = 0;
    uint8_t m_translucency = 0;
    int8_t m_murderOnDeath = 0;  // added to the global variable of that name, as are good, law and lady
    int8_t m_reputationOnJoin = 0;
    int8_t m_reputationOnLeave = 0;
    uint8_t m_turnUndeadLevel = 0;
    uint8_t m_tracking = 0;
    uint32_t m_thiefXP = 0;
    uint32_t m_mageXP = 0;

    int8_t m_goodOnDeath = 0;
    int8_t m_lawOnDeath = 0;
    int8_t m_ladyOnDeath = 0;
    uint8_t m_faction = 0;
    uint8_t m_team = 0;
    uint8_t m_unused3 = 0;
    uint8_t m_minPersonalSpace = 0;
    uint8_t m_unused4 = 0;
    uint8_t m_attachedObjectFlags = 0;
    uint8_t m_fieldOfView = 0;  // 0 stands for 4
    uint32_t m_extraFlags = 0;
    std::array<uint8_t, 10> m_unused5{};
    std::array<uint32_t, 100> m_soundSet{};  // string references

    uint8_t m_level1 = 0;
    uint8_t m_level2 = 0;
    uint8_t m_level3 = 0;
    uint8_t m_sex = 0;
    uint8_t m_strength = 0;
    uint8_t m_strengthExtra = 0;
    uint8_t m_intelligence = 0;
    uint8_t m_wisdom = 0;
    uint8_t m_dexterity = 0;
    uint8_t m_constitution = 0;
    uint8_t m_charisma = 0;

    uint8_t m_morale = 0;
    uint8_t m_moraleBreak = 0;
    uint8_t m_hatedRace = 0;
    uint16_t m_moraleRecoveryTime = 0;
    uint16_t m_kitHigh = 0;  // the high half comes first
    uint16_t m_kitLow = 0;
    CResRef m_overrideScript;
    CResRef m_classScript;
    CResRef m_raceScript;
    CResRef m_generalScript;
    CResRef m_defaultScript;

    uint32_t GetKit() const { return uint32_t{m_kitHigh} << 16 | m_kitLow; }
    bool KeepsPerClassXP() const { return (m_flags & FLAGS_PER_CLASS_XP) == FLAGS_PER_CLASS_XP; }

    static void Fields(auto& io, auto& self) {
        io(self.m_name, self.m_shortName, self.m_flags, self.m_xpValue, self.m_xp, self.m_gold, self.m_generalState,
           self.m_hitPoints, self.m_maxHitPoints, self.m_animationId, self.m_unused1, self.m_colors,
           self.m_effectFormat, self.m_smallPortrait, self.m_largePortrait, self.m_reputation, self.m_hideInShadows);
        io(self.m_naturalArmorClass, self.m_armorClass, self.m_acCrushingMod, self.m_acMissileMod, self.m_acPiercingMod,
           self.m_acSlashingMod, self.m_thac0, self.m_numberOfAttacks, self.m_saveVsDeath, self.m_saveVsWands,
           self.m_saveVsPoly, self.m_saveVsBreath, self.m_saveVsSpell);
        io(self.m_resistFire, self.m_resistCold, self.m_resistElectricity, self.m_resistAcid, self.m_resistMagic,
           self.m_resistMagicFire, self.m_resistMagicCold, self.m_resistSlashing, self.m_resistCrushing,
           self.m_resistPiercing, self.m_resistMissile);
        io(self.m_detectIllusions, self.m_setTraps, self.m_lore, self.m_lockPicking, self.m_moveSilently,
           self.m_findTraps, self.m_pickPocket, self.m_fatigue, self.m_intoxication, self.m_luck,
           self.m_weaponGroupProficiencies, self.m_unused2);
        io(self.m_unspentProficiencies, self.m_itemSlotCount, self.m_nightmareApplied, self.m_translucency,
           self.m_murderOnDeath, self.m_reputationOnJoin, self.m_reputationOnLeave, self.m_turnUndeadLevel,
           self.m_tracking, self.m_thiefXP, self.m_mageXP);
        io(self.m_goodOnDeath, self.m_lawOnDeath, self.m_ladyOnDeath, self.m_faction, self.m_team, self.m_unused3,
           self.m_minPersonalSpace, self.m_unused4, self.m_attachedObjectFlags, self.m_fieldOfView, self.m_extraFlags,
           self.m_unused5, self.m_soundSet);
        io(self.m_level1, self.m_level2, self.m_level3, self.m_sex, self.m_strength, self.m_strengthExtra,
           self.m_intelligence, self.m_wisdom, self.m_dexterity, self.m_constitution, self.m_charisma);
        io(self.m_morale, self.m_moraleBreak, self.m_hatedRace, self.m_moraleRecoveryTime, self.m_kitHigh,
           self.m_kitLow, self.m_overrideScript, self.m_classScript, self.m_raceScript, self.m_generalScript,
           self.m_defaultScript);
    }
};

struct CCreatureFileKnownSpell {
    CResRef m_spell;
    uint16_t m_level = 0;  // from 0
    uint16_t m_type = 0;   // 0 priest, 1 mage, 2 innate

    static void Fields(auto& io, auto& self) { io(self.m_spell, self.m_level, self.m_type); }
};

struct CCreatureFileMemorizedSpell {
    static constexpr uint16_t FLAG_READY = 0x1;  // rested for, and not cast since

    CResRef m_spell;
    uint16_t m_flags = 0;
    uint16_t m_unused = 0;

    static void Fields(auto& io, auto& self) { io(self.m_spell, self.m_flags, self.m_unused); }
};

// How many spells of one level and book a creature can hold ready.
struct CCreatureFileMemorizedSpellLevel {
    uint16_t m_level = 0;
    uint16_t m_baseCount = 0;
    uint16_t m_count = 0;  // after bonuses
    uint16_t m_type = 0;   // 0 priest, 1 mage, 2 innate
    uint32_t m_firstMemorized = 0;
    uint32_t m_memorizedCount = 0;

    static void Fields(auto& io, auto& self) {
        io(self.m_level, self.m_baseCount, self.m_count, self.m_type, self.m_firstMemorized, self.m_memorizedCount);
    }
};
