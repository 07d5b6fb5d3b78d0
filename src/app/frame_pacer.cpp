#include "app/frame_pacer.h"

#include <algorithm>
#include <utility>

#include "foundation/clock.h"

namespace {

constexpr uint32_t MILLISECONDS_PER_SECOND = 1000;

}  // namespace

FramePacer::FramePacer() : m_frameStart(ClockMilliseconds()), m_secondStart(m_frameStart) {}

void FramePacer::WaitForNextFrame(int32_t framesPerSecond) {
    const auto rate = static_cast<uint32_t>(std::max(framesPerSecond, 1));
    const uint32_t length = (MILLISECONDS_PER_SECOND + m_remainder) / rate;
    m_remainder = (MILLISECONDS_PER_SECOND + m_remainder) % rate;

    // Counted from when the frame was due, so that oversleeping does not add up.
    const uint32_t spent = ClockMilliseconds() - m_frameStart;
    if (spent < length) ClockSleep(length - spent);
    m_frameStart += std::max(spent, length);
}

void FramePacer::CountDrawnFrame() {
    if (const uint32_t now = ClockMilliseconds(); now - m_secondStart >= MILLISECONDS_PER_SECOND) {
        m_framesInLastSecond = std::exchange(m_framesInThisSecond, 0);
        m_secondStart = now;
    }
    ++m_framesInThisSecond;
}
