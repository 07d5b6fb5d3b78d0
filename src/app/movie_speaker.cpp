#include "app/movie_speaker.h"

#include "sound/pcm_stream.h"

namespace {

class StreamSpeaker final : public MovieSpeaker {
public:
    StreamSpeaker(int channels, int samplesPerSecond) : m_stream(channels, samplesPerSecond) {}

    void Queue(std::span<const int16_t> samples) override { m_stream.Queue(samples); }
    void SetVolume(float volume) override { m_stream.SetVolume(volume); }

private:
    PcmStream m_stream;
};

}  // namespace

std::unique_ptr<MovieSpeaker> CreateMovieSpeaker(int channels, int samplesPerSecond) {
    return std::make_unique<StreamSpeaker>(channels, samplesPerSecond);
}
