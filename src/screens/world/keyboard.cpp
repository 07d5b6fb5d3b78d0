// The world screen's keys. The game's input mode picks one of three schemes: a cut-scene takes only Escape, a
// conversation or the death panel take the reply keys, and play takes the player's bindings, then the fixed keys for
// what no binding claims, and with the debug keys on, Control and a key.
#include <SDL.h>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "net/messages/action_messages.h"
#include "net/messages/message.h"
#include "net/messages/scene_messages.h"
#include "screens/view/zorbelin.h"
#include "screens/world/button_array.h"
#include "screens/world/keys.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/dialog/dialog_sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/multiplayer_settings.h"
#include "world/script/group.h"
#include "world/script/trigger.h"

namespace {

// Both cut-scene modes have these bits; play and the panels that take orders have one of the others.
constexpr uint32_t INPUT_WORLD = 0x1;
constexpr uint32_t INPUT_KEY_COMMANDS = 0x800;
constexpr int32_t LETTER_CASE_BIT = 0x20;

// The keypad's corner keys, and the scroll state that each holds while it is down.
constexpr std::pair<int32_t, int32_t> DIAGONALS[] = {{SDLK_KP_1, 6}, {SDLK_KP_3, 4}, {SDLK_KP_7, 8}, {SDLK_KP_9, 2}};

bool Pressed(int32_t key, std::initializer_list<int32_t> keys) { return std::ranges::find(keys, key) != keys.end(); }

}  // namespace

// ---- Scroll states: the view moves while one is set, in one of eight directions

// For each key, the states a press leaves and the state each leads to: from none, and from each of the two directions
// at right angles to the key. A release walks the same steps back. Any other state stays.
struct ScrollStep {
    int32_t from;
    int32_t to;
};
constexpr std::array<std::array<ScrollStep, 3>, 4> SCROLL_STEPS = {{
    {{{0, 1}, {3, 2}, {7, 8}}},  // up
    {{{0, 3}, {1, 2}, {5, 4}}},  // right
    {{{0, 5}, {3, 4}, {7, 6}}},  // down
    {{{0, 7}, {1, 8}, {5, 6}}},  // left
}};

int32_t ScrollOnPress(int32_t state, ScrollKey key) {
    for (const ScrollStep& step : SCROLL_STEPS[static_cast<size_t>(key)])
        if (step.from == state) return step.to;
    return state;
}

int32_t ScrollOnRelease(int32_t state, ScrollKey key) {
    for (const ScrollStep& step : SCROLL_STEPS[static_cast<size_t>(key)])
        if (step.to == state) return step.from;
    return state;
}

int CScreenWorld::FindKeyBinding(int32_t key, bool ctrl) const {
    const KeyMap& map = Game().m_keyMap;
    for (int binding = 0; binding < KeyMap::SIZE; ++binding)
        if (map.keys[binding] == key && map.needsCtrl[binding] == ctrl) return binding;
    return -1;
}

void CScreenWorld::ScrollByKey(bool press, ScrollKey key) {
    CGameArea* area = Game().GetVisibleArea();
    if (!area) return;
    const int32_t state = area->m_input.m_nKeyScrollState;
    area->SetKeyScrollState(press ? ScrollOnPress(state, key) : ScrollOnRelease(state, key));
}

// ---- Presses

void CScreenWorld::OnKeyDown(int count) {
    const int32_t* keys = m_pVirtualKeysFlags.data();
    count = std::clamp(count, 0, FULL_KEYBOARD_KEYS);
    const uint32_t mode = Game().m_gameSave.m_mode;
    if (Game().m_gameSave.InCutScene()) return OnKeyDownInCutScene(keys, count);
    if (mode & (INPUT_WORLD | INPUT_KEY_COMMANDS)) {
        const bool actionBarShown = uiIsMenuOnStack("WORLD_ACTIONBAR");
        for (int i = 0; i < count; ++i) OnCommandKey(keys[i], actionBarShown);
        return;
    }
    OnKeyDownInDialog(keys, count);
}

void CScreenWorld::OnKeyDownInCutScene(const int32_t* keys, int count) {
    CZorGame& game = Game();
    CGameArea* area = game.GetVisibleArea();
    if (game.m_scene.cutSceneBreakable && std::find(keys, keys + count, SDLK_ESCAPE) != keys + count && area) {
        const int32_t script = area->m_nAIId;
        PostMessage(CMessageSetTrigger(CAITrigger(CAITrigger::CUTSCENEBROKEN, 0), script, script));
        PostMessage(CMessageSetForceActionPick(true, script, script));
        PostMessage(CMessageCutSceneModeStatus(false, script, script));
        area->GetView().SetZoomEnabled(true);
    }
    if (area) area->SetKeyScrollState(0);
}

