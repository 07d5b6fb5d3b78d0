// The identifier values that the engine tests and the object-function codes, reached as CAIObjectType::NAME.
#pragma once

#include <cstdint>

struct CAIObjectIds {
    // Allegiance. Up to EA_GOODCUTOFF is good, from EA_EVILCUTOFF up evil, the rest neutral.
    static constexpr uint8_t EA_PC = 2;
    static constexpr uint8_t EA_FAMILIAR = 3;
    static constexpr uint8_t EA_ALLY = 4;
    static constexpr uint8_t EA_CONTROLED = 5;
    static constexpr uint8_t EA_FULLCONTROLCUTOFF = 6;
    static constexpr uint8_t EA_CHARMED = 7;
    static constexpr uint8_t EA_CONTROLCUTOFF = 15;
    static constexpr uint8_t EA_GOODBUTRED = 28;
    static constexpr uint8_t EA_GOODBUTBLUE = 29;
    static constexpr uint8_t EA_GOODCUTOFF = 30;
    static constexpr uint8_t EA_NOTGOOD = 31;
    static constexpr uint8_t EA_ANYTHING = 126;
    static constexpr uint8_t EA_INANIMATE = 127;
    static constexpr uint8_t EA_NEUTRAL = 128;
    static constexpr uint8_t EA_NOTNEUTRAL = 198;
    static constexpr uint8_t EA_NOTEVIL = 199;
    static constexpr uint8_t EA_EVILCUTOFF = 200;
    static constexpr uint8_t EA_EVILBUTGREEN = 201;
    static constexpr uint8_t EA_EVILBUTBLUE = 202;
    static constexpr uint8_t EA_ARENAPC = 253;
    static constexpr uint8_t EA_CHARMEDPC = 254;
    static constexpr uint8_t EA_ENEMY = 255;

    // General kind.
    static constexpr uint8_t G_DEAD = 3;
    static constexpr uint8_t G_UNDEAD = 4;
    static constexpr uint8_t G_FROZEN = 6;

    // Race.
    static constexpr uint8_t R_HUMAN = 1;
    static constexpr uint8_t R_ELF = 2;
    static constexpr uint8_t R_HALF_ELF = 3;
    static constexpr uint8_t R_DWARF = 4;
    static constexpr uint8_t R_HALFLING = 5;
    static constexpr uint8_t R_GNOME = 6;
    static constexpr uint8_t R_HALFORC = 7;
    static constexpr uint8_t R_ELF_KIN = 153;
    static constexpr uint8_t R_NO_RACE = 255;

    // Class. The C_ANY_ values are patterns that take in every class with that part.
    static constexpr uint8_t C_MAGE = 1;
    static constexpr uint8_t C_FIGHTER = 2;
    static constexpr uint8_t C_CLERIC = 3;
    static constexpr uint8_t C_THIEF = 4;
    static constexpr uint8_t C_BARD = 5;
    static constexpr uint8_t C_PALADIN = 6;
    static constexpr uint8_t C_FIGHTER_MAGE = 7;
    static constexpr uint8_t C_FIGHTER_CLERIC = 8;
    static constexpr uint8_t C_FIGHTER_THIEF = 9;
    static constexpr uint8_t C_FIGHTER_MAGE_THIEF = 10;
    static constexpr uint8_t C_DRUID = 11;
    static constexpr uint8_t C_RANGER = 12;
    static constexpr uint8_t C_MAGE_THIEF = 13;
    static constexpr uint8_t C_CLERIC_MAGE = 14;
    static constexpr uint8_t C_CLERIC_THIEF = 15;
    static constexpr uint8_t C_FIGHTER_DRUID = 16;
    static constexpr uint8_t C_FIGHTER_MAGE_CLERIC = 17;
    static constexpr uint8_t C_CLERIC_RANGER = 18;
    static constexpr uint8_t C_SORCERER = 19;
    static constexpr uint8_t C_MONK = 20;
    static constexpr uint8_t C_SHAMAN = 21;
    static constexpr uint8_t C_INNOCENT = 155;
    static constexpr uint8_t C_IRON_FIST = 156;
    static constexpr uint8_t C_WATCHER = 157;
    static constexpr uint8_t C_SOLDIER = 158;
    static constexpr uint8_t C_GUARD = 159;
    static constexpr uint8_t C_ANY_MAGE = 202;
    static constexpr uint8_t C_ANY_FIGHTER = 203;
    static constexpr uint8_t C_ANY_CLERIC = 204;
    static constexpr uint8_t C_ANY_THIEF = 205;
    static constexpr uint8_t C_ANY_BARD = 206;
    static constexpr uint8_t C_ANY_PALADIN = 207;
    static constexpr uint8_t C_ANY_DRUID = 208;
    static constexpr uint8_t C_ANY_RANGER = 209;
    static constexpr uint8_t C_NO_ACTION_BAR = 210;
    static constexpr uint8_t C_NO_CLASS = 255;

