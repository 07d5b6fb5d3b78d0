#include "world/rules/move_list.h"

#include <gtest/gtest.h>

#include "support/game/test_objects.h"
#include "world/effects/opcodes.h"

TEST(MoveList, ADueMoveWaitsForItsAreaInPlaceOfTheCreaturesEarlierOne) {
    TestGame game;
    game.Start();
    CMoveList& delayed = Game().GetDelayedMoves();
    const auto& waiting = Game().GetWaitingMoves().GetEntries();
    delayed.AddTail({.creatureId = 7, .area = "FIRST"});
    delayed.AIUpdate();
    delayed.AddTail({.creatureId = 7, .area = "DROPPED", .delay = 1});
    delayed.AddTail({.creatureId = 7, .area = "LAST", .delay = 3});
    for (const char* expected : {"FIRST", "FIRST", "LAST"}) {
        delayed.AIUpdate();
        ASSERT_EQ(waiting.size(), 1u);
        EXPECT_EQ(waiting.front().area.View(), expected);
    }
    EXPECT_TRUE(delayed.GetEntries().empty());
}

namespace {

using WaitingCreatures = ObjectsTest;

// Takes every effect as it comes.
struct Traveller : CGameSprite {
    void AddEffect(std::unique_ptr<CGameEffect> effect, uint8_t, bool, bool) override {
        m_timedEffectList.AddTail(std::move(effect));
    }
    CString Jumps() const {
        CString jumps;
        for (const auto& effect : m_timedEffectList) {
            jumps +=
                effect->m_resource.GetResRefStr() + FormatString(" %d %d, ", effect->m_sourcePoint.x, effect->m_param1);
        }
        return jumps;
    }
    bool IsMarked() const { return m_baseStats.m_flags & CCreatureFileHeader::FLAG_WAITING_TO_MOVE; }
};

TEST_F(WaitingCreatures, CarryOneMoveEffectHoweverOftenTheyAreSaved) {
    Traveller& traveller = Place<Traveller>();
    Traveller& twin = Place<Traveller>();
    const Item_effect_st banishment = {
        .opcode = OPCODE_JUMP_TO_AREA, .timing = CGameEffect::EFFECTTYPE_DELAYPERMANENT, .resource = "PRISON"};
    traveller.m_timedEffectList.AddTail(CGameEffect::DecodeEffect(banishment, {1, 1}, NO_OBJECT, {}));

    CMoveList moves;
    moves.AddTail({.creatureId = 9999, .area = "TOWN"});
    moves.AddTail({.creatureId = traveller.GetId(), .area = "TOWN", .destination = {5, 6}, .delay = 9});
    moves.AddTail({.creatureId = twin.GetId(), .area = "TOWN", .destination = {5, 6}});
    moves.Marshal(m_area);
    EXPECT_TRUE(traveller.IsMarked());
    moves.PostMarshal();
    EXPECT_FALSE(traveller.IsMarked());
    EXPECT_EQ(traveller.Jumps(), "PRISON 1 0, TOWN 5 9, ");
    EXPECT_EQ(twin.Jumps(), "");

    moves.AddTail({.creatureId = traveller.GetId(), .area = "KEEP", .destination = {7, 8}, .delay = 2});
    moves.Marshal(m_area);
    EXPECT_EQ(traveller.Jumps(), "PRISON 1 0, KEEP 7 2, ");
    EXPECT_EQ(twin.Jumps(), "TOWN 5 0, ");
    EXPECT_EQ(m_area->m_writeBack.m_lMoveListArrivals, (std::vector{traveller.GetId(), twin.GetId()}));
}

TEST_F(WaitingCreatures, LeaveTheListWhenTheirAreaLoads) {
    const int32_t elsewhere = Place<Traveller>().GetId();
    CMoveList moves;
    moves.AddTail({.creatureId = 9999, .area = m_area->m_resRef});
    moves.AddTail({.creatureId = Place<Traveller>().GetId(), .area = m_area->m_resRef});
    moves.AddTail({.creatureId = elsewhere, .area = "KEEP"});
    moves.CheckLoad(m_area);
    ASSERT_EQ(moves.GetEntries().size(), 2u);
    EXPECT_EQ(moves.GetEntries().front().creatureId, 9999);
    EXPECT_EQ(moves.GetEntries().back().creatureId, elsewhere);
}

}  // namespace
