#include "message_fixture.h"
#include "net/messages/game_messages.h"

namespace {

using SavingByMessage = MessageTest;

TEST_F(SavingByMessage, NamesTheSlotsOwnFolderOnTheHostOnly) {
    CZorGame::SAVESLOT_NUMBER = 6;  // as many as the rules name
    CString& saveName = Game().m_lifecycle.saveName;
    const CString quick = Game().GetSaveGameName(CZorGame::SAVESLOT_QUICK, 1);
    ASSERT_FALSE(quick.IsEmpty());

    saveName = "MINE";
    PostAndRun(CMessageSaveGame(6, NO_OBJECT, NO_OBJECT));
    EXPECT_EQ(saveName, "MINE") << "there is no such slot";

    OpenSessionAs(GUEST);
    PostAndRun(CMessageSaveGame(CZorGame::SAVESLOT_QUICK, NO_OBJECT, NO_OBJECT));
    EXPECT_EQ(saveName, "MINE") << "a client leaves saving to the host";

    OpenSessionAs(HOST);
    PostAndRun(CMessageSaveGame(CZorGame::SAVESLOT_QUICK, NO_OBJECT, NO_OBJECT));
    EXPECT_EQ(saveName, quick);
}

}  // namespace
