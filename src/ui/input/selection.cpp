// Which item is selected, and where the selection goes from there.
#include "foundation/containers.h"
#include "foundation/engine_settings.h"
#include "ui/host.h"
#include "ui/interaction.h"
#include "ui/item_search.h"
#include "ui/list_rows.h"
#include "ui/menu_store.h"
#include "ui/navigation.h"
#include "ui/placement.h"
#include "ui/scrolling.h"

namespace {

constexpr std::string_view DIALOG_MENU = "WORLD_DIALOG";
constexpr std::string_view SPECIAL_LIST_MENU = "SPECIAL_LIST";
// In these the selection leaves a list only by its top.
constexpr std::string_view CHOICE_MENUS[] = {DIALOG_MENU, SPECIAL_LIST_MENU, "TACTICAL_MENU"};
constexpr const char* DIALOG_CHOICES = "worldPlayerDialogChoicesList";

constexpr int NO_ROW = -1;

// In engine mode 3 the rows above this one are what has been said, not what can be answered.
int dialogFirstRow = 0;

bool IsList(const uiItem& item) { return item.kind == uiItemKind::List; }
bool IsIn(const uiItem& item, std::string_view menuName) { return item.menu && item.menu->name == menuName; }
bool IsInChoiceMenu(const uiItem& item) { return item.menu && Contains(CHOICE_MENUS, item.menu->name); }
bool IsFocusExclusive(const uiItem& item) { return item.menu && item.menu->exclusiveFocus; }

bool RefusesFocus(const uiItem& item) {
    return uiIsTrue(item.ignoreFocus) || item.area.w == 0 || item.area.h == 0 || !item.menu ||
           uiIsTrue(item.menu->ignoreFocus);
}

int findNextEnabledListItem(int row, int rowCount, const uiItem& list, int step) {
    for (row += step; row >= 1 && row <= rowCount; row += step) {
        if (uiIsRowEnabled(list, row)) return row;
    }
    return NO_ROW;
}

bool isItemFocusable(const uiItem& item) {
    if (!uiIsTrueOrAbsent(item.clickable)) return false;
    if (IsList(item) && findNextEnabledListItem(0, uiRowCount(item), item, 1) == NO_ROW) return false;
    return !RefusesFocus(item) && !uiIsTrue(item.menu->greyscale);
}

// Visits the overlay and then the stack from its top, until `visit` answers that it has seen enough.
void VisitOpenMenus(auto visit) {
    if (g_overlayMenu && visit(*g_overlayMenu)) return;
    for (int i = getMenuStackTop(); uiMenu* menu = getStackMenu(i); --i) {
        if (visit(*menu)) return;
    }
}

// ---- From item to item

CRect getScreenSpaceArea(const uiItem& item) { return uiPlaceItem(item, uiGetHost().GetSafeWindow()); }

// The cosine of the angle to the step, over the distance. Nothing for what does not lie that way at all.
std::optional<float> getPScore(const CRect& current, const CRect& candidate, CPoint step) {
    const CPoint away = uiCenterOf(candidate) - uiCenterOf(current);
    const int along = step.x * away.x + step.y * away.y;
    if (along <= 0) return std::nullopt;
    return static_cast<float>(along) / static_cast<float>(int64_t{away.x} * away.x + int64_t{away.y} * away.y);
}

struct BestItem {
    uiItem* item = nullptr;
    float score = 0;
};

void getMenuItemPScores(BestItem& best, uiMenu& menu, const CRect& current, CPoint step) {
    for (uiItem& item : uiItems(menu.items)) {
        if (!getItemNavigatable(item, true)) continue;
        const std::optional<float> score = getPScore(current, getScreenSpaceArea(item), step);
        if (score && (!best.item || *score > best.score)) best = {&item, *score};
    }
}

const char* getNavigationItem(const uiItem& item, CPoint step) {
    if (step.x != 0) return step.x < 0 ? item.navLeft : item.navRight;
    return step.y < 0 ? item.navUp : item.navDown;
}

uiItem* FindNeighbour(const uiItem& item, CPoint step) {
    if (uiItem* named = uiFindItem(getNavigationItem(item, step))) return named;

    const CRect current = getScreenSpaceArea(item);
    BestItem best;
    VisitOpenMenus([&](uiMenu& menu) {
        if (&menu != g_overlayMenu && uiIsTrue(menu.ignoreNav)) return false;
        getMenuItemPScores(best, menu, current, step);
        return menu.modal != nullptr;
    });
    return best.item;
}

void EnterList(uiItem& list, bool fromBelow) {
    const int rowCount = uiRowCount(list);
    if (!fromBelow) list.scrollOffset = 0;
    if (fromBelow && uiScrollRange(list) > 0) list.scrollOffset = -uiScrollRange(list);

    const int row = findNextEnabledListItem(fromBelow ? rowCount + 1 : 0, rowCount, list, fromBelow ? -1 : 1);
    if (row == NO_ROW) return;
    list.listFocusRow = row;
    list.listFocusColumn = 1;
}

// False when no item lies that way.
bool changeSelectionMenu(const uiItem& from, CPoint step) {
    uiItem* next = FindNeighbour(from, step);
    if (!next) return false;
    setSelectedItem(next);
    if (IsList(from) && next != &from) next->listFocusRow = 0;
    if (IsList(*next)) EnterList(*next, step.y < 0);
    return true;
}

// ---- Within a list. Each of the two moves answers false to have the selection leave it.

void ScrollRowIntoView(uiItem& list, int row, int rowCount, int step) {
    const auto [top, bottom] = uiSpanOfRow(list, row);
    const int height = uiBounded(list.area.h);
    const int scrolled = -uiBounded(list.scrollOffset);
    if (step < 0) {
        if (row == 1 || top < scrolled) list.scrollOffset = -top;
    } else if (row == rowCount) {
        if (uiScrollRange(list) > 0) list.scrollOffset = -uiScrollRange(list);
    } else if (bottom > scrolled + height) {
        list.scrollOffset = height - bottom;
    }
}

bool MoveFocusRow(uiItem& list, int step) {
    const int rowCount = uiRowCount(list);
    int row = findNextEnabledListItem(uiBounded(list.listFocusRow), rowCount, list, step);
    if (row == NO_ROW) return step > 0 && IsInChoiceMenu(list);

    selectedHighlightPercent = SELECTION_HIGHLIGHT_START;
    if (list.var && IsIn(list, SPECIAL_LIST_MENU)) LuaSetGlobal(list.var, row);
    if (step < 0 && IsCampaignMode() && IsIn(list, DIALOG_MENU)) row = std::max(row, dialogFirstRow);
    list.listFocusRow = row;
    if (list.scrollbar) ScrollRowIntoView(list, row, rowCount, step);
    return true;
}

// The focus column counts from 0, and never rests in the first.
bool MoveFocusColumn(uiItem& list, int step) {
    if (IsInChoiceMenu(list) && uiIsMenuOnStack(list.menu->name)) return true;
    int lastColumn = -1;
    for (const uiColumn* column = list.columns; column; column = column->next) ++lastColumn;
    if (step > 0 ? list.listFocusColumn >= lastColumn : list.listFocusColumn <= 1) return false;

    list.listFocusColumn += step;
    selectedHighlightPercent = SELECTION_HIGHLIGHT_START;
    return true;
}

void ScrollNamedItem(const char* name) {
    if (uiItem* item = uiFindItem(name)) uiScrollWithStick(*item);
}

}  // namespace