    // Gender. The byte also marks summoned creatures, illusory copies and the extras of a crowd scene.
    static constexpr uint8_t SEX_MALE = 1;
    static constexpr uint8_t SEX_FEMALE = 2;
    static constexpr uint8_t SEX_OTHER = 3;
    static constexpr uint8_t SEX_NIETHER = 4;
    static constexpr uint8_t SEX_BOTH = 5;
    static constexpr uint8_t SEX_SUMMONED = 6;
    static constexpr uint8_t SEX_COPY = 7;
    static constexpr uint8_t SEX_EXTRA = 8;
    static constexpr uint8_t SEX_SUMMONED_ALTERNATE = 9;
    static constexpr uint8_t SEX_EXTRA2 = 10;
    static constexpr uint8_t SEX_EXTRA10 = 18;

    // Alignment: a law nibble and a good-evil nibble. The ANY_ values are patterns that test one nibble.
    static constexpr uint8_t ANY_GOOD = 1;
    static constexpr uint8_t ANY_MORALLY_NEUTRAL = 2;
    static constexpr uint8_t ANY_EVIL = 3;
    static constexpr uint8_t ANY_LAWFUL = 16;
    static constexpr uint8_t LAWFUL_GOOD = 17;
    static constexpr uint8_t LAWFUL_NEUTRAL = 18;
    static constexpr uint8_t LAWFUL_EVIL = 19;
    static constexpr uint8_t ANY_LAW_NEUTRAL = 32;
    static constexpr uint8_t NEUTRAL_GOOD = 33;
    static constexpr uint8_t NEUTRAL = 34;
    static constexpr uint8_t NEUTRAL_EVIL = 35;
    static constexpr uint8_t ANY_CHAOTIC = 48;
    static constexpr uint8_t CHAOTIC_GOOD = 49;
    static constexpr uint8_t CHAOTIC_NEUTRAL = 50;
    static constexpr uint8_t CHAOTIC_EVIL = 51;

    // Object functions.
    static constexpr uint8_t MYSELF = 1;
    static constexpr uint8_t LEADEROF = 2;
    static constexpr uint8_t GROUPOF = 3;
    static constexpr uint8_t WEAKESTOF = 4;
    static constexpr uint8_t STRONGESTOF = 5;
    static constexpr uint8_t MOSTDAMAGEDOF = 6;
    static constexpr uint8_t LEASTDAMAGEDOF = 7;
    static constexpr uint8_t PROTECTEDBY = 8;
    static constexpr uint8_t PROTECTOROF = 9;
    static constexpr uint8_t LASTATTACKEROF = 10;
    static constexpr uint8_t LASTTARGETEDBY = 11;
    static constexpr uint8_t NEARESTENEMYOF = 12;
    static constexpr uint8_t LASTCOMMANDEDBY = 13;
    static constexpr uint8_t NEAREST = 14;
    static constexpr uint8_t LASTHITTER = 15;
    static constexpr uint8_t LASTHELP = 16;
    static constexpr uint8_t LASTTRIGGER = 17;
    static constexpr uint8_t LASTSEEN = 18;
    static constexpr uint8_t LASTTALKEDTO = 19;
    static constexpr uint8_t LASTHEARDBY = 20;
    static constexpr uint8_t PLAYER1 = 21;
    static constexpr uint8_t PLAYER2 = 22;
    static constexpr uint8_t PLAYER3 = 23;
    static constexpr uint8_t PLAYER4 = 24;
    static constexpr uint8_t PLAYER5 = 25;
    static constexpr uint8_t PLAYER6 = 26;
    static constexpr uint8_t PROTAGONIST = 27;
    static constexpr uint8_t STRONGESTOFMALE = 28;
    static constexpr uint8_t SECONDNEARESTENEMYOF = 29;
    static constexpr uint8_t THIRDNEARESTENEMYOF = 30;
    static constexpr uint8_t FOURTHNEARESTENEMYOF = 31;
    static constexpr uint8_t FIFTHNEARESTENEMYOF = 32;
    static constexpr uint8_t SIXTHNEARESTENEMYOF = 33;
    static constexpr uint8_t SEVENTHNEARESTENEMYOF = 34;
    static constexpr uint8_t EIGHTHNEARESTENEMYOF = 35;
    static constexpr uint8_t NINTHNEARESTENEMYOF = 36;
    static constexpr uint8_t TENTHNEARESTENEMYOF = 37;
    static constexpr uint8_t SECONDNEAREST = 38;
    static constexpr uint8_t THIRDNEAREST = 39;
    static constexpr uint8_t FOURTHNEAREST = 40;
    static constexpr uint8_t FIFTHNEAREST = 41;
    static constexpr uint8_t SIXTHNEAREST = 42;
    static constexpr uint8_t SEVENTHNEAREST = 43;
    static constexpr uint8_t EIGHTHNEAREST = 44;
    static constexpr uint8_t NINTHNEAREST = 45;
    static constexpr uint8_t TENTHNEAREST = 46;
    static constexpr uint8_t WORSTARMOROF = 47;
    static constexpr uint8_t BESTARMOROF = 48;
    static constexpr uint8_t SUMMONEROF = 49;
    // The working selector with the allegiance of the owner's enemies.
    static constexpr uint8_t NEARESTHOSTILE = 50;
    static constexpr uint8_t SECONDNEARESTHOSTILE = 51;
    static constexpr uint8_t THIRDNEARESTHOSTILE = 52;
    static constexpr uint8_t FOURTHNEARESTHOSTILE = 53;
    static constexpr uint8_t FIFTHNEARESTHOSTILE = 54;
    static constexpr uint8_t SIXTHNEARESTHOSTILE = 55;
    static constexpr uint8_t SEVENTHNEARESTHOSTILE = 56;
    static constexpr uint8_t EIGHTHNEARESTHOSTILE = 57;
    static constexpr uint8_t NINTHNEARESTHOSTILE = 58;
    static constexpr uint8_t TENTHNEARESTHOSTILE = 59;
    // The working selector with the owner's specific value.
    static constexpr uint8_t NEARESTFELLOW = 60;
    static constexpr uint8_t SECONDNEARESTFELLOW = 61;
    static constexpr uint8_t THIRDNEARESTFELLOW = 62;
    static constexpr uint8_t FOURTHNEARESTFELLOW = 63;
    static constexpr uint8_t FIFTHNEARESTFELLOW = 64;
    static constexpr uint8_t SIXTHNEARESTFELLOW = 65;
    static constexpr uint8_t SEVENTHNEARESTFELLOW = 66;
    static constexpr uint8_t EIGHTHNEARESTFELLOW = 67;
    static constexpr uint8_t NINTHNEARESTFELLOW = 68;
    static constexpr uint8_t TENTHNEARESTFELLOW = 69;
    // The n-th occupied character slot.
    static constexpr uint8_t FILLEDSLOT1 = 70;
    static constexpr uint8_t FILLEDSLOT2 = 71;
    static constexpr uint8_t FILLEDSLOT3 = 72;
    static constexpr uint8_t FILLEDSLOT4 = 73;
    static constexpr uint8_t FILLEDSLOT5 = 74;
    static constexpr uint8_t FILLEDSLOT6 = 75;

