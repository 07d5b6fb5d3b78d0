#include <lua.hpp>

#include "foundation/options.h"
#include "res/res_text.h"
#include "support/damage.h"
#include "ui/draw/draw_menus.h"
#include "ui/language/attribute_table.h"
#include "ui/language/parser.h"
#include "ui/lua_resource.h"
#include "ui/menu_fixture.h"
#include "ui/menu_source.h"

namespace {

using MenuLanguage = MenuTest;

uint32_t ColorOf(const uiVariant* variant) { return static_cast<uint32_t>(uiVariantAsInt(variant)); }

TEST_F(MenuLanguage, ReadsMenusWhateverTheirCaseQuotesAndComments) {
    Load(R"(
        -- menu { name 'NOT' label { area 0 0 1 1 } }
        MENU { Name First panel 2 state -1 align right CENTER offset 3 - 4 modal ignoreEsc
            button { name 'it"s' area -5 6 70 80 pad 1 2 3 4 rectangle 0 var some_ ; = é on "it's" }
            text { name second text 12 hidehighlight tooltip force top scrollbar func f rowheight dynamic maxlines 3var v }
        })");
    EXPECT_THAT(log.Lines(), IsEmpty());
    EXPECT_EQ(findMenu("NOT"), nullptr);
    EXPECT_EQ(findMenu("first"), nullptr);

    const uiMenu* menu = findMenu("FIRST", 2, -1);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(std::tuple(menu->alignH, menu->alignV, menu->offsetX, menu->offsetY),
              std::tuple(UI_ALIGN_END, UI_ALIGN_CENTER, 3, -4));
    EXPECT_TRUE(uiIsTrue(menu->modal) && menu->ignoreEsc);

    const uiItem& button = Item("it\"s");
    EXPECT_EQ(menu->items, &button);
    EXPECT_EQ(button.kind, uiItemKind::Button);
    EXPECT_EQ(button.area, (uiArea{-5, 6, 70, 80}));
    EXPECT_EQ(button.pad, (CRect{1, 2, 3, 4}));
    EXPECT_EQ(button.areaSourceLine, 3);
    EXPECT_EQ(button.rectangle, 1);
    EXPECT_STREQ(button.var, "some");
    EXPECT_STREQ(button.on, "it's");
    EXPECT_TRUE(button.showHighlight);

    const uiItem& text = Item("second");
    EXPECT_EQ(button.next, &text);
    EXPECT_EQ(text.menu, menu);
    EXPECT_EQ(uiVariantAsInt(text.text), 12);
    EXPECT_TRUE(!text.showHighlight && text.tooltipTop && !text.tooltipForce && text.rowheightDynamic);
    EXPECT_STREQ(text.scrollbarFunc, "f");
    EXPECT_EQ(text.maxlines, 3);
    EXPECT_STREQ(text.var, "v");
}

TEST_F(MenuLanguage, HasExactlyItsKeywords) {
    std::string_view all =
        R"(menu name panel state modal opacity greyscale onopen onclose offset align enabled ignoreEsc
        exclusiveFocus size ignoreFocus ignoreNav popupSound interactable label text button list edit movie slider handle
        slot map template column width area pad rectangle highlight focus bam frame sequence usealpha transparent navLeft
        navRight navUp navDown navA tooltip glow pulse action actiondbl actionalt actiondrag actionenter actionexit
        actionUpdate actionsimpledrag actionsimpledrop actionHold actionScroll ignoreEvents subtitle mosaic
        respectClipping rowheight rowwidth rowbackground table scrollbar var maxlines maxchars toggle sound on clickable
        loop position settings highlightgroup hidehighlight icon count usages tint slotinfo spellinfo memorizedSpellInfo
        portrait healthbar paperdoll progressbar bitmap encumbrance areamap worldmap palette colordisplay frameTimes
        actionbar fill placeholder seperator useOverlayTint overlayTint indent noBorder boundingPoints lua left top right
        bottom center point useFontZoom font color upper lower shadow style force constrainTo target background selected
        dynamic func hide speed full res)";
    while (!all.empty()) {
        const std::string_view word = TakeWord(all);
        EXPECT_EQ(FindMenuKeyword(ToUpper(word)), word);
    }
    EXPECT_EQ(FindMenuKeyword("separator"), "");
}

