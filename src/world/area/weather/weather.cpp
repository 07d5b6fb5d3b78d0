#include "world/area/weather/weather.h"

#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "net/host/host_messages.h"
#include "screens/view/zorbelin.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/area/weather/fog.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr uint32_t STEP = CWeather::WEATHER_TRANSITION_TIME;
constexpr uint32_t HOUR = CTimerWorld::TIMESCALE_MSEC_PER_HOUR;
constexpr uint32_t FOG_FADE_TIME = 500;
constexpr int WEATHER_CHANNEL = 1;

constexpr uint16_t TYPE_MASK = 0x03;
constexpr uint16_t LEVEL_MASK = 0x0C;
constexpr uint16_t LIGHTNING_MASK = 0xC0;

bool HasWeather(const CGameArea* area) {
    return area && !IsCampaignMode() && area->m_header.Is(AreaHeader::TYPE_WEATHER);
}

// Null unless weather shows in it.
CGameArea* AreaUnderWeather() {
    CGameArea* visible = Game().GetVisibleArea();
    return HasWeather(visible) ? visible : nullptr;
}

bool Chance(uint16_t percent) { return percent != 0 && RandMod(100) < percent; }

uint16_t LightningFor(uint16_t probability) {
    return probability == 0   ? 0
           : probability < 33 ? CZorbelin::LIGHTNING_RARE
           : probability < 66 ? CZorbelin::LIGHTNING_REGULAR
                              : CZorbelin::LIGHTNING_FREQUENT;
}

// The density at which a level ends while the weather grows, and begins while it wanes.
int PeakDensity(uint16_t level) {
    constexpr int PEAKS[] = {0, CRainStorm::DENSITY_LIGHT_STORM, CRainStorm::DENSITY_MEDIUM_STORM,
                             CRainStorm::DENSITY_HEAVY_STORM};
    return PEAKS[level / CWeather::LIGHT];
}

void StartLoop(CSound& sound, const CResRef& name) {
    sound.SetResRef(name);
    sound.SetChannel(WEATHER_CHANNEL);
    sound.Play();
}

}  // namespace

CWeather::CWeather() : m_cRainSound({}, 0, 0, true), m_cWindSound({}, 0, 0, true) {}

// The areas may be gone by now, so their ambients are left as they are.
CWeather::~CWeather() {
    SetWind(WIND_NONE, 0, false);
    StopRainSound();
}

void CWeather::Update() {
    const CZorGame& game = Game();
    if (!Options().m_bWeatherEnabled) return CancelCurrentWeather(game.GetVisibleArea(), GameTime());
    if (game.m_timeStop.IsActive()) return;
    if (m_nWeatherType == NONE) return CheckWeather();
    if (m_nWeatherType == FOG) return UpdateFog();

    if (m_nWeatherType == RAIN) UpdateRain();
    if (m_nWeatherType == SNOW) UpdateSnow();
    const CGameArea* shown = AreaUnderWeather();
    if (!shown || m_nWeatherLevel == LEVEL_NONE) return;
    const CRect view = CRect::FromSize(shown->GetView().m_ptViewPos, shown->GetView().m_rectView.Size());
    m_cRainStorm.AsynchronousUpdate(view, game.m_worldTime.m_bActive);
    m_cSnowStorm.AsynchronousUpdate(view, game.m_worldTime.m_bActive);
}

// ---- Beginning and ending

void CWeather::CheckWeather() {
    const uint32_t now = GameTime();
    CGameArea* area = Game().m_pMasterArea;
    if (now <= m_nLastUpdateTime || now < m_nNextCheckTime || !HasWeather(area)) return;
    m_nLastUpdateTime = now;
    if (now % HOUR != 0) return;

    const AreaHeader& climate = area->m_header;
    const Type type = Chance(climate.rainProbability)   ? RAIN
                      : Chance(climate.snowProbability) ? SNOW
                      : Chance(climate.fogProbability)  ? FOG
                                                        : NONE;
    if (type != NONE) SetCurrentWeather(area, now, type);
}

