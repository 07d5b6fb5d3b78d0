#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "mixer_fixture.h"
#include "res/audio_file.h"
#include "sound/music_engine.h"
#include "sound/sound_stream.h"
#include "support/damage.h"

namespace {

using testing::ElementsAre;

// Each piece holds one steady level, so that what is heard can be read back as pieces, to the sample.
constexpr int LEVEL_STEP = 2000;
constexpr std::string_view PIECES = " abczxyt";  // by level; the first is silence
constexpr int SECOND = LoopbackDevice::SAMPLES_PER_SECOND;
// No multiple of a buffer, and one is shorter than a buffer.
constexpr int A_FRAMES = 30001, B_FRAMES = 5000, C_FRAMES = 20002, TAG_FRAMES = 12345;

struct Stretch {
    char piece;
    int frames;
    bool operator==(const Stretch&) const = default;
};

void PrintTo(const Stretch& stretch, std::ostream* out) { *out << stretch.piece << " x " << stretch.frames; }

std::vector<Stretch> StretchesOf(const Heard& heard) {
    std::vector<Stretch> stretches;
    for (const float sample : heard.left) {
        const char piece = PIECES.at(static_cast<size_t>(std::lround(sample * 32768 / LEVEL_STEP)));
        if (stretches.empty() || stretches.back().piece != piece) stretches.push_back({piece, 0});
        ++stretches.back().frames;
    }
    return stretches;
}

// OpenAL smooths the starts and stops of sources over a few samples; those are left out.
std::string OrderOf(const Heard& heard) {
    std::string order;
    for (const Stretch& stretch : StretchesOf(heard)) {
        if (stretch.frames > 200 && !order.ends_with(stretch.piece)) order += stretch.piece;
    }
    return order;
}

// Hands a freed block of the same size back at once, as malloc often does and the sanitizers never do, so that a
// voice that was deleted and one made in its place can share an address in every build.
class ReusingAllocator {
public:
    ReusingAllocator() { soundRegisterAlloc(Allocate, nullptr, Release); }
    ~ReusingAllocator() {
        soundRegisterAlloc(nullptr, nullptr, nullptr);
        for (const auto& [block, size] : freed) std::free(block);
        freed.clear();
        sizes.clear();
    }
    ReusingAllocator(const ReusingAllocator&) = delete;
    ReusingAllocator& operator=(const ReusingAllocator&) = delete;

private:
    static void* Allocate(size_t size) {
        const auto reused = std::find_if(freed.rbegin(), freed.rend(), [&](const auto& f) { return f.second == size; });
        if (reused != freed.rend()) {
            void* block = reused->first;
            freed.erase(std::next(reused).base());
            return block;
        }
        void* block = std::malloc(size);
        if (block) sizes[block] = size;
        return block;
    }

    static void Release(void* block) {
        const auto known = sizes.find(block);
        if (known == sizes.end()) return std::free(block);  // made before this allocator
        freed.emplace_back(block, known->second);
    }

    static inline std::vector<std::pair<void*, size_t>> freed;
    static inline std::map<void*, size_t> sizes;
};

class Music : public MixerFixture {
protected:
    enum { FIRST, OTHER };

    Music() {
        mixer.SetMusicVolume(100);  // the music outlives the mixer
        PutPiece("first/firsta", 'a', A_FRAMES);
        PutPiece("first/firstb", 'b', B_FRAMES);
        PutPiece("first/firstc", 'c', C_FRAMES);
        PutPiece("first/firstz", 'z', TAG_FRAMES);
        PutPiece("other/otherx", 'x', 2 * SECOND);
        PutPiece("other/othery", 'y', 2 * SECOND);
        PutPiece("spc1", 't', TAG_FRAMES);
        game.Put("install:/music/other.mus", "OTHER\n2\nX\nY\n");
    }

    static void PutFile(const char* name, ByteSpan bytes) {
        TestInstallation::Put(FormatString("install:/music/%s.acm", name), bytes);
    }

    static void PutPiece(const char* name, char piece, int frames) {
        const auto level = static_cast<int16_t>(PIECES.find(piece) * LEVEL_STEP);
        PutFile(name, WriteAcm({2, SECOND, std::vector<int16_t>(2 * frames, level)}, ACM_LOSSLESS));
    }

    void Describe(std::string_view sections) {
        game.Put("install:/music/first.mus", CString("# A comment\r\nFIRST\r\n") + sections);
        const CString names[] = {"FIRST.MUS", "other.mus", "missing.mus"};
        ASSERT_TRUE(mixer.SetMusicSongs(names));
    }

    void Start(std::string_view sections) {
        mixer.StopMusic(true);
        Describe(sections);
        mixer.StartSong(FIRST, SONG_TRANSITION_CUT, true);
    }

