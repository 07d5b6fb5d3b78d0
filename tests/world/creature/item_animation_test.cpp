// The sequence that an item's use plays: the code of the first character in its row of the use animations, whatever
// the figure draws of it.
#include <gtest/gtest.h>

#include "foundation/engine_settings.h"
#include "net/messages/message_handler.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "world/animation/animation_type.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/item_writers.h"

namespace {

constexpr int16_t WAND_SLOT = 4;

class ItemAnimation : public CreatureTest {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::ITMSLOTS, R"(TYPE OFFSET COUNT BUTTON SAVE
                                                  SHIELD 8  0  1 1  1
                                                  FIST   9  1  1 -1 -1
                                                  HELMET 6  2  1 2  2
                                                  WEAPON 14 3  2 4  4)");
        // The character codes: "1" is 49, not 1; a cell of the default plays nothing.
        AddRuleTable(m_game, CRuleTables::ITEM_ANIMATION, R"(SEQUENCE
                                                         WANDM M
                                                         WANDN N
                                                         WAND1 1
                                                         WANDD *)",
                     "*");
        CreatureTest::SetUp();
        const ItemAbilityPlan zap{{.attackType = Item_ability_st::ATTACK_MAGICAL,
                                   .usage = Item_ability_st::USAGE_ITEM,
                                   .targetType = 1,
                                   .range = 10,
                                   .maxCharges = 5,
                                   .depletion = Item_ability_st::DEPLETED_STAYS},
                                  {{.opcode = OPCODE_BLUR, .targetType = 1, .duration = 6}}};
        for (const char* name : {"WAND", "WANDM", "WANDN", "WAND1", "WANDD"})
            dimmServiceFromMemory(name, RES_ITM, WriteItem({.type = 35}, {zap}));
    }

    // The sequence that the user's figure was last asked for once the item, used on itself, has fired: the figure
    // itself may stand in another for one it does not draw.
    int16_t SequenceAfterUsing(const char* name) {
        CGameSprite& user = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
        user.m_equipment.m_items.at(WAND_SLOT) = std::make_unique<CItem>(CResRef(name), 5);
        CAIAction use = MakeAction(CAIAction::USEITEM, WAND_SLOT, 0);
        use.m_sString2 = name;
        user.SetCurrAction(use);
        user.m_pose.m_nDirection = user.GetDirection(user.GetPos());
        for (; user.m_nActionTicks < 2 * CGameAnimationType::ROUND_LENGTH / 10; ++user.m_nActionTicks)
            EXPECT_EQ(user.UseItem(&user), CGameAIBase::ACTION_INTERRUPTABLE) << name;
        EXPECT_EQ(user.UseItem(&user), CGameAIBase::ACTION_DONE) << name;
        Messages().AsynchronousUpdate();
        const int16_t sequence = user.m_animation->m_requestedSequence;
        user.Destroy();
        return sequence;
    }
};

TEST_F(ItemAnimation, TheCellsFirstCharacterCodeIsPlayedInEveryMode) {
    struct Case {
        int mode;
        const char* item;
        int16_t sequence;  // -1: as with no row at all
    };
    const Case cases[] = {
        {ENGINE_MODE_CAMPAIGN, "WANDM", 77},
        {ENGINE_MODE_CAMPAIGN, "WANDN", 78},
        {ENGINE_MODE_CAMPAIGN, "WANDD", -1},
        {0, "WANDN", 78},
        {0, "WAND1", 49},
        {0, "WANDD", -1},
    };
    for (const Case& c : cases) {
        const ScopedEngineMode flavour(c.mode);
        const int16_t unchanged = SequenceAfterUsing("WAND");
        ASSERT_NE(unchanged, 77);
        ASSERT_NE(unchanged, 78);
        ASSERT_NE(unchanged, 49);
        EXPECT_EQ(SequenceAfterUsing(c.item), c.sequence == -1 ? unchanged : c.sequence) << c.mode << " " << c.item;
    }
}

}  // namespace