void CWeather::SetCurrentWeather(CGameArea* area, uint32_t now, uint8_t type) {
    if (IsSessionClient()) return;
    if (type == NONE || m_nWeatherType != NONE) CancelCurrentWeather(area, now);
    if (area && Options().m_bWeatherEnabled) StartWeather(*area, now, type);
}

void CWeather::SetCurrentWeather(CGameArea* area, uint16_t state) {
    if (IsSessionHost()) return;
    CancelCurrentWeather(area, GameTime());
    if (!Options().m_bWeatherEnabled) return;
    Unmarshal(state);
    ResetWeather(area, false);
}

void CWeather::StartWeather(CGameArea& area, uint32_t now, uint8_t type) {
    if (type == NONE || type > FOG || (type == FOG && !Options().m_bEnableFog)) return;
    m_nWeatherType = type;
    if (type == FOG) {
        InitializeFog(area, false);
        m_nWeatherLevel = LIGHT;
    } else {
        if (type == RAIN) m_nLightning = LightningFor(area.m_header.lightningProbability);
        FillStorm(area);
        m_nWeatherLevel = LEVEL_NONE;
        m_bRising = true;
        m_nNextTransitionTime = now + STEP;
        m_nTransitionProgress = 0;
    }
    DrawHeavyDuration();
    m_nEndTime = now + m_nHeavyDuration + 6 * STEP;
    m_rgbOvercast = RGB_WHITE;
    m_nLastUpdateTime = now;
    Broadcast();
    ShowIn(area, 0);
}

void CWeather::FillStorm(const CGameArea& area) {
    const CPoint viewPos = area.GetView().m_ptViewPos;
    const CRect screen = CVidMode::GetScreenRect();
    if (m_nWeatherType == RAIN && !m_cRainStorm.HasParticles()) m_cRainStorm.GenerateDrops(viewPos, screen);
    if (m_nWeatherType == SNOW && !m_cSnowStorm.HasParticles()) m_cSnowStorm.GenerateFlakes(viewPos, screen);
}

void CWeather::InitializeFog(const CGameArea& area, bool prewarm) {
    const CVariable* chosen = Game().GetVariables().FindKey("FOG_TYPE");
    const CResRef key = chosen ? CResRef(FormatString("%d", chosen->m_nValue)) : area.m_resRef;
    FogPointSettings point;
    const bool hasPoint = Rules().GetWedFogPointSettings(key, point);
    m_cFog = std::make_unique<CFog>(Rules().GetWedFogAreaSettings(key), hasPoint ? std::optional(point) : std::nullopt,
                                    prewarm && HasWeather(&area));
}

void CWeather::CancelCurrentWeather(CGameArea* area, uint32_t now) {
    const uint8_t ended = std::exchange(m_nWeatherType, NONE);
    m_cRainStorm.UnInitialize();
    m_cSnowStorm.UnInitialize();
    m_cFog.reset();
    StopWind();
    StopRainSound();
    if (ended == RAIN) m_nLightning = 0;
    m_rgbOvercast = RGB_WHITE;
    m_nWindValue = m_nRainVolumeValue = 0;
    m_nWeatherLevel = LEVEL_NONE;
    m_nLastUpdateTime = now;  // at the end of a game too, as the next one's clock may be behind
    if (!area) return;

    m_nNextCheckTime = RandMod(CTimerWorld::TIMESCALE_MSEC_PER_DAY) + HOUR;
    ShowIn(*area, m_nLightning);
    if (ended != NONE) Broadcast();
}

// ---- Running

