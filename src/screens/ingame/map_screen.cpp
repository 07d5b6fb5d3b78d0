#include "screens/ingame/map_screen.h"
#include "screens/ingame/world_map_screen.h"

#include <SDL_events.h>
#include <SDL_keycode.h>

#include <cstring>
#include <span>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "net/transport/network.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/area/area_notes.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/object_id.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_keys.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr const char* FONTS[] = {"REALMS", "TOOLFONT", "STONESML"};
constexpr const char* CAMPAIGN_FONT = "BOOKMANI";
constexpr const char* TARGET_ITEM = "AREA_MAP_TARGET";
constexpr int CURSOR_CLAIRVOYANCE = 20;
// The engine's own event of a zoom gesture, which carries the zoom amount as a float.
constexpr uint32_t EVENT_ZOOM = 0x803;
constexpr uint16_t NIGHT_MAP_TYPE = 0x40;

// One step of the arrow keys' scrolling, for each direction.
constexpr CPoint SCROLL_STEPS[] = {{0, -20}, {14, -14}, {20, 0}, {14, 14}, {0, 20}, {-14, 14}, {-20, 0}, {-14, -14}};

// What the arrow keys do to the scroll direction: on key down, and on key up, from one direction to another.
struct ArrowKey {
    int32_t code;
    std::array<std::pair<uint32_t, uint32_t>, 3> down;
    std::array<std::pair<uint32_t, uint32_t>, 3> up;
};
constexpr ArrowKey ARROW_KEYS[] = {
    {SDLK_RIGHT, {{{8, 2}, {0, 1}, {4, 3}}}, {{{2, 8}, {1, 0}, {3, 4}}}},
    {SDLK_LEFT, {{{8, 6}, {0, 7}, {4, 5}}}, {{{6, 8}, {7, 0}, {5, 4}}}},
    {SDLK_DOWN, {{{8, 4}, {2, 3}, {6, 5}}}, {{{4, 8}, {5, 6}, {3, 2}}}},
    {SDLK_UP, {{{8, 0}, {2, 1}, {6, 7}}}, {{{0, 8}, {7, 6}, {1, 2}}}},
};

uint32_t Turn(const std::array<std::pair<uint32_t, uint32_t>, 3>& table, uint32_t direction) {
    for (const auto& [from, to] : table)
        if (from == direction) return to;
    return direction;
}

CGameArea* VisibleArea() { return Game().GetVisibleArea(); }

}  // namespace

CScreenMap::CScreenMap() : CScreenFrame(Screen::Map) {}

// ---- The area shown

void CScreenMap::UpdateMainPanel() {
    CGameArea* area = nullptr;
    if (const auto* character = FindObject<CGameSprite>(Game().GetCharacterId(GetSelectedCharacter())))
        area = character->GetArea();
    if (!area) area = VisibleArea();
    if (!area) return;
    LuaSetGlobal("showNotes", Game().m_presentation.mapNotesShown ? 1 : 0);
    SetMap(area);
}

void CScreenMap::ForgetArea(const CGameArea* area) {
    if (area != m_pArea) return;
    m_pArea = nullptr;
    m_map.SetResRef({});
    m_bMapValid = 0;
}

