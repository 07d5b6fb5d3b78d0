#include <gtest/gtest.h>

#include "support/game/test_area.h"
#include "support/game/test_game.h"
#include "support/screen.h"
#include "video/draw.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"

namespace {

// A white picture of 40 by 60 in a box of 60 by 90 at the corner: it is drawn in (10, 15) to (50, 75), framed by a
// rectangle from (9, 14).
constexpr CSize BOX{60, 90};

class Portrait : public testing::Test {
protected:
    Portrait() {
        m_game.AddResource("face.bmp", EncodeBmp(Image(40, 60, 0xFFFFFFFF)));
        m_game.Start();
        m_area = &MakeTestArea("FIELD");
        m_creature = Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
        m_creature->m_baseStats.m_smallPortrait = "FACE";
        m_creature->CGameObject::AddToArea(m_area, {100, 100}, 0, CGameObject::LIST_FRONT);
    }

    Image Draw(int16_t hitPoints, int16_t maximum, bool outline = false) {
        m_creature->m_baseStats.m_hitPoints = hitPoints;
        m_creature->m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, maximum);
        DrawClear();
        m_creature->RenderPortrait({0, 0}, BOX, false, false, false, CRect::FromSize({}, BOX), outline);
        return m_game.App().GetVideoMode()->ReadScreen();
    }

    TestGame m_game;
    CGameArea* m_area = nullptr;
    CGameSprite* m_creature = nullptr;
};

}  // namespace

TEST_F(Portrait, TheShadeCoversAsMuchOfThePictureAsTheWoundsTake) {
    const Image half = Draw(10, 20);
    EXPECT_TRUE(IsColor(half.At(30, 30), 0xFFFFFF, 8));
    EXPECT_TRUE(IsColor(half.At(30, 60), 0x1E1E78, 8));  // white times the shade
    const Image whole = Draw(20, 20);
    EXPECT_TRUE(IsColor(whole.At(30, 60), 0xFFFFFF, 8));
    const Image healed = Draw(30, 20);  // more than the maximum: no shade at all
    EXPECT_TRUE(IsColor(healed.At(30, 72), 0xFFFFFF, 8));
}

TEST_F(Portrait, AMaximumOfZeroCountsAsOne) {
    const Image shown = Draw(5, 0);
    EXPECT_TRUE(IsColor(shown.At(30, 60), 0xFFFFFF, 8));
}

TEST_F(Portrait, TheSelectedCharacterIsOutlinedOnlyWithTheOutlineSwitch) {
    Game().m_party.members = {m_creature->GetId()};
    EXPECT_TRUE(IsColor(Draw(20, 20, true).At(9, 40), CMarker::PC_SELECTED_COLOR, 8));
    EXPECT_TRUE(IsColor(Draw(20, 20, false).At(9, 40), 0, 8));
}
