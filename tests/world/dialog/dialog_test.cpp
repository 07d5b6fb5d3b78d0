#include <functional>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "net/messages/message_handler.h"
#include "res/tlk_table.h"
#include "screens/ingame/store_screen.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "support/damage.h"
#include "support/engine_mode.h"
#include "support/game/session.h"
#include "support/game/test_objects.h"
#include "support/game/test_rules.h"
#include "support/loopback.h"
#include "world/dialog/dialog_sprite.h"
#include "world/objects/door.h"
#include "world/objects/script_holders.h"
#include "world/objects/trigger_region.h"
#include "world/rules/game_options.h"
#include "world/rules/journal.h"
#include "world/script/action_ids.h"
#include "writers/dialog_writer.h"
#include "writers/sound_writers.h"
#include "writers/talk_table_writer.h"

namespace {

using Reply = DialogReplySpec;
using State = DialogStateSpec;
constexpr uint32_t END = 0x008;
constexpr uint32_t FIRST_PASS = 0x020;

// A villager who asks a favour. The first reply is hidden, the second takes the job, the third says no.
const std::vector<State> VILLAGER = {
    {.text = 1,
     .condition = "True()",
     .replies = {{.text = 10, .condition = "!True()"},
                 {.text = 11,
                  .actions = "SetGlobal(\"MET\",\"GLOBAL\",1)",
                  .journal = 20,
                  .nextFile = "VILLAGER",
                  .nextState = 1},
                 {.flags = END, .text = 12}}},
    {.text = 2, .replies = {{.flags = END}}},
};

class Dialog : public ObjectsTest {
protected:
    void SetUp() override {
        m_game.AddResource("trigger.ids", "IDS V1.0\n16419 True()\n");
        m_game.AddResource("action.ids",
                           "IDS V1.0\n30 SetGlobal(S:Name*,S:Area*,I:Value*)\n86 SetInterrupt(I:State*)\n");
        m_game.AddResource("villager.dlg", WriteDialog(VILLAGER));
        m_game.AddResource("order.dlg", WriteDialog({{.text = 0, .condition = "True()", .conditionIndex = 5},
                                                     {.text = 1, .condition = ""},
                                                     {.text = 2, .condition = "True()", .conditionIndex = 2},
                                                     {.text = 3, .condition = "True()", .conditionIndex = 5}}));
        m_game.AddResource(
            "listed.dlg",
            WriteDialog({{.text = 1,
                          .condition = "True()",
                          .replies = {{.flags = FIRST_PASS, .text = 30}, {.text = 31}, {.text = 32}}},
                         {.text = 2, .replies = {{.text = 33}, {.nextState = 0}}},
                         {.text = 3, .replies = {{.text = 34, .condition = "!True()"}}},
                         {.text = 4, .replies = {{.flags = FIRST_PASS | END}}},
                         {.text = 5, .replies = {{.flags = FIRST_PASS | END}, {.flags = FIRST_PASS, .text = 35}}}}));
        m_game.AddResource("rumor.dlg",
                           WriteDialog({{.text = 100, .condition = "True()"},
                                        {.text = 101, .condition = "!True()"},
                                        {.text = 102, .condition = "True()"},
                                        {.text = 103, .condition = "True()", .replies = {{.journal = 203}}}}));
        m_game.AddResource("pausing.dlg", WriteDialog({{.text = 1, .condition = "True()"}}, 0x4));
        // The villager sends the member on to the smith, or to somebody who is not there.
        m_game.AddResource("jump.dlg", WriteDialog({{.text = 1,
                                                     .condition = "True()",
                                                     .replies = {{.text = 2, .nextFile = "SMITH", .nextState = 1},
                                                                 {.text = 3, .nextFile = "NOBODY"}}}}));
        m_game.AddResource(
            "smith.dlg", WriteDialog({{.text = 40, .condition = "True()"}, {.text = 41, .replies = {{.flags = END}}}}));
        ObjectsTest::SetUp();
        m_member = &PlaceMember(0, {100, 100});
        m_speaker = &PlaceCreature(CAIObjectType::EA_NEUTRAL, {140, 100});
        m_speaker->m_talk.m_dialog = "VILLAGER";
        WorldScreen().m_conversation.m_bInControlOfDialog = true;
    }
    void TearDown() override { WorldScreen().m_pDialog = &WorldScreen().m_dialog; }

    CGameDialogSprite& Holder() { return m_speaker->m_talk.m_dialogHolder; }
    // Loaded and current, as the world screen leaves it, with its opening state entered.
    CGameDialogSprite& Open(const CResRef& name) {
        CGameDialogSprite& holder = Holder();
        holder.Load(name, m_member->GetId(), m_speaker->GetId(), false);
        WorldScreen().m_pDialog = &holder;
        EXPECT_TRUE(holder.StartDialog(m_speaker));
        Messages().AsynchronousUpdate();
        return holder;
    }
    static std::vector<uint8_t> Numbers(const CGameDialogEntry& state) {
        std::vector<uint8_t> numbers;
        for (const auto& reply : state.m_replies) numbers.push_back(reply->m_bButtonReply ? 0 : reply->m_replyNumber);
        return numbers;
    }
    static bool InJournal(uint32_t strref) {
        for (int32_t chapter = 0; chapter < CGameJournal::NUM_CHAPTERS; ++chapter) {
            for (const CGameJournalEntry& entry : Game().GetJournal().GetChapter(chapter))
                if (entry.strref == strref) return true;
        }
        return false;
    }
    std::vector<int16_t> Queued() const {
        std::vector<int16_t> ids;
        for (const CAIAction& action : m_speaker->m_queuedActions) ids.push_back(action.m_nActionID);
        return ids;
    }

