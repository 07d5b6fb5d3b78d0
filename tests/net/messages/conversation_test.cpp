#include "message_fixture.h"
#include "net/messages/dialog_messages.h"
#include "screens/world/world_screen.h"
#include "world/dialog/dialog_sprite.h"

namespace {

using Conversation = MessageTest;

TEST_F(Conversation, IsHeldByTheOwnerWhoseDialogueItIsElseByTheWorldScreen) {
    CScreenWorld& world = WorldScreen();
    CGameSprite& owner = Spawn();
    owner.m_talk.m_dialog = "TALKER";
    owner.m_talk.m_interactionDialog = "BANTER";
    const struct {
        const char* dialog;
        CGameDialogSprite* holder;
        bool owned;
    } cases[] = {{"talker", &owner.m_talk.m_dialogHolder, true},
                 {"Banter", &owner.m_talk.m_interactionDialogHolder, true},
                 {"STRANGER", &world.m_dialog, false}};
    for (const auto& [dialog, holder, owned] : cases) {
        SCOPED_TRACE(dialog);
        CGameSprite& initiator = Spawn();
        world.m_pDialog = nullptr;
        PostAndRun(CMessageLoadDialog(dialog, owner.GetId(), 0, initiator.GetId(), initiator.GetId()));
        EXPECT_EQ(world.m_pDialog, holder);
        EXPECT_EQ(holder->m_answererId, owned ? initiator.GetId() : NO_OBJECT);
        EXPECT_EQ(holder->m_speakerId, owned ? owner.GetId() : NO_OBJECT);
        EXPECT_EQ(initiator.m_last.m_lTalkedTo, owner.GetAIType()) << "whichever dialogue it is";
        EXPECT_EQ(owner.m_last.m_lTalkedTo, initiator.GetAIType());
    }

    // A door or a container speaks through the world screen's own holder, and is not made to face anyone.
    CGameAIBase& door = Spawn<CGameAIBase>();
    CGameSprite& initiator = Spawn();
    world.m_pDialog = nullptr;
    PostAndRun(CMessageLoadDialog("TALKER", door.GetId(), 0, initiator.GetId(), initiator.GetId()));
    EXPECT_EQ(world.m_pDialog, &world.m_dialog);
    EXPECT_TRUE(initiator.m_last.m_lTalkedTo.IsNoone());

    // Nothing is loaded for a party that is gone.
    const int32_t gone = Spawn().GetId();
    Game().GetObjectArray().Delete(gone);
    world.m_pDialog = nullptr;
    PostAndRun(CMessageLoadDialog("TALKER", owner.GetId(), 0, gone, gone));
    PostAndRun(CMessageLoadDialog("TALKER", gone, 0, initiator.GetId(), initiator.GetId()));
    EXPECT_EQ(world.m_pDialog, nullptr);
    world.m_pDialog = &world.m_dialog;
}

TEST_F(Conversation, IsLedByTheMachineThatControlsTheInitiator) {
    const struct {
        int32_t player;  // 0: no session
        int32_t initiatorsPlayer;
        uint32_t mode;
        bool locked;
    } cases[] = {{0, HOST, CGameSave::MODE_DIALOG_ANSWERING, false},
                 {GUEST, GUEST, CGameSave::MODE_DIALOG_ANSWERING, false},
                 {GUEST, HOST, CGameSave::MODE_DIALOG_WATCHING, false},
                 {HOST, GUEST, CGameSave::MODE_DIALOG_WATCHING, true}};
    int32_t serial = 1;
    for (const auto& [player, initiatorsPlayer, mode, locked] : cases) {
        SCOPED_TRACE(player);
        if (player != 0) OpenSessionAs(player);
        Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
        Game().m_worldTime.m_bActive = true;
        Game().m_session = {};
        const int32_t initiator = Spawn({initiatorsPlayer, serial++}).GetId();
        // It is meant for the other machines only, as if this were one of them.
        CMessageEnterDialogMode(initiator, initiator).Run();

        EXPECT_EQ(Game().m_gameSave.m_mode, mode);
        EXPECT_EQ(WorldScreen().m_conversation.m_bInControlOfDialog, mode == CGameSave::MODE_DIALOG_ANSWERING);
        EXPECT_FALSE(Game().m_worldTime.m_bActive);
        EXPECT_TRUE(WorldScreen().m_pause.m_bPaused);
        EXPECT_EQ(Game().m_session.dialogLocked, locked);
        EXPECT_EQ(Game().m_session.dialogPlayerId, locked ? GUEST : 0);
    }
}

TEST_F(Conversation, ARequestToStartOneIsAnswered) {
    CGameSprite& asker = Spawn();
    const int32_t asked = Spawn().GetId();
    for (const auto& [answer, state] :
         {std::pair{true, CGameSprite::DIALOG_WAITING_SUCEEDED}, {false, CGameSprite::DIALOG_WAITING_FAILED}}) {
        PostAndRun(CMessageNonControlledDialogReturn(answer, asked, asker.GetId()));
        EXPECT_EQ(asker.m_talk.remoteStartState, state);
    }

    // The one asked has no dialogue to speak, so no conversation begins, and the asker hears so.
    asker.m_talk.remoteStartState = CGameSprite::DIALOG_WAITING_WAIT;
    PostAndRun(CMessageNonControlledDialogStart("TALKER", asker.GetId(), asker.GetId(), asked));
    EXPECT_EQ(asker.m_talk.remoteStartState, CGameSprite::DIALOG_WAITING_FAILED);

    // Nor does anyone answer for a creature that is gone.
    asker.m_talk.remoteStartState = CGameSprite::DIALOG_WAITING_WAIT;
    Game().GetObjectArray().Delete(asked);
    PostAndRun(CMessageNonControlledDialogStart("TALKER", asker.GetId(), asker.GetId(), asked));
    EXPECT_EQ(asker.m_talk.remoteStartState, CGameSprite::DIALOG_WAITING_WAIT);
}

TEST_F(Conversation, TakingPartEndsTheWaitForIt) {
    CGameSprite& creature = Spawn();
    creature.m_talk.m_nDialogWait = CGameSprite::DIALOG_WAIT;
    PostAndRun(CMessageSetInDialog(true, CGameSprite::DIALOG_STATE_SPEAKER, creature.GetId(), creature.GetId()));
    EXPECT_EQ(creature.m_talk.m_nDialogWait, 0);
}

}  // namespace
