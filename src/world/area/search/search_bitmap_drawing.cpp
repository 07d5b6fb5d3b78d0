#include "foundation/containers.h"
#include "video/draw.h"
#include "world/area/search/search_bitmap.h"

namespace {

constexpr uint32_t TERRAIN_ALPHA = 0xA0000000;
constexpr uint32_t SOLID_DOOR_COLOR = 0xAA00FF00;
constexpr uint32_t SEE_THROUGH_DOOR_COLOR = 0xAA00FFFF;
constexpr uint32_t STANDING_COLOR = 0xAAFF0000;
constexpr uint32_t MOVING_COLOR = 0xAA0000FF;

// The more creatures, the less green.
uint32_t CrowdColor(uint32_t color, int count) { return color | 255 / count << 8; }

// Calls `paint(cell, fill)` for each cell in view.
void PaintCells(CSize map, const CRect& viewport, CPoint scroll, auto paint) {
    const CPoint first = SearchGrid::CellOf(scroll);
    const CPoint last = SearchGrid::CellOf(scroll + CPoint{viewport.Width(), viewport.Height()});
    const CRect shown = CRect{first.x, first.y, last.x + 1, last.y + 1}.Intersection(CRect::FromSize({}, map));

    const DrawStateScope state;
    DrawAlphaBlending();
    for (int y = shown.top; y < shown.bottom; ++y) {
        for (int x = shown.left; x < shown.right; ++x) {
            const CPoint corner = SearchGrid::CornerOf({x, y}) + viewport.TopLeft() - scroll;
            paint(CPoint{x, y}, [&](uint32_t color) {
                DrawColor(color);
                DrawQuad(CRect::FromSize(corner, {SearchGrid::GRID_SQUARE_SIZEX, SearchGrid::GRID_SQUARE_SIZEY}),
                         viewport);
            });
        }
    }
}

}  // namespace

void CSearchBitmap::RenderStatic(const CRect& viewport, CPoint scroll) const {
    PaintCells(m_size, viewport, scroll, [&](CPoint cell, auto fill) {
        const Cell on = At(cell);
        const uint32_t* color = ElementAt(m_colors, m_hasHugging ? on.terrain << 4 | on.hugging : +on.terrain);
        if (color && *color != 0) fill(*color | TERRAIN_ALPHA);
    });
}

void CSearchBitmap::RenderDynamic(const CRect& viewport, CPoint scroll) const {
    PaintCells(m_size, viewport, scroll, [&](CPoint cell, auto fill) {
        const Cell on = At(cell);
        if (on.solidDoor) fill(SOLID_DOOR_COLOR);
        if (on.standing) fill(CrowdColor(STANDING_COLOR, on.standing));
        if (on.moving) fill(CrowdColor(MOVING_COLOR, on.moving));
        if (on.seeThroughDoor) fill(SEE_THROUGH_DOOR_COLOR);
    });
}
