// A mixer on the loopback device, with a game that answers as the test says.
#pragma once

#include <gtest/gtest.h>

#include "foundation/clock.h"
#include "sound/mixer_hooks.h"
#include "sound/sound.h"
#include "sound/sound_mixer.h"
#include "support/installation.h"
#include "support/loopback.h"

class MixerFixture : public testing::Test, public SoundMixerHooks {
protected:
    static constexpr int CHANNELS = 21;
    static constexpr int FRAME_MILLISECONDS = 20;
    static constexpr SoundAreaId AREA = 7;

    MixerFixture() {
        mixer.Initialize(12, CHANNELS);
        mixer.SetActiveArea(AREA);
        mixer.SetListenPosition(1000, 1000, 0);
    }

    // Runs frames as the game does.
    Heard Listen(int milliseconds) {
        Heard heard;
        for (; milliseconds > 0; milliseconds -= FRAME_MILLISECONDS) {
            fadeSounds();
            mixer.UpdateMusic();
            mixer.UpdateSoundList();
            mixer.UpdateSoundChannels();
            heard.Append(LoopbackDevice::Render(FRAME_MILLISECONDS));
            clock.Advance(FRAME_MILLISECONDS);
        }
        return heard;
    }

    static void ExpectNothingLeftOver() {
        EXPECT_EQ(LoopbackDevice::CountSources(), 0);
        EXPECT_EQ(LoopbackDevice::CountBuffers(), 0);
    }

    uint8_t GetNumberSoundChannels() override { return CHANNELS; }
    void OnMixerInitialize() override { ++initializations; }
    bool CutsceneModeActive() override { return cutscene; }
    bool GetEAXActive() override { return threeDimensional; }
    bool Is3DSound(int) override { return true; }
    int GetScreenHeight() override { return 720; }

    int initializations = 0;
    bool cutscene = false;
    bool threeDimensional = false;

    TestInstallation game;
    SteppedClock clock;
    LoopbackDevice device;
    CSoundMixer mixer{*this};
};