    CGameSprite* m_member = nullptr;
    CGameSprite* m_speaker = nullptr;
};

TEST_F(Dialog, StatesAreTriedByTheirConditionsPlaceAndThoseWithoutComeLast) {
    CGameDialogSprite& holder = Holder();
    holder.Load("ORDER", m_member->GetId(), m_speaker->GetId(), false);
    ASSERT_EQ(holder.m_file, CResRef("ORDER"));
    std::vector<uint32_t> order;
    for (const CGameDialogEntry* state : holder.m_startOrder) order.push_back(state->m_stateIndex);
    EXPECT_EQ(order, (std::vector<uint32_t>{2, 0, 3, 1}));
    // The one with the smaller place opens the conversation, though both hold.
    WorldScreen().m_pDialog = &holder;
    ASSERT_TRUE(holder.StartDialog(m_speaker));
    Messages().AsynchronousUpdate();
    EXPECT_EQ(holder.m_currentState, 2u);
    EXPECT_TRUE(holder.m_bInDialog);
}

TEST_F(Dialog, HeaderFlagsAndBareFiles) {
    EXPECT_EQ(CGameDialogSprite::GetFlagsFromFile("PAUSING"), 0x4u);
    EXPECT_EQ(CGameDialogSprite::GetFlagsFromFile("MISSING"), 0u);
    EXPECT_EQ(CGameDialogSprite::GetFlagsFromFile("VILLAGER"), 0u);
    // States that begin at 48 leave no room for the flags.
    CGameDialogSprite holder;
    const Bytes noFlags = WriteDialog({{.text = 1, .condition = "True()"}}, 0x7, false);
    ASSERT_TRUE(holder.Unmarshal(noFlags, m_member->GetId(), m_speaker->GetId(), "NOFLAGS", true));
    EXPECT_EQ(holder.m_dialogFlags, 0u);
    // Where an empty table would lie does not matter.
    Bytes emptyTables = WriteDialog({{.text = 1, .condition = "True()"}});
    for (const size_t offset : {20u, 32u, 40u}) std::ranges::fill_n(emptyTables.begin() + offset, 4, 0xF0);
    ASSERT_TRUE(holder.Unmarshal(emptyTables, m_member->GetId(), m_speaker->GetId(), "EMPTY", true));
    EXPECT_EQ(holder.m_states.size(), 1u);
    const Bytes bare = WriteDialog({}, 0x1);
    ASSERT_EQ(bare.size(), CGameDialogSprite::HEADER_SIZE);
    ASSERT_TRUE(holder.Unmarshal(bare, m_member->GetId(), m_speaker->GetId(), "BARE", true));
    EXPECT_EQ(holder.m_file, CResRef("BARE"));
    EXPECT_TRUE(holder.m_states.empty());
}

TEST_F(Dialog, CampaignRepliesRunTheirActionsAtOnceUnlessTheyEnd) {
    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    CGameDialogSprite holder;
    const Bytes bytes = WriteDialog({{.text = 1, .replies = {{.text = 2}, {.flags = END, .text = 3}}}});
    ASSERT_TRUE(holder.Unmarshal(bytes, m_member->GetId(), m_speaker->GetId(), "OVK", true));
    EXPECT_EQ(holder.m_states[0]->m_replies[0]->m_flags, 0x201u);
    EXPECT_EQ(holder.m_states[0]->m_replies[1]->m_flags, 0x9u);
}

// A name is kept only with the model that was built, so that the next Load tries again.
TEST_F(Dialog, ALoadForAnAnswererWhoIsGoneIsTriedAgain) {
    CGameDialogSprite& holder = Holder();
    holder.Load("VILLAGER", 123456, m_speaker->GetId(), false);
    EXPECT_FALSE(holder.m_file.IsValid());
    EXPECT_TRUE(holder.m_states.empty());
    holder.Load("VILLAGER", m_member->GetId(), m_speaker->GetId(), false);
    EXPECT_EQ(holder.m_file, CResRef("VILLAGER"));
    EXPECT_EQ(holder.m_states.size(), 2u);
}

TEST_F(Dialog, BrokenFilesAreRefusedWhole) {
    Bytes outside = WriteDialog(VILLAGER);
    outside[CGameDialogSprite::HEADER_SIZE + 4] = 0x40;  // the first state's first reply, far past the table
    const Bytes wrongVersion = [] {
        Bytes bytes = WriteDialog(VILLAGER);
        bytes[6] = '2';
        return bytes;
    }();
    for (const Bytes& bytes : {outside, wrongVersion}) {
        dimmServiceFromMemory("BROKEN", RES_DLG, bytes);
        CGameDialogSprite holder;
        holder.Load("BROKEN", m_member->GetId(), m_speaker->GetId(), false);
        EXPECT_FALSE(holder.m_file.IsValid());
        EXPECT_TRUE(holder.m_states.empty());
        EXPECT_EQ(holder.m_dialogFlags, 0u);
    }
    const int32_t answerer = m_member->GetId();
    const int32_t speaker = m_speaker->GetId();
    ExpectSurvivesDamage(WriteDialog(VILLAGER),
                         [&](ByteSpan bytes) {
                             CGameDialogSprite holder;
                             const bool loaded = holder.Unmarshal(bytes, answerer, speaker, "DAMAGED", false);
                             for (const auto& state : holder.m_states)
                                 for (const auto& reply : state->m_replies) reply->Hold(m_speaker);
                             return loaded;
                         },
                         {.rounds = 60});
}

TEST_F(Dialog, ARepliesHiddenByItsConditionIsNotCountedAndTheRestAreNumbered) {
    CGameDialogSprite& holder = Open("VILLAGER");
    ASSERT_TRUE(holder.m_bInDialog);
    EXPECT_EQ(Numbers(*holder.m_states[0]), (std::vector<uint8_t>{0xFF, 1, 2}));
    EXPECT_EQ(holder.GetReplyNumbered(1), 1);
    EXPECT_EQ(holder.GetReplyNumbered(3), -1);
}

TEST_F(Dialog, AReplyIsListedOnceAndAContinueReplyHidesTheList) {
    CGameDialogSprite& holder = Open("LISTED");
    // The first pass numbers apart, and the list proper does not take that reply again.
    EXPECT_EQ(Numbers(*holder.m_states[0]), (std::vector<uint8_t>{1, 1, 2}));

    CScreenWorld& world = WorldScreen();
    ASSERT_TRUE(holder.EnterDialog(1, m_speaker, false, false, false));
    EXPECT_EQ(Numbers(*holder.m_states[1]), (std::vector<uint8_t>{0xFF, 0}));
    EXPECT_EQ(world.m_conversation.m_nDialogResponse, 1);
    // The button picks the continue reply that the state shows.
    world.StepDialog();
    EXPECT_EQ(holder.m_responseMarker, 1);

    ASSERT_TRUE(holder.EnterDialog(2, m_speaker, false, false, false));
    EXPECT_EQ(world.m_conversation.m_nDialogResponse, CGameDialogEntry::MARKER_NO_REPLY);
    // A first-pass reply without a text has no number to be listed under: it is the end button.
    ASSERT_TRUE(holder.EnterDialog(3, m_speaker, false, false, false));
    EXPECT_EQ(world.m_conversation.m_nDialogResponse, 0);
    EXPECT_EQ(Numbers(*holder.m_states[3]), (std::vector<uint8_t>{0}));
    // It still counts in the first pass, so the text after it is the second there.
    ASSERT_TRUE(holder.EnterDialog(4, m_speaker, false, false, false));
    EXPECT_EQ(Numbers(*holder.m_states[4]), (std::vector<uint8_t>{0, 2}));
    EXPECT_FALSE(holder.EnterDialog(5, m_speaker, false, false, false)) << "there is no such state";
}

// The player may pick only what is offered: a hidden reply, one out of range, or -2 beside valid replies is ignored.
TEST_F(Dialog, OnlyAnOfferedReplyCanBePicked) {
    CGameDialogSprite& holder = Open("VILLAGER");
    const std::pair<int32_t, int32_t> cases[] = {{0, -1}, {3, -1}, {-7, -1}, {-2, -1}, {1 << 20, -1}, {2, 2}, {1, 1}};
    for (const auto& [pick, marker] : cases) {
        holder.m_responseMarker = -1;
        holder.SetResponseMarker(pick);
        EXPECT_EQ(holder.m_responseMarker, marker) << pick;
    }
    ASSERT_TRUE(holder.EnterDialog(1, m_speaker, false, false, false));
    holder.SetResponseMarker(-2);
    EXPECT_EQ(holder.m_responseMarker, -1) << "the state has its end button";
}

// The developer's table of picks goes through the same check: -1 and 1 name nothing that is on offer, 2 does.
TEST_F(Dialog, TheDevelopersPicksAreOnlyThoseOnOffer) {
    Options().m_bDeveloperMode = true;
    CGameDialogSprite& holder = Open("VILLAGER");
    LuaRun("debugResponseTable = {-1, 1, 2}; debugResponseIndex = 1");
    for (int frame = 0; frame < 2; ++frame) {
        holder.AsynchronousUpdate();
        EXPECT_FALSE(holder.m_states[0]->m_bReplyPicked) << frame;
    }
    holder.AsynchronousUpdate();
    Options().m_bDeveloperMode = false;
    EXPECT_TRUE(InJournal(20));
    EXPECT_EQ(LuaGetGlobal<int>("debugResponseIndex"), 4);
}

TEST_F(Dialog, APickedReplyQueuesItsGuardedActionsWritesTheJournalAndLeadsOn) {
    CGameDialogSprite& holder = Open("VILLAGER");
    m_speaker->m_queuedActions.clear();
    holder.SetResponseMarker(1);
    holder.AsynchronousUpdate();
    EXPECT_TRUE(InJournal(20));
    Messages().AsynchronousUpdate();
    const std::vector<int16_t> guarded = {CAIAction::SETINTERRUPT, CAIAction::SETGLOBAL, CAIAction::SETINTERRUPT};
    EXPECT_EQ(Queued(), guarded);
    EXPECT_EQ(holder.m_currentState, 1u);
    EXPECT_TRUE(holder.m_bInDialog);

    // Nothing more is carried out until the next pick.
    holder.AsynchronousUpdate();
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Queued(), guarded);

