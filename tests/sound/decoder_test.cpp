#include <gmock/gmock.h>

#include <cstdlib>
#include <random>

#include "res/audio_file.h"
#include "sound/audio_decoder.h"
#include "sound/audio_file_access.h"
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

// Hands a decoder the bytes, a few at a time.
struct Feed {
    ByteSpan bytes;

    static int Read(void* self, void* destination, int length) {
        auto& feed = *static_cast<Feed*>(self);
        const size_t count = std::min<size_t>({feed.bytes.size(), static_cast<size_t>(length), 7});
        std::copy_n(feed.bytes.begin(), count, static_cast<uint8_t*>(destination));
        feed.bytes = feed.bytes.subspan(count);
        return static_cast<int>(count);
    }
};

struct Header {
    int channels = -1, sampleRate = -1, samples = -1;
};

AudioDecoder* Open(Feed& feed, Header& header) {
    return Create_AudioDecoder(Feed::Read, &feed, &header.channels, &header.sampleRate, &header.samples);
}

Samples Decode(ByteSpan acm) {
    Feed feed{acm};
    Header header;
    AudioDecoder* decoder = Open(feed, header);
    if (!decoder) return {};
    Samples samples(static_cast<size_t>(header.samples + 10));
    samples.resize(static_cast<size_t>(AudioDecoder_Read(decoder, samples.data(), 2 * header.samples + 20) / 2));
    AudioDecoder_Close(decoder);
    return samples;
}

