// The mixer owns the sound device. It shares a few voices out among the sounds, keeps the channels and the listener,
// and is the game's way to the music.
#pragma once

#include "foundation/geometry.h"
#include "foundation/string.h"
#include "res/res_ref.h"
#include "sound/sound_channel.h"
#include "sound/sound_stream.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

class AudioDevice;
class CSound;
class CVoice;
class SoundMixerHooks;

// How StartSong gets from what is playing to the song asked for.
enum SongTransition : uint32_t {
    SONG_TRANSITION_NONE = 0,
    SONG_TRANSITION_CUT = 1,
    SONG_TRANSITION_SECTION_END = 2,  // at the next end of a section that leads there
    SONG_TRANSITION_FADE = 3,         // 1.5 s; when stopping, as SECTION_END
    SONG_TRANSITION_SLOW_FADE = 4,    // 15 s
    SONG_TRANSITION_QUICK_FADE = 5,   // 0.2 s
    SONG_TRANSITION_SLOW_FADE_2 = 6,  // 15 s
    SONG_TRANSITION_BLINK = 7,        // 10 ms
};

struct CMusicPosition {
    int32_t section = 0;   // -1 when unknown
    int32_t position = 0;  // bytes of decoded sound into the section; -1 when unknown
};

// The reverberation of the last area. No back end acts on it.
using SoundEnvironment = std::array<uint32_t, 4>;

// One mixer exists at a time; sounds find it through CSound::m_pMixer. Main thread only.
class CSoundMixer {
public:
    static constexpr int NO_SONG = -1;

    explicit CSoundMixer(SoundMixerHooks& hooks);
    CSoundMixer(const CSoundMixer&) = delete;
    CSoundMixer& operator=(const CSoundMixer&) = delete;
    ~CSoundMixer();

    // ---- Set-up ----

    // Opens the device. Without one, or with sound disabled, the mixer stays uninitialised and everything is silent.
    void Initialize(int maxVoices, int highestChannel);
    void InitializeChannels(int highestChannel);
    void CleanUp();
    bool GetMixerInitialized() const { return m_initialized; }
    SoundMixerHooks& GetHooks() const { return m_hooks; }

    // ---- Channels; volumes are in percent ----

    void SetChannelType(int channel, uint32_t type);
    CSoundChannel::Type GetChannelType(int channel) const;
    void SetChannelVolumeInit(int channel, int volume);
    void SetChannelVolume(int channel, int volume);
    int GetChannelVolume(int channel, bool isDucker);
    void ClearChannel(int channel);
    bool IsChannelUsed(int channel) const { return NumOnChannel(channel) > 0; }
    int NumOnChannel(int channel) const;
    // The highest index. Sounds use the channels below it.
    int GetMaxChannels() const { return static_cast<int>(m_channels.size()) - 1; }
    std::span<const CSoundChannel> GetChannels() const { return m_channels; }
    // Integer square roots of 0 to 10,000. Nothing in the mixer needs them any more.
    const std::array<uint8_t, 10001>& GetSqrtTable() const { return m_sqrtTable; }
    // Once a tick: lets the channels recover from ducking.
    void UpdateSoundChannels();
    // Counted: the channels stay ducked until every `true` has had its `false`.
    void DuckAllSounds(bool duck);

    // ---- Listener and area ----

    // A negative x silences every positional sound.
    void SetListenPosition(int x, int y, int z);
    void GetListenPosition(CPoint& position, int& z) const;
    CPoint GetCoordinates() const { return m_listener; }
    // Brings the volume of every sound up to date, and restarts the loops that have become audible.
    void UpdateSoundPositions();
    void SetActiveArea(SoundAreaId area);
    SoundAreaId GetActiveArea() const { return m_activeArea; }
    void SetGlobalVolume(int volume);
    int GetGlobalVolume() const { return m_globalVolume; }
    void SetPanRange(int range) { m_panRange = range; }
    int GetPanRange() const { return m_panRange; }

    // Areas name their reverberation, but it is not rendered. No area has one of its own, so that form answers false.
    bool SetEnvironment(const CString& /*areaName*/) { return false; }
    void SetEnvironment(int /*preset*/) {}
    void SetEnvironment(const SoundEnvironment&) {}
    SoundEnvironment GetEnvironment() const { return m_environment; }
    const SoundEnvironment* GetSoundProperties() const { return &m_environment; }
    int GetEAXProperties() const { return 0; }
    void InitSoundProperties() { m_environment = {}; }
    void UnInitSoundProperties() { m_environment = {}; }
    // Music streams through its own voice, which needs nothing from here.
    void InitStreamingSound() {}

    // ---- Voices ----

