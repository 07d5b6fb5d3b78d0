// The pointer and the gestures on the world screen: how far they move and zoom the view, when a click reaches the
// area, and which character counts as selected.
#include "world_fixture.h"

#include <SDL.h>

#include "screens/view/cursor.h"
#include "support/game/session.h"
#include "ui/input.h"
#include "video/vid_mode.h"
#include "world/animation/sequences.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/script/group.h"

namespace {

constexpr uint32_t ZOOM_GESTURE = 0x803;
constexpr uint32_t FLING_GESTURE = 0x808;

class ThePointerOnTheWorldScreen : public OnTheWorldScreen {
protected:
    ThePointerOnTheWorldScreen() {
        Settle();
        const CVidMode& mode = *g_pTavoshMivrel->GetVideoMode();
        // The values below are for a window of the interface's own size.
        EXPECT_EQ(mode.GetWindowWidth(), CVidMode::SCREENWIDTH);
        EXPECT_EQ(mode.GetWindowHeight(), CVidMode::SCREENHEIGHT);
        view().SetViewPosition(600, 400);
    }

    static SDL_Event Gesture(uint32_t type, float dTheta, float dDist = 0) {
        SDL_Event event{};
        event.mgesture.type = type;
        event.mgesture.dTheta = dTheta;
        event.mgesture.dDist = dDist;
        event.mgesture.x = static_cast<float>(CVidMode::SCREENWIDTH) / 2;
        event.mgesture.y = static_cast<float>(CVidMode::SCREENHEIGHT) / 3;
        return event;
    }

