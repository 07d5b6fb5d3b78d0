#include "screens/ingame/world_map_screen.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <span>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "screens/ingame/map_screen.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/script/group.h"

namespace {

constexpr const char* MARKER = "WMDAG";
constexpr const char* LABEL_FONT = "FLOATTXT";
constexpr const char* LABEL_FONT_CAMPAIGN = "BOOKMANI";
constexpr const char* CHAT_EDIT = "mpChatWorldmap";
// The marker stands here when the area that the party is in is not on the map.
constexpr const char* FALLBACK_AREA = "AR2626";
constexpr int32_t BINDING_CHAT = 26;

// A drag begins once the pointer has gone further than this from where the button went down.
constexpr int DRAG_SLACK_X = 5;
constexpr int DRAG_SLACK_Y = 4;
constexpr int SCROLL_STEP = 20;
constexpr int SCROLL_STEP_DIAGONAL = 14;

// Engine mode 2 labels its areas in black.
constexpr int32_t ENGINE_MODE_DARK_LABELS = 2;

constexpr uint8_t NORTH = 0, NORTH_EAST = 1, EAST = 2, SOUTH_EAST = 3, SOUTH = 4, SOUTH_WEST = 5, WEST = 6,
                  NORTH_WEST = 7, NO_SCROLL = 8;

constexpr CPoint SCROLL_STEPS[] = {
    {0, -SCROLL_STEP}, {SCROLL_STEP_DIAGONAL, -SCROLL_STEP_DIAGONAL},
    {SCROLL_STEP, 0},  {SCROLL_STEP_DIAGONAL, SCROLL_STEP_DIAGONAL},
    {0, SCROLL_STEP},  {-SCROLL_STEP_DIAGONAL, SCROLL_STEP_DIAGONAL},
    {-SCROLL_STEP, 0}, {-SCROLL_STEP_DIAGONAL, -SCROLL_STEP_DIAGONAL},
};

// The keys that scroll the map, and where.
constexpr std::pair<int32_t, uint8_t> SCROLL_KEYS[] = {
    {SDLK_UP, NORTH},        {SDLK_KP_8, NORTH},      {SDLK_KP_9, NORTH_EAST}, {SDLK_RIGHT, EAST},
    {SDLK_KP_6, EAST},       {SDLK_KP_3, SOUTH_EAST}, {SDLK_DOWN, SOUTH},      {SDLK_KP_2, SOUTH},
    {SDLK_KP_1, SOUTH_WEST}, {SDLK_LEFT, WEST},       {SDLK_KP_4, WEST},       {SDLK_KP_7, NORTH_WEST},
};

constexpr uint32_t FLAGS_DESTINATION = CWorldMapArea::VISIBLE | CWorldMapArea::EXPLORABLE;

CWorldMap& Map() { return Game().GetWorldMap(); }
bool HasMap() { return Map().GetNumMaps() > 0; }

// Clamped into 0 .. (map - view) where the view is the smaller, else into (map - view) .. 0, which centres the map.
int ClampAxis(int value, int map, int view) {
    const int room = map - view;
    return view < map ? std::clamp(value, 0, room) : std::clamp(value, room, 0);
}

// The first binding of the key with the Ctrl state; -1 for none.
int FindKeyBinding(int32_t code, bool ctrl) {
    const KeyMap& keys = Game().m_keyMap;
    for (int binding = 0; binding < KeyMap::SIZE; ++binding)
        if (keys.keys[binding] == code && keys.needsCtrl[binding] == ctrl) return binding;
    return -1;
}

CSize MapSize(const CVidMosaic& background) {
    CSize size;
    if (background.GetResRef().IsValid() && background.GetSize(size)) return size;
    return HasMap() ? Map().GetMapSize(0) : CSize{};
}

}  // namespace

CScreenWorldMap::CScreenWorldMap() : CScreenFrame(Screen::WorldMap) {}

// ---- Life

void CScreenWorldMap::EngineInitialized() {
    TEXT_COLOR_NORMAL = CMivrel::ENGINE_MODE == ENGINE_MODE_DARK_LABELS ? 0 : 0xFFFFFF;
}