void CScreenMap::SetMap(CGameArea* area) {
    if (!area) {
        m_map.SetResRef({});
        m_bMapValid = 0;
        return;
    }
    if (m_pArea && m_pArea != area) m_pArea->GetNotes().Uninitialize();
    CString name(area->m_resRef.View());
    m_pArea = area;

    // A night area without a map of its own shows its day's.
    if ((area->m_header.type & NIGHT_MAP_TYPE) && !IsCampaignMode()) {
        name.MakeUpper();
        const char night = CZorbelin::NIGHT_RESREF_SUFFIX[0];
        if (!name.IsEmpty() && name[name.GetLength() - 1] == night &&
            !dimmResourceExists(CResRef(name.View()), RES_MOS))
            name = name.Left(name.GetLength() - 1);
    }
    const CResRef mapName(name.View());
    if (dimmResourceExists(mapName, RES_MOS)) {
        m_map.SetResRef(mapName);
        m_tint = area->GetView().GetGlobalLighting();
        m_bMapValid = 1;
    } else if (m_map.GetResRef().IsValid()) {
        m_map.SetResRef({});
        m_bMapValid = 0;
    }

    m_nMarkers = 0;
    for (int portrait = 0; portrait < static_cast<int>(m_markers.size()); ++portrait) {
        const auto* member = FindObject<CGameSprite>(Game().GetCharacterId(portrait));
        if (!member || member->GetArea() != area) continue;
        m_markers[m_nMarkers++] = {member->GetPos().x, member->GetPos().y, member->GetId()};
    }
    if (!m_map.GetResRef().IsValid()) return;

    const CZorbelin& view = area->GetView();
    m_viewRect.left = view.m_ptViewPos.x;
    m_viewRect.top = view.m_ptViewPos.y;
    m_viewRect.right = m_viewRect.left + view.m_rectView.Width();
    m_viewRect.bottom = m_viewRect.top + view.m_rectView.Height();
    if (m_viewRect.left >= view.m_nAreaWidth - view.m_rectView.Width()) --m_viewRect.left, --m_viewRect.right;
    if (m_viewRect.top >= view.m_nAreaHeight - view.m_rectView.Height()) --m_viewRect.top, --m_viewRect.bottom;
    CGameAreaNotes& notes = area->GetNotes();
    if (!notes.IsInitialized()) notes.IntrnlInitialize();
}

int32_t CScreenMap::GetMapName() const {
    if (!m_pArea) return -1;
    const C2DArray& names = Rules().Table(CRuleTables::MAP_NAMES);
    const CString& cell = names.GetAt(CRuleKeys::STRING, m_pArea->m_resRef.View());
    int32_t strref = -1;
    if (cell == names.GetDefault() || !TryParseInt(cell, strref)) return -1;
    return strref;
}

// ---- Points

CPoint CScreenMap::ConvertScreenToWorldCoords(CPoint point) const {
    const CGameArea* area = VisibleArea();
    return area ? area->GetView().ScreenToWorld(point) : point;
}

bool CScreenMap::PointInAreaTarget(CPoint point) const {
    const LuaStackGuard guard;
    if (!LuaPushFunction(g_lua, "Zorbelin_GetAreaScreen")) return false;
    LuaPush(g_lua, TARGET_ITEM);
    if (!LuaProtectedCall(g_lua, 1, 4)) return false;
    const auto x = static_cast<int>(LuaToNumber(g_lua, -4)), y = static_cast<int>(LuaToNumber(g_lua, -3));
    const auto w = static_cast<int>(LuaToNumber(g_lua, -2)), h = static_cast<int>(LuaToNumber(g_lua, -1));
    return x <= point.x && point.x < x + w && y <= point.y && point.y < y + h;
}

void CScreenMap::CenterViewPort(const CPoint& point) {
    if (VisibleArea()) CentreOnAreaPoint(ConvertScreenToWorldCoords(point));
}

void CScreenMap::CentreOnAreaPoint(CPoint world) {
    CGameArea* area = VisibleArea();
    if (!area) return;
    CScreenWorld& screen = *g_pTavoshMivrel->GetEngineWorld();
    const CRect saved = screen.m_camera.m_rectZoomBack;
    const int halfWidth = saved.Width() / 2, halfHeight = saved.Height() / 2;
    int x = world.x - halfWidth, y = world.y - halfHeight;
    area->GetView().FitViewPosition(x, y, saved);
    screen.m_camera.m_ptZoomBack = {x + halfWidth, y + halfHeight};
}

// The square's index is taken in 32 bits, not 16: in an area of more than 32767 squares a 16-bit index wraps, and an
// explored point far down the map would read as fog or as another square. A point outside the area reads nothing.
bool CScreenMap::IsExplored(CPoint world) const {
    if (!m_pArea) return false;
    const CZorbelin& view = m_pArea->GetView();
    if (world.x < 0 || world.y < 0 || world.x >= view.m_nAreaWidth || world.y >= view.m_nAreaHeight) return false;
    return m_pArea->GetVisibility().IsExplored(world);
}

// ---- Choices

void CScreenMap::StartClairvoyancePick(int32_t viewerId, int32_t duration, uint8_t ignoreFog) {
    m_nClairvoyanceId = viewerId;
    m_nClairvoyanceValue = duration;
    m_bIgnoreFog = ignoreFog;
}

void CScreenMap::EndClairvoyance() {
    m_nClairvoyanceId = -1;
    m_nClairvoyanceValue = 0;
    m_bIgnoreFog = 0;
}

