#include <gtest/gtest.h>

#include "screens/view/cursor.h"
#include "screens/view/view_host.h"
#include "screens/view/zorbelin.h"
#include "screens/world/button_array.h"
#include "screens/world/world_screen.h"
#include "support/game/test_area.h"
#include "support/game/test_game.h"
#include "video/vid_mode.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/script/group.h"

namespace {

// Lies under the pointer for 20 pixels around, and counts its clicks.
struct Target : CGameObject {
    Target() : CGameObject(TYPE_STATIC) {}
    bool IsOver(CPoint point) override {
        return std::abs(point.x - GetPos().x) <= 20 && std::abs(point.y - GetPos().y) <= 20;
    }
    std::optional<float> GetPickWeight() const override { return weight; }
    void SetCursor(int32_t) override {}
    void OnActionButton(CPoint) override { ++clicks; }

    std::optional<float> weight = 2.0f;
    int clicks = 0;
};

class AreaPointer : public testing::Test {
protected:
    AreaPointer() {
        m_game.Start().SelectEngine(&WorldScreen());
        m_area = &MakeTestArea("FIELD");
        m_area->GetView().m_rectView = CVidMode::GetScreenRect();
        Game().SetVisibleArea(m_area->m_id);
        Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
    }

    Target& Place(CPoint point, uint8_t list = CGameObject::LIST_FRONT) {
        Target& object = *Game().GetObjectArray().Add(std::make_unique<Target>());
        object.AddToArea(m_area, point, 0, list);
        m_area->SortLists();
        return object;
    }
    void Drag(CPoint from, CPoint to) {
        m_area->IsPointOverObject(from);
        m_area->OnActionButtonDown(from);
        m_area->OnMouseMove(to);
        m_area->OnActionButtonUp(to);
    }
    int CursorAt(CPoint point) {
        m_area->OnMouseMove(point);
        m_area->AIUpdate();
        return m_game.App().GetObjectCursor()->m_nCurrentCursor;
    }

