// What the character and in-game screens share, shown on frames of the screens whose own parts are still to come:
// which of them pause the world, which keys lead away, their rest button and the pressed cursor.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <memory>
#include <vector>

#include "foundation/lua.h"
#include "screens/ingame/inventory_screen.h"
#include "screens/ingame/screen_frame.h"
#include "screens/view/cursor.h"
#include "screens/world/world_screen.h"
#include "support/game/test_objects.h"
#include "world/rules/game_options.h"

namespace {

constexpr int32_t BINDING_JOURNAL = 3;
constexpr int32_t BINDING_MAP = 4;
constexpr uint32_t STRREF_REST_QUESTION = 0xF0039F;
constexpr uint32_t STRREF_REST_IN_DIALOG = 0xF00000 + 891;

// The frame alone, as one of the screens would have it.
class BareScreen : public CScreenFrame {
public:
    explicit BareScreen(Screen screen) : CScreenFrame(screen) {}
};

class ScreenFrame : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        Game().m_lifecycle.initialized = true;
        PlaceMember(0);
        World().SelectEngine(&World());
    }
    // The world is shown again before the screens go.
    void TearDown() override { World().SelectEngine(&World()); }
    BareScreen& Make(Screen screen) { return *m_screens.emplace_back(std::make_unique<BareScreen>(screen)); }
    static CScreenWorld& World() { return WorldScreen(); }
    static bool Shown(const CScreenFrame& screen) { return g_pTavoshMivrel->GetActiveEngine() == &screen; }
    void Open(CScreenFrame& screen) {
        World().SelectEngine(&screen);
        m_game.Step();
    }
    void Press(int32_t key) {
        TestGame::PressKey(key);
        m_game.Step();
    }

    std::vector<std::unique_ptr<BareScreen>> m_screens;
};

TEST_F(ScreenFrame, EachScreenPausesTheWorldOrNotAndLeavesOnEscapeAsItsStyleSays) {
    const struct {
        Screen screen;
        bool pauses;
        bool escapeLeaves;
    } screens[] = {
        {Screen::Inventory, true, true},    {Screen::Journal, true, false}, {Screen::Map, false, true},
        {Screen::PriestSpell, true, false}, {Screen::Store, false, false},  {Screen::CreateChar, false, false},
    };
    for (const auto& row : screens) {
        BareScreen& screen = Make(row.screen);
        Open(screen);
        EXPECT_EQ(World().CheckIfPaused(), row.pauses) << static_cast<int>(row.screen);
        Press(SDLK_ESCAPE);
        EXPECT_EQ(Shown(screen), !row.escapeLeaves) << static_cast<int>(row.screen);
        World().SelectEngine(&World());
        EXPECT_FALSE(World().CheckIfPaused()) << static_cast<int>(row.screen);
    }
}

TEST_F(ScreenFrame, TheBindingOfTheScreensOwnButtonLeadsBackToTheWorld) {
    Game().m_keyMap.keys[BINDING_MAP] = SDLK_F2;
    Game().m_keyMap.keys[BINDING_JOURNAL] = SDLK_F3;
    BareScreen& map = Make(Screen::Map);
    Open(map);
    Press(SDLK_F3);  // the journal is a menu over the map, outside the campaign
    EXPECT_TRUE(Shown(map));
    Press(SDLK_F2);
    EXPECT_FALSE(Shown(map));
    EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::World));

    // The creation screens take no binding at all.
    BareScreen& creation = Make(Screen::CreateChar);
    Game().m_keyMap.keys[2] = SDLK_F4;
    Open(creation);
    Press(SDLK_F4);
    EXPECT_TRUE(Shown(creation));
}