uint32_t CScreenMap::GetErrorButtonText(int index) const {
    return index >= 0 && index < static_cast<int>(m_errorButtonTexts.size()) ? m_errorButtonTexts[index] : UINT32_MAX;
}

void CScreenMap::SetErrorButtonText(int index, uint32_t strref) {
    if (index >= 0 && index < static_cast<int>(m_errorButtonTexts.size())) m_errorButtonTexts[index] = strref;
}

void CScreenMap::EnableMainPanel(int enable) {
    if (enable) PlayGUISound(RESREF_SOUND_WINDOWCLOSE);
}

// ---- Life

void CScreenMap::EngineGameInit() {
    m_nSelectedCharacter = 0;
    m_pArea = nullptr;
    EndClairvoyance();
    m_bDisplayExploredMap = Options().m_bRenderExploredMap;
}

void CScreenMap::EngineActivated() {
    const bool campaign = IsCampaignMode();
    m_firstFont.SetResRef(campaign ? CAMPAIGN_FONT : FONTS[0]);
    m_secondFont.SetResRef(campaign ? CAMPAIGN_FONT : FONTS[1]);
    m_thirdFont.SetResRef(campaign ? CAMPAIGN_FONT : FONTS[2]);
    UpdateMainPanel();
    CZorCursor& cursor = *g_pTavoshMivrel->GetObjectCursor();
    if (m_nClairvoyanceId == -1) {
        cursor.SetCursor(CZorCursor::CURSOR_ARROW, false, -1);
        UpdateCursorShape(CZorCursor::CURSOR_ARROW);
    } else {
        uiKillCapture();
        cursor.SetCursor(CURSOR_CLAIRVOYANCE);
        UpdateCursorShape(CURSOR_CLAIRVOYANCE);
    }
    if (!Options().m_bPausingMap && !g_pTavoshMivrel->GetEngineWorld()->CheckIfPaused()) Game().m_worldTime.StartTime();
    uiPush(Menu());
    CScreenWorld& world = *g_pTavoshMivrel->GetEngineWorld();
    m_bZoomPending = world.IsAutoZooming();
    world.ZoomToMap(true);
}

void CScreenMap::EngineDeactivated() {
    uiKillCapture();
    uiPop(Menu());
    if (m_pNextEngine != static_cast<CWarp*>(g_pTavoshMivrel->GetEngineWorldMap()))
        g_pTavoshMivrel->GetEngineWorld()->ResetZoom();
}

void CScreenMap::TimerAsynchronousUpdate() {
    if (m_pArea) m_pArea->GetNotes().UpdateButtonPositions();
    CScreenWorld& world = *g_pTavoshMivrel->GetEngineWorld();
    // Asked while a zoom runs, the world screen would only turn that one round again, and again each frame.
    if (m_bZoomPending && !world.IsAutoZooming()) {
        m_bZoomPending = false;
        world.ZoomToMap(false);
    }
    if (m_nScrollDirection != SCROLL_NONE) ScrollStep();
    world.AsynchronousUpdate(false);
    UpdateCursorShape(m_nClairvoyanceId != -1 ? CURSOR_CLAIRVOYANCE : CZorCursor::CURSOR_ARROW);
    g_pTavoshMivrel->GetObjectCursor()->CursorUpdate();
    if (!Options().m_bPausingMap || InSession()) UpdateMarkers();
}

// One member a frame has its marker moved, when it has moved.
void CScreenMap::UpdateMarkers() {
    const uint32_t slot = UpdateCounter() % 6;
    if (!(m_nCharacterRedrawMask & (1u << slot))) return;
    const auto* member = FindObject<CGameSprite>(Game().GetCharacterId(static_cast<int>(slot)));
    if (!member) return;
    if (member->GetArea() == m_pArea) {
        for (Marker& marker : std::span(m_markers).first(m_nMarkers)) {
            if (marker.id == member->GetId()) marker.x = member->GetPos().x, marker.y = member->GetPos().y;
        }
    }
    m_nCharacterRedrawMask &= ~(1u << slot);
}

// The view that the world returns to moves a step of area pixels each tick, as the arrow keys scroll the world.
void CScreenMap::ScrollStep() {
    if (m_nScrollDirection >= std::size(SCROLL_STEPS)) return;
    CentreOnAreaPoint(g_pTavoshMivrel->GetEngineWorld()->m_camera.m_ptZoomBack + SCROLL_STEPS[m_nScrollDirection]);
}

