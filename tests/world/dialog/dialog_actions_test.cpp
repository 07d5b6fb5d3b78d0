// The creature's actions that open conversations: how near the two must be, who may talk, and what every machine
// learns once they have.
#include "net/messages/dialog_messages.h"
#include "net/messages/message_handler.h"
#include "net/transport/network.h"
#include "screens/world/world_screen.h"
#include "support/game/session.h"
#include "support/game/test_creature.h"
#include "support/game/test_objects.h"
#include "world/creature/stat_ids.h"
#include "world/dialog/dialog_sprite.h"
#include "world/rules/game_save.h"
#include "world/script/action_ids.h"
#include "world/script/trigger_ids.h"
#include "writers/dialog_writer.h"

namespace {

using A = CAIAction;
using S = CGameSprite;

constexpr int32_t CELL = 16;  // pixels across one search-map cell
constexpr int16_t TRIGGER_NOTHING_TO_SAY = 269;
constexpr uint32_t END = 0x008;  // the reply ends the conversation
// Dialogues that an attack breaks off: the speaker turns hostile, leaves, or is interrupted.
constexpr std::pair<const char*, uint32_t> BREAKING_DIALOGS[] = {{"hostile", 0x1}, {"leave", 0x2}, {"interr", 0x4}};

class DialogActions : public ObjectsTest {
protected:
    void SetUp() override {
        m_game.AddResource("trigger.ids", "IDS V1.0\n16419 True()\n");
        m_game.AddResource("villager.dlg", WriteDialog({{.text = 1, .condition = "True()"}}));
        m_game.AddResource("order.dlg", WriteDialog({{.text = 2, .condition = "True()"}}));
        m_game.AddResource("gossip.dlg", WriteDialog({{.text = 3, .condition = "True()"}}));
        for (const auto& [name, flags] : BREAKING_DIALOGS)
            m_game.AddResource(CString(name) + ".dlg", WriteDialog({{.text = 4, .condition = "True()"}}, flags));
        ObjectsTest::SetUp();
        m_member = &PlaceMember(0, {100, 100});
        m_speaker = &PlaceCreature(CAIObjectType::EA_NEUTRAL, {100 + 2 * CELL, 100});
        m_speaker->m_talk.m_dialog = "VILLAGER";
    }
    void TearDown() override {
        EndConversation();
        WorldScreen().m_pDialog = &WorldScreen().m_dialog;
    }

    static void EndConversation() {
        if (Game().m_gameSave.InDialog()) WorldScreen().EndDialog(true, false);
        Messages().AsynchronousUpdate();
    }
    static void SetSpace(S& creature, uint8_t space) {
        creature.m_animation.m_overrides |= CGameAnimation::OVERRIDE_PERSONAL_SPACE;
        creature.m_animation.m_personalSpace = space;
    }
    static int16_t Act(S& actor, CAIAction action, S& partner) {
        action.m_target = CAIObjectType::WithInstance(partner.GetId());
        actor.SetCurrAction(action);
        if (action.OfType(A::PLAYERDIALOG)) return actor.PlayerDialog(&partner);
        if (action.OfType(A::INTERACT)) return actor.Interact(&partner);
        if (action.OfType(A::DIALOGUE) || action.OfType(A::DIALOGUEFORCED)) return actor.Dialogue(&partner);
        return actor.StartDialog(&partner);
    }
    static CAIAction Named(int16_t id, const char* dialog) {
        CAIAction action(id);
        action.m_sString1 = dialog;
        return action;
    }
    static bool Speaks(const S& creature) {
        return Game().m_gameSave.InDialog() && WorldScreen().m_pDialog &&
               WorldScreen().m_pDialog->m_speakerId == creature.GetId();
    }
    static bool Heard(const S& creature, int16_t trigger) {
        for (const CAITrigger& pending : creature.m_pendingTriggers)
            if (pending.m_nTriggerID == trigger) return true;
        return false;
    }

