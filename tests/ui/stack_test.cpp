#include <lua.hpp>

#include "foundation/files.h"
#include "ui/list_rows.h"
#include "ui/menu_fixture.h"
#include "ui/menu_source.h"
#include "ui/templates.h"

namespace {

class MenuStack : public MenuTest {
protected:
    MenuStack() {
        LuaSetGlobal("stack", LuaFunction([](lua_State* L) { return LuaPush(L, Stack()), 1; }));
        CString text;
        for (const char* key : {"A", "B", "C", "B panel 1", "D panel 1", "'POPUP_INFO' modal popupSound 1"}) {
            text += FormatString(R"x(menu { name %s onopen "note('open', stack())" onclose "note('close', stack())"
                                           label {
                area 0 0 5 5 actionexit "note('exit')" }
        } )x",
                                 key);
        }
        Load(text);
    }

    static void PushAll(std::initializer_list<const char*> names) {
        for (const char* name : names) uiPush(name);
        TakeLuaNotes();
    }
};

TEST_F(MenuStack, PushesTwiceButPopsEveryEntryAtOnce) {
    for (const char* name : {"A", "b", "C", "B"}) EXPECT_TRUE(uiPush(name));
    EXPECT_EQ(TakeLuaNotes(), "open A, open A B, open A B C, open A B C B");

    EXPECT_FALSE(uiIsMenuOnStack("b") || uiPop("b"));
    EXPECT_TRUE(uiPop("B"));
    EXPECT_EQ(TakeLuaNotes(), "close A C");

    PushAll({"A"});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(uiPop(nullptr));
    EXPECT_FALSE(uiPop(nullptr));
    EXPECT_EQ(TakeLuaNotes(), "close A C, close A, close ");
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(MenuStack, RefusesUnknownMenusAndTheEntryTooMany) {
    EXPECT_FALSE(uiPush("NONE"));
    EXPECT_THAT(log.Lines(), ElementsAre("ATTEMPT TO PUSH MENU THAT DOES NOT EXIST: NONE"));

    for (int i = 0; i < 256; ++i) uiPlaceOnStack(*findMenu("A"));
    uiPush("B");
    EXPECT_FALSE(uiIsMenuOnStack("B"));
    EXPECT_EQ(TakeLuaNotes(), "");
}

TEST_F(MenuStack, PopsThePanelThatIsOpen) {
    uiMenu* panel = findMenu("B", 1, 0);
    uiPush(*panel);
    uiPush("B");
    EXPECT_TRUE(uiPop("B"));
    EXPECT_EQ(uiGetTopMenu(), panel);
    EXPECT_TRUE(uiPop("B"));
    EXPECT_EQ(Stack(), "");

    // A name that has no plain menu is neither opened nor closed by name.
    EXPECT_FALSE(uiPush("D"));
    uiPush(*findMenu("D", 1, 0));
    TakeLuaNotes();
    EXPECT_FALSE(uiPop("D"));
    EXPECT_EQ(Stack(), "D");
    EXPECT_EQ(TakeLuaNotes(), "");
    EXPECT_THAT(log.Lines(),
                ElementsAre("ATTEMPT TO PUSH MENU THAT DOES NOT EXIST: D", "ATTEMPT TO POP D NOT ON THE STACK\n"));

    uiPopTopMenu();
    uiPopTopMenu();
    EXPECT_EQ(TakeLuaNotes(), "close ");
}

TEST_F(MenuStack, OpensAPopupWithItsPointerAndSounds) {
    LuaRun("popupSoundOpen, popupSoundClose = 'IN', 'OUT'");
    screen.m_pointerVisible = false;
    findMenu("POPUP_INFO")->items->scrollOffset = -20;

    EXPECT_TRUE(uiPushDialog(0, 5));
    EXPECT_TRUE(popupActive() && screen.m_pointerVisible);
    EXPECT_EQ(Eval("TEXT_popup_info"), "5");
    EXPECT_EQ(uiGetTopMenu()->items->scrollOffset, 0);
    uiPush("A");
    EXPECT_FALSE(popupActive());
    uiPop("POPUP_INFO");
    EXPECT_THAT(host.TakeNotes(), ElementsAre("plain cursor", "sound IN", "sound OUT"));
}

TEST_F(MenuStack, ClosingLetsGoOfWhatBelongsToTheMenu) {
    PushAll({"A", "B", "C"});
    uiMenu* menu = findMenu("A");
    const auto touch = [&] {
        mouseOver = selectedItem = menu->items;
        slotDrag.menu = menu;
        tooltipState.text = "tip";
    };

    touch();
    uiPop("C");
    EXPECT_TRUE(mouseOver && slotDrag.menu && !selectedItem && tooltipState.text.IsEmpty());
    uiPop("A");
    EXPECT_FALSE(mouseOver || slotDrag.menu);
    EXPECT_EQ(TakeLuaNotes(), "close A B, close B");

    touch();
    uiCloseMenu(*menu, uiEntries::All, uiHoverExit::RunHandler);
    EXPECT_EQ(TakeLuaNotes(), "exit, close B");
}

// ---- The text

using MenuSource = MenuTest;

TEST_F(MenuSource, ReloadKeepsTheStackAndForgetsTheOldItems) {
    Open(R"x(menu { name A onopen "note()" button {
        name a area 0 0 5 5 highlightgroup g }
}
menu {
    name B panel 2 state 1 label { loop }
}  menu { name GONE label { loop } })x",
         "A");
    uiPush("GONE");
    uiPush(*findMenu("B", 2, 1));
    TakeLuaNotes();
    uiItem* old = &Item("a");
    mouseOver = selectedItem = lastPressedItem = editorUndo.item = itemCapture.item = slotDrag.sourceItem = old;
    g_overlayMenu = menuTransition.transitionTo = old->menu;

    game.Put(FILE_PATH, R"x(menu { name A onopen "note('open')" button {
    name a area 9 9 5 5 highlightgroup g }
    }
                           menu { name B panel 2 state -1 label { loop } })x");
    uiRefreshMenu();
    EXPECT_EQ(Stack(), "A B");
    EXPECT_EQ(uiGetTopMenu()->state, -1);
    EXPECT_EQ(TakeLuaNotes(), "");
    EXPECT_EQ(Item("a").area.x, 9);
    EXPECT_EQ(uiHighlightGroupItem("g"), &Item("a"));
    EXPECT_EQ(uiItemFromHandle(old), nullptr);
    EXPECT_FALSE(mouseOver || selectedItem || lastPressedItem || editorUndo.item || itemCapture.item ||
                 slotDrag.sourceItem || g_overlayMenu || menuTransition.transitionTo);
    Draw();
}

