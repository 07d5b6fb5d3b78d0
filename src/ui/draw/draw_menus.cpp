#include "ui/draw/draw_menus.h"

#include <cmath>

#include "ui/draw/icon.h"
#include "ui/draw/item_layers.h"
#include "ui/draw/shapes.h"
#include "ui/draw/tooltip.h"
#include "ui/host.h"
#include "ui/item_text.h"
#include "ui/menu_stack.h"
#include "ui/menu_store.h"
#include "ui/placement.h"
#include "video/cell.h"
#include "video/draw.h"
#include "video/mosaic.h"
#include "video/vid_mode.h"

namespace {

constexpr uint32_t DIMMING = 0xB0000000;

void CoverScreen(uint32_t color) { DrawFill(CVidMode::GetScreenRect(), color, CVidMode::GetScreenRect()); }

int MenuAlpha(const uiMenu& menu) {
    if (!menu.opacity) return 255;
    const float opacity = uiVariantAsFloat(menu.opacity);
    return opacity > 0 ? static_cast<int>(std::min(opacity, 1.0f) * 255) : 0;
}

// ---- The editor's marks

bool DistortsItsPicture(const uiItem& item) {
    constexpr float TOLERANCE = 0.01f;
    CSize size;
    if (!item.mosaic || !CVidDrawable(uiVariantAsResRef(item.mosaic)).GetSize(size)) return false;
    const auto shape = [](int width, int height) { return static_cast<float>(width) / static_cast<float>(height); };
    return item.area.h == 0 || std::fabs(shape(size.cx, size.cy) - shape(item.area.w, item.area.h)) >= TOLERANCE;
}

void OutlineForEditor(const uiItem& item, const CRect& rect) {
    constexpr uint32_t YELLOW = 0x1000FFFF;
    constexpr uint32_t RED = 0xFF0000FF;
    drawEditorFrame(rect, DistortsItsPicture(item) ? RED : YELLOW);
}

void DrawGrips(const CRect& rect) {
    constexpr int WIDTH = 4;
    constexpr uint32_t ACTIVE = 0x0000FF00;
    constexpr uint32_t IDLE = 0x00FFBE00;

    const uiItemCapture& held = itemCapture;
    const auto grip = [&](const CRect& bar, int edge, bool hovered) {
        drawEditorFill(bar, hovered || (held.editFlags & (uiItemCapture::EDIT_MOVE | edge)) ? ACTIVE : IDLE);
    };
    grip({rect.left, rect.top, rect.left + WIDTH, rect.bottom}, uiItemCapture::EDIT_LEFT, held.edgeLeft);
    grip({rect.right - WIDTH, rect.top, rect.right, rect.bottom}, uiItemCapture::EDIT_RIGHT, held.edgeRight);
    grip({rect.left, rect.top, rect.right, rect.top + WIDTH}, uiItemCapture::EDIT_TOP, held.edgeTop);
    grip({rect.left, rect.bottom - WIDTH, rect.right, rect.bottom}, uiItemCapture::EDIT_BOTTOM, held.edgeBottom);
}

// Just above the item and just below it.
void DrawMeasurements(const CRect& rect) {
    constexpr int LINE = 16;
    constexpr int POINT = 8;

    const CRect box{rect.left, rect.top - LINE, rect.right, rect.bottom + LINE};
    const auto label = [&](const CString& text, int align) {
        fontDraw(text, box, box, uiDefaultFont(), {.alignH = align, .alignV = align, .point = POINT});
    };
    const DrawStateScope scope;
    DrawColor(OPAQUE_WHITE);
    label(FormatString("%d, %d", box.left, box.top), FONT_ALIGN_START);
    label(FormatString("%dx%d", box.Width(), box.Height()), FONT_ALIGN_END);
}

void MarkHeldItem(const uiItem& item, CPoint origin) {
    constexpr uint32_t POLYGON_COLOR = 0x0000FFBE;
    const CRect rect = item.area.At(origin);
    DrawGrips(rect);
    if (item.boundingPoints) drawEditorPolygon(item.boundingPoints, item.boundingPointCount, origin, POLYGON_COLOR);
    DrawMeasurements(rect);
}

// ---- Over all menus

void DrawDraggedIcon(const CRect& screen) {
    const CRect slot = slotDrag.IconArea().At(uiPlaceMenu(*slotDrag.menu, screen).TopLeft());
    CVidCell cell(slotDrag.icon);
    if (CSize size; cell.GetCurrentFrameSize(size)) {
        const CPoint overhang{(size.cx - slot.Width()) / 2, (size.cy - slot.Height()) / 2};
        const CRect dest = CRect::FromSize(slot.TopLeft() - overhang, size);
        cell.RenderScaled(dest, dest, RENDER_TRANSLUCENT);
    }
    if (slotDrag.iconCount > 0) CIcon::RenderNumber(slotDrag.iconCount, slot, slot, CIcon::LOWER_RIGHT);
    if (slotDrag.iconUsages > 0) CIcon::RenderNumber(slotDrag.iconUsages, slot, slot, CIcon::LOWER_LEFT);
}

// Four frames darker, then the change of menus, then four frames brighter.
void RunTransition() {
    constexpr int STEP = 75;
    uiTransition& transition = menuTransition;

    CoverScreen(WithAlpha(0, transition.transitionAlpha));
    transition.transitionAlpha += transition.transitionState == uiTransition::DARKENING ? STEP : -STEP;
    if (transition.transitionAlpha > 254) {
        transition.transitionAlpha = 255;
        if (transition.transitionFrom) uiPop(*transition.transitionFrom);
        if (transition.transitionTo) uiPush(*transition.transitionTo);
        transition.transitionState = uiTransition::BRIGHTENING;
    } else if (transition.transitionAlpha <= 0) {
        transition = {};
    }
}

void drawTop(const CRect& screen) {
    if (slotDrag.menu) DrawDraggedIcon(screen);
    if (menuTransition.transitionState != uiTransition::NONE) RunTransition();
}

}  // namespace

