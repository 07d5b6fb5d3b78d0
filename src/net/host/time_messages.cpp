// CTavoshMessage: the game clock and the weather, which only the host changes: clients ask it for a jump of the clock,
// and follow what it announces.
#include "app/tavosh_mivrel.h"
#include "net/host/host_fields.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "screens/world/world_screen.h"
#include "world/area/weather/weather.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/timer_world.h"

namespace {

struct TimeSynch {
    uint32_t time = 0;  // in ticks
    bool jump = false;  // the clock was moved on, rather than kept in step

    static void Fields(auto& io, auto& self) { io(self.time, self.jump); }
};

struct TimeChange {
    uint32_t ticks = 0;

    static void Fields(auto& io, auto& self) { io(self.ticks); }
};

struct WeatherState {
    uint16_t state = 0;

    static void Fields(auto& io, auto& self) { io(self.state); }
};

}  // namespace

bool CTavoshMessage::TimeChangeToServer(uint32_t ticks) {
    const CString host = Network().GetHostName();
    if (!IsSessionClient() || host.IsEmpty()) return false;
    return Network().SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, MSG_TYPE_TIME_SYNCH, MSG_SUBTYPE_TIME_CHANGE,
                                         WritePayload(TimeChange{ticks}));
}

bool CTavoshMessage::TimeSynchBroadcast(uint32_t time, bool jump) {
    if (!IsSessionHost()) return false;
    return Network().SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED,
                                         MSG_TYPE_TIME_SYNCH, MSG_SUBTYPE_TIME_SYNCH_BROADCAST,
                                         WritePayload(TimeSynch{time, jump}));
}

bool CTavoshMessage::OnTimeSynchBroadcast(int32_t, ByteSpan packet) {
    TimeSynch synch;
    if (!ReadPayload(packet, synch)) return false;
    CTimerWorld& clock = Game().m_worldTime;
    const uint32_t local = clock.m_gameTime;
    if (synch.jump) {
        clock.m_gameTime = synch.time;
        clock.CheckForTriggerEventPast();
        if (CScreenWorld* world = g_pTavoshMivrel->GetEngineWorld())
            world->m_pending.m_nTimeAdvanced = static_cast<int32_t>(synch.time - local);
        return true;
    }
    // A clock a few ticks off is left to run. The window is in unsigned ticks, as the clock counts them: where it would
    // reach past either end of the count it holds nothing, and the host's time is taken.
    constexpr uint32_t DELTA = CTimerWorld::MULTIPLAYER_TIME_SYNCH_DELTA;
    if (local >= synch.time - DELTA && local <= synch.time + DELTA) return true;
    clock.m_gameTime = synch.time;
    clock.CheckForTriggerEventPast();
    return true;
}

bool CTavoshMessage::OnTimeChangeToServer(int32_t, ByteSpan packet) {
    TimeChange change;
    return ReadPayload(packet, change) && Game().m_worldTime.AddCurrentTime(change.ticks);
}

bool CTavoshMessage::WeatherBroadcast(uint16_t state) {
    if (!IsSessionHost()) return false;
    return Network().SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED, MSG_TYPE_WEATHER,
                                         MSG_SUBTYPE_WEATHER_BROADCAST, WritePayload(WeatherState{state}));
}

bool CTavoshMessage::OnWeatherBroadcast(int32_t, ByteSpan packet) {
    WeatherState weather;
    CScreenWorld* world = g_pTavoshMivrel->GetEngineWorld();
    if (!ReadPayload(packet, weather) || !world) return false;
    world->GetWeather().SetCurrentWeather(Game().GetVisibleArea(), weather.state);
    return true;
}
