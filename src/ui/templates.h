// Items made at run time. A `template` item holds a prototype; its instances join the template's menu, each under a
// number of the caller's choosing that need not be unique. An unknown template makes all of these do nothing.
#pragma once

#include "foundation/geometry.h"
#include "foundation/string.h"

struct uiItem;

// `position` is on the screen unless `menuCoordinates`. With width and height both 0 the prototype's size stays.
void uiCreateFromTemplate(const CString& name, CPoint position, int instanceId, int width = 0, int height = 0,
                          bool menuCoordinates = false);
void uiUpdateFromTemplate(const CString& name, CPoint screenPosition, int instanceId);
void uiRemoveFromTemplate(const CString& name, int instanceId);
void uiClearTemplate(const CString& name);

// Takes the item out of its menu's list, given the item before it there (null for the first), and frees it.
void uiRemoveItem(uiItem* previous, uiItem* item);
