// Changes of the whole world that the world screen starts or keeps: chapters kept for later, movies, and the areas
// that go.
#include "world_fixture.h"

#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "screens/front/movie_screen.h"
#include "screens/view/cursor.h"
#include "support/game/session.h"
#include "support/game/test_area.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/variable_hash.h"

namespace {

TEST_F(OnTheWorldScreen, AChapterPastTheLastClearsThePendingOne) {
    WorldPending& pending = world().m_pending;
    world().SetPendingChapterChange(3, "CHAPTER3");
    EXPECT_TRUE(pending.m_bPendingChapter);
    EXPECT_EQ(pending.m_nPendingChapter, 3);
    world().SetPendingChapterChange(31, "CHAPTER3");
    EXPECT_FALSE(pending.m_bPendingChapter);
    EXPECT_EQ(pending.m_nPendingChapter, 255);
    EXPECT_FALSE(pending.m_pendingChapterResRef.IsValid());
}

TEST_F(OnTheWorldScreen, ADeferredMovieStartsAtTheNextTickAndAMissingOneGivesTheScreenBack) {
    Settle();
    EXPECT_FALSE(world().ReadyMovie("NOMOVIE", false, true));
    EXPECT_EQ(world().m_pending.m_pendingMovie, CResRef("NOMOVIE"));
    world().AsynchronousUpdate(true);
    EXPECT_FALSE(world().m_pending.m_pendingMovie.IsValid());
    EXPECT_FALSE(world().m_pending.m_waitResRef.IsValid());
    EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::World));
    EXPECT_TRUE(g_pTavoshMivrel->GetObjectCursor()->m_bInitialized);
    // Alone, the names of the day and the night and of the death change nothing here.
    for (const char* movie : {"NITEDAY", "DAYNITE", "DEATHAND"}) EXPECT_TRUE(world().ReadyMovie(movie));
    EXPECT_FALSE(world().m_pending.m_bPendingDay);
    EXPECT_FALSE(world().m_pending.m_bPendingNight);
    EXPECT_FALSE(world().m_pending.m_bGameOverPending);
}

TEST_F(OnTheWorldScreen, TheEndCreditsEndAGameAloneAtTheNextTick) {
    Settle();
    EXPECT_TRUE(world().ReadyEndCredits(false));
    EXPECT_TRUE(world().m_pending.m_bEndCreditsPending);
    EXPECT_TRUE(Game().m_lifecycle.loaded);
    // With nobody else to wait for, the wait is over at once.
    world().AsynchronousUpdate(true);
    EXPECT_FALSE(world().m_pending.m_bEndCreditsPending);
    EXPECT_FALSE(Game().m_lifecycle.loaded);
    EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::Start));
}

TEST_F(OnTheWorldScreen, DeletingTheAreaOnViewShowsTheOneThePartyIsIn) {
    Settle();
    Game().m_party.characterSlots[0] = people["FIGHTER"]->GetId();
    CGameArea* cellar = Game().LoadArea("CELLAR");
    ASSERT_NE(cellar, nullptr);
    const uint8_t slot = cellar->m_id;
    Game().SetVisibleArea(slot);
    world().DeleteArea(cellar);
    EXPECT_EQ(Game().GetAreaInSlot(slot), nullptr);
    EXPECT_EQ(Game().GetVisibleArea(), area);
}

TEST_F(OnTheWorldScreen, AnAreaIsKeptOnUnloadingUnlessItSaysNotOrWasJustKept) {
    Settle();
    // no-saving flag, ticks since the area was last kept (-1: never), whether the change survives the unloading
    const std::tuple<bool, int32_t, bool> cases[] = {
        {false, -1, true}, {true, -1, false}, {false, 44, false}, {false, 45, true}};
    int32_t value = 0;
    for (auto [noSaving, keptAgo, kept] : cases) {
        CGameArea* cellar = Game().LoadArea("CELLAR");
        ASSERT_NE(cellar, nullptr);
        const int32_t before = cellar->m_variables.GetKeyValue("VISITS", 0);
        cellar->m_variables.SetKeyValue("VISITS", ++value + 100);
        if (noSaving) cellar->m_header.flags |= AreaHeader::FLAG_NO_SAVING;
        if (keptAgo >= 0) {
            cellar->m_writeBack.m_bMarshalled = true;
            cellar->m_writeBack.m_nMarshalTime = GameTime() - keptAgo;
        }
        world().DeleteArea(cellar);
        cellar = Game().LoadArea("CELLAR");
        EXPECT_EQ(cellar->m_variables.PeekValue("VISITS"), kept ? value + 100 : before) << noSaving << keptAgo;
        world().DeleteArea(cellar);
    }
}