    double Level() { return Listen(40).left.back() * 32768 / LEVEL_STEP; }
};

TEST_F(Music, LoopsWithoutAGapAndLeavesByItsTag) {
    Start("3\nA\nB\nC @TAG Z\n");
    Heard heard = Listen(8000);
    mixer.StopMusic(false);
    heard.Append(Listen(6000));

    const std::vector<Stretch> stretches = StretchesOf(heard);
    ASSERT_EQ(OrderOf(heard), "abcabcabcabcz ");
    const auto firstB = std::find(stretches.begin(), stretches.end(), Stretch{'b', B_FRAMES});
    ASSERT_GE(stretches.end() - firstB, 12);
    const Stretch a{'a', A_FRAMES}, b{'b', B_FRAMES}, c{'c', C_FRAMES};
    EXPECT_THAT(std::vector(firstB, firstB + 11), ElementsAre(b, c, a, b, c, a, b, c, a, b, c));
    EXPECT_EQ(firstB[11].piece, 'z');
    EXPECT_NEAR(firstB[11].frames, TAG_FRAMES, 64);  // the buffers that were queued at the end are heard too

    EXPECT_EQ(musicGetSong(), -1);
    ExpectNothingLeftOver();
}

// Six seconds are read at the start, so a request first counts at the end of the third "a".
TEST_F(Music, TakesTheExitThatTheDescriptionGives) {
    struct Case {
        const char* sections;
        int song;
        const char* heard;
    };
    const Case cases[] = {
        {"3\nA\nB other Y\nC\n", OTHER, "abcabcabyxy"},
        {"3\nA @tag z\nB\nC\n", OTHER, "abcabcazxyx"},
        {"3\nA other none @tag SPC1\nB\nC\n", OTHER, "abcabcatxyx"},
        {"3\nA\nB @TAG none\nC\n", OTHER, "abcabcabxyx"},
        {"3\nA @tag missing\nB\nC\n", OTHER, "abcabcaxyx"},
        {"3\nA nosuch x other nosuch\nB other\nC\n", OTHER, "abcabcabcabcabc"},
        {"3\nA\nB\nC\n", -1, "abcabcabcabcabc"},
        {"3\nA\nB\nC first b\n", FIRST, "abcbcbcbcbcbcbcbcbcbc"},
        {"3\nA\nB @TAG END\nC\n", FIRST, "ab "},
    };
    for (const Case& c : cases) {
        musicForceStop();
        Start(c.sections);
        mixer.StartSong(c.song, SONG_TRANSITION_SECTION_END, true);
        EXPECT_EQ(OrderOf(Listen(12200)), c.heard) << c.sections;
    }
}

TEST_F(Music, ResumesAfterATagWhereTheSongWasLeft) {
    Describe("3\nA @tag z\nB\nC\n");
    mixer.StartSong(OTHER, SONG_TRANSITION_CUT, true);
    Listen(11000);  // one second into the third "y", and well past the first fill
    mixer.StartSong(-1, SONG_TRANSITION_CUT, false);
    ExpectNothingLeftOver();
    EXPECT_EQ(mixer.GetMusicPosition(OTHER).section, 1);
    EXPECT_NEAR(mixer.GetMusicPosition(OTHER).position, 4 * SECOND, 8);

    mixer.StartSong(FIRST, SONG_TRANSITION_CUT, true);
    mixer.StartSong(OTHER, SONG_TRANSITION_SECTION_END, false);
    const Heard heard = Listen(10000);
    EXPECT_EQ(OrderOf(heard), "abcabcazyx");
    EXPECT_THAT(StretchesOf(heard), testing::Contains(Stretch{'y', 2 * SECOND - 65536 / 4}));
}

// The next song's voice is made while the last one is being finished, and may take its block.
TEST_F(Music, StartsASongThatWasAskedForWhileTheLastOneDiedAway) {
    const ReusingAllocator allocator;
    Start("1\nA @TAG END\n");
    Heard heard = Listen(200);
    mixer.StartSong(OTHER, SONG_TRANSITION_SECTION_END, true);
    heard.Append(Listen(2000));
    EXPECT_THAT(OrderOf(heard), testing::MatchesRegex("a ?x"));
    EXPECT_EQ(musicGetSongPlaying(), OTHER);
}

TEST_F(Music, FadesAcrossAndOut) {
    Start("1\nC\n");
    mixer.StartSong(OTHER, SONG_TRANSITION_FADE, true);
    Listen(730);
    EXPECT_NEAR(Level(), 1.5, 0.1);
    Listen(760);
    EXPECT_NEAR(Level(), 5, 0.01);
    EXPECT_FALSE(musicIsFading());
    EXPECT_EQ(LoopbackDevice::CountSources(), 1);

    mixer.StartSong(-1, SONG_TRANSITION_QUICK_FADE, false);
    Listen(80);
    EXPECT_NEAR(Level(), 2.5, 0.1);
    Listen(120);
    ExpectNothingLeftOver();
}

// Its volume comes back on its own, and that fade leads nowhere.
TEST_F(Music, GetsItsVolumeBackWhenATagCutsAFadeShort) {
    Start("1\nA @tag z\n");
    mixer.StartSong(OTHER, SONG_TRANSITION_SLOW_FADE, true);
    Listen(1000);
    EXPECT_TRUE(musicIsFading());
    Listen(5400);
    const double rising = Level();
    EXPECT_GT(Level(), rising);
    EXPECT_FALSE(musicIsFading());
    Listen(2200);
    EXPECT_NEAR(Level(), 5, 0.01);
}

// A fade-in is a fade as much as one that leads to another song.
TEST_F(Music, FadesInToItsVolume) {
    Start("1\nC\n");
    musicFadeIn(1000);
    EXPECT_TRUE(musicIsFading());
    Listen(480);
    EXPECT_NEAR(Level(), 1.5, 0.05);
    Listen(500);
    EXPECT_NEAR(Level(), 3, 0.01);
    EXPECT_FALSE(musicIsFading());
}

// A slot always starts its song from the top; only a stop, not a fade, notes where the song was.
TEST_F(Music, ASlotStartsItsSongFromTheTopAndAFadeOutForgetsWhereItWas) {
    constexpr int SONG_SLOT = 2, SILENT_SLOT = 3;
    Describe("3\nA\nB\nC\n");
    mixer.SetMusicSlot(SONG_SLOT, OTHER);
    mixer.SetMusicSlot(SILENT_SLOT, -1);
    mixer.StartSong(OTHER, SONG_TRANSITION_CUT, true);
    Listen(3000);  // one second into "y"

    mixer.StartMusic(SILENT_SLOT, true);
    EXPECT_EQ(mixer.GetCurrentSong(), -1);
    EXPECT_EQ(mixer.GetLastSong(), OTHER);
    EXPECT_EQ(mixer.GetMusicPosition(OTHER).section, 1);
    ExpectNothingLeftOver();

    mixer.StartMusic(SONG_SLOT, true);
    mixer.StartMusic(SONG_SLOT, false);  // already current: nothing changes
    EXPECT_EQ(mixer.GetCurrentSong(), OTHER);
    EXPECT_EQ(OrderOf(Listen(1500)), "x");

    mixer.StartSong(-1, SONG_TRANSITION_SLOW_FADE, false);
    EXPECT_EQ(mixer.GetCurrentSong(), -1);
    EXPECT_EQ(mixer.GetLastSong(), -1);
    EXPECT_EQ(mixer.GetMusicPosition(OTHER).section, 1);
}

TEST_F(Music, IsQuietedAndRestored) {
    Start("1\nZ\n");
    mixer.QuietMusic(true);
    mixer.QuietMusic(true);
    EXPECT_NEAR(Level(), 4 * 0.35, 0.01);
    mixer.SetMusicVolume(50);
    EXPECT_NEAR(Level(), 2 * 0.35, 0.01);
    mixer.QuietMusic(false);
    EXPECT_NEAR(Level(), 2, 0.01);

    mixer.SetMusicVolume(0);
    mixer.StartSong(OTHER, SONG_TRANSITION_CUT, true);
    EXPECT_EQ(mixer.GetCurrentSong(), FIRST);
}

TEST_F(Music, CountsPausesAndSurvivesBeingStarved) {
    Start("3\nA\nB\nC\n");
    musicPause();
    musicPause();
    musicUnpause();
    EXPECT_EQ(OrderOf(Listen(2000)), " ");
    musicUnpause();
    EXPECT_EQ(OrderOf(LoopbackDevice::Render(7000)), "abcabca ");
    EXPECT_EQ(OrderOf(Listen(1000)), "abc");
}

TEST_F(Music, PlaysEachSectionAtItsOwnChannelCountAndRate) {
    PutFile("first/firsta", WriteAcm(Tone(400, 1000, 1)));
    PutFile("first/firstb", WriteOgg(Tone(600, 1000, 2, 44100)));
    PutFile("first/firstc", WriteAcm(Tone(900, 1000, 2)));
    Start("3\nA\nB\nC\n");
    for (const double hertz : {400, 600, 900, 400}) EXPECT_GT(Listen(1020).Level(hertz), 0.12) << hertz;
}

TEST_F(Music, CopesWithMissingAndDamagedFiles) {
    Start("3\nA\nQ\nC\n");
    mixer.StartSong(2, SONG_TRANSITION_CUT, true);
    mixer.StartSong(99, SONG_TRANSITION_CUT, true);
    EXPECT_EQ(mixer.GetCurrentSong(), FIRST);
    EXPECT_EQ(OrderOf(Listen(7000)), "a ");
    PutPiece("first/firstq", 'b', B_FRAMES);
    EXPECT_EQ(OrderOf(Listen(2000)), " bc");

    const LogCapture log;
    PutFile("first/firstq", AsBytes("not a sound at all"));
    Start("2\nA\nQ\n");
    EXPECT_EQ(OrderOf(Listen(2000)), "a ");
    EXPECT_TRUE(log.Contains("firstq"));
    ExpectNothingLeftOver();
}

TEST_F(Music, CutsNamesAndKeepsThemInsideTheMusicFolder) {
    game.Put("install:/music/long.mus", "  LongerName\n2\nSectionOne\n/../../x\n");
    game.Put("install:/outside.mus", "OTHER\n1\nX\n");
    game.Put("install:/music/list.txt", "2\nlong.mus\n../outside.mus\nother.mus\n");
    ASSERT_TRUE(mixer.SetMusicSongs({}));
    EXPECT_EQ(musicLoadFromList("install:/music/list.txt"), MUSIC_OK);
    EXPECT_THAT(musicGetSongList(), ElementsAre("longern", ""));

    static std::vector<CString> opened;
    opened.clear();
    const AudioFileIO io = audioGetFileIO();
    musicSetFileIO(
        [](const char* name, const char* mode) {
            opened.push_back(name);
            return audio_fopen(name, mode);
        },
        nullptr, nullptr, nullptr, nullptr);
    musicDoesSongExist(0, 0);
    musicDoesSongExist(0, 1);
    musicDoesSongExist(1, 0);
    musicSetFileIO(io.open, nullptr, nullptr, nullptr, nullptr);
    EXPECT_THAT(opened, ElementsAre("install:/music/longern/longernsection.acm"));

    // A name runs to the end of its line, and what is past its 80th character is no name of its own.
    game.Put("install:/music/list.txt", "2\n" + std::string(300, 'x') + "\nother.mus\n");
    EXPECT_EQ(musicLoadFromList("install:/music/list.txt"), MUSIC_OK);
    EXPECT_THAT(musicGetSongList(), ElementsAre("", "other"));
}

TEST_F(Music, SurvivesADamagedDescription) {
    const auto play = [&](ByteSpan bytes) {
        game.Put("install:/music/first.mus", bytes);
        const CString names[] = {"first.mus", "other.mus"};
        mixer.SetMusicSongs(names);
        musicPlay(FIRST);
        musicSetSong(OTHER, 0, 0);
        return true;
    };
    for (const char* name : {"first/firsta", "first/firstb", "first/firstc"}) PutFile(name, WriteAcm(Tone(400, 0)));
    ExpectSurvivesDamage(AsBytes("FIRST\n3\nA other x\nB @TAG Z\nC first b @tag end\n"), play, {.rounds = 30});
}

TEST_F(Music, FollowsWhatIsDoneToEveryStream) {
    Start("1\nZ\n");
    EXPECT_EQ(soundSetMasterVolume(40000), SOUND_ERR_UNKNOWN);
    soundSetMasterVolume(SOUND_MAX_VOLUME / 2);
    EXPECT_NEAR(Level(), 2, 0.01);
    soundSetMasterVolume(SOUND_MAX_VOLUME);

    soundPauseFadeAll(2000, 0);
    Listen(2040);
    EXPECT_FALSE(soundIsFading());
    EXPECT_NEAR(Level(), 0, 0.01);
    soundUnpauseAll();
    EXPECT_NEAR(Level(), 4, 0.01);
}

// A voice that reads one steady level from memory, through file operations of its own.
class Voices : public MixerFixture {
protected:
    static constexpr int16_t LEVEL = 8000;
    static constexpr int HANDLE = 7;

