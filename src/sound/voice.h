// One of the mixer's few voices: the source on which a sound plays. It can outlive a fire-and-forget sound.
#pragma once

#include "res/res_ref.h"
#include "sound/audio_device.h"

class CSound;

class CVoice {
public:
    CVoice(const CResRef& wave, bool threeDimensional) : m_wave(wave), m_threeDimensional(threeDimensional) {}
    ~CVoice() { SetSound(nullptr); }

    // The previous sound is left without a voice. With null, the voice plays on under that sound's channel and
    // priority.
    void SetSound(CSound* sound);
    CSound* GetSound() const { return m_sound; }

    int GetChannel() const;
    int32_t GetPriority() const;
    bool GetLooping() const;
    // A voice left to itself by a fire-and-forget sound counts as playing also before its source has begun.
    bool IsSoundPlaying() const;

    AudioSource& GetSource() { return m_source; }
    // The wave that the source holds; the sound may have been given another since.
    const CResRef& GetWave() const { return m_wave; }
    // OpenAL pans and attenuates such a voice by its position.
    bool IsThreeDimensional() const { return m_threeDimensional; }

    // A voice holds at most one of the mixer's ducking counts. It must let go of it before it is destroyed.
    void SetDuckedOthers(bool ducked);
    bool GetDuckedOthers() const { return m_duckedOthers; }

private:
    AudioSource m_source;
    CResRef m_wave;
    CSound* m_sound = nullptr;
    int m_channel = -1;
    int32_t m_priority = INT32_MAX;
    bool m_threeDimensional = false;
    bool m_duckedOthers = false;
};
