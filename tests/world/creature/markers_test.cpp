#include <gtest/gtest.h>

#include "res/wed.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "support/game/still_animation.h"
#include "support/game/test_area.h"
#include "support/game/test_game.h"
#include "support/game/test_view.h"
#include "video/draw.h"
#include "world/animation/animation_type.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/object_marker.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/rules/game_options.h"

namespace {

using Ids = CAIObjectType;

constexpr uint8_t RED_ROW = 1;

// A figure that draws nothing, with an ellipse of its own size.
struct Figure : StillAnimation {
    explicit Figure(CSize halfSize) { m_ellipseRect = {-halfSize.cx, -halfSize.cy, halfSize.cx, halfSize.cy}; }
};

class Markers : public testing::Test {
protected:
    Markers() {
        // The gradients: row 1 is pure red.
        Image gradients(12, 4, 0xFF808080);
        for (int x = 0; x < gradients.width; ++x) gradients.pixels[RED_ROW * gradients.width + x] = 0xFF0000FF;
        m_game.AddResource("mpalette.bmp", EncodeBmp(gradients));
        m_game.Start();
        m_area = &MakeTestArea("FIELD");
        CZorbelin& view = m_area->GetView();
        ServePlainTiles("GROUND", {0xFF000000});
        dimmServiceFromMemory("FIELD", RES_WED, WriteWed(PlainLayout("GROUND", {40, 30})));
        view.AttachWED(dimmGet<CResWED>("FIELD"), 0, CZorbelin::DAY);
        view.InitViewPort(CVidMode::GetScreenRect());
        view.SetViewPosition(0, 0);
    }

    CGameSprite& Place(CPoint point, uint8_t allegiance, CSize ellipse = {20, 12}) {
        auto& creature = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
        creature.m_animation.Set(std::make_unique<Figure>(ellipse));
        creature.m_liveTypeAI.m_nEA = allegiance;
        creature.m_nVisibleTimer = 10;
        creature.CGameObject::AddToArea(m_area, point, 0, CGameObject::LIST_FRONT);
        m_area->AddToMarkers(creature.GetId());
        return creature;
    }

    static uint32_t ColorOf(CGameSprite& creature) {
        creature.m_marking.m_marker.AsynchronousUpdate(creature);
        return creature.m_marking.m_marker.m_rgbColor;
    }

    // The two marker objects' drawing, on a black screen.
    Image Draw(bool healthBars = false) {
        CVidMode& screen = *m_game.App().GetVideoMode();
        CZorbelin& view = m_area->GetView();
        DrawClear();
        DrawBeginScaled(view.m_rectView, view.m_rectScreen);
        CObjectMarker(healthBars).Render(m_area, &screen);
        DrawEndScaled();
        return screen.ReadScreen();
    }

    TestGame m_game;
    CGameArea* m_area = nullptr;
};

// A figure 40 pixels wide and 80 tall, standing on its foot point.
struct TallFigure : StillAnimation {
    void CalculateFxRect(CRect& rect, CPoint& reference, int) override {
        rect = {0, 0, 40, 80};
        reference = {20, 80};
    }
};

}  // namespace

TEST(CreatureMarker, TheRecticleStaysUntilEveryRequestIsWithdrawn) {
    CMarker marker;
    const std::pair<uint8_t, uint8_t> steps[] = {
        {CMarker::ELLIPSE, CMarker::ELLIPSE},    // nothing to withdraw
        {CMarker::RECTICLE, CMarker::RECTICLE},  // two requests
        {CMarker::RECTICLE, CMarker::RECTICLE},
        {CMarker::ELLIPSE, CMarker::RECTICLE},
        {7, CMarker::RECTICLE},  // no such shape
        {CMarker::ELLIPSE, CMarker::ELLIPSE},
        {CMarker::ELLIPSE, CMarker::ELLIPSE},
    };
    for (const auto& [asked, shape] : steps) EXPECT_EQ(marker.SetType(asked), shape) << int(asked);
    EXPECT_EQ(marker.m_nRecticleRequests, 0);
}

