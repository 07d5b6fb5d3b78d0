// The world map as its menu item shows it: the background, the areas' icons and labels, and the party's marker.
#include <cmath>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "screens/ingame/world_map_screen.h"
#include "video/font.h"
#include "video/render_flags.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr uint32_t ICON_FLAGS = 0x40004001;
constexpr uint32_t ICON_FLAGS_CAMPAIGN = 0x4000C001;
constexpr uint32_t MARKER_FLAGS = 0x4001;
constexpr uint32_t MARKER_FLAGS_CAMPAIGN = 0xC001;
constexpr int MARKER_ALPHA = 200;
constexpr CSize MARKER_HALF = {27, 30};
constexpr int CAMPAIGN_LABEL_POINTS = 14;
// A label's box reaches this far beyond its area's on each side, so that a long name wraps late.
constexpr int LABEL_SPARE = 250;
constexpr int32_t ENGINE_MODE_DARK_LABELS = 2;

struct Label {
    CString text;
    uint32_t color = 0;
    CRect box;
};

int Trunc(double value) { return static_cast<int>(std::trunc(value)); }

}  // namespace

CString CScreenWorldMap::GetAreaLabel(uint32_t index) const {
    const CWorldMapArea* area = Game().GetWorldMap().GetArea(0, index);
    if (!area || area->m_nameStrRef == UINT32_MAX) return {};
    CString label = FetchString(area->m_nameStrRef);
    if (IsCampaignMode()) return label;
    const int32_t time = CalculateTravelTime(index);
    return label + (time >= 0 ? FormatString("\n%s: %d", FetchString(STRREF_TRAVEL_TIME).c_str(),
                                             time / static_cast<int32_t>(CTimerWorld::TIMESCALE_MSEC_PER_HOUR))
                              : FormatString("\n%s", FetchString(STRREF_NO_ROUTE).c_str()));
}

bool CScreenWorldMap::DrawMap(const CRect& rect) {
    if (m_areaRects.empty()) return false;
    CWorldMap& map = Game().GetWorldMap();
    if (map.GetNumMaps() == 0) return false;
    const CWorldMapData& data = map.GetMap(0);
    const bool campaign = IsCampaignMode();

    CSize mapSize;
    if (!m_background.GetSize(mapSize)) mapSize = data.m_size;
    double sx = 1, sy = 1;
    CPoint view = m_ptMapView;
    if (campaign && mapSize.cx > 0 && mapSize.cy > 0) {
        sx = static_cast<double>(rect.Width()) / mapSize.cx;
        sy = static_cast<double>(rect.Height()) / mapSize.cy;
        view = {};
    }
    m_background.Render(rect.left - view.x, rect.top - view.y, CRect::FromSize({}, mapSize), rect,
                        campaign ? RENDER_SCALED : 0);
    if (campaign) m_labelFont.SetPointSize(CAMPAIGN_LABEL_POINTS);

    const CPoint pointer = g_pTavoshMivrel->m_ptPointer;
    const bool picking = IsTravelOpen() && !m_bDragging;
    bool hoverFound = false;
    std::vector<Label> labels(m_areaRects.size());
    for (int32_t index = static_cast<int32_t>(m_areaRects.size()) - 1; index >= 0; --index) {
        const CWorldMapArea* area = map.GetArea(0, static_cast<uint32_t>(index));
        if (!area || !(area->m_flags & CWorldMapArea::VISIBLE)) continue;

        int32_t frame = AREA_SEQUENCE_NORMAL;
        uint32_t color = AREA_COLOR_NORMAL, text = TEXT_COLOR_NORMAL;
        if (area->m_flags & CWorldMapArea::ENTERED) {
            frame = AREA_SEQUENCE_EXPLORED, color = AREA_COLOR_EXPLORED, text = TEXT_COLOR_EXPLORED;
        } else if (area->m_flags & CWorldMapArea::EXPLORABLE) {
            frame = AREA_SEQUENCE_EXPLORABLE, color = AREA_COLOR_EXPLORABLE, text = TEXT_COLOR_EXPLORABLE;
        }
        if (campaign) {
            frame = AREA_SEQUENCE_NORMAL;
            text = m_nEngineState == STATE_TRAVEL ? TEXT_COLOR_EXPLORED : TEXT_COLOR_OVK_NONTRAVEL;
        } else if (CMivrel::ENGINE_MODE == ENGINE_MODE_DARK_LABELS) {
            text = TEXT_COLOR_NORMAL;
        }

        m_areaIcons.SequenceSet(static_cast<uint16_t>(area->m_nIconSequence));
        CSize size;
        m_areaIcons.GetFrameSize(static_cast<int>(area->m_nIconSequence), 0, size);
        const CPoint position = map.GetAreaPosition(*area, mapSize);
        CRect box;
        box.left = Trunc((position.x - view.x) * sx + rect.left);
        box.top = Trunc((position.y - view.y) * sy + rect.top);
        box.right = Trunc(box.left + size.cx * sx);
        box.bottom = Trunc(box.top + size.cy * sy);
        if (picking && m_bSelection && index == m_nSelectedArea) {
            frame = campaign ? AREA_SEQUENCE_EXPLORED : AREA_SEQUENCE_SELECTED;
        } else if (picking && !hoverFound && box.PtInRect(pointer)) {
            hoverFound = true;
            m_nHoverArea = index;
            frame = AREA_SEQUENCE_EXPLORABLE;
        }
        m_areaIcons.FrameSet(frame);
        if (!(data.m_flags & CWorldMapData::ICONS_IN_OWN_COLORS)) SetAreaPalette(color);
        m_areaIcons.Render3d(box.left, box.top, box, rect, campaign ? ICON_FLAGS_CAMPAIGN : ICON_FLAGS, 255);

        if (area->m_nameStrRef == UINT32_MAX) continue;
        Label& label = labels[static_cast<size_t>(index)];
        label.text = GetAreaLabel(static_cast<uint32_t>(index));
        label.color = text;
        const CRect& areaRect = m_areaRects[static_cast<size_t>(index)];
        label.box.left = Trunc((areaRect.left - view.x) * sx + rect.left - LABEL_SPARE);
        label.box.top = Trunc((areaRect.top - view.y) * sy + rect.top);
        label.box.right = Trunc(label.box.left + areaRect.Width() * sx + 2 * LABEL_SPARE);
        label.box.bottom = Trunc(label.box.top + areaRect.Height() * sy);
    }
    if (picking && !hoverFound) m_nHoverArea = INVALID_AREA;

    m_labelFont.SetTintColor(0xFFFFFF);
    for (const Label& label : labels) {
        if (label.text.IsEmpty()) continue;
        m_labelFont.SetColor(label.color);
        m_labelFont.RenderTextWrap(label.text.View(), label.box.left, label.box.top, label.box.Width(),
                                   label.box.Height(), rect, FONT_ALIGN_CENTER, FONT_ALIGN_END, m_bDropShadow);
    }

    CPoint marker;
    GetMarkerPosition(marker);
    const int mx = Trunc((marker.x - view.x) * sx) + rect.left;
    const int my = Trunc((marker.y - view.y) * sy) + rect.top;
    m_marker.SequenceSet(0);
    m_marker.FrameSet(0);
    const CRect markerBox{mx - MARKER_HALF.cx, my - MARKER_HALF.cy, mx + MARKER_HALF.cx, my + MARKER_HALF.cy};
    m_marker.Render3d(mx, my, markerBox, rect, campaign ? MARKER_FLAGS_CAMPAIGN : MARKER_FLAGS, MARKER_ALPHA);
    return true;
}
