#include <lua.hpp>

#include "ui/list_rows.h"
#include "ui/menu_fixture.h"
#include "ui/placement.h"
#include "ui/scrolling.h"

namespace {

class MenuLists : public MenuTest {
protected:
    MenuLists() {
        LuaRun("function rows(n) local t = {} for i = 1, n do t[i] = i end return t end");
        AddBam("BAR", {18, 20}, {RED, BLACK, BLUE, BLACK, WHITE, YELLOW});
    }

    uiItem& OpenList(const char* cell, const char* attributes) {
        OpenItems(FormatString("list { column { width 100 %s } name rows %s }", cell, attributes));
        return Item("rows");
    }
};

TEST_F(MenuLists, DrawsTheRowsInViewAndRecordsThemAll) {
    LuaRun("listMetaInfo = {} chosen = 12.5");
    uiItem& list =
        OpenList("label { enabled 'note(rowNumber)' }", "area 0 0 50 100 table 'rows(30)' rowheight 20 var chosen");
    list.scrollOffset = -200;
    Draw();
    EXPECT_EQ(TakeLuaNotes(), "10, 11, 12, 13, 14, 15, 16");
    EXPECT_EQ(uiRowExtents(list), std::vector(30, 20));
    EXPECT_EQ(list.contentHeight, 600);
    EXPECT_EQ(Eval("rowSelected .. ' ' .. listMetaInfo.rows.rowPosY[30]"), "12 580");
    EXPECT_EQ(lua_gettop(g_lua), 0);
}

TEST_F(MenuLists, SharesTheWidthBetweenColumns) {
    OpenItems(R"x(list { column { width 30 label { area 0 0 -1 -1 palette 1 } }
                        column { width lua "70" label { area 4 2 -1 -1 palette 2 } }
                        area 10 5 318 100 table "rows(1)" rowheight 20 scrollbar BAR }
                 list { column { width 1 label { area 0 0 -1 -1 palette 3 } }
                        name across area 0 200 100 30 table "rows(3)" rowwidth 64 })x");
    Draw();
    EXPECT_THAT(host.TakeNotes(), ElementsAre("palette 1 at 10 5 100 25", "palette 2 at 104 7 310 25",
                                              "palette 3 at 0 200 64 230", "palette 3 at 64 200 128 230"));
    EXPECT_THAT(uiRowExtents(Item("across")), ElementsAre(64, 64, 64));
}

TEST_F(MenuLists, MeasuresDynamicRowsByTheirEnabledCells) {
    LuaRun("texts = {'one', 'one two three', 'one'}");
    const uiItem& list = OpenList(R"(label { area 0 1 -1 -1 pad 0 2 0 3 text lua "texts[rowNumber]" }
                                     label { area 0 5 10 70 enabled "rowNumber == 3" })",
                                  "area 0 0 36 200 table 'texts' rowheight dynamic");
    Draw();
    EXPECT_THAT(uiRowExtents(list), ElementsAre(16, 36, 75));
    EXPECT_EQ(uiScriptRowHeight(list), 10);
}

TEST_F(MenuLists, ColorsTheSelectedAndTheFocusedRow) {
    LuaRun("chosen = 2");
    uiItem& list = OpenList("label { area 0 0 -1 -1 text 'a' text color 255 0 0 0 text highlight 1 }",
                            "area 0 0 50 60 table 'rows(3)' rowheight 20 var chosen "
                            "highlight color 0 0 255 0 focus color 255 255 0 0");
    list.listFocusRow = 3;
    Draw();
    EXPECT_TRUE(Shows({2, 5}, RED));
    EXPECT_TRUE(Shows({2, 25}, BLUE));
    EXPECT_TRUE(Shows({2, 45}, YELLOW));
}

// The focused row, half scrolled out at the top, keeps its selection frame to the list, as it does its cells.
TEST_F(MenuLists, TheFocusFrameOfARowScrolledHalfOutStaysInTheList) {
    uiItem& list =
        OpenList("label { area 0 0 -1 -1 }", "area 0 20 50 40 table 'rows(3)' rowheight 20 highlight selected 1");
    list.scrollOffset = -10;
    list.listFocusRow = 1;
    list.listFocusColumn = 1;
    selectedItem = &list;
    selectedHighlightPercent = SELECTION_HIGHLIGHT_FULL;
    Draw();
    EXPECT_EQ(screen.PaintedBounds(), (CRect{0, 20, 50, 30}));
    selectedItem = nullptr;
}

TEST_F(MenuLists, FadesAPictureThatSticksOutAndDrawsBackgroundsAndSeparators) {
    AddBam("PIC", {4, 4}, {WHITE});
    dimmServiceFromMemory("BACK", RES_MOS, WriteMosaic(Image(10, 4, BLUE | ALPHA_MASK)));
    dimmServiceFromMemory("DIVIDER", RES_MOS, WriteMosaic(Image(4, 4, RED | ALPHA_MASK)));
    OpenList("label { area 0 0 10 -1 bam PIC }",
             "area 0 0 100 60 table 'rows(2)' rowheight 40 rowbackground BACK seperator 'rowNumber == 1'");
    Draw();
    EXPECT_TRUE(Shows({5, 20}, WHITE));
    EXPECT_TRUE(Shows({5, 50}, GreyLevel(127)));
    EXPECT_TRUE(Shows({50, 20}, BLUE));
    EXPECT_TRUE(Shows({50, 30}, RED));
    EXPECT_EQ(screen.PaintedBounds(), (CRect{0, 0, 100, 60}));
}