TEST_F(OnTheWorldScreen, AnEmptyAreaGoesAloneAtOnceAndInASessionOnceTheOthersHaveVotedForIt) {
    Settle();
    // The last of the party has left it.
    const auto leftByAll = [] {
        CGameArea* cellar = Game().LoadArea("CELLAR");
        if (cellar) cellar->m_census.m_nCharacters = 0;
        return cellar;
    };
    CGameArea* cellar = leftByAll();
    ASSERT_NE(cellar, nullptr);
    const uint8_t slot = cellar->m_id;
    game.Step(2);
    EXPECT_EQ(Game().GetAreaInSlot(slot), nullptr) << "alone";

    PretendSession(0);
    CTavoshMessage& host = HostMessages();
    cellar = leftByAll();
    ASSERT_NE(cellar, nullptr);
    game.Step(2);
    ASSERT_EQ(Game().GetAreaInSlot(slot), cellar) << "the clients have not said";
    EXPECT_TRUE(host.m_bDeleteAreaPollOpen);
    EXPECT_EQ(host.m_sDeleteAreaName, CResRef("CELLAR"));
    EXPECT_FALSE(cellar->m_session.m_bDeletePollMark) << "under the vote";
    host.m_deleteAreaVotes[1] = CTavoshMessage::DELETEAREA_YES_VOTE;
    game.Step(2);
    ASSERT_EQ(Game().GetAreaInSlot(slot), cellar) << "Bob has not said";
    host.m_deleteAreaVotes[2] = CTavoshMessage::DELETEAREA_YES_VOTE;
    game.Step(2);
    EXPECT_EQ(Game().GetAreaInSlot(slot), nullptr);
    EXPECT_FALSE(host.m_bDeleteAreaPollOpen);
    Network().m_bSessionOpen = false;
}

TEST_F(OnTheWorldScreen, TheHostStartsAPendingChapterOnceTheConversationIsOver) {
    Settle();
    PretendSession(0);
    WorldPending& pending = world().m_pending;
    Game().GetVariables().GetKeyValue(CZorGame::CHAPTER_GLOBAL, 0);
    Game().GetVariables().SetKeyValue(CZorGame::CHAPTER_GLOBAL, 2);

    world().SetPendingChapterChange(3, "CHPTXT3");
    Game().m_gameSave.m_mode = CGameSave::MODE_DIALOG_WATCHING;
    world().UpdatePendingMultiplayerChanges();
    EXPECT_TRUE(pending.m_bPendingChapter) << "a conversation keeps it";
    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
    world().UpdatePendingMultiplayerChanges();
    EXPECT_FALSE(pending.m_bPendingChapter);
    EXPECT_EQ(pending.m_nPendingChapter, 255) << "started";

    EXPECT_TRUE(world().m_pause.m_bHardPaused) << "the host waits for every player to close it";

    // One the game has reached already is dropped unshown, once the players have closed the last.
    world().m_pause.m_bHardPaused = false;
    world().SetPendingChapterChange(2, "CHPTXT2");
    world().UpdatePendingMultiplayerChanges();
    EXPECT_FALSE(pending.m_bPendingChapter);
    EXPECT_EQ(pending.m_nPendingChapter, 2);
    Network().m_bSessionOpen = false;
}

TEST_F(OnTheWorldScreen, TheHostHoldsEverybodyForAMovieAndMarksTheDawn) {
    Settle();
    PretendSession(0);
    EXPECT_FALSE(world().ReadyMovie("NITEDAY"));
    EXPECT_TRUE(world().m_pause.m_bHardPaused);
    EXPECT_TRUE(world().CheckIfPaused());
    EXPECT_FALSE(world().m_pause.m_bPausedBeforeHardPause);
    EXPECT_TRUE(world().m_pending.m_bPendingDay);
    EXPECT_FALSE(world().m_pending.m_waitResRef.IsValid());

    // The host does not end its own game for the death movie.
    world().m_pause.m_bHardPaused = false;
    EXPECT_FALSE(world().ReadyMovie("DEATHAND"));
    EXPECT_FALSE(world().m_pending.m_bGameOverPending);
    Network().m_bSessionOpen = false;
}

