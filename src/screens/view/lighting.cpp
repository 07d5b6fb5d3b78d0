// CZorbelin: the light of the hour and the weather, and lightning.
#include <algorithm>

#include "foundation/random.h"
#include "foundation/util.h"
#include "screens/view/view_host.h"
#include "screens/view/zorbelin.h"
#include "video/vid_mode.h"

namespace {

constexpr int SECOND_MOVIE_BIT = 0x4000;
constexpr int CALLED_BOLT_TICKS = 30;
constexpr int BRIGHTEST_FLASH = 155;
constexpr int LONGEST_FLASH = 15;
constexpr int STRIKING_VOLUME = 85;  // only a louder thunder can strike the ground
constexpr int THUNDER_VOLUME_SPREAD = 10;

struct LightningPace {
    int frequency;
    int shortestWait;  // updates
    int spread;
};
constexpr LightningPace LIGHTNING_PACES[] = {
    {CZorbelin::LIGHTNING_RARE, 150, 1000},
    {CZorbelin::LIGHTNING_REGULAR, 100, 700},
    {CZorbelin::LIGHTNING_FREQUENT, 45, 200},
};

struct Thunder {
    int rainLevel;
    int volume;
};
constexpr Thunder THUNDERS[] = {{0, 40}, {4, 50}, {8, 80}, {12, 90}};

// `way` is in 256ths, and no channel of `to` is below that of `from`.
uint32_t Between(uint32_t from, uint32_t to, int way) {
    const auto channel = [&](int (*of)(uint32_t)) { return of(from) + ((of(to) - of(from)) * way >> 8); };
    return MakeColor(channel(RedOf), channel(GreenOf), channel(BlueOf));
}

// Dawn and dusk each lead from the night's colour through a colour of their own to the day's.
uint32_t TwilightColor(uint32_t night, uint32_t halfWay, uint32_t day, uint8_t progress) {
    const int way = uint8_t(2 * progress);
    return progress < CZorbelin::TRUE_DAWNDUSK_INTENTSITY ? Between(night, halfWay, way) : Between(halfWay, day, way);
}

bool ReadyMovie(Twilight twilight, bool switchAfterwards) {
    const bool second = Rand() & SECOND_MOVIE_BIT;
    const char* movie = twilight == Twilight::Dawn ? (second ? CZorbelin::DAWN_MOVIE2 : CZorbelin::DAWN_MOVIE)
                                                   : (second ? CZorbelin::DUSK_MOVIE2 : CZorbelin::DUSK_MOVIE);
    return ViewHost::Current().ReadyTwilightMovie(movie, twilight, switchAfterwards);
}

bool HostsDayAndNightElsewhere() {
    const ViewWorld world = ViewHost::Current().World();
    return world.multiplayer && world.hosting && ViewHost::Current().ExtendedDayNightAreaActive();
}

}  // namespace

uint32_t CZorbelin::GetGlobalLighting(bool noTimeOfDay) const {
    if (m_pFlashTint) return m_rgbFlashTint;
    const uint32_t base = noTimeOfDay ? RGB_WHITE : m_rgbDayNight;
    const auto channel = [&](int (*of)(uint32_t)) {
        return std::min(255, std::min(of(m_rgbWeather), of(base)) + of(m_lightning.m_rgbLightningAdd));
    };
    return MakeColor(channel(RedOf), channel(GreenOf), channel(BlueOf));
}

uint32_t CZorbelin::UpdateLighting() {
    const uint32_t lighting = GetGlobalLighting();
    if (CVidMode* mode = CVidMode::Current()) mode->SetGlobalTintColor(lighting);
    return lighting;
}

void CZorbelin::SetDay() { SetTimeOfDay(DAY, 255, RGB_DAY_COLOR, RGB_DAY_RAINCOLOR); }

void CZorbelin::SetNight() { SetTimeOfDay(NIGHT, 0, RGB_NIGHT_COLOR, RGB_NIGHT_RAINCOLOR); }

void CZorbelin::SetTimeOfDay(uint8_t dayNight, uint8_t progress, uint32_t light, uint32_t rain) {
    SwitchLayoutTo(dayNight);
    if (!HasDayNightCycle()) return;
    m_nDawnDusk = progress;
    m_rgbDayNight = light;
    m_rgbDayNightRain = rain;
}

void CZorbelin::SwitchLayoutTo(uint8_t dayNight) {
    m_bDawnDuskMovie = false;
    if (HasDayNightCycle()) m_nDayNight = m_nDayNightLight = dayNight;
}

void CZorbelin::SetDawn(uint8_t progress, bool playMovie) {
    if (!HasDayNightCycle()) {
        if (HostsDayAndNightElsewhere()) SetDawnMultiHost(progress);
        return;
    }
    if (HasNightLayout() && progress >= TRUE_DAWNDUSK_INTENTSITY && m_nDayNightLight != DAY) {
        const ViewHost& host = ViewHost::Current();
        const bool mayPlay = playMovie && host.Screen().worldScreenActive && !host.World().cutScene;
        if (!mayPlay || !ReadyMovie(Twilight::Dawn, true)) SwitchLayoutTo(DAY);
    } else if (HasNightLayout() && progress < TRUE_DAWNDUSK_INTENTSITY - 1 && m_nDayNight != NIGHT) {
        SwitchLayoutTo(NIGHT);
    }
    m_rgbDayNight = TwilightColor(RGB_NIGHT_COLOR, RGB_PRIMEDAWN_COLOR, RGB_DAY_COLOR, progress);
    m_rgbDayNightRain = TwilightColor(RGB_NIGHT_RAINCOLOR, RGB_PRIMEDAWN_RAINCOLOR, RGB_DAY_RAINCOLOR, progress);
    m_nDawnDusk = progress;
}

