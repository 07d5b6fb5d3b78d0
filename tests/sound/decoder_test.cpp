#include <gmock/gmock.h>

#include <random>

#include "sound/music_file.h"
#include "sound/res_wave.h"
#include "sound/sound_extension.h"
#include "support/damage.h"
#include "support/installation.h"
#include "support/loopback.h"

namespace {

using Samples = std::vector<int16_t>;
using testing::ElementsAre;

// An ACM stream spelt out by hand.
class Acm {
public:
    Acm(int samples, int levels, int rows, int version = 1) {
        Number(0x032897, 24).Number(version, 8).Number(samples, 32).Number(1, 16).Number(22050, 16);
        Number(levels, 4).Number(rows, 12);
    }

    Acm& Block(int power, int step) { return Number(power, 4).Number(step, 16); }

    // The bits in the order in which they are read.
    Acm& Column(int kind, std::string_view bits = {}) {
        Number(kind, 5);
        for (const char bit : bits) {
            if (bit != ' ') Number(bit == '1', 1);
        }
        return *this;
    }

    Acm& Number(uint32_t value, int width) {
        for (int i = 0; i < width; ++i, ++m_count) {
            if (m_count % 8 == 0) bytes.push_back(0);
            bytes.back() |= (value >> i & 1) << m_count % 8;
        }
        return *this;
    }