    S* m_member = nullptr;
    S* m_speaker = nullptr;
};

TEST_F(DialogActions, TheTwoTalkOnlyWithinTheRadiusOfTheirSizes) {
    struct Case {
        uint8_t space;
        uint8_t partnersSpace;
        int32_t cells;
        bool talks;
    };
    // Sizes 1 and 2 give a radius of 0, not one that wraps to 255 and talks from anywhere in sight. A size of 0 counts
    // half of -1, which rounds down to -1: with 5 the radius is 0.
    const Case cases[] = {{3, 3, 2, true},   {3, 3, 3, true},  {3, 3, 4, false},  {1, 1, 2, true},
                          {1, 1, 3, false},  {2, 2, 3, false}, {1, 1, 20, false}, {9, 9, 9, true},
                          {9, 9, 10, false}, {0, 5, 2, true},  {0, 5, 3, false},  {5, 5, 3, true}};
    for (const Case& c : cases) {
        S& actor = PlaceCreature(CAIObjectType::EA_NEUTRAL, {100 + c.cells * CELL, 100});
        actor.m_talk.m_dialog = "VILLAGER";
        SetSpace(actor, c.space);
        SetSpace(*m_member, c.partnersSpace);
        const int16_t result = Act(actor, CAIAction(A::DIALOGUE), *m_member);
        EXPECT_EQ(result == S::ACTION_DONE, c.talks)
            << int(c.space) << "/" << int(c.partnersSpace) << " at " << c.cells;
        EXPECT_EQ(Speaks(actor), c.talks) << int(c.space) << "/" << int(c.partnersSpace) << " at " << c.cells;
        EndConversation();
    }
}

TEST_F(DialogActions, ASuccessCountsTheTalkAndTellsBothWhatWasSaid) {
    m_speaker->m_talk.timesTalkedTo = 4;
    m_member->m_talk.timesTalkedTo = 7;
    ASSERT_EQ(Act(*m_speaker, CAIAction(A::DIALOGUE), *m_member), S::ACTION_DONE);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(m_speaker->m_talk.timesTalkedTo, 5);
    EXPECT_EQ(m_member->m_talk.timesTalkedTo, 7) << "a party member's talks are not counted";
    EXPECT_TRUE(Heard(*m_speaker, CAITrigger::SAID));
    EXPECT_TRUE(Heard(*m_member, CAITrigger::SAID));
    EXPECT_EQ(m_speaker->m_last.m_lTalkedTo.m_nInstance, m_member->GetId());
    EXPECT_EQ(m_member->m_last.m_lTalkedTo.m_nInstance, m_speaker->GetId());
}

TEST_F(DialogActions, ACharmedCreatureTalksOnlyUnderTheCharmThatAllowsItAndCountsNothing) {
    m_speaker->GetActiveStats().m_generalState |= STATE_CHARMED;
    EXPECT_EQ(Act(*m_speaker, CAIAction(A::DIALOGUE), *m_member), S::ACTION_ERROR);

    m_speaker->GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_THRULLCHARM, 1);
    ASSERT_EQ(Act(*m_speaker, CAIAction(A::DIALOGUE), *m_member), S::ACTION_DONE);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(m_speaker->m_talk.timesTalkedTo, 0);
}

TEST_F(DialogActions, APlayersOwnCharacterOutsideThePartySpeaksFromThePlayersDialogue) {
    for (const bool member : {false, true}) {
        S& actor = member ? PlaceMember(1, {100 + 2 * CELL, 120}) : PlaceCreature(CAIObjectType::EA_NEUTRAL);
        actor.m_baseStats.m_flags |= CCreatureFileHeader::FLAG_PLAYER_CHARACTER;
        Act(actor, CAIAction(A::DIALOGUE), *m_member);
        EXPECT_EQ(actor.m_talk.m_dialog, member ? CResRef() : CResRef("MULTIJ")) << member;
        EndConversation();
    }
}