void CWeather::UpdateFog() {
    const CZorGame& game = Game();
    const uint32_t now = GameTime();
    if (game.m_pMasterArea && now > m_nEndTime + 1) return CancelCurrentWeather(game.m_pMasterArea, now);
    if (!m_cFog) return;
    if (m_nEndTime - now < FOG_FADE_TIME) m_cFog->m_bFading = true;
    if (m_nWeatherLevel != LEVEL_NONE && game.m_worldTime.m_bActive && AreaUnderWeather())
        m_cFog->FogUpdate(UpdateCounter());
}

void CWeather::UpdateRain() { UpdatePrecipitation(); }

void CWeather::UpdateSnow() { UpdatePrecipitation(); }

void CWeather::UpdatePrecipitation() {
    CGameArea* area = Game().m_pMasterArea;
    const uint32_t now = GameTime();
    if (!area || now <= m_nLastUpdateTime) return;
    const bool due = now >= m_nNextTransitionTime;
    if (now > m_nEndTime + 1 || (due && m_nWeatherLevel == LEVEL_NONE && !m_bRising))
        return CancelCurrentWeather(area, now);

    if (due) {
        BeginNextPhase(now);
        ShowIn(*area, m_nWeatherLevel == LEVEL_NONE ? 0 : m_nLightning);
    } else {
        ContinuePhase(*area, now);
    }
    m_nLastUpdateTime = now;
}

void CWeather::BeginNextPhase(uint32_t now) {
    if (m_nWeatherLevel == HEAVY) m_bRising = false;
    m_nWeatherLevel += m_bRising ? LIGHT : -LIGHT;
    m_rgbOvercast = OVERCAST_COLOR;
    m_nTransitionProgress = 0;
    m_nNextTransitionTime = now + (m_nWeatherLevel == HEAVY ? m_nHeavyDuration : STEP);
    if (m_nWeatherLevel == LEVEL_NONE) {
        StopRainSound();
    } else if (m_nWeatherLevel == HEAVY || !m_bRising) {
        SetDensity(PeakDensity(m_nWeatherLevel));
    }
}

void CWeather::ContinuePhase(CGameArea& area, uint32_t now) {
    if (m_nWeatherLevel == HEAVY) return ExtendHeavyWeather(area, now);
    const uint32_t before = m_nTransitionProgress;
    m_nTransitionProgress = std::min(before + (now - m_nLastUpdateTime), STEP);

    if (m_nWeatherLevel == LEVEL_NONE) {
        const uint32_t change = before * (RGB_OVERCAST_INCREMENT & 0xFF) / STEP * 0x010101;
        m_rgbOvercast = m_bRising ? RGB_WHITE - change : OVERCAST_COLOR + change;
        StopWind();
        return ShowIn(area, 0);
    }

    if (m_nWeatherType == RAIN) {
        const uint32_t strength = m_bRising ? m_nTransitionProgress : STEP - m_nTransitionProgress;
        SetWind(WindFor(m_nWeatherLevel), strength);
        SetRainSound(m_nWeatherLevel + LIGHT, strength);
    }
    const int low = PeakDensity(m_nWeatherLevel - LIGHT);
    const int high = PeakDensity(m_nWeatherLevel);
    const auto change = static_cast<int>((high - low) * m_nTransitionProgress / STEP);
    SetDensity(m_bRising ? low + change : high - change);
}

// Snow too goes by the probability of rain.
void CWeather::ExtendHeavyWeather(const CGameArea& area, uint32_t now) {
    if (now % HOUR != 0 || InSession() || !Chance(area.m_header.rainProbability)) return;
    DrawHeavyDuration();
    m_nNextTransitionTime = now + m_nHeavyDuration;
    m_nEndTime = m_nNextTransitionTime + 3 * STEP;
}

void CWeather::DrawHeavyDuration() {
    m_nHeavyDuration = InSession() ? WEATHER_DURATION_MULTIPLAYER
                                   : WEATHER_DURATION_MIN + RandMod(WEATHER_DURATION_MAX - WEATHER_DURATION_MIN);
}

