// A running game over a slot layout of the test's own, with items written on the spot.
#pragma once

#include <string_view>
#include <vector>

#include "support/game/test_objects.h"
#include "support/game/test_rules.h"
#include "world/rules/item.h"
#include "writers/item_writers.h"

class ItemObjectsTest : public ObjectsTest {
protected:
    // The slot layout and the weapon slots of each class are read as the rules start, so they go in first.
    void SetUpSlots(std::string_view slots, std::string_view weaponSlots) {
        AddRuleTable(m_game, CRuleTables::ITMSLOTS, slots);
        AddRuleTable(m_game, CRuleTables::WEAPON_SLOTS, weaponSlots);
        ObjectsTest::SetUp();
    }

    static void Define(const CResRef& name, const ItemHeader& header,
                       const std::vector<ItemAbilityPlan>& abilities = {},
                       const std::vector<Item_effect_st>& whileWorn = {}) {
        dimmServiceFromMemory(name, RES_ITM, WriteItem(header, abilities, whileWorn));
    }
};
