#include "ui/templates.h"

#include "ui/menu_store.h"
#include "ui/placement.h"
#include "video/vid_mode.h"

namespace {

// Scripts can enter any item into the name table, even one that belongs to no menu.
uiItem* FindTemplate(const CString& name) {
    uiItem* item = uiFindItem(name.c_str());
    return item && item->menu ? item : nullptr;
}

bool IsInstance(const uiItem& item, const CString& templateName, std::optional<int> instanceId) {
    return item.templateName && templateName == item.templateName && (!instanceId || item.instanceId == instanceId);
}

CPoint ToMenuCoordinates(const uiMenu& menu, CPoint screenPosition) {
    return screenPosition - uiPlaceMenu(menu, CVidMode::GetScreenRect()).TopLeft();
}

void MoveTo(uiItem& item, CPoint position) {
    item.area.x = position.x;
    item.area.y = position.y;
}

void RemoveInstances(const CString& name, std::optional<int> instanceId) {
    const uiItem* pattern = FindTemplate(name);
    if (!pattern) return;
    uiItem* previous = nullptr;
    for (uiItem* item = pattern->menu->items; item;) {
        uiItem* const next = item->next;
        if (IsInstance(*item, name, instanceId)) {
            uiRemoveItem(previous, item);
        } else {
            previous = item;
        }
        item = next;
    }
}

}  // namespace

void uiCreateFromTemplate(const CString& name, CPoint position, int instanceId, int width, int height,
                          bool menuCoordinates) {
    const uiItem* pattern = FindTemplate(name);
    if (!pattern || !pattern->child) return;

    uiItem* instance = uiStoreItem(*pattern->child);
    instance->instanceId = instanceId;
    instance->templateName = pattern->name;
    instance->menu = pattern->menu;
    MoveTo(*instance, menuCoordinates ? position : ToMenuCoordinates(*pattern->menu, position));
    if (width != 0 || height != 0) {
        instance->area.w = width;
        instance->area.h = height;
    }

    uiItem** end = &pattern->menu->items;
    while (*end) end = &(*end)->next;
    *end = instance;
}

void uiUpdateFromTemplate(const CString& name, CPoint screenPosition, int instanceId) {
    const uiItem* pattern = FindTemplate(name);
    if (!pattern) return;
    const CPoint position = ToMenuCoordinates(*pattern->menu, screenPosition);
    for (uiItem& item : uiItems(pattern->menu->items)) {
        if (IsInstance(item, name, instanceId)) MoveTo(item, position);
    }
}

void uiRemoveFromTemplate(const CString& name, int instanceId) { RemoveInstances(name, instanceId); }

void uiClearTemplate(const CString& name) { RemoveInstances(name, std::nullopt); }

void uiRemoveItem(uiItem* previous, uiItem* item) {
    if (!item) return;
    if (previous) previous->next = item->next;
    if (item->menu && item->menu->items == item) item->menu->items = item->next;
    uiRetireItem(item);
}