void CWeather::SetDensity(int density) {
    if (m_nWeatherType == RAIN) m_cRainStorm.m_nDensity = density;
    if (m_nWeatherType == SNOW) m_cSnowStorm.m_nDensity = density;
}

void CWeather::ShowIn(CGameArea& area, uint16_t lightning) const {
    if (HasWeather(&area)) area.GetView().SetCurrentWeather(m_rgbOvercast, m_nWeatherType, m_nWeatherLevel, lightning);
}

void CWeather::Broadcast() const {
    if (IsSessionHost()) HostMessages().WeatherBroadcast(Marshal());
}

// ---- Picking up again

void CWeather::CompressTime() {
    if (m_nWeatherType == NONE) return;
    CGameArea* area = Game().m_pMasterArea;
    const uint32_t now = GameTime();
    if (now > m_nEndTime) return CancelCurrentWeather(area, now);
    AdvanceWeatherLevel(now);
    if (m_nWeatherType == NONE) return;
    RebuildTimeline(now);
    if (area) ShowIn(*area, 0);
}

void CWeather::AdvanceWeatherLevel(uint32_t now) {
    // Time since the weather began; an end further off than a whole weather wraps round and ends it.
    const uint32_t heavy = m_nHeavyDuration;
    const uint32_t since = now + heavy + 6 * STEP - m_nEndTime;
    struct Phase {
        uint32_t until;
        uint16_t level;
        bool rising;
    };
    const Phase phases[] = {{STEP, LEVEL_NONE, true},
                            {2 * STEP, LIGHT, true},
                            {3 * STEP, MEDIUM, true},
                            {heavy + 3 * STEP, HEAVY, true},
                            {heavy + 4 * STEP, MEDIUM, false},
                            {heavy + 5 * STEP, LIGHT, false},
                            {heavy + 6 * STEP, LEVEL_NONE, false}};
    for (const Phase& phase : phases) {
        if (since >= phase.until) continue;
        m_nWeatherLevel = phase.level;
        m_bRising = phase.rising;
        return;
    }
    CancelCurrentWeather(Game().m_pMasterArea, now);
}

// The present phase begins anew.
void CWeather::RebuildTimeline(uint32_t now) {
    const uint32_t rank = m_nWeatherLevel / LIGHT;
    const bool heavy = m_nWeatherLevel == HEAVY;
    if (m_bRising || heavy) {
        DrawHeavyDuration();
        m_nEndTime = now + m_nHeavyDuration + (6 - rank) * STEP;
    } else {
        m_nEndTime = now + (rank + 1) * STEP;
    }
    m_nNextTransitionTime = now + (heavy ? m_nHeavyDuration : STEP);
    m_nTransitionProgress = 0;
    m_nLastUpdateTime = now;
    m_rgbOvercast = m_bRising && rank == 0 ? RGB_WHITE : OVERCAST_COLOR;
    SetDensity(PeakDensity(m_bRising && rank > 0 && !heavy ? m_nWeatherLevel - LIGHT : m_nWeatherLevel));
    if (heavy && m_nWeatherType == RAIN) {
        SetWind(WIND_STRONG, STEP);
        SetRainSound(HEAVY, STEP);
    }
}

uint16_t CWeather::Marshal() const {
    return m_nWeatherType | m_nWeatherLevel | m_nLightning | (m_bRising ? STATE_RISING : 0);
}

void CWeather::Unmarshal(uint16_t state) {
    m_nWeatherType = state & TYPE_MASK;
    m_nWeatherLevel = state & LEVEL_MASK;
    m_nLightning = state & LIGHTNING_MASK;
    m_bRising = (state & STATE_RISING) != 0;
    m_nNextCheckTime = 0;
    m_bResetPending = true;
}