void CScreenWorldMap::EngineGameInit() {
    m_nSelectedCharacter = 0;
    m_ptMapView = {};
    m_lastPaletteColor = 0;
    m_nHoverArea = m_nSelectedArea = INVALID_AREA;
    m_bSelection = m_bDragArmed = m_bDragging = false;
    m_path.reset();
    m_nChatMessageCount = 0;
}

void CScreenWorldMap::EngineActivated() {
    g_pTavoshMivrel->GetObjectCursor()->SetCursor(CZorCursor::CURSOR_ARROW);
    m_nScrollDirection = NO_SCROLL;
    m_bDropShadow = CMivrel::ENGINE_MODE != ENGINE_MODE_DARK_LABELS;
    if (const CampaignState& campaign = Game().m_campaign; campaign.active) {
        const C2DArray& table = Rules().Table(CRuleTables::CAMPAIGN);
        const CString shadow = table.GetAt("MAP_DROPSHADOW", campaign.name);
        int32_t value = 0;
        if (shadow != "*" && TryParseInt(shadow, value)) m_bDropShadow = value != 0;
        const CString color = table.GetAt("MAP_FONTCOLOR", campaign.name);
        int32_t hex = 0;
        if (color != "*" && TryParseInt(color, hex, 16)) TEXT_COLOR_NORMAL = static_cast<uint32_t>(hex);
    }
    uiPush(Menu());
}

void CScreenWorldMap::EngineDeactivated() {
    uiKillCapture();
    m_nHoverArea = m_nSelectedArea = INVALID_AREA;
    m_bSelection = m_bDragArmed = m_bDragging = false;
    Game().m_pointer.tempCursor = PointerState::CURSOR_BY_SCREEN;
    uiPop(Menu());
}

// While the party travels the world stands still.
void CScreenWorldMap::TimerAsynchronousUpdate() {
    if (m_nEngineState == STATE_VIEW) g_pTavoshMivrel->GetEngineWorld()->AsynchronousUpdate(false);
}

void CScreenWorldMap::TimerSynchronousUpdate() {
    if (CGameArea* area = Game().GetVisibleArea()) area->GetView().SetViewPort(CVidMode::GetScreenRect());
    CScreenFrame::TimerSynchronousUpdate();
}

void CScreenWorldMap::GetChatEditBoxStatus(CString& text, bool& active) {
    text = {};
    active = false;
}

void CScreenWorldMap::FocusChatEditBox() {
    if (Network().m_bSessionOpen) uiFocusTextEdit(CHAT_EDIT);
}

void CScreenWorldMap::EnableMainPanel(int enable) {
    if (enable) PlayGUISound(RESREF_SOUND_WINDOWCLOSE);
}

// ---- Opening and closing

void CScreenWorldMap::StartWorldMap(int32_t state, int32_t direction, uint8_t controller) {
    m_nEngineState = state;
    const bool hasMap = HasMap();
    if (hasMap) {
        const CWorldMapData& map = Map().GetMap(0);
        m_background.SetResRef(map.m_background);
        if (m_areaIcons.GetResRef() != map.m_icons) m_areaIcons.SetResRef(map.m_icons);
    }
    m_marker.SetResRef(MARKER);
    m_labelFont.SetResRef(IsCampaignMode() ? LABEL_FONT_CAMPAIGN : LABEL_FONT);

    const uint32_t count = hasMap ? Map().GetNumAreas(0) : 0;
    m_areaRects.assign(count, {});
    if (count == 0) m_areaRects.shrink_to_fit();
    for (uint32_t area = 0; area < count; ++area) m_areaRects[area] = GetAreaRect(0, area);

    m_nSelectedArea = m_nHoverArea = INVALID_AREA;
    m_nTravelDirection = direction;
    m_nCurrentLink = Game().m_travel.pendingAreaEntry;
    m_currentArea = Game().m_travel.currentMapArea;
    m_bWaiting = false;
    ForgetJourney();
    m_bController = controller != 0;
    RevealNeighbours();
    CenterMarker();
}