void setSelectedItem(uiItem* item, bool restartHighlight) {
    if (selectedItem && IsList(*selectedItem)) selectedItem->listFocusRow = selectedItem->listFocusColumn = NO_ROW;
    selectedItem = item && !item->removed ? item : nullptr;
    if (restartHighlight) selectedHighlightPercent = SELECTION_HIGHLIGHT_START;
}

bool getItemNavigatable(const uiItem& item, bool excludeSelection) {
    if (excludeSelection && &item == selectedItem) return false;
    if (!IsList(item) && !item.action && !item.toggle) return false;
    if (item.kind == uiItemKind::Slider || item.kind == uiItemKind::Edit) return false;
    return item.mapKind != uiMapKind::World && item.IsEnabled() && isItemFocusable(item);
}

bool selectDefaultItem(uiMenu& menu) {
    const auto qualifies = [](const uiItem& item) { return item.action && item.IsEnabled() && !RefusesFocus(item); };
    uiItem* item = uiFindInList(menu.items, [&](const uiItem& candidate) {
        return candidate.on && (EqualsNoCase(candidate.on, "space") || EqualsNoCase(candidate.on, "return")) &&
               qualifies(candidate);
    });
    if (!item) item = uiFindInList(menu.items, qualifies);
    if (!item) return false;

    setSelectedItem(item);
    if (IsList(*item)) {
        if (uiRowCount(*item) > 0) item->listSelectedRow = 1;
        item->listFocusRow = item->listFocusColumn = 1;
        if (item->var) LuaSetGlobal(item->var, IsIn(*item, SPECIAL_LIST_MENU) ? 1 : 0);
    }
    return true;
}

