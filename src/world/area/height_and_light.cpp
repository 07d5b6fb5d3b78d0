#include "world/area/height_and_light.h"

#include <algorithm>

#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/area/search/search_bitmap.h"

namespace {

constexpr int LEVEL_GROUND = 8;
constexpr int GREATEST_HEIGHT = 7;
constexpr CSize CELL = {SearchGrid::GRID_SQUARE_SIZEX, SearchGrid::GRID_SQUARE_SIZEY};

std::optional<size_t> BodyMarkAt(const CSearchBitmap& map, CPoint point) {
    const CPoint cell = SearchGrid::CellOf(point);
    if (!map.Contains(cell)) return std::nullopt;
    return static_cast<size_t>(cell.y * map.GetSize().cx + cell.x) / 2;
}

void MarkBody(const CGameArea& area, CPoint point, bool lying) {
    std::vector<bool>& bodies = area.GetHeightAndLight().m_bodies;
    if (const auto mark = BodyMarkAt(area.GetSearchMap(), point)) {
        bodies.resize(std::max(bodies.size(), *mark + 1));
        bodies[*mark] = lying;
    }
}

// A light map's pixel at a point, and those to its right, below it, and both.
using Samples = std::array<uint32_t, 4>;

Samples Sample(const CVidBitmap& map, CPoint point, CSize scale) {
    const CPoint first = {point.x / std::max(scale.cx, 1), point.y / std::max(scale.cy, 1)};
    Samples samples = {RGB_WHITE};
    for (int i = 0; i < 4; ++i) {
        tagRGBQUAD color;
        samples[i] = map.GetPixelColor(color, first.x + i % 2, first.y + i / 2) ? color.ToColor() : samples[0];
    }
    return samples;
}

uint32_t ByChannel(auto valueOf) { return MakeColor(valueOf(RedOf), valueOf(GreenOf), valueOf(BlueOf)); }

}  // namespace

int32_t CGameArea::GetHeightOffset(CPoint point, uint8_t listType) const {
    const CPoint cell = SearchGrid::CellOf(point);
    uint8_t code = 0;
    if (listType == CGameObject::LIST_FLIGHT ||
        !CRect{0, 0, m_view->m_nAreaWidth + 1, m_view->m_nAreaHeight + 1}.PtInRect(point) ||
        !m_heightAndLight->m_heightMap.GetPixelValue(code, cell.x, cell.y)) {
        return 0;
    }

    const int height = std::clamp(LEVEL_GROUND - code, -GREATEST_HEIGHT, GREATEST_HEIGHT);
    const auto mark = BodyMarkAt(*m_searchMap, point);
    const std::vector<bool>& bodies = m_heightAndLight->m_bodies;
    const bool onBody = listType == CGameObject::LIST_FRONT && mark && *mark < bodies.size() && bodies[*mark];
    return onBody ? std::max(height - GREATEST_HEIGHT, -GREATEST_HEIGHT) : height;
}

void CGameArea::IncrHeightDynamic(CPoint point) { MarkBody(*this, point, true); }

void CGameArea::DecrHeightDynamic(CPoint point) { MarkBody(*this, point, false); }

uint32_t CGameArea::GetTintColor(CPoint point, uint8_t listType) const {
    const HeightAndLight& maps = *m_heightAndLight;
    if (listType == CGameObject::LIST_FLIGHT || !maps.m_lightMap.GetRes()) return RGB_WHITE;

    const bool ownNight = m_view->HasNightLayout();
    const bool day = !ownNight || (m_view->m_nDayNightLight & CZorbelin::DAY);
    const bool night = ownNight && (m_view->m_nDayNightLight & CZorbelin::NIGHT) && maps.m_nightLightMap.GetRes();
    if (!day && !night) return RGB_WHITE;

    point = {std::max(point.x, 0), std::max(point.y, 0)};
    Samples samples =
        day ? Sample(maps.m_lightMap, point, maps.m_lightScale) : Sample(maps.m_nightLightMap, point, CELL);
    if (day && night) {
        const Samples dark = Sample(maps.m_nightLightMap, point, CELL);
        const int daylight = m_view->m_nDawnDusk;
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] =
                ByChannel([&](auto of) { return (of(samples[i]) * daylight + of(dark[i]) * (255 - daylight)) >> 8; });
        }
    }

    const auto blend = [](int from, int to, int step, int steps) {
        return (from * (steps - step) + to * step) / steps;
    };
    return ByChannel([&](auto of) {
        const int top = blend(of(samples[0]), of(samples[1]), point.x % CELL.cx, CELL.cx);
        const int bottom = blend(of(samples[2]), of(samples[3]), point.x % CELL.cx, CELL.cx);
        return blend(top, bottom, point.y % CELL.cy, CELL.cy);
    });
}