    // Picked a second time, the reply keeps the guards it has.
    ASSERT_TRUE(holder.EnterDialog(0, m_speaker, false, false, false));
    holder.SetResponseMarker(1);
    holder.AsynchronousUpdate();
    EXPECT_EQ(holder.m_states[0]->m_replies[1]->m_response.m_actionList.size(), 3u);

    // The end button ends it, and lets everybody go.
    Messages().AsynchronousUpdate();
    holder.SetResponseMarker(0);
    holder.AsynchronousUpdate();
    EXPECT_FALSE(holder.m_bInDialog);
    EXPECT_TRUE(holder.m_participants.empty());
}

TEST_F(Dialog, AReplyRunsOnceAndTheConversationEndsWhenTheAnswererIsGone) {
    CGameDialogSprite& holder = Open("VILLAGER");
    m_speaker->m_queuedActions.clear();
    holder.SetResponseMarker(1);
    Game().GetObjectArray().Delete(m_member->GetId());
    holder.AsynchronousUpdate();
    EXPECT_FALSE(holder.m_bInDialog);
    EXPECT_EQ(holder.m_responseMarker, -1);
    holder.AsynchronousUpdate();
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Queued().size(), 3u) << "the actions were given once";
}

// A reply that leads into another's dialogue goes on with that one speaking, in the state the reply names.
TEST_F(Dialog, AReplyIntoAnothersDialogueHandsTheConversationToIt) {
    CGameSprite& smith = PlaceCreature(CAIObjectType::EA_NEUTRAL, {180, 100});
    smith.m_talk.m_dialog = "SMITH";
    CGameDialogSprite& villager = Open("JUMP");
    ASSERT_TRUE(villager.m_bInDialog);
    villager.SetResponseMarker(0);
    villager.AsynchronousUpdate();
    Messages().AsynchronousUpdate();

    const CScreenWorld& world = WorldScreen();
    CGameDialogSprite& smiths = smith.m_talk.m_dialogHolder;
    ASSERT_EQ(world.m_pDialog, &smiths);
    EXPECT_FALSE(villager.m_bInDialog);
    EXPECT_EQ(smiths.m_file, CResRef("SMITH"));
    EXPECT_TRUE(smiths.m_bInDialog);
    EXPECT_EQ(smiths.m_currentState, 1u);
    EXPECT_EQ(smiths.m_speakerId, smith.GetId());
    EXPECT_EQ(smiths.m_answererId, m_member->GetId());
    EXPECT_TRUE(std::ranges::count(world.m_conversation.m_lTalkers, m_speaker->GetId()) > 0) << "the villager spoke";
}

