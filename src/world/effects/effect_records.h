// The two stored forms of an effect: the short record of items and spells, and the full one of saves and effect files.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"
#include "foundation/string.h"
#include "res/res_ref.h"
#include "world/effects/opcodes.h"

// 48 bytes. One that names only its opcode always lands: Item_effect_st{.opcode = OPCODE_BLUR}.
struct Item_effect_st {
    static constexpr uint32_t SIZE = 48;

    uint16_t opcode = 0;
    uint8_t targetType = 0;
    uint8_t power = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
    uint16_t timing = 0;  // an EFFECTTYPE_ code with the ITEM_EFFECTTYPE_ bits
    int32_t duration = 0;
    uint8_t probability1 = 100;
    uint8_t probability2 = 0;
    CResRef resource;
    int32_t diceCount = 0;  // the highest level affected, for opcodes without dice
    int32_t diceSize = 0;   // the lowest level affected, for opcodes without dice
    int32_t saveType = 0;
    int32_t saveBonus = 0;
    int32_t special = 0;

    static void Fields(auto& io, auto& self) {
        io(self.opcode, self.targetType, self.power, self.param1, self.param2, self.timing, self.duration,
           self.probability1, self.probability2, self.resource, self.diceCount, self.diceSize, self.saveType,
           self.saveBonus, self.special);
    }
};

// 264 bytes. To store a live effect, write its GetRecord().
struct CGameEffectBase {
    static constexpr uint32_t SIZE = 264;
    static constexpr CPoint NO_POINT{-1, -1};

    // m_timing. Beside each, what m_duration then holds.
    enum Timing : uint16_t {
        EFFECTTYPE_TIME = 0,                   // seconds, not yet started
        EFFECTTYPE_PERMANENT = 1,              // nothing
        EFFECTTYPE_EQUIPED = 2,                // nothing: lasts while the item is worn
        EFFECTTYPE_DELAYTIME = 3,              // seconds of delay, and then as many of duration
        EFFECTTYPE_DELAYPERMANENT = 4,         // seconds of delay
        EFFECTTYPE_DELAYEQUIPED = 5,           // seconds of delay
        EFFECTTYPE_STARTEDDELAYTIME = 6,       // the tick at which the delay ends
        EFFECTTYPE_STARTEDDELAYPERMANENT = 7,  // the tick at which the delay ends
        EFFECTTYPE_STARTEDDELAYEQUIPED = 8,    // the tick at which the delay ends
        EFFECTTYPE_MORETHANPERMANENT = 9,      // nothing
        EFFECTTYPE_TIMEPRECISE = 10,           // ticks, not yet started
        EFFECTTYPE_EXPIRE = 0x1000,            // the tick at which the effect ends
    };
    // The short record keeps two of the resist flags in its timing word.
    static constexpr uint16_t ITEM_EFFECTTYPE_DISPELLABLE = 0x100;
    static constexpr uint16_t ITEM_EFFECTTYPE_IGNOREMAGICRESISTANCE = 0x200;

    // m_targetType: where a spell or a missile sends the effect.
    enum TargetType : int32_t {
        TARGET_CREATURE = 1,  // the one that casts or shoots
        TARGET_BY_PROJECTILE = 2,
        TARGET_PARTY = 3,
        TARGET_AREA = 4,
        TARGET_AREA_BUT_PARTY = 5,
        TARGET_OWN_SIDE = 6,  // the party for a party member, else those of the creature's specific value
        TARGET_OWN_KIND = 7,  // those of the creature's specific value; a missile's reach no one
        TARGET_AREA_BUT_CREATURE = 8,
        TARGET_PROJECTILE_OR_CREATURE = 9,
    };

    // m_resistFlags
    static constexpr int32_t RESIST_DISPELLABLE = 0x1;  // and so subject to magic resistance
    static constexpr int32_t RESIST_IGNORE_MAGIC_RESISTANCE = 0x2;
    static constexpr int32_t RESIST_AREA_DELIVERY = 0x4;  // passes the protections by spell level

    // m_saveType. The same five again, shifted, are for creatures that evade area effects.
    static constexpr int32_t SAVE_SPELL = 0x1;
    static constexpr int32_t SAVE_BREATH = 0x2;
    static constexpr int32_t SAVE_DEATH = 0x4;
    static constexpr int32_t SAVE_WANDS = 0x8;
    static constexpr int32_t SAVE_POLYMORPH = 0x10;
    static constexpr int SAVE_EVASION_SHIFT = 5;

    // m_sourceType and m_sourceFlags
    enum SourceType : int32_t { SOURCE_OTHER = 0, SOURCE_SPELL = 1, SOURCE_ITEM = 2 };
    static constexpr int32_t SOURCE_FLAG_HOSTILE = 0x400;

    FixedString<8> m_signature = "EFF V2.0";
    int32_t m_opcode = 0;
    int32_t m_targetType = 0;
    int32_t m_power = 0;  // spell level
    int32_t m_param1 = 0;
    int32_t m_param2 = 0;
    int32_t m_timing = EFFECTTYPE_TIME;
    int32_t m_duration = 0;
    uint16_t m_probability1 = 100;  // upper bound of the window
    uint16_t m_probability2 = 0;    // lower bound
    CResRef m_resource;
    int32_t m_diceCount = 0;
    int32_t m_diceSize = 0;
    int32_t m_saveType = 0;
    int32_t m_saveBonus = 0;
    int32_t m_special = 0;
    int32_t m_school = 0;
    int32_t m_reserved1 = 0;
    int32_t m_minLevel = 0;  // 0 for no limit
    int32_t m_maxLevel = 0;  // 0 for no limit
    int32_t m_resistFlags = 0;
    int32_t m_param3 = 0;
    int32_t m_param4 = 0;
    int32_t m_param5 = 0;
    int32_t m_creationTime = 0;  // game ticks
    CResRef m_resource2;
    CResRef m_resource3;
    CPoint m_sourcePoint = NO_POINT;
    CPoint m_targetPoint = NO_POINT;
    int32_t m_sourceType = SOURCE_OTHER;
    CResRef m_sourceRes;
    int32_t m_sourceFlags = 0;
    int32_t m_projectileType = 0;
    int32_t m_itemSlot = -1;  // of the item whose equipping effect this is
    FixedString<32> m_variableName;
    int32_t m_casterLevel = 0;
    int32_t m_firstCall = 1;  // until the opcode has done its one-time work
    int32_t m_secondaryType = 0;
    int32_t m_reserved2[15] = {};  // the first word keeps the duration that follows a running delay

    static void Fields(auto& io, auto& self) {
        io(self.m_signature, self.m_opcode, self.m_targetType, self.m_power, self.m_param1, self.m_param2,
           self.m_timing, self.m_duration, self.m_probability1, self.m_probability2, self.m_resource, self.m_diceCount,
           self.m_diceSize, self.m_saveType, self.m_saveBonus, self.m_special, self.m_school, self.m_reserved1,
           self.m_minLevel, self.m_maxLevel, self.m_resistFlags, self.m_param3, self.m_param4, self.m_param5,
           self.m_creationTime, self.m_resource2, self.m_resource3, self.m_sourcePoint, self.m_targetPoint,
           self.m_sourceType, self.m_sourceRes, self.m_sourceFlags, self.m_projectileType, self.m_itemSlot,
           self.m_variableName, self.m_casterLevel, self.m_firstCall, self.m_secondaryType, self.m_reserved2);
    }
};
