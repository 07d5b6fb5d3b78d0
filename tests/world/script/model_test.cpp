#include <gtest/gtest.h>

#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/object_array.h"
#include "world/script/script.h"

namespace {

using Type = CAIObjectType;

Type With(uint8_t Type::*identifier, int value) {
    Type type;
    type.*identifier = static_cast<uint8_t>(value);
    return type;
}

TEST(Selector, MatchesGroupsOfIdentifiers) {
    struct Case {
        uint8_t Type::*identifier;
        int pattern;
        std::vector<int> matching;
        std::vector<int> others;
    };
    const Case cases[] = {
        {&Type::m_nEA, 0, {2, 128, 255}, {}},
        {&Type::m_nEA, 2, {2}, {3}},
        {&Type::m_nEA, 30, {0, 30}, {31}},
        {&Type::m_nEA, 31, {31, 255}, {30}},
        {&Type::m_nEA, 126, {2, 128, 255}, {}},
        {&Type::m_nEA, 198, {30, 198, 200}, {31, 199}},
        {&Type::m_nEA, 199, {2, 199}, {200}},
        {&Type::m_nEA, 200, {200, 255}, {199}},
        {&Type::m_nGeneral, 4, {4}, {0, 1}},
        {&Type::m_nRace, 2, {2}, {3}},
        {&Type::m_nSpecific, 9, {9}, {8}},
        {&Type::m_nGender, 1, {1}, {2}},
        {&Type::m_nClass, 1, {1, 19}, {7, 33}},
        {&Type::m_nClass, 2, {2, 20}, {7}},
        {&Type::m_nClass, 11, {11, 21}, {16}},
        {&Type::m_nClass, 19, {19}, {1}},
        {&Type::m_nClass, 202, {1, 7, 10, 13, 14, 17, 19, 202}, {2, 5, 255}},
        {&Type::m_nClass, 203, {2, 7, 8, 9, 10, 16, 17, 20}, {6, 12}},
        {&Type::m_nClass, 204, {3, 8, 14, 15, 17, 18}, {11}},
        {&Type::m_nClass, 205, {4, 9, 10, 13, 15}, {5}},
        {&Type::m_nClass, 206, {5}, {4}},
        {&Type::m_nClass, 207, {6}, {2}},
        {&Type::m_nClass, 208, {11, 16, 21}, {3}},
        {&Type::m_nClass, 209, {12, 18}, {2}},
        {&Type::m_nAlignment, 0x03, {0x13, 0x33}, {0x31}},
        {&Type::m_nAlignment, 0x20, {0x21, 0x2F}, {0x12, 0x30}},
        {&Type::m_nAlignment, 0x22, {0x22}, {0x21, 0x12}},
    };
    for (const auto& [identifier, value, matching, others] : cases) {
        const Type pattern = With(identifier, value);
        for (const int own : matching) EXPECT_TRUE(With(identifier, own).OfType(pattern)) << own << " under " << value;
        for (const int own : others) EXPECT_FALSE(With(identifier, own).OfType(pattern)) << own << " under " << value;
    }
}

TEST(Selector, TreatsNobodyNonCreaturesArenaCharactersAndNamesApart) {
    EXPECT_TRUE(Type::NOONE.OfType(Type::NOONE));
    EXPECT_FALSE(Type::NOONE.OfType(Type::ANYONE));

    Type door = Type::NOT_SPRITE;
    door.m_nInstance = 7;
    EXPECT_FALSE(door.OfType(Type::ANYONE));
    EXPECT_TRUE(door.OfType(Type::ANYONE, true, false));
    EXPECT_FALSE(door.OfType(Type::ANYONE, true, true));
    EXPECT_TRUE(door.OfType(Type::ANYTHING));
    EXPECT_FALSE(door.OfType(Type::ANYTHING, false, true));

    const Type gladiator = With(&Type::m_nEA, Type::EA_ARENAPC);
    EXPECT_FALSE(gladiator.OfType(With(&Type::m_nEA, Type::EA_PC)));
    EXPECT_TRUE(gladiator.OfType(With(&Type::m_nEA, Type::EA_PC), false, false, true));
    EXPECT_FALSE(gladiator.OfType(With(&Type::m_nEA, Type::EA_NOTNEUTRAL), false, false, true));

    EXPECT_TRUE(Type::WithName("OLDGUARD").OfType(Type::WithName("Old Guard")));
    EXPECT_TRUE(Type::WithName("OLDGUARD").OfType(Type::ANYONE));
    EXPECT_FALSE(Type::WithName("OLDGUARD").OfType(Type::WithName("Old")));
}

TEST(Selector, NeutralsAreNeitherAlliesNorEnemies) {
    const std::tuple<int, int, bool, bool, int> cases[] = {{2, 30, true, false, 200},     {30, 200, false, true, 200},
                                                           {255, 2, false, true, 30},     {200, 255, true, false, 30},
                                                           {128, 128, false, false, 200}, {199, 2, false, false, 200}};
    for (const auto& [own, other, allies, enemies, enemyOfOwn] : cases) {
        const Type type = With(&Type::m_nEA, own);
        EXPECT_EQ(type.IsAllyOf(With(&Type::m_nEA, other)), allies) << own;
        EXPECT_EQ(type.IsEnemyOf(With(&Type::m_nEA, other)), enemies) << own;
        EXPECT_EQ(type.GetEnemyOf().m_nEA, enemyOfOwn) << own;
    }
}

TEST(Selector, SplitsClasses) {
    const std::tuple<uint8_t, uint32_t, int, int> duals[] = {
        {7, 0, 7, 7},      {7, 0x18, 1, 2},  {7, 0x10, 2, 1},  {7, 0x40, 7, 7},    {8, 0x20, 2, 3},  {9, 0x8, 4, 2},
        {16, 0x80, 2, 11}, {13, 0x50, 4, 1}, {14, 0x30, 1, 3}, {18, 0x100, 3, 12}, {15, 0x40, 3, 4}, {10, 0x8, 10, 10}};
    for (const auto& [classId, flags, active, inactive] : duals) {
        const Type::ClassPair classes = Type::SplitDualClass(classId, flags);
        EXPECT_EQ(std::pair(+classes.active, +classes.inactive), std::pair(active, inactive)) << +classId;
    }

    const std::pair<int, std::vector<int>> usable[] = {{0, {}},       {7, {1, 2}}, {10, {1, 2, 4}}, {17, {1, 2, 3}},
                                                       {18, {3, 12}}, {19, {19}},  {22, {}}};
    for (const auto& [classId, expected] : usable) {
        std::vector<int> parts;
        for (uint8_t base = 0; base <= 22; ++base) {
            if (With(&Type::m_nClass, classId).IsUsableSubClass(base)) parts.push_back(base);
        }
        EXPECT_EQ(parts, expected) << classId;
    }
}

TEST(Selector, ADualClassedCreatureRegainsItsOldClassByOvertakingIt) {
    constexpr uint32_t LEFT_FIGHTER = 0x8;
    CZorGame game;
    CGameSprite* creature = game.GetObjectArray().Add(std::make_unique<CGameSprite>());
    Type type = Type::WithInstance(creature->GetId());
    type.m_nClass = Type::C_FIGHTER_MAGE;
    EXPECT_FALSE(type.IsDualClass());

    creature->m_baseStats.m_flags = LEFT_FIGHTER;
    EXPECT_TRUE(type.IsDualClass());
    creature->GetActiveStats().SetLevel(type.m_nClass, Type::C_FIGHTER, 5);
    for (const uint8_t mageLevel : {5, 6}) {
        creature->GetActiveStats().SetLevel(type.m_nClass, Type::C_MAGE, mageLevel);
        EXPECT_TRUE(type.IsUsableSubClass(Type::C_MAGE));
        EXPECT_EQ(type.IsUsableSubClass(Type::C_FIGHTER), mageLevel == 6);
    }
}

TEST(Condition, FindsTriggersByPatternAndItsCause) {
    CAICondition condition;
    EXPECT_TRUE(condition.GetCause().IsAnyone());
    condition.Add({CAITrigger::HEARD, Type::WithName("crier"), 5});
    condition.Add({CAITrigger::HEARD, Type::WithName("bell"), 6});
    EXPECT_EQ(condition.GetCause().m_sName.View(), "crier");
    condition.Add({CAITrigger::ATTACKEDBY, Type::WithName("wolf"), 5});
    EXPECT_EQ(condition.GetCause().m_sName.View(), "wolf");

    CAIScript script;
    script.Add(condition, {});
    script.Add(condition, {});
    const std::pair<CAITrigger, size_t> cases[] = {
        {{CAITrigger::HEARD, 0}, 4}, {{CAITrigger::HEARD, 5}, 2}, {{CAITrigger::HEARD, Type::WithName("bell"), 5}, 0}};
    for (const auto& [pattern, count] : cases) {
        std::vector<const CAITrigger*> found;
        script.AllOfType(found, pattern);
        EXPECT_EQ(found.size(), count);
    }
}

TEST(Response, JoinsAnotherAndKeepsTheNumbersItHas) {
    CAIResponse first;
    first.m_nWeight = 10;
    first.Add(CAIAction(CAIAction::CONTINUE));
    EXPECT_TRUE(first.InListEnd(CAIAction::CONTINUE));

    CAIResponse second;
    second.m_nWeight = 20;
    second.m_nConditionNum = 3;
    second.Add(CAIAction(CAIAction::WAIT));
    first.Add(second);
    EXPECT_EQ(first.m_nWeight, 10);
    EXPECT_EQ(first.m_nConditionNum, 3);
    EXPECT_TRUE(first.InList(CAIAction::CONTINUE));
    EXPECT_FALSE(first.InListEnd(CAIAction::CONTINUE));
    first.Remove(CAIAction::CONTINUE);
    EXPECT_TRUE(first.m_actionList == second.m_actionList);

    CAIResponseSet set;
    set.Add(first);
    EXPECT_EQ(set.m_responseList.at(0).m_nConditionNum, CAIResponse::UNSET);
}

}  // namespace
