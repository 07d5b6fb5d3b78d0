#include "rules_fixture.h"

TEST(SlotLayout, MergesRowsByOffsetAndOrdersTypesForSaving) {
    TestGame game;
    // The default is a slot type, and must add no slots of its own.
    AddRuleTable(game, CRuleTables::ITMSLOTS, R"(TYPE OFFSET COUNT      BUTTON SAVE
                                        LATE     7    5      2          20     -1
                                        EARLY    7    1      2          10     4
                                        HELMET   6    0      1          10     4
                                        PACK     12   7      1          -1     0
                                        FIST     9    3      1          -1     -1
                                        SKIPPED  -1   9      1          9      9
                                        NONE     2    9      0          9      9
                                        ABSURD   3    9      2000000000 9      9)",
                 "5");
    game.Start();
    const CRuleTables& rules = Rules();

    EXPECT_EQ(rules.GetInventorySlotTotalCountFromType(SLOT_ALL), 7);
    const InventorySlot rings[] = {{1, 10, 4}, {2, 11, 5}, {5, 20, -1}, {6, 21, -1}, {6, 21, -1}};
    for (int32_t n = 0; const auto& [offset, button, saveIndex] : rings) {
        EXPECT_EQ(rules.GetInventorySlotEquipmentOffsetFromType(SLOT_RING, n), offset);
        EXPECT_EQ(rules.GetInventorySlotButtonIDFromType(SLOT_RING, n), button);
        EXPECT_EQ(rules.GetInventorySlotSaveIndexFromType(SLOT_RING, n++), saveIndex);
    }
    EXPECT_EQ(rules.GetInventorySlotEquipmentOffsetFromType(SLOT_BELT, 0), NO_SLOT);

    EXPECT_EQ(rules.GetInventorySlotIndexFromOffset(SLOT_RING, 5), 2);
    EXPECT_EQ(rules.GetInventorySlotSaveIndexFromIndex(2), 5);
    EXPECT_EQ(rules.GetInventorySlotTypeFromIndex(4), SLOT_ALL);
    EXPECT_EQ(rules.GetInventorySlotSaveIndexFromIndex(4), NO_SLOT);
    EXPECT_EQ(rules.GetInventorySlotEquipmentOffsetFromButtonID(10), 1) << "the later type has the shared button";

    for (int32_t position = 0; const auto type : {SLOT_INVENTORY, SLOT_HELMET, SLOT_RING, SLOT_ALL}) {
        EXPECT_EQ(rules.GetInventorySlotTypeToSaveAtPosition(position++), type);
    }
}
