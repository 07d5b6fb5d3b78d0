#include "world/area/search/walkable_overlay.h"

#include <string_view>

#include "foundation/engine_settings.h"
#include "video/draw.h"
#include "world/area/search/search_bitmap.h"

namespace {

// Marching squares. A case has a bit for each walkable corner: top left, bottom left, bottom right, top right. Its
// points are the digits of a telephone's keys, 1 at the top left.
struct Case {
    std::string_view triangles;
    std::string_view outline;
};

constexpr Case CASES[16] = {
    {"", ""},         {"142", "42"},       {"478", "48"},       {"178182", "28"},
    {"896", "86"},    {"142896", "4286"},  {"479496", "46"},    {"179196162", "26"},
    {"263", "26"},    {"146163", "46"},    {"478263", "4826"},  {"178186163", "86"},
    {"289293", "28"}, {"148189193", "48"}, {"479493432", "42"}, {"179193", ""},
};

void DrawCells(const CSearchBitmap& map, const CRect& rect, DrawMode mode, uint32_t color,
               std::string_view Case::*shape) {
    const CSize size = map.GetSize();
    const auto walkable = [&](int column, int row) { return int{walkableTerrainIndex(map.GetTerrain({column, row}))}; };
    DrawColor(color);
    DrawBegin(mode);
    for (int row = 0; row + 1 < size.cy; ++row) {
        const int top = rect.top + row * rect.Height() / size.cy;
        const int bottom = rect.top + (row + 1) * rect.Height() / size.cy;
        for (int column = 0; column + 1 < size.cx; ++column) {
            const int left = rect.left + column * rect.Width() / size.cx;
            const int right = rect.left + (column + 1) * rect.Width() / size.cx;
            const int xs[] = {left, (left + right) >> 1, right};
            const int ys[] = {top, (top + bottom) >> 1, bottom};
            const int corners = walkable(column, row) | walkable(column, row + 1) << 1 |
                                walkable(column + 1, row + 1) << 2 | walkable(column + 1, row) << 3;
            for (const char key : CASES[corners].*shape)
                DrawVertex(static_cast<float>(xs[(key - '1') % 3]), static_cast<float>(ys[(key - '1') / 3]));
        }
    }
    DrawEnd();
}

}  // namespace

bool walkableTerrainIndex(int16_t terrain) {
    return terrain != 0 && terrain != 8 && terrain != 10 && terrain != 12 && terrain != 13;
}

void RenderSearchMap(const CSearchBitmap& map, const CRect& rect) {
    const DrawStateScope state;
    DrawDisable(DrawFeature::Texture);
    DrawAlphaBlending();
    DrawCells(map, rect, DrawMode::Triangles, IsCampaignMode() ? 0xA0EA7D9B : 0xA08F8716, &Case::triangles);
    DrawCells(map, rect, DrawMode::Lines, IsCampaignMode() ? 0xC0EA7D9B : 0xC0FFF700, &Case::outline);
}