void CScreenWorldMap::OnLeaderDropped(int32_t playerId) {
    CScreenWorld* world = g_pTavoshMivrel->GetEngineWorld();
    if (!IsSessionHost() || m_nEngineState != STATE_TRAVEL || m_bController || !world ||
        world->m_pending.m_nWorldMapPlayerId != playerId)
        return;
    world->m_pending.m_nWorldMapPlayerId = LocalPlayerId();
    m_bController = true;
    m_bWaiting = false;
    UpdateMainPanel();
}

void CScreenWorldMap::RevealNeighbours() {
    if (m_nEngineState != STATE_TRAVEL || m_nCurrentLink != -1 || !HasMap()) return;
    CWorldMap& map = Map();
    switch (m_nTravelDirection) {
        case 0: map.LeaveAreaSouth(0, m_currentArea); break;
        case 4: map.LeaveAreaWest(0, m_currentArea); break;
        case 8: map.LeaveAreaNorth(0, m_currentArea); break;
        case 12: map.LeaveAreaEast(0, m_currentArea); break;
        default: break;
    }
}

void CScreenWorldMap::StopWorldMap(uint8_t silent) {
    if (!silent && m_bController) {
        if (!IsSessionClient()) {
            HostMessages().SendMapWorldAnnounceStatus(false, 0, 0);
        } else {
            HostMessages().SendMapWorldCancelRequestToServer();
        }
    }
    if (m_nEngineState == STATE_TRAVEL) {
        Game().SelectAll(false);
        Game().GetGroup().ClearActions();
        SelectEngine(g_pTavoshMivrel->GetEngineWorld());
    } else {
        SelectEngine(g_pTavoshMivrel->GetEngineMap());
    }
    m_areaRects.clear();
    m_areaRects.shrink_to_fit();
}

void CScreenWorldMap::OnDoneButtonClick() {
    if (m_nEngineState != STATE_VIEW && !IsTravelOpen()) return;
    StopWorldMap(0);
}

// ---- Keys

void CScreenWorldMap::OnKeyDown(int count) {
    for (const int32_t code : std::span(GetVirtualKeysFlags(), std::clamp(count, 0, GetNumVirtualKeys()))) {
        if (code == SDLK_RETURN || code == SDLK_ESCAPE) {
            OnDoneButtonClick();
        } else if (code == SDLK_PRINTSCREEN) {
            TakeScreenshot();
        } else if (const auto* key = std::ranges::find(SCROLL_KEYS, code, &std::pair<int32_t, uint8_t>::first);
                   key != std::end(SCROLL_KEYS)) {
            m_nScrollDirection = key->second;
        } else if (code == SDLK_KP_5) {
            CenterMarker();
        } else if (FindKeyBinding(code, m_bCtrlKey) == BINDING_CHAT) {
            FocusChatEditBox();
        }
    }
}

void CScreenWorldMap::OnKeyUp(int count) {
    for (const int32_t code : std::span(GetVirtualKeysFlags(), std::clamp(count, 0, GetNumVirtualKeys()))) {
        if (code == SDLK_ESCAPE) {
            OnDoneButtonClick();
        } else if (const auto* key = std::ranges::find(SCROLL_KEYS, code, &std::pair<int32_t, uint8_t>::first);
                   key != std::end(SCROLL_KEYS) && key->second == m_nScrollDirection) {
            m_nScrollDirection = NO_SCROLL;
        }
    }
}

// ---- The view

void CScreenWorldMap::SetMapView(const CPoint& origin) {
    const CSize map = MapSize(m_background);
    const CPoint clamped{ClampAxis(origin.x, map.cx, m_viewSize.cx), ClampAxis(origin.y, map.cy, m_viewSize.cy)};
    if (clamped != m_ptMapView) m_ptMapView = clamped;
}

