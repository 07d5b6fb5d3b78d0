// The game's one weather, which belongs to the master area. Rain and snow gather, grow through three levels, wane and
// clear; fog comes at once and fades. Times are game ticks.
#pragma once

#include <cstdint>
#include <memory>

#include "sound/sound.h"
#include "world/area/weather/storm.h"
#include "world/rules/timer_world.h"

class CFog;
class CGameArea;

class CWeather {
public:
    static constexpr uint32_t WEATHER_TRANSITION_TIME = CTimerWorld::TIMESCALE_MSEC_PER_SEC * 10;
    // A spell of weather lasts an hour and one to two minutes; in a game of several players, an hour and one.
    static constexpr uint32_t WEATHER_DURATION_MIN =
        CTimerWorld::TIMESCALE_MSEC_PER_HOUR + CTimerWorld::TIMESCALE_SEC_PER_MIN * CTimerWorld::TIMESCALE_MSEC_PER_SEC;
    static constexpr uint32_t WEATHER_DURATION_MULTIPLAYER = WEATHER_DURATION_MIN;
    static constexpr uint32_t WEATHER_DURATION_MAX =
        CTimerWorld::TIMESCALE_MSEC_PER_HOUR +
        2 * CTimerWorld::TIMESCALE_SEC_PER_MIN * CTimerWorld::TIMESCALE_MSEC_PER_SEC;  // not reached

    static constexpr const char* SOUND_WIND = "Amb_E02b";
    static constexpr const char* SOUND_RAIN = "Amb_E11";
    static constexpr uint32_t VOLUME_LIGHT = 20;
    static constexpr uint32_t VOLUME_MEDIUM = 50;
    static constexpr uint32_t VOLUME_HEAVY = 100;
    static constexpr uint32_t OVERCAST_COLOR = 0xB4B4B4;
    static constexpr uint32_t RGB_OVERCAST_INCREMENT = 0x4B4B4B;

    // As they stand in the state word.
    enum Type : uint8_t { NONE, RAIN, SNOW, FOG };
    enum Level : uint16_t { LEVEL_NONE = 0, LIGHT = 4, MEDIUM = 8, HEAVY = 12 };
    static constexpr uint16_t STATE_RISING = 0x100;
    // Wind strengths: light blows with light weather, strong with medium and heavy.
    static constexpr int16_t WIND_NONE = 0;
    static constexpr int16_t WIND_LIGHT = 32;
    static constexpr int16_t WIND_STRONG = 48;
    static constexpr int16_t WindFor(uint16_t level) {
        return level == LEVEL_NONE ? WIND_NONE : level == LIGHT ? WIND_LIGHT : WIND_STRONG;
    }

    CWeather();
    ~CWeather();

    // Once a tick.
    void Update();
    // After a jump of the clock.
    void CompressTime();

    // NONE only ends what there is. A client ignores this, and follows the host's state word instead.
    void SetCurrentWeather(CGameArea* area, uint32_t now, uint8_t type);
    void SetCurrentWeather(CGameArea* area, uint16_t state);
    // Without an area nobody is told.
    void CancelCurrentWeather(CGameArea* area, uint32_t now);

    uint16_t Marshal() const;
    // The weather shows once ResetWeather has been called.
    void Unmarshal(uint16_t state);
    // The area has become the master area.
    void ResetWeather(CGameArea* area, bool prewarm);
    void OnAreaChange(bool leaving);

    // The share of the ambient sounds that is left to hear, in percent.
    uint8_t GetWind() const { return m_bWindSoundOn ? 0 : 100; }
    int GetDensity() const { return m_nWeatherType == SNOW ? m_cSnowStorm.m_nDensity : m_cRainStorm.m_nDensity; }

    void RenderRain(CVidMode& mode, const CRect& world, uint32_t light);
    void RenderSnow(CVidMode& mode, const CRect& world, uint32_t light);
    void RenderFog(CPoint viewPosition, const CRect& clip, uint32_t light);

private:
    void CheckWeather();
    void StartWeather(CGameArea& area, uint32_t now, uint8_t type);
    void FillStorm(const CGameArea& area);
    void InitializeFog(const CGameArea& area, bool prewarm);
    void UpdateFog();

    // Rain and snow run the same timeline; only rain is heard.
    void UpdateRain();
    void UpdateSnow();
    void UpdatePrecipitation();
    void BeginNextPhase(uint32_t now);
    void ContinuePhase(CGameArea& area, uint32_t now);
    void ExtendHeavyWeather(const CGameArea& area, uint32_t now);
    void AdvanceWeatherLevel(uint32_t now);
    void RebuildTimeline(uint32_t now);
    void DrawHeavyDuration();
    void SetDensity(int density);

    void ShowIn(CGameArea& area, uint16_t lightning) const;
    void Broadcast() const;

    // `value` runs from 0 to WEATHER_TRANSITION_TIME. A level of 0 stops the sound.
    void SetRainSound(uint16_t level, uint32_t value);
    void SetWind(int16_t windLevel, uint32_t value, bool restoreAmbients = true);
    void StopRainSound();
    void StopWind();

    uint8_t m_nWeatherType = NONE;
    uint16_t m_nWeatherLevel = LEVEL_NONE;
    uint16_t m_nLightning = 0;
    bool m_bRising = false;
    bool m_bResetPending = false;
    uint32_t m_rgbOvercast = 0xFFFFFF;

    uint32_t m_nEndTime = 0;
    uint32_t m_nNextTransitionTime = 0;
    uint32_t m_nTransitionProgress = 0;
    uint32_t m_nHeavyDuration = 0;
    uint32_t m_nLastUpdateTime = 0;
    uint32_t m_nNextCheckTime = 0;

    CRainStorm m_cRainStorm;
    CSnowStorm m_cSnowStorm;
    std::unique_ptr<CFog> m_cFog;

    CSound m_cRainSound;
    CSound m_cWindSound;
    bool m_bWindSoundOn = false;
    int16_t m_nWindLevel = 0;  // WIND_LIGHT or WIND_STRONG, as last set
    uint32_t m_nWindValue = 0;
    uint32_t m_nRainVolumeValue = 0;
};