void uiDrawMenuStack() {
    uiFreeRetired();
    uiHost& host = uiGetHost();
    if ((menusHidden && host.IsWorldScreenActive()) || host.IsScreenLeaving()) return;

    const uiRecordsInUse inUse;
    const CRect screen = host.GetSafeWindow();
    uiAdvanceTooltipClock();
    drawMenu(g_backgroundMenu, screen);
    for (int i = 0; i < getMenuStackCount(); ++i) drawMenu(getStackMenu(i), screen);
    drawMenu(g_overlayMenu, screen);
    drawTop(screen);
    uiHandleTooltip();
}

bool drawMenu(uiMenu* menu, const CRect& screen) {
    const uiRecordsInUse inUse;
    if (!menu || !menu->IsEnabled()) return false;

    uiDrawContext context{.menu = menu, .alpha = MenuAlpha(*menu)};
    // Of several modal menus only the highest dims what lies under it.
    if (uiIsTrue(menu->modal) && !CheckCoveredByModal(menu)) CoverScreen(DIMMING);
    context.origin = uiPlaceMenu(*menu, screen);
    context.menuOrigin = context.origin.TopLeft();

    for (uiItem& item : uiItems(menu->items)) {
        context.clip = item.area.At(context.menuOrigin);
        if (drawItem(item, context) && editorMode && &item != itemCapture.item) OutlineForEditor(item, context.clip);
    }
    if (editorMode && itemCapture.item && itemCapture.item->menu == menu) {
        MarkHeldItem(*itemCapture.item, context.menuOrigin);
    }
    if (uiIsTrue(menu->greyscale)) CoverScreen(DIMMING);
    return true;
}

bool uiDrawMenu(const char* name, int panel, int state, const CRect& screen) {
    const bool drawn = drawMenu(findMenu(name, panel, state), screen);
    if (uiMenu* anyState = findMenu(name, panel, uiMenu::ANY_STATE)) return drawMenu(anyState, screen);
    uiHandleTooltip();
    return drawn;
}
