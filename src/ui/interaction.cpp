#include "ui/interaction.h"

#include <SDL.h>

#include "ui/host.h"
#include "ui/input/handlers.h"

uiItemCapture itemCapture;
uiSlotDrag slotDrag;
uiEditorUndo editorUndo;
uiTooltipState tooltipState;
uiTransition menuTransition;

uiItem* mouseOver = nullptr;
uiItem* selectedItem = nullptr;
uiItem* lastPressedItem = nullptr;
int selectedHighlightPercent = SELECTION_HIGHLIGHT_FULL;

bool editorMode = false;
bool keyBindMode = false;
bool menusHidden = false;
bool eatClicks = true;

namespace {

bool IsRemoved(const auto* record) { return record && record->removed; }

void ForgetIfRemoved(auto*& record) {
    if (IsRemoved(record)) record = nullptr;
}

// The release that would have undone what the press began will never reach the item.
void AbandonCapture() {
    if (itemCapture.item && itemCapture.item->kind == uiItemKind::Edit) releaseKeyboard();
    uiGetHost().SetCursorPressed(false);
    itemCapture = {};
}

}  // namespace

void uiEndHover() {
    // Cleared first, or an `actionexit` that closes its menu would be run again by the closing.
    uiItem* item = std::exchange(mouseOver, nullptr);
    if (!item) return;
    item->Run(item->actionexit);
    item->listFocusRow = -1;
}

void uiForgetRemovedRecords() {
    if (IsRemoved(itemCapture.item) || IsRemoved(itemCapture.menu)) AbandonCapture();
    if (IsRemoved(slotDrag.sourceItem) || IsRemoved(slotDrag.menu)) slotDrag = {};
    if (IsRemoved(mouseOver)) tooltipState = {};
    ForgetIfRemoved(mouseOver);
    ForgetIfRemoved(selectedItem);
    ForgetIfRemoved(lastPressedItem);
    ForgetIfRemoved(editorUndo.item);
    ForgetIfRemoved(menuTransition.transitionFrom);
    ForgetIfRemoved(menuTransition.transitionTo);
}

void uiResetInteraction() {
    itemCapture = {};
    slotDrag = {};
    editorUndo = {};
    tooltipState = {};
    menuTransition = {};
    mouseOver = selectedItem = lastPressedItem = nullptr;
    selectedHighlightPercent = SELECTION_HIGHLIGHT_FULL;
    editorMode = keyBindMode = menusHidden = false;
    eatClicks = true;
}
