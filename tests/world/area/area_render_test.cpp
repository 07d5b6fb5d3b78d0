#include <gtest/gtest.h>

#include "support/game/test_area.h"
#include "support/game/test_game.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"

namespace {

// Draws itself as a letter of the frame's text.
struct Letter : CGameObject {
    Letter(char name, std::string& frame) : m_name(name), m_frame(frame) {}
    void Render(CGameArea*, CVidMode*) override { m_frame += m_name; }

    char m_name;
    std::string& m_frame;
};

TEST(AreaDrawing, TheListsAreDrawnFromTheGroundUpButNotUnderAFullFlash) {
    std::string frame;
    TestGame game;
    CVidMode* mode = game.Start().GetVideoMode();
    CGameArea& area = MakeTestArea("FIELD");
    const auto place = [&](char name, uint8_t list, int y) {
        Game().GetObjectArray().Add(std::make_unique<Letter>(name, frame))->AddToArea(&area, {0, y}, 0, list);
    };
    place('e', CGameObject::LIST_FLIGHT, 0);
    place('d', CGameObject::LIST_FRONT, 20);
    place('c', CGameObject::LIST_FRONT, 10);
    place('b', CGameObject::LIST_BACK, 30);
    place('a', CGameObject::LIST_UNDER, 40);
    area.SortLists();

    area.SetScreenFlash(3, 2, 0xFFFFFF);
    area.m_input.m_nInputSettle = CGameArea::INPUT_SETTLE_TICKS;
    Game().m_worldTime.StopTime();
    for (const char* expected : {"", "", "abcde", "abcde"}) {
        area.Render(mode);
        EXPECT_EQ(std::exchange(frame, {}), expected);
        EXPECT_TRUE(Game().m_worldTime.m_bActive);
    }
    EXPECT_EQ(area.m_screenFlash.framesLeft, 0);
}

}  // namespace
