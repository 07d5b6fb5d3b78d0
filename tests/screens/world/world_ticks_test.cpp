// The world's ticks over the sample's village: the clock, the pause, the zoom, the view and the switches that the
// frame rate throws.
#include "world_fixture.h"

#include <SDL.h>

#include "foundation/lua.h"
#include "screens/view/tile_set.h"
#include "support/engine_mode.h"
#include "video/vid_mode.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/rules/game_options.h"
#include "world/rules/move_list.h"
#include "world/script/group.h"

namespace {

TEST_F(OnTheWorldScreen, TheClockRunsEverySecondFrameAndThePauseStopsIt) {
    Settle();
    const uint32_t start = GameTime();
    game.Step(20);
    EXPECT_EQ(GameTime() - start, 10u);

    ASSERT_TRUE(world().TogglePauseGame(true, true, 0, true, false));
    EXPECT_TRUE(world().CheckIfPaused());
    EXPECT_FALSE(world().CheckInputBlockedPaused());  // a pause that still takes orders
    EXPECT_TRUE(Game().m_presentation.pausedDisplay);
    const uint32_t paused = GameTime();
    game.Step(20);
    EXPECT_EQ(GameTime(), paused);

    // A panel that holds the game keeps it paused.
    world().m_panels.m_bDialogShown = true;
    EXPECT_TRUE(world().TogglePauseGame(false, true, 0, true, false));
    EXPECT_TRUE(world().CheckIfPaused());
    world().m_panels.m_bDialogShown = false;

    ASSERT_TRUE(world().TogglePauseGame(false, true, 0, true, false));
    EXPECT_FALSE(world().CheckIfPaused());
    EXPECT_FALSE(Game().m_presentation.pausedDisplay);
    game.Step(20);
    EXPECT_EQ(GameTime() - paused, 10u);
}

TEST_F(OnTheWorldScreen, APauseIsRefusedWhileTheAreaSettlesOrTheWorldIsBlank) {
    ASSERT_NE(area->m_input.m_nInputSettle, 0);
    EXPECT_FALSE(world().TogglePauseGame(true, true, 0, true, false));
    EXPECT_FALSE(world().CheckIfPaused());

    Settle();
    world().m_camera.m_bBlankWorld = true;
    EXPECT_FALSE(world().TogglePauseGame(true, true, 0, true, false));
    world().m_camera.m_bBlankWorld = false;

    // Without orders the pause blocks the menus' input too.
    ASSERT_TRUE(world().TogglePauseGame(false, true, 0, true, false));
    EXPECT_TRUE(world().CheckInputBlockedPaused());
}

TEST_F(OnTheWorldScreen, AnAutomaticPauseWaitsWhileTheScreenIsHeldBlack) {
    Settle();
    world().m_pause.m_nAutoPauseId = people["FIGHTER"]->GetId();
    world().m_camera.m_nFadeHoldTicks = 5;
    world().AsynchronousUpdate(true);
    EXPECT_FALSE(world().CheckIfPaused());
    EXPECT_EQ(world().m_pause.m_nAutoPauseId, people["FIGHTER"]->GetId());

    world().m_camera.m_nFadeHoldTicks = 0;
    world().AsynchronousUpdate(true);
    EXPECT_TRUE(world().CheckIfPaused());
    EXPECT_EQ(world().m_pause.m_nAutoPauseId, NO_OBJECT);
}

TEST_F(OnTheWorldScreen, TheWheelZoomsAndTheMiddleButtonResetsOrDrags) {
    Settle();
    const CPoint middle = {CVidMode::SCREENWIDTH / 2, CVidMode::SCREENHEIGHT / 2};
    const float start = view().m_fZoom;
    world().OnMouseWheel(true, 1);
    EXPECT_FLOAT_EQ(view().m_fZoom, start - 0.05f);
    world().OnMouseWheel(false, 1);
    world().OnMouseWheel(false, 1);
    EXPECT_FLOAT_EQ(view().m_fZoom, start + 0.05f);

    Options().m_bReverseMouseWheelZoom = true;
    world().OnMouseWheel(false, 1);
    EXPECT_FLOAT_EQ(view().m_fZoom, start);
    Options().m_bReverseMouseWheelZoom = false;

    world().OnMouseWheel(true, 1);
    world().OnMButtonDown(middle);
    world().OnMButtonUp(middle);
    EXPECT_FLOAT_EQ(view().m_fZoom, Options().GetNoZoom());

    // A drag moves the view against the pointer and leaves the zoom.
    world().OnMouseWheel(false, 1);
    const float zoom = view().m_fZoom;
    view().SetViewPosition(600, 400);
    const CPoint before = view().m_ptViewPos;
    world().OnMButtonDown(middle);
    SDL_Event motion{.motion = {.type = SDL_MOUSEMOTION, .xrel = 20, .yrel = 10}};
    world().OnEvent(&motion);
    world().OnMButtonUp(middle);
    EXPECT_LT(view().m_ptViewPos.x, before.x);
    EXPECT_LT(view().m_ptViewPos.y, before.y);
    EXPECT_FLOAT_EQ(view().m_fZoom, zoom);
}

TEST_F(OnTheWorldScreen, TheAnimatedZoomTakesElevenTicksAndEndsOnItsTarget) {
    Settle();
    WorldCamera& camera = world().m_camera;
    camera.m_bAutoZooming = true;
    camera.m_fZoomStart = 1.0f;
    camera.m_fZoomTarget = 1.4f;
    camera.m_ptZoomStart = {800, 600};
    camera.m_ptZoomTarget = {900, 700};
    int ticks = 0;
    while (camera.m_bAutoZooming && ticks < 20) {
        world().AsynchronousUpdate(true);
        ++ticks;
    }
    EXPECT_EQ(ticks, 11);
    EXPECT_FLOAT_EQ(view().m_fZoom, 1.4f);
    const CRect& rect = view().m_rectView;
    EXPECT_EQ(view().m_ptViewPos + CPoint(rect.Width() / 2, rect.Height() / 2), CPoint(900, 700));
}

TEST_F(OnTheWorldScreen, TheViewFollowsTheLockedCharacterAndScrollsWhereItIsSent) {
    Settle();
    CGameSprite& fighter = *people["FIGHTER"];
    EXPECT_EQ(world().LockScrollSelected(), fighter.GetId());
    world().AsynchronousUpdate(true);
    const CRect& rect = view().m_rectView;
    EXPECT_EQ(view().m_ptScrollDest.x, fighter.GetPos().x - (rect.Width() >> 1));
    EXPECT_EQ(world().LockScrollSelected(), NO_OBJECT);

    world().StartScroll({300, 200}, 0);
    EXPECT_EQ(view().m_ptScrollDest, CPoint(300, 200));
    EXPECT_EQ(view().m_nScrollSpeed, 0);
    world().StartScroll({300, 200}, 24);
    EXPECT_EQ(view().m_nScrollSpeed, CMivrel::TIMER_UPDATES_PER_SECOND);
    game.Step(200);
    EXPECT_EQ(view().m_ptViewPos, CPoint(300, 200));
}

TEST_F(OnTheWorldScreen, AClickReachesTheAreaAtTheWorldPointUnderThePointer) {
    Settle();
    CGameSprite& fighter = *people["FIGHTER"];
    fighter.m_nVisibleTimer = 100;
    view().SetViewPosition(fighter.GetPos().x - 400, fighter.GetPos().y - 300);
    Game().GetGroup().Add(fighter.GetId());
    area->GetVisibility().SetAreaExplored();
    const CPoint ground = fighter.GetPos() + CPoint{120, 40};
    const CPoint pointer = ground - view().m_ptViewPos + view().m_rectView.TopLeft();
    ASSERT_EQ(view().ScreenToWorld(pointer), ground);

    game.Click(pointer);
    game.Step();
    EXPECT_EQ(area->m_input.m_ptPress, ground);
    // The group's order to walk there.
    EXPECT_EQ(Game().m_pointer.lastClick.point, ground);
}

TEST_F(OnTheWorldScreen, AFlingPansOnAndDecaysByAQuarterEachFrame) {
    Settle();
    SDL_Event fling{};
    fling.mgesture.type = 0x808;
    fling.mgesture.dTheta = 8;
    fling.mgesture.dDist = -4;
    world().OnEvent(&fling);
    EXPECT_EQ(fling.type, 0x804u);
    world().TimerSynchronousUpdate();
    EXPECT_FLOAT_EQ(world().m_input.m_fFlingSpeedX, 6);
    EXPECT_FLOAT_EQ(world().m_input.m_fFlingSpeedY, -3);
    EXPECT_EQ(world().m_input.m_lastFlingEvent.type, 0x804u);

    world().m_input.m_fFlingSpeedX = 0.0001f / 0.75f;
    world().m_input.m_fFlingSpeedY = 0.00009f;
    world().TimerSynchronousUpdate();
    EXPECT_NE(world().m_input.m_fFlingSpeedX, 0);
    EXPECT_EQ(world().m_input.m_fFlingSpeedY, 0);
}

TEST_F(OnTheWorldScreen, ABanterThatCannotGoOnIsOverForTheNextOne) {
    Settle();
    WorldBanter& banter = world().m_banter;
    banter.m_nInteractionInitiatorId = people["FIGHTER"]->GetId();
    banter.m_nInteractionTargetId = people["MAGE"]->GetId();
    banter.m_nInteractionStep = 3;
    ASSERT_TRUE(world().TogglePauseGame(false, true, 0, false, false));
    world().AsynchronousUpdate(true);
    EXPECT_EQ(banter.m_nInteractionInitiatorId, NO_OBJECT);
    EXPECT_EQ(banter.m_nInteractionTargetId, NO_OBJECT);
    EXPECT_EQ(banter.m_nInteractionStep, 0);
}

TEST_F(OnTheWorldScreen, ASlowFrameRateSwitchesSettingsUntilTheNextEvaluation) {
    Settle();
    CGameOptions& options = Options();
    options.m_bAutomatedSpeedAdjustment = true;
    for (int32_t CGameOptions::*threshold :
         {&CGameOptions::m_nAutomatedVeryLowPerformance, &CGameOptions::m_nAutomatedLowPerformance,
          &CGameOptions::m_nAutomatedCastingGlows, &CGameOptions::m_nAutomatedVEFVidCells,
          &CGameOptions::m_nAutomatedAttackSounds, &CGameOptions::m_nAutomated3dAnimations,
          &CGameOptions::m_nAutomatedVVCSounds}) {
        options.*threshold = 0;  // no rate is below it
    }
    Options().m_nAutomatedFootSteps = 1000;  // every rate is below it
    Game().m_worldTime.m_gameTime = 30 * 100;
    CScreenWorld::CheckAutomatedSpeedOptions();
    const AutomatedSettings& settings = Game().m_presentation.automated;
    EXPECT_FALSE(settings.footsteps);
    EXPECT_TRUE(settings.attackSounds);

    Game().m_worldTime.m_gameTime += 1;
    CScreenWorld::CheckAutomatedSpeedOptions();
    EXPECT_FALSE(settings.footsteps);

    Options().m_nAutomatedFootSteps = 0;
    Game().m_worldTime.m_gameTime = 30 * 101;
    CScreenWorld::CheckAutomatedSpeedOptions();
    EXPECT_TRUE(settings.footsteps);

    Options().m_nAutomatedFootSteps = 1000;
    CScreenWorld::CheckAutomatedSpeedOptions();
    Options().m_bAutomatedSpeedAdjustment = false;
    CScreenWorld::CheckAutomatedSpeedOptions();
    EXPECT_TRUE(settings.footsteps);
}

TEST_F(OnTheWorldScreen, AResizeKeepsTheZoomAtTheLimitItWasNearest) {
    Settle();
    view().SetZoom(CZorbelin::MAXZOOM_IN, false);
    const float in = CZorbelin::MAXZOOM_IN;
    ASSERT_FLOAT_EQ(view().m_fZoom, in);
    world().WindowResized(CVidMode::SCREENWIDTH, CVidMode::SCREENHEIGHT);
    const float scale = std::max(CVidMode::SCREENWIDTH / 1024.0f, CVidMode::SCREENHEIGHT / 768.0f);
    EXPECT_FLOAT_EQ(CZorbelin::MAXZOOM_IN, 0.625f / scale);
    EXPECT_FLOAT_EQ(CZorbelin::MAXZOOM_OUT, 2.25f / scale);
    EXPECT_FLOAT_EQ(view().m_fZoom, CZorbelin::MAXZOOM_IN);
}

TEST_F(OnTheWorldScreen, UnderAnotherScreenTheTickLeavesTheHoverAndTheChatter) {
    Settle();
    LuaSetGlobal("mouseOverPortrait", 0);
    area->m_input.m_idUnderPointer = NO_OBJECT;
    world().m_banter.m_bAmbianceArmed = false;
    world().AsynchronousUpdate(false);
    EXPECT_EQ(area->m_input.m_idUnderPointer, NO_OBJECT);
    EXPECT_FALSE(world().m_banter.m_bAmbianceArmed);

    world().AsynchronousUpdate(true);
    EXPECT_EQ(area->m_input.m_idUnderPointer, people["FIGHTER"]->GetId());
    EXPECT_TRUE(world().m_banter.m_bAmbianceArmed);

    // A number too large for a portrait is none.
    LuaSetGlobal("mouseOverPortrait", 1e10);
    area->m_input.m_idUnderPointer = NO_OBJECT;
    world().AsynchronousUpdate(true);
    EXPECT_EQ(area->m_input.m_idUnderPointer, NO_OBJECT);
    LuaSetGlobal("mouseOverPortrait", -1);
}

TEST_F(OnTheWorldScreen, ABoredMemberSpeaksOnceTheTimePassesAndThenAQuarterSooner) {
    Settle();
    Options().m_nBoredTime = 100;
    WorldBanter& banter = world().m_banter;
    banter.m_bAmbianceArmed = true;
    banter.m_nAmbianceTimer = 99;
    world().AsynchronousUpdate(true);
    EXPECT_EQ(banter.m_nAmbianceTimer, 100);
    world().AsynchronousUpdate(true);
    EXPECT_EQ(banter.m_nAmbianceTimer, 75);
    // 26 running ticks bring it past 100 again.
    for (int tick = 0; tick < 25; ++tick) world().AsynchronousUpdate(true);
    EXPECT_EQ(banter.m_nAmbianceTimer, 100);
    world().AsynchronousUpdate(true);
    EXPECT_EQ(banter.m_nAmbianceTimer, 75);

    // Paused, the time stands.
    ASSERT_TRUE(world().TogglePauseGame(false, true, 0, false, false));
    world().AsynchronousUpdate(true);
    EXPECT_EQ(banter.m_nAmbianceTimer, 75);
}

TEST_F(OnTheWorldScreen, AnAreaThatNobodyIsInGoesInTheSameTickUnlessItIsTheMaster) {
    Settle();
    CGameArea* cellar = Game().LoadArea("CELLAR");
    ASSERT_NE(cellar, nullptr);
    const uint8_t slot = cellar->m_id;
    cellar->m_census.m_nCharacters = 0;  // the last of the party has left it
    Game().m_pMasterArea = cellar;
    world().AsynchronousUpdate(true);
    EXPECT_EQ(Game().GetAreaInSlot(slot), cellar);

    Game().m_pMasterArea = area;
    world().AsynchronousUpdate(true);
    EXPECT_EQ(Game().GetAreaInSlot(slot), nullptr);
    EXPECT_EQ(Game().GetVisibleArea(), area);
}

// As the cellar goes, whoever was on the way out of it gets there at once, and whoever was chasing somebody who has
// left it walks after them and comes in a while later; whoever has nobody elsewhere to chase goes with the cellar.
TEST_F(OnTheWorldScreen, AnAreaThatGoesSendsOnThoseWhoWereLeavingItOrChasingTheParty) {
    Settle();
    CGameArea* cellar = Game().LoadArea("CELLAR");
    ASSERT_NE(cellar, nullptr);
    const CGameSprite* neighbour = Neighbour();
    ASSERT_NE(neighbour, nullptr);
    const CPoint arrival = VILLAGE_START + CPoint{0, 60};
    const CAIObjectType fighter = CAIObjectType::WithInstance(people["FIGHTER"]->GetId());
    const CAIObjectType nobody = CAIObjectType::WithInstance(NO_OBJECT);

    enum class Fate { ArrivesAtOnce, WalksAfter, GoesWithTheCellar };
    struct Dweller {
        const char* what;
        CAIAction action;
        Fate fate;
        int32_t id = NO_OBJECT;
    };
    CAIAction escape(CAIAction::ESCAPEAREA, {}, arrival.x, arrival.y);
    escape.m_sString1 = "HAMLET";
    CAIAction attack(CAIAction::ATTACK, {}, 0, 0);
    attack.m_target = fighter;
    CAIAction idle = attack;
    idle.m_target = nobody;
    // Reevaluating, the one attacked is the third of the action's objects.
    CAIAction reevaluate(CAIAction::ATTACKREEVALUATE, {}, 0, 0);
    reevaluate.m_target = nobody;
    reevaluate.m_target2 = fighter;
    CAIAction reevaluateNobody = reevaluate;
    reevaluateNobody.m_target = fighter;
    reevaluateNobody.m_target2 = nobody;
    std::vector<Dweller> dwellers = {
        {"the escaper", escape, Fate::ArrivesAtOnce},
        {"the fighter's attacker", attack, Fate::WalksAfter},
        {"the reevaluating attacker", reevaluate, Fate::WalksAfter},
        {"the reevaluating attacker of nobody", reevaluateNobody, Fate::GoesWithTheCellar},
        {"the idler", idle, Fate::GoesWithTheCellar},
    };
    for (size_t i = 0; i < dwellers.size(); ++i) {
        const CPoint where = {200 + 40 * static_cast<int>(i), 200};
        CGameSprite* creature = CGameSprite::Create(neighbour->m_resRef, {.m_startPoint = where}, 0);
        creature->AddToArea(cellar, where, 0, creature->GetStartingList());
        creature->m_curAction = dwellers[i].action;
        dwellers[i].id = creature->GetId();
    }
    cellar->SortLists();

    const uint8_t slot = cellar->m_id;
    world().UnloadArea(cellar);
    ASSERT_EQ(Game().GetAreaInSlot(slot), nullptr);

    const auto& moves = Game().GetDelayedMoves().GetEntries();
    int32_t longestWalk = 0;
    for (const Dweller& dweller : dwellers) {
        SCOPED_TRACE(dweller.what);
        const auto* creature = FindObject<CGameSprite>(dweller.id);
        const auto move = std::ranges::find(moves, dweller.id, &CMoveListEntry::creatureId);
        switch (dweller.fate) {
            case Fate::ArrivesAtOnce:
                ASSERT_NE(creature, nullptr);
                EXPECT_EQ(creature->GetArea(), area);
                EXPECT_LE(std::abs(creature->GetPos().x - arrival.x) + std::abs(creature->GetPos().y - arrival.y), 16)
                    << "it stands where it was going, on the search grid";
                break;
            case Fate::WalksAfter:
                ASSERT_NE(creature, nullptr);
                EXPECT_EQ(creature->GetArea(), nullptr) << "it is on its way";
                ASSERT_NE(move, moves.end());
                EXPECT_EQ(move->area, CResRef("HAMLET"));
                EXPECT_GT(move->delay, 0) << "as long as the walk to the way out takes";
                longestWalk = std::max(longestWalk, move->delay);
                break;
            case Fate::GoesWithTheCellar:
                EXPECT_EQ(creature, nullptr);
                EXPECT_EQ(move, moves.end());
                break;
        }
    }

    // Each world update counts the walks down; the game updates the world every second frame.
    game.Step(2 * longestWalk + 4);
    for (const Dweller& dweller : dwellers) {
        if (dweller.fate != Fate::WalksAfter) continue;
        SCOPED_TRACE(dweller.what);
        const auto* creature = FindObject<CGameSprite>(dweller.id);
        ASSERT_NE(creature, nullptr);
        EXPECT_EQ(creature->GetArea(), area) << "it has come into the village";
    }
}

// The party wrote the cellar away as it left; one who escapes from it as it goes is not found there again.
TEST_F(OnTheWorldScreen, OneWhoEscapesFromAnAreaAsItGoesIsNotLeftInItsSavedCopy) {
    Settle();
    CGameArea* cellar = Game().LoadArea("CELLAR");
    ASSERT_NE(cellar, nullptr);
    const CGameSprite* neighbour = Neighbour();
    ASSERT_NE(neighbour, nullptr);
    // Those written with the area come back under a name of their own, so all its creatures are counted.
    const auto dwellers = [](const CGameArea& down) {
        return std::ranges::count_if(down.GetAllObjectsInArea(),
                                     [](int32_t id) { return FindObject<CGameSprite>(id) != nullptr; });
    };
    const auto before = dwellers(*cellar);

    CAIAction escape(CAIAction::ESCAPEAREA, {}, VILLAGE_START.x, VILLAGE_START.y + 60);
    escape.m_sString1 = "HAMLET";
    for (const int x : {200, 240}) {
        CGameSprite* creature = CGameSprite::Create(neighbour->m_resRef, {.m_startPoint = {x, 200}}, 0);
        creature->AddToArea(cellar, {x, 200}, 0, creature->GetStartingList());
        if (x == 200) creature->m_curAction = escape;
    }
    cellar->SortLists();
    ASSERT_TRUE(cellar->Marshal());
    cellar->m_writeBack.m_bMarshalled = true;
    cellar->m_writeBack.m_nMarshalTime = GameTime();

    world().UnloadArea(cellar);
    CGameArea* again = Game().LoadArea("CELLAR");
    ASSERT_NE(again, nullptr);
    again->SortLists();
    EXPECT_EQ(dwellers(*again), before + 1) << "only the one who stayed is down there";
}

// A creature that travels after a delay waits outside every area, counted down by the running clock; when its area is
// not loaded by then, it waits for that.
TEST_F(OnTheWorldScreen, ACreatureThatTravelsAfterADelayArrivesOnTheRunningTickItIsDue) {
    Settle();
    CGameSprite& elder = *people["ELDER"];
    ASSERT_EQ(elder.JumpToArea("CELLAR", {100, 120}, 2, 2, false, elder.GetPos()), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(elder.GetArea(), nullptr);
    world().AsynchronousUpdate(true);
    world().AsynchronousUpdate(true);
    EXPECT_TRUE(Game().GetDelayedMoves().GetEntries().empty());
    ASSERT_EQ(Game().GetWaitingMoves().GetEntries().size(), 1u);
    CGameArea* cellar = Game().LoadArea("CELLAR");
    ASSERT_NE(cellar, nullptr);
    EXPECT_EQ(elder.GetArea(), cellar);
    EXPECT_TRUE(Game().GetWaitingMoves().GetEntries().empty());

    // Into a loaded area, on the third running tick.
    Game().m_pMasterArea = cellar;  // kept, although nobody of the party is there
    ASSERT_EQ(elder.JumpToArea("HAMLET", {300, 280}, 0, 3, false, elder.GetPos()), CGameAIBase::ACTION_DONE);
    world().AsynchronousUpdate(true);
    ASSERT_TRUE(world().TogglePauseGame(true, true, 0, false, false));
    world().AsynchronousUpdate(true);
    ASSERT_TRUE(world().TogglePauseGame(true, true, 0, false, false));
    world().AsynchronousUpdate(true);
    EXPECT_EQ(elder.GetArea(), nullptr) << "the paused tick does not count";
    world().AsynchronousUpdate(true);
    EXPECT_EQ(elder.GetArea(), area);
}

TEST_F(OnTheWorldScreen, AScreenHeldBlackIsLitAfterThreeHundredRunningTicksOrAtOnceInAConversation) {
    Settle();
    CVidMode& mode = *g_pTavoshMivrel->GetVideoMode();
    const auto holdBlack = [&] {
        mode.SetFade(true, 1);
        for (int frame = 0; frame < 1 + CVidMode::NUM_FADE_HOLD_FRAMES; ++frame) mode.UpdateFade();
        ASSERT_TRUE(mode.IsHeldBlack());
    };
    holdBlack();
    for (int tick = 0; tick < 299; ++tick) world().AsynchronousUpdate(true);
    EXPECT_TRUE(mode.IsHeldBlack());
    world().AsynchronousUpdate(true);
    EXPECT_FALSE(mode.IsHeldBlack());
    world().AsynchronousUpdate(true);
    EXPECT_EQ(world().m_camera.m_nFadeHoldTicks, 0);

    holdBlack();
    Game().m_gameSave.m_mode = CGameSave::MODE_DIALOG_ANSWERING;
    world().AsynchronousUpdate(true);
    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
    EXPECT_FALSE(mode.IsHeldBlack());
    mode.StopFade();
    CVidMode::NUM_FADE_FRAMES = 30;
}

TEST_F(OnTheWorldScreen, InTheCampaignTheDeathCountdownFadesOutAtThirty) {
    Settle();
    CVidMode& mode = *g_pTavoshMivrel->GetVideoMode();
    const ScopedEngineMode campaign(3);
    Game().m_scene.partyDeathTicks = 32;
    world().AsynchronousUpdate(true);
    EXPECT_EQ(Game().m_scene.partyDeathTicks, 31);
    mode.UpdateFade();
    EXPECT_TRUE(mode.IsFadedIn());

    world().AsynchronousUpdate(true);
    EXPECT_EQ(Game().m_scene.partyDeathTicks, 30);
    mode.UpdateFade();
    EXPECT_EQ(mode.GetFadeLevel(), 29);  // one of thirty frames to black
    mode.StopFade();
}

// When the grey of a stopped hour ends, the tiles in view are filled again in the slots and textures they hold.
TEST_F(OnTheWorldScreen, TheEndOfAStoppedHourKeepsTheTilesInTheirSlots) {
    Settle();
    const auto slots = [] {
        std::vector<std::pair<int, int>> held;
        for (const CVRamSlot& slot : Game().GetVRamPool().GetSlots()) {
            if (slot.pOwner) held.emplace_back(slot.nRefCount, slot.nTexture);
        }
        return held;
    };
    const auto before = slots();
    ASSERT_FALSE(before.empty());
    Game().m_timeStop.greyTicks = 1;
    game.Step(2);
    EXPECT_EQ(Game().m_timeStop.greyTicks, 0);
    EXPECT_EQ(slots(), before);
}

}  // namespace
