#include "foundation/options.h"
#include "foundation/random.h"
#include "mixer_fixture.h"
#include "sound/pcm_stream.h"
#include "sound/sound_extension.h"

namespace {

// Every wave is a tone of its own, so that each can be picked out of the mix.
constexpr double LOW = 300, MIDDLE = 700, HIGH = 1500;

class Mixer : public MixerFixture {
protected:
    Mixer() {
        dimmServiceFromMemory("LOW", RES_WAV, WriteWav(Tone(LOW, 1000)));
        dimmServiceFromMemory("MIDDLE", RES_WAV, WriteWavc(Tone(MIDDLE, 400)));
        dimmServiceFromMemory("HIGH", RES_WAV, WriteWav(Tone(HIGH, 400)));

        CSound plain("LOW", 0);
        plain.Play();
        m_fullLevel = Listen(100).Level(LOW);
    }

    static CSound Make(const char* name, int channel, bool looping = false, SoundAreaId area = SOUND_AREA_NONE) {
        CSound sound(name, 200, 0, looping);
        sound.SetChannel(channel, area);
        return sound;
    }

    static void Tune(const char* name, const WfxSettings& settings) {
        dimmServiceFromMemory(name, RES_WFX, WriteWfx(settings));
    }

    int Percent(const Heard& heard, double hertz) const {
        return static_cast<int>(std::lround(100 * heard.Level(hertz) / m_fullLevel));
    }
    // Of the next tenth of a second, but for the first frame, in which OpenAL glides to a new gain.
    int Percent(double hertz) {
        Listen(FRAME_MILLISECONDS);
        return Percent(Listen(100 - FRAME_MILLISECONDS), hertz);
    }

