#include "sound/pcm_stream.h"

PcmStream::PcmStream(int channels, int samplesPerSecond)
    : m_format{static_cast<uint16_t>(channels), static_cast<uint32_t>(samplesPerSecond)} {}

void PcmStream::Queue(std::span<const int16_t> samples) {
    m_source.ReclaimPlayed();
    m_source.Queue({reinterpret_cast<const uint8_t*>(samples.data()), samples.size_bytes()}, m_format);
    m_source.KeepPlaying();
}