// A door that holds the dialogue speaks through the first member, and the view goes to the door.
TEST_F(Dialog, AReplyIntoADoorsDialogueIsSpokenByTheFirstMember) {
    SAreaFileDoorWrapper stored;
    stored.record.dialog = "SMITH";
    CGameDoor& door = *Game().GetObjectArray().Add(std::make_unique<CGameDoor>(stored));
    door.CGameObject::AddToArea(m_area, {200, 120}, 0, CGameObject::LIST_FRONT);
    m_area->SortLists();
    CGameDialogSprite& villager = Open("JUMP");
    villager.SetResponseMarker(0);
    villager.AsynchronousUpdate();
    EXPECT_TRUE(villager.m_bItemDialog);
    EXPECT_EQ(villager.m_itemPosition, door.GetPos());
    Messages().AsynchronousUpdate();

    const CScreenWorld& world = WorldScreen();
    ASSERT_EQ(world.m_pDialog, &world.m_dialog) << "nobody's own dialogue";
    EXPECT_EQ(world.m_dialog.m_file, CResRef("SMITH"));
    EXPECT_TRUE(world.m_dialog.m_bInDialog);
    EXPECT_EQ(world.m_dialog.m_currentState, 1u);
    EXPECT_EQ(world.m_dialog.m_speakerId, m_member->GetId());
}

TEST_F(Dialog, AReplyIntoADialogueThatNobodyHoldsEndsTheConversation) {
    CGameDialogSprite& villager = Open("JUMP");
    villager.SetResponseMarker(1);
    villager.AsynchronousUpdate();
    Messages().AsynchronousUpdate();
    EXPECT_FALSE(villager.m_bInDialog);
    EXPECT_EQ(WorldScreen().m_pDialog, &villager);
    EXPECT_TRUE(villager.m_participants.empty());
}

// In engine mode 3 a reply that goes on runs its actions at once as far as they are instant, and queues the rest; the
// protagonist's are the game's own to run, which brackets what it is given.
TEST_F(Dialog, CampaignRepliesRunTheInstantActionsAndQueueTheRest) {
    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    constexpr uint32_t PROTAGONIST_MARK = 0x08 | 0x10 | 0x40;
    using A = CAIAction;
    for (const bool protagonist : {false, true}) {
        CGameDialogSprite& holder = Holder();
        holder.ClearMarshal();
        holder.Load("VILLAGER", m_member->GetId(), m_speaker->GetId(), false);
        CGameDialogReply& reply = *holder.m_states[0]->m_replies[1];
        ASSERT_TRUE(reply.HasFlag(CGameDialogReply::FLAG_INSTANT));
        if (protagonist) m_speaker->m_baseStats.m_flags |= PROTAGONIST_MARK;
        CGameAIBase& runner = protagonist ? static_cast<CGameAIBase&>(*Game().GetGameAI()) : *m_speaker;
        m_speaker->m_queuedActions.clear();
        m_speaker->m_baseStats.m_flags &= ~CCreatureFileHeader::FLAG_NO_INTERRUPT;
        runner.m_bNoInterrupt = false;

        reply.Pick(m_speaker);
        const bool guarded = protagonist ? runner.m_bNoInterrupt
                                         : (m_speaker->m_baseStats.m_flags & CCreatureFileHeader::FLAG_NO_INTERRUPT);
        EXPECT_TRUE(guarded) << "the guard in front ran at once";
        Messages().AsynchronousUpdate();
        std::vector<int16_t> queued;
        for (const CAIAction& action : runner.m_queuedActions) queued.push_back(action.m_nActionID);
        const std::vector<int16_t> rest =
            protagonist ? std::vector<int16_t>{A::SETINTERRUPT, A::SETGLOBAL, A::SETINTERRUPT, A::SETINTERRUPT}
                        : std::vector<int16_t>{A::SETGLOBAL, A::SETINTERRUPT};
        EXPECT_EQ(queued, rest) << protagonist;
        if (protagonist) {
            EXPECT_TRUE(m_speaker->m_queuedActions.empty());
        }
    }
    m_speaker->m_baseStats.m_flags &= ~PROTAGONIST_MARK;
}

