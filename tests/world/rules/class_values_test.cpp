#include <map>

#include "items_fixture.h"

TEST_F(RulesTest, LoreBackstabAndRaisingTakeTheBestOfTheClasses) {
    SetRuleTable(R::LORE, "RATE\nFIGHTER 1\nTHIEF 3\nBARD 20");
    SetRuleTable(R::BACKSTAB_MULTIPLIER, "2 5 13\nTHIEF 2 3 5\nASSASIN 3 4 7", "1");
    SetRuleTable(R::RAISE_DEAD_COST, "COST\n1 10\n2 20\n3 30\n4 40\n5 50", "99");

    const struct {
        Who who;
        int lore, backstab, raising;
    } cases[] = {
        {{C_THIEF, {20}, 0, KIT_ASSASSIN}, 60, 7, 99},
        {{C_FIGHTER_THIEF, {4, 5}, 0, KIT_ASSASSIN}, 15, 3, 50},
        {{C_FIGHTER_THIEF, {4, 5}, WAS_THIEF, KIT_ASSASSIN}, 4, 1, 50},
        {{C_FIGHTER_THIEF, {6, 5}, WAS_THIEF, KIT_ASSASSIN}, 15, 4, 99},
        {{C_FIGHTER_THIEF, {2, 14}, WAS_FIGHTER}, 42, 5, 99},
        {{C_BARD, {13}}, 250, 1, 99},
        {{C_BARD, {13}, 0, KIT_BLADE}, 130, 1, 99},
    };
    for (const auto& [who, lore, backstab, raising] : cases) {
        const CGameSprite& creature = Make(who);
        EXPECT_EQ(Rules().GetBaseLore(creature.GetAIType(), creature.m_derivedStats), lore);
        EXPECT_EQ(Rules().GetBackstabMultiplier(creature.GetAIType(), creature.m_derivedStats, who.kit), backstab)
            << lore;
        EXPECT_EQ(Rules().GetRaiseDeadCost(creature.GetAIType(), creature.m_derivedStats), raising) << lore;
    }
}

TEST_F(RulesTest, ChoicesAndPrioritiesNeedTheirCells) {
    SetRuleTable(R::CONTINGENCY_TARGETS, "NAME TEXT\nA 5 6\nB -1 6\nC 5 0");
    EXPECT_EQ(Rules().GetContingencyTarget(0)->description, 6u);
    for (const int row : {1, 2, 3}) EXPECT_FALSE(Rules().GetContingencyTarget(row));

    SetRuleTable(R::SPECIAL_ITEMS, "BITS\nRING 1\nROD 6");
    EXPECT_EQ(Rules().GetSpecialItemPriority("rod", 2), 1);
    EXPECT_EQ(Rules().GetSpecialItemPriority("rod", 1), 0);
    EXPECT_EQ(Rules().GetSpecialItemPriority("hat", 1), -1);
}

TEST_F(ItemsTest, StartingEquipmentGoesToTheSlotOfItsRow) {
    Define("THING", {});
    const std::map<int, const char*> cells = {{0, "THING"},    {1, "NOWHERE"}, {2, "THING,"}, {14, "THING,3"},
                                              {16, "THING,4"}, {19, "THING"},  {20, "THING"}};
    CString table = "A B C D FIGHTER";
    for (int row = 0; row <= 20; ++row)
        table += CString("\nROW * * * * ") + (cells.contains(row) ? cells.at(row) : "*");
    SetRuleTable(R::START_EQUIPMENT25, table, "*");

    const CGameSprite& fighter = Make({C_FIGHTER, {9}});
    std::vector<std::pair<int, int>> found;
    for (const auto& [item, slot] : Rules().GetStartEquipment(fighter, false))
        found.emplace_back(slot, item.m_usageCount[0]);
    const std::vector<std::pair<int, int>> expected = {{ARMOR_SLOT, 1},     {NO_SLOT, 1},     {QUICK_SLOT, 3},
                                                       {QUICK_SLOT + 1, 4}, {WEAPON_SLOT, 1}, {NO_SLOT, 1}};
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(Rules().GetStartEquipment(fighter, true).empty());
}
