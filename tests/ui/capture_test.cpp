#include "ui/input_fixture.h"

using Capture = InputTest;

namespace {

constexpr CPoint INSIDE{10, 10};
constexpr CPoint OUTSIDE{300, 200};

constexpr const char* BUTTON = R"x(button { area 0 0 50 50 action "note('click')" actiondbl "note('double')"
                                            actionalt "note('alt')" actionHold "note('hold')" } )x";

}  // namespace

TEST_F(Capture, AButtonClicksWhereItIsReleased) {
    OpenItems(BUTTON);
    Down(INSIDE);
    EXPECT_TRUE(host.cursorPressed && uiIsInputCaptured());
    EXPECT_THAT(host.TakeNotes(), ElementsAre("sound GAM_09"));
    Up(OUTSIDE);
    EXPECT_FALSE(host.cursorPressed || uiIsInputCaptured());
    EXPECT_EQ(TakeLuaNotes(), "");

    Down(INSIDE);
    Move(OUTSIDE);
    Up(INSIDE);
    Click(INSIDE, SDL_BUTTON_LEFT, 2);
    Click(INSIDE, SDL_BUTTON_RIGHT);
    Click(INSIDE, SDL_BUTTON_MIDDLE);
    EXPECT_EQ(TakeLuaNotes(), "click, double, alt");

    for (const uint32_t type : {EVENT_TAP, EVENT_DOUBLE_TAP, EVENT_LONG_PRESS}) EXPECT_TRUE(Gesture(type, INSIDE));
    host.joystickEnabled = true;
    Controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X);
    selectedItem = nullptr;
    Controller(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(TakeLuaNotes(), "click, double, alt, alt");

    Send({.tfinger = {.type = SDL_FINGERDOWN, .x = 0.1f, .y = 0.1f}});
    EXPECT_TRUE(uiIsInputCaptured());
    Send({.tfinger = {.type = SDL_FINGERUP, .x = 0.1f, .y = 0.1f}});
    EXPECT_FALSE(uiIsInputCaptured());
    EXPECT_EQ(TakeLuaNotes(), "");
}

TEST_F(Capture, AHeldButtonRepeatsFromTheTwentyFirstTick) {
    OpenItems(BUTTON);
    Down(INSIDE);
    for (int tick = 0; tick < 22; ++tick) Send(EVENT_FRAME_TICK);
    EXPECT_EQ(TakeLuaNotes(), "hold, hold");

    uiPop("M");
    EXPECT_FALSE(host.cursorPressed || uiIsInputCaptured());
}

TEST_F(Capture, AClickFlipsAToggleAndTakesTheHighlightGroup) {
    OpenItems(R"x(button { area 100 0 9 9 highlightgroup tabs }
                  button { name second area 0 0 50 50 toggle switch highlightgroup tabs action "note(switch)" })x");
    Run("switch = 3");
    Click(INSIDE);
    Click(INSIDE, SDL_BUTTON_LEFT, 2);
    EXPECT_EQ(TakeLuaNotes(), "0, 1");
    EXPECT_EQ(Eval("tabs == nameToItem.second"), "true");
}

TEST_F(Capture, ATapOnAPortraitStandsInForTheHover) {
    OpenItems(R"x(button { area 0 0 50 50 portrait 2 sound "" actionenter "note('enter')" action "note('click')"
                           actionexit "note('exit')" })x");
    host.areaShown = true;
    Gesture(EVENT_TAP, INSIDE);
    EXPECT_EQ(TakeLuaNotes(), "enter, click, exit");
    EXPECT_THAT(host.TakeNotes(), testing::Contains("hover member 2"));
}