TEST_F(Dialog, NoStateHoldsAndNothingIsSent) {
    CGameDialogSprite& holder = Holder();
    dimmServiceFromMemory("SILENT", RES_DLG, WriteDialog({{.text = 1, .condition = "!True()"}, {.text = 2}}));
    holder.Load("SILENT", m_member->GetId(), m_speaker->GetId(), false);
    ASSERT_EQ(holder.m_states.size(), 2u);
    ASSERT_FALSE(holder.m_participants.empty());
    Messages().AsynchronousUpdate();
    EXPECT_FALSE(holder.StartDialog(m_speaker));
    EXPECT_TRUE(holder.m_participants.empty());
    EXPECT_FALSE(holder.m_bSoundPlayed);
}

TEST_F(Dialog, TheTextFormCompilesIntoTheFile) {
    constexpr std::string_view TEXT = "// the well\n"
                                      "flags: 4\n"
                                      "state: greet\n"
                                      "if: True()\n"
                                      "say: 1\n"
                                      "reply: 10\n"
                                      "  if: !True()\n"
                                      "reply: 11\n"
                                      "  do: SetGlobal(\"MET\",\"GLOBAL\",1)\n"
                                      "  journal: 20 2\n"
                                      "  goto: job\n"
                                      "reply: 12\n"
                                      "  goto: OTHER 3\n"
                                      "state: job\n"
                                      "say: 2\n"
                                      "reply:\n"
                                      "  end\n";
    CString errors;
    const std::optional<Bytes> bytes = CompileDialogText("WELL", TEXT, errors);
    ASSERT_TRUE(bytes) << errors.c_str();
    CGameDialogSprite holder;
    ASSERT_TRUE(holder.Unmarshal(*bytes, m_member->GetId(), m_speaker->GetId(), "WELL", true));
    EXPECT_EQ(holder.m_dialogFlags, 4u);
    ASSERT_EQ(holder.m_states.size(), 2u);
    const auto& replies = holder.m_states[0]->m_replies;
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0]->m_flags, 0x3u);
    EXPECT_EQ(replies[1]->m_flags, 0x115u);
    EXPECT_EQ(replies[1]->m_journalRef, 20u);
    EXPECT_EQ(replies[1]->GetJournalType(), 2);
    EXPECT_EQ(replies[1]->m_nextFile, CResRef("WELL"));
    EXPECT_EQ(replies[1]->m_nextState, 1u);
    EXPECT_EQ(replies[2]->m_nextFile, CResRef("OTHER"));
    EXPECT_EQ(replies[2]->m_nextState, 3u);
    EXPECT_EQ(holder.m_states[1]->m_replies[0]->m_flags, 0x8u);
    EXPECT_EQ(holder.m_states[1]->m_triggerIndex, CGameDialogEntry::NO_CONDITION);

    const std::pair<const char*, const char*> mistakes[] = {
        {"say: 1\n", "line 1: everything but the flags belongs to a state\n"},
        {"state: a\nsay: x\n", "line 2: a state says a string reference\n"},
        {"state: a\ndo: Wait(1)\n", "line 2: this belongs to a reply\n"},
        {"state: a\nreply: 1\ngoto: b\n", "no state is named b\n"},
        {"state: a\nreply: 1\njournal: 5 3\n", "line 3: the journal's types are 1, 2 and 4\n"},
    };
    for (const auto& [text, expected] : mistakes) {
        errors = CString();
        EXPECT_FALSE(CompileDialogText("BAD", text, errors)) << text;
        EXPECT_EQ(errors, expected) << text;
    }
}

TEST_F(Dialog, RumoursWalkTheStatesThatHoldFromTheIndexOn) {
    CGameDialogSprite rumours;
    int32_t index = 5;
    STR_RES text;
    ASSERT_TRUE(rumours.FetchRumor("RUMOR", m_speaker, index, text));
    EXPECT_EQ(index, 3) << "5 mod 3 is the third, and the next is after it";
    EXPECT_TRUE(InJournal(203));
    index = -1;
    ASSERT_TRUE(rumours.FetchRumor("RUMOR", m_speaker, index, text));
    EXPECT_GE(index, 1);
    EXPECT_LE(index, 3);
    EXPECT_FALSE(rumours.FetchRumor("MISSING", m_speaker, index, text));
}

// ---- Heard

// Opened before the game, so that its mixer plays into it.
struct Speakers {
    LoopbackDevice m_speakers;
};

class DialogVoice : private Speakers, public Dialog {
protected:
    void SetUp() override {
        m_game.AddFile("lang/en_US/dialog.tlk", WriteTalkTable({{"-"}, {"Well met.", "HELLO"}}));
        for (const char* sound : {"HELLO", "SHOUT"})
            m_game.AddResource(CString(sound) + ".wav", WriteWav(Tone(440, 500)));
        Dialog::SetUp();
        m_game.App().GetSoundMixer()->SetActiveArea(m_area->GetSoundAreaId());
    }
};

// The state's line is heard once: through the speaker's own voice when that is still saying something, which it cuts
// off, and apart from it otherwise.
TEST_F(DialogVoice, AStatesLineCutsWhatTheSpeakerIsSaying) {
    CSound& voice = m_speaker->m_voice.m_voiceSound;
    CGameDialogSprite& holder = Open("VILLAGER");
    EXPECT_FALSE(voice.GetResRef().IsValid()) << "the voice was silent";

    voice.SetResRef("SHOUT");
    voice.Play();
    ASSERT_TRUE(voice.IsSoundPlaying());
    ASSERT_TRUE(holder.EnterDialog(0, m_speaker, false, false, false));
    EXPECT_EQ(voice.GetResRef(), CResRef("HELLO"));
}