TEST_F(MenuLists, ToleratesRowsThatChangeOrFail) {
    LuaRun(R"(data = {a = 1, b = 2}
              function grow() data[rowNumber] = nil for i = 1, 100 do data[rowNumber .. i] = i end end)");
    uiItem& list = OpenList("label { enabled 'grow()' }", "area 0 0 50 50 table 'data' rowheight 7");
    Draw();
    EXPECT_EQ(list.contentHeight, 14);
    LuaRun("data = 5");
    Draw();
    EXPECT_EQ(list.contentHeight, 14);
    EXPECT_EQ(lua_gettop(g_lua), 0);
}

TEST_F(MenuLists, DrawsAScrollBarOnlyForContentThatNeedsIt) {
    uiItem& list = OpenList("label { loop }", "area 0 0 50 100 table 'rows(n)' rowheight 10 scrollbar BAR");
    LuaRun("n = 10");
    Draw();
    EXPECT_TRUE(screen.PaintedBounds().IsRectEmpty());

    LuaRun("n = 30");
    list.scrollOffset = -100;
    Draw();
    EXPECT_EQ(screen.PaintedBounds(), (CRect{32, 0, 50, 100}));
    const std::pair<int, uint32_t> downward[] = {{19, RED},   {20, YELLOW}, {42, YELLOW}, {43, WHITE},
                                                 {56, WHITE}, {79, YELLOW}, {80, BLUE}};
    for (const auto& [y, color] : downward) EXPECT_TRUE(Shows({40, y}, color)) << y;
}

TEST_F(MenuLists, ScrollsAndSpringsBackFrameByFrame) {
    struct Case {
        const char* attributes;
        int from;
        int direction;
        std::vector<int> offsets;
    };
    const Case cases[] = {
        {"table 'rows(2)'", -7, 0, {-4, -2, -1, 0}},
        {"table 'rows(20)'", 5, 0, {3, 2, 1, 0}},
        {"table 'rows(20)'", -108, 0, {-104, -102, -101, -100, -100}},
        {"table 'rows(20)' scrollbar speed 3", 0, -1, {-45, -90, -100}},
        {"table 'rows(20)' scrollbar hide 1", 5, 0, {5}},
        {"table 'rows(20)' scrollbar func beyond", 0, 0, {-110, -110}},
        {"table 'rows(20)' scrollbar func note", 4, 0, {2}},
    };
    LuaRun("function beyond(offset, height, content) return height - content - 10 end");
    for (const auto& [attributes, from, direction, offsets] : cases) {
        uiItem& list =
            OpenList("label { loop }", (CString("area 0 0 50 100 rowheight 10 scrollbar BAR ") + attributes).c_str());
        list.scrollOffset = from;
        list.scrollDirection = direction;
        for (const int offset : offsets) {
            Draw();
            EXPECT_EQ(list.scrollOffset, offset) << attributes;
        }
    }
    EXPECT_EQ(TakeLuaNotes(), "4 100 200");
}

TEST_F(MenuLists, FindsTheRowUnderAPointWhereItWasLastDrawn) {
    uiItem& list = OpenList("label { loop }", "area 10 20 50 100 table 'rows(5)' rowheight 40");
    list.scrollOffset = -40;
    Draw();
    const CRect menuRect = uiPlaceMenu(*list.menu, host.GetSafeWindow());
    const CPoint corner = menuRect.TopLeft() + CPoint{15, 20};
    const std::pair<int, int> cases[] = {{-41, -1}, {-1, 1}, {0, 2}, {39, 2}, {40, 3}, {120, 5}, {159, 5}, {160, -1}};
    for (const auto& [down, row] : cases) {
        EXPECT_EQ(GetListRowAtPoint(corner + CPoint{0, down}, list, menuRect), row) << down;
    }
    // The line between two rows belongs to the upper one, and a point past the rows to the last.
    EXPECT_EQ(uiNearestListRow(corner + CPoint{0, 40}, list, menuRect, 5), 2);
    EXPECT_EQ(uiNearestListRow(corner + CPoint{0, 500}, list, menuRect, 5), 5);
    const std::pair<int, std::pair<int, int>> spans[] = {{0, {0, 0}}, {1, {0, 40}}, {3, {80, 120}}, {9, {160, 200}}};
    for (const auto& [row, span] : spans) {
        const uiRowSpan found = uiSpanOfRow(list, row);
        EXPECT_EQ(std::pair(found.start, found.end), span) << row;
    }
}

}  // namespace
