// Decoding speed. "real_time_x" is seconds of sound decoded in a second; ACM is meant to reach 200.
#include <benchmark/benchmark.h>

#include <random>

#include "sound/audio_decoder.h"
#include "support/loopback.h"

namespace {

constexpr int SECONDS = 10;

// Stereo at 44,100 Hz, twice the rate of most music, with noise so that every sub-band has something in it.
Recording NoisyTone() {
    Recording recording = Tone(440, SECONDS * 1000, 2, 44100);
    std::minstd_rand random;
    for (int16_t& sample : recording.samples) sample = static_cast<int16_t>(sample + random() % 1024);
    return recording;
}

struct Feed {
    ByteSpan bytes;

    static int Read(void* self, void* destination, int length) {
        auto& feed = *static_cast<Feed*>(self);
        const size_t count = std::min(feed.bytes.size(), static_cast<size_t>(length));
        std::copy_n(feed.bytes.begin(), count, static_cast<uint8_t*>(destination));
        feed.bytes = feed.bytes.subspan(count);
        return static_cast<int>(count);
    }
};

void Report(benchmark::State& state) {
    state.counters["real_time_x"] = benchmark::Counter(SECONDS, benchmark::Counter::kIsIterationInvariantRate);
}

// A fine step gives linear columns, and a coarse one the short codes.
void DecodeAcm(benchmark::State& state) {
    const AcmPacking packing{.levels = 7, .rows = 16, .step = static_cast<int>(state.range(0))};
    const Bytes file = WriteAcm(NoisyTone(), packing);
    Bytes buffer(32768);
    const int size = static_cast<int>(buffer.size());
    for (auto _ : state) {
        Feed feed{file};
        int channels = 0, rate = 0, samples = 0;
        AudioDecoder* decoder = Create_AudioDecoder(Feed::Read, &feed, &channels, &rate, &samples);
        while (AudioDecoder_Read(decoder, buffer.data(), size) == size) benchmark::DoNotOptimize(buffer.data());
        AudioDecoder_Close(decoder);
    }
    Report(state);
}
BENCHMARK(DecodeAcm)->ArgName("step")->Arg(2)->Arg(64)->Unit(benchmark::kMillisecond);

void DecodeOgg(benchmark::State& state) {
    const Bytes file = WriteOgg(NoisyTone());
    Bytes buffer(32768);
    const int size = static_cast<int>(buffer.size());
    for (auto _ : state) {
        int channels = 0, rate = 0, bytes = 0;
        AudioDecoder* decoder = Create_AudioDecoderOggFromMemory(file, &channels, &rate, &bytes);
        while (AudioDecoder_ReadOgg(decoder, buffer.data(), size) == size) benchmark::DoNotOptimize(buffer.data());
        AudioDecoder_CloseOgg(decoder);
    }
    Report(state);
}
BENCHMARK(DecodeOgg)->Unit(benchmark::kMillisecond);

}  // namespace