TEST(CreatureMarker, TheFlashRunsToBlackUpToTheColourOnToWhiteAndBack) {
    const uint32_t color = 0xFF204080;  // the alpha does not come through
    const std::pair<uint32_t, uint32_t> steps[] = {
        {0, 0x000000},  {2, 0x0C1933},  {5, 0x204080},  {10, 0xFFFFFF},
        {12, 0xA6B3CD}, {15, 0x204080}, {17, 0x14274D}, {20, 0x000000},  // a period on, it starts again
    };
    for (auto [counter, shown] : steps) EXPECT_EQ(CMarker::Flash(color, counter), shown) << counter;
}

TEST_F(Markers, TheColourFollowsAllegianceSelectionAndMorale) {
    Options().m_bColorCircles = true;
    const std::tuple<uint8_t, bool, uint32_t, uint8_t> cases[] = {
        {Ids::EA_ENEMY, false, CMarker::ENEMY_COLOR, 1},
        {Ids::EA_NEUTRAL, false, CMarker::NEUTRAL_COLOR, 2},
        {Ids::EA_EVILBUTGREEN, false, CMarker::PC_COLOR, 0},
        {Ids::EA_EVILBUTBLUE, false, CMarker::NEUTRAL_COLOR, 2},
        {Ids::EA_GOODBUTRED, false, CMarker::ENEMY_COLOR, 1},
        {Ids::EA_ARENAPC, false, CMarker::PC_NONECONTROLED_COLOR, 2},
        // With coloured circles a party member shows its clothes: pure red, lightened when it is selected,
        // darkened when not.
        {Ids::EA_PC, true, 0x4C4CFF, 0},
        {Ids::EA_PC, false, 0x0000CC, 0},
    };
    for (const auto& [allegiance, selected, color, index] : cases) {
        CGameSprite& creature = Place({100, 100}, allegiance);
        creature.m_baseStats.m_colors[CVidPalette::RANGE_MAIN_CLOTH] = RED_ROW;
        creature.m_presence.m_bSelected = selected;
        EXPECT_EQ(ColorOf(creature), color) << int(allegiance);
        EXPECT_EQ(creature.m_marking.m_marker.m_nColorIndex, index) << int(allegiance);
        creature.m_update.moraleFailure = true;
        EXPECT_EQ(ColorOf(creature), CMarker::PC_MORALE_FAILURE_COLOR) << int(allegiance);
    }
    Options().m_bColorCircles = false;
    CGameSprite& member = Place({100, 100}, Ids::EA_PC);
    EXPECT_EQ(ColorOf(member), CMarker::PC_COLOR);
    member.m_presence.m_bSelected = true;
    EXPECT_EQ(ColorOf(member), CMarker::PC_SELECTED_COLOR);
}

TEST_F(Markers, ASpeakerIsWhiteAndATimeStopGreysAllButItsCasterAndTheImmune) {
    CGameSprite& speaker = Place({100, 100}, Ids::EA_ENEMY);
    speaker.m_voice.m_nTalkCountdown = 5;
    EXPECT_EQ(ColorOf(speaker), CMarker::TALKING_COLOR);
    EXPECT_TRUE(speaker.m_marking.m_marker.m_bHighlighted);

    CGameSprite& enemy = Place({100, 100}, Ids::EA_ENEMY);
    CGameSprite& caster = Place({100, 100}, Ids::EA_ENEMY);
    Game().m_timeStop = {.ticksLeft = 10, .casterId = caster.GetId()};
    EXPECT_EQ(ColorOf(enemy), 0x474747u);  // (255 + 0 + 32) / 4 = 71 in every channel
    EXPECT_EQ(ColorOf(caster), CMarker::ENEMY_COLOR);
    enemy.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_IMMUNETOTIMESTOP, 1);
    EXPECT_EQ(ColorOf(enemy), CMarker::ENEMY_COLOR);
}