    TestGame m_game;
    CGameArea* m_area = nullptr;
};

TEST_F(AreaPointer, AShortDragIsAClickOnTheTopmostObjectOrOnKnownGround) {
    Target &behind = Place({200, 195}), &inFront = Place({200, 205});
    const CPoint& ordered = Game().m_pointer.lastClick.point;
    Drag({200, 200}, {208, 192});
    Drag({200, 200}, {200, 209});
    EXPECT_EQ(inFront.clicks, 1);
    EXPECT_EQ(behind.clicks, 0);
    EXPECT_EQ(ordered, ClickRecord().point);

    Drag({300, 300}, {292, 308});
    Drag({310, 300}, {319, 300});
    m_area->GetVisibility().SetAreaUnexplored();
    Drag({320, 300}, {320, 300});
    Drag({200, 200}, {200, 200});
    EXPECT_EQ(ordered, (CPoint{300, 300}));
    EXPECT_EQ(inFront.clicks, 1);
    EXPECT_FALSE(m_area->m_input.IsDragging());
}

TEST_F(AreaPointer, TheSearchNearAPressGoesOnPastWhatCannotBePicked) {
    const int32_t weak = Place({200, 190}).GetId();
    Place({200, 205}).weight = std::nullopt;
    Place({200, 225});  // near, but not under the point
    EXPECT_EQ(m_area->FindObjectNear({200, 200}, 30), weak);
    Target& strong = Place({210, 200});
    strong.weight = 10.0f;
    EXPECT_EQ(m_area->FindObjectNear({200, 200}, 30), strong.GetId());
    EXPECT_EQ(m_area->FindObjectNear({200, 200}, 10), NO_OBJECT);
}

TEST_F(AreaPointer, TheSearchNearAPressPassesOverWhatLiesRightOnThePoint) {
    Place({200, 200}).weight = 10.0f;  // no distance, so no score, however heavy
    const int32_t beside = Place({205, 200}).GetId();
    EXPECT_EQ(m_area->FindObjectNear({200, 200}, 30), beside);
}

TEST_F(AreaPointer, APickEndsTheTooltipsCursorAndAMissKeepsIt) {
    uint8_t& cursor = Game().m_pointer.tempCursor;
    Place({200, 200});
    cursor = PointerState::CURSOR_TOOLTIP;
    EXPECT_FALSE(m_area->IsPointOverObject({400, 400}));
    EXPECT_EQ(cursor, PointerState::CURSOR_TOOLTIP);
    EXPECT_EQ(m_area->m_input.m_nHoverTicks, 0u);

    EXPECT_TRUE(m_area->IsPointOverObject({200, 200}));
    EXPECT_EQ(cursor, PointerState::CURSOR_BY_SCREEN);
    EXPECT_EQ(m_area->m_input.m_nTooltipWait, 0);
}

TEST_F(AreaPointer, TheScreensEdgesScrollUnlessTheAreaIsSettling) {
    const int right = CVidMode::SCREENWIDTH - 1, bottom = CVidMode::SCREENHEIGHT - 1;
    const std::pair<CPoint, ScrollDirection> cases[] = {
        {{0, 30}, SCROLL_UP_LEFT},     {{0, 200}, SCROLL_LEFT},     {{0, bottom - 30}, SCROLL_DOWN_LEFT},
        {{right, 0}, SCROLL_UP_RIGHT}, {{right, 30}, SCROLL_RIGHT}, {{right, bottom}, SCROLL_DOWN_RIGHT},
        {{30, 0}, SCROLL_UP},          {{30, 30}, SCROLL_NONE},     {{30, bottom}, SCROLL_DOWN},
    };
    for (const auto& [point, direction] : cases) {
        m_area->OnMouseMove(point);
        EXPECT_EQ(m_area->m_input.m_nEdgeScrollState, direction) << point.x << ", " << point.y;
    }
    m_area->m_input.m_nInputSettle = 1;
    m_area->OnMouseMove({0, 200});
    EXPECT_EQ(m_area->m_input.m_nEdgeScrollState, SCROLL_NONE);
}

TEST_F(AreaPointer, ASelectionFollowsTheScrollingView) {
    CursorAt({100, 100});
    m_area->OnActionButtonDown({100, 100});
    m_area->OnMouseMove({150, 130});
    m_area->GetView().m_ptViewPos = {40, 10};
    m_area->AIUpdate();
    EXPECT_EQ(m_area->m_input.m_rDrag, CRect(100, 100, 190, 140));
}

TEST_F(AreaPointer, TheCursorTellsGroundFromWallsAndFromTheWayOut) {
    Bytes terrain(80 * 80, GROUND_TERRAIN);
    terrain[10 * 80 + 10] = 10;
    terrain[10 * 80 + 20] = CSearchBitmap::TERRAIN_TRAVEL;
    m_area->GetSearchMap().Init({80, 80}, terrain);
    const CPoint ground = {100, 125}, wall = {165, 125}, wayOut = {325, 125};
    EXPECT_EQ(CursorAt(ground), CZorCursor::CURSOR_ARROW);

    Game().GetGroup().Add(Game().GetObjectArray().Add(std::make_unique<CGameSprite>())->GetId());
    Game().GetButtonArray().m_nState = CZorButtonArray::STATE_NONE + 1;
    EXPECT_EQ(CursorAt(ground), CZorCursor::CURSOR_WALK);
    EXPECT_EQ(CursorAt(wall), CZorCursor::CURSOR_BLOCKED);
    EXPECT_EQ(CursorAt(wayOut), CZorCursor::CURSOR_TRAVEL);
    EXPECT_TRUE(m_area->m_input.m_bOverTravelEdge);
    m_area->m_header.flags = AreaHeader::FLAG_NO_TRAVEL;
    EXPECT_EQ(CursorAt(wayOut), CZorCursor::CURSOR_BLOCKED);
    EXPECT_FALSE(m_area->m_input.m_bOverTravelEdge);
    m_area->GetVisibility().SetAreaUnexplored();
    EXPECT_EQ(CursorAt(ground), CZorCursor::CURSOR_BLOCKED);
}

}  // namespace