TEST_F(DialogActions, AScriptedStartNamesItsDialogueStoringItOrNot) {
    struct Case {
        CAIAction action;
        const char* stored;  // the main dialogue afterwards
        const char* opened;
    };
    const Case cases[] = {
        {Named(A::STARTDIALOG, "order"), "ORDER", "ORDER"},
        {Named(A::STARTDIALOGNONAME, "order"), "ORDER", "ORDER"},
        {Named(A::STARTDIALOGNOSET, "order"), "VILLAGER", "VILLAGER"},
        {Named(A::STARTDIALOGONCE, "gossip"), "VILLAGER", "GOSSIP"},
        {Named(A::STARTDIALOGONCEFORCED, "gossip"), "VILLAGER", "GOSSIP"},
    };
    for (const Case& c : cases) {
        m_speaker->m_talk.m_dialog = "VILLAGER";
        // Far away: a scripted start neither walks nor asks how far.
        m_speaker->m_pos = {900, 900};
        EXPECT_EQ(Act(*m_speaker, c.action, *m_member), S::ACTION_DONE) << c.action.m_nActionID;
        EXPECT_EQ(m_speaker->m_talk.m_dialog, CResRef(c.stored)) << c.action.m_nActionID;
        EXPECT_EQ(WorldScreen().m_pDialog->m_file, CResRef(c.opened)) << c.action.m_nActionID;
        EndConversation();
    }
    EXPECT_EQ(Act(*m_speaker, Named(A::STARTDIALOG, "NOSUCH"), *m_member), S::ACTION_ERROR);
    EXPECT_EQ(Act(*m_speaker, Named(A::STARTDIALOG, ""), *m_member), S::ACTION_ERROR);
}

TEST_F(DialogActions, APartyMemberSpeakingToOneWithNothingToSayOnlyTellsIt) {
    m_speaker->m_talk.m_dialog = CResRef();
    EXPECT_EQ(Act(*m_member, CAIAction(A::PLAYERDIALOG), *m_speaker), S::ACTION_DONE);
    EXPECT_FALSE(Game().m_gameSave.InDialog());
    Messages().AsynchronousUpdate();
    EXPECT_TRUE(Heard(*m_speaker, TRIGGER_NOTHING_TO_SAY));
}

TEST_F(DialogActions, APartyMemberOpensThePartnersDialogueUnlessThePartnerIsBeyondIt) {
    EXPECT_EQ(Act(*m_member, CAIAction(A::PLAYERDIALOG), *m_speaker), S::ACTION_DONE);
    EXPECT_TRUE(Speaks(*m_speaker));
    EndConversation();

    for (const uint32_t state : {STATE_PANIC, STATE_STUNNED, STATE_FEEBLEMINDED, STATE_CONFUSED}) {
        m_speaker->GetActiveStats().m_generalState = state;
        EXPECT_EQ(Act(*m_member, CAIAction(A::PLAYERDIALOG), *m_speaker), S::ACTION_ERROR) << state;
    }
    m_speaker->GetActiveStats().m_generalState = 0;
    m_speaker->m_update.moraleFailure = true;
    EXPECT_EQ(Act(*m_member, CAIAction(A::PLAYERDIALOG), *m_speaker), S::ACTION_ERROR);
}

TEST_F(DialogActions, AnAbsentOrMissingPartnerIsAnError) {
    const int16_t ids[] = {A::DIALOGUE, A::PLAYERDIALOG, A::STARTDIALOG, A::INTERACT};
    m_member->m_presence.m_bActiveAI = false;
    for (const int16_t id : ids) EXPECT_EQ(Act(*m_speaker, CAIAction(id), *m_member), S::ACTION_ERROR) << id;
    for (const int16_t id : ids) {
        m_speaker->SetCurrAction(CAIAction(id));
        EXPECT_EQ(m_speaker->ExecuteAction(), S::ACTION_ERROR) << id << " without a target";
    }
}