    static constexpr uint8_t NEARESTDOOR = 76;
    static constexpr uint8_t SECONDNEARESTDOOR = 77;
    static constexpr uint8_t THIRDNEARESTDOOR = 78;
    static constexpr uint8_t FOURTHNEARESTDOOR = 79;
    static constexpr uint8_t FIFTHNEARESTDOOR = 80;
    static constexpr uint8_t SIXTHNEARESTDOOR = 81;
    static constexpr uint8_t SEVENTHNEARESTDOOR = 82;
    static constexpr uint8_t EIGHTHNEARESTDOOR = 83;
    static constexpr uint8_t NINTHNEARESTDOOR = 84;
    static constexpr uint8_t TENTHNEARESTDOOR = 85;
    // The n-th entry of the game's list of present party members.
    static constexpr uint8_t PRESENTMEMBER1 = 86;
    static constexpr uint8_t PRESENTMEMBER2 = 87;
    static constexpr uint8_t PRESENTMEMBER3 = 88;
    static constexpr uint8_t PRESENTMEMBER4 = 89;
    static constexpr uint8_t PRESENTMEMBER5 = 90;
    static constexpr uint8_t PRESENTMEMBER6 = 91;

    static constexpr uint8_t FAMILIAR = 92;
    static constexpr uint8_t FAMILIARSUMMONER = 93;
    static constexpr uint8_t LASTKILLED = 94;
    static constexpr uint8_t NEARESTALLYOF = 95;
    static constexpr uint8_t SECONDNEARESTALLYOF = 96;
    static constexpr uint8_t THIRDNEARESTALLYOF = 97;
    static constexpr uint8_t FOURTHNEARESTALLYOF = 98;
    static constexpr uint8_t FIFTHNEARESTALLYOF = 99;
    static constexpr uint8_t SIXTHNEARESTALLYOF = 100;
    static constexpr uint8_t SEVENTHNEARESTALLYOF = 101;
    static constexpr uint8_t EIGHTHNEARESTALLYOF = 102;
    static constexpr uint8_t NINTHNEARESTALLYOF = 103;
    static constexpr uint8_t TENTHNEARESTALLYOF = 104;
    static constexpr uint8_t FARTHESTENEMYOF = 105;
    static constexpr uint8_t SECONDFARTHESTENEMYOF = 106;
    static constexpr uint8_t THIRDFARTHESTENEMYOF = 107;
    static constexpr uint8_t FOURTHFARTHESTENEMYOF = 108;
    static constexpr uint8_t FIFTHFARTHESTENEMYOF = 109;
    static constexpr uint8_t SIXTHFARTHESTENEMYOF = 110;
    static constexpr uint8_t SEVENTHFARTHESTENEMYOF = 111;
    static constexpr uint8_t EIGHTHFARTHESTENEMYOF = 112;
    static constexpr uint8_t NINTHFARTHESTENEMYOF = 113;
    static constexpr uint8_t TENTHFARTHESTENEMYOF = 114;

    bool operator==(const CAIObjectIds&) const = default;
};
