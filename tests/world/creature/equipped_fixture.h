// A running game with a small slot layout, bare creatures standing in its area, and items to give them.
#pragma once

#include "support/game/test_objects.h"
#include "support/game/test_rules.h"
#include "world/rules/item.h"
#include "writers/item_writers.h"

class EquippedTest : public ObjectsTest {
protected:
    static constexpr int16_t SHIELD = 0;
    static constexpr int16_t FIST = 1;
    static constexpr int16_t QUIVER = 2;  // and 3
    static constexpr int16_t QUICK = 4;   // and 5
    static constexpr int16_t PACK = 6;    // to 9
    static constexpr int16_t MAGIC = 10;
    static constexpr int16_t WEAPON = 11;  // and 12

    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::ITMSLOTS, R"(TYPE OFFSET COUNT BUTTON SAVE
                                                  SHIELD 8  0  1 1  1
                                                  FIST   9  1  1 -1 -1
                                                  QUIVER 10 2  2 3  3
                                                  QUICK  11 4  2 5  5
                                                  PACK   12 6  4 7  7
                                                  MAGIC  13 10 1 11 11
                                                  WEAPON 14 11 2 12 12)");
        ObjectsTest::SetUp();
    }

    static void Define(const CResRef& name, ItemHeader header, const std::vector<ItemAbilityPlan>& abilities = {}) {
        dimmServiceFromMemory(name, RES_ITM, WriteItem(header, abilities));
    }
    static ItemAbilityPlan Melee(uint8_t count, uint8_t sides, uint8_t usage = Item_ability_st::USAGE_WEAPON) {
        return {{.attackType = Item_ability_st::ATTACK_MELEE, .usage = usage, .diceCount = count, .diceSides = sides}};
    }
    static CItem& Give(CGameSprite& creature, int16_t slot, const CResRef& name, uint16_t uses = 1) {
        auto& held = creature.m_equipment.m_items.at(slot);
        held = std::make_unique<CItem>(name, uses);
        return *held;
    }
};
