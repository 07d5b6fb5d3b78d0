// The records that the menu text is read into. Most members are named after the keyword that sets them.
//
// They are plain data: what they point at belongs to the store (menu_store.h), so that an item is cheap to copy.
// A list does that for each of its cells in each frame.
#pragma once

#include <cstdint>
#include <iterator>

#include "foundation/geometry.h"
#include "ui/attribute.h"

class CResWebm;
struct uiColumn;
struct uiItem;
struct uiMenu;

// Scripts may put any number into a position or a size. Within these bounds a few of them can be added safely.
constexpr int32_t uiBounded(int64_t length) {
    constexpr int64_t LIMIT = 1 << 24;
    return static_cast<int32_t>(std::clamp(length, -LIMIT, LIMIT));
}

// Toward zero, within the same bounds. What is not a number gives 0.
constexpr int32_t uiTruncated(double length) {
    return length == length ? uiBounded(static_cast<int64_t>(std::clamp(length, -1e9, 1e9))) : 0;
}

// A rectangle as the menu text writes it: by corner and size, from the corner of its menu or cell.
struct uiArea {
    // As the width or height of an item in a list: what is left of the cell.
    static constexpr int32_t REST = -1;

    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;

    constexpr bool operator==(const uiArea&) const = default;

    constexpr CRect At(CPoint origin) const {
        return CRect::FromSize({uiBounded(int64_t{origin.x} + x), uiBounded(int64_t{origin.y} + y)},
                               {uiBounded(w), uiBounded(h)});
    }
};

// Left or top, right or bottom, and centre. The font drawer uses the same numbers.
enum uiAlign : int32_t { UI_ALIGN_START = 0, UI_ALIGN_END = 1, UI_ALIGN_CENTER = 2 };

enum class uiItemKind : int32_t {
    Label,
    Text,
    Button,
    List,
    Edit,
    Movie,
    Slider,
    Handle,
    Draggable,
    Slot,
    Map,
    Template
};

enum class uiMapKind : int32_t { None, Area, World };

struct uiItem {
    uiItemKind kind = uiItemKind::Label;
    uiMenu* menu = nullptr;
    uiItem* next = nullptr;
    uiItem* child = nullptr;  // a block inside this one: a template's prototype
    const char* name = nullptr;
    const char* templateName = nullptr;  // set in instances only
    int32_t instanceId = 0;
    bool removed = false;  // gone from the menus, and waiting to be freed

    // ---- Place
    uiArea area;
    int32_t areaSourceOffset = 0;  // of the four numbers in the menu text; 0 without `area`
    int32_t areaSourceLength = 0;
    int32_t areaSourceLine = 0;
    CRect pad;                               // four margins
    const CPoint* boundingPoints = nullptr;  // from the menu's corner
    int16_t boundingPointCount = 0;
    uiAlign alignH = UI_ALIGN_START;
    uiAlign alignV = UI_ALIGN_START;

    // ---- Whether it shows, and takes input
    uiFunction enabled = 0;
    const uiVariant* opacity = nullptr;
    const uiVariant* clickable = nullptr;
    const uiVariant* ignoreFocus = nullptr;
    bool ignoreEvents = false;

    // ---- Pictures
    const uiVariant* fill = nullptr;
    const uiVariant* bitmap = nullptr;
    uiFunction bitmapRes = 0;
    uiArea bitmapArea;
    const uiVariant* mosaic = nullptr;
    bool respectClipping = false;
    int32_t rectangle = 0;  // the frame style plus 1
    const uiVariant* rectangleOpacity = nullptr;
    const uiVariant* bam = nullptr;
    const uiVariant* sequence = nullptr;
    const uiVariant* frame = nullptr;
    const uiVariant* greyscale = nullptr;
    const uiVariant* useAlpha = nullptr;
    uiFunction useOverlayTint = 0;
    uint32_t overlayTint = 0;
    const uiVariant* progressbar = nullptr;
    const uiVariant* progressbarColor = nullptr;
    const uiVariant* progressbarFull = nullptr;
    const uiVariant* glow = nullptr;
    const uiVariant* pulse = nullptr;
    int32_t highlightSelected = 0;

    // ---- Movies
    CResWebm* movie = nullptr;
    bool loop = false;
    uiArea subtitleArea;
    uint32_t subtitleBackground = 0;

    // ---- What the game draws
    const uiVariant* portrait = nullptr;
    const uiVariant* healthbar = nullptr;
    const uiVariant* paperdoll = nullptr;
    const uiVariant* actionbar = nullptr;
    int32_t palette = 0;
    int32_t colordisplay = 0;
    uiMapKind mapKind = uiMapKind::None;
    bool encumbrance = false;
    bool frameTimes = false;

    // ---- Slots
    const uiVariant* icon = nullptr;
    const uiVariant* count = nullptr;
    const uiVariant* usages = nullptr;
    const uiVariant* highlight = nullptr;
    const uiVariant* tint = nullptr;

    // ---- Text
    const char* textKey = nullptr;    // before translation
    const uiVariant* text = nullptr;  // a number constant is a string reference
    const char* font = nullptr;
    int32_t point = 0;
    int32_t useFontZoom = 0;
    const uiVariant* textColor = nullptr;
    const uiVariant* highlightColor = nullptr;
    const uiVariant* focusColor = nullptr;
    const uiVariant* shadow = nullptr;
    const uiVariant* textHighlight = nullptr;
    const uiVariant* indent = nullptr;
    bool upper = false;
    bool lower = false;

