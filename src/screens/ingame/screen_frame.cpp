#include "screens/ingame/screen_frame.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <span>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "screens/view/cursor.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

using Style = ScreenFrameStyle;
using Backdrop = Style::Backdrop;
using Keys = Style::Keys;
using Button = LeftPanelButton;

// clang-format off
constexpr ScreenFrameStyle SCREEN_FRAMES[] = {
    {.screen = Screen::Character, .menu = "CHARACTER", .button = Button::Character, .pauses = true,
     .escapeToWorld = true, .rests = true, .reportsModifiers = true},
    {.screen = Screen::CreateChar, .menu = "CHARGEN", .keys = Keys::PrintScreen, .backdrop = Backdrop::None,
     .rightButtonPresses = false, .reportsModifiers = true},
    {.screen = Screen::CreateParty, .menu = "IMPORTPARTY", .keys = Keys::PrintScreen, .backdrop = Backdrop::None,
     .rightButtonPresses = false, .smallKeyboard = true},
    {.screen = Screen::Inventory, .menu = "INVENTORY", .button = Button::Inventory, .pauses = true, .runsWorld = true,
     .escapeToWorld = true, .rests = true, .rightButtonPresses = false},
    {.screen = Screen::Journal, .menu = "JOURNAL", .button = Button::Journal, .pauses = true, .runsWorld = true,
     .rests = true, .reportsModifiers = true},
    {.screen = Screen::Map, .menu = "AREA_MAP", .button = Button::Map, .backdrop = Backdrop::Plain, .runsWorld = true,
     .escapeToWorld = true, .rests = true, .reportsModifiers = true},
    {.screen = Screen::PriestSpell, .menu = "PRIEST", .campaignMenu = "SPELLS", .button = Button::PriestBook,
     .pauses = true, .runsWorld = true, .rests = true},
    {.screen = Screen::WizSpell, .menu = "MAGE", .campaignMenu = "SPELLS", .button = Button::MageBook, .pauses = true,
     .runsWorld = true, .rests = true},
    {.screen = Screen::Store, .menu = "STORE_CHOOSER", .keys = Keys::Own, .backdrop = Backdrop::Dimmed,
     .runsWorld = true, .reportsModifiers = true},
    {.screen = Screen::WorldMap, .menu = "WORLD_MAP", .keys = Keys::Own, .backdrop = Backdrop::Dimmed,
     .reportsModifiers = true},
};
// clang-format on

const ScreenFrameStyle& StyleOf(Screen screen) {
    const auto row = std::ranges::find(SCREEN_FRAMES, screen, &ScreenFrameStyle::screen);
    return row != std::end(SCREEN_FRAMES) ? *row : SCREEN_FRAMES[0];
}

// The bindings of the key map that lead to a screen, by their numbers.
constexpr std::pair<int, Button> SCREEN_BINDINGS[] = {
    {0, Button::Inventory}, {1, Button::Character},  {2, Button::World},   {3, Button::Journal},     {4, Button::Map},
    {5, Button::MageBook},  {6, Button::PriestBook}, {7, Button::Options}, {8, Button::MultiPlayer},
};
constexpr int BINDING_REST = 31;
constexpr int BINDING_FIRST_PORTRAIT = 175;
constexpr int BINDING_LAST_PORTRAIT = 180;

constexpr uint8_t ANY_DREAM = 255;
// Hit points that each period of a rest heals.
constexpr int32_t REST_HEALING = 1;
constexpr int32_t REST_HEALING_CAMPAIGN = 10;

CZorCursor& Cursor() { return *g_pTavoshMivrel->GetObjectCursor(); }

int FindBinding(int32_t keyCode, bool ctrl) {
    const KeyMap& map = Game().m_keyMap;
    for (int binding = 0; binding < KeyMap::SIZE; ++binding)
        if (map.keys[binding] == keyCode && map.needsCtrl[binding] == ctrl) return binding;
    return -1;
}

}  // namespace

CScreenFrame::CScreenFrame(Screen screen) : m_style(StyleOf(screen)) {
    if (m_style.smallKeyboard) {
        m_nVirtualKeys = SMALL_KEYBOARD_KEYS;
        SetupSmallKeyboardInput(m_aVirtualKeys.data(), m_nVirtualKeys);
    } else {
        SetupFullKeyboardInput(m_aVirtualKeys.data(), m_nVirtualKeys);
    }
}

// ---- The mouse

void CScreenFrame::OnLButtonDown(CPoint) { Cursor().m_bPressed = true; }
void CScreenFrame::OnLButtonUp(CPoint) { Cursor().m_bPressed = false; }

void CScreenFrame::OnRButtonDown(CPoint) {
    if (m_style.rightButtonPresses) Cursor().m_bPressed = true;
}

void CScreenFrame::OnRButtonUp(CPoint) {
    if (m_style.rightButtonPresses) Cursor().m_bPressed = false;
}

// ---- Keys

