// The untextured shapes of the menus. Each leaves the drawing state as it found it.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"

// Blended by the colour's alpha.
void DrawFill(const CRect& rect, uint32_t color, const CRect& clip);
// Only asks whether a highlight would show.
inline bool RenderHighlight(const CRect& rect, const CRect& clip) { return rect.Intersects(clip); }

// Lightens the rectangle, less and less toward its edges.
void glowItem(const CRect& rect, bool pulse);
// The frame of the keyboard's or controller's selection. Each call takes its fade-in a step further.
void highlightItem(const CRect& rect);

// `filled` is from 0 to 1.
void drawProgressBar(const CRect& rect, float filled, uint32_t color);

// The editor's marks. Their colours are premultiplied, so one of alpha 0 is added to the picture.
void drawEditorFill(const CRect& rect, uint32_t color);
void drawEditorFrame(const CRect& rect, uint32_t color);
void drawEditorPolygon(const CPoint* points, int count, CPoint origin, uint32_t color);
