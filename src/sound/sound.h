// The one sound class that the game uses: a wave resource and how to play it.
#pragma once

#include "foundation/geometry.h"
#include "res/res_helper.h"
#include "sound/res_wave.h"
#include "sound/sound_channel.h"

#include <cstdint>
#include <memory>
#include <optional>

#include "sound/audio_device.h"

class CSoundMixer;
class CVoice;

// Sounds are safe to make and to use while there is no mixer; they stay silent.
class CSound {
public:
    static constexpr int32_t HIGHEST_PRIORITY = INT32_MAX;

    // The mixer, while one exists.
    static inline CSoundMixer* m_pMixer = nullptr;

    CSound();
    // A range of 0 or less means the default. The priority is taken as it is, whatever the channel.
    CSound(const CResRef& name, int range, int channel = 0, bool looping = false, int32_t priority = HIGHEST_PRIORITY);
    // A copy has the wave and the settings of the original, and is not playing.
    CSound(const CSound& other);
    CSound& operator=(const CSound& other);
    // Stops the sound, unless it is fire-and-forget.
    ~CSound();

    // ---- The wave ----

    // A name that no wave has leaves the sound with none. What is playing plays on.
    void SetResRef(const CResRef& name) { m_wave.SetResRef(name); }
    const CResRef& GetResRef() const { return m_wave.GetResRef(); }
    CResWave* GetRes() const { return m_wave.GetRes(); }
    // In milliseconds; 0 without a usable wave.
    uint32_t GetPlayTime() const;

    // ---- Playing ----

    // Both answer true when the sound plays, and also when it is merely inaudible or its channel's rule holds it back.
    // A sound that is playing already starts over only with `restart`.
    bool Play(bool restart = false);
    bool Play(int x, int y, int z, bool restart = false);
    // Plays again in the manner of the last Play.
    bool PlayWaiting();
    // Plays at once, whatever else is on the channel.
    bool ExclusivePlay(bool restart);
    bool Stop();
    // As Stop, but a looping sound will be back when it is next audible.
    bool ExclusiveStop();
    // Gives up the voice.
    void ReleaseSound();

    // Finding that the sound has ended also ends its ducking of the others, unless `keepDucking` is set.
    bool IsSoundPlaying(bool keepDucking = false);
    bool SoundDuckedOthers() const;
    // The state of the sound's source; None without a voice.
    AudioSource::State GetSoundStatus() const;
    static void StopSource(AudioSource& source) { source.Stop(); }
    // Also before it has begun.
    static bool IsSourcePlaying(const AudioSource& source);
    // Null while the sound has no voice.
    const CVoice* GetVoice() const { return m_voice; }

    // ---- Settings; those that answer false were refused ----

    // Also resets the priority to the channel's lowest.
    bool SetChannel(int channel, SoundAreaId area = SOUND_AREA_NONE);
    // 0 to 99, within the channel.
    void SetPriority(uint8_t priority);
    // In percent.
    bool SetVolume(int volume);
    // Follows a change of the channel's volume or of the distance to the listener.
    bool ResetVolume();
    // Moves a sound that has been played before.
    void SetCoordinates(int x, int y, int z);
    bool SetLoopingFlag(bool looping);
    // Lets the sound play to its end after this object is gone.
    bool SetFireForget(bool fireForget);
    void SetRange(int range);
    void SetVolumeVariance(int variance) { m_settings.volumeVariance = variance; }
    // These three have no audible effect.
    void SetPitchVariance(int variance) { m_settings.pitchVariance = variance; }
    void SetFrequency(uint32_t frequency) { m_settings.frequency = frequency; }
    void SetPan(uint32_t pan) { m_settings.pan = pan; }

    SoundAreaId GetArea() const { return m_settings.area; }
    int GetChannel() const { return m_settings.channel; }
    int32_t GetPriority() const { return m_settings.priority; }
    int GetVolume() const { return m_settings.volume; }
    CPoint GetPosition() const { return {m_placement.x, m_placement.y}; }
    bool GetLooping() const { return m_settings.looping; }
    bool GetFireForget() const { return m_settings.fireForget; }
    int GetRange() const { return m_settings.range; }
    // What the distance to the listener leaves of the volume, in percent.
    int GetRangeVolume() const { return m_placement.rangeVolume; }
    int GetVolumeVariance() const { return m_settings.volumeVariance; }
    int GetPitchVariance() const { return m_settings.pitchVariance; }
    uint32_t GetFrequency() const { return m_settings.frequency; }
    uint32_t GetPan() const { return m_settings.pan; }

private:
    friend class CVoice;  // keeps m_voice pointing at itself

    struct Settings {
        SoundAreaId area = SOUND_AREA_NONE;
        int channel = 0;
        int32_t priority = HIGHEST_PRIORITY;
        int volume = CSoundChannel::FULL_VOLUME;
        int range = 1;  // area pixels
        int volumeVariance = 0;
        int pitchVariance = 0;
        uint32_t frequency = 0;
        uint32_t pan = 0;
        bool looping = false;
        bool fireForget = false;
    };

    struct Placement {
        bool positional = false;  // the last Play had a position
        int x = 0;
        int y = 0;
        int z = 0;
        int rangeVolume = 0;
    };

    void LeaveMixer();
    void ApplyExtension();
    bool PlayByChannelRule(bool restart);
    bool AcquireVoice();
    std::unique_ptr<CVoice> CreateBuffer() const;
    bool CopyData(const CResWave& wave, CVoice& voice) const;
    void CalcVariableVolume();
    void CalcVariableFrequency();
    std::optional<int> RangeVolumeAtListener() const;
    int GetChannelVolume() const;
    double GainPercent(bool withRange) const;
    void PlaceSource();
    bool IsAudible() const;
    void StopOrRestart();

    CResHelper<CResWave> m_wave;
    Settings m_settings;
    Placement m_placement;
    CVoice* m_voice = nullptr;
    bool m_created = false;      // has had a voice at some time
    bool m_ducksOthers = false;  // while it plays
    bool m_never3D = false;
};
