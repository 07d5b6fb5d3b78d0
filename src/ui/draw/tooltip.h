// Tooltips: a short text in a frame next to what the pointer rests on. The game draws its own with these, too.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"
#include "foundation/string.h"

struct uiItem;

inline constexpr uint32_t TOOLTIP_TEXT_COLOR = 0xDEF6F8;

// Where a tooltip stands if there is room. Any other number is taken as the first.
enum uiTooltipPlacement : int { TOOLTIP_AT_POINT, TOOLTIP_BELOW, TOOLTIP_RIGHT, TOOLTIP_ABOVE };

// Until the pointer moves on, the game draws this text as the tooltip of that creature.
void uiSetCharacterTooltip(const CString& text, int32_t characterId);

// Places a tooltip by the point or the anchor, within the bounds, and draws it.
void uiDrawTooltip(int x, int y, const CString& text, int placement, const CRect& anchor, const CRect& bounds,
                   int alpha = 255);
// Draws one whose text fills that rectangle. Its frame reaches a little further.
void uiDrawTooltip(const CString& text, const CRect& rect, int alpha = 255, uint32_t color = TOOLTIP_TEXT_COLOR);

// The rectangle for a text of that size.
CRect uiPlaceTooltip(CPoint point, CSize size, int placement, const CRect& anchor, const CRect& bounds);

// ---- For the drawing of the menus

// Counts a frame of the pointer's rest.
void uiAdvanceTooltipClock();
// An item's forced tooltip: drawn at once or, with `tooltip force top`, by uiHandleTooltip.
void drawTooltipFromItem(const uiItem& item, const CRect& rect, int alpha);
// Draws the armed tooltip and those that were put off.
void uiHandleTooltip();

void uiCreateTooltipSound();
void uiDestroyTooltipSound();