TEST_F(MenuLanguage, GivesANestedBlockTheAttributesWrittenBeforeIt) {
    OpenItems("template { palette 7 text { area 1 2 3 4 } name outer maxlines 2 }");
    const uiItem& outer = Item("outer");
    ASSERT_NE(outer.child, nullptr);
    EXPECT_EQ(std::tuple(outer.palette, outer.maxlines), std::tuple(0, 2));
    EXPECT_EQ(std::tuple(outer.child->kind, outer.child->palette, outer.child->maxlines),
              std::tuple(uiItemKind::Text, 7, 0));
}

TEST_F(MenuLanguage, TakesColorsStylesAndTranslationsFromTheScripts) {
    Load(R"(`fontcolors = {["3"] = "0xff102030", A = "ffaabbcc"}
             styles = {big = {color = "A", font = "F", point = 20.9, halign = "Right", upper = false, pad = {1, 2, 3, 4}}}
             function t(key) return "<" .. key .. ">" end`
        menu { name M
            label { name a fill 1 2 3 255 text color 3 highlight color 'A' focus color 4 progressbar color lua "5" }
            label { name b text style big text 'KEY' tooltip 'TIP' placeholder 'HINT' }
            label { name c text point 9 text style missing area 10 20 5 5 boundingPoints 0,0 -4,1 2,3 }
        })");
    const uiItem& a = Item("a");
    EXPECT_THAT((std::array{ColorOf(a.fill), ColorOf(a.textColor), ColorOf(a.highlightColor), ColorOf(a.focusColor),
                            ColorOf(a.progressbarColor)}),
                ElementsAre(0xFF030201, 0xFF102030, 0xFFAABBCC, 0xFFFFFFFF, 5));

    const uiItem& b = Item("b");
    EXPECT_EQ(std::tuple(ColorOf(b.textColor), CString(b.font), b.point, b.alignH, b.alignV, b.upper, b.pad),
              std::tuple(0xFFAABBCC, CString("F"), 20, UI_ALIGN_END, UI_ALIGN_CENTER, true, CRect{1, 2, 3, 4}));
    EXPECT_EQ(*uiVariantAsString(b.text) + *uiVariantAsString(b.tooltip) + *uiVariantAsString(b.placeholder),
              "<KEY><TIP><HINT>");

    const uiItem& c = Item("c");
    EXPECT_EQ(c.point, 9);
    EXPECT_THAT(std::vector(c.boundingPoints, c.boundingPoints + c.boundingPointCount),
                ElementsAre(CPoint{10, 20}, CPoint{6, 21}, CPoint{12, 23}));
}

TEST_F(MenuLanguage, ExpandsSlotAndSpellInformation) {
    LuaRun(R"(slot = {id = 4, valid = true, slotName = "ring", item = {icon = "RING", count = 2}}
              spell = {icon = "FIRE", castable = 0}
              function getInventoryBam(s) return s.slotName end
              function Zorbelin_SwapSlot(id) return id end
              function unmemorizeSpell(s) note("forget", s.icon) end)");
    OpenItems("slot { name s slotinfo 'slot' } button { name m memorizedSpellInfo 'spell' }");
    const uiItem& slot = Item("s");
    EXPECT_TRUE(slot.IsEnabled());
    EXPECT_EQ(*uiVariantAsString(slot.icon) + *uiVariantAsString(slot.bam), "RINGring");
    EXPECT_EQ(std::tuple(uiVariantAsInt(slot.count), uiExecLuaInt(slot.action)), std::tuple(2, 4));

    const uiItem& spell = Item("m");
    EXPECT_TRUE(spell.IsEnabled() && uiIsTrue(spell.greyscale));
    uiExecLua(spell.action);
    EXPECT_EQ(TakeLuaNotes(), "forget FIRE");
}

TEST_F(MenuLanguage, SizesAMenuByItsItemsUnlessItGivesBothNumbers) {
    Load(R"(menu { name A size 50 0 label { area 10 20 30 5 } label { area 25 5 40 10 } label { area 4 900 0 0 } }
            menu { name B size 7 8 label { area 10 20 30 5 } })");
    EXPECT_EQ((CSize{findMenu("A")->width, findMenu("A")->height}), (CSize{4 + 55, 5 + 20}));
    EXPECT_EQ((CSize{findMenu("B")->width, findMenu("B")->height}), (CSize{7, 8}));
}

TEST_F(MenuLanguage, NamesItemsWithoutRunningTheirNames) {
    Load(R"(menu { name B label { name twice palette 2 highlightgroup g } }
            menu { name A label { name twice palette 1 highlightgroup g } label { name "x'] = 1 hacked = 1 --" } })");
    EXPECT_EQ(Item("twice").palette, 2);
    EXPECT_EQ(uiHighlightGroupItem("g"), &Item("twice"));
    EXPECT_NE(uiFindItem("x'] = 1 hacked = 1 --"), nullptr);
    EXPECT_EQ(Eval("hacked"), "nil");
}

TEST_F(MenuLanguage, ReportsSyntaxErrorsAndCarriesOn) {
    const auto at = [](const char* token, int line, int character) {
        return FormatString("Invalid token in menu: [%s] on line %d, character %d", token, line, character);
    };
    const std::pair<const char*, std::vector<CString>> cases[] = {
        {"menu { , name B label { loop } }", {at(",", 3, 8)}},
        {"menu { name B `\n` label { area 1 2 'x\n' , } 3 4 } }", {at("x\n", 4, 21)}},
        // Two tokens after an error the next is passed over in silence; three tokens after, it is not.
        {"menu { name B label { , loop loop , loop loop loop , } }", {at(",", 3, 23), at(",", 3, 52)}},
        {"menu { name B label { } loop } }", {at("}", 3, 23)}},
        {"menu { name B list { loop column { width 1 label { loop } } loop } }", {at("loop", 3, 22)}},
        {"menu { name B label { loop } modal }", {at("modal", 3, 30)}},
        {"menu { name B label { loop } } menu { name C", {at("end of text", 3, 45)}},
    };
    for (const auto& [text, messages] : cases) {
        log.Clear();
        Load(CString("menu { name A label { loop } }\n\n") + text);
        EXPECT_EQ(log.Lines(), messages) << text;
        EXPECT_TRUE(findMenu("A") && findMenu("B") && !findMenu("C")) << text;
    }
    EXPECT_THAT(boxes, IsEmpty());

    TQWritePrivateProfileInt("Program Options", "Debug Mode", 1);
    Load("} menu { name A label { loop } }");
    EXPECT_THAT(boxes, ElementsAre(at("}", 1, 1)));
}

TEST_F(MenuLanguage, BuildsEachMenuAsItsTokensAreHandedOver) {
    clearMenus();
    constexpr std::string_view TEXT = "menu { name A label { loop } }\nmenu { name B label { palette";
    MenuReader reader(TEXT);
    std::unique_ptr<MenuParser> parser = uiParseAlloc();
    std::vector<CString> seen;
    for (MenuToken token = reader.Next(); token.kind != MenuToken::END; token = reader.Next()) {
        uiParse(*parser, token, {.lineCount = reader.LineCount(), .text = TEXT});
        if (findMenu("A") && seen.empty()) seen.emplace_back(token.text);
    }
    // The menu is done once the token after its brace has come; the one that is still open goes with the parser.
    EXPECT_THAT(seen, ElementsAre("menu"));
    EXPECT_EQ(findMenu("B"), nullptr);
    uiParseFree(std::move(parser));
    EXPECT_EQ(findMenu("B"), nullptr);
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(MenuLanguage, StartsAfreshWhereBlocksNestTooDeeply) {
    CString text = "menu { name DEEP ";
    for (int i = 0; i < 10000; ++i) text += "label { palette 1 ";
    Load(text + "menu { name NEXT label { name a loop } }");
    EXPECT_EQ(findMenu("DEEP"), nullptr);
    EXPECT_EQ(Item("a").palette, 0);
}

TEST_F(MenuLanguage, ConvertsWhatExpressionsGive) {
    struct Case {
        const char* value;
        int32_t number;
        std::optional<CString> text;
    };
    const Case cases[] = {{"200", 200, "200"},
                          {"'12'", 0, "12"},
                          {"lua 'true'", 1, {}},
                          {"lua '\"12\"'", 12, "12"},
                          {"lua '{}'", 0, {}},
                          {"lua '-2.9'", -2, "-2.9"},
                          {"lua '0xFFFFFFFF'", -1, "4294967295"},
                          {"lua 'error()'", 0, ""}};
    for (const auto& [value, number, text] : cases) {
        OpenItems(FormatString("label { name a frame %s }", value));
        EXPECT_EQ(uiVariantAsInt(Item("a").frame), number) << value;
        EXPECT_EQ(uiVariantAsString(Item("a").frame), text) << value;
        EXPECT_EQ(lua_gettop(g_lua), 0) << value;
    }
}

TEST_F(MenuLanguage, SurvivesLuaThatFails) {
    const CString error = Load(R"x(`this is wrong` `error("inline")` `` `ran = true`
        menu { name M button { name a action "if if" actionalt "error('handler')"
}
})x");
    EXPECT_THAT(error.str(), testing::HasSubstr("unexpected symbol"));
    EXPECT_THAT(boxes, ElementsAre(testing::Property(&CString::str, testing::HasSubstr("[string \"menu\"]:1:")),
                                   "error(\"inline\")"));
    EXPECT_TRUE(log.Contains("with inline lua: error(\"inline\")"));
    EXPECT_EQ(Eval("ran"), "true");

    uiExecLua(Item("a").action);
    EXPECT_TRUE(log.Contains("attempt to call a nil value"));
    uiExecLua(Item("a").actionalt);
    EXPECT_TRUE(log.Contains("handler\nstack traceback:"));

    // The scripts may dress the traceback; without theirs, Lua's own is given.
    LuaRun("plainDebug = debug debug = {traceback = function() return 'dressed' end}");
    uiExecLua(Item("a").actionalt);
    EXPECT_TRUE(log.Contains("handler\ndressed\n"));
    LuaRun("debug = nil");
    log.Clear();
    uiExecLua(Item("a").actionalt);
    EXPECT_TRUE(log.Contains("handler\nstack traceback:"));
    LuaRun("debug = plainDebug");
    EXPECT_EQ(lua_gettop(g_lua), 0);
}

TEST_F(MenuLanguage, RunsLuaResourcesAndShowsTheirErrors) {
    dimmServiceFromMemory("GOOD", RES_LUA, "runs = (runs or 0) + 1 return 1, 2");
    dimmServiceFromMemory("BROKEN", RES_LUA, "never = 1\n\nif if");
    dimmServiceFromMemory("FAILS", RES_LUA, "half = 1 error('boom', 0)");
    for (const char* name : {"good", "good", "missing", "broken", "fails"}) uiDoFile(name);

    EXPECT_EQ(Eval("runs .. tostring(never) .. half"), "2nil1");
    EXPECT_THAT(boxes, ElementsAre(testing::Property(&CString::str, testing::HasSubstr("broken.lua\"]:3:")), "boom"));
    EXPECT_TRUE(log.Contains("Error [boom] in fails.lua"));
    EXPECT_EQ(lua_gettop(g_lua), 0);
}

TEST(Damage, MenuText) {
    constexpr std::string_view GOOD = R"(`rows = {1, 2, 3} knob = 2`
        menu { name 'M' align center center offset 1 -2 modal opacity lua "0.5"
            label { area 0 0 200 100 fill 1 2 3 255 rectangle 2 text 'Some words' text point 12 pad 1 2 3 4 indent 4 }
            list { column { width 50 label { area 0 0 -1 -1 text lua "rowNumber" } }
                   column { width 50 slot { area 2 2 20 20 bam 'PIC' icon 'PIC' count 3 highlight 1 } }
                   name 'rows' area 10 10 90 25 table "rows" rowheight dynamic scrollbar 'PIC' }
            slider { area 0 50 90 20 bam 'PIC' settings 5 position "knob" boundingPoints 0,0 9,0 9,9 }
            button { area 0 70 90 20 progressbar 50 glow 1 tooltip 'Tip' tooltip force 1 tooltip position 1 }
            template { edit { area 0 0 9 9 var 'knob' } name 'T' }
        })";
    TestMenus menus;
    TestMenus::AddBam("PIC", {8, 8}, {RED, BLUE});
    ExpectResourceSurvivesDamage<CResText, RES_MENU>(AsBytes(GOOD), [&](CResText& text) {
        uiLoadMenu(&text);
        for (uiMenu* menu : uiAllMenus()) uiPush(*menu);
        menus.Draw();
    });
}

}  // namespace
