// Typing into an edit field. The text lives in the Lua global that its `var` names; the caret and the selection count
// UTF-8 characters.
#include <SDL.h>

#include <memory>

#include "ui/input.h"
#include "ui/input/handlers.h"
#include "ui/item_text.h"
#include "ui/menu_store.h"

namespace {

constexpr int MAX_TEXT_BYTES = 8191;
constexpr int MAX_CLIPBOARD_BYTES = 32767;
constexpr std::string_view END_OF_COLOR = "^-";

bool StartsCharacter(char byte) { return (byte & 0xC0) != 0x80; }

int CharacterCount(std::string_view text) { return static_cast<int>(std::ranges::count_if(text, StartsCharacter)); }

// The text's length for a character that it does not have.
int ByteOffset(const CString& text, int character) {
    int offset = 0;
    while (offset < text.GetLength() && !(StartsCharacter(text[offset]) && character-- <= 0)) ++offset;
    return offset;
}

CString TextOf(const uiItem& edit) { return edit.var ? uiGetVariableText(edit.var).value_or("") : CString(); }

void Store(const uiItem& edit, const CString& text) {
    if (edit.var) LuaSetGlobal(edit.var, text);
}

void ClearSelection(uiItem& edit) { edit.editSelectionStart = edit.editSelectionEnd = 0; }

void setEditCursorFromPoint(uiItem& edit, const CRect& menuRect, CPoint point) {
    const CRect rect = edit.area.At(menuRect.TopLeft());
    const uiTextLayout layout = uiLayOutEdit(edit, rect);
    edit.editCursor = fontGetCursorPos(TextOf(edit), layout.box, rect, layout.font, layout.style, point);
}

// ---- Changing the text

void deleteEditText(const uiItem& edit, int from, int to) {
    const CString text = TextOf(edit);
    Store(edit, text.Left(ByteOffset(text, from)) + text.Mid(ByteOffset(text, to)));
}

// As if the text could not shrink to fit, or no line would ever be one too many.
int LineCount(const uiItem& edit, const CRect& menuRect, std::string_view text) {
    const CRect rect = edit.area.At(menuRect.TopLeft());
    uiTextLayout layout = uiLayOutEdit(edit, rect);
    layout.style.alignH = edit.alignH;
    layout.style.alignV = edit.alignV;
    return fontLineCount(text, layout.box, rect, layout.font, layout.style);
}

void ShowLastLine(uiItem& edit, const CRect& menuRect) {
    const CString text = TextOf(edit);
    if (edit.editCursor != CharacterCount(text) || LineCount(edit, menuRect, text) <= 1) return;
    const int height = uiLayOutEdit(edit, edit.area.At(menuRect.TopLeft())).HeightOf(text);
    if (height > edit.area.h) edit.scrollOffset = uiBounded(int64_t{edit.area.h} - height);
}

bool IsAllowed(const uiItem& edit, const CRect& menuRect, const CString& text) {
    if (text.GetLength() > MAX_TEXT_BYTES) return false;
    // `maxchars` counts bytes, and a terminator among them.
    if (edit.maxchars != 0 && text.GetLength() >= edit.maxchars) return false;
    return edit.maxlines <= 0 || LineCount(edit, menuRect, text) <= edit.maxlines;
}

// Before the character at `character`, or after the last.
CString insertAtCharacter(const CString& text, int character, std::string_view inserted) {
    const int offset = ByteOffset(text, character);
    return text.Left(offset) + inserted + text.Mid(offset);
}

void insertEditText(uiItem& edit, std::string_view inserted, const CRect& menuRect) {
    if (const CString text = insertAtCharacter(TextOf(edit), edit.editCursor, inserted);
        IsAllowed(edit, menuRect, text)) {
        Store(edit, text);
        edit.editCursor += CharacterCount(inserted);
    }
    edit.Run(edit.actionalt);
    ShowLastLine(edit, menuRect);
}

void Backspace(uiItem& edit) {
    const bool selected = edit.editSelectionEnd > edit.editSelectionStart;
    const int from = selected ? edit.editSelectionStart : std::max(edit.editCursor - 1, 0);
    deleteEditText(edit, from, selected ? edit.editSelectionEnd : edit.editCursor);
    edit.editCursor = from;
    ClearSelection(edit);
    edit.Run(edit.actionalt);
}

void Copy(const uiItem& edit) {
    const int start = edit.editSelectionStart;
    const int end = edit.editSelectionEnd;
    if (start == end) return;
    const CString text = TextOf(edit);
    const CString selected = text.Left(end > start ? ByteOffset(text, end) : INT32_MAX).Mid(ByteOffset(text, start));
    SDL_SetClipboardText(selected.Left(MAX_CLIPBOARD_BYTES).c_str());
}

void Paste(uiItem& edit, const CRect& menuRect) {
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    if (text) insertEditText(edit, text.get(), menuRect);
}

// ---- Events

bool ApplyKey(uiItem& edit, const CRect& menuRect, const SDL_Keysym& key) {
    const int length = CharacterCount(TextOf(edit));
    switch (key.sym) {
        case SDLK_ESCAPE:
        case SDLK_DOWN:
        case SDLK_UP: return false;
        case SDLK_BACKSPACE: Backspace(edit); break;
        case SDLK_DELETE:
            deleteEditText(edit, edit.editCursor, edit.editCursor + 1);
            edit.Run(edit.actionalt);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: edit.maxlines == 1 ? commitEdit() : insertEditText(edit, "\n", menuRect); break;
        case SDLK_HOME: edit.editCursor = 0; break;
        case SDLK_END: edit.editCursor = length; break;
        case SDLK_RIGHT: edit.editCursor = std::min(edit.editCursor + 1, length); break;
        case SDLK_LEFT: edit.editCursor = std::max(edit.editCursor - 1, 0); break;
        case SDLK_c:
            if (key.mod & KMOD_CTRL) Copy(edit);
            break;
        case SDLK_v:
            if (key.mod & KMOD_CTRL) Paste(edit, menuRect);
            break;
    }
    return true;
}

// What the field's `action` makes of a key. Any other answer has it applied.
enum Verdict { PASS_ON = 0, SWALLOW = -1, APPLY = 1 };

int AskScript(const uiItem& edit, const SDL_Event& event) {
    if (!edit.action) return APPLY;
    if (event.type == SDL_KEYDOWN) {
        LuaSetGlobal("key_pressed", event.key.keysym.sym);
    } else {
        LuaSetGlobal("letter_pressed", std::string_view(event.text.text));
    }
    const int verdict = uiExecLuaInt(edit.action);
    LuaSetGlobal("key_pressed", nullptr);
    LuaSetGlobal("letter_pressed", nullptr);
    return verdict;
}

bool Type(uiItem& edit, const CRect& menuRect, const SDL_Event& event) {
    const int verdict = AskScript(edit, event);
    // The scripts can change the text at any time, and this one may have ended the editing.
    edit.editCursor = std::min(edit.editCursor, CharacterCount(TextOf(edit)));
    if (verdict == PASS_ON) return false;
    if (verdict == SWALLOW || itemCapture.item != &edit) return true;

    if (event.type == SDL_KEYDOWN) return ApplyKey(edit, menuRect, event.key.keysym);
    insertEditText(edit, event.text.text, menuRect);
    return true;
}

bool StartSelecting(uiItem& edit, const CRect& menuRect, CPoint point) {
    ClearSelection(edit);
    if (pressScrollBar(edit, menuRect, point)) return true;
    if (!IsInside(point, edit, menuRect)) {
        commitEdit();
        return false;
    }
    setEditCursorFromPoint(edit, menuRect, point);
    edit.editSelectionStart = edit.editCursor;
    return true;
}

void FinishSelecting(uiItem& edit, const CRect& menuRect, CPoint point) {
    setEditCursorFromPoint(edit, menuRect, point);
    edit.editSelectionEnd = std::max(edit.editSelectionStart, edit.editCursor);
    edit.editSelectionStart = std::min(edit.editSelectionStart, edit.editCursor);
}

void TakeKeyboard() {
    itemCapture.handler = editCapture;
    uiGetHost().ShowVirtualKeyboard();
    SDL_StartTextInput();
    uiGetHost().ClearSystemKeys();
    uiGetHost().EnableEditKeys();
}

bool LeavesColorOpen(const CString& text) {
    for (int i = text.GetLength() - 2; i >= 0; --i) {
        if (text[i] == '^' && fontIsCommandLetter(text[i + 1])) return text[i + 1] != END_OF_COLOR[1];
    }
    return false;
}

}  // namespace