    // Once a tick: frees the voices that have finished and gives them to the sounds that wait.
    void UpdateSoundList();
    // Starts the next sound on every queue channel whose sound has ended.
    void UpdateQueue();
    void StopAll();
    void SetMaxVoices(int count);
    int GetMaxVoices() const { return m_maxVoices; }
    int GetVoiceCount() const { return static_cast<int>(m_voices.size()); }
    // The waves of the voices that play, newest first: what a listener hears now.
    std::vector<CResRef> GetPlayingWaves() const;
    // The sound itself if it has a voice. For null, the sound on the newest voice.
    CSound* GetPlayingSound(CSound* sound) const;
    bool IsSoundWaiting(const CSound* sound) const;

    // ---- Music; songs are numbered by their place in the list given to SetMusicSongs ----

    // The names are those of the songs' description files.
    bool SetMusicSongs(std::span<const CString> names);
    // NO_SONG stops the music. Without `restart` a song goes on from where it was last stopped.
    void StartSong(int song, uint32_t transition, bool restart);
    // Without `force` the song plays on to a section that leads out of it.
    void StopMusic(bool force);
    // Feeds the music. Call it every frame, and often during anything slow.
    void UpdateMusic();
    void SetMusicVolume(int percent);
    void QuietMusic(bool quiet);
    // Beware: true while the music is *not* quieted.
    bool GetQuietMusic() const { return m_savedMusicVolume == 0; }
    void SetMusicSlot(int slot, int song);
    void StartMusic(int slot, bool force);
    CMusicPosition GetMusicPosition(int song) { return m_musicPositions[song]; }
    void SetMusicPosition(int song, CMusicPosition position) { m_musicPositions[song] = position; }
    void ClearMusicPositions() { m_musicPositions.clear(); }
    int GetCurrentSong() const { return m_currentSong; }
    int GetLastSong() const { return m_lastSong; }

private:
    friend class CSound;

    // Refreshing volumes starts and stops sounds. While one of these lives, a refresh is put off until it ends.
    class RefreshDelay {
    public:
        explicit RefreshDelay(CSoundMixer& mixer);
        RefreshDelay(const RefreshDelay&) = delete;
        RefreshDelay& operator=(const RefreshDelay&) = delete;
        ~RefreshDelay();

    private:
        CSoundMixer& m_mixer;
        bool m_outermost = false;
    };

    // For CSound.
    bool UpdateSoundList(int32_t priority);
    void AddSound(CSound* sound, std::unique_ptr<CVoice> voice);
    bool SoundInList(CSound* sound);
    void TransferBuffer(CSound* sound);
    void RemoveVoice(const CVoice* voice);
    bool AddToQueue(CSound* sound);
    void AddToLoopingList(CSound* sound);
    void RemoveFromLoopingList(CSound* sound);
    void RemoveWaiting(CSound* sound);
    void ForgetSound(CSound* sound);

    bool HasChannel(int channel) const { return channel >= 0 && channel <= GetMaxChannels(); }
    std::span<CSoundChannel> UsedChannels();
    bool IsInEarshot(const CSound& sound) const;
    std::vector<CSound*> SoundsOnVoices() const;
    void RemoveVoices(const std::function<bool(const CVoice&)>& chosen);
    void RemoveIdleVoices();
    void RemoveSurplusVoices();
    void Displace(const CVoice& voice);
    void AddWaiting(CSound* sound);
    void StartWaitingSounds();
    void RefreshVolumes();
    void ReleaseAll();

    void EndMusic(uint32_t transition);

    static constexpr size_t MUSIC_SLOTS = 10;

    SoundMixerHooks& m_hooks;
    std::unique_ptr<AudioDevice> m_device;
    bool m_initialized = false;

    std::vector<CSoundChannel> m_channels;
    int m_duckingCount = 0;
    int m_globalVolume = CSoundChannel::FULL_VOLUME;
    int m_panRange = 1;
    SoundEnvironment m_environment{};
    std::array<uint8_t, 10001> m_sqrtTable{};

    CPoint m_listener{-1, -1};
    int m_listenerZ = 0;
    SoundAreaId m_activeArea = SOUND_AREA_NONE;

    // All three have the newest first.
    std::vector<std::unique_ptr<CVoice>> m_voices;
    std::vector<CSound*> m_waiting;  // loops whose voice was taken away
    std::vector<CSound*> m_looping;  // loops that were played and not stopped, audible or not
    int m_maxVoices = 1;

    // Sounds call back into the mixer; these keep a walk from starting inside itself.
    bool m_refreshHeld = false;
    bool m_refreshWanted = false;
    bool m_rebuildingVoices = false;
    bool m_advancingQueues = false;

    bool m_musicOn = false;
    int m_songCount = 0;
    int m_currentSong = NO_SONG;
    int m_lastSong = NO_SONG;
    int m_savedMusicVolume = 0;  // the volume to go back to while the music is quieted
    std::array<int, MUSIC_SLOTS> m_musicSlots{};
    std::map<int, CMusicPosition> m_musicPositions;
};
