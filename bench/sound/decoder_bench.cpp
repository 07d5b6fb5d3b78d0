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

void Decode(benchmark::State& state, const Bytes& file, std::unique_ptr<AudioDecoder> (*create)(ByteSpan)) {
    Bytes buffer(32768);
    for (auto _ : state) {
        const auto decoder = create(file);
        while (decoder->Read(buffer) == buffer.size()) benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["real_time_x"] = benchmark::Counter(SECONDS, benchmark::Counter::kIsIterationInvariantRate);
}

// A fine step gives linear columns, and a coarse one the short codes.
void DecodeAcm(benchmark::State& state) {
    const AcmPacking packing{.levels = 7, .rows = 16, .step = static_cast<int>(state.range(0))};
    Decode(state, WriteAcm(NoisyTone(), packing), Create_AudioDecoder);
}
BENCHMARK(DecodeAcm)->ArgName("step")->Arg(2)->Arg(64)->Unit(benchmark::kMillisecond);

void DecodeOgg(benchmark::State& state) { Decode(state, WriteOgg(NoisyTone()), Create_AudioDecoderOgg); }
BENCHMARK(DecodeOgg)->Unit(benchmark::kMillisecond);

}  // namespace
