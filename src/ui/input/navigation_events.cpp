// The keys and controller buttons that move the selection and activate it.
#include "ui/input/handlers.h"
#include "ui/menu_stack.h"
#include "ui/menu_store.h"
#include "ui/navigation.h"
#include "ui/slider.h"

namespace {

struct Direction {
    SDL_Keycode key = 0;
    uint32_t eventType = 0;
    CPoint step;
};

constexpr Direction DIRECTIONS[] = {
    {SDLK_UP, EVENT_NAVIGATE_UP, {0, -1}},
    {SDLK_RIGHT, EVENT_NAVIGATE_RIGHT, {1, 0}},
    {SDLK_DOWN, EVENT_NAVIGATE_DOWN, {0, 1}},
    {SDLK_LEFT, EVENT_NAVIGATE_LEFT, {-1, 0}},
};

bool IsSelected(uiItemKind kind) { return selectedItem && selectedItem->kind == kind; }

bool IsRelease(const SDL_Event& event, SDL_GameControllerButton button) {
    return event.type == SDL_CONTROLLERBUTTONUP && event.cbutton.button == button;
}

bool IsActivation(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) return IsRelease(event, SDL_CONTROLLER_BUTTON_A);
    return IsEnterKey(event.key.keysym.sym) && !(event.key.keysym.mod & KMOD_ALT);
}

// In the running world these keys and buttons play the game.
bool MayActOnSelection() {
    return selectedItem && (!uiGetHost().IsWorldScreenActive() || uiGetHost().IsWorldInputBlockedOrPaused());
}

// Only the pointer reaches position 0.
void StepSlider(uiItem& slider, int step) {
    const int64_t position = int64_t{uiSliderPosition(slider).value_or(0)} + step;
    if (position >= 1 && position < uiVariantAsInt(slider.settings)) {
        setSliderPosition(slider, static_cast<int32_t>(position));
    }
}

void Move(CPoint step) {
    // These move the caret. If they selected something too, Return would click that instead of ending the line.
    if (step.x != 0 && IsEditing()) return;
    if (IsSelected(uiItemKind::Slider) && step.x != 0) {
        StepSlider(*selectedItem, step.x);
    } else if (!IsSelected(uiItemKind::Edit)) {
        changeUISelection(step.x, step.y);
    }
}

bool GoBack() {
    for (int i = getMenuStackTop(); uiMenu* menu = getStackMenu(i); --i) {
        if (checkOnKey(*menu, "escape")) return true;
        if (!menu->ignoreEsc) return uiPop(*menu);
        if (menu->modal) break;
    }
    return false;
}

void ActivateRow(uiItem& list) {
    LuaSetGlobal("cellNumber", list.listFocusColumn + 1);
    if (list.var) LuaSetGlobal(list.var, list.listFocusRow);
    if (!list.Run(list.actiondbl)) activateItem(list);
}

bool Activate(uiItem& item) {
    if (item.ignoreEvents) return false;
    if (uiItem* next = uiFindItem(item.navA)) {
        setSelectedItem(next);
        return true;
    }

    switch (item.kind) {
        case uiItemKind::Button:
            if (!uiIsTrueOrAbsent(item.clickable)) return false;
            uiGetHost().PlayGUISound(item.sound ? item.sound : CLICK_SOUND);
            activateItem(item);
            break;
        case uiItemKind::Edit: BeginEditing(item); break;
        case uiItemKind::List: ActivateRow(item); break;
        default: item.Run(item.action);
    }
    return true;
}

}  // namespace

bool uiNavigationEvent(const SDL_Event& event) {
    if (keyBindMode) return false;
    for (const Direction& direction : DIRECTIONS) {
        if (event.type == direction.eventType || IsKeyDown(event, direction.key)) Move(direction.step);
    }
    if (IsRelease(event, SDL_CONTROLLER_BUTTON_B)) return GoBack();
    if (IsRelease(event, SDL_CONTROLLER_BUTTON_X) && MayActOnSelection()) selectedItem->Run(selectedItem->actionalt);
    return IsActivation(event) && MayActOnSelection() && Activate(*selectedItem);
}