// ---- On the world screen

struct Started {
    bool result;
    uint32_t mode;
    bool clockRuns;
    bool panel;

    bool operator==(const Started&) const = default;
};

Started StartWithVillager(CGameSprite& member, CGameSprite& target, bool playerInitiated = true,
                          const char* dialog = "") {
    CScreenWorld& world = WorldScreen();
    const bool result = world.StartDialog(&member, &target, playerInitiated, false, dialog, 0, 0, {-1, -1}, {}, {});
    Messages().AsynchronousUpdate();
    return {result, Game().m_gameSave.m_mode, Game().m_worldTime.m_bActive, world.m_panels.m_bDialogShown};
}

TEST_F(Dialog, AConversationTakesTheInputAndTheClockUntilItEnds) {
    CScreenWorld& world = WorldScreen();
    EXPECT_EQ(StartWithVillager(*m_member, *m_speaker), (Started{true, CGameSave::MODE_DIALOG_ANSWERING, false, true}));
    EXPECT_EQ(world.m_pDialog, &Holder());
    EXPECT_EQ(Holder().m_answererId, m_member->GetId());
    EXPECT_TRUE(Holder().m_bInDialog);
    world.EndDialog(false, false);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Game().m_gameSave.m_mode, CGameSave::MODE_NORMAL);
    EXPECT_TRUE(Game().m_worldTime.m_bActive);
    EXPECT_FALSE(world.m_panels.m_bDialogShown);
    EXPECT_FALSE(Holder().m_bInDialog);

    // One that lets the world run on leaves the clock alone.
    EXPECT_EQ(StartWithVillager(*m_member, *m_speaker, true, "PAUSING"),
              (Started{true, CGameSave::MODE_DIALOG_ANSWERING, true, true}));
    EXPECT_TRUE(world.m_conversation.m_bDialogPausing);
    EXPECT_EQ(world.m_pDialog, &world.m_dialog) << "a dialogue of nobody's own";
    world.EndDialog(false, false);
    Messages().AsynchronousUpdate();
}

// The time tokens follow the hour of the day, the next day as this one; a woman's "his" and "him" are one word.
TEST_F(Dialog, TheTokensTellTheTimeOfDayAndTheSpeakersSex) {
    const std::pair<uint32_t, const char*> texts[] = {{560, "day"},       {712, "night"},   {699, "morning"},
                                                      {519, "afternoon"}, {581, "evening"}, {619, "her"},
                                                      {620, "him"},       {621, "his"}};
    for (const auto& [n, text] : texts) TalkTable().m_override.Add(EngineString(n), {text});
    const auto token = [](const char* name) { return TalkTable().m_tokens[name]; };

    struct Case {
        uint32_t time;
        const char* dayNight;
        const char* dayNightAll;
    };
    const Case cases[] = {{0, "night", "night"},     {26999, "night", "night"},         {27000, "day", "morning"},
                          {53999, "day", "morning"}, {54000, "day", "afternoon"},       {81000, "day", "evening"},
                          {94499, "day", "evening"}, {94500, "night", "evening"},       {98999, "night", "evening"},
                          {99000, "night", "night"}, {108000 + 27000, "day", "morning"}};
    for (const Case& c : cases) {
        Game().m_worldTime.m_gameTime = c.time;
        WorldScreen().SetDialogTokens(m_speaker);
        EXPECT_EQ(token("DAYNIGHT"), c.dayNight) << c.time;
        EXPECT_EQ(token("DAYNIGHTALL"), c.dayNightAll) << c.time;
    }

    EXPECT_EQ(token("HISHER"), "his");
    EXPECT_EQ(token("HIMHER"), "him");
    CAIObjectType woman = m_speaker->GetAIType();
    woman.m_nGender = CAIObjectType::SEX_FEMALE;
    m_speaker->SetAIType(woman);
    WorldScreen().SetDialogTokens(m_speaker);
    EXPECT_EQ(token("HISHER"), "her");
    EXPECT_EQ(token("HIMHER"), "her");
}

// The token table's rows about the partner set their tokens to the cells' own words, the same as the gabber action.
TEST_F(Dialog, TheTokenTableGivesTheSpeakersRowsTheirCellsWords) {
    SetRuleTable(CRuleTables::TOKEN_TEXT,
                 FormatString(R"(TOKEN PRO STAT VALUE EQUALITY TRUE FALSE
                                                          A STRONG 0 %d 17 1 mighty puny
                                                          B EXACT 0 %d 17 0 17 other
                                                          C HERO 1 %d 0 1 yes no)",
                              CDerivedStats::OFFSET_STR, CDerivedStats::OFFSET_STR, CDerivedStats::OFFSET_STR)
                     .View());
    TalkTable().m_override.Add(17, {"a string reference"});
    const auto token = [](const char* name) { return TalkTable().m_tokens[name]; };
    TalkTable().m_tokens["HERO"] = "kept";

    const std::tuple<int32_t, const char*, const char*> cases[] = {{18, "mighty", "other"}, {17, "puny", "17"}};
    for (const auto& [strength, strong, exact] : cases) {
        m_speaker->m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_STR, strength);
        WorldScreen().SetDialogTokens(m_speaker);
        EXPECT_EQ(token("STRONG"), strong) << strength;
        EXPECT_EQ(token("EXACT"), exact) << strength;
        EXPECT_EQ(token("HERO"), "kept") << "a row about the protagonist";
    }
}

