#include "ui/draw/tooltip.h"

#include "ui/menu_fixture.h"

namespace {

class Tooltips : public MenuTest {
protected:
    Tooltips() {
        host.settings.tooltipDelay = 0;
        dimmServiceFromMemory("BOX6", RES_PVRZ, WritePvrz(Image(256, 256, BLUE | ALPHA_MASK), CResPVR::FORMAT_DXT1));
    }

    CString TextAt(CPoint pointer) {
        tooltipState = {.hoverX = pointer.x, .hoverY = pointer.y};
        Draw();
        return tooltipState.text;
    }
};

TEST(TooltipPlacement, GoesWhereThereIsRoom) {
    struct Case {
        int placement;
        CRect anchor;
        CPoint point;
        CPoint corner;
    };
    const Case cases[] = {
        {TOOLTIP_RIGHT, {100, 100, 120, 110}, {}, {120, 100}}, {TOOLTIP_RIGHT, {300, 100, 329, 110}, {}, {236, 100}},
        {TOOLTIP_RIGHT, {71, 100, 329, 110}, {}, {168, 110}},  {TOOLTIP_BELOW, {100, 100, 120, 110}, {}, {78, 110}},
        {TOOLTIP_ABOVE, {100, 100, 120, 110}, {}, {78, 68}},   {TOOLTIP_ABOVE, {10, 100, 30, 110}, {}, {30, 100}},
        {TOOLTIP_ABOVE, {100, 31, 120, 40}, {}, {36, 31}},     {TOOLTIP_AT_POINT, {}, {100, 100}, {100, 68}},
        {TOOLTIP_AT_POINT, {}, {329, 39}, {265, 8}},
    };
    for (const auto& [placement, anchor, point, corner] : cases) {
        EXPECT_EQ(uiPlaceTooltip(point, {64, 32}, placement, anchor, {0, 0, 400, 300}),
                  CRect::FromSize(corner, {64, 32}));
    }
}

TEST_F(Tooltips, AppearAfterTheDelayNextToTheirItem) {
    OpenItems("button { area 100 100 20 20 tooltip lua 'tip' }");
    LuaRun("tip = ('a'):rep(3)");
    host.settings.tooltipDelay = 3;
    std::tie(tooltipState.hoverX, tooltipState.hoverY) = std::pair(105, 105);
    Draw(3);
    EXPECT_TRUE(screen.PaintedBounds().IsRectEmpty());
    Draw();
    EXPECT_EQ(screen.PaintedBounds(), (CRect{90, 95, 184, 132}));
    EXPECT_TRUE(Shows({137, 114}, TOOLTIP_TEXT_COLOR));

    // The text is the tooltip's own.
    LuaRun("tip = nil collectgarbage()");
    EXPECT_EQ(tooltipState.text, "aaa");
    EXPECT_EQ(tooltipState.lastText, "aaa");

    host.settings.tooltipDelay = uiSettings::TOOLTIPS_OFF;
    tooltipState = {.hoverX = 105, .hoverY = 105, .frames = 1000};
    Draw();
    EXPECT_FALSE(tooltipState.ready);
}

TEST_F(Tooltips, BelongToTheTopmostItemThatIsNoLabel) {
    Open(R"(menu { name M
                button { area 0 0 100 20 tooltip under }  button { area 20 0 20 20 tooltip over }
                button { area 40 0 20 20 }                label { area 100 0 20 20 tooltip 'label' }
                button { area 120 0 20 20 boundingPoints 0,0 19,0 0,19 tooltip corner }
                list { column { width 100 button { area 0 0 -1 -1 tooltip lua "'row ' .. rowNumber" } }
                       area 0 50 50 50 table "{1, 2, 3}" rowheight 10 } }
            menu { name POPUP modal label { loop } })",
         "M");
    // A button without a tooltip hides the one of the button beneath it.
    const std::pair<CPoint, const char*> cases[] = {{{5, 5}, "under"}, {{25, 5}, "over"},    {{45, 5}, ""},
                                                    {{105, 5}, ""},    {{122, 2}, "corner"}, {{138, 18}, ""},
                                                    {{5, 65}, "row 2"}};
    for (const auto& [pointer, text] : cases) EXPECT_EQ(TextAt(pointer), text);

    editorMode = true;
    EXPECT_EQ(TextAt({105, 5}), "Type: Label\nLine: 2\nPos: 100, 0\nSize: 20x20");
    editorMode = false;
    uiPush("POPUP");
    EXPECT_EQ(TextAt({5, 5}), "");
}

TEST_F(Tooltips, KeepToTheirTargetOrTheirBounds) {
    OpenItems(R"(label { name place area 200 200 100 70 }  label { name narrow area 0 0 150 300 }
                 button { area 0 0 20 20 tooltip a tooltip target place }
                 button { area 110 100 20 20 tooltip a tooltip constrainTo narrow })");
    TextAt({5, 5});
    EXPECT_EQ(screen.PaintedBounds(), (CRect{170, 195, 300, 270}));
    TextAt({115, 105});
    EXPECT_EQ(screen.PaintedBounds(), (CRect{16, 95, 110, 132}));
}

TEST_F(Tooltips, ForcedOnesLieUnderLaterItemsUnlessOnTop) {
    for (const auto& [attribute, color] : {std::pair("", RED), std::pair("tooltip force top", BLUE)}) {
        OpenItems(FormatString(R"(list { column { width 100 label { area 0 0 -1 -1 tooltip a tooltip force 1 %s } }
                                         area 100 100 20 20 table "{1}" rowheight 20 }
                                  label { area 0 0 400 300 fill 255 0 0 255 })",
                               attribute));
        Draw();
        EXPECT_TRUE(Shows({180, 100}, color)) << attribute;
    }
    uiPop("M");
    Draw();
    EXPECT_TRUE(screen.PaintedBounds().IsRectEmpty());
}

TEST_F(Tooltips, InTheCampaignAreBareTextAboveTheItem) {
    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    OpenItems("button { area 100 100 20 20 tooltip aa }");
    TextAt({105, 105});
    EXPECT_EQ(screen.PaintedBounds(), (CRect{104, 77, 116, 87}));
}

TEST_F(Tooltips, OfACreatureAreDrawnByTheGame) {
    uiSetCharacterTooltip("Ada", 7);
    Draw();
    uiSetCharacterTooltip("", 0);
    Draw();
    EXPECT_THAT(host.TakeNotes(), ElementsAre("tooltip of 7: Ada"));
}

}  // namespace