void CScreenWorldMap::CenterMarker() {
    const CSize map = MapSize(m_background);
    CPoint marker;
    GetMarkerPosition(marker);
    if (map.cx < m_viewSize.cx && map.cy < m_viewSize.cy) {
        m_ptMapView = {(map.cx - m_viewSize.cx) / 2, (map.cy - m_viewSize.cy) / 2};
    } else {
        m_ptMapView = {marker.x - m_viewSize.cx / 2, marker.y - m_viewSize.cy / 2};
    }
    SetMapView(m_ptMapView);
}

bool CScreenWorldMap::GetMarkerPosition(CPoint& position) const {
    position = {};
    if (!HasMap()) return false;
    CWorldMap& map = Map();
    if (m_nCurrentLink != -1) {
        const auto link = static_cast<uint32_t>(m_nCurrentLink);
        const CWorldMapLinks* record = map.GetLink(0, link);
        const uint32_t source = map.FindSourceAreaIndex(0, link);
        const CWorldMapArea* from = map.GetArea(0, source);
        const CWorldMapArea* to = record ? map.GetArea(0, record->m_nArea) : nullptr;
        if (!from || !to) return false;
        position = {(from->m_position.x + to->m_position.x) / 2, (from->m_position.y + to->m_position.y) / 2};
        return true;
    }
    uint32_t index = CWorldMap::NONE;
    if (!m_currentArea.IsValid()) return false;
    if (!map.GetAreaIndex(0, m_currentArea, index) && !map.GetAreaIndex(0, CResRef(FALLBACK_AREA), index)) return false;
    if (index >= m_areaRects.size()) return false;
    position = m_areaRects[index].CenterPoint();
    return true;
}

void CScreenWorldMap::OnMapScroll(int direction) {
    if (m_bDragging || direction < 0 || direction >= NO_SCROLL) return;
    SetMapView(m_ptMapView + SCROLL_STEPS[direction]);
}

void CScreenWorldMap::InitMapScroll(const CPoint& point) {
    const CRect screen = CVidMode::GetScreenRect();
    const int width = screen.Width(), height = screen.Height();
    // Along a side the corners take the first and last twelfth of it, along the top and bottom a sixteenth.
    const auto side = [&](uint8_t before, uint8_t middle, uint8_t after) {
        if (point.y <= height / 12) return before;
        return point.y < 11 * height / 12 - 1 ? middle : after;
    };
    const auto edge = [&](uint8_t before, uint8_t middle, uint8_t after) {
        if (point.x <= width / 16) return before;
        return point.x >= 15 * width / 16 - 1 ? after : middle;
    };
    if (point.x == 0) {
        m_nScrollDirection = side(NORTH_WEST, WEST, SOUTH_WEST);
    } else if (point.x == width - 1) {
        m_nScrollDirection = side(NORTH_EAST, EAST, SOUTH_EAST);
    } else if (point.y == 0) {
        m_nScrollDirection = edge(NORTH_WEST, NORTH, NORTH_EAST);
    } else if (point.y == height - 1) {
        m_nScrollDirection = edge(SOUTH_WEST, SOUTH, SOUTH_EAST);
    } else {
        m_nScrollDirection = NO_SCROLL;
    }
}

// ---- Picking and dragging

namespace {

// Engine mode 3 stretches the whole map over the item, so its points are scaled to the map's.
CPoint ItemToMap(CPoint point, CSize map) {
    if (!IsCampaignMode()) return point;
    const LuaStackGuard guard;
    if (!LuaPushFunction(g_lua, "Zorbelin_GetArea")) return point;
    LuaPush(g_lua, "WORLD_MAP_AREA");
    if (!LuaProtectedCall(g_lua, 1, 4)) return point;
    const auto width = static_cast<int>(LuaToNumber(g_lua, -2));
    const auto height = static_cast<int>(LuaToNumber(g_lua, -1));
    if (width <= 0 || height <= 0) return point;
    return {static_cast<int>(static_cast<int64_t>(point.x) * map.cx / width),
            static_cast<int>(static_cast<int64_t>(point.y) * map.cy / height)};
}

}  // namespace

