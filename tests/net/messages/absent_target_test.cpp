#include "message_fixture.h"
#include "net/messages/dialog_messages.h"
#include "net/messages/movement_messages.h"
#include "net/messages/scene_messages.h"
#include "net/messages/script_messages.h"
#include "net/messages/sound_messages.h"
#include "net/messages/text_messages.h"
#include "screens/world/world_screen.h"
#include "support/game/test_area.h"

namespace {

using AbsentTarget = MessageTest;

// As a receiver runs them when the target's pair names nothing it knows.
TEST_F(AbsentTarget, LeavesEverythingAsItWas) {
    CGameArea& area = MakeTestArea("FIELD");
    Game().SetVisibleArea(area.m_id);
    const int32_t gone = Spawn().GetId();
    Game().GetObjectArray().Delete(gone);
    const size_t objects = area.GetAllObjectsInArea().size();

    CMessageDisplayText floating("Ann", "Ouch", {}, gone, gone);
    floating.m_floats = true;
    CMessageDisplayTextRef spoken(1, 1, {}, gone, gone);
    spoken.m_floatMode = CMessageDisplayTextRef::LOG_AND_FLOAT;
    spoken.m_playSound = true;
    std::unique_ptr<CMessage> messages[] = {
        std::make_unique<CMessageSetVariable>("LOCALS", "KEY", 1, CMessageSetVariable::SET, gone, gone),
        std::make_unique<CMessageSetVariable>("MYAREA", "KEY", 1, CMessageSetVariable::SET, gone, gone),
        std::make_unique<CMessageSetVariableAll>("LOCALS", CVariable{.m_szName = "KEY"}, gone, gone),
        std::make_unique<CMessageDisplayText>(std::move(floating)),
        std::make_unique<CMessageDisplayTextRef>(std::move(spoken)),
        std::make_unique<CMessageDisplayTextRefSend>(1, 1, LineStyle{}, gone, gone),
        std::make_unique<CMessageDisplayTextRefPoint>(1, CPoint{10, 10}, gone, gone),
        std::make_unique<CMessageLoadDialog>("TALKER", gone, 0, gone, gone),
        std::make_unique<CMessageEnterDialog>(0, true, false, false, gone, gone),
        std::make_unique<CMessageSetInDialog>(true, 1, gone, gone),
        std::make_unique<CMessageCheckForForcedDialogEnd>(true, gone, gone),
        std::make_unique<CMessageClearDialogActions>(gone, gone),
        std::make_unique<CMessageNonControlledDialogStart>("TALKER", gone, gone, gone),
        std::make_unique<CMessageNonControlledDialogReturn>(true, gone, gone),
        std::make_unique<CMessageSetDialogResRef>("TALKER", gone, gone),
        std::make_unique<CMessageMakeGlobal>(gone, gone),
        std::make_unique<CMessageMoveGlobal>("FIELD", CPoint{10, 10}, gone, gone),
        std::make_unique<CMessageVerbalConstant>(61, false, CResRef(), gone, gone),
        std::make_unique<CMessageUpdateScript>("GUARD", 0, gone, gone),
        std::make_unique<CMessageDreamScriptResRef>("DREAM", gone, gone),
    };
    for (const std::unique_ptr<CMessage>& message : messages) {
        SCOPED_TRACE(int{message->GetMsgSubType()});
        message->Run();
        EXPECT_EQ(Messages().GetCount(), 0u) << "nothing was asked of anyone";
        EXPECT_EQ(area.GetAllObjectsInArea().size(), objects) << "no text was left behind";
        EXPECT_EQ(area.m_variables.FindKey("KEY"), nullptr);
        EXPECT_EQ(WorldScreen().m_pDialog, &WorldScreen().m_dialog);
        EXPECT_EQ(Game().m_gameSave.m_mode, CGameSave::MODE_NORMAL);
    }
}

using WithoutASession = MessageTest;

TEST_F(WithoutASession, AVariableIsSetAtTheNextUpdate) {
    const int32_t id = Spawn().GetId();
    PostMessage(CMessageSetVariable("GLOBAL", "KEY", 4, CMessageSetVariable::SET, id, id));
    EXPECT_EQ(Game().GetVariables().FindKey("KEY"), nullptr);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Game().GetVariables().PeekValue("KEY"), 4);
}

}  // namespace