TEST_F(OnTheWorldScreen, AClientAsksForAMovieAndPlaysOnlyWhatTheHostAnnounced) {
    Settle();
    PretendSession(1);
    EXPECT_FALSE(world().ReadyMovie("DAYNITE"));
    EXPECT_FALSE(world().m_pending.m_bPendingNight) << "only asked";
    EXPECT_FALSE(world().m_pause.m_bHardPaused);

    EXPECT_TRUE(world().ReadyMovie("DAYNITE", true, false));
    EXPECT_TRUE(world().m_pending.m_bPendingNight);
    EXPECT_TRUE(world().ReadyMovie("DEATHAND", true, false));
    EXPECT_TRUE(world().m_pending.m_bGameOverPending);
    EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::World));
    Network().m_bSessionOpen = false;
}

TEST_F(OnTheWorldScreen, ARestAtAnInnEndsTheHardPauseAtOnceButNotThePause) {
    Settle();
    Game().m_lifecycle.initialized = true;
    PretendSession(0);
    Game().GetMultiplayerSettings().m_bListenToJoin = true;
    world().StartRestMultiplayerHost(1, true, true, 0);
    EXPECT_FALSE(world().m_pause.m_bHardPaused);
    EXPECT_TRUE(world().CheckIfPaused());
    EXPECT_TRUE(Game().GetMultiplayerSettings().m_bListenToJoin) << "given back";

    // Out in the field everybody waits for everybody.
    world().m_pause.m_bPaused = false;
    world().StartRestMultiplayerHost(1, false, true, 0);
    EXPECT_TRUE(world().m_pause.m_bHardPaused);
    EXPECT_FALSE(Game().GetMultiplayerSettings().m_bListenToJoin);
    Network().m_bSessionOpen = false;
}

// The rest of the party is called after the protagonist into the campaign's fixed area while its arrival is fresh.
TEST_F(OnTheWorldScreen, InASessionTheProtagonistsArrivalInTheFixedAreaIsMarkedOnceAndTimed) {
    Settle();
    auto* hero = FindObject<CGameSprite>(Game().GetProtagonist());
    ASSERT_NE(hero, nullptr);
    CGameArea& fixed = MakeTestArea("AR4000");
    hero->m_presence.m_bGlobal = true;  // as party members are: the area counts it and stays loaded
    const auto moveTo = [&](CGameArea& to) {
        hero->RemoveFromArea();
        hero->AddToArea(&to, {200, 200}, 0, CGameObject::LIST_FRONT);
    };
    moveTo(fixed);
    world().AsynchronousUpdate(true);
    EXPECT_FALSE(world().m_bProtagonistArrivedAR4000) << "only in a session";

    PretendSession(1);
    Game().m_worldTime.m_bActive = true;
    world().AsynchronousUpdate(true);
    EXPECT_TRUE(world().m_bProtagonistArrivedAR4000);
    EXPECT_EQ(world().m_nProtagonistArrivalTicks, 1);
    world().AsynchronousUpdate(true);
    EXPECT_EQ(world().m_nProtagonistArrivalTicks, 2);

    // A member who set out elsewhere lowered it; it stays down until the protagonist arrives anew.
    world().m_bProtagonistArrivedAR4000 = false;
    world().AsynchronousUpdate(true);
    EXPECT_FALSE(world().m_bProtagonistArrivedAR4000);
    EXPECT_EQ(world().m_nProtagonistArrivalTicks, 3);

    moveTo(*area);
    world().AsynchronousUpdate(true);
    EXPECT_FALSE(world().m_bProtagonistArrivedAR4000);
    EXPECT_EQ(world().m_nProtagonistArrivalTicks, 0) << "the next arrival counts from the start";
    Network().m_bSessionOpen = false;
}

}  // namespace