void CScreenWorldMap::OnMapMouseDown(int x, int y) {
    CPoint point{x, y};
    if (IsCampaignMode()) {
        point = ItemToMap(point, MapSize(m_background));
        m_ptMapView = {};
    }
    m_ptDragStart = point;
    m_ptDragOrigin = m_ptMapView;
    m_bDragArmed = true;
    m_bDragging = m_bSelection = false;
    if (!IsTravelOpen()) return;

    m_nSelectedArea = FindAreaHit(point);
    m_nSelectedReachable = 0;
    const CWorldMapArea* area =
        m_nSelectedArea != INVALID_AREA ? Map().GetArea(0, static_cast<uint32_t>(m_nSelectedArea)) : nullptr;
    if (!area || (area->m_flags & FLAGS_DESTINATION) != FLAGS_DESTINATION) {
        m_nSelectedArea = INVALID_AREA;
        return;
    }
    m_bSelection = true;
    m_nSelectedReachable = CalculateTravelTime(static_cast<uint32_t>(m_nSelectedArea)) != -1 ? 1 : 0;
}

// The first area hit, unless a later one is a destination: the last of those wins.
int32_t CScreenWorldMap::FindAreaHit(const CPoint& point) const {
    int32_t hit = INVALID_AREA;
    for (size_t index = 0; index < m_areaRects.size(); ++index) {
        if (!m_areaRects[index].PtInRect(point + m_ptMapView)) continue;
        const CWorldMapArea* area = Map().GetArea(0, static_cast<uint32_t>(index));
        const bool destination = area && (area->m_flags & FLAGS_DESTINATION) == FLAGS_DESTINATION;
        if (hit == INVALID_AREA || destination) hit = static_cast<int32_t>(index);
    }
    return hit;
}

void CScreenWorldMap::OnMapMouseMove(int x, int y) {
    CPoint point{x, y};
    if (IsCampaignMode()) {
        point = ItemToMap(point, MapSize(m_background));
        m_ptMapView = {};
    }
    if (!m_bDragArmed || (IsTravelOpen() && m_nSelectedArea != INVALID_AREA)) return;
    const CPoint moved = point - m_ptDragStart;
    if (!m_bDragging && std::abs(moved.x) <= DRAG_SLACK_X && std::abs(moved.y) <= DRAG_SLACK_Y) return;
    m_bDragging = true;
    SetMapView(m_ptDragOrigin - moved);
}

// ---- Areas

int32_t CScreenWorldMap::GetHighlightFrame() const {
    const int length = m_areaIcons.GetSequenceLength(m_areaIcons.m_nCurrentSequence);
    if (length <= AREA_SEQUENCE_HIGHLIGHT_START) return -1;
    return AREA_SEQUENCE_HIGHLIGHT_START +
           static_cast<int32_t>(UpdateCounter() % static_cast<uint32_t>(length - AREA_SEQUENCE_HIGHLIGHT_START));
}

int32_t CScreenWorldMap::IconFrame(const CWorldMapArea& area, int32_t index) {
    int32_t frame = AREA_SEQUENCE_NORMAL;
    if (area.m_flags & CWorldMapArea::ENTERED) {
        frame = AREA_SEQUENCE_EXPLORED;
    } else if (area.m_flags & CWorldMapArea::EXPLORABLE) {
        frame = AREA_SEQUENCE_EXPLORABLE;
    }
    if (!IsTravelOpen() || m_bDragging) return frame;
    if (m_bSelection && index == m_nSelectedArea) return AREA_SEQUENCE_SELECTED;
    if (m_nSelectedArea == INVALID_AREA && index == m_nHoverArea) {
        // An icon without a hover animation (no frames past the fourth: the modulo would divide by zero) keeps its
        // ordinary frame.
        const int32_t highlight = GetHighlightFrame();
        if (highlight >= 0) return highlight;
    }
    return frame;
}