// Only the machine that leads a conversation ends it, unless told to; any machine counts down after one.
TEST_F(Dialog, AMachineThatDoesNotLeadEndsTheConversationOnlyWhenTold) {
    CScreenWorld& world = WorldScreen();
    ASSERT_TRUE(StartWithVillager(*m_member, *m_speaker).result);
    world.m_conversation.m_bInControlOfDialog = false;
    world.m_conversation.m_nAfterDialogTicks = 0;
    world.EndDialog(false, false);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(world.m_conversation.m_nAfterDialogTicks, 50);
    EXPECT_EQ(Game().m_gameSave.m_mode, CGameSave::MODE_DIALOG_ANSWERING);
    EXPECT_TRUE(world.m_panels.m_bDialogShown);

    world.EndDialog(true, false);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Game().m_gameSave.m_mode, CGameSave::MODE_NORMAL);
    EXPECT_TRUE(Game().m_worldTime.m_bActive);
    EXPECT_FALSE(world.m_panels.m_bDialogShown);
}

// With "Confirm Dialog" off, continuing while a shown line waits for its confirmation only says that the player
// went on; once the line is confirmed, the reply that the player chose is picked.
TEST_F(Dialog, ContinuingBeforeTheLineIsConfirmedPicksNothing) {
    CScreenWorld& world = WorldScreen();
    CGameDialogSprite& holder = Open("VILLAGER");
    Options().m_bConfirmDialog = false;
    world.OnDialogReplyClick(2);
    holder.m_responseMarker = -1;
    world.m_conversation.m_bDialogResponseConfirm = true;
    world.m_conversation.m_bDialogContinue = false;
    world.StepDialog();
    EXPECT_TRUE(world.m_conversation.m_bDialogContinue);
    EXPECT_EQ(holder.m_responseMarker, -1);

    world.m_conversation.m_bDialogResponseConfirm = false;
    world.StepDialog();
    EXPECT_EQ(holder.m_responseMarker, 2);
}

// A door or a region has no holder of its own: the first member answers itself over the screen's, which is told how.
TEST_F(Dialog, ADoorOrARegionThatTalksOpensItsDialogueWithTheFirstMember) {
    constexpr uint32_t DOOR_NAME = 78;
    const CPoint at = m_member->GetPos();
    SAreaFileDoorWrapper door;
    door.record.dialog = "SMITH";
    door.record.speakerName = DOOR_NAME;
    TalkTable().m_override.Add(DOOR_NAME, {"the Gate"});
    door.record.usePoints = {CAreaPoint::From(at), CAreaPoint::From(at)};
    STriggerObjectWrapper region = {{}, {at, at + CPoint{32, 0}, at + CPoint{32, 24}, at + CPoint{0, 24}}};
    region.record.type = CAreaFileTriggerObject::INFO;
    region.record.bounds = {CAreaPoint::From(at), CAreaPoint::From(at + CPoint{32, 24})};
    region.record.dialog = "SMITH";
    CGameDoor& doorObject = *Game().GetObjectArray().Add(std::make_unique<CGameDoor>(door));
    doorObject.CGameObject::AddToArea(m_area, at, 0, CGameObject::LIST_FRONT);
    CGameTrigger& regionObject = *CGameTrigger::Create(*m_area, region);
    m_area->SortLists();
    const auto doorTalks = [&](CGameSprite* member) { return doorObject.Dialogue(member); };
    const auto regionTalks = [&](CGameSprite* member) { return regionObject.Dialogue(member); };

    struct Case {
        std::function<int16_t(CGameSprite*)> talk;
        int32_t holderMode;  // the region has no name to speak under
        int32_t loadValue;
        CPoint point;
        const char* name;  // shown in the place of the member's
    };
    const Case cases[] = {{doorTalks, 0, 1, {-1, -1}, "the Gate"}, {regionTalks, 1, 0, regionObject.GetPos(), ""}};
    const CScreenWorld& world = WorldScreen();
    for (const Case& c : cases) {
        EXPECT_EQ(c.talk(m_member), CGameAIBase::ACTION_DONE);
        Messages().AsynchronousUpdate();
        ASSERT_EQ(world.m_pDialog, &world.m_dialog);
        const CGameDialogSprite& dialog = world.m_dialog;
        EXPECT_EQ(dialog.m_file, CResRef("SMITH"));
        EXPECT_TRUE(dialog.m_bInDialog);
        EXPECT_EQ(dialog.m_speakerId, m_member->GetId());
        EXPECT_EQ(dialog.m_answererId, m_member->GetId());
        EXPECT_EQ(dialog.m_holderMode, c.holderMode);
        EXPECT_EQ(dialog.m_loadValue, c.loadValue);
        EXPECT_EQ(dialog.m_loadPoint, c.point);
        EXPECT_EQ(dialog.m_nameOverride, CString(c.name));
        WorldScreen().EndDialog(false, false);
        Messages().AsynchronousUpdate();
    }
    // Only the first member may speak to them.
    CGameSprite& second = PlaceMember(1, at);
    for (const Case& c : cases) EXPECT_EQ(c.talk(&second), CGameAIBase::ACTION_ERROR);
}

// Refused before anything changes: a hostile target that the player clicked, or a dialogue without a name.
TEST_F(Dialog, ARefusedConversationChangesNothing) {
    const Started untouched{false, CGameSave::MODE_NORMAL, true, false};
    CGameSprite& hostile = PlaceCreature(CAIObjectType::EA_ENEMY, {160, 100});
    hostile.m_talk.m_dialog = "VILLAGER";
    EXPECT_EQ(StartWithVillager(*m_member, hostile), untouched);
    CGameSprite& mute = PlaceCreature(CAIObjectType::EA_NEUTRAL, {160, 120});
    EXPECT_EQ(StartWithVillager(*m_member, mute), untouched);

    EXPECT_FALSE(WorldScreen().m_pause.m_bPaused);
    EXPECT_FALSE(Holder().m_bInDialog);

    // A banter, or a script, still reaches the hostile one.
    EXPECT_TRUE(StartWithVillager(*m_member, hostile, false).result);
    WorldScreen().EndDialog(false, false);
    Messages().AsynchronousUpdate();
}

