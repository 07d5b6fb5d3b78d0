#include "world/rules/move_list.h"

#include <gtest/gtest.h>

#include "support/game/test_game.h"
#include "world/game/game.h"
#include "world/game/globals.h"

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