TEST_F(Capture, AButtonThatIsDraggedAwayIsDroppedOnAnotherOrOnItself) {
    OpenItems(
        R"x(button { area 0 0 50 50 action "note('click')" actionsimpledrag "note('drag')" actionsimpledrop "note('self')" }
                  label { area 100 0 50 50 actionsimpledrop "note('target')" })x");
    Drag(INSIDE, {110, 10});
    Drag(INSIDE, OUTSIDE);
    EXPECT_EQ(TakeLuaNotes(), "drag, target, drag, self");
    EXPECT_FALSE(host.cursorPressed || uiIsInputCaptured());
}

TEST_F(Capture, AListPicksARowAndCellAtThePressAndClicksAtTheRelease) {
    OpenItems(LIST);
    Draw();
    uiItem& list = Item("rows");
    list.scrollOffset = -40;
    Down({10, 0});
    EXPECT_EQ(Eval("row"), "3");
    EXPECT_EQ(TakeLuaNotes(), "");
    Up({10, 0});
    Click({60, 99});
    Gesture(EVENT_TAP, {10, 30});
    Gesture(EVENT_LONG_PRESS, {10, 50});
    EXPECT_EQ(TakeLuaNotes(), "row 3 cell 1, row 7 cell 2, row 4 cell 1, alt 5");
    EXPECT_FALSE(uiIsInputCaptured());

    // Dragged by more than a slip of the hand, it scrolls instead.
    Down({10, 50});
    Move({10, 58});
    Move({10, 59});
    Move({10, 79});
    Up({10, 79});
    EXPECT_EQ(list.scrollOffset, -20);
    EXPECT_EQ(TakeLuaNotes(), "");
}

TEST_F(Capture, TheScrollBarScrollsByItsArrowsTrackAndKnob) {
    OpenItems(LIST);
    Draw();
    const uiItem& list = Item("rows");
    Down({90, 90});
    Draw(2);
    Up({90, 90});
    Draw();
    EXPECT_EQ(list.scrollOffset, -45);

    // The track is 60 long, from y = 20, and the knob travels 46 of that.
    Click({90, 68});
    EXPECT_EQ(list.scrollOffset, -80);
    EXPECT_FALSE(uiIsInputCaptured());
    Down({90, 60});
    Move({0, 37});
    EXPECT_EQ(list.scrollOffset, -30);
    Move({0, 290});
    Up({0, 290});
    EXPECT_EQ(list.scrollOffset, -100);
    EXPECT_EQ(TakeLuaNotes(), "");
}

TEST_F(Capture, AListOrTextMayHandTheFocusToAField) {
    OpenItems(R"x(text { area 0 0 50 50 action "Zorbelin_FocusTextEdit('field')" }
                  edit { name field area 100 0 50 50 var typed })x");
    Click(INSIDE);
    EXPECT_TRUE(uiTextEditHasFocus());
}

TEST_F(Capture, ASliderTakesTheNearestStep) {
    OpenItems(
        R"x(slider { area 100 0 120 20 pad 10 0 10 0 settings 5 position "levels.music" action "note(levels.music)" })x");
    Run("levels = {music = 0}");
    Down({155, 10});
    EXPECT_EQ(TakeLuaNotes(), "2");
    const std::pair<int, const char*> cases[] = {{0, "0"}, {130, "0"}, {131, "1"}, {190, "3"}, {191, "4"}, {399, "4"}};
    for (const auto& [x, position] : cases) {
        Move({x, 200});
        EXPECT_EQ(Eval("levels.music"), position) << x;
    }
    Up(OUTSIDE);
    Move({110, 10});
    EXPECT_EQ(Eval("levels.music"), "4");

    Gesture(EVENT_PAN, {140, 10});
    EXPECT_EQ(Eval("levels.music"), "1");
    Run("levels = nil");
    Click({155, 10});
    EXPECT_EQ(Eval("levels"), "nil");
}