// The store screen cannot show a conversation, so one asked for there is refused before the world is touched: no
// input mode, no stopped clock, nobody marked as talking and no lock held on the host.
TEST_F(Dialog, NoConversationStartsOverTheStoreScreen) {
    CTavoshMivrel& app = m_game.App();
    CScreenStore* store = app.AddScreen(Screen::Store, std::make_unique<CScreenStore>());
    app.GetActiveEngine()->SelectEngine(store);
    ASSERT_TRUE(app.IsActive(Screen::Store));
    PretendSession(0);

    EXPECT_EQ(StartWithVillager(*m_member, *m_speaker), (Started{false, CGameSave::MODE_NORMAL, true, false}));
    EXPECT_FALSE(WorldScreen().m_pause.m_bPaused);
    EXPECT_FALSE(Holder().m_bInDialog);
    EXPECT_FALSE(m_speaker->m_talk.inDialog);
    EXPECT_FALSE(m_member->m_talk.inDialog);
    EXPECT_FALSE(Game().m_session.dialogLocked);
    Network().m_bSessionOpen = false;
}

}  // namespace

namespace {

// Between two states, or after a state that does not exist, the answering mode with no conversation shown is ended by
// the holder's watch: at the seventh frame alone, at the seventy-seventh in a session; never over the history view.
TEST_F(Dialog, TheAnsweringModeWithoutAConversationEndsAfterItsPause) {
    CScreenWorld& world = WorldScreen();
    CGameDialogSprite& holder = Holder();
    holder.Load("VILLAGER", m_member->GetId(), m_speaker->GetId(), false);
    world.m_pDialog = &holder;
    ASSERT_FALSE(holder.m_bInDialog);
    const auto framesToEnd = [&] {
        Game().m_gameSave.SetInputMode(CGameSave::MODE_DIALOG_ANSWERING);
        holder.m_freezeCounter = CGameDialogSprite::DIALOG_FREEZE_PAUSE;
        holder.m_waitCounter = 0;
        for (int frame = 1; frame <= 100; ++frame) {
            holder.AsynchronousUpdate();
            if (Game().m_gameSave.m_mode != CGameSave::MODE_DIALOG_ANSWERING) return frame;
        }
        return 0;
    };
    EXPECT_EQ(framesToEnd(), 7);
    PretendSession(0);
    EXPECT_EQ(framesToEnd(), 77);
    Network().m_bSessionOpen = false;

    world.m_panels.m_bDialogHistoryShown = true;
    EXPECT_EQ(framesToEnd(), 0);
    world.m_panels.m_bDialogHistoryShown = false;
    Game().m_gameSave.SetInputMode(CGameSave::MODE_NORMAL);
    Messages().AsynchronousUpdate();
}

// An item that talks through a party member speaks under the name that the item dialogue table gives it; any other
// speaker under its own.
TEST_F(Dialog, AnItemSpeaksThroughAMemberUnderTheNameThatItsTableGives) {
    SetRuleTable(CRuleTables::ITEM_DIALOG, "NAME FILE\nSWORD 77 VILLAGER");
    TalkTable().m_override.Add(77, {"the Blade"});
    TalkTable().m_override.Add(1, {"Well met."});
    for (auto [creature, name] : {std::pair{m_member, "Ann"}, std::pair{m_speaker, "Bert"}}) {
        creature->m_baseStats.m_name = UINT32_MAX;
        creature->m_name = name;
    }
    Game().m_lifecycle.initialized = true;
    CGameDialogSprite& holder = Holder();
    holder.Load("VILLAGER", m_member->GetId(), m_member->GetId(), false);
    const auto shown = [&](CGameSprite& speaker, const char* item) {
        LuaRun("worldMessageBoxText = '' worldMessageBoxLength = 0");
        holder.m_states[0]->Display(&speaker, 0, true, false, CResRef(item), {-1, -1}, CString());
        return LuaGetGlobal<CString>("worldMessageBoxText");
    };
    const CString member = shown(*m_member, "SWORD");
    EXPECT_NE(member.View().find("the Blade"), std::string_view::npos) << member.c_str();
    EXPECT_EQ(member.View().find("Ann"), std::string_view::npos) << member.c_str();
    EXPECT_NE(shown(*m_member, "").View().find("Ann"), std::string_view::npos);
    EXPECT_NE(shown(*m_speaker, "SWORD").View().find("Bert"), std::string_view::npos) << "not a member";
}

}  // namespace

namespace {

// The history view pauses a running game and gives the pause back when it closes; where the toggle is refused (a
// host whose input is in a dialogue mode), closing it does not pause the game either.
TEST_F(Dialog, TheDialogueHistoryPausesOnlyWhatItCanGiveBack) {
    CScreenWorld& world = WorldScreen();
    for (const bool host : {false, true}) {
        if (host) PretendSession(0);
        world.StartDialogHistory();
        EXPECT_EQ(world.m_pause.m_bPaused, !host) << host;
        EXPECT_EQ(Game().m_gameSave.m_mode, CGameSave::MODE_DIALOG_ANSWERING);
        world.StopDialogHistory();
        EXPECT_FALSE(world.m_pause.m_bPaused) << host;
        EXPECT_EQ(Game().m_gameSave.m_mode, CGameSave::MODE_NORMAL);
    }
    Network().m_bSessionOpen = false;
}

}  // namespace
