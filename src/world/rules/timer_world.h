// The game clock. It counts ticks, leads the visible area through dawn and dusk, and words dates for the player.
#pragma once

#include <cstdint>

#include "foundation/string.h"

enum class DayPhase { Night, Dawn, Day, Dusk };

class CTimerWorld {
public:
    // These count ticks, whatever their names say: a game hour lasts five real minutes.
    static constexpr uint32_t TIMESCALE_MSEC_PER_SEC = 15;
    static constexpr uint32_t TIMESCALE_SEC_PER_MIN = 60;
    static constexpr uint32_t TIMESCALE_MIN_PER_HOUR = 5;
    static constexpr uint32_t TIMESCALE_HOUR_PER_DAY = 24;
    static constexpr uint32_t TIMESCALE_MSEC_PER_HOUR = 4500;
    static constexpr uint32_t TIMESCALE_MSEC_PER_DAY = 108000;
    // The same hour, as sixty minutes of the game's world.
    static constexpr uint32_t TIMESCALE_MSEC_PER_SEC2 = 15;
    static constexpr uint32_t TIMESCALE_SEC_PER_MIN2 = 5;
    static constexpr uint32_t TIMESCALE_MIN_PER_HOUR2 = 60;
    static constexpr uint32_t TIMESCALE_HOUR_PER_DAY2 = 24;
    static constexpr uint32_t TIMESCALE_MSEC_PER_HOUR2 =
        TIMESCALE_MSEC_PER_SEC2 * TIMESCALE_SEC_PER_MIN2 * TIMESCALE_MIN_PER_HOUR2;
    static constexpr uint32_t TIMESCALE_MSEC_PER_DAY2 = TIMESCALE_MSEC_PER_HOUR2 * TIMESCALE_HOUR_PER_DAY2;
    static_assert(TIMESCALE_MSEC_PER_DAY2 == TIMESCALE_MSEC_PER_DAY);

    // The talk tables' tokens that dates, durations and the clock are worded with.
    static constexpr const char* TOKEN_MINUTE = "MINUTE";
    static constexpr const char* TOKEN_HOUR = "HOUR";
    static constexpr const char* TOKEN_DAY = "DAY";
    static constexpr const char* TOKEN_MONTH = "MONTH";
    static constexpr const char* TOKEN_YEAR = "YEAR";
    static constexpr const char* TOKEN_MONTHNAME = "MONTHNAME";
    static constexpr const char* TOKEN_DAYANDMONTH = "DAYANDMONTH";
    static constexpr const char* TOKEN_GAMEDAY = "GAMEDAY";
    static constexpr const char* TOKEN_GAMEDAYS = "GAMEDAYS";
    static constexpr const char* TOKEN_DURATION = "DURATION";
    static constexpr const char* TOKEN_DURATIONNOAND = "DURATIONNOAND";
    static constexpr const char* TOKEN_MINUTES_ELAPSED = "MINUTES_ELAPSED";
    static constexpr const char* TOKEN_HOURS_ELAPSED = "HOURS_ELAPSED";

    static constexpr uint32_t TIME_DAWN_HOUR = 6;
    static constexpr uint32_t TIME_DAY_HOUR = 7;
    static constexpr uint32_t TIME_NOON_HOUR = 12;
    static constexpr uint32_t TIME_EVENING_HOUR = 18;
    static constexpr uint32_t TIME_DUSK_HOUR = 21;
    static constexpr uint32_t TIME_NIGHT_HOUR = 22;

    // Ticks after midnight.
    static constexpr uint32_t TIME_DAWN = TIME_DAWN_HOUR * TIMESCALE_MSEC_PER_HOUR;
    static constexpr uint32_t TIME_DAY = TIME_DAY_HOUR * TIMESCALE_MSEC_PER_HOUR;
    static constexpr uint32_t TIME_NOON = TIME_NOON_HOUR * TIMESCALE_MSEC_PER_HOUR;
    static constexpr uint32_t TIME_EVENING = TIME_EVENING_HOUR * TIMESCALE_MSEC_PER_HOUR;
    static constexpr uint32_t TIME_DUSK = TIME_DUSK_HOUR * TIMESCALE_MSEC_PER_HOUR;
    static constexpr uint32_t TIME_NIGHT = TIME_NIGHT_HOUR * TIMESCALE_MSEC_PER_HOUR;
    static constexpr uint32_t TIME_APPROACHING_DELTA = 450;
    static constexpr uint32_t TIME_APPROACHING_DAWN = TIME_DAWN - TIME_APPROACHING_DELTA;
    static constexpr uint32_t TIME_APPROACHING_DUSK = TIME_DUSK - TIME_APPROACHING_DELTA;

    static constexpr uint8_t PERCENTAGE_RESET = 255;
    static constexpr uint32_t MULTIPLAYER_TIME_SYNCH_INTERVAL = 450;
    static constexpr uint32_t MULTIPLAYER_TIME_SYNCH_DELTA = 5;

    // The clock steps on every second frame; if forced, even while it is stopped.
    void UpdateTime(bool force);
    // A hidden interface shows while the clock stands. Stopping takes the last tick back.
    void StartTime();
    void StopTime();

    // A jump of a minute or less does nothing. A client only asks the host, and answers false if it could not.
    bool AddCurrentTime(uint32_t ticks);
    bool AdvanceCurrentTime(uint32_t timeOfDay);

    // Tell the visible area the time of day: after a tick, and after a jump.
    void CheckForTriggerEventAbsolute();
    void CheckForTriggerEventPast();

    // Each sets the date and duration tokens for `time`, and gives the text of `strref`. An hour has five minutes in
    // the first, and sixty in the second.
    static CString GetCurrentTimeString(uint32_t time, uint32_t strref);
    static CString GetCurrentTimeString2(uint32_t time, uint32_t strref);
    CString GetCurrentClockTime() const;

    uint32_t GetTimeOfDay() const { return m_gameTime % TIMESCALE_MSEC_PER_DAY; }
    DayPhase GetDayPhase() const {
        const uint32_t time = GetTimeOfDay();
        if (time < TIME_DAWN || time >= TIME_NIGHT) return DayPhase::Night;
        return time < TIME_DAY ? DayPhase::Dawn : time < TIME_DUSK ? DayPhase::Day : DayPhase::Dusk;
    }
    // During dawn and dusk, which each last an hour: from 0 at night to 255 by day.
    uint8_t GetDaylight() const {
        const auto progress =
            static_cast<uint8_t>(m_gameTime % TIMESCALE_MSEC_PER_HOUR * 256 / TIMESCALE_MSEC_PER_HOUR);
        return GetDayPhase() == DayPhase::Dusk ? 255 - progress : progress;
    }
    // Hours begin half an hour early in schedules, and area files count on it.
    uint32_t GetScheduleHour() const {
        return (m_gameTime + TIMESCALE_MSEC_PER_HOUR / 2) % TIMESCALE_MSEC_PER_DAY / TIMESCALE_MSEC_PER_HOUR;
    }
    // A schedule has a bit for each hour.
    bool IsScheduledNow(uint32_t schedule) const { return (schedule >> GetScheduleHour() & 1) != 0; }

    uint32_t m_gameTime = 0;
    bool m_bActive = false;
    uint8_t m_nLastLevel = 0;  // the last step of dawn or dusk that the area was given
};