TEST_F(MenuSource, SavingRewritesOnlyTheAreasAndStaysInItsFolder) {
    const auto text = [](const char* first, const char* second) {
        return FormatString("menu { name Z -- last\r\n label { name a area%s bitmap area 1  "
                            "2 3 4 } label { loop }\n"
                            " template { label { area 1  1 1 1 } name T } }\n"
                            "menu { name A list { column { width 1 label { area 7  7 7 7 } "
                            "} name b area\t%s\t} }",
                            first, second);
    };
    Load(text("- 1  2 3 4", "5 6 7 8"));
    uiCreateFromTemplate("T", {3, 3}, 1);

    Item("a").area = {5, -7, 100, 20};
    ASSERT_TRUE(uiSaveMenus());
    EXPECT_EQ(FileText(FILE_PATH), text(" 5 -7 100 20", "5 6 7 8"));

    Item("b").area = {-1000, 0, 1, 1};
    ASSERT_TRUE(uiSaveMenus());
    ASSERT_TRUE(uiSaveMenus());
    EXPECT_EQ(FileText(FILE_PATH), text(" 5 -7 100 20", "-1000 0 1 1"));
    EXPECT_FALSE(FileExists("install:/override/UI.menu"));
}

TEST_F(MenuSource, SavingLeavesAFileAloneThatSomebodyElseHasChanged) {
    OpenItems("label { name a area 1 2 3 4 }");
    constexpr std::string_view EDITED = "-- new\nmenu { name M label { name a area 1 2 3 4 } }";
    game.Put(FILE_PATH, EDITED);
    Item("a").area.x = 50;
    EXPECT_FALSE(uiSaveMenus());
    EXPECT_EQ(FileText(FILE_PATH), EDITED);

    uiRefreshMenu();
    EXPECT_TRUE(uiSaveMenus());
}

TEST_F(MenuSource, PackedMenusAreSavedToTheInstallationsOverrideFolder) {
    game.AddResource("UI.menu", AsBytes("menu { name M label { name a area 1 2 3 4 } }"));
    game.Mount();
    uiLoadGameMenus();
    Item("a").area.w = 30;
    ASSERT_TRUE(uiSaveMenus());
    EXPECT_EQ(FileText("install:/override/UI.menu"), "menu { name M label { name a area 1 2 30 4 } }");
}

