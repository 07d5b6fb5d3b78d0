// The area map as its menu item shows it: the picture, the fog laid over it tile by tile from the area's own
// visibility map, the markers of the party, and the rectangle that the world view showed.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "screens/ingame/map_screen.h"
#include "screens/view/zorbelin.h"
#include "video/draw.h"
#include "video/render_flags.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/sprite.h"
#include "world/objects/object_id.h"

namespace {

// The picture's place in the item: centred, and no larger than the item.
CRect PictureRect(const CRect& item, CSize picture) {
    const int left = item.left + ((item.Width() - picture.cx) >> 1);
    const int top = item.top + ((item.Height() - picture.cy) >> 1);
    return CRect::FromSize({left, top}, {std::min(picture.cx, item.Width()), std::min(picture.cy, item.Height())});
}

// Shaded alike from corner to corner in each quarter, and the quarters alike: a run of such tiles side by side looks
// the same drawn as one, and a large map under the fog is mostly such runs.
bool IsEven(const TILE_CODE& code) {
    const uint8_t first = code[0];
    const auto whole = [](uint8_t corners) { return corners == 0 || corners == CVisibilityMap::UNEXPLORED; };
    return whole(first & CVisibilityMap::FOGOWAR_EXPLORED_MASK) && whole(first >> CVisibilityMap::FOGOWAR_SHIFT) &&
           std::ranges::all_of(code, [&](uint8_t quarter) { return quarter == first; });
}

}  // namespace

CPoint CScreenMap::WorldToMap(CPoint world) const {
    CSize picture;
    if (!m_pArea || !m_map.GetSize(picture)) return {};
    const CZorbelin& view = m_pArea->GetView();
    if (view.m_nAreaWidth <= 0 || view.m_nAreaHeight <= 0) return {};
    return {static_cast<int>(int64_t{world.x} * picture.cx / view.m_nAreaWidth),
            static_cast<int>(int64_t{world.y} * picture.cy / view.m_nAreaHeight)};
}

void CScreenMap::RenderAreaMap(const CRect& rect) {
    CSize picture;
    if (!m_bMapValid || !m_map.GetResRef().IsValid() || !m_map.GetSize(picture)) return;
    const CRect visible = PictureRect(rect, picture);
    if (visible == CRect{}) return;
    const CRect whole = CRect::FromSize(visible.TopLeft(), picture);
    m_map.SetTintColor(m_tint);
    m_map.Render(visible.left, visible.top, CRect::FromSize({}, picture), whole, RENDER_TINT);
    CVidMode* mode = g_pTavoshMivrel->GetVideoMode();
    RenderFogOfWar(mode, rect);
    RenderCharacters(rect);
    const CRect view{m_viewRect.left, m_viewRect.top, m_viewRect.right, m_viewRect.bottom};
    RenderViewRect(mode, visible.TopLeft(), rect, view);
}

void CScreenMap::RenderFogOfWar(CVidMode*, const CRect& rect) {
    CSize picture;
    if (!m_pArea || !m_map.GetSize(picture)) return;
    const CRect visible = PictureRect(rect, picture);
    const CZorbelin& view = m_pArea->GetView();
    const int columns = view.m_nAreaTilesWide, rows = view.m_nAreaTilesHigh;
    if (columns <= 0 || rows <= 0) return;
    const CVisibilityMap& fog = m_pArea->GetVisibility();
    const DrawStateScope state;
    DrawColor(0xFFFFFFFF);
    DrawDisable(DrawFeature::Texture);
    DrawEnable(DrawFeature::Blend);
    DrawBlendFunc(DrawBlend::SrcAlpha, DrawBlend::OneMinusSrcAlpha);
    DrawEnableScissor(visible);
    const auto columnEdge = [&](int column) { return visible.left + picture.cx * column / columns; };
    for (int row = 0; row < rows; ++row) {
        const int top = visible.top + picture.cy * row / rows, bottom = visible.top + picture.cy * (row + 1) / rows;
        int runStart = -1;
        TILE_CODE runCode = CVisibilityMap::EXPLORED_FULL;
        const auto endRun = [&](int column) {
            if (runStart < 0) return;
            CVisibilityMap::BltFogOWar3d({columnEdge(runStart), top, columnEdge(column), bottom}, runCode, true);
            runStart = -1;
        };
        for (int column = 0; column < columns; ++column) {
            TILE_CODE code = CVisibilityMap::EXPLORED_FULL;
            fog.GetTileCode(row * columns + column, code);
            if (runStart >= 0 && code == runCode) continue;
            endRun(column);
            if (code == CVisibilityMap::EXPLORED_FULL) continue;
            if (IsEven(code)) {
                runStart = column;
                runCode = code;
                continue;
            }
            CVisibilityMap::BltFogOWar3d({columnEdge(column), top, columnEdge(column + 1), bottom}, code, true);
        }
        endRun(columns);
    }
    DrawDisableScissor();
}

void CScreenMap::RenderCharacters(const CRect& rect) {
    CSize picture;
    CVidMode* mode = g_pTavoshMivrel->GetVideoMode();
    if (!mode || !m_map.GetSize(picture)) return;
    const CRect visible = PictureRect(rect, picture);
    if (!mode->BKLock(visible)) return;
    const CRect relative = visible - visible.TopLeft();
    for (const Marker& marker : std::span(m_markers).first(m_nMarkers)) {
        if (auto* member = FindObject<CGameSprite>(marker.id))
            member->RenderToMapScreen(relative, {marker.x, marker.y});
    }
    mode->BKUnlock();
}

void CScreenMap::RenderViewRect(CVidMode* mode, const CPoint& origin, const CRect& rect, const CRect& view) {
    CSize picture;
    if (!mode || !m_pArea || !m_map.GetSize(picture)) return;
    const CZorbelin& area = m_pArea->GetView();
    if (area.m_nAreaWidth <= 0 || area.m_nAreaHeight <= 0) return;
    const auto mapX = [&](int x) { return origin.x + static_cast<int>(int64_t{picture.cx} * x / area.m_nAreaWidth); };
    const auto mapY = [&](int y) { return origin.y + static_cast<int>(int64_t{picture.cy} * y / area.m_nAreaHeight); };
    const CRect outline{mapX(view.left), mapY(view.top), mapX(view.right), mapY(view.bottom)};
    const CRect clip = PictureRect(rect, picture);
    mode->DrawRect(outline, clip, CVidMode::ApplyBrightnessContrast(VIEW_RECT_COLOR));
}