void CScreenMap::ReturnToWorld() { SelectEngine(g_pTavoshMivrel->GetEngineWorld()); }

// ---- Input

bool CScreenMap::OnEvent(SDL_Event* event) {
    if (event->type == EVENT_ZOOM) {
        float zoom = 0;
        std::memcpy(&zoom, &event->user.code, sizeof zoom);
        if (zoom > 0) ReturnToWorld();
        return true;
    }
    return uiEventMenuStack(*event, CVidMode::GetScreenRect());
}

void CScreenMap::OnMouseWheel(bool up, int) {
    if (up) OnLeftPanelButtonClick(LeftPanelButton::World);
}

void CScreenMap::OnLButtonDown(CPoint) { g_pTavoshMivrel->GetObjectCursor()->m_bPressed = true; }

void CScreenMap::OnLButtonDblClk(CPoint) { OnLeftPanelButtonClick(LeftPanelButton::World); }

void CScreenMap::OnLButtonUp(CPoint point) {
    if (m_bNotePlacement) {
        OnMapAddNote(point.x, point.y);
        LeavePlacementMode();
        return;
    }
    g_pTavoshMivrel->GetObjectCursor()->m_bPressed = false;
    if (!IsCampaignMode() || PointInAreaTarget(point)) CenterViewPort(point);
    if (m_pArea && m_nClairvoyanceId != -1) PlaceClairvoyance(point);
}

void CScreenMap::PlaceClairvoyance(CPoint screen) {
    const CPoint world = ConvertScreenToWorldCoords(screen);
    if (!m_bIgnoreFog && !IsExplored(world)) return;
    if (auto* viewer = FindObject<CGameSprite>(m_nClairvoyanceId))
        m_pArea->AddClairvoyanceObject(viewer, world, m_nClairvoyanceValue);
    EndClairvoyance();
    ReturnToWorld();
}

void CScreenMap::OnRButtonDown(CPoint point) {
    LeavePlacementMode();
    g_pTavoshMivrel->GetObjectCursor()->m_bPressed = true;
    OnMapAddNote(point.x, point.y);
}

void CScreenMap::OnRButtonUp(CPoint) { g_pTavoshMivrel->GetObjectCursor()->m_bPressed = false; }

void CScreenMap::OnKeyDown(int count) {
    for (const int32_t code : std::span(GetVirtualKeysFlags(), std::clamp(count, 0, GetNumVirtualKeys()))) {
        if (code == SDLK_PRINTSCREEN) {
            TakeScreenshot();
        } else if (code == SDLK_ESCAPE) {
            ReturnToWorld();
        } else if (code == SDLK_SPACE) {
            g_pTavoshMivrel->GetEngineWorld()->TogglePauseGame(true, true, 0, true, false);
        } else if (const auto* key = std::ranges::find(ARROW_KEYS, code, &ArrowKey::code);
                   key != std::end(ARROW_KEYS)) {
            m_nScrollDirection = Turn(key->down, m_nScrollDirection);
        } else {
            RunKeyBinding(code);
        }
    }
}

void CScreenMap::OnKeyUp(int count) {
    for (const int32_t code : std::span(GetVirtualKeysFlags(), std::clamp(count, 0, GetNumVirtualKeys()))) {
        if (const auto* key = std::ranges::find(ARROW_KEYS, code, &ArrowKey::code); key != std::end(ARROW_KEYS))
            m_nScrollDirection = Turn(key->up, m_nScrollDirection);
    }
}

void CScreenMap::OnPortraitLClick(uint32_t portrait) {
    if (!InParty(portrait)) return;
    m_nSelectedCharacter = static_cast<int32_t>(portrait);
    Game().OnPortraitLClick(static_cast<int16_t>(portrait));
    const auto* member = FindObject<CGameSprite>(Game().GetCharacterId(m_nSelectedCharacter));
    if (member && member->GetArea() != m_pArea) UpdateMainPanel();
}

// The view that the world returns to centres on the member.
void CScreenMap::OnPortraitLDblClick(uint32_t portrait) {
    const auto* member = FindObject<CGameSprite>(Game().GetCharacterId(static_cast<int>(portrait)));
    if (!member || !m_pArea || member->GetArea() != m_pArea) return;
    CentreOnAreaPoint(member->GetPos());
}