    // A point of the screen that one of the world's menus covers.
    static CPoint OverAMenu() {
        for (int y = CVidMode::SCREENHEIGHT - 1; y >= 0; y -= 4) {
            for (int x = 0; x < CVidMode::SCREENWIDTH; x += 4)
                if (uiIsPointOverMenu(x, y)) return {x, y};
        }
        return {-1, -1};
    }
};

TEST_F(ThePointerOnTheWorldScreen, AMiddleDragMovesTheViewByTheMotionTimesTheZoom) {
    view().SetZoom(1.2f, true);
    const CPoint before = view().m_ptViewPos;
    world().OnMButtonDown({400, 300});
    SDL_Event motion{.motion = {.type = SDL_MOUSEMOTION, .xrel = 20, .yrel = -10}};
    world().OnEvent(&motion);
    world().OnMButtonUp({400, 300});
    // 20 and -10 pixels at zoom 1.2 are 24 and -12 pixels of the world.
    EXPECT_EQ(view().m_ptViewPos, before - CPoint(24, -12));
    EXPECT_FLOAT_EQ(view().m_fZoom, 1.2f);

    // A viewport lifted above an on-screen keyboard moves nothing more.
    g_pTavoshMivrel->GetVideoMode()->ScrollViewportY(100);
    world().OnMButtonDown({400, 300});
    world().OnEvent(&motion);
    world().OnMButtonUp({400, 300});
    g_pTavoshMivrel->GetVideoMode()->ScrollViewportY(0);
    EXPECT_EQ(view().m_ptViewPos, before - CPoint(48, -24));
}

TEST_F(ThePointerOnTheWorldScreen, AFlingPansFromTheSecondFrameByADecayingShare) {
    const int32_t frameRate = std::exchange(CMivrel::TIMER_UPDATES_PER_SECOND, 30);
    view().SetZoom(1.0f, true);
    SDL_Event fling = Gesture(FLING_GESTURE, 400);
    world().OnEvent(&fling);
    // 400 pixels a second: nothing in the first frame, then 400 x 0.75 / 30 = 10, then 7.5, truncated.
    const int expected[] = {0, 10, 7, 5};
    for (const int pixels : expected) {
        const int x = view().m_ptViewPos.x;
        world().TimerSynchronousUpdate();
        EXPECT_EQ(x - view().m_ptViewPos.x, pixels);
    }
    CMivrel::TIMER_UPDATES_PER_SECOND = frameRate;
}

TEST_F(ThePointerOnTheWorldScreen, AZoomGestureEndsAtTheLimits) {
    view().SetZoom(1.0f, true);
    const std::pair<float, float> cases[] = {
        {0.01f, CZorbelin::MAXZOOM_IN}, {1.2f, 1.2f}, {100.0f, CZorbelin::MAXZOOM_OUT}};
    for (auto [factor, zoom] : cases) {
        view().SetZoom(1.0f, true);
        SDL_Event pinch = Gesture(ZOOM_GESTURE, factor);
        EXPECT_TRUE(world().OnEvent(&pinch));
        EXPECT_FLOAT_EQ(view().m_fZoom, zoom) << factor;
    }
}

TEST_F(ThePointerOnTheWorldScreen, AWheelOverAMenuNeitherZoomsNorMovesThePointerInTheWorld) {
    const CPoint menu = OverAMenu();
    ASSERT_NE(menu, CPoint(-1, -1));
    const float zoom = view().m_fZoom;
    area->m_input.m_ptLastMouse = {-1, -1};
    g_pTavoshMivrel->m_ptPointer = menu;
    world().OnMouseWheel(true, 1);
    EXPECT_FLOAT_EQ(view().m_fZoom, zoom);
    EXPECT_EQ(area->m_input.m_ptLastMouse, CPoint(-1, -1));

    g_pTavoshMivrel->m_ptPointer = {CVidMode::SCREENWIDTH / 2, CVidMode::SCREENHEIGHT / 3};
    world().OnMouseWheel(true, 1);
    EXPECT_FLOAT_EQ(view().m_fZoom, zoom - 0.05f);
    EXPECT_NE(area->m_input.m_ptLastMouse, CPoint(-1, -1));
}

TEST_F(ThePointerOnTheWorldScreen, WhileTheViewFollowsAWalkerTheClickActsAtThePress) {
    CGameSprite& fighter = *people["FIGHTER"];
    fighter.m_nVisibleTimer = 100;
    view().SetViewPosition(fighter.GetPos().x - 400, fighter.GetPos().y - 300);
    Game().GetGroup().Add(fighter.GetId());
    area->GetVisibility().SetAreaExplored();
    const ClickRecord& click = Game().m_pointer.lastClick;

    // Unlocked, the order comes with the release.
    const CPoint first = fighter.GetPos() + CPoint{120, 40};
    world().OnLButtonDown(OnScreen(first));
    EXPECT_EQ(click.point, CPoint(-1, -1));
    world().OnLButtonUp(OnScreen(first));
    EXPECT_EQ(click.point, first);

    ASSERT_EQ(world().LockScrollSelected(), fighter.GetId());
    fighter.m_pose.m_nSequence = SpriteSequences::SEQ_WALK;
    ASSERT_TRUE(world().ScrollLockMoving());
    const CPoint second = first + CPoint{60, 0};
    world().OnLButtonDown(OnScreen(second));
    EXPECT_EQ(click.point, second);
    Game().m_pointer.lastClick = {};
    world().OnLButtonUp(OnScreen(second));
    EXPECT_EQ(click.point, CPoint(-1, -1));
}

// The straight clicks of a script land where they are sent, in screen units, and leave the pointer where it rests.
TEST_F(ThePointerOnTheWorldScreen, AScriptsStraightClicksReachTheScreenWithoutMovingThePointer) {
    CGameSprite& fighter = *people["FIGHTER"];
    fighter.m_nVisibleTimer = 100;
    view().SetViewPosition(fighter.GetPos().x - 400, fighter.GetPos().y - 300);
    Game().GetGroup().Add(fighter.GetId());
    area->GetVisibility().SetAreaExplored();
    const CPoint rest = {7, 9};
    g_pTavoshMivrel->m_ptPointer = rest;
    const ClickRecord& click = Game().m_pointer.lastClick;

    using Click = int16_t (CGameAIBase::*)(CPoint);
    const std::pair<Click, CPoint> leftClicks[] = {{&CGameAIBase::ClickLButton, {120, 40}},
                                                   {&CGameAIBase::DoubleClickLButton, {-90, 60}}};
    for (const auto& [press, offset] : leftClicks) {
        const CPoint ground = fighter.GetPos() + offset;
        Game().m_pointer.lastClick = {};
        EXPECT_EQ((fighter.*press)(OnScreen(ground)), CGameAIBase::ACTION_DONE);
        EXPECT_EQ(click.point, ground);
        EXPECT_FALSE(g_pTavoshMivrel->GetObjectCursor()->m_bPressed);
        EXPECT_EQ(g_pTavoshMivrel->m_ptPointer, rest);
    }

    // The right button ends a pick, and its last release lets the pointer's pressed look go.
    for (const Click press : {&CGameAIBase::ClickRButton, &CGameAIBase::DoubleClickRButton}) {
        Game().SetState(PointerMode::PickObject, 18);
        EXPECT_EQ((fighter.*press)(OnScreen(fighter.GetPos() + CPoint{60, 0})), CGameAIBase::ACTION_DONE);
        EXPECT_EQ(Game().m_pointer.mode, PointerMode::Normal);
        EXPECT_FALSE(g_pTavoshMivrel->GetObjectCursor()->m_bPressed);
        EXPECT_EQ(g_pTavoshMivrel->m_ptPointer, rest);
    }
}

// A script's click on a member of the party is the player's click on her, wherever the real pointer rests and whatever
// it last pressed: she is chosen, and the fighter chosen before is sent nowhere.
TEST_F(ThePointerOnTheWorldScreen, AScriptsClickOnAMemberChoosesHer) {
    CGameSprite& fighter = *people["FIGHTER"];
    CGameSprite& mage = *people["MAGE"];
    fighter.m_nVisibleTimer = mage.m_nVisibleTimer = 100;
    view().SetViewPosition(mage.GetPos().x - 400, mage.GetPos().y - 300);
    area->GetVisibility().SetAreaExplored();
    CAIGroup& group = Game().GetGroup();
    for (const bool pressedBefore : {false, true}) {
        SCOPED_TRACE(pressedBefore);
        Game().UnselectAll();
        Game().SelectCharacter(fighter.GetId(), true);
        area->m_input.m_bOverObject = false;
        area->m_input.m_idUnderPointer = NO_OBJECT;
        area->m_input.m_idPressed = pressedBefore ? fighter.GetId() : NO_OBJECT;
        CAIAction click(CAIAction::CLICKLBUTTONOBJECT, CPoint{}, 5, 0);
        click.m_target = CAIObjectType::WithInstance(mage.GetId());
        fighter.SetCurrAction(click);
        EXPECT_EQ(fighter.ExecuteAction(), CGameAIBase::ACTION_DONE);
        EXPECT_TRUE(group.InList(mage.GetId()));
        EXPECT_FALSE(group.InList(fighter.GetId()));
        EXPECT_EQ(fighter.m_movement.destination, CPoint(-1, -1));
    }
}

TEST_F(ThePointerOnTheWorldScreen, WithoutALeaderTheFirstMemberThisPlayerControlsIsSelected) {
    PretendSession(1);
    people["FIGHTER"]->SetRemoteId({11, people["FIGHTER"]->GetId()});
    people["MAGE"]->SetRemoteId({22, people["MAGE"]->GetId()});
    people["THIEF"]->SetRemoteId({22, people["THIEF"]->GetId()});
    EXPECT_EQ(world().GetSelectedCharacter(), 1);
    Game().GetGroup().Add(people["THIEF"]->GetId());
    EXPECT_EQ(world().GetSelectedCharacter(), 2);
}

TEST_F(ThePointerOnTheWorldScreen, CancellingAPendingOrderLeavesNothingToPick) {
    Game().SetState(PointerMode::PickObject, 18);
    Game().SetIconIndex(18);
    world().CancelPendingAction();
    const PointerState& pointer = Game().m_pointer;
    EXPECT_EQ(pointer.mode, PointerMode::Normal);
    EXPECT_EQ(pointer.modeParameter, 4);
    EXPECT_EQ(pointer.iconIndex, 100);
    EXPECT_FALSE(pointer.iconResRef.IsValid());
    EXPECT_EQ(pointer.targetsLeft, -1);
}

TEST_F(ThePointerOnTheWorldScreen, ScrollSpeedsAreForTwentyFourFramesASecond) {
    const int32_t frameRate = std::exchange(CMivrel::TIMER_UPDATES_PER_SECOND, 30);
    const std::pair<int16_t, int16_t> cases[] = {{0, 0}, {-5, -5}, {24, 30}, {10, 12}, {30000, INT16_MAX}};
    for (auto [given, speed] : cases) {
        world().StartScroll({300, 200}, given);
        EXPECT_EQ(view().m_nScrollSpeed, speed) << given;
    }
    CMivrel::TIMER_UPDATES_PER_SECOND = frameRate;
}

TEST_F(ThePointerOnTheWorldScreen, TheZoomToTheMapStartsOnlyForAnAreaThatDoesNotFitAndTurnsBack) {
    // A map item of no height: the whole view is the map's.
    LuaRun("keptGetArea = Zorbelin_GetArea function Zorbelin_GetArea() return 0, 0, 0, 0 end");
    CZorbelin& zorbelin = view();
    const CRect rect = zorbelin.m_rectView;
    zorbelin.SetZoom(1.0f, true);
    zorbelin.m_nAreaWidth = rect.Width();
    zorbelin.m_nAreaHeight = rect.Height();
    world().ZoomToMap(true);
    EXPECT_FALSE(world().IsAutoZooming());

    zorbelin.m_nAreaWidth = 2 * rect.Width();
    world().ZoomToMap(true);
    const WorldCamera& camera = world().m_camera;
    ASSERT_TRUE(world().IsAutoZooming());
    EXPECT_EQ(camera.m_nZoomStep, 0);
    EXPECT_FLOAT_EQ(camera.m_fZoomTarget, 2.0f);
    EXPECT_EQ(camera.m_ptZoomTarget, CPoint(rect.Width(), rect.Height() / 2));
    EXPECT_FLOAT_EQ(camera.m_fZoomBack, 1.0f);

    // Three steps out, a second call heads back from where it stands.
    for (int tick = 0; tick < 3; ++tick) world().AsynchronousUpdate(true);
    world().ZoomToMap(false);
    EXPECT_TRUE(world().IsAutoZooming());
    EXPECT_EQ(camera.m_nZoomStep, 7);
    EXPECT_FLOAT_EQ(camera.m_fZoomTarget, 1.0f);
    EXPECT_FLOAT_EQ(camera.m_fZoomStart, 2.0f);
    LuaRun("Zorbelin_GetArea = keptGetArea");
}

TEST_F(ThePointerOnTheWorldScreen, AMapItemThatLeavesNoRoomStartsNoZoom) {
    CZorbelin& zorbelin = view();
    zorbelin.SetZoom(1.0f, true);
    zorbelin.m_nAreaWidth = 2 * zorbelin.m_rectView.Width();
    LuaRun("keptGetArea = Zorbelin_GetArea "
           "function Zorbelin_GetArea() return 0, 0, 100, " +
           FormatString("%d", zorbelin.m_rectView.Height()) + " end");
    world().ZoomToMap(true);
    LuaRun("Zorbelin_GetArea = keptGetArea");
    EXPECT_FALSE(world().IsAutoZooming());
    EXPECT_FLOAT_EQ(world().m_camera.m_fZoomTarget, 0.0f);
}

}  // namespace