TEST_F(Capture, HandlesAndMapsReportThePointer) {
    OpenItems(R"x(handle { area 0 0 50 50 actiondrag "note(motionX, motionY)" }
        map { area 100 100 100 100 action "note('at', eventXCoord, eventYCoord)" actiondbl "note('double')"
              actiondrag "note('to', eventXCoord, eventYCoord)" actionalt "note('alt', eventXCoord)" })x");
    Down(INSIDE);
    Move({15, 8});
    Move({16, 8});
    Gesture(EVENT_PAN, INSIDE, {-3, 4});
    Up(OUTSIDE);
    EXPECT_EQ(TakeLuaNotes(), "5 -2, 1 0, -3 4");

    Drag({110, 120}, {150, 90});
    Click({130, 120}, SDL_BUTTON_RIGHT);
    Click({130, 120}, SDL_BUTTON_LEFT, 2);
    EXPECT_EQ(TakeLuaNotes(), "at 10 20, to 50 -10, alt 30, double");
}

class SlotDrag : public InputTest {
protected:
    SlotDrag() {
        Open(R"x(
            menu { name INVENTORY
                slot { name "slot_inv_7" area 0 0 40 40 count 12 action "note('first') return answer"
                       actionalt "note('alt')" actiondbl "note('double')" }
                slot { area 200 100 40 40 action "note('under') return 2" }
                button { area 0 100 40 40 portrait 0 action "note('click')" actiondrag "note('portrait') or true" } }
            menu { name BAG offset 200 100 slot { area 0 0 40 40 action "note('bag') return bagAnswer" } })x",
             "INVENTORY");
        uiPush("BAG");
        Run("answer = 1");
    }
};

TEST_F(SlotDrag, OneClickTakesAnItemUpAndTheNextPutsItDownInAnOffsetMenu) {
    Click(INSIDE);
    EXPECT_EQ(TakeLuaNotes(), "first");
    Move({210, 115});
    Send(EVENT_FRAME_TICK);
    EXPECT_EQ(slotDrag.IconArea(), (uiArea{200, 105, 40, 40}));

    // The bag hands back another item, which is then dragged from there.
    Run("bagAnswer = 1");
    Click({210, 115});
    EXPECT_EQ(TakeLuaNotes(), "bag");
    EXPECT_EQ(slotDrag.menu, findMenu("BAG"));

    Run("bagAnswer = 0");
    Move(OUTSIDE);
    Click(OUTSIDE);
    Click({210, 115});
    EXPECT_EQ(TakeLuaNotes(), "bag, under");
    EXPECT_EQ(slotDrag.menu, nullptr);
}

TEST_F(SlotDrag, EndsOnAPortraitAndLeavesOtherClicksToTheSlot) {
    Drag(INSIDE, {10, 110});
    EXPECT_EQ(TakeLuaNotes(), "first, portrait");

    Click(INSIDE, SDL_BUTTON_RIGHT);
    Gesture(EVENT_LONG_PRESS, INSIDE);
    EXPECT_EQ(TakeLuaNotes(), "alt, alt");

    Click(INSIDE);
    Run("answer = 2");
    Click(INSIDE, SDL_BUTTON_LEFT, 2);
    EXPECT_EQ(TakeLuaNotes(), "first, first, double");
    EXPECT_EQ(slotDrag.handler, nullptr);
}

TEST_F(SlotDrag, BeginsFromAScriptWithWhatTheSwapLeavesOnThePointer) {
    EXPECT_EQ(uiInventorySlotCapture(8, 1), SLOT_REFUSED);
    EXPECT_EQ(uiInventorySlotCapture(7, 3), SLOT_EMPTY_HANDED);
    host.heldAfterSwap = uiHeldItem{"ARROW", 12};
    host.pointer = {100, 60};
    EXPECT_EQ(uiInventorySlotCapture(7, -1), SLOT_HOLDING);
    EXPECT_THAT(host.TakeNotes(), ElementsAre("swap 3 of slot 7", "swap 12 of slot 7"));
    EXPECT_EQ(slotDrag.IconArea(), (uiArea{100, 20, 40, 40}));
    EXPECT_EQ(slotDrag.icon, CResRef("ARROW"));
}
