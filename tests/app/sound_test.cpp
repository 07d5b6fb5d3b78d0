// What the running program lets the player hear.
#include <gtest/gtest.h>

#include "sound/audio_device.h"
#include "sound/sound.h"
#include "sound/sound_mixer.h"
#include "support/game/test_game.h"
#include "support/loopback.h"
#include "video/res_webm.h"
#include "writers/webm_writer.h"

namespace {

constexpr double HERTZ = 440;
constexpr double HEARD = 0.02;
constexpr double SILENT = 0.001;

class Hearing : public testing::Test {
protected:
    Hearing() { game.AddResource("tone.wav", WriteWav(Tone(HERTZ, 1000))); }

    // Once a change of volume has settled.
    static Heard Listen() {
        LoopbackDevice::Render(50);
        return LoopbackDevice::Render(100);
    }

    LoopbackDevice device;
    TestGame game;
};

TEST_F(Hearing, TheProgramLeavesNoSoundDeviceOpen) {
    CTavoshMivrel& app = game.Start();
    EXPECT_EQ(AudioDevice::CountOpen(), 1);
    app.UninitSound();
    EXPECT_EQ(AudioDevice::CountOpen(), 0);
    app.InitSound();
    EXPECT_EQ(AudioDevice::CountOpen(), 1);
    game.Stop();
    EXPECT_EQ(AudioDevice::CountOpen(), 0);
}

TEST_F(Hearing, AMoviePlaysItsSound) {
    MovieSource source{.size = {16, 16}, .picturesPerSecond = 2, .samples = Tone(HERTZ, 1000).samples};
    source.pictures.assign(2, std::vector<uint32_t>(16 * 16, 0xFF808080));
    game.AddResource("movie.wbm", WriteWebm(source));
    game.Start();

    CResWebm* movie = dimmGet<CResWebm>("MOVIE");
    ASSERT_TRUE(movie && movie->Demand());
    movie->Update();
    EXPECT_GT(Listen().Level(HERTZ), HEARD);
    movie->SetVolume(0);
    EXPECT_LT(Listen().Peak(), SILENT);
}

TEST_F(Hearing, APlacedAmbientEndsAtItsRadiusWhileOtherSoundsArePanned) {
    constexpr SoundAreaId AREA = 7;
    game.SetOption("Game Options", "Environmental Audio", "1");
    CSoundMixer& mixer = *game.Start().GetSoundMixer();
    mixer.SetActiveArea(AREA);
    mixer.SetListenPosition(1000, 1000, 0);

    CSound sound("TONE", 300, 0, true);
    sound.SetChannel(SOUND_CHANNEL_AMBIENT_LOOPING, AREA);
    sound.Play(1100, 1000, 0);
    EXPECT_GT(Listen().Level(HERTZ), HEARD);
    mixer.SetListenPosition(790, 1000, 0);
    EXPECT_LT(Listen().Peak(), SILENT);
    mixer.SetListenPosition(900, 1000, 0);
    mixer.UpdateSoundList();
    EXPECT_GT(Listen().Level(HERTZ), HEARD);
    sound.Stop();

    sound.SetChannel(SOUND_CHANNEL_EFFECT, AREA);
    sound.Play(1100, 1000, 0);
    const Heard heard = Listen();
    EXPECT_GT(ToneLevel(heard.right, HERTZ), 2 * ToneLevel(heard.left, HERTZ));
}

TEST_F(Hearing, EachChannelFollowsItsSliderAlsoAfterTheDeviceIsReopened) {
    game.SetOption("Program Options", "Volume Ambients", "20");
    game.SetOption("Program Options", "Volume Voices", "50");
    game.SetOption("Program Options", "Volume SFX", "70");
    game.AddResource("sndchann.2da", "2DA V1.0\n100\nVOLUME\nNARRATION 100\nAMBIENT 50\n");
    CTavoshMivrel& app = game.Start();

    const std::pair<int, int> cases[] = {{0, 50},  {1, 10},  {2, 70},  {6, 70},  {7, 50}, {13, 50},
                                         {14, 50}, {15, 70}, {16, 20}, {17, 20}, {20, 70}};
    for (const bool reopened : {false, true}) {
        for (const auto& [channel, volume] : cases) {
            EXPECT_EQ(app.GetSoundMixer()->GetChannelVolume(channel, false), volume) << channel << ' ' << reopened;
        }
        app.UninitSound();
        app.InitSound();
    }
}

}  // namespace