Samples ReadSamples(int file, size_t count) {
    Samples samples(count);
    samples.resize(static_cast<size_t>(audioRead(file, samples.data(), static_cast<int>(2 * count)) / 2));
    return samples;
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

TEST(AcmDecoder, RefusesHeadersThatItCannotFollowAndSaysNothingOfThem) {
    const std::pair<Acm, bool> cases[] = {
        {Acm(1, 0, 1), true}, {Acm(1, 0, 1, 2), false}, {Acm(1, 3, 0), false}, {Acm(1, 15, 4095), false}};
    for (const auto& [acm, accepted] : cases) {
        Feed feed{acm.bytes};
        Header header;
        AudioDecoder* decoder = Open(feed, header);
        EXPECT_EQ(decoder != nullptr, accepted);
        EXPECT_EQ(header.channels, accepted ? 1 : 0);
        EXPECT_EQ(header.sampleRate, accepted ? 22050 : 0);
        EXPECT_EQ(header.samples, accepted ? 1 : 0);
        AudioDecoder_Close(decoder);
    }
}

TEST(AcmDecoder, TakesEveryAllocationFromTheHooks) {
    static int live = 0;
    static bool refuse = false;
    AudioDecoder_MallocFree(
        [](size_t size) -> void* {
            if (refuse) return nullptr;
            ++live;
            return std::malloc(size);
        },
        [](void* block) {
            live -= block != nullptr;
            std::free(block);
        });
    const Bytes acm = WriteAcm(Tone(440, 100), {.levels = 3, .rows = 8, .step = 2});
    Feed feed{acm};
    Header header;
    AudioDecoder* decoder = Open(feed, header);
    EXPECT_GE(live, 3);  // the record, the block and the carry
    AudioDecoder_Close(decoder);
    EXPECT_EQ(live, 0);

    refuse = true;
    feed = {acm};
    EXPECT_FALSE(Open(feed, header));
    EXPECT_EQ(header.samples, 0);
    AudioDecoder_MallocFree(nullptr, nullptr);
}

TEST(AcmDecoder, AnOddCountGivesWholeSamples) {
    const Bytes acm = WriteAcm({1, 22050, {1, 2, 3, 4}}, ACM_LOSSLESS);
    Feed feed{acm};
    Header header;
    AudioDecoder* decoder = Open(feed, header);
    Samples samples(4, 9);
    EXPECT_EQ(AudioDecoder_Read(decoder, samples.data(), 5), 4);
    EXPECT_THAT(samples, ElementsAre(1, 2, 9, 9));
    AudioDecoder_Close(decoder);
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

// Audio files, through hooks that count what is read and remember how files were opened.
class AudioFiles : public testing::Test {
protected:
    AudioFiles() {
        opened.clear();
        bytesRead = 0;
        audioInit(audioDefaultDecodeCheck);
        audioSetFileIO(
            [](const char* name, const char* mode) {
                opened.push_back(FormatString("%s %s", name, mode));
                return audio_fopen(name, mode);
            },
            [](void* destination, size_t size, size_t count, AudioFile* stream) {
                const size_t read = audio_fread(destination, size, count, stream);
                bytesRead += read;
                return read;
            },
            nullptr, nullptr, nullptr);
    }

    ~AudioFiles() override {
        audioInit(DecodeAll);
        audioSetFileIO(io.open, io.read, nullptr, nullptr, nullptr);
    }

    static bool DecodeAll(CString&) { return true; }

    static inline std::vector<CString> opened;
    static inline size_t bytesRead = 0;
    const AudioFileIO io = audioGetFileIO();
    const TestInstallation game;
};

TEST_F(AudioFiles, OpenTheRawFileUndecodedUnlessToldToDecode) {
    game.Put("install:/a.acm", WriteAcm({1, 22050, {1, 2, 3}}, ACM_LOSSLESS));
    game.Put("install:/a.raw", "0123456789");
    const int raw = audioOpen("install:/a.acm", AUDIO_OPEN_BINARY);
    EXPECT_THAT(opened, ElementsAre("install:/a.raw rb"));
    EXPECT_EQ(audioFileSize(raw), 10);
    char text[4] = {};
    EXPECT_EQ(audioRead(raw, text, 3), 3);
    EXPECT_STREQ(text, "012");
    EXPECT_EQ(audioSeek(raw, 2, SEEK_CUR), 5);
    EXPECT_EQ(audioTell(raw), 5);
    EXPECT_EQ(audioChannels(raw), 0);

    audioInit(DecodeAll);
    const int decoded = audioOpen("install:/a.acm", 0);
    EXPECT_EQ(opened.back(), "install:/a.acm r");
    EXPECT_EQ(audioFileSize(decoded), 6);
    EXPECT_EQ(audioChannels(decoded), 1);
    EXPECT_EQ(audioFrequency(decoded), 22050);
    EXPECT_THAT(ReadSamples(decoded, 4), ElementsAre(1, 2, 3));
}

TEST_F(AudioFiles, ChooseTheModeByTheFlags) {
    const std::pair<int, const char*> cases[] = {
        {0, "r"}, {AUDIO_OPEN_BINARY, "rb"}, {AUDIO_OPEN_TEXT | AUDIO_OPEN_BINARY, "rt"},
        {1, "w"}, {AUDIO_OPEN_UPDATE, "w+"}, {AUDIO_OPEN_WRITE | AUDIO_OPEN_UPDATE | AUDIO_OPEN_BINARY, "wb"}};
    for (const auto& [flags, mode] : cases) EXPECT_EQ(audioOpenMode(flags), mode) << flags;
}

TEST_F(AudioFiles, ReuseAFreedHandleAndRefuseWhatIsNotThere) {
    game.Put("install:/a.raw", "a");
    game.Put("install:/b.raw", "bb");
    EXPECT_EQ(audioOpen("install:/missing.raw", 0), -1);
    EXPECT_EQ(audioOpen("install:/a.raw", 0), 1);
    EXPECT_EQ(audioOpen("install:/b.raw", 0), 2);
    EXPECT_EQ(audioCloseFile(1), 0);
    EXPECT_EQ(audioOpen("install:/b.raw", 0), 1);
    EXPECT_EQ(audioFileSize(1), 2);
    EXPECT_EQ(audioOpen(std::string(260, 'x').c_str(), 0), -1);

    char byte = 0;
    for (const int handle : {0, 3, -1}) {
        EXPECT_EQ(audioRead(handle, &byte, 1), 0) << handle;
        EXPECT_EQ(audioSeek(handle, 0, SEEK_SET), 0) << handle;
    }
    EXPECT_EQ(audioRead(2, nullptr, 1), 0);
    EXPECT_EQ(audioWrite(2, "x", 1), 0);
}

// A song still playing when the program ends leaves its file open: the file table closes it, or the leak checker of a
// sanitized build would count the decoder and the stream as lost and fail the exit.
TEST_F(AudioFiles, CloseWhatIsStillOpenWhenTheProgramEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    game.Put("install:/a.acm", WriteAcm({1, 22050, {1, 2, 3}}, ACM_LOSSLESS));
    const auto endWithAFileOpen = [] {
        audioInit(DecodeAll);
        if (audioOpen("install:/a.acm", 0) <= 0) std::exit(2);
        std::exit(0);
    };
    EXPECT_EXIT(endWithAFileOpen(), testing::ExitedWithCode(0), "");
}

TEST_F(AudioFiles, PutTheirPrefixFirstAlsoAfterSeekingBack) {
    audioInit(DecodeAll);
    const Samples prefix = {-1, -2, -3};
    game.Put("install:/a.acm", WriteDafs(prefix, WriteAcm({1, 22050, {1, 2, 3, 4, 5, 6}}, ACM_LOSSLESS)));
    const int file = audioOpen("install:/a.acm", AUDIO_OPEN_BINARY);
    ASSERT_GT(file, 0);
    EXPECT_THAT(ReadSamples(file, 4), ElementsAre(-1, -2, -3, 4));
    EXPECT_EQ(audioSeek(file, 4, SEEK_SET), 4);
    EXPECT_THAT(ReadSamples(file, 9), ElementsAre(-3, 4, 5, 6));
    EXPECT_EQ(audioSeek(file, 1000, SEEK_SET), 12);
    EXPECT_EQ(audioSeek(file, -4, SEEK_END), 8);
    EXPECT_THAT(ReadSamples(file, 9), ElementsAre(5, 6));
}

// A decoder only goes forward, so going to where it is already means starting over.
TEST_F(AudioFiles, DecodeFromTheStartToGoBackOrToStay) {
    audioInit(DecodeAll);
    game.Put("install:/a.acm", WriteAcm({1, 22050, Samples(3000, 5)}, ACM_LOSSLESS));
    const int file = audioOpen("install:/a.acm", AUDIO_OPEN_BINARY);
    ReadSamples(file, 1000);
    const auto readAgain = [&](int offset, int whence) {
        const size_t before = bytesRead;
        audioSeek(file, offset, whence);
        return bytesRead > before && audioTell(file) == 2000;
    };
    EXPECT_TRUE(readAgain(2000, SEEK_SET));
    EXPECT_TRUE(readAgain(0, SEEK_CUR));
    EXPECT_TRUE(readAgain(-4000, SEEK_END));
    EXPECT_EQ(audioSeek(file, 4000, SEEK_SET), 4000);
    EXPECT_THAT(ReadSamples(file, 2), ElementsAre(5, 5));
}

TEST_F(AudioFiles, EndWhereAnOggStreamIsDamaged) {
    audioInit(DecodeAll);
    Recording noise;
    std::minstd_rand random;
    for (int i = 0; i < 100000; ++i) noise.samples.push_back(static_cast<int16_t>(random() % 8000));
    Bytes ogg = WriteOgg(noise);
    ogg[ogg.size() / 2] ^= 0xFF;
    game.Put("install:/a.acm", ogg);

    const LogCapture log;
    const int file = audioOpen("install:/a.acm", AUDIO_OPEN_BINARY);
    EXPECT_EQ(audioFileSize(file), 2 * static_cast<int>(noise.samples.size()));
    const size_t count = ReadSamples(file, noise.samples.size()).size();
    EXPECT_GT(count, 10000u);
    EXPECT_LT(count, 60000u);
    EXPECT_TRUE(ReadSamples(file, 100).empty());
    EXPECT_EQ(audioTell(file), static_cast<int>(2 * count));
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

TEST_F(AudioFiles, SurviveDamage) {
    audioInit(DecodeAll);
    const auto read = [&](ByteSpan bytes) {
        game.Put("install:/a.acm", bytes);
        const int file = audioOpen("install:/a.acm", AUDIO_OPEN_BINARY);
        ReadSamples(file, 4000);
        audioSeek(file, 100, SEEK_SET);
        const bool playable =
            PcmFormat{static_cast<uint16_t>(audioChannels(file)), static_cast<uint32_t>(audioFrequency(file))}
                .IsPlayable();
        audioCloseFile(file);
        return playable;
    };
    const Bytes acm = WriteAcm(Tone(440, 60));
    ExpectSurvivesDamage(acm, read, {.rounds = 50});
    ExpectSurvivesDamage(WriteDafs(Samples(8), acm), read, {.rounds = 50});
}

}  // namespace
