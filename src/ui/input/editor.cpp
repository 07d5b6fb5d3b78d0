// The in-game editor, for those who make menus: F11 switches it on, the mouse moves and resizes items, and each release
// writes their areas back into the menu text. Ctrl+Z undoes the last change, and F5 reads the text again.
#include <SDL_keyboard.h>

#include <cstdlib>

#include "ui/events.h"
#include "ui/input/handlers.h"
#include "ui/menu_source.h"

namespace {

using enum uiItemCapture::EditFlags;

// How near to an edge the pointer takes hold of it, and how near to another item's an edge snaps to that.
constexpr int REACH = 3;

// The edges that the point is near, as edit flags.
uint8_t checkEditorBounds(const CRect& rect, CPoint point) {
    const auto edge = [](int distance, uint8_t flag) { return distance <= REACH ? flag : 0; };
    return static_cast<uint8_t>(edge(point.x - rect.left, EDIT_LEFT) | edge(rect.right - point.x, EDIT_RIGHT) |
                                edge(point.y - rect.top, EDIT_TOP) | edge(rect.bottom - point.y, EDIT_BOTTOM));
}

void MarkNearEdges(const CRect& rect, CPoint point) {
    const uint8_t edges = checkEditorBounds(rect, point);
    itemCapture.edgeLeft = edges & EDIT_LEFT;
    itemCapture.edgeRight = edges & EDIT_RIGHT;
    itemCapture.edgeTop = edges & EDIT_TOP;
    itemCapture.edgeBottom = edges & EDIT_BOTTOM;
}

bool editorHoverCapture(uiMenu*, const CRect& menuRect, const SDL_Event& event) {
    if (event.type != SDL_MOUSEMOTION) return false;
    const CRect rect = itemCapture.item->area.At(menuRect.TopLeft());
    const CPoint point = getEventPoint(event);
    rect.PtInRect(point) ? MarkNearEdges(rect, point) : EndCapture();
    return false;
}

// `length` is the moved item's, whose far edge snaps as well; 0 when a single edge is moved.
int Snap(int position, int length, int otherStart, int otherEnd) {
    for (const int target : {otherStart, otherEnd, otherStart - length, otherEnd - length}) {
        if (std::abs(position - target) <= REACH) return target;
    }
    return position;
}

CPoint SnapToNeighbours(const uiMenu& menu, const uiItem& item, CPoint position) {
    const CSize size = itemCapture.editFlags & EDIT_MOVE ? item.area.At({}).Size() : CSize{};
    position = {position.x & ~1, position.y & ~1};
    for (const uiItem& other : uiItems(menu.items)) {
        if (&other == &item) continue;
        const CRect rect = other.area.At({});
        position = {Snap(position.x, size.cx, rect.left, rect.right), Snap(position.y, size.cy, rect.top, rect.bottom)};
    }
    return position;
}

void Reshape(uiArea& area, uint8_t flags, CPoint position) {
    CRect rect = area.At({});
    if (flags & EDIT_MOVE) rect = CRect::FromSize(position, rect.Size());
    if (flags & EDIT_LEFT) rect.left = position.x;
    if (flags & EDIT_RIGHT) rect.right = position.x;
    if (flags & EDIT_TOP) rect.top = position.y;
    if (flags & EDIT_BOTTOM) rect.bottom = position.y;
    area = {rect.left, rect.top, rect.Width(), rect.Height()};
}

bool editorDragCapture(uiMenu* menu, const CRect&, const SDL_Event& event) {
    if (IsButtonUp(event)) {
        if (!uiIsScriptedInput(event)) uiSaveMenus();
        EndCapture();
    }
    if (event.type != SDL_MOUSEMOTION) return true;

    uiItem& item = *itemCapture.item;
    CPoint position = getEventPoint(event) - CPoint{itemCapture.grabX, itemCapture.grabY};
    if (!(SDL_GetModState() & KMOD_LSHIFT)) position = SnapToNeighbours(*menu, item, position);

    if (SDL_GetModState() & KMOD_LCTRL) {
        menu->offsetX = position.x;
        menu->offsetY = position.y;
    } else {
        Reshape(item.area, itemCapture.editFlags, position);
    }
    return false;
}

void ToggleEditor() {
    editorMode = !editorMode;
    if (editorMode) return;
    tooltipState = {};
    if (itemCapture.handler == editorHoverCapture) EndCapture();
}

}  // namespace

bool HandleEditorKey(const uiMenu& menu, const SDL_Keysym& key) {
    if (!uiGetHost().GetSettings().editModeAllowed) return false;
    switch (key.sym) {
        case SDLK_F11: ToggleEditor(); return true;
        case SDLK_F5: uiRefreshMenu(); return true;
        case SDLK_z:
            if (key.mod & KMOD_CTRL && editorMode && editorUndo.item && editorUndo.item->menu == &menu) {
                std::swap(editorUndo.item->area, editorUndo.area);
            }
            return false;
        default: return false;
    }
}

void HoverForEditor(uiItem& item, const CRect& menuRect, CPoint point) {
    if (&item == itemCapture.item || itemCapture.editFlags != 0) return;
    BeginCapture(editorHoverCapture, item, {});
    MarkNearEdges(item.area.At(menuRect.TopLeft()), point);
}

void GrabForEditor(uiItem& item, const CRect& menuRect, CPoint point) {
    editorUndo = {&item, item.area};
    const uint8_t edges = checkEditorBounds(item.area.At(menuRect.TopLeft()), point);

    // The pointer less the grab is where the held edges lie in the menu.
    const CRect area = item.area.At({});
    const CPoint held{edges & EDIT_RIGHT ? area.right : area.left, edges & EDIT_BOTTOM ? area.bottom : area.top};
    BeginCapture(editorDragCapture, item, point - held);
    itemCapture.editFlags = edges != 0 ? edges : uint8_t{EDIT_MOVE};
}