TEST_F(Markers, AClassicRecticleWithoutASizeTakesTheDefaultButKeepsItsOwnInnerSize) {
    Options().m_bClassicSelectionCircles = true;
    CMarker marker;
    marker.SetType(CMarker::RECTICLE);
    CVidMode& screen = *m_game.App().GetVideoMode();
    CZorbelin& view = m_area->GetView();
    const std::tuple<int, int, int16_t, int16_t, int16_t, int16_t> cases[] = {
        {0, 0, 17, 9, -2, -1},  // the inner size still comes from the half width
        {12, 0, 17, 9, 10, 7},
        {20, 12, 20, 12, 18, 13},
    };
    for (const auto& [halfWidth, halfHeight, width, height, innerWidth, innerHeight] : cases) {
        marker.Render(&screen, view, {110, 220}, halfWidth, halfHeight);
        const CVIDMODE_RECTICLE_DESCRIPTION& drawn = marker.m_recticleDescription;
        EXPECT_EQ(CPoint(drawn.x, drawn.y), CPoint(110, 220) + view.m_rectView.TopLeft()) << halfWidth;
        EXPECT_EQ(drawn.width, width) << halfWidth;
        EXPECT_EQ(drawn.height, height) << halfWidth;
        EXPECT_EQ(drawn.innerWidth, innerWidth) << halfWidth;
        EXPECT_EQ(drawn.innerHeight, innerHeight) << halfWidth;
    }
    Options().m_bClassicSelectionCircles = false;
}

TEST_F(Markers, ACreatureThatIsSomebodysTargetShowsTheRecticleOnlyWhileItIsDrawn) {
    CGameSprite& enemy = Place({200, 150}, Ids::EA_ENEMY);
    m_area->m_input.m_idUnderPointerTarget = enemy.GetId();
    CMarker& marker = enemy.m_marking.m_marker;
    marker.Render(m_game.App().GetVideoMode(), enemy);
    EXPECT_EQ(marker.m_type, CMarker::ELLIPSE);
    EXPECT_EQ(marker.m_nRecticleRequests, 0);
}

TEST_F(Markers, CirclesAreDrawnAtTheCreatureOnlyOnExploredGroundAndNotWhenDisabled) {
    WorldScreen().m_camera.m_bHighlight = true;
    CGameSprite& enemy = Place({200, 150}, Ids::EA_ENEMY);
    ColorOf(enemy);
    const Image shown = Draw();
    EXPECT_TRUE(IsColor(shown.At(180, 150), CMarker::ENEMY_COLOR, 8));  // the left end of the ellipse
    EXPECT_TRUE(IsColor(shown.At(200, 150), 0, 8));
    EXPECT_TRUE(IsColor(Draw(true).At(180, 150), 0, 8));  // the other marker object draws only health bars

    enemy.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_DISABLECIRCLE, 1);
    EXPECT_TRUE(IsColor(Draw().At(180, 150), 0, 8));
    enemy.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_DISABLECIRCLE, 0);
    m_area->GetVisibility().SetAreaUnexplored();
    EXPECT_TRUE(IsColor(Draw().At(180, 150), 0, 8));
}

TEST_F(Markers, AtTheLowestLevelOnlyTheHoveredOrSpeakingShowTheirCircle) {
    Options().m_guiFeedBackLevel = 1;
    CGameSprite& member = Place({200, 150}, Ids::EA_PC);
    member.m_presence.m_bSelected = true;
    ColorOf(member);
    EXPECT_TRUE(IsColor(Draw().At(180, 150), 0, 8));
    Options().m_guiFeedBackLevel = 2;
    EXPECT_TRUE(IsColor(Draw().At(180, 150), CMarker::PC_SELECTED_COLOR, 8));
    Options().m_guiFeedBackLevel = 1;
    m_area->m_input.m_idUnderPointer = member.GetId();
    EXPECT_FALSE(IsColor(Draw().At(180, 150), 0, 8));
}

