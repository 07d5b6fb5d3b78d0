// Holds the main loop to its frame rate, and measures the rate that it reaches.
#pragma once

#include <cstdint>

class FramePacer {
public:
    FramePacer();

    // Sleeps until the next frame is due. Time that a slow frame loses is not made up.
    void WaitForNextFrame(int32_t framesPerSecond);

    void CountDrawnFrame();
    int32_t FramesInLastSecond() const { return m_framesInLastSecond; }

private:
    uint32_t m_frameStart = 0;
    // What dividing a second into whole milliseconds has left over so far.
    uint32_t m_remainder = 0;

    uint32_t m_secondStart = 0;
    int32_t m_framesInThisSecond = 0;
    int32_t m_framesInLastSecond = 0;
};