void CScreenWorld::OnCommandKey(int32_t key, bool actionBarShown) {
    CZorGame& game = Game();
    game.GetGroup().AddTrigger(CAITrigger(CAITrigger::HOTKEY, key & ~LETTER_CASE_BIT));

    if (!m_input.m_bCheatKeys && Options().m_bDebugMode) m_input.m_bCheatKeys = true;
    if (InSession() && !game.GetLocalPermissions().GetSinglePermission(CGamePermission::LEADER))
        m_input.m_bCheatKeys = false;
    if (m_input.m_bCheatKeys && m_input.m_bCtrlKey) return OnDebugKey(key);

    m_input.m_nLastPressedKey = key;
    m_input.m_bLastPressedWithCtrl = m_input.m_bCtrlKey;
    const int binding = FindKeyBinding(key, m_input.m_bCtrlKey);
    if (binding >= 0) return RunKeyCommand(binding, actionBarShown);
    OnFixedKey(key, actionBarShown);
}

void CScreenWorld::OnFixedKey(int32_t key, bool actionBarShown) {
    CGameArea* area = Game().GetVisibleArea();
    switch (key) {
        case SDLK_TAB:
            if (area) ShowHighlightOrTooltip(*area);
            return;
        case SDLK_RETURN:
            if (m_panels.m_bDialogShown && (!InSession() || m_conversation.m_bInControlOfDialog)) TakeDialogReply();
            return;
        case SDLK_ESCAPE: return OnEscapeKey();
        case SDLK_SPACE:
            if ((Options().m_bCheatsEnabled || Options().m_bDebugMode) && m_input.m_bCtrlKey) return ToggleConsole();
            if (!uiIsMenuOnStack("WORLD_CONTAINER") && !uiIsMenuOnStack("WORLD_PICKPARTY") &&
                !uiIsMenuOnStack("WORLD_BOTTOM_MESSAGE")) {
                TogglePauseGame(true, true, 0, true, false);
            }
            return;
        case SDLK_PRINTSCREEN: RequestScreenshot(); return;
        case SDLK_RIGHT:
        case SDLK_KP_6: return ScrollByKey(true, ScrollKey::Right);
        case SDLK_LEFT:
        case SDLK_KP_4: return ScrollByKey(true, ScrollKey::Left);
        case SDLK_DOWN:
        case SDLK_KP_2: return ScrollByKey(true, ScrollKey::Down);
        case SDLK_UP:
        case SDLK_KP_8: return ScrollByKey(true, ScrollKey::Up);
        case SDLK_KP_1:
        case SDLK_KP_3:
        case SDLK_KP_7:
        case SDLK_KP_9: {
            for (auto [diagonal, state] : DIAGONALS)
                if (diagonal == key && area) area->SetKeyScrollState(state);
            return;
        }
        default: break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F12 && actionBarShown && !(SDL_GetModState() & KMOD_ALT) &&
        uiIsMenuOnStack("WORLD_CONTEXT_BAR")) {
        PressActionBarPosition(key - SDLK_F1);
    }
}

void CScreenWorld::ShowHighlightOrTooltip(CGameArea& area) {
    const CGameObject* under = FindObject(area.m_input.m_idUnderPointer);
    if (!under || under->GetObjectType() != CGameObject::TYPE_SPRITE) {
        // The area keeps the pointer as a point of its view; the menus know it in interface units.
        const CPoint pointer = g_pTavoshMivrel->m_ptPointer;
        if (area.GetView().m_rectView.PtInRect(area.m_input.m_ptLastMouse) && !uiIsPointOverMenu(pointer.x, pointer.y))
            SetHighlightEnabled(true);
    }
    area.m_input.m_nTooltipWait = Options().m_toolTips;
}

void CScreenWorld::OnEscapeKey() {
    CZorGame& game = Game();
    if (IsUIClear()) {
        if (game.m_pointer.mode != PointerMode::Normal) return CancelPendingAction();
        if (game.m_pointer.specialModes[0] == game.m_pointer.specialModes[1])
            return OnLeftPanelButtonClick(LeftPanelButton{7});
        return EndSpecialMode();
    }
    if (m_panels.m_bCheatConsoleShown) StopCommand();
    if (m_panels.m_bDialogShown && (!InSession() || m_conversation.m_bInControlOfDialog)) TakeDialogReply();
    if (m_panels.m_bContainerShown) StopContainer();
}

void CScreenWorld::TakeDialogReply() {
    m_conversation.m_bDialogContinue = true;
    if ((!m_conversation.m_bDialogResponseConfirm || Options().m_bConfirmDialog) && m_pDialog)
        m_pDialog->SetResponseMarker(m_conversation.m_nDialogResponse);
}

void CScreenWorld::ToggleConsole() {
    if (uiIsHidden()) return;
    const bool wasClosed = !m_input.m_bConsoleToggle;
    // Read first: the field that takes the keys lets go of the held modifiers.
    const bool cleared = m_input.m_bShiftKey;
    m_input.m_bConsoleToggle = wasClosed;
    if (wasClosed) {
        uiFocusTextEdit("luaEditArea");
        uiPop("WORLD_ACTIONBAR");
        uiPush("cheatConsole");
        m_panels.m_bCheatConsoleShown = true;
        LuaSetGlobal("luaEditObjectId", LuaLightUserdata{reinterpret_cast<void*>(intptr_t{-1})});
        LuaSetGlobal("luaEditDebugDump", 0);
        if (cleared) LuaSetGlobal("luaEdit", "");
    } else if (m_panels.m_bCheatConsoleShown) {
        StopCommand();
    }
}

