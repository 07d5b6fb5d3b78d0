#include <gtest/gtest.h>

#include "support/engine_mode.h"
#include "support/game/test_objects.h"
#include "video/ranged_palette.h"
#include "world/game/game.h"

namespace {

class CreatureQueries : public ObjectsTest {
protected:
    void SetAbilities(CGameSprite& creature, std::array<uint8_t, 7> scores) {
        auto& [strength, exceptional, intelligence, wisdom, dexterity, constitution, charisma] = scores;
        CCreatureFileHeader& base = creature.m_baseStats;
        base.m_strength = strength;
        base.m_strengthExtra = exceptional;
        base.m_intelligence = intelligence;
        base.m_wisdom = wisdom;
        base.m_dexterity = dexterity;
        base.m_constitution = constitution;
        base.m_charisma = charisma;
    }
};

// The room is 155 less the scores, where exceptional strength costs by its steps.
TEST_F(CreatureQueries, CharacterPointsStopAtTheRoomTheScoresLeave) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    struct Case {
        std::array<uint8_t, 7> scores;
        int32_t before, asked, after;
    };
    const Case cases[] = {
        // 18/50 costs 23: room 155 - 23 - 50 = 82, so the pool may rise by 82 at most.
        {{18, 50, 10, 10, 10, 10, 10}, 0, 100, 82},
        {{18, 30, 10, 10, 10, 10, 10}, 0, 100, 86},
        {{17, 0, 10, 10, 10, 10, 10}, 0, 20, 20},
        {{19, 0, 10, 10, 10, 10, 10}, 0, 100, 81},
        // Lowering takes the full difference.
        {{10, 0, 10, 10, 10, 10, 10}, 40, 5, 5},
        // Scores above what the points allow lower the pool.
        {{25, 0, 30, 30, 30, 30, 30}, 10, 10, -15},
    };
    for (const Case& test : cases) {
        SetAbilities(creature, test.scores);
        Game().GetVariables().SetKeyValue("CharacterPoints", test.before);
        creature.SetCharacterPoints(test.asked);
        EXPECT_EQ(CGameSprite::GetCharacterPoints(), test.after) << int(test.scores[0]) << "/" << int(test.scores[1]);
    }
}

TEST_F(CreatureQueries, ThiefSkillRoomIsNeverNegative) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    CCreatureFileHeader& base = creature.m_baseStats;
    base.m_pickPocket = base.m_lockPicking = base.m_findTraps = base.m_moveSilently = 250;
    base.m_hideInShadows = base.m_detectIllusions = base.m_setTraps = 250;
    EXPECT_EQ(creature.GetThiefSkillRoom(), 0);
    base.m_pickPocket = 90;
    EXPECT_EQ(creature.GetThiefSkillRoom(), 10);
}

TEST_F(CreatureQueries, ExperienceByClassGoesToItsOwnField) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    CCreatureFileHeader& base = creature.m_baseStats;
    EXPECT_EQ(creature.GetBaseStatsXPField(), &base.m_xp);
    base.m_flags |= CCreatureFileHeader::FLAGS_PER_CLASS_XP;
    const std::pair<uint8_t, uint32_t*> cases[] = {{4, &base.m_thiefXP}, {1, &base.m_mageXP}, {2, &base.m_xp}};
    for (auto [classId, field] : cases) {
        creature.SetAIType(CAIObjectType(CAIObjectType::EA_PC, 1, 1, classId, 0, 1, 0, creature.GetId()), true, true);
        EXPECT_EQ(creature.GetBaseStatsXPField(), field) << int(classId);
    }
}

TEST_F(CreatureQueries, ColorDataTakesOnlyTheColoursThatAreSet) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    creature.m_baseStats.m_colors = {0, 12, 0, 40, 0, 0, 7};
    // What the data held stays where the file has no colour; the slots' flags are cleared.
    AnimColorData colors;
    colors.colors = {5, 5, 5, 5, 5, 5, 5};
    colors.slotFlags.fill(AnimColorData::SLOT_USED);
    creature.ExtractColorData(colors);
    EXPECT_EQ(colors.library, AnimColorData::DEFAULT_LIBRARY);
    EXPECT_EQ(colors.cycleLibrary, AnimColorData::DEFAULT_LIBRARY);
    const std::array<uint8_t, 7> expected = {5, 12, 5, 40, 5, 5, 7};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(colors.colors[i], expected[i]) << i;
        EXPECT_EQ(colors.slotFlags[i], 0) << i;
    }
}

}  // namespace

// In the campaign a character's alignment is what its deeds have made of it: order in the high digit, goodness in
// the low.
TEST_F(CreatureQueries, TheCampaignsCharactersTakeTheirAlignmentFromTheirDeeds) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    CAIObjectType identity = creature.GetAIType();
    identity.m_nAlignment = 0x22;
    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    EXPECT_EQ(creature.GetAlignment(identity), 0x22) << "without the flags, the identity's own";

    creature.m_baseStats.m_flags |= CCreatureFileHeader::FLAGS_PER_CLASS_XP;
    const struct {
        int32_t good, law;
        uint8_t alignment;
    } cases[] = {{15, 15, 0x11}, {15, -21, 0x31}, {14, 14, 0x22}, {-20, -20, 0x22}, {-21, 15, 0x13}, {0, -21, 0x32}};
    for (auto [good, law, alignment] : cases) {
        Game().GetVariables().SetKeyValue("Good", good);
        Game().GetVariables().SetKeyValue("Law", law);
        EXPECT_EQ(creature.GetAlignment(identity), alignment) << good << " " << law;
    }
}
