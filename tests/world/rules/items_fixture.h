// A running game with a small slot layout, and a way to give it items.
#pragma once

#include "rules_fixture.h"
#include "world/rules/item.h"
#include "writers/item_writers.h"

class ItemsTest : public RulesTest {
protected:
    static constexpr int32_t ARMOR_SLOT = 0;
    static constexpr int32_t SHIELD_SLOT = 1;
    static constexpr int32_t QUICK_SLOT = 4;
    static constexpr int32_t WEAPON_SLOT = 6;
    static constexpr uint32_t HOUR = CTimerWorld::TIMESCALE_MSEC_PER_HOUR;

    void SetUp() override {
        AddRuleTable(m_game, R::ITMSLOTS, R"(TYPE OFFSET COUNT BUTTON SAVE
                                      ARMOR  1    0      1     0      0
                                      SHIELD 8    1      1     1      1
                                      LENS   20   2      1     2      2
                                      FIST   9    3      1     -1     -1
                                      QUICK  11   4      2     3      3
                                      WEAPON 14   6      2     5      5)");
        RulesTest::SetUp();
    }

    static void Define(const CResRef& name, const ItemHeader& header,
                       const std::vector<ItemAbilityPlan>& abilities = {},
                       const std::vector<Item_effect_st>& whileWorn = {}) {
        dimmServiceFromMemory(name, RES_ITM, WriteItem(header, abilities, whileWorn));
    }

    static ItemAbilityPlan Charged(uint16_t charges, uint32_t flags = 0) {
        return {{.attackType = Item_ability_st::ATTACK_MAGICAL, .maxCharges = charges, .flags = flags}};
    }
};