    // ---- Edit fields
    const char* var = nullptr;  // the Lua global with the text, or with a list's selected row
    const uiVariant* placeholder = nullptr;
    int32_t maxlines = 0;
    int32_t maxchars = 0;
    int32_t editCursor = -1;  // these three count characters
    int32_t editSelectionStart = 0;
    int32_t editSelectionEnd = 0;

    // ---- Lists. Rows count from 1.
    uiFunction table = 0;
    uiColumn* columns = nullptr;
    int32_t rowheight = 0;
    int32_t rowwidth = 0;  // makes the list horizontal
    bool rowheightDynamic = false;
    bool showHighlight = true;
    bool noBorder = false;
    const uiVariant* rowbackground = nullptr;
    uiFunction seperator = 0;
    int32_t listSelectedRow = 0;
    int32_t listDrawRow = 0;
    bool listFocusActive = false;
    int32_t listFocusRow = 0;
    int32_t listFocusColumn = 0;

    // ---- Scrolling
    const char* scrollbar = nullptr;
    const char* scrollbarFunc = nullptr;
    const uiVariant* scrollbarHide = nullptr;
    const uiVariant* scrollbarForce = nullptr;
    const uiVariant* scrollbarSpeed = nullptr;
    int32_t scrollOffset = 0;     // 0 at the top, negative further down
    int32_t scrollDirection = 0;  // 1 or -1 while an arrow is held
    bool scrollDragging = false;
    int32_t contentHeight = 0;  // as last drawn

    // ---- Buttons and sliders
    const char* toggle = nullptr;
    const char* on = nullptr;
    const char* highlightgroup = nullptr;
    const char* sound = nullptr;
    int32_t holdCount = 0;
    const char* position = nullptr;  // Lua text, both read and assigned to
    const uiVariant* settings = nullptr;

    // ---- Handlers
    uiFunction action = 0;
    uiFunction actiondbl = 0;
    uiFunction actionalt = 0;
    uiFunction actiondrag = 0;
    uiFunction actionenter = 0;
    uiFunction actionexit = 0;
    uiFunction actionUpdate = 0;
    uiFunction actionsimpledrag = 0;
    uiFunction actionsimpledrop = 0;
    uiFunction actionHold = 0;
    uiFunction actionScroll = 0;

    // ---- Tooltip
    const char* tooltipKey = nullptr;
    const uiVariant* tooltip = nullptr;
    const uiVariant* tooltipForce = nullptr;
    const uiVariant* tooltipConstrainTo = nullptr;
    const uiVariant* tooltipTarget = nullptr;
    int32_t tooltipPosition = 0;
    bool tooltipTop = false;

    // ---- The names of the items that the selection moves to
    const char* navLeft = nullptr;
    const char* navRight = nullptr;
    const char* navUp = nullptr;
    const char* navDown = nullptr;
    const char* navA = nullptr;

    // Tells the scripts, in the global `instanceId`, which instance their next call is about.
    void PublishInstanceId() const { LuaSetGlobal("instanceId", instanceId); }
    bool IsEnabled() const {
        if (!enabled) return true;
        PublishInstanceId();
        return uiExecLuaInt(enabled) != 0;
    }
    // Runs one of this item's handlers. False when it has none.
    bool Run(uiFunction handler) const {
        PublishInstanceId();
        uiExecLua(handler);
        return handler != 0;
    }
};

struct uiColumn {
    const uiVariant* width = nullptr;  // percent of the list
    uiItem* items = nullptr;
    uiColumn* next = nullptr;
};

struct uiMenu {
    // A menu of this state stands in for the states that have none of their own.
    static constexpr int32_t ANY_STATE = -1;

    const char* name = "";
    int32_t panel = 0;
    int32_t state = 0;
    int32_t sourceOffset = 0;
    uiItem* items = nullptr;
    bool removed = false;  // by a reload, and waiting to be freed

    uiAlign alignH = UI_ALIGN_START;
    uiAlign alignV = UI_ALIGN_START;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t width = 0;
    int32_t height = 0;

    uiFunction enabled = 0;
    uiFunction onopen = 0;
    uiFunction onclose = 0;
    const uiVariant* modal = nullptr;
    const uiVariant* opacity = nullptr;
    const uiVariant* greyscale = nullptr;
    const uiVariant* interactable = nullptr;
    const uiVariant* ignoreFocus = nullptr;
    const uiVariant* ignoreNav = nullptr;
    const uiVariant* popupSound = nullptr;
    bool ignoreEsc = false;
    bool exclusiveFocus = false;

    bool IsEnabled() const { return !enabled || uiExecLuaInt(enabled) != 0; }
    bool TakesInput() const { return IsEnabled() && uiIsTrueOrAbsent(interactable); }
};

// The walk over a list of items: `for (uiItem& item : uiItems(menu->items))`. Scripts that run on the way may add and
// remove items, the current one included.
class uiItems {
public:
    explicit uiItems(uiItem* first) : m_item(first) { SkipRemoved(); }

    uiItems begin() const { return *this; }
    std::default_sentinel_t end() const { return {}; }
    bool operator==(std::default_sentinel_t) const { return !m_item; }
    uiItem& operator*() const { return *m_item; }
    void operator++() { *this = uiItems(m_item->next); }

private:
    void SkipRemoved() {
        while (m_item && m_item->removed) m_item = m_item->next;
    }

    uiItem* m_item = nullptr;
};