    static SoundVoice* Make(uint32_t type, int bytes) {
        size = bytes;
        position = 0;
        events.clear();
        SoundVoice* voice = soundAllocate(type, 0);
        soundSetFileIO(voice, Open, nullptr, Read, nullptr, Seek, nullptr, Size);
        soundSetCallback(
            voice, [](SoundVoice*, int event, void*) { events.push_back(event); }, nullptr);
        EXPECT_EQ(soundLoad(voice, "steady"), SOUND_OK);
        return voice;
    }

    static int Open(const char* name, int) { return std::string_view(name) == "steady" ? HANDLE : -1; }
    static int Seek(int, int offset, int) { return position = std::clamp(offset, 0, size); }
    static int Size(int) { return size; }
    static int Read(int handle, void* destination, int length) {
        EXPECT_EQ(handle, HANDLE);
        const int count = std::min(length, size - position) / 4 * 4;
        std::fill_n(static_cast<int16_t*>(destination), count / 2, LEVEL);
        position += count;
        return count;
    }

    static inline int size = 0;
    static inline int position = 0;
    static inline std::vector<int> events;
};

TEST_F(Voices, AnswerWhatIsAskedOfThemWithTheRightCode) {
    SoundVoice* voice = Make(SOUND_TYPE_STREAMED, 1 << 20);
    EXPECT_EQ(soundPause(voice), SOUND_ERR_NOT_PLAYING);
    EXPECT_EQ(soundPlay(voice), SOUND_OK);
    EXPECT_EQ(numSoundsPlaying(), 1);
    EXPECT_NEAR(Listen(200).left.back(), LEVEL / 32768.0, 0.01);
    EXPECT_EQ(soundPause(voice), SOUND_OK);
    EXPECT_EQ(soundPause(voice), SOUND_ERR_ALREADY_PAUSED);
    EXPECT_EQ(soundPaused(voice), 1);
    EXPECT_EQ(soundUnpause(voice), SOUND_OK);
    EXPECT_EQ(soundUnpause(voice), SOUND_ERR_NOT_PAUSED);
    EXPECT_STREQ(soundError(-1), "sound: not paused");
    EXPECT_EQ(soundPanLocation(voice, 0), SOUND_ERR_NOT_SUPPORTED);
    EXPECT_EQ(soundStop(voice), SOUND_OK);
    EXPECT_EQ(soundStop(voice), SOUND_ERR_NOT_PLAYING);
    EXPECT_EQ(numSoundsPlaying(), 0);
    EXPECT_EQ(soundDelete(voice), SOUND_OK);
    EXPECT_EQ(soundPlay(nullptr), SOUND_ERR_NO_SOUND);

    mixer.CleanUp();
    EXPECT_EQ(soundAllocate(SOUND_TYPE_STREAMED, 0), nullptr);
    EXPECT_STREQ(soundError(-1), "sound: not initialized");
    const std::pair<int, const char*> texts[] = {
        {0, "sound: No error"}, {20, "sound: no device"}, {28, "sound: already paused"}, {99, "sound: unknown error"}};
    for (const auto& [code, text] : texts) EXPECT_STREQ(soundError(code), text) << code;
}

TEST_F(Voices, TellTheirEndOnceAndAreDeletedWhenTheirTypeSaysSo) {
    for (const bool deleted : {false, true}) {
        SoundVoice* voice = Make(SOUND_TYPE_STREAMED | (deleted ? SOUND_TYPE_DELETE_WHEN_DONE : 0u), 40000);
        soundPlay(voice);
        const Heard heard = Listen(1500);
        EXPECT_NEAR(heard.left[9000], LEVEL / 32768.0, 0.01);  // the last of the 10,000 frames was heard
        EXPECT_EQ(heard.left.back(), 0);
        EXPECT_THAT(events, ElementsAre(SOUND_EVENT_DONE));
        if (deleted) {
            EXPECT_EQ(soundDelete(voice), SOUND_ERR_NO_SOUND);
        } else {
            EXPECT_EQ(soundDone(voice), 1);
            EXPECT_EQ(soundPlaying(voice), 0);
            EXPECT_EQ(soundContinue(voice), SOUND_ERR_NOT_PLAYING);
            soundDelete(voice);
        }
        ExpectNothingLeftOver();
    }
}

TEST_F(Voices, PauseAtTheEndOfAFadeAndResumeAtTheirOldVolume) {
    SoundVoice* voice = Make(SOUND_TYPE_STREAMED, 1 << 22);
    EXPECT_EQ(soundFadePause(voice, 2000, 0), SOUND_OK);  // starts it
    EXPECT_EQ(soundFading(voice), 1);
    EXPECT_NEAR(Listen(1000).left.back(), LEVEL / 32768.0 / 2, 0.01);
    Listen(1040);
    EXPECT_EQ(soundPaused(voice), 1);
    EXPECT_THAT(events, ElementsAre(SOUND_EVENT_FADE_ENDED));
    EXPECT_EQ(soundGetVolume(voice), SOUND_MAX_VOLUME);
    soundUnpause(voice);
    EXPECT_NEAR(Listen(100).left.back(), LEVEL / 32768.0, 0.01);
    soundDelete(voice);
}

// Taken before any mixer hands the voices the audio files.
const SoundFileIO SYSTEM_FILES = soundGetDefaultFileIO();

TEST(VoiceFiles, AreTheSystemsFilesUntilTheAudioFilesTakeOver) {
    const std::string path = testing::TempDir() + "voice_files.raw";
    {
        std::ofstream out(path, std::ios::binary);
        out << "0123456789";
    }
    ASSERT_NE(SYSTEM_FILES.open, nullptr);
    const int file = SYSTEM_FILES.open(path.c_str(), 0);
    ASSERT_GE(file, 0);
    char bytes[4] = {};
    EXPECT_EQ(SYSTEM_FILES.seek(file, 6, SEEK_SET), 6);
    EXPECT_EQ(SYSTEM_FILES.size(file), 10);
    EXPECT_EQ(SYSTEM_FILES.tell(file), 6);  // the size leaves the file where it was
    EXPECT_EQ(SYSTEM_FILES.read(file, bytes, 4), 4);
    EXPECT_EQ(std::string_view(bytes, 4), "6789");
    EXPECT_EQ(SYSTEM_FILES.write(file, "x", 1), -1);  // opened for reading only
    EXPECT_EQ(SYSTEM_FILES.close(file), 0);
    EXPECT_EQ(SYSTEM_FILES.open((path + ".missing").c_str(), 0), -1);
    std::remove(path.c_str());
}

TEST_F(Voices, KeepWhatTheyAreGivenAndAnswerForTheirState) {
    SoundVoice* voice = Make(SOUND_TYPE_STREAMED, 1 << 20);
    EXPECT_EQ(soundSetUserData(voice, 42), SOUND_OK);
    EXPECT_EQ(soundUserData(voice), 42);
    EXPECT_EQ(soundUserData(nullptr), 0);
    EXPECT_EQ(soundSetDeleteCallback(
                  voice, [](SoundVoice*, int) {}, 3),
              SOUND_OK);
    EXPECT_EQ(soundSetReadLimit(voice, 65536), SOUND_OK);
    EXPECT_EQ(soundSetMinReadBuffer(voice, 0), SOUND_OK);
    EXPECT_EQ(soundSetMinReadBuffer(nullptr, 2), SOUND_ERR_NO_SOUND);
    EXPECT_EQ(soundSetUserData(nullptr, 1), SOUND_ERR_NO_SOUND);

    EXPECT_EQ(soundPlay(voice), SOUND_OK);
    EXPECT_EQ(soundFlags(voice, SOUND_STATUS_SET | SOUND_STATUS_STREAMED), SOUND_STATUS_SET | SOUND_STATUS_STREAMED);
    EXPECT_EQ(soundType(voice, SOUND_TYPE_STREAMED | SOUND_TYPE_WHOLE_FILE), SOUND_TYPE_STREAMED);
    EXPECT_EQ(soundLength(voice), 48);  // 1 MiB at 22,050, rounded up
    EXPECT_EQ(soundFlags(nullptr, ~0u), 0u);
    EXPECT_STREQ(soundError(-1), soundError(SOUND_ERR_NO_SOUND));

    const int level[] = {0, 0, 0, 0};
    EXPECT_EQ(soundSetData(voice, 0, level, sizeof level), SOUND_OK);
    EXPECT_EQ(soundSetData(voice, 4, level, sizeof level), SOUND_ERR_UNKNOWN);  // past the last buffer
    EXPECT_EQ(soundSetData(voice, 0, nullptr, 4), SOUND_ERR_UNKNOWN);

    const std::pair<int, int> answers[] = {{soundRewind(voice), SOUND_OK},
                                           {soundSetChannel(voice, 2), SOUND_OK},
                                           {soundSetChannel(nullptr, 2), SOUND_ERR_NO_SOUND},
                                           {soundSetDefaultChannel(1), SOUND_OK},
                                           {soundSetHardwareSettings(1, 2, 3), SOUND_OK},
                                           {soundSetLibPath("lib"), SOUND_OK},
                                           {detectSoundDevice(), SOUND_OK},
                                           {soundTimerInit(), SOUND_OK},
                                           {soundQueryDevice(), SOUND_OK},
                                           {setSoundDevice(0), SOUND_OK},
                                           {soundGetDriver(), SOUND_OK},
                                           {soundPitch(voice, 100), SOUND_ERR_NOT_SUPPORTED}};
    for (size_t i = 0; i < std::size(answers); ++i) EXPECT_EQ(answers[i].first, answers[i].second) << i;
    soundDelete(voice);
}

TEST_F(Voices, ArePausedFadedAndFlushedAllTogether) {
    SoundVoice* first = Make(SOUND_TYPE_STREAMED, 1 << 22);
    SoundVoice* second = Make(SOUND_TYPE_STREAMED, 1 << 22);
    soundPlay(first);
    soundPlay(second);
    EXPECT_EQ(soundPauseAll(), SOUND_OK);
    EXPECT_EQ(soundPaused(first) + soundPaused(second), 2);
    EXPECT_EQ(Listen(100).left.back(), 0);
    EXPECT_EQ(soundUnpauseAll(), SOUND_OK);
    EXPECT_NEAR(Listen(100).left.back(), 2 * LEVEL / 32768.0, 0.01);

    // A fade to silence of a voice kept after its end stops it there.
    EXPECT_EQ(soundFade(first, 200, 0), SOUND_OK);
    EXPECT_TRUE(soundIsFading());
    Listen(300);
    EXPECT_FALSE(soundIsFading());
    EXPECT_EQ(soundPlaying(first), 0);
    EXPECT_EQ(soundGetVolume(first), 0);
    EXPECT_EQ(numSoundsPlaying(), 1);
    EXPECT_NEAR(Listen(100).left.back(), LEVEL / 32768.0, 0.01);

    EXPECT_EQ(soundFlushAllSounds(), SOUND_OK);
    EXPECT_EQ(soundDelete(first), SOUND_ERR_NO_SOUND);
    EXPECT_EQ(numSoundsPlaying(), 0);
    ExpectNothingLeftOver();
}

TEST_F(Voices, OpenTheirFilesThroughTheNameMangler) {
    soundSetNameMangler([](const CString& name) { return name == "calm" ? CString("steady") : name; });
    SoundVoice* voice = soundAllocate(SOUND_TYPE_STREAMED, 0);
    soundSetFileIO(voice, Open, nullptr, Read, nullptr, Seek, nullptr, Size);
    EXPECT_EQ(soundLoad(voice, "calm"), SOUND_OK);
    soundSetNameMangler(nullptr);
    EXPECT_EQ(soundLoad(voice, "calm"), SOUND_ERR_FILE_NOT_FOUND);
    soundDelete(voice);
}

TEST(VoiceVolumes, ConvertToOtherScales) {
    const std::tuple<int, float, int> cases[] = {
        {40000, 1, 0}, {32767, 1, 0}, {16384, 16384 / 32767.0f, -999}, {1, 1 / 32767.0f, -10000}, {0, 0, -10000}};
    for (const auto& [volume, gain, decibels] : cases) {
        EXPECT_FLOAT_EQ(soundVolumeHMItoOpenAL(volume), gain) << volume;
        EXPECT_EQ(soundVolumeHMItoDirectSound(volume), decibels) << volume;
    }
}

TEST(SectionSizes, ANewStretchReplacesWhatItOverlaps) {
    yfSectionSizeManager map;
    map.Add(1, 0, 0, 100, 1000);
    map.Add(2, 3, 20, 20, 0);
    map.Add(4, -1, 90, 20, 0);

    const std::tuple<int, int, int, int> cases[] = {
        {19, 1, 0, 1019}, {20, 2, 3, 0}, {40, 1, 0, 1040}, {95, -1, -1, 5}, {110, -1, -1, -1}};
    for (const auto& [position, song, section, offset] : cases) {
        EXPECT_EQ(map.GetSong(position), song) << position;
        EXPECT_EQ(map.GetSection(position), section) << position;
        EXPECT_EQ(map.GetSectionOffset(position), offset) << position;
    }
    EXPECT_EQ(sectionsizeGetSong(&map, 20), 2);
    EXPECT_EQ(sectionsizeGetSectionOffset(nullptr, 20), -1);
}

TEST(SectionSizes, AreKeptThroughAPointerAndANullOneAnswersNothing) {
    yfSectionSizeManager* map = sectionsizeCreate();
    sectionsizeAdd(map, 1, 2, 0, 100, 0);
    sectionsizeAdd(map, 3, 4, 100, 50, 7);
    sectionsizeDebug(map);
    EXPECT_EQ(sectionsizeGetSong(map, 120), 3);
    EXPECT_EQ(sectionsizeGetSection(map, 99), 2);
    EXPECT_EQ(sectionsizeGetSectionOffset(map, 120), 27);
    sectionsizeClear(map);
    EXPECT_EQ(sectionsizeGetSong(map, 50), -1);
    sectionsizeDestroy(map);

    sectionsizeAdd(nullptr, 1, 2, 0, 100, 0);
    sectionsizeClear(nullptr);
    sectionsizeDebug(nullptr);
    EXPECT_EQ(sectionsizeGetSong(nullptr, 0), -1);
    EXPECT_EQ(sectionsizeGetSection(nullptr, 0), -1);
    sectionsizeDestroy(nullptr);
}

TEST(MusicNames, AreLowerCasedInPlace) {
    char text[] = "MiXeD Case 7";
    lower_string(text);
    EXPECT_STREQ(text, "mixed case 7");
    lower_string(nullptr);
}

TEST_F(Music, FindsSongsAndSectionsByNameWithoutCase) {
    Describe("3\nA\nB\nC\n");
    EXPECT_TRUE(musicGetSectionList().empty());  // while no song plays
    mixer.StartSong(FIRST, SONG_TRANSITION_CUT, true);
    EXPECT_THAT(musicGetSectionList(), ElementsAre("a", "b", "c"));

    const std::tuple<const char*, const char*, int> cases[] = {
        {"OTHER", "Y", 1}, {"first", "c", 2}, {"other", "q", -1}, {"nosuch", "a", -1}, {"Missing", "a", -1}};
    for (const auto& [song, section, expected] : cases) {
        EXPECT_EQ(musicGetSongSectionIndex(song, section), expected) << song << " " << section;
    }
    EXPECT_EQ(musicGetSongIndex("Other.MUS"), -1);  // the name inside the file, not the file's
    EXPECT_EQ(musicGetSongIndex("OTHER"), OTHER);
    EXPECT_EQ(musicGetSongIndex("missing"), -1);  // its description never opened
    EXPECT_EQ(musicGetSectionIndex("B"), 1);
    EXPECT_EQ(musicGetSectionIndex("x"), -1);
    EXPECT_EQ(musicGetSection(), 0);
}

TEST_F(Music, ReadsItsSongsFromArgumentsAndFromAList) {
    Describe("1\nA\n");
    EXPECT_EQ(musicLoadSongs(2, "other.mus", "FIRST.mus"), MUSIC_OK);
    EXPECT_THAT(musicGetSongList(), ElementsAre("other", "first"));

    // The list lies in the folder as it is named, not in the music folder; its blank line is a song of no description.
    game.Put("install:/lists/songs.txt", "# the songs of the second act\nsecond.mus the old one\n\nother.mus\n");
    EXPECT_EQ(musicLoadSongListFromFile("songs.txt", "install:/lists"), 3);
    EXPECT_EQ(musicGetSongList().size(), 3u);
    EXPECT_EQ(musicLoadSongListFromFile("none.txt", "install:/lists"), 0);
    EXPECT_TRUE(musicGetSongList().empty());
}

TEST_F(Music, StepsThroughItsSongsAndWrapsAtTheEnds) {
    Start("3\nA\nB\nC\n");
    EXPECT_EQ(musicGetNextSong(), FIRST);
    const int steps[] = {+1, +1, +1, -1, -1};
    const int nexts[] = {1, 2, 0, 2, 1};
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i] > 0 ? musicIncSong() : musicDecSong();
        EXPECT_EQ(musicGetNextSong(), nexts[i]) << i;
    }
    EXPECT_EQ(musicGetSong(), FIRST);  // the change waits for the end of a section

    musicForceStop();
    musicDecSong();  // with nothing playing, the last song starts at once; it has no sections, and ends as it starts
    EXPECT_EQ(musicGetSong(), 3);
    EXPECT_EQ(OrderOf(Listen(300)), " ");
    musicForceStop();
    musicIncSong();
    EXPECT_EQ(musicGetSong(), FIRST);
    EXPECT_EQ(OrderOf(Listen(500)), "a");
}

