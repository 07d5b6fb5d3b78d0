// What the mixer needs to know about the game. The application object implements it.
#pragma once

#include <cstdint>

class SoundMixerHooks {
public:
    virtual uint8_t GetNumberSoundChannels() = 0;
    // The device and the music engine are up: hand over the songs and configure the channels.
    virtual void OnMixerInitialize() = 0;
    // Interface sounds duck all others during a cut scene.
    virtual bool CutsceneModeActive() = 0;
    // A sound is placed in space, and not only attenuated, when both of these agree.
    virtual bool GetEAXActive() = 0;
    virtual bool Is3DSound(int channel) = 0;
    // A sound without a range of its own carries at least this far.
    virtual int GetScreenHeight() = 0;

protected:
    ~SoundMixerHooks() = default;
};