void CScreenFrame::OnKeyDown(int count) {
    for (const int32_t code : std::span(m_aVirtualKeysFlags).first(std::clamp(count, 0, m_nVirtualKeys))) {
        if (code == SDLK_PRINTSCREEN) {
            TakeScreenshot();
        } else if (m_style.keys != Keys::KeyMap) {
            continue;
        } else if (code == SDLK_ESCAPE && m_style.escapeToWorld) {
            SelectEngine(g_pTavoshMivrel->GetEngineWorld());
        } else if (code != SDLK_ESCAPE) {
            RunKeyBinding(code);
        }
    }
}

void CScreenFrame::TakeScreenshot() {
    if (CVidMode* mode = g_pTavoshMivrel->GetVideoMode()) mode->m_screenshotRequested = true;
}

bool CScreenFrame::RunKeyBinding(int32_t keyCode) {
    const int binding = FindBinding(keyCode, m_bCtrlKey);
    if (binding < 0) return false;
    if (binding == BINDING_REST) {
        OnRestButtonClick();
        return true;
    }
    if (binding >= BINDING_FIRST_PORTRAIT && binding <= BINDING_LAST_PORTRAIT) {
        OnPortraitLClick(static_cast<uint32_t>(binding - BINDING_FIRST_PORTRAIT));
        return true;
    }
    const auto row = std::ranges::find(SCREEN_BINDINGS, binding, &std::pair<int, Button>::first);
    if (row == std::end(SCREEN_BINDINGS)) return false;
    if (row->second == Button::MultiPlayer && !g_pTavoshMivrel->IsMultiplayer()) return false;
    // The button of the screen that is shown already leads back to the world.
    const Button button = row->second == m_style.button ? Button::World : row->second;
    g_pTavoshMivrel->GetActiveEngine()->OnLeftPanelButtonClick(button);
    return true;
}

// ---- The rest button

void CScreenFrame::OnRestButtonClick() {
    if (!m_style.rests) return;
    uint32_t reason = 0;
    if (!Game().CanRestParty(reason, 0)) {
        LuaSetGlobal("TEXT_popup_info", reason);
        uiPush("POPUP_INFO");
        return;
    }
    if (Options().m_bOverConfirmEverything) {
        // The menus ask, and rest through the function that they are handed when the player agrees.
        LuaRun(FormatString("popup2Button(%d,%s,%s)", static_cast<int>(STRREF_REST_QUESTION), "'REST_BUTTON'",
                            "Zorbelin_OnRest")
                   .View());
        return;
    }
    RestTheParty();
}

void CScreenFrame::RestTheParty() {
    Game().RestParty(ANY_DREAM, IsCampaignMode() ? REST_HEALING_CAMPAIGN : REST_HEALING, false, true, 0);
}

// ---- Life and the two ticks

const char* CScreenFrame::Menu() const {
    return IsCampaignMode() && m_style.campaignMenu ? m_style.campaignMenu : m_style.menu;
}

void CScreenFrame::PauseWorld() {
    if (!m_style.pauses || g_pTavoshMivrel->IsMultiplayer()) return;
    CScreenWorld& world = *g_pTavoshMivrel->GetEngineWorld();
    m_bWasPaused = world.CheckIfPaused();
    if (!m_bWasPaused) world.TogglePauseGame(false, true, 0, false, false);
}

void CScreenFrame::ResumeWorld() {
    if (!m_style.pauses || g_pTavoshMivrel->IsMultiplayer() || m_bWasPaused) return;
    CScreenWorld& world = *g_pTavoshMivrel->GetEngineWorld();
    // A rest begun on the screen has lifted the pause already; toggling it now would bring the world back paused.
    if (world.CheckIfPaused()) world.TogglePauseGame(false, true, 0, false, false);
}

void CScreenFrame::EngineActivated() {
    PauseWorld();
    uiPush(Menu());
}

void CScreenFrame::EngineDeactivated() {
    ResumeWorld();
    uiKillCapture();
    uiPop(Menu());
}

void CScreenFrame::TimerAsynchronousUpdate() {
    if (m_style.runsWorld) g_pTavoshMivrel->GetEngineWorld()->AsynchronousUpdate(false);
    UpdateCursorShape(CZorCursor::CURSOR_ARROW);
    Cursor().CursorUpdate();
}

void CScreenFrame::TimerSynchronousUpdate() {
    if (m_style.backdrop == Backdrop::None) return;
    Game().SynchronousUpdate();
    DrawWorldBehind(m_style.backdrop);
}

void CScreenFrame::DrawWorldBehind(Backdrop backdrop) {
    CGameArea* area = Game().GetVisibleArea();
    CVidMode* mode = g_pTavoshMivrel->GetVideoMode();
    if (!area || !mode || backdrop == Backdrop::None) return;
    if (backdrop == Backdrop::DimmedOutsideCampaign && IsCampaignMode()) return;
    mode->EnableScissoring();
    area->RenderZoomed();
    mode->DisableScissoring();
    if (backdrop == Backdrop::Plain) return;
    const CRect screen = CVidMode::GetScreenRect();
    mode->FillRect3d(screen, screen, COLOR_DITHER);
}

bool CScreenFrame::InParty(uint32_t portrait) { return portrait < static_cast<uint32_t>(Game().GetNumCharacters()); }
