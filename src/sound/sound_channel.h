// The mixer's channels: each is a kind of sound with one volume and one rule for sounds that meet on it.
#pragma once

#include <cstdint>
#include <list>

class CSound;

enum SoundChannelId : int {
    SOUND_CHANNEL_NARRATION = 0,  // outranks all others; each channel outranks those after it
    SOUND_CHANNEL_AREA_AMBIENT = 1,
    SOUND_CHANNEL_ACTION = 2,
    SOUND_CHANNEL_WORLD_OBJECT = 3,
    SOUND_CHANNEL_ATTACK = 4,
    SOUND_CHANNEL_CASTING = 5,
    SOUND_CHANNEL_INTERFACE = 6,
    SOUND_CHANNEL_DIALOG = 7,
    SOUND_CHANNEL_FIRST_CHARACTER = 8,  // plus the portrait number
    SOUND_CHANNEL_CREATURE = 14,
    SOUND_CHANNEL_EFFECT = 15,
    SOUND_CHANNEL_AMBIENT_LOOPING = 16,
    SOUND_CHANNEL_AMBIENT_OCCASIONAL = 17,
    SOUND_CHANNEL_PARTY_WALK = 18,
    SOUND_CHANNEL_CREATURE_WALK = 19,
    SOUND_CHANNEL_ARMOR = 20,
};

// Names the area that a sound belongs to. The mixer only ever compares these.
using SoundAreaId = uint32_t;
// A sound with this area is heard everywhere. As the active area it lets the sounds of every area play out.
inline constexpr SoundAreaId SOUND_AREA_NONE = 0;
// No sound belongs to this area, so making it the active one silences the sounds of all areas.
inline constexpr SoundAreaId SOUND_AREA_NOWHERE = 0xFFFFFFFF;

class CSoundChannel {
public:
    enum Type : uint32_t {
        TYPE_PLAIN = 0,
        TYPE_QUEUE = 1,  // sounds take turns
        TYPE_SKIP = 2,   // a new sound is dropped while another plays
        TYPE_CLEAR = 3,  // a new sound cuts off the others
    };

    static constexpr int FULL_VOLUME = 100;
    static constexpr int DUCKING_PERCENTAGE = 25;

    Type GetType() const { return m_type; }
    void SetType(uint32_t type);

    // The channel's share of its volume slider, and the slider's value; both in percent.
    void SetVolumeInit(int volume);
    void SetVolume(int volume);
    // The volume after ducking. Asking a ducked channel also sets the level that it will recover from.
    int GetVolume(bool isDucker);

    void SetDucked(bool ducked) { m_ducked = ducked; }
    void RecoverFromDucking();

    // The head is the sound whose turn it is. It is null when that sound has been destroyed.
    std::list<CSound*>& GetQueue() { return m_queue; }
    void RemoveFromQueue(const CSound* sound);

private:
    std::list<CSound*> m_queue;
    int m_initialVolume = FULL_VOLUME;
    int m_volume = FULL_VOLUME;
    Type m_type = TYPE_PLAIN;
    bool m_ducked = false;
    int m_duckPercent = 0;
};