TEST_F(ScreenFrame, TheRestButtonShowsTheRefusalOrHandsTheMenusTheRestToAskAbout) {
    LuaRun("function popup2Button(text, name, answer) asked = {text, name, type(answer) == 'function'} end");
    BareScreen& journal = Make(Screen::Journal);
    Open(journal);
    Game().m_gameSave.m_mode = CGameSave::MODE_DIALOG_WATCHING;
    journal.OnRestButtonClick();
    EXPECT_EQ(LuaGetGlobal<uint32_t>("TEXT_popup_info"), STRREF_REST_IN_DIALOG);

    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
    Options().m_bOverConfirmEverything = true;
    journal.OnRestButtonClick();
    LuaRun("text, name, callable = asked[1], asked[2], asked[3]");
    EXPECT_EQ(LuaGetGlobal<uint32_t>("text"), STRREF_REST_QUESTION);
    EXPECT_EQ(LuaGetGlobal<CString>("name"), "REST_BUTTON");
    EXPECT_TRUE(LuaGetGlobal<bool>("callable"));

    // The store has no rest button.
    LuaRun("asked = nil");
    BareScreen store(Screen::Store);
    store.OnRestButtonClick();
    EXPECT_TRUE(LuaGetGlobal<CString>("asked", "none") == "none");
}

// The rest lifts the pause that the screen set, so leaving the screen does not set it again: the world comes back
// running. A world that was paused before the screen opened is left paused.
TEST_F(ScreenFrame, ARestBegunOnAPausingScreenLeavesTheWorldRunningAfterIt) {
    // Until the area has settled after its activation nothing pauses it.
    while (Game().GetVisibleArea()->m_input.m_nInputSettle > 0) m_game.Step();
    for (const Screen kind : {Screen::Character, Screen::Inventory}) {
        BareScreen& screen = Make(kind);
        Open(screen);
        ASSERT_TRUE(World().CheckIfPaused()) << static_cast<int>(kind);
        Options().m_bOverConfirmEverything = false;
        screen.OnRestButtonClick();
        m_game.Step();
        ASSERT_FALSE(World().CheckIfPaused()) << "the rest lifts the pause " << static_cast<int>(kind);
        World().SelectEngine(&World());
        m_game.Step();
        EXPECT_FALSE(World().CheckIfPaused()) << static_cast<int>(kind);
    }
    World().TogglePauseGame(false, true, 0, false, false);
    ASSERT_TRUE(World().CheckIfPaused());
    Open(Make(Screen::Inventory));
    World().SelectEngine(&World());
    EXPECT_TRUE(World().CheckIfPaused());
}

TEST_F(ScreenFrame, AHeldButtonPressesTheCursorButTheRightOneNotOnTheCreationScreensNorTheInventory) {
    CZorCursor& cursor = *g_pTavoshMivrel->GetObjectCursor();
    BareScreen journal(Screen::Journal);
    BareScreen party(Screen::CreateParty);
    const std::pair<CScreenFrame*, bool> screens[] = {
        {&journal, true}, {&party, false}, {g_pTavoshMivrel->GetEngineInventory(), false}};
    for (const auto& [screen, rightPresses] : screens) {
        screen->OnLButtonDown({});
        EXPECT_TRUE(cursor.m_bPressed);
        screen->OnLButtonUp({});
        EXPECT_FALSE(cursor.m_bPressed);
        screen->OnRButtonDown({});
        EXPECT_EQ(cursor.m_bPressed, rightPresses) << static_cast<int>(screen->Style().screen);
        cursor.m_bPressed = false;
    }
}

TEST_F(ScreenFrame, ThePartyCreationScreenWatchesTheSmallKeyboard) {
    BareScreen party(Screen::CreateParty);
    ASSERT_EQ(party.GetNumVirtualKeys(), CTavoshEngine::SMALL_KEYBOARD_KEYS);
    EXPECT_EQ(party.GetVirtualKeys()[0].m_keyCode, SDLK_ESCAPE);
    EXPECT_EQ(party.GetVirtualKeys()[4].m_keyCode, SDLK_TAB);
    EXPECT_EQ(BareScreen(Screen::Journal).GetNumVirtualKeys(), CTavoshEngine::FULL_KEYBOARD_KEYS);
}

}  // namespace