void CZorbelin::SetDusk(uint8_t progress, bool playMovie) {
    if (!HasDayNightCycle()) {
        if (HostsDayAndNightElsewhere()) SetDuskMultiHost(progress);
        return;
    }
    if (HasNightLayout() && progress < TRUE_DAWNDUSK_INTENTSITY && m_nDayNightLight != NIGHT) {
        const bool mayPlay = playMovie && ViewHost::Current().Screen().worldScreenActive;
        if (!mayPlay || !ReadyMovie(Twilight::Dusk, true)) SwitchLayoutTo(NIGHT);
    } else if (HasNightLayout() && progress > TRUE_DAWNDUSK_INTENTSITY + 1 && m_nDayNight != DAY) {
        SwitchLayoutTo(DAY);
    }
    m_rgbDayNight = TwilightColor(RGB_NIGHT_COLOR, RGB_PRIMEDUSK_COLOR, RGB_DAY_COLOR, progress);
    m_rgbDayNightRain = TwilightColor(RGB_NIGHT_RAINCOLOR, RGB_PRIMEDUSK_RAINCOLOR, RGB_DAY_RAINCOLOR, progress);
    m_nDawnDusk = progress;
}

void CZorbelin::SetDawnMultiHost(uint8_t progress) {
    if (progress >= TRUE_DAWNDUSK_INTENTSITY) ReadyHostMovie(Twilight::Dawn);
}

void CZorbelin::SetDuskMultiHost(uint8_t progress) {
    if (progress < TRUE_DAWNDUSK_INTENTSITY) ReadyHostMovie(Twilight::Dusk);
}

void CZorbelin::ReadyHostMovie(Twilight twilight) {
    if (!std::exchange(m_bDawnDuskMovie, true)) ReadyMovie(twilight, false);
}

void CZorbelin::SetCurrentWeather(uint32_t color, int16_t kind, int level, int lightning) {
    m_rgbWeather = color;
    switch (kind) {
        case WEATHER_NONE:
            m_lightning.m_nLightningFreq = 0;
            m_lightning.m_nLightningCountdown = -1;
            m_nRainLevel = level;
            break;
        case WEATHER_RAIN:
            m_bLightning = lightning != 0;
            m_lightning.m_nLightningFreq = lightning;
            if (lightning != 0) {
                m_lightning.m_nLightningCountdown = 0;
            } else {
                m_lightning.m_bResetWeatherLight = true;
            }
            m_nRainLevel = level;
            break;
        case WEATHER_SNOW: m_nSnowLevel = level; break;
        case WEATHER_FOG: m_nFogLevel = level; break;
    }
}

void CZorbelin::CallLightning(int x, int y) {
    m_lightning.m_bLightningRequested = true;
    m_lightning.m_ptBolt = {x, y};
    m_bBolt = true;
    m_lightning.m_nBoltTicks = CALLED_BOLT_TICKS;
}

void CZorbelin::UpdateLightning() {
    int& countdown = m_lightning.m_nLightningCountdown;
    if (m_lightning.m_nFlashTicks > 0 && --m_lightning.m_nFlashTicks == 0) {
        m_lightning.m_bResetWeatherLight = true;
        countdown = -1;
    }
    if (int& bolt = m_lightning.m_nBoltTicks; bolt >= 0 && --bolt <= 0) {
        bolt = -1;
        m_bBolt = false;
    }

    for (const LightningPace& pace : LIGHTNING_PACES) {
        if (countdown == -1 && pace.frequency == m_lightning.m_nLightningFreq) {
            countdown = pace.shortestWait + CUtil::UtilRandInt(pace.spread);
        }
    }
    const bool due = countdown != -1 && --countdown <= 0;
    if (due) countdown = -1;
    if (std::exchange(m_lightning.m_bLightningRequested, false) || due) StrikeLightning();

    if (std::exchange(m_lightning.m_bResetWeatherLight, false)) {
        m_lightning.m_rgbLightningAdd = 0;
        countdown = -1;
        m_rgbRain = m_rgbDayNightRain;
    }
}

void CZorbelin::StrikeLightning() {
    const int brightness = CUtil::UtilRandInt(BRIGHTEST_FLASH);
    m_lightning.m_rgbLightningAdd = MakeColor(brightness, brightness, brightness);
    m_rgbRain = RGB_WHITE;

    CSound& sound = m_lightning.m_soundThunder;
    sound.SetResRef(THUNDERRESREFS[RandMod(NUM_THUNDER_SOUNDS)]);
    sound.SetChannel(SOUND_CHANNEL_AREA_AMBIENT);
    int volume = 0;
    for (const Thunder& thunder : THUNDERS) {
        if (thunder.rainLevel != m_nRainLevel) continue;
        volume = thunder.volume + RandMod(THUNDER_VOLUME_SPREAD);
        sound.SetVolume(volume);
    }

    ViewHost& host = ViewHost::Current();
    const bool decides = !host.World().multiplayer || host.World().hosting;
    if (decides && host.Options().weather && volume > STRIKING_VOLUME && CUtil::UtilRandInt(100) <= m_nStrikeChance) {
        host.OnLightningStrike(m_pArea);
    }
    sound.Play();
    m_lightning.m_nFlashTicks = 1 + CUtil::UtilRandInt(LONGEST_FLASH);
}