TEST_F(Music, IsSwitchedOffRestartedAndMovedOn) {
    EXPECT_EQ(musicSetPosition(0), MUSIC_FAILED);  // no voice
    Start("2\nA\nB\n");
    EXPECT_EQ(musicSetPosition(4 * A_FRAMES), MUSIC_OK);  // into the last quarter of the first section
    EXPECT_THAT(OrderOf(Listen(1000)), testing::StartsWith("ab"));

    musicEnable(false);
    EXPECT_EQ(musicGetSong(), MUSIC_NO_SONG);
    EXPECT_EQ(musicPlay(FIRST), MUSIC_FAILED);
    Listen(200);
    EXPECT_EQ(LoopbackDevice::CountSources(), 0);
    musicEnable(true);

    EXPECT_EQ(musicForceSong(OTHER), MUSIC_OK);
    EXPECT_EQ(musicForceSong(7), MUSIC_FAILED);
    EXPECT_EQ(OrderOf(Listen(300)), "x");
    EXPECT_EQ(musicReinit(), MUSIC_OK);  // from the top of the same song
    EXPECT_EQ(musicGetSong(), OTHER);
    EXPECT_EQ(OrderOf(Listen(300)), "x");

    musicShutdown();
    EXPECT_EQ(musicGetSong(), MUSIC_NO_SONG);
    EXPECT_EQ(musicPlay(FIRST), MUSIC_NOT_INITIALIZED);
    EXPECT_EQ(musicInit(nullptr), MUSIC_OK);
    EXPECT_EQ(musicPlay(FIRST), MUSIC_OK);
    EXPECT_EQ(OrderOf(Listen(300)), "a");
}