void CScreenWorld::RequestScreenshot() {
    if (CVidMode* mode = g_pTavoshMivrel->GetVideoMode()) mode->m_screenshotRequested = true;
}

void CScreenWorld::OnKeyDownInDialog(const int32_t* keys, int count) {
    const bool clickable = LuaCallFor<bool>("getDialogButtonClickable").value_or(false);
    const bool pickable = LuaCallFor<bool>("getResponsePickable").value_or(false);
    const bool inControl = !InSession() || m_conversation.m_bInControlOfDialog;
    const KeyMap& map = Game().m_keyMap;
    for (int i = 0; i < count; ++i) {
        const int32_t key = keys[i];
        if (key == SDLK_TAB) continue;
        if (Pressed(key, {SDLK_RETURN, SDLK_ESCAPE, SDLK_KP_ENTER})) {
            if (clickable && inControl) TakeDialogReply();
        } else if (key == SDLK_PRINTSCREEN) {
            RequestScreenshot();
        } else if (key == SDLK_SPACE) {
            if (Options().m_bAllowSpacebarInDialog && clickable) LuaCall("onDialogButtonClick");
        } else if (key == map.keys[KEY_CHAT] && map.needsCtrl[KEY_CHAT] == m_input.m_bCtrlKey) {
            FocusChatEditBox();
        } else {
            if (key == KEY_EFFECT_DEBUG && m_input.m_bCtrlKey && !InSession()) g_pTavoshMivrel->m_bEffectDebug = true;
            const int number = ReplyNumberOfKey(key);
            // The menus pick a reply by the pointer while they say so; the number keys pick only otherwise.
            if (number > 0 && m_conversation.m_bInControlOfDialog && m_panels.m_bDialogShown && !pickable) {
                if (const int32_t reply = m_pDialog->GetReplyNumbered(number); reply >= 0)
                    m_pDialog->SetResponseMarker(reply);
            }
        }
    }
}

int ReplyNumberOfKey(int32_t key) {
    if (key >= '1' && key <= '9') return key - '0';
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return key - SDLK_KP_1 + 1;
    return 0;
}

// ---- Releases

void CScreenWorld::OnKeyUp(int count) {
    const int32_t* keys = m_pVirtualKeysFlags.data();
    count = std::clamp(count, 0, FULL_KEYBOARD_KEYS);
    CZorGame& game = Game();
    CGameArea* area = game.GetVisibleArea();
    if (game.m_gameSave.InCutScene()) {
        if (area) area->SetKeyScrollState(0);
        if (count > 0 && keys[0] == SDLK_TAB) SetHighlightEnabled(false);
        return;
    }
    for (int i = 0; i < count; ++i) OnKeyReleased(keys[i]);
}

void CScreenWorld::OnKeyReleased(int32_t key) {
    CGameArea* area = Game().GetVisibleArea();
    const auto scroll = [&](ScrollKey direction) { ScrollByKey(false, direction); };
    switch (key) {
        case SDLK_TAB: return SetHighlightEnabled(false);
        case SDLK_RIGHT:
        case SDLK_KP_6: return scroll(ScrollKey::Right);
        case SDLK_LEFT:
        case SDLK_KP_4: return scroll(ScrollKey::Left);
        case SDLK_DOWN:
        case SDLK_KP_2: return scroll(ScrollKey::Down);
        case SDLK_UP:
        case SDLK_KP_8: return scroll(ScrollKey::Up);
        case SDLK_KP_1:
        case SDLK_KP_3:
        case SDLK_KP_7:
        case SDLK_KP_9: {
            for (auto [diagonal, state] : DIAGONALS)
                if (diagonal == key && area && area->m_input.m_nKeyScrollState == state) area->SetKeyScrollState(0);
            return;
        }
        default: break;
    }

    if (m_panels.m_bCheatConsoleShown) return;
    const bool panelHolds = m_panels.m_bPickPartyShown || m_panels.m_bDeathShown || uiTextEditHasFocus();
    if (panelHolds && !m_panels.m_bContainerShown) return;
    CString chat;
    bool chatActive = false;
    GetChatEditBoxStatus(chat, chatActive);
    if (chatActive) return;
    if (Game().m_gameSave.m_mode != CGameSave::MODE_NORMAL) return;
    const bool ctrl = key == m_input.m_nLastPressedKey ? m_input.m_bLastPressedWithCtrl : m_input.m_bCtrlKey;
    if (const int binding = FindKeyBinding(key, ctrl); binding >= 0) RunKeyRelease(binding);
}