TEST_F(DialogActions, AStartThatAnotherMachineMadeIsTakenAsItsAnswerSays) {
    struct Case {
        uint8_t state;
        int16_t result;
    };
    const Case cases[] = {{S::DIALOG_WAITING_WAIT, S::ACTION_NORMAL},
                          {S::DIALOG_WAITING_FAILED, S::ACTION_ERROR},
                          {S::DIALOG_WAITING_SUCEEDED, S::ACTION_DONE}};
    for (const Case& c : cases) {
        m_speaker->m_talk.remoteStartState = c.state;
        EXPECT_EQ(Act(*m_speaker, CAIAction(A::DIALOGUE), *m_member), c.result) << int(c.state);
        EXPECT_FALSE(Game().m_gameSave.InDialog()) << "nothing opens here";
    }
}

TEST_F(DialogActions, AConversationThatGoesOnWithoutPausingIsOpenedByThePartnersOwnMachine) {
    PretendSession(0);
    m_member->m_nOwnerPlayerId = 22;  // another player's character
    m_speaker->m_talk.m_interactionDialog = "GOSSIP";
    m_speaker->m_talk.m_dialog = "INTERR";
    EXPECT_EQ(Act(*m_speaker, CAIAction(A::INTERACT), *m_member), S::ACTION_NORMAL);
    EXPECT_EQ(m_speaker->m_talk.remoteStartState, S::DIALOG_WAITING_WAIT);
    EXPECT_FALSE(Game().m_gameSave.InDialog());
    EXPECT_EQ(Act(*m_speaker, CAIAction(A::INTERACT), *m_member), S::ACTION_NORMAL) << "it waits for the answer";
    Network().m_bSessionOpen = false;
}

TEST_F(DialogActions, TheMachineOfAPartnerOpensTheDialogueThatTheActionNamed) {
    // The banter of an interaction, not the main dialogue of the one who began it.
    m_speaker->m_talk.m_interactionDialog = "GOSSIP";
    PostMessage(CMessageNonControlledDialogStart("GOSSIP", m_speaker->GetId(), m_speaker->GetId(), m_member->GetId()));
    Messages().AsynchronousUpdate();
    ASSERT_TRUE(Game().m_gameSave.InDialog());
    EXPECT_EQ(WorldScreen().m_pDialog->m_file, CResRef("GOSSIP"));
    EXPECT_EQ(WorldScreen().m_pDialog->m_speakerId, m_speaker->GetId());
}

// The actor's own machine asks the partner's to open the dialogue that the action uses, not the actor's main one. The
// partner's player has left, so the host stands in for that machine and the request comes back to be run here; only
// a forcing action gets that far, as the partner's machine is gone.
TEST_F(DialogActions, APartnersMachineIsAskedForTheDialogueThatTheActionUses) {
    PretendSession(0);
    m_speaker->m_nOwnerPlayerId = LocalPlayerId();
    m_member->m_nOwnerPlayerId = 44;
    m_speaker->m_talk.m_dialog = "VILLAGER";
    EXPECT_EQ(Act(*m_speaker, Named(A::STARTDIALOGONCEFORCED, "leave"), *m_member), S::ACTION_NORMAL);
    EXPECT_EQ(m_speaker->m_talk.remoteStartState, S::DIALOG_WAITING_WAIT);
    EXPECT_FALSE(Game().m_gameSave.InDialog());
    Messages().AsynchronousUpdate();
    ASSERT_TRUE(Game().m_gameSave.InDialog());
    EXPECT_EQ(WorldScreen().m_pDialog->m_file, CResRef("LEAVE"));
    EXPECT_EQ(WorldScreen().m_pDialog->m_speakerId, m_speaker->GetId());
    EXPECT_EQ(m_speaker->m_talk.m_dialog, CResRef("VILLAGER")) << "not stored";
    EXPECT_EQ(m_speaker->m_talk.remoteStartState, S::DIALOG_WAITING_SUCEEDED);
    Network().m_bSessionOpen = false;
}

TEST_F(DialogActions, SetDialogStoresTheNameUpperCased) {
    m_speaker->SetCurrAction(Named(A::SETDIALOG, "order"));
    EXPECT_EQ(m_speaker->ExecuteAction(), S::ACTION_DONE);
    EXPECT_EQ(m_speaker->m_talk.m_dialog, CResRef("ORDER"));
}

