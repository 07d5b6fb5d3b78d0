#include "world/area/height_and_light.h"

#include <algorithm>
#include <optional>

#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/area/search/search_bitmap.h"

namespace {

constexpr int LEVEL_GROUND = 8;
constexpr int GREATEST_HEIGHT = 7;
constexpr CSize CELL = {SearchGrid::GRID_SQUARE_SIZEX, SearchGrid::GRID_SQUARE_SIZEY};

// Which byte holds the mark of the point's cell; none off the search map, or where the marks do not reach.
std::optional<size_t> BodyMarkAt(const CSearchBitmap& map, const std::vector<uint8_t>& marks, CPoint point) {
    const CPoint cell = SearchGrid::CellOf(point);
    if (point.x < 0 || point.y < 0 || !map.Contains(cell)) return std::nullopt;
    const size_t index = (static_cast<size_t>(cell.y) * map.GetSize().cx + cell.x) / 2;
    return index < marks.size() ? std::optional(index) : std::nullopt;
}

void MarkBody(const CGameArea& area, CPoint point, bool lying) {
    HeightAndLight& maps = area.GetHeightAndLight();
    const CSize cells = area.GetSearchMap().GetSize();
    // An area that was not read from its file has had none made yet.
    if (maps.m_pDynamicHeight.size() < static_cast<size_t>(cells.cx) * cells.cy) maps.AllocateDynamicHeight(cells);
    const auto index = BodyMarkAt(area.GetSearchMap(), maps.m_pDynamicHeight, point);
    if (!index) return;
    uint8_t& mark = maps.m_pDynamicHeight[*index];
    const bool marked = mark >= HeightAndLight::BODY_MARK;
    if (lying && !marked) mark += HeightAndLight::BODY_MARK;
    if (!lying && marked) mark -= HeightAndLight::BODY_MARK;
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
    if (listType != CGameObject::LIST_FRONT) return height;
    const std::vector<uint8_t>& marks = m_heightAndLight->m_pDynamicHeight;
    const auto index = BodyMarkAt(*m_searchMap, marks, point);
    const bool onBody = index && marks[*index] >= HeightAndLight::BODY_MARK;
    return onBody ? std::max(height - GREATEST_HEIGHT, -GREATEST_HEIGHT) : height;
}

void CGameArea::IncrHeightDynamic(CPoint point) { MarkBody(*this, point, true); }

void CGameArea::DecrHeightDynamic(CPoint point) { MarkBody(*this, point, false); }

uint32_t CGameArea::GetTintColor(CPoint point, uint8_t listType) const {
    const HeightAndLight& maps = *m_heightAndLight;
    if (listType == CGameObject::LIST_FLIGHT || !maps.m_lightMap.GetRes()) return RGB_WHITE;

    const bool ownNight = m_view->HasNightLayout();
    const bool day = !ownNight || (m_view->m_nDayNightLight & CZorbelin::DAY);
    const CVidBitmap* nightMap = maps.m_pNightLightMap.get();
    const bool night = ownNight && (m_view->m_nDayNightLight & CZorbelin::NIGHT) && nightMap && nightMap->GetRes();
    if (!day && !night) return RGB_WHITE;

    point = {std::max(point.x, 0), std::max(point.y, 0)};
    const CSize dayScale = {maps.m_nLightScaleX, maps.m_nLightScaleY};
    Samples samples = day ? Sample(maps.m_lightMap, point, dayScale) : Sample(*nightMap, point, CELL);
    if (day && night) {
        const Samples dark = Sample(*nightMap, point, CELL);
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
