// Changes of the whole world that the world screen starts or keeps: chapters kept for later, movies, and the areas
// that go.
#include "world_fixture.h"

#include "screens/front/movie_screen.h"
#include "screens/view/cursor.h"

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

}  // namespace