TEST_F(Markers, TheHealthBarFillsOneSegmentForEachQuarterOfHitPoints) {
    CGameSprite& enemy = Place({200, 150}, Ids::EA_ENEMY);
    m_area->m_activity.m_nCombatCounter = 1;
    const auto filledSegments = [&](int16_t hitPoints, int16_t maximum) {
        enemy.m_baseStats.m_hitPoints = hitPoints;
        enemy.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, maximum);
        const Image shown = Draw(true);
        int filled = 0;
        // A full segment is a foe's red under its alpha; an empty one only darkens its grey outline.
        for (int segment = 0; segment < 5; ++segment) filled += RedOf(shown.At(180 + 10 * segment, 149)) > 60;
        return filled;
    };
    EXPECT_EQ(filledSegments(40, 40), 5);
    EXPECT_EQ(filledSegments(10, 40), 2);
    EXPECT_EQ(filledSegments(9, 40), 1);
    EXPECT_EQ(filledSegments(3, 0), 5);   // a maximum of 0 counts as 1
    EXPECT_EQ(filledSegments(0, 40), 0);  // no bar for the dead
    m_area->m_activity.m_nCombatCounter = 0;
    EXPECT_EQ(filledSegments(40, 40), 0);  // nor outside a fight
}

TEST_F(Markers, ABystanderShowsItsHealthOnlyOnceSomebodyHasGoneForIt) {
    CGameSprite& bystander = Place({200, 150}, Ids::EA_NEUTRAL);
    m_area->m_activity.m_nCombatCounter = 1;
    bystander.m_baseStats.m_hitPoints = 40;
    bystander.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, 40);
    // The neutral colour is mostly blue and green, which the black ground and grey outline lack.
    const auto shown = [&] { return BlueOf(Draw(true).At(200, 149)) > 100; };
    EXPECT_FALSE(shown());
    bystander.m_last.m_lAttacker = CAIObjectType(Ids::EA_PC, 0, 0, 0, 0, 0, 0, 7);
    EXPECT_TRUE(shown());
}

TEST_F(Markers, AnArrowAtTheEdgeOfTheViewPointsTheWayToACreatureOutOfIt) {
    CZorbelin& view = m_area->GetView();
    view.SetViewPosition(700, 600);
    const CPoint origin = view.m_ptViewPos;
    const CSize size = view.m_rectView.Size();
    const int middleX = origin.x + size.cx / 2, middleY = origin.y + size.cy / 2;
    const int left = origin.x - 100, right = origin.x + size.cx + 100;
    const int above = origin.y - 100, below = origin.y + size.cy + 100;
    constexpr uint16_t NO_ARROW = 99;
    const std::tuple<CPoint, uint16_t, const char*> cases[] = {
        {{middleX, above}, 2, "straight above"},
        {{middleX, below}, 6, "straight below"},
        {{left, above}, 3, "above on the left"},
        {{left, middleY}, 4, "beside on the left"},
        {{left, below}, 5, "below on the left"},
        {{right, above}, 1, "above on the right"},
        {{right, middleY}, 0, "beside on the right"},
        {{right, below}, 7, "below on the right"},
        {{middleX, middleY}, NO_ARROW, "in view"},
        // Its feet are out of view, but its head is not.
        {{middleX, origin.y + size.cy + 20}, NO_ARROW, "reaching into view"},
    };
    CVidCell& arrows = Game().GetArrowCell();
    for (const auto& [at, direction, where] : cases) {
        CGameSprite& creature = Place(at, Ids::EA_ENEMY);
        creature.m_animation.Set(std::make_unique<TallFigure>());
        arrows.SequenceSet(NO_ARROW);
        creature.RenderTrackingArrow(m_area, m_game.App().GetVideoMode());
        EXPECT_EQ(arrows.m_nCurrentSequence, direction) << where;

        // Nor are those away by the hour, nor the dead.
        creature.m_presence.m_bActive = false;
        arrows.SequenceSet(NO_ARROW);
        creature.RenderTrackingArrow(m_area, m_game.App().GetVideoMode());
        EXPECT_EQ(arrows.m_nCurrentSequence, NO_ARROW) << where;
        creature.m_presence.m_bActive = true;
        creature.GetActiveStats().m_generalState |= STATE_DEAD;
        arrows.SequenceSet(NO_ARROW);
        creature.RenderTrackingArrow(m_area, m_game.App().GetVideoMode());
        EXPECT_EQ(arrows.m_nCurrentSequence, NO_ARROW) << where;
    }
}
