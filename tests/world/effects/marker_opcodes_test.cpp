// The opcodes that do nothing to the creature itself.
#include "net/messages/message_handler.h"
#include "support/game/test_objects.h"

using MarkerOpcodes = ObjectsTest;

TEST_F(MarkerOpcodes, AnUnknownOneSaysSoAndEnds) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    const size_t queued = Messages().GetCount();
    const auto effect = CGameEffect::DecodeEffect({.opcode = 400});
    EXPECT_TRUE(effect->ResolveEffect(&creature));
    EXPECT_TRUE(effect->m_done);
    EXPECT_EQ(Messages().GetCount(), queued + 1);
}

TEST_F(MarkerOpcodes, SpeakingWithTheDeadEndsWithItsEffect) {
    const auto comeAndGo = [] {
        CGameEffect::DecodeEffect({.opcode = OPCODE_SPEAK_WITH_DEAD});
        return Game().GetVariables().PeekValue("Speak_with_Dead", -1);
    };
    Game().SetVisibleArea(m_area->m_id);
    m_area->m_nAIId = PlaceCreature(CAIObjectType::EA_NEUTRAL).GetId();
    EXPECT_EQ(comeAndGo(), -1) << "the variable is not made";
    Game().GetVariables().GetKeyValue("Speak_with_Dead", 1);
    EXPECT_EQ(comeAndGo(), 0);
}
