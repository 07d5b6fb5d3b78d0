// Dates, durations and the clock's face, worded by the talk table through its tokens.
#include "app/tavosh_mivrel.h"
#include "res/2da.h"
#include "res/tlk_table.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/rules/timer_world.h"

namespace {

using Clock = CTimerWorld;

constexpr uint32_t STRREF_AND = EngineString(820);
constexpr uint32_t STRREF_DAYS = EngineString(937);
constexpr uint32_t STRREF_ONE_DAY = EngineString(938);
constexpr uint32_t STRREF_HOURS = EngineString(1022);
constexpr uint32_t STRREF_ONE_HOUR = EngineString(1023);
constexpr uint32_t STRREF_CLOCK = 65027;

constexpr uint32_t TICKS_PER_HOUR = CTimerWorld::TIMESCALE_MSEC_PER_HOUR;
constexpr uint32_t TICKS_PER_DAY = CTimerWorld::TIMESCALE_MSEC_PER_DAY;
constexpr uint32_t HOURS_ON_THE_DIAL = 12;

CString Text(uint32_t strref) { return g_pTavoshMivrel->GetTlkTable().FetchText(strref); }
void SetToken(const char* name, CString text) { g_pTavoshMivrel->GetTlkTable().m_tokens[name] = std::move(text); }
void SetNumber(const char* name, uint32_t number, int digits = 1) {
    SetToken(name, FormatString("%0*d", digits, static_cast<int32_t>(number)));
}

uint32_t HourOf(uint32_t time) { return time % TICKS_PER_DAY / TICKS_PER_HOUR; }
uint32_t MinuteOf(uint32_t time, uint32_t minutesPerHour) {
    return time % TICKS_PER_HOUR * minutesPerHour / TICKS_PER_HOUR;
}

uint32_t CalendarValue(const char* row) { return Rules().Table(CRuleTables::YEARS).GetAtLong("VALUE", row); }

// The days of a month, counted from 0; none for the first that is missing, whatever the table's default.
uint32_t DaysOf(int month) {
    const C2DArray& months = Rules().Table(CRuleTables::MONTHS);
    const int row = months.FindRow(FormatString("%d", month));
    return row == C2DArray::NOT_FOUND ? 0 : std::max(months.GetAtLong(months.FindColumn("DAYS"), row), 0);
}

// Without a calendar the tokens stay as they are.
void SetDateTokens(uint32_t days) {
    uint64_t daysPerYear = 0;
    for (int month = 0; DaysOf(month) != 0; ++month) daysPerYear += DaysOf(month);
    if (daysPerYear == 0) return;

    int month = 0;
    auto day = static_cast<uint32_t>(days % daysPerYear);
    while (day >= DaysOf(month)) day -= DaysOf(month++);

    SetNumber(Clock::TOKEN_DAY, day + 1);
    SetNumber(Clock::TOKEN_MONTH, month + 1);
    SetNumber(Clock::TOKEN_YEAR, static_cast<uint32_t>(days / daysPerYear) + CalendarValue("STARTYEAR"));
    SetToken(Clock::TOKEN_MONTHNAME,
             Text(Rules().Table(CRuleTables::MONTHS).GetAtLong("NAME", FormatString("%d", month))));
    // A month of one day is a feast between two others.
    SetToken(Clock::TOKEN_DAYANDMONTH,
             Text(CalendarValue(DaysOf(month) == 1 ? "SPECIALDAYMONTHFORMAT" : "NORMALDAYMONTHFORMAT")));
}

void SetDurationTokens(uint32_t time) {
    const uint32_t days = time / TICKS_PER_DAY;
    const CString dayText = days == 0 ? CString() : Text(days > 1 ? STRREF_DAYS : STRREF_ONE_DAY) + " ";
    const CString conjunction = days == 0 ? CString() : Text(STRREF_AND) + " ";
    const CString hourText = Text(HourOf(time) == 1 ? STRREF_ONE_HOUR : STRREF_HOURS);
    SetToken(Clock::TOKEN_DURATION, dayText + conjunction + hourText);
    SetToken(Clock::TOKEN_DURATIONNOAND, dayText + hourText);
}

CString TimeText(uint32_t time, uint32_t strref, uint32_t minutesPerHour) {
    const uint32_t calendarTime = time + CalendarValue("STARTTIME") * CTimerWorld::TIMESCALE_MSEC_PER_SEC;
    SetNumber(Clock::TOKEN_MINUTE, MinuteOf(calendarTime, minutesPerHour), 2);
    SetNumber(Clock::TOKEN_HOUR, HourOf(calendarTime));
    SetNumber(Clock::TOKEN_GAMEDAY, time / TICKS_PER_DAY + 1);
    SetNumber(Clock::TOKEN_GAMEDAYS, time / TICKS_PER_DAY);
    SetDateTokens(calendarTime / TICKS_PER_DAY);
    SetDurationTokens(time);
    SetNumber(Clock::TOKEN_MINUTES_ELAPSED, MinuteOf(time, minutesPerHour), 2);
    SetNumber(Clock::TOKEN_HOURS_ELAPSED, time / TICKS_PER_HOUR);
    return Text(strref);
}

}  // namespace

CString CTimerWorld::GetCurrentTimeString(uint32_t time, uint32_t strref) {
    return TimeText(time, strref, TIMESCALE_MIN_PER_HOUR);
}

CString CTimerWorld::GetCurrentTimeString2(uint32_t time, uint32_t strref) {
    return TimeText(time, strref, TIMESCALE_MIN_PER_HOUR2);
}

CString CTimerWorld::GetCurrentClockTime() const {
    const uint32_t hour = HourOf(m_gameTime);
    SetNumber("CLOCK_HOUR", hour % HOURS_ON_THE_DIAL == 0 ? HOURS_ON_THE_DIAL : hour % HOURS_ON_THE_DIAL);
    SetNumber("CLOCK_MINUTE", MinuteOf(m_gameTime, TIMESCALE_MIN_PER_HOUR2), 2);
    SetToken("CLOCK_AMPM", hour < TIME_NOON_HOUR ? "AM" : "PM");
    return Text(STRREF_CLOCK);
}
