// Messages that play sounds, voices and music.
#pragma once

#include "net/messages/message.h"

// One of a creature's own sounds. The values are those of CGameSprite::PlaySound.
struct CMessagePlaySound final : MessageOf<MSG_SUBTYPE_CMESSAGE_PLAY_SOUND> {
    CMessagePlaySound() = default;
    CMessagePlaySound(uint8_t group, bool showText, bool setTalkTime, bool force, int32_t source, int32_t target)
        : MessageOf(source, target), m_group(group), m_showText(showText), m_setTalkTime(setTalkTime), m_force(force) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    uint8_t m_group = 0;
    bool m_showText = false;
    bool m_setTalkTime = false;
    bool m_force = true;  // does not travel
};

// At the target; without one, everywhere.
struct CMessagePlaySoundRef final : MessageOf<MSG_SUBTYPE_CMESSAGE_PLAY_SOUND_REF> {
    static constexpr uint8_t DEFAULT_CHANNEL = 15;

    CMessagePlaySoundRef() = default;
    CMessagePlaySoundRef(const CResRef& sound, bool playHere, int32_t source, int32_t target)
        : MessageOf(source, target), m_sound(sound), m_playHere(playHere) {}
    CommType GetCommType() const override;
    void Fields(MessageCodec& io) override;
    void Run() override;

    CResRef m_sound;
    bool m_playHere = false;  // not only on the other machines
    uint8_t m_channel = DEFAULT_CHANNEL;
    bool m_positioned = true;
};

struct CMessageVerbalConstant final : MessageOf<MSG_SUBTYPE_CMESSAGE_VERBAL_CONSTANT> {
    CMessageVerbalConstant() = default;
    CMessageVerbalConstant(int32_t slot, bool overhead, const CResRef& sound, int32_t source, int32_t target)
        : MessageOf(source, target), m_slot(slot), m_overhead(overhead), m_sound(sound) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    int32_t m_slot = 0;  // of the sound set
    bool m_overhead = false;
    CResRef m_sound;  // spoken in its place, on this machine only
};

// Replaces an entry of a creature's sound set.
struct CMessageSetSound final : MessageOf<MSG_SUBTYPE_CMESSAGE_SET_SOUND> {
    CMessageSetSound() = default;
    CMessageSetSound(uint8_t slot, uint32_t textRef, int32_t source, int32_t target)
        : MessageOf(source, target), m_slot(slot), m_textRef(textRef) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    uint8_t m_slot = 0;
    uint32_t m_textRef = 0;
};

// Changes one of the songs of a loaded area.
struct CMessageSetMusic final : MessageOf<MSG_SUBTYPE_CMESSAGE_SET_MUSIC> {
    CMessageSetMusic() = default;
    CMessageSetMusic(const CResRef& area, int32_t song, uint8_t songType, int32_t source, int32_t target)
        : MessageOf(source, target), m_area(area), m_song(song), m_songType(songType) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CResRef m_area;
    int32_t m_song = 0;
    uint8_t m_songType = 0;
};

// In the visible area.
struct CMessageStartSong final : MessageOf<MSG_SUBTYPE_CMESSAGE_START_SONG> {
    CMessageStartSong() = default;
    CMessageStartSong(uint32_t transition, uint8_t songType, int32_t source, int32_t target)
        : MessageOf(source, target), m_transition(transition), m_songType(songType) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    uint32_t m_transition = 0;
    uint8_t m_songType = 0;
};

// In the target's area.
struct CMessageStartCombatMusic final : MessageOf<MSG_SUBTYPE_CMESSAGE_START_COMBAT_MUSIC> {
    using MessageOf::MessageOf;
    void Run() override;
};