TEST_F(Music, FadesAcrossToTheNextSongAndWaitsForAFade) {
    Start("1\nC\n");
    musicFadeAcross(OTHER, 1, 0, 100);
    EXPECT_TRUE(musicIsFading());
    EXPECT_THAT(OrderOf(Listen(1000)), testing::EndsWith("y"));  // by way of the lower levels of the fade
    EXPECT_EQ(musicGetSong(), OTHER);

    musicFade(FIRST, 0, 0, 100);
    musicWaitForFadeToFinish();  // gives up in time whether or not the clock moves
    Listen(300);
    EXPECT_EQ(musicGetSong(), FIRST);
}

// The faded voice is not left paused in silence, where a song asked for later would never be reached.
TEST_F(Music, AFadeToASongThatCannotStartMakesWayForTheNextOne) {
    enum { MISSING = 2 };
    Start("1\nC\n");
    musicFade(MISSING, 0, 0, 100);
    Listen(300);
    EXPECT_EQ(musicGetSong(), MUSIC_NO_SONG);
    musicSetSong(OTHER, -1, -1);
    EXPECT_EQ(OrderOf(Listen(500)), "x");
}

TEST_F(Music, OpensEveryFileThroughItsNameMangler) {
    static std::vector<CString> mangled;
    mangled.clear();
    musicSetNameMangler([](const CString& name) {
        mangled.push_back(name);
        return name;
    });
    Describe("1\nA\n");
    musicDoesSongExist(FIRST, 0);
    musicSetNameMangler(nullptr);
    EXPECT_THAT(mangled, testing::Contains(CString("install:/music/first.mus")));
    EXPECT_THAT(mangled, testing::Contains(CString("install:/music/first/firsta.acm")));
    const size_t seen = mangled.size();
    musicDoesSongExist(FIRST, 0);
    EXPECT_EQ(mangled.size(), seen);
}

}  // namespace
