// The cursor and its tooltip, in the running program.
#include "screens/view/cursor.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "res/tlk_table.h"
#include "support/game/test_game.h"
#include "video/vid_mode.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "writers/image_writers.h"
#include "writers/talk_table_writer.h"

namespace {

class Cursor : public testing::Test {
protected:
    Cursor() {
        const Bytes shapes = WriteBam({{{Image(4, 4, OPAQUE_WHITE)}}, std::vector<std::vector<uint16_t>>(54, {0, 0})});
        for (const char* name : {"cursors.bam", "cursarw.bam", "wand.bam"}) game.AddResource(name, shapes);
        cursor = game.Start().GetObjectCursor();
        cursor->Initialize();
    }

    // "NAME sequence", or "none".
    CString Shown() {
        cursor->CursorUpdate();
        const CVidCell* cell = CVidMode::Current()->GetPointer();
        return cell ? cell->GetResRef().GetResRefStr() + FormatString(" %d", cell->m_nCurrentSequence) : "none";
    }

    TestGame game;
    CZorCursor* cursor = nullptr;
};

TEST_F(Cursor, ShowsTheImageOfItsNumber) {
    cursor->m_nScrollDirection = 9;
    const std::pair<int, const char*> cases[] = {{20, "CURSORS 20"}, {101, "CURSORS 20"}, {3, "none"},
                                                 {100, "CURSARW 3"}, {103, "none"},       {52, "CURSORS 52"}};
    for (const auto& [number, shown] : cases) {
        cursor->SetCursor(number);
        EXPECT_EQ(Shown(), shown) << number;
        EXPECT_EQ(CVidMode::Current()->m_extraPointer != nullptr, number == 101);
    }
    cursor->m_bPressed = true;
    EXPECT_EQ(Shown(), "CURSORS 53");
    cursor->m_bPressed = cursor->m_bInitialized = false;
    EXPECT_EQ(Shown(), "none");
    cursor->m_bInitialized = true;
    EXPECT_EQ(Shown(), "CURSORS 52");

    EXPECT_TRUE(cursor->SetCustomCursor("WAND", true, -1));
    EXPECT_EQ(Shown(), "WAND 0");
    EXPECT_EQ(cursor->GetCurrentCursor()->GetCurrentFrame(), 1);
    cursor->GetCurrentCursor()->SequenceSet(5);
    EXPECT_TRUE(cursor->SetCustomCursor("WAND", true, -1));
    EXPECT_EQ(Shown(), "WAND 0") << "a custom cursor is always its first sequence";
    cursor->SetGreyScale(true);
    EXPECT_EQ(CVidMode::Current()->m_pointerFlags, CVidMode::POINTER_GREY);
    EXPECT_FALSE(cursor->SetCustomCursor("MISSING", false, 0));
    EXPECT_EQ(Shown(), "CURSORS 0");
    EXPECT_EQ(CVidMode::Current()->m_pointerFlags, 0u);
}

TEST_F(Cursor, ShowsItsNumberAgainOnlyWhenForced) {
    cursor->SetCursor(CZorCursor::CURSOR_WALK);
    CVidCell& shapes = *CVidMode::Current()->GetPointer();
    shapes.FrameSet(1);
    cursor->SetCursor(CZorCursor::CURSOR_WALK);
    EXPECT_EQ(shapes.GetCurrentFrame(), 1);
    cursor->SetCursor(CZorCursor::CURSOR_WALK, true);
    EXPECT_EQ(shapes.GetCurrentFrame(), 0);
}

TEST_F(Cursor, RaisesTooltipsWithTheirKeys) {
    game.App().GetTlkTable().SetTable(CTlkTable::TABLE_DEFAULT, ResBytes(WriteTalkTable({{""}, {"Rest"}})));
    KeyMap& keys = Game().m_keyMap;
    keys.keys[0] = SDLK_SPACE;
    keys.keys[1] = SDLK_r;
    keys.keys[2] = SDLK_F5;
    keys.needsCtrl[2] = true;

    cursor->SetToolTip(CTlkTable::STRREF_NONE, "");
    EXPECT_NE(Game().m_pointer.tempCursor, CZorCursor::CURSOR_TOOLTIP);
    cursor->SetToolTip(1, "More");
    EXPECT_EQ(cursor->m_toolTip.m_strText, "Rest\nMore");
    EXPECT_EQ(Game().m_pointer.tempCursor, CZorCursor::CURSOR_TOOLTIP);

    const std::tuple<uint16_t, uint16_t, const char*, const char*> cases[] = {
        {1, 2, "X", "R : Rest"}, {0, 2, "", "CTRL-F5 : Rest"}, {0xFFFF, 600, "X", "X : Rest"}, {0, 3, "", "Rest"}};
    for (const auto& [first, second, text, expected] : cases) {
        cursor->SetToolTip(1, first, second, text);
        EXPECT_EQ(cursor->m_toolTip.m_strText, expected);
    }
}

}  // namespace