void releaseKeyboard() {
    uiGetHost().HideVirtualKeyboard();
    SDL_StopTextInput();
    uiGetHost().DisableEditKeys();
}

void focusEdit(uiItem& edit) {
    edit.editCursor = CharacterCount(TextOf(edit));
    ClearSelection(edit);
    TakeKeyboard();
}

void focusEdit(uiItem& edit, const CRect& menuRect, CPoint point) {
    setEditCursorFromPoint(edit, menuRect, point);
    ClearSelection(edit);
    edit.editSelectionStart = edit.editCursor;
    TakeKeyboard();
}

void BeginEditing(uiItem& edit) {
    lastPressedItem = &edit;
    BeginCapture(editCapture, edit, {});
    focusEdit(edit);
}

void uiFocusTextEdit(const char* itemName) {
    if (uiItem* item = uiFindItem(itemName); item && item->var) BeginEditing(*item);
}

bool uiTextEditHasFocus() { return itemCapture.item && itemCapture.item->kind == uiItemKind::Edit; }

bool IsEditing() { return itemCapture.item && itemCapture.item->editCursor >= 0; }

void commitEdit() {
    if (uiItem* edit = itemCapture.item) {
        // Or the colour would run on into whatever the text is joined to.
        const CString text = TextOf(*edit);
        const CString closed = text + END_OF_COLOR;
        if (LeavesColorOpen(text) && closed.GetLength() <= MAX_TEXT_BYTES) Store(*edit, closed);
        edit->editCursor = -1;
    }
    EndCapture();
    releaseKeyboard();
}

bool editCapture(uiMenu*, const CRect& menuRect, const SDL_Event& event) {
    uiItem& edit = *itemCapture.item;
    if (event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT) return Type(edit, menuRect, event);
    if (IsButtonDown(event)) return StartSelecting(edit, menuRect, getEventPoint(event));
    if (IsButtonUp(event)) FinishSelecting(edit, menuRect, getEventPoint(event));
    return IsButtonUp(event) || event.type == SDL_TEXTEDITING;
}