    double m_fullLevel = 0;
};

TEST_F(Mixer, PlaysASoundOnceAndLeavesNothingBehind) {
    EXPECT_GT(m_fullLevel, 0.12);
    CSound sound = Make("MIDDLE", 2);
    EXPECT_EQ(sound.GetPlayTime(), 400u);
    ASSERT_TRUE(sound.Play());
    EXPECT_EQ(Percent(Listen(400), MIDDLE), 100);
    Listen(40);
    EXPECT_LT(Listen(100).Peak(), 1e-4);
    EXPECT_FALSE(sound.IsSoundPlaying());
    ExpectNothingLeftOver();
}

TEST_F(Mixer, StartsAPlayingSoundOverOnlyWhenAskedTo) {
    for (const bool restart : {false, true}) {
        CSound sound = Make("HIGH", 2);
        sound.Play();
        Listen(300);
        sound.Play(restart);
        Listen(140);
        EXPECT_EQ(Percent(HIGH), restart ? 100 : 0);
    }
}

TEST_F(Mixer, PlaysTheNewWaveOfASoundThatWasRebound) {
    CSound sound = Make("HIGH", 2);
    sound.Play();
    LoopbackDevice::Render(500);  // it has ended, but still has its voice
    sound.SetResRef("LOW");
    sound.Play();
    EXPECT_EQ(Percent(LOW), 100);
}

TEST_F(Mixer, MultipliesTheVolumes) {
    CSound loop = Make("LOW", 3, true);
    mixer.SetChannelVolumeInit(3, 80);
    mixer.SetChannelVolume(3, 150);
    loop.Play();
    EXPECT_EQ(Percent(LOW), 80);
    loop.SetVolume(50);
    EXPECT_EQ(Percent(LOW), 40);
    mixer.SetGlobalVolume(50);
    EXPECT_EQ(Percent(LOW), 20);

    mixer.SetChannelVolume(3, 0);
    ExpectNothingLeftOver();
    mixer.SetChannelVolume(3, 100);
    EXPECT_EQ(Percent(LOW), 20);
}

TEST_F(Mixer, FadesAPositionalLoopWithDistance) {
    CSound loop = Make("LOW", SOUND_CHANNEL_AMBIENT_LOOPING, true, AREA);
    ASSERT_TRUE(loop.Play(1000, 1000, 0));

    const std::pair<int, int> percentByListenerX[] = {{1000, 100}, {1100, 100}, {1150, 58}, {1190, 13},
                                                      {1200, 0},   {850, 58},   {-1, 0},    {1000, 100}};
    for (const auto& [x, percent] : percentByListenerX) {
        mixer.SetListenPosition(x, 1000, 0);
        EXPECT_EQ(Percent(LOW), percent) << x;
        EXPECT_EQ(LoopbackDevice::CountSources(), percent > 0) << x;
    }
    loop.SetCoordinates(1000, 1150, 0);
    EXPECT_EQ(Percent(LOW), 58);
}

TEST_F(Mixer, PansASoundOnlyWhenItIsThreeDimensional) {
    threeDimensional = true;
    const auto leftToRight = [&] {
        const Heard heard = Listen(200);
        return ToneLevel(heard.left, LOW) / ToneLevel(heard.right, LOW);
    };
    CSound loop = Make("LOW", 2, true, AREA);
    loop.Play(850, 1000, 0);
    EXPECT_GT(leftToRight(), 1.5);
    loop.SetCoordinates(1150, 1000, 0);
    EXPECT_LT(leftToRight(), 1 / 1.5);

    loop.Stop();
    Tune("LOW", {.flags = SoundExtension::NEVER_3D});
    loop.Play(850, 1000, 0);
    EXPECT_NEAR(leftToRight(), 1, 0.02);
}

TEST_F(Mixer, HearsOnlyTheActiveArea) {
    CSound loop = Make("LOW", 2, true, AREA);
    EXPECT_FALSE(Make("HIGH", 2, false, AREA + 1).Play());
    EXPECT_FALSE(Make("HIGH", 2).Play(1000, 1000, 0));
    loop.Play(1000, 1000, 0);

    mixer.SetActiveArea(SOUND_AREA_NOWHERE);
    EXPECT_TRUE(mixer.IsSoundWaiting(&loop));
    EXPECT_EQ(Percent(LOW), 0);
    mixer.SetActiveArea(AREA);
    EXPECT_EQ(Percent(LOW), 100);
    EXPECT_FALSE(mixer.IsSoundWaiting(&loop));
}

TEST_F(Mixer, GivesAStolenVoiceBack) {
    mixer.SetMaxVoices(1);
    CSound loop = Make("LOW", 19, true);
    loop.Play();
    CSound lesser = Make("HIGH", 20);
    lesser.SetPriority(255);
    EXPECT_FALSE(lesser.Play());
    CSound peer = Make("HIGH", 19);
    EXPECT_FALSE(peer.Play());
    EXPECT_EQ(Percent(LOW), 100);

    peer.SetPriority(1);
    ASSERT_TRUE(peer.Play());
    EXPECT_TRUE(mixer.IsSoundWaiting(&loop));
    const Heard heard = Listen(400);
    EXPECT_EQ(Percent(heard, HIGH), 100);
    EXPECT_EQ(Percent(heard, LOW), 0);

    Listen(40);
    EXPECT_EQ(Percent(LOW), 100);
    loop.Stop();
    ExpectNothingLeftOver();
}

TEST_F(Mixer, PlaysOnlyTheNearerOfTwoEqualAmbientSounds) {
    CSound west = Make("LOW", SOUND_CHANNEL_AMBIENT_LOOPING, true, AREA);
    CSound east = west;
    west.Play(850, 1000, 0);
    east.Play(1190, 1000, 0);
    EXPECT_EQ(Percent(LOW), 58);

    mixer.SetListenPosition(1040, 1000, 0);
    EXPECT_EQ(Percent(LOW), 58);
    EXPECT_TRUE(east.IsSoundPlaying());
    EXPECT_FALSE(west.IsSoundPlaying());
    EXPECT_EQ(LoopbackDevice::CountSources(), 1);
}

TEST_F(Mixer, DucksOthersUntilTheLastDuckerEndsAndThenRecovers) {
    Tune("HIGH", {.flags = SoundExtension::DUCK_OTHERS});
    cutscene = true;
    CSound loop = Make("LOW", 1, true), first = Make("HIGH", 2), second = Make("MIDDLE", SOUND_CHANNEL_INTERFACE);
    loop.Play();
    first.Play();
    const Heard heard = Listen(200);
    EXPECT_EQ(Percent(heard, LOW), 75);
    EXPECT_EQ(Percent(heard, HIGH), 100);

    second.Play();
    Listen(300);
    EXPECT_FALSE(first.IsSoundPlaying());
    EXPECT_EQ(Percent(LOW), 75);

    Listen(200);  // a point a frame
    EXPECT_NEAR(Percent(LOW), 86, 2);
    Listen(300);
    EXPECT_EQ(Percent(LOW), 100);
}

TEST_F(Mixer, DucksOnceForEachSoundThatReallyStarts) {
    Tune("HIGH", {.flags = SoundExtension::DUCK_OTHERS});
    CSound loop = Make("LOW", 1, true);
    loop.Play();
    mixer.SetChannelType(1, CSoundChannel::TYPE_SKIP);

    CSound onBusyChannel = Make("HIGH", 1), outOfRange = Make("HIGH", 2, false, AREA), ducker = Make("HIGH", 2);
    EXPECT_TRUE(onBusyChannel.Play());
    EXPECT_TRUE(outOfRange.Play(5000, 5000, 0));
    mixer.SetMaxVoices(1);
    EXPECT_FALSE(ducker.Play());
    mixer.SetMaxVoices(12);
    EXPECT_EQ(Percent(LOW), 100);

    for (const bool restart : {false, false, true}) ducker.Play(restart);
    EXPECT_EQ(Percent(LOW), 75);
    Listen(1000);
    EXPECT_EQ(Percent(LOW), 100);

    Make("HIGH", 2).Play();  // destroyed at once
    Listen(600);
    EXPECT_EQ(Percent(LOW), 100);
}

TEST_F(Mixer, LetsAFireAndForgetSoundOutliveItsObject) {
    Tune("HIGH", {.flags = SoundExtension::DUCK_OTHERS});
    {
        CSound kept = Make("HIGH", 2), dropped = Make("MIDDLE", 2);
        ASSERT_TRUE(kept.SetFireForget(true));
        EXPECT_FALSE(kept.SetLoopingFlag(true));
        kept.Play();
        dropped.Play();
    }
    const Heard heard = Listen(400);
    EXPECT_EQ(Percent(heard, HIGH), 100);
    EXPECT_EQ(Percent(heard, MIDDLE), 0);
    Listen(600);
    ExpectNothingLeftOver();
    EXPECT_EQ(mixer.GetChannelVolume(1, false), 100);
}

TEST_F(Mixer, FollowsTheRuleOfTheChannel) {
    struct Case {
        int channel;
        uint32_t type;
        int first, second;
    };
    const Case cases[] = {{2, 0, 100, 100}, {3, 1, 100, 0},   {4, 2, 100, 0},
                          {5, 3, 0, 100},   {0, 3, 100, 100}, {5, 7, 100, 100}};
    for (const Case& c : cases) {
        mixer.SetChannelType(c.channel, c.type);
        CSound first = Make("LOW", c.channel), second = Make("HIGH", c.channel);
        EXPECT_TRUE(first.Play() && second.Play());
        const Heard heard = Listen(100);
        EXPECT_EQ(Percent(heard, LOW), c.first) << c.type;
        EXPECT_EQ(Percent(heard, HIGH), c.second) << c.type;
    }
}

// The queue moves on when another sound comes to it: the one that waited begins once the one before has ended.
TEST_F(Mixer, QueuedSoundsTakeTurns) {
    mixer.SetChannelType(3, CSoundChannel::TYPE_QUEUE);
    CSound first = Make("HIGH", 3), second = Make("MIDDLE", 3), third = Make("LOW", 3);
    EXPECT_TRUE(first.Play());
    EXPECT_TRUE(second.Play());
    const Heard start = Listen(100);
    EXPECT_EQ(Percent(start, HIGH), 100);
    EXPECT_EQ(Percent(start, MIDDLE), 0) << "the second waits its turn";

    Listen(400);
    EXPECT_TRUE(third.Play());
    const Heard next = Listen(100);
    EXPECT_EQ(Percent(next, MIDDLE), 100) << "the second's turn, once the first has ended";
    EXPECT_EQ(Percent(next, LOW), 0);

    mixer.StopAll();
    ExpectNothingLeftOver();
}

TEST_F(Mixer, PassesOverQueuedSoundsThatWereDestroyed) {
    mixer.SetChannelType(3, CSoundChannel::TYPE_QUEUE);
    std::vector<std::unique_ptr<CSound>> sounds;
    for (const char* name : {"LOW", "MIDDLE", "HIGH", "LOW"}) {
        sounds.push_back(std::make_unique<CSound>(Make(name, 3)));
        sounds.back()->Play();
    }
    EXPECT_FALSE(sounds[0]->SetFireForget(true));
    sounds[0].reset();
    sounds[1].reset();
    mixer.UpdateQueue();
    EXPECT_EQ(Percent(HIGH), 100);

    sounds[3].reset();
    mixer.StopAll();
    ExpectNothingLeftOver();
}

TEST_F(Mixer, ForgetsADestroyedLoopWhateverItsFlagSaysByThen) {
    auto loop = std::make_unique<CSound>(Make("LOW", 2, true));
    loop->Play();
    loop->SetLoopingFlag(false);
    loop.reset();
    EXPECT_EQ(Percent(LOW), 0);
}

TEST_F(Mixer, StopsLoopsForGoodButBringsThemBackAfterReopening) {
    CSound stopped = Make("LOW", 2, true), kept = Make("HIGH", 2, true);
    stopped.Play();
    mixer.StopAll();
    kept.Play();

    mixer.CleanUp();
    EXPECT_FALSE(kept.IsSoundPlaying());
    mixer.Initialize(8, CHANNELS);
    EXPECT_EQ(initializations, 2);
    const Heard heard = Listen(200);
    EXPECT_EQ(Percent(heard, LOW), 0);
    EXPECT_EQ(Percent(heard, HIGH), 100);
}

TEST_F(Mixer, TakesRangeAndVarianceFromTheWfx) {
    Tune("LOW", {.range = 0,
                 .flags = SoundExtension::USE_RANGE | SoundExtension::USE_VOLUME_VARIANCE,
                 .pitchVariance = 9,
                 .volumeVariance = 16});
    CSound sound = Make("LOW", 2);
    sound.SetVolume(50);
    SeedRandom(5);
    const int draw = Rand();
    SeedRandom(5);
    sound.Play();
    EXPECT_EQ(sound.GetRange(), 1);
    EXPECT_EQ(sound.GetPitchVariance(), 0);
    EXPECT_EQ(Percent(LOW), 34 + draw / 1024);
}

TEST_F(Mixer, RefusesAWaveThatDoesNotLoadAndSaysSoOnce) {
    dimmServiceFromMemory("BROKEN", RES_WAV, "RIFF but no more");
    const LogCapture log;
    CSound broken = Make("BROKEN", 2, true);
    EXPECT_FALSE(broken.Play());
    EXPECT_FALSE(Make("MISSING", 2).Play());
    const size_t lines = log.Lines().size();
    Listen(100);
    EXPECT_TRUE(log.Contains("BROKEN"));
    EXPECT_EQ(log.Lines().size(), lines);
    ExpectNothingLeftOver();
}

TEST_F(Mixer, RunsSilentWithoutADeviceOrWhenDisabled) {
    CSound sound = Make("LOW", 2, true);
    const auto expectSilence = [&] {
        mixer.Initialize(12, CHANNELS);
        EXPECT_FALSE(mixer.GetMixerInitialized());
        EXPECT_FALSE(sound.Play());
        EXPECT_FALSE(mixer.SetMusicSongs({}));
        mixer.SetListenPosition(1, 2, 3);
        mixer.StartSong(0, SONG_TRANSITION_CUT, true);
        EXPECT_EQ(mixer.GetCurrentSong(), -1);
        PcmStream(1, 22050).Queue(Tone(LOW, 10).samples);
    };
    mixer.CleanUp();
    TQWritePrivateProfileInt("Program Options", "Disable Sound", 1);
    expectSilence();
    TQWritePrivateProfileInt("Program Options", "Disable Sound", 0);
    AudioDevice::SetOpener([] { return AudioDevice::Opened{}; });
    expectSilence();
}

TEST_F(Mixer, ClosesTheDeviceWhenItCleansUpAndWhenItEnds) {
    EXPECT_EQ(AudioDevice::CountOpen(), 1);
    CSound sound = Make("LOW", 2, true);
    sound.Play();
    mixer.StartSong(0, SONG_TRANSITION_CUT, true);
    mixer.CleanUp();
    EXPECT_EQ(AudioDevice::CountOpen(), 0);
    {
        CSoundMixer other(*this);
        other.Initialize(12, CHANNELS);
        other.Initialize(8, CHANNELS);
        EXPECT_EQ(AudioDevice::CountOpen(), 1);
    }
    EXPECT_EQ(AudioDevice::CountOpen(), 0);
}

TEST_F(Mixer, StreamsSamplesAndPicksUpAfterRunningDry) {
    {
        PcmStream stream(1, 44100);
        stream.Queue(Tone(LOW, 100, 1, 44100).samples);
        stream.Queue(Tone(HIGH, 100, 1, 44100).samples);
        EXPECT_EQ(Percent(LOW), 100);
        EXPECT_NEAR(Percent(HIGH), 100, 1);
        Listen(100);

        stream.SetVolume(0.5f);
        stream.Queue(Tone(MIDDLE, 100, 1, 44100).samples);
        EXPECT_EQ(Percent(MIDDLE), 50);
        EXPECT_EQ(LoopbackDevice::CountBuffers(), 1);
    }
    ExpectNothingLeftOver();
}

TEST_F(Mixer, KeepsAStreamOfAClosedDeviceOffTheNextOnesSources) {
    auto stream = std::make_unique<PcmStream>(1, 22050);
    mixer.CleanUp();
    mixer.Initialize(8, CHANNELS);
    CSound sound = Make("LOW", 2);
    sound.Play();
    stream.reset();
    EXPECT_EQ(Percent(LOW), 100);
}

}  // namespace
