// A running game without rule tables, and characters to ask the rules about.
#pragma once

#include <gtest/gtest.h>

#include "support/game/test_game.h"
#include "support/game/test_rules.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/object_array.h"

class RulesTest : public testing::Test, public CAIObjectIds {
protected:
    using R = CRuleTables;
    using Levels = std::array<uint8_t, 3>;

    // Creature-file flags.
    static constexpr uint32_t WAS_FIGHTER = 0x8;
    static constexpr uint32_t WAS_MAGE = 0x10;
    static constexpr uint32_t WAS_CLERIC = 0x20;
    static constexpr uint32_t WAS_THIEF = 0x40;
    static constexpr uint32_t SWITCHES_CLASS = CCreatureFileHeader::FLAGS_PER_CLASS_XP;

    struct Who {
        uint8_t classId = 0;
        Levels levels{};
        uint32_t flags = 0;
        uint32_t kit = KIT_NONE;
        uint8_t race = R_HUMAN;
    };

    void SetUp() override { m_game.Start(); }

    static CDerivedStats StatsOf(const Who& who) { return CDerivedStats(HeaderOf(who)); }

    static CGameSprite& Make(const Who& who) {
        CGameSprite& creature = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
        creature.m_baseStats = HeaderOf(who);
        creature.m_derivedStats = StatsOf(who);
        creature.SetAIType(CAIObjectType(0, 0, who.race, who.classId, 0, 0, 0, creature.GetId()));
        return creature;
    }

    static CCreatureFileHeader HeaderOf(const Who& who) {
        return {.m_flags = who.flags,
                .m_level1 = who.levels[0],
                .m_level2 = who.levels[1],
                .m_level3 = who.levels[2],
                .m_kitHigh = static_cast<uint16_t>(who.kit >> 16),
                .m_kitLow = static_cast<uint16_t>(who.kit)};
    }

    TestGame m_game;
};