    Bytes bytes;

private:
    int m_count = 0;
};

Samples ReadSamples(auto& source, size_t count) {
    Samples samples(count);
    samples.resize(source.Read({reinterpret_cast<uint8_t*>(samples.data()), 2 * count}) / 2);
    return samples;
}

Samples Decode(ByteSpan acm) {
    const auto decoder = Create_AudioDecoder(acm);
    return decoder ? ReadSamples(*decoder, static_cast<size_t>(decoder->GetSize() / 2 + 10)) : Samples();
}

int LargestError(const Samples& a, const Samples& b, size_t from = 0) {
    EXPECT_EQ(a.size(), b.size());
    int error = 0;
    for (size_t i = from; i < std::min(a.size(), b.size()); ++i) error = std::max(error, std::abs(a[i] - b[i]));
    return error;
}

TEST(AcmDecoder, UnpacksEveryKind) {
    struct Case {
        int kind;
        const char* bits;
        Samples values;
    };
    const Case cases[] = {
        {0, "", {0, 0, 0}},
        {3, "000 100 111", {-4, -3, 3}},
        {5, "00001 11110", {0, -1}},
        {17, "0 10 111 110 0", {0, 0, 0, 1, -1, 0}},  // the last pair has room for one
        {18, "0 11 10", {0, 1, -1}},
        {19, "10101 11111", {-1, 0, 1, -1, -1}},  // 21, and a number that is too large
        {20, "0 10 1100 1110 1101 1111", {0, 0, 0, -2, -1, 1, 2}},
        {21, "0 100 110 101 111", {0, -2, -1, 1, 2}},
        {22, "0010101", {2, -1, 1}},  // 84
        {23, "0 10 1101 1100 11100 11110 11101 11111", {0, 0, 0, 1, -1, -3, -2, 2, 3}},
        {24, "0 101 100 1100 1110 1101 1111", {0, 1, -1, -3, -2, 2, 3}},
        {26, "0 10 11000 11110 11001 11111", {0, 0, 0, -4, -1, 1, 4}},
        {27, "0 1100 1010 1101 1011", {0, -3, -2, 2, 3}},
        {29, "0000010 0001111", {5, -3, 5}},  // 32 and 120
    };
    for (const Case& c : cases) {
        // The second block shows that the first took just its own bits.
        const int rows = static_cast<int>(c.values.size());
        Acm acm(rows + 1, 0, rows);
        acm.Block(4, 10).Column(c.kind, c.bits).Block(2, 7).Column(3, "111");
        Samples expected;
        for (const int16_t value : c.values) expected.push_back(static_cast<int16_t>(10 * value));
        expected.push_back(21);
        EXPECT_EQ(Decode(acm.bytes), expected) << c.kind;
    }
}

TEST(AcmDecoder, WrapsAmplitudesAndKeepsThoseThatABlockDoesNotSet) {
    Acm acm(4, 0, 2);
    acm.Block(2, 30000).Column(3, "111 101").Block(1, 5).Column(3, "111 101");
    EXPECT_THAT(Decode(acm.bytes), ElementsAre(90000 - 65536, 30000, 90000 - 65536, 5));
}

TEST(AcmDecoder, TransformsAndCarriesItsStateFromBlockToBlock) {
    // Rows (100, 200, 300, -100) and zeros. The first level makes 101 200 -99 500 701 0 -299 100 of them, and the
    // second 101 2 402 -898 1602 902 402 -698, which are then shifted by two.
    Acm acm(8, 2, 1);
    acm.Block(2, 100).Column(3, "101").Column(3, "011").Column(3, "111").Column(3, "110");
    acm.Block(0, 0).Column(0).Column(0).Column(0).Column(0);
    EXPECT_THAT(Decode(acm.bytes), ElementsAre(25, 0, 100, -225, 400, 225, 100, -175));
}

TEST(AcmDecoder, StopsAtAnInvalidKindAndReadsZerosPastTheEnd) {
    const LogCapture log;
    for (const int kind : {1, 2, 25, 28, 30, 31}) {
        EXPECT_THAT(Decode(Acm(3, 0, 1).Block(2, 1).Column(3, "111").Block(2, 1).Column(kind).bytes), ElementsAre(3));
    }
    EXPECT_THAT(Decode(Acm(3, 0, 1).Block(2, 1).Column(3, "111").bytes), ElementsAre(3, 0, 0));
}

TEST(AcmDecoder, RefusesHeadersThatItCannotFollow) {
    EXPECT_TRUE(Create_AudioDecoder(Acm(1, 0, 1).bytes));
    EXPECT_FALSE(Create_AudioDecoder(Acm(1, 0, 1, 2).bytes));
    EXPECT_FALSE(Create_AudioDecoder(Acm(1, 3, 0).bytes));
    EXPECT_FALSE(Create_AudioDecoder(Acm(1, 15, 4095).bytes));
}

TEST(AcmDecoder, GivesBackWhatWasPacked) {
    Recording noise;
    std::minstd_rand random;
    for (int i = 0; i < 9001; ++i) noise.samples.push_back(static_cast<int16_t>(random()) >> (i / 600));
    EXPECT_EQ(Decode(WriteAcm(noise, ACM_LOSSLESS)), noise.samples);

    const Recording tone = Tone(440, 700, 2);
    for (const int levels : {1, 4, 7}) {
        const Bytes acm = WriteAcm(tone, {.levels = levels, .rows = 17, .step = 2});
        EXPECT_LT(LargestError(Decode(acm), tone.samples, size_t{6} << levels), 4 + 4 * levels) << levels;
    }
}

TEST(Wave, DecodesEachKindOfFile) {
    const ScopedResources resources;
    const Recording tone = Tone(440, 500, 2, 44100);
    const std::pair<Bytes, int> filesAndErrors[] = {{WriteWav(tone), 0}, {WriteWavc(tone), 20}, {WriteOgg(tone), 500}};
    for (const auto& [file, error] : filesAndErrors) {
        dimmServiceFromMemory("TONE", RES_WAV, file);
        const CResWave* wave = CResHelper<CResWave>("TONE").DemandRes();
        ASSERT_TRUE(wave) << error;
        EXPECT_EQ(*wave->GetWaveFormatPtr(), (PcmFormat{2, 44100, 16}));
        Samples samples(wave->GetWaveSize() / 2);
        ASSERT_TRUE(wave->CopyWaveData({reinterpret_cast<uint8_t*>(samples.data()), wave->GetWaveSize()}));
        EXPECT_LE(LargestError(samples, tone.samples, 200), error);
    }

    dimmServiceFromMemory("TONE", RES_WAV, WriteWav({1, 8000, {0, 0x7F00, -0x8000}}, 8));
    Bytes bytes(3);
    EXPECT_TRUE(CResHelper<CResWave>("TONE").DemandRes()->CopyWaveData(bytes));
    EXPECT_THAT(bytes, ElementsAre(128, 255, 0));
}

TEST(MusicFile, PutsItsPrefixFirstAlsoAfterSeekingBack) {
    const TestInstallation game;
    const Samples prefix = {-1, -2, -3};
    game.Put("install:/a.acm", WriteDafs(prefix, WriteAcm({1, 22050, {1, 2, 3, 4, 5, 6}}, ACM_LOSSLESS)));
    const auto file = MusicFile::Open("install:/a.acm");
    ASSERT_TRUE(file);
    EXPECT_THAT(ReadSamples(*file, 4), ElementsAre(-1, -2, -3, 4));
    EXPECT_EQ(file->Seek(4), 4);
    EXPECT_THAT(ReadSamples(*file, 9), ElementsAre(-3, 4, 5, 6));
    EXPECT_EQ(file->Seek(1000), 12);
}

TEST(MusicFile, EndsWhereAnOggStreamIsDamaged) {
    const TestInstallation game;
    Recording noise;
    std::minstd_rand random;
    for (int i = 0; i < 100000; ++i) noise.samples.push_back(static_cast<int16_t>(random() % 8000));
    Bytes ogg = WriteOgg(noise);
    ogg[ogg.size() / 2] ^= 0xFF;
    game.Put("install:/a.acm", ogg);

    const LogCapture log;
    const auto file = MusicFile::Open("install:/a.acm");
    const size_t count = ReadSamples(*file, noise.samples.size()).size();
    EXPECT_GT(count, 10000u);
    EXPECT_LT(count, 60000u);
    EXPECT_TRUE(ReadSamples(*file, 100).empty());
    EXPECT_EQ(file->Tell(), static_cast<int64_t>(2 * count));
    EXPECT_TRUE(log.Contains("Damaged"));
}

TEST(Damage, Waves) {
    const ScopedResources resources;
    const Recording tone = Tone(440, 60);
    for (const Bytes& file : {WriteWav(tone), WriteWavc(tone), WriteOgg(tone)}) {
        ExpectResourceSurvivesDamage<CResWave>(file,
                                               [](CResWave& wave) {
                                                   Bytes samples(wave.GetWaveSize());
                                                   wave.CopyWaveData(samples);
                                               },
                                               {.rounds = 100});
    }
}

TEST(Damage, SoundSettings) {
    const ScopedResources resources;
    ExpectSurvivesDamage(WriteWfx({.range = 5}), [](ByteSpan bytes) {
        dimmServiceFromMemory("TUNED", RES_WFX, bytes);
        CSoundExtensionFile("TUNED").GetExtension();
        return bytes.size() >= 24;
    });
}

TEST(Damage, MusicFiles) {
    const TestInstallation game;
    const auto read = [&](ByteSpan bytes) {
        game.Put("install:/a.acm", bytes);
        const auto file = MusicFile::Open("install:/a.acm");
        if (file) ReadSamples(*file, 4000);
        if (file) file->Seek(100);
        return file && file->GetFormat().IsPlayable();
    };
    const Bytes acm = WriteAcm(Tone(440, 60));
    ExpectSurvivesDamage(acm, read, {.rounds = 50});
    ExpectSurvivesDamage(WriteDafs(Samples(8), acm), read, {.rounds = 50});
}

}  // namespace