TEST_F(MenuSource, RetranslatesTextsAndTooltipsThatHaveKeys) {
    OpenItems("label { name a text 'K' tooltip 'T' placeholder 'P' } label { name b text 12 } "
              "label { name c text 'C' text 12 }");
    LuaRun("function t(key) return key:lower() end");
    retranslateMenus();
    const uiItem& a = Item("a");
    EXPECT_EQ(*uiVariantAsString(a.text) + *uiVariantAsString(a.tooltip) + *uiVariantAsString(a.placeholder), "ktP");
    EXPECT_EQ(uiVariantAsInt(Item("b").text), 12);
    // The key written first is translated again over the number written after it.
    EXPECT_EQ(uiVariantAsString(Item("c").text), "c");
}

TEST_F(MenuSource, ForgetsTheRowsOfMatchingLists) {
    const auto list = [](const char* name) {
        return FormatString("list { column { width 1 label { loop } } name %s var %sVar "
                            "table '{1}' rowheight 5 }",
                            name, name);
    };
    OpenItems(list("store") + list("other"));
    Draw();
    uiUpdateItemListGlobal("m", "other");
    uiUpdateItemListGlobal("M", "store");
    EXPECT_THAT(uiRowExtents(Item("store")), IsEmpty());
    EXPECT_THAT(uiRowExtents(Item("other")), ElementsAre(5));
}

// ---- Templates

class MenuTemplates : public MenuTest {
protected:
    MenuTemplates() {
        LuaSetGlobal("clear", LuaFunction([](lua_State*) { return uiClearTemplate("T"), 0; }));
        LuaSetGlobal("reload", LuaFunction([](lua_State*) { return uiRefreshMenu(), 0; }));
        LuaSetGlobal("frame", LuaFunction([](lua_State*) { return uiFreeRetired(), 0; }));
        Open(R"x(menu { name M size 100 100 align center center offset 5 5
                    template { edit { area 0 0 8 9 enabled "visit(instanceId)" fill 255 0 0 255
        }
        name T
        }
        label { name plain area 0 0 1 1 }
        })x",
             "M");
    }

    static CString Instances() {
        CString all;
        for (const uiItem& item : uiItems(Item("plain").next)) {
            all +=
                FormatString("[%d: %d %d %d %d]", item.instanceId, item.area.x, item.area.y, item.area.w, item.area.h);
        }
        return all;
    }
};

TEST_F(MenuTemplates, MakesMovesAndRemovesInstancesByNumber) {
    uiCreateFromTemplate("T", {155, 105}, 3);
    uiCreateFromTemplate("T", {7, 7}, 4, 40, 0, true);
    uiCreateFromTemplate("T", {156, 107}, 3);
    uiCreateFromTemplate("plain", {}, 5);
    uiCreateFromTemplate("none", {}, 5);
    EXPECT_EQ(Instances(), "[3: 0 0 8 9][4: 7 7 40 0][3: 1 2 8 9]");

    uiUpdateFromTemplate("T", {165, 125}, 3);
    EXPECT_EQ(Instances(), "[3: 10 20 8 9][4: 7 7 40 0][3: 10 20 8 9]");
    uiRemoveFromTemplate("T", 3);
    EXPECT_EQ(Instances(), "[4: 7 7 40 0]");
    uiClearTemplate("T");
    EXPECT_EQ(Instances(), "");

    uiMenu& menu = *Item("plain").menu;
    uiRemoveItem(nullptr, menu.items);
    EXPECT_EQ(menu.items, &Item("plain"));
    uiRemoveItem(nullptr, menu.items);
    EXPECT_EQ(menu.items, nullptr);
}

TEST_F(MenuTemplates, ARemovedInstanceLosesTheInput) {
    uiCreateFromTemplate("T", {}, 1);
    uiItem* instance = Item("plain").next;
    mouseOver = selectedItem = itemCapture.item = instance;
    lastPressedItem = &Item("plain");
    host.virtualKeyboardShown = true;

    uiRemoveFromTemplate("T", 1);
    EXPECT_FALSE(mouseOver || selectedItem || itemCapture.item || host.virtualKeyboardShown);
    EXPECT_EQ(lastPressedItem, &Item("plain"));

    // As the input code does when the item's `actionenter` was what removed it.
    mouseOver = instance;
    Draw();
    EXPECT_EQ(mouseOver, nullptr);
}

TEST_F(MenuTemplates, AScriptMayRemoveTheItemsThatAreBeingDrawn) {
    for (const char* removal : {"clear", "reload"}) {
        for (int id = 1; id <= 4; ++id) uiCreateFromTemplate("T", {}, id);
        LuaRun(FormatString("function visit(id) note(id) if id == 2 then %s() frame() end return true end", removal));
        Draw(2);
        EXPECT_EQ(TakeLuaNotes(), "1, 2") << removal;
    }
}

}  // namespace
