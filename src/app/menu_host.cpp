#include "app/menu_host.h"

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "screens/front/subtitles.h"
#include "screens/ingame/inventory_screen.h"
#include "screens/ingame/map_screen.h"
#include "screens/ingame/world_map_screen.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/button_array.h"
#include "screens/world/world_screen.h"
#include "video/res_webm.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"

// ---- The application

// The scripts and the menu text are read before there is a game object.
uiSettings MenuHost::GetSettings() {
    if (!HasGameObject()) return {};
    const CGameOptions& options = Options();
    return {
        .tooltipDelay = options.m_toolTips, .fontZoom = options.m_nFontZoom, .editModeAllowed = options.m_bUIEditMode};
}

CVidMode& MenuHost::GetVidMode() { return *g_pTavoshMivrel->GetVideoMode(); }
CRect MenuHost::GetSafeWindow() { return g_pTavoshMivrel->GetSafeWindow(); }
CString MenuHost::FetchString(uint32_t strref) { return CTavoshEngine::FetchString(strref); }
uint32_t MenuHost::GetFrameCounter() { return g_pTavoshMivrel->m_nAsyncCounter; }
void MenuHost::PlayGUISound(const CResRef& name) { CTavoshEngine::PlayGUISound(name); }

// ---- The active screen

bool MenuHost::IsWorldScreenActive() { return g_pTavoshMivrel->IsActive(Screen::World); }

bool MenuHost::IsScreenLeaving() {
    const CWarp* screen = g_pTavoshMivrel->GetActiveWarp();
    return screen && screen->m_bLeaving;
}

bool MenuHost::IsWorldInputBlockedOrPaused() { return WorldScreen().CheckInputBlockedPaused(); }

bool MenuHost::IsAreaShown() { return HasGameObject() && Game().GetVisibleArea(); }

void MenuHost::RefitAreaView() {
    if (!IsAreaShown()) return;
    // Set again where it is, the view is held anew inside the screen that the menus leave free.
    CZorbelin& view = Game().GetVisibleArea()->GetView();
    int x = 0;
    int y = 0;
    view.GetViewPosition(x, y);
    view.SetViewPosition(x, y, false);
}

void MenuHost::HoverPartyMember(int portrait) {
    if (!IsAreaShown()) return;
    AreaInput& input = Game().GetVisibleArea()->m_input;
    input.m_idUnderPointer = Game().GetCharacterId(portrait);
    input.m_nTooltipWait = 0;
}

std::optional<uiHeldItem> MenuHost::SwapWithSlot(int slot, int count) {
    CScreenInventory* inventory = g_pTavoshMivrel->GetEngineInventory();
    if (!inventory) return std::nullopt;
    inventory->SwapWithSlot(slot, true, static_cast<uint16_t>(count), true);
    CItem* held = inventory->GetHeldItem();
    if (!held) return std::nullopt;
    return uiHeldItem{held->GetItemIcon(), held->GetUsageCount(0)};
}

// ---- Input devices

CPoint MenuHost::GetPointerPosition() { return g_pTavoshMivrel->m_ptPointer; }

void MenuHost::ClearSystemKeys() {
    CWarp* screen = g_pTavoshMivrel->GetActiveWarp();
    if (!screen) return;
    screen->SetSystemKeyCtrl(false);
    screen->SetSystemKeyShift(false);
    screen->SetSystemKeyMenu(false);
}

void MenuHost::EnableEditKeys() {
    if (CWarp* screen = g_pTavoshMivrel->GetActiveWarp()) screen->EnableEditKeys();
}

void MenuHost::DisableEditKeys() {
    if (CWarp* screen = g_pTavoshMivrel->GetActiveWarp()) screen->DisableEditKeys();
}

bool MenuHost::IsTouchUI() { return g_pTavoshMivrel->IsTouchUI(); }
void MenuHost::ShowVirtualKeyboard() { g_pTavoshMivrel->ShowVirtualKeyboard(0); }
void MenuHost::HideVirtualKeyboard() { g_pTavoshMivrel->HideVirtualKeyboard(); }
bool MenuHost::IsJoystickEnabled() { return g_pTavoshMivrel->IsJoystickEnabled(); }
float MenuHost::GetJoyAxis(int axis) { return g_pTavoshMivrel->getJoyAxis(axis); }
int MenuHost::GetJoystickPanelScrollSpeed() { return g_pTavoshMivrel->GetJoystickPanelScrollSpeed(); }

void MenuHost::SetPlainCursor() { g_pTavoshMivrel->GetObjectCursor()->SetCursor(CZorCursor::CURSOR_ARROW, true); }

void MenuHost::SetCursorPressed(bool pressed) { g_pTavoshMivrel->GetObjectCursor()->m_bPressed = pressed; }

// ---- What the game draws into an item

void MenuHost::RenderPalette(const CRect& rect, int palette) { Game().RenderPalette(rect, palette); }

void MenuHost::RenderPortrait(const CRect& rect, int portrait) {
    Game().RenderPortrait(portrait, rect, IsWorldScreenActive());
}

void MenuHost::RenderHealthbar(const CRect& rect, int portrait) { Game().RenderHealthbar(portrait, rect); }

void MenuHost::RenderAppearance(const CRect& rect, int id) { Game().RenderAppearance(id, rect); }

void MenuHost::RenderEncumbrance(const CRect& rect) {
    if (CScreenInventory* screen = g_pTavoshMivrel->GetEngineInventory())
        screen->RenderEncumbrance(rect.TopLeft(), rect);
}

void MenuHost::RenderAreaMap(const CRect& rect) {
    if (CScreenMap* screen = g_pTavoshMivrel->GetEngineMap()) screen->RenderAreaMap(rect);
}

void MenuHost::RenderWorldMap(const CRect& rect) {
    if (CScreenWorldMap* screen = g_pTavoshMivrel->GetEngineWorldMap()) screen->DrawMap(rect);
}

void MenuHost::RenderColorDisplay(const CRect& rect, int which, bool pressed) {
    Game().RenderColorDisplay(rect, which, pressed);
}

void MenuHost::RenderFrameTimes() { WorldScreen().RenderFrameTimes(); }

bool MenuHost::PreRenderActionButton(CPoint position, const CRect& clip, bool pressed, int index) {
    return Game().GetButtonArray().PreRenderButton(position, clip, pressed, index);
}

void MenuHost::PostRenderActionButton(CPoint position, const CRect& clip, bool pressed, int index) {
    Game().GetButtonArray().PostRenderButton(position, clip, pressed, index);
}

void MenuHost::RenderCharacterTooltip(int32_t characterId, const CString& text) {
    Game().RenderCharacterTooltip(characterId, text);
}

void MenuHost::RenderSubtitles(CResWebm& movie, const CRect& rect) {
    SubtitleContext context{.movie = &movie,
                            .font = "NORMAL",
                            .movieName = movie.GetResRef().GetResRefStr().MakeLower(),
                            .frame = movie.GetFrame(),
                            .rect = rect};
    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, "movies");
    parseTableObj(DisplaySubtitlesCallback, &context);
}