void CWeather::ResetWeather(CGameArea* area, bool prewarm) {
    if (m_nWeatherType == NONE || area != Game().m_pMasterArea) return;
    const uint32_t now = GameTime();
    if (!HasWeather(area)) return CancelCurrentWeather(area, now);
    if (!Options().m_bWeatherEnabled) return;

    if (std::exchange(m_bResetPending, false)) {
        RebuildTimeline(now);
        FillStorm(*area);
        if (m_nWeatherType == FOG && !m_cFog && Options().m_bEnableFog) {
            InitializeFog(*area, prewarm);
            m_rgbOvercast = RGB_WHITE;
            DrawHeavyDuration();
            m_nEndTime = now + m_nHeavyDuration + 6 * STEP;
        }
    }
    ShowIn(*area, 0);
}

// ---- Sounds

void CWeather::OnAreaChange(bool leaving) {
    if (m_nWeatherType != RAIN) return;
    if (leaving || !AreaUnderWeather()) {
        StopRainSound();
        StopWind();
    } else if (m_nWeatherLevel != LEVEL_NONE) {
        if (!m_cRainSound.IsSoundPlaying()) SetRainSound(m_nWeatherLevel, m_nRainVolumeValue);
        if (!m_bWindSoundOn) SetWind(WindFor(m_nWeatherLevel), m_nWindValue);
    }
}

void CWeather::SetRainSound(uint16_t level, uint32_t value) {
    if (level == LEVEL_NONE) return StopRainSound();
    m_nRainVolumeValue = value;
    if (!AreaUnderWeather()) return;
    const uint32_t volume = level == LIGHT ? VOLUME_LIGHT : level == MEDIUM ? VOLUME_MEDIUM : VOLUME_HEAVY;
    if (level != LIGHT && level != MEDIUM && level != HEAVY) return;
    if (!m_cRainSound.IsSoundPlaying()) StartLoop(m_cRainSound, SOUND_RAIN);
    m_cRainSound.SetVolume(static_cast<int>(value * volume / STEP));
}

void CWeather::SetWind(int16_t windLevel, uint32_t value, bool restoreAmbients) {
    if (windLevel == WIND_NONE) {
        const bool wasOn = std::exchange(m_bWindSoundOn, false);
        if (wasOn) m_cWindSound.Stop();
        m_cWindSound.SetResRef({});
        if (!restoreAmbients) return;
        if (CGameArea* visible = Game().GetVisibleArea()) visible->ApplyWindToAmbients(GetWind());
        return;
    }
    if (windLevel != WIND_LIGHT && windLevel != WIND_STRONG) return;
    m_nWindValue = value;
    if (!AreaUnderWeather()) return;
    if (!std::exchange(m_bWindSoundOn, true)) StartLoop(m_cWindSound, SOUND_WIND);
    m_cWindSound.SetVolume(static_cast<int>(value * (windLevel == WIND_LIGHT ? VOLUME_MEDIUM : VOLUME_HEAVY) / STEP));
    m_nWindLevel = windLevel;
}

void CWeather::StopRainSound() {
    m_cRainSound.Stop();
    m_cRainSound.SetResRef({});
}

// Only a wind that blows gives the ambients back their loudness.
void CWeather::StopWind() {
    if (m_bWindSoundOn) SetWind(WIND_NONE, 0, true);
}

// ---- Drawing

void CWeather::RenderRain(CVidMode& mode, const CRect& world, uint32_t light) {
    if (const CGameArea* area = Game().GetVisibleArea())
        m_cRainStorm.Render(mode, area->GetView().m_rectView, world, light);
}

void CWeather::RenderSnow(CVidMode& mode, const CRect& world, uint32_t light) {
    if (const CGameArea* area = Game().GetVisibleArea())
        m_cSnowStorm.Render(mode, area->GetView().m_rectView, world, light);
}

void CWeather::RenderFog(CPoint viewPosition, const CRect& clip, uint32_t light) {
    if (m_cFog && AreaUnderWeather()) m_cFog->Render(viewPosition, clip, light);
}