CRect CScreenWorldMap::GetAreaRect(uint32_t map, uint32_t index) {
    const CWorldMapArea* area = Map().GetArea(map, index);
    if (!area) return {};
    m_areaIcons.SequenceSet(static_cast<uint16_t>(area->m_nIconSequence));
    m_areaIcons.FrameSet(IconFrame(*area, static_cast<int32_t>(index)));
    CPoint centre;
    CSize size;
    m_areaIcons.GetCurrentCenterPoint(centre);
    m_areaIcons.GetCurrentFrameSize(size);
    const CPoint position = Map().GetAreaPosition(*area, MapSize(m_background));
    CRect rect = CRect::FromSize(position - centre, size);
    if (area->m_nameStrRef != UINT32_MAX) {
        constexpr int MEASURE_LIMIT = 4096;
        const int width = m_labelFont.GetStringLength(FetchString(area->m_nameStrRef).View(), MEASURE_LIMIT);
        const int spare = (std::max(0, width - rect.Width()) >> 1) + 1;
        rect.left -= spare;
        rect.right += spare;
        rect.bottom += m_labelFont.GetFontHeight() + 2;
    }
    return rect;
}

// ---- Travel times and the icons' palette

std::optional<CScreenWorldMap::JourneyStart> CScreenWorldMap::FindJourneyStart(uint32_t destination) const {
    CWorldMap& map = Map();
    JourneyStart start;
    if (m_nCurrentLink != -1) {
        const auto link = static_cast<uint32_t>(m_nCurrentLink);
        const CWorldMapLinks* record = map.GetLink(0, link);
        if (!record) return std::nullopt;
        start.area = map.FindSourceAreaIndex(0, link);
        start.baseTime = CRuleTables::TIME_TRAVELLING * record->m_nDistance >> 1;
        // Back to where the party came from is the way it came, of which half is behind it.
        if (destination == start.area) {
            start.area = record->m_nArea;
            start.reverseLink = map.GetLinkIndex(0, start.area, destination);
        }
    } else if (!map.GetAreaIndex(0, m_currentArea, start.area)) {
        return std::nullopt;
    }
    if (start.area == CWorldMap::NONE) return std::nullopt;
    return start;
}

int32_t CScreenWorldMap::CalculateTravelTime(uint32_t area) const {
    if (!HasMap()) return -1;
    const std::optional<JourneyStart> start = FindJourneyStart(area);
    if (!start) return -1;
    if (area == start->area) return static_cast<int32_t>(start->baseTime);
    const std::optional<CWorldMap::Links> route = Map().GetShortestPath(0, start->area, area);
    if (!route) return -1;
    uint32_t time = start->baseTime;
    for (const uint32_t link : *route) {
        if (static_cast<int32_t>(link) == m_nCurrentLink || link == start->reverseLink) continue;
        time += CRuleTables::TIME_TRAVELLING * Map().GetLink(0, link)->m_nDistance;
    }
    return static_cast<int32_t>(time);
}

void CScreenWorldMap::SetAreaPalette(uint32_t color, int) {
    if (color == m_lastPaletteColor) return;
    m_lastPaletteColor = color;
    const int red = static_cast<int>(RedOf(color)), green = static_cast<int>(GreenOf(color)),
              blue = static_cast<int>(BlueOf(color));
    const int stepRed = (RedOf(AREA_COLOR_MAPCOLOR) - red) * 100 / 256;
    const int stepGreen = (GreenOf(AREA_COLOR_MAPCOLOR) - green) * 100 / 256;
    const int stepBlue = (BlueOf(AREA_COLOR_MAPCOLOR) - blue) * 100 / 256;
    constexpr int SPREAD = 150;
    for (int i = 1; i < static_cast<int>(m_areaPalette.size()); ++i) {
        m_areaPalette[i] = {static_cast<uint8_t>((blue * SPREAD + i * stepBlue) / SPREAD),
                            static_cast<uint8_t>((green * SPREAD + i * stepGreen) / SPREAD),
                            static_cast<uint8_t>((red * SPREAD + i * stepRed) / SPREAD), 255};
    }
    m_areaIcons.SetPalette(m_areaPalette.data(), static_cast<int>(m_areaPalette.size()));
}
