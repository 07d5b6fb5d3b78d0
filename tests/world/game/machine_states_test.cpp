#include "world/game/machine_states.h"

#include <gtest/gtest.h>

#include "support/game/session.h"
#include "support/game/test_game.h"
#include "world/game/game.h"
#include "world/game/object_array.h"
#include "world/objects/game_object.h"

TEST(MachineStates, AMachineInAConversationStartsNoOther) {
    TestGame game;
    game.Start();
    CMachineStates states;
    EXPECT_TRUE(states.CheckValidForDialog(NO_OBJECT));
    states.SetState(NO_OBJECT, CGameSave::MODE_DIALOG_ANSWERING);
    EXPECT_FALSE(states.CheckValidForDialog(NO_OBJECT));

    CGameObject& object = *Game().GetObjectArray().Add(std::make_unique<CGameObject>());
    PretendSession(0);
    for (const auto& [player, free] : {std::pair{11, false}, {22, true}, {99, false}}) {
        object.m_nOwnerPlayerId = player;
        EXPECT_EQ(states.CheckValidForDialog(object.GetId()), free) << player;
    }
    Network().m_bSessionOpen = false;
}
