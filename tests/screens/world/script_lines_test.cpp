// The lines that scripts show over creatures, as they reach the message box of the sample's menus.
#include "world_fixture.h"

#include "net/messages/message_handler.h"
#include "res/tlk_table.h"
#include "world/rules/game_options.h"

namespace {

class ScriptLines : public OnTheWorldScreen {
protected:
    ScriptLines() {
        Settle();
        Game().m_lifecycle.initialized = true;
        Options().m_bDisableDisplayText = 0;
        LuaRun("worldMessageBoxText = '' worldMessageBoxLength = 0");
    }

    static CString Box() { return LuaGetGlobal<CString>("worldMessageBoxText"); }

    // The creature says the text of that string reference about itself.
    void Say(CGameSprite& speaker, int16_t id, uint32_t text) {
        CAIAction action(id, {}, static_cast<int32_t>(text), 0);
        action.m_target = CAIObjectType::WithName(CString(speaker.m_szScriptName.View()));
        speaker.SetCurrAction(action);
        EXPECT_EQ(speaker.ExecuteAction(), CGameAIBase::ACTION_DONE);
        Messages().AsynchronousUpdate();
    }
};

TEST_F(ScriptLines, ALineNamesItsSpeakerUnlessTheActionIsNameless) {
    CGameSprite& mage = *people["MAGE"];
    const uint32_t line = mage.GetNameRef();
    const CString name = TalkTable().FetchText(line);
    ASSERT_FALSE(name.IsEmpty());

    Say(mage, CAIAction::DISPLAYSTRING, line);
    EXPECT_NE(Box().Find(name + "^-: "), -1) << Box().View();
    LuaRun("worldMessageBoxText = ''");
    Say(mage, CAIAction::DISPLAYSTRINGNAMELESS, line);
    EXPECT_EQ(Box().Find("^-: "), -1) << Box().View();
    EXPECT_NE(Box().Find(name), -1) << Box().View();
}

}  // namespace