// ---- The end forced on a conversation

TEST_F(DialogActions, AnAttackEndsOnlyAConversationWhoseDialogueSaysHowTheSpeakerReacts) {
    struct Case {
        const char* dialog;
        bool endNow;
        bool ends;
        int16_t queued;  // at the head of the speaker's queue, or NO_ACTION
    };
    const Case cases[] = {
        {"VILLAGER", false, false, A::NO_ACTION}, {"HOSTILE", false, true, A::NO_ACTION},
        {"LEAVE", false, true, A::ESCAPEAREA},    {"INTERR", false, true, A::DIALOGINTERRUPT},
        {"INTERR", true, true, A::NO_ACTION},
    };
    for (const Case& c : cases) {
        m_speaker->m_talk.m_dialog = c.dialog;
        m_speaker->ClearActions(false);
        ASSERT_EQ(Act(*m_speaker, CAIAction(A::DIALOGUE), *m_member), S::ACTION_DONE) << c.dialog;
        Messages().AsynchronousUpdate();
        m_speaker->ClearActions(false);
        m_speaker->CheckForForcedDialogEnd(c.endNow);
        EXPECT_EQ(Game().m_gameSave.InDialog(), !c.ends) << c.dialog << c.endNow;
        const int16_t head =
            m_speaker->m_queuedActions.empty() ? A::NO_ACTION : m_speaker->m_queuedActions.front().m_nActionID;
        EXPECT_EQ(head, c.queued) << c.dialog << c.endNow;
        EndConversation();
    }
}

TEST_F(DialogActions, OneOnItsWayToTalkGivesUpWhenTheConversationOnScreenIsBrokenOff) {
    S& walker = PlaceCreature(CAIObjectType::EA_NEUTRAL, {400, 400});
    m_speaker->m_talk.m_dialog = "INTERR";
    ASSERT_EQ(Act(*m_speaker, CAIAction(A::DIALOGUE), *m_member), S::ACTION_DONE);
    Messages().AsynchronousUpdate();

    struct Case {
        bool endNow;
        int16_t result;  // of its dialogue action's last step
        int16_t queued;
    };
    const Case cases[] = {{false, S::ACTION_NORMAL, A::DIALOGINTERRUPT},
                          {true, S::ACTION_NORMAL, A::SMALLWAIT},
                          {false, S::ACTION_INTERRUPTABLE, A::NO_ACTION}};
    for (const Case& c : cases) {
        walker.ClearActions(false);
        walker.m_action.announcedAction = A::STARTDIALOG;
        walker.m_nActionResult = c.result;
        walker.CheckForForcedDialogEnd(c.endNow);
        const int16_t head = walker.m_queuedActions.empty() ? A::NO_ACTION : walker.m_queuedActions.front().m_nActionID;
        EXPECT_EQ(head, c.queued) << c.endNow << c.result;
    }
    EXPECT_TRUE(Game().m_gameSave.InDialog()) << "the conversation of others goes on";
}

// Once a conversation is over, an attack on its speaker ends nothing on screen; the speaker, on its way to talk again,
// still reacts as that dialogue says.
TEST_F(DialogActions, TheSpeakerOfAConversationThatIsOverEndsNothingOnScreen) {
    m_speaker->m_talk.m_dialog = "HOSTILE";
    ASSERT_EQ(Act(*m_speaker, CAIAction(A::DIALOGUE), *m_member), S::ACTION_DONE);
    EndConversation();
    Game().m_gameSave.SetInputMode(CGameSave::MODE_CUTSCENE);

    m_speaker->ClearActions(false);
    m_speaker->m_action.announcedAction = A::DIALOGUE;
    m_speaker->m_nActionResult = S::ACTION_NORMAL;
    m_speaker->CheckForForcedDialogEnd(false);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Game().m_gameSave.m_mode, CGameSave::MODE_CUTSCENE);
    ASSERT_FALSE(m_speaker->m_queuedActions.empty());
    EXPECT_EQ(m_speaker->m_queuedActions.front().m_nActionID, A::SMALLWAIT);
    Game().m_gameSave.SetInputMode(CGameSave::MODE_NORMAL);
}