bool uiOfferSelection(uiMenu& menu) {
    if (uiIsTrue(menu.ignoreNav) || uiIsTrue(menu.ignoreFocus) || uiIsTrue(menu.greyscale)) return false;
    return selectDefaultItem(menu);
}

void changeUISelection(int dx, int dy) {
    if (!selectedItem) return VisitOpenMenus([](uiMenu& menu) { return uiOfferSelection(menu) || menu.modal; });

    uiItem& item = *selectedItem;
    if (IsList(item) && (dy != 0 ? MoveFocusRow(item, dy) : MoveFocusColumn(item, dx))) return;
    if (!IsFocusExclusive(item)) changeSelectionMenu(item, {dx, dy});
}

CPoint uiGetClosestToPoint(CPoint point, int maxDistance, const CRect& screen) {
    const auto squaredGap = [](int64_t position, int from, int to) {
        const int64_t gap =
            from < position && position < to ? 0 : std::min(std::abs(position - from), std::abs(position - to));
        return gap * gap;
    };

    CPoint closest{-1, -1};
    int64_t best = int64_t{maxDistance} * maxDistance;
    for (int i = 0; const uiMenu* menu = getStackMenu(i); ++i) {
        const CRect menuRect = uiPlaceMenu(*menu, screen);
        for (const uiItem& item : uiItems(menu->items)) {
            if (!item.action || !item.IsEnabled()) continue;
            const uiArea area{item.area.x, item.area.y, std::min(item.area.w, menu->width),
                              std::min(item.area.h, menu->height)};
            const CRect rect = area.At(menuRect.TopLeft());
            const int64_t distance =
                squaredGap(point.x, rect.left, rect.right) + squaredGap(point.y, rect.top, rect.bottom);
            if (distance > best) continue;

            best = distance;
            closest = uiCenterOf(rect);
            if (const int rowCount = uiRowCount(item); rowCount > 0) {
                const auto [top, bottom] = uiSpanOfRow(item, uiNearestListRow(point, item, menuRect, rowCount));
                closest.y = rect.top + uiBounded(item.scrollOffset) + (top + bottom) / 2;
            }
        }
    }
    return closest;
}

// ---- Conversations

void scrollWorldDialog() { ScrollNamedItem(DIALOG_CHOICES); }
void scrollSpecialDescription() { ScrollNamedItem("SPECIAL_DESCRIPTION"); }
void scrollStartWorldDialog() { ScrollNamedItem("CONTROLLER_START_DIALOG"); }

void setDefaultDialogSelection() {
    selectedItem = uiFindItem(DIALOG_CHOICES);
    if (!IsCampaignMode()) return;
    dialogFirstRow = LuaCallFor<int>("GetFirstMarkedResponse").value_or(1);
    if (!selectedItem) return;
    selectedItem->listFocusRow = dialogFirstRow;
    selectedItem->listFocusColumn = 1;
}

void chooseDialogItem() {
    const uiMenu* menu = findMenu(DIALOG_MENU.data());
    if (const uiItem* list = menu ? uiFindInList(menu->items, IsList) : nullptr) list->Run(list->action);
}

void uiResetSelectItemIndex() {
    if (selectedItem) selectedItem->listFocusRow = selectedItem->listFocusColumn = 1;
}
