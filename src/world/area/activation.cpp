#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "res/2da.h"
#include "screens/ingame/map_screen.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "ui/input.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/weather/weather.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr uint16_t ALWAYS_FOGGY = 100;
constexpr uint16_t FOGGY_WEATHER_STATE = 7;
constexpr CPoint NOBODY_LISTENS = {-1, -1};

enum SoundPreset { PRESET_OPEN = 0, PRESET_ROOM = 5, PRESET_CAVE = 6, PRESET_CITY = 17 };

CSoundMixer& Mixer() { return *g_pTavoshMivrel->GetSoundMixer(); }

// The area's first drawing starts the clock again.
void HoldClockUntilDrawn() {
    if (WorldScreen().m_pause.m_bHardPaused) return;
    const bool menusWereHidden = uiIsHidden();
    Game().m_worldTime.StopTime();
    if (menusWereHidden) WorldScreen().HideInterface();
}

// Whether any of the view's middle row or column is explored.
bool ShowsExploredGround(const CVisibilityMap& fog, const CRect& shown) {
    constexpr int STEP = CVisibilityMap::SQUARE_SIZEX;
    const CPoint center = shown.TopLeft() + CPoint{shown.Width() / 2, shown.Height() / 2};
    bool explored = fog.IsExplored(center);
    for (int i = 0; i < shown.Width() / STEP; ++i)
        explored |= fog.IsExplored({shown.left + STEP / 2 + i * STEP, center.y});
    for (int i = 0; i < shown.Height() / STEP; ++i)
        explored |= fog.IsExplored({center.x, shown.top + STEP / 2 + i * STEP});
    return explored;
}

}  // namespace

void CGameArea::OnActivation() {
    CZorGame& game = Game();
    CWeather& weather = WorldScreen().GetWeather();
    BecomeMasterArea();
    SetListenPosition();

    m_input.m_nEdgeScrollState = 0;
    m_input.m_nKeyScrollState = 0;
    m_input.m_ptLastMouse = g_pTavoshMivrel->m_ptPointer;
    m_view->m_bRefreshVRamRect = true;
    m_view->m_nScrollDelay = CZorbelin::SCROLL_DELAY;
    HoldClockUntilDrawn();

    Mixer().SetActiveArea(m_soundAreaId);
    ApplyWindToAmbients(weather.GetWind());
    switch (const uint8_t daylight = game.m_worldTime.GetDaylight(); game.m_worldTime.GetDayPhase()) {
        case DayPhase::Day: SetDay(); break;
        case DayPhase::Dawn: SetDawn(daylight, false); break;
        case DayPhase::Dusk: SetDusk(daylight, false); break;
        case DayPhase::Night: SetNight(); break;
    }
    m_view->UpdateLighting();
    SetSoundEnvironment();
    weather.OnAreaChange(false);
    m_input.m_nInputSettle = INPUT_SETTLE_TICKS;
    ChooseMusicOnArrival();

    if (CScreenMap* map = g_pTavoshMivrel->GetEngineMap()) map->SetMap(this);
    m_bFrozen = false;
    m_bActivated = true;
    if (g_OVK && game.GetZorureziDisguise() != 0 && !g_OVK->IsMortuary(m_resRef)) game.SetZorureziDisguise(0, true);
}

void CGameArea::OnDeactivation() {
    m_input.m_rDrag = AreaInput::NO_DRAG;
    m_input.m_bFormationDrag = false;
    m_input.m_nInputSettle = 0;
    if (!Game().m_scene.cutScene) Game().m_pointer.tempCursor = PointerState::CURSOR_BY_SCREEN;
    Mixer().SetActiveArea(SOUND_AREA_NOWHERE);
}

bool CGameArea::IsListedAsMaster() const {
    return Rules().Table(CRuleTables::MASTER_AREA).FindRow(m_resRef.View()) >= 0;
}

void CGameArea::BecomeMasterArea() {
    if (Game().m_pMasterArea == this || !IsListedAsMaster()) return;
    Game().m_pMasterArea = this;
    TakeOverWeather();
}

void CGameArea::TakeOverWeather() {
    CWeather& weather = WorldScreen().GetWeather();
    if (m_header.fogProbability == ALWAYS_FOGGY) {
        weather.CancelCurrentWeather(this, GameTime());
        weather.Unmarshal(FOGGY_WEATHER_STATE);
    }
    weather.ResetWeather(this, true);
}

// The area is going away. If it is the one on screen, another that holds a party member takes its place.
void CGameArea::HandOverVisibility() {
    CZorGame& game = Game();
    if (game.m_pMasterArea == this) game.m_pMasterArea = nullptr;
    if (CScreenMap* map = g_pTavoshMivrel ? g_pTavoshMivrel->GetEngineMap() : nullptr) map->ForgetArea(this);

    // Its slot is empty by now.
    if (!m_bAreaLoaded || game.m_visibleArea != m_id || game.GetVisibleArea() || game.m_lifecycle.destroying ||
        game.m_lifecycle.loadingArea)
        return;
    OnDeactivation();
    for (const CGameSprite* member : game.GetPartyMembers()) {
        if (CGameArea* other = member->GetArea(); other && other != this) {
            game.SetVisibleArea(other->m_id);
            other->OnActivation();
            return;
        }
    }
}

void CGameArea::SetListenPosition() {
    const CRect shown = CRect::FromSize(m_view->m_ptViewPos, m_view->m_rectView.Size());
    const CPoint center = shown.TopLeft() + CPoint{shown.Width() / 2, shown.Height() / 2};
    const CPoint listener = ShowsExploredGround(*m_visibility, shown) ? center : NOBODY_LISTENS;
    Mixer().SetListenPosition(listener.x, listener.y, 0);
}

void CGameArea::PlaceListenerIfUnset() {
    if (!IsVisibleArea()) return;
    CPoint listener;
    int height = 0;
    Mixer().GetListenPosition(listener, height);
    if (listener == NOBODY_LISTENS) m_view->m_bViewMoved = true;
}

void CGameArea::SetSoundEnvironment() {
    if (Mixer().SetEnvironment(m_resRef.GetResRefStr()) || IsCampaignMode()) return;
    Mixer().SetEnvironment(m_header.Is(AreaHeader::TYPE_DUNGEON)   ? PRESET_CAVE
                           : m_header.Is(AreaHeader::TYPE_FOREST)  ? PRESET_OPEN
                           : m_header.Is(AreaHeader::TYPE_CITY)    ? PRESET_CITY
                           : m_header.Is(AreaHeader::TYPE_OUTDOOR) ? PRESET_OPEN
                                                                   : PRESET_ROOM);
}