TEST_F(DialogActions, OnlyTheSpeakerOrOneOnItsWayCountsAsInAConversation) {
    S& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    const std::tuple<bool, int16_t, int16_t, bool> cases[] = {
        {true, S::DIALOG_STATE_SPEAKER, A::NO_ACTION, true},      {true, S::DIALOG_STATE_ANSWERER, A::NO_ACTION, false},
        {true, S::DIALOG_STATE_ANSWERER, A::DIALOGUE, true},      {false, 0, A::STARTDIALOGNONAME, true},
        {false, S::DIALOG_STATE_SPEAKER, A::PLAYERDIALOG, false},
    };
    for (const auto& [inDialog, role, announced, counted] : cases) {
        creature.SetDialogState(inDialog, role);
        creature.m_action.announcedAction = announced;
        EXPECT_EQ(creature.InDialog(), counted) << inDialog << role << announced;
    }
}

// ---- A villager who comes along

class Recruiting : public CreatureTest {
protected:
    void SetUp() override {
        m_game.AddResource("trigger.ids", "IDS V1.0\n16419 True()\n");
        m_game.AddResource("action.ids", "IDS V1.0\n19 JoinParty()\n86 SetInterrupt(I:State*)\n");
        // The first answer is not for this party.
        m_game.AddResource("recruit.dlg",
                           WriteDialog({{.text = 1,
                                         .condition = "True()",
                                         .replies = {{.text = 10, .condition = "!True()"},
                                                     {.flags = END, .text = 11, .actions = "JoinParty()"}}}}));
        CreatureTest::SetUp();
        m_member = &AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
        Game().m_party.members.push_back(m_member->GetId());
        Game().m_party.characterSlots[0] = m_member->GetId();
        CreatureFilePlan villager = MakeCreaturePlan();
        villager.gold = 30;
        m_villager = &AddCreature(villager, {100 + 2 * CELL, 100});
        m_villager->m_talk.m_dialog = "RECRUIT";
    }
    void TearDown() override { WorldScreen().m_pDialog = &WorldScreen().m_dialog; }

    // The world screen's share of a logic tick: the area's creatures, and the conversation; then the frame.
    bool TickUntil(auto condition, int ticks = 300) {
        while (!condition() && ticks-- > 0) {
            m_area->AIUpdate();
            if (CGameDialogSprite* dialog = WorldScreen().m_pDialog; dialog && Game().m_gameSave.InDialog())
                dialog->AsynchronousUpdate();
            m_game.Step();
        }
        return condition();
    }

    S* m_member = nullptr;
    S* m_villager = nullptr;
};

TEST_F(Recruiting, AVillagerTalkedToJoinsThePartyFromTheReplyTheMemberPicks) {
    CAIAction talk(A::PLAYERDIALOG);
    talk.m_target = CAIObjectType::WithInstance(m_villager->GetId());
    m_member->SetCurrAction(talk);
    ASSERT_TRUE(TickUntil([] { return Game().m_gameSave.InDialog(); })) << "the member talks";
    CGameDialogSprite& dialog = *WorldScreen().m_pDialog;
    ASSERT_EQ(dialog.m_speakerId, m_villager->GetId());
    ASSERT_EQ(dialog.GetReplyNumbered(1), 1) << "the hidden answer is not offered";

    const uint32_t gold = Game().m_party.gold;
    dialog.SetResponseMarker(1);
    ASSERT_TRUE(TickUntil([&] { return Game().IsPartyMember(m_villager->GetId()); }));
    EXPECT_FALSE(Game().m_gameSave.InDialog());
    EXPECT_EQ(m_villager->GetAIType().m_nEA, CAIObjectType::EA_PC);
    EXPECT_EQ(Game().m_party.gold, gold + 30);
    EXPECT_EQ(m_villager->m_talk.m_dialog, CResRef("MULTIG"));
}

}  // namespace
