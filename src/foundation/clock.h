// The one millisecond clock. It wraps after 49 days, so compare differences, not readings.
#pragma once

#include <cstdint>

uint32_t ClockMilliseconds();
void ClockSleep(uint32_t milliseconds);

// While one exists, time stands still but for Advance and ClockSleep, and neither takes any real time.
class SteppedClock {
public:
    explicit SteppedClock(uint32_t start = 1000);
    ~SteppedClock();
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;

    void Advance(uint32_t milliseconds) { m_now += milliseconds; }
    uint32_t Now() const { return m_now; }

private:
    uint32_t m_now = 0;
    SteppedClock* m_outer = nullptr;
};
