// What a creature says: the lines of its sound set, chosen by voice group, on its own channel, with their texts.
#pragma once

#include <array>
#include <cstdint>

#include "res/res_ref.h"
#include "res/tlk_override.h"
#include "sound/sound.h"
#include "world/objects/object_id.h"

class CGameSprite;
struct SpriteSounds;

// The voice groups, which the rules cut out of the hundred slots of a sound set. Engine mode 3 uses some numbers a
// second time for its area comments.
struct SpriteVoiceGroups {
    static constexpr uint8_t SOUND_INITIAL_MEETING = 1;
    static constexpr uint8_t SOUND_MORALE = 2;
    static constexpr uint8_t SOUND_HAPPY = 3;
    static constexpr uint8_t SOUND_UNHAPPY_ANNOYED = 4;
    static constexpr uint8_t SOUND_UNHAPPY_SERIOUS = 5;
    static constexpr uint8_t SOUND_UNHAPPY_BREAKING_POINT = 6;
    static constexpr uint8_t SOUND_LEADER = 7;
    static constexpr uint8_t SOUND_TIRED = 8;
    static constexpr uint8_t SOUND_BORED = 9;
    static constexpr uint8_t SOUND_BATTLE_CRY = 10;
    static constexpr uint8_t SOUND_ATTACK = 11;
    static constexpr uint8_t SOUND_DAMAGE = 12;
    static constexpr uint8_t SOUND_DYING = 13;
    static constexpr uint8_t SOUND_HURT = 14;
    static constexpr uint8_t SOUND_AREA_FOREST = 15, SOUND_AREA_THORNS = 15;
    static constexpr uint8_t SOUND_AREA_CITY = 16, SOUND_AREA_VEDIZEDUR = 16;
    static constexpr uint8_t SOUND_AREA_DUNGEON = 17, SOUND_AREA_VIZADO = 17;
    static constexpr uint8_t SOUND_AREA_DAY = 18, SOUND_AREA_SLUM = 18;
    static constexpr uint8_t SOUND_AREA_NIGHT = 19, SOUND_AREA_SLUMNIGHT = 19;
    static constexpr uint8_t SOUND_SELECT = 20;
    static constexpr uint8_t SOUND_SELECT_COMMON = 21;
    static constexpr uint8_t SOUND_SELECT_ACTION = 22;
    static constexpr uint8_t SOUND_SELECT_RARE = 23;
    static constexpr uint8_t SOUND_INTERACTION = 24;
    static constexpr uint8_t SOUND_INSULT = 25;
    static constexpr uint8_t SOUND_COMPLIMENT = 26;
    static constexpr uint8_t SOUND_SPECIAL = 27;
    static constexpr uint8_t SOUND_REACT_TO_DIE_GENERAL = 28;
    static constexpr uint8_t SOUND_REACT_TO_DIE_SPECIFIC = 29;
    static constexpr uint8_t SOUND_MISCELLANEOUS = 30;
    static constexpr uint8_t SOUND_RESPONSE_TO_COMPLIMENT = 31;
    static constexpr uint8_t SOUND_RESPONSE_TO_INSULT = 32;
    static constexpr uint8_t SOUND_HOSTILE_DIALOG = 33;
    static constexpr uint8_t SOUND_DEFAULT_DIALOG = 34;
    static constexpr uint8_t SOUND_EXISTANCE = 35;
    static constexpr uint8_t SOUND_ACTION_2 = 36;
    static constexpr uint8_t SOUND_CRITICAL_HIT = 37;
    static constexpr uint8_t SOUND_CRITICAL_MISS = 38;
    static constexpr uint8_t SOUND_IMMUNE_TO_WEAPON = 39;
    static constexpr uint8_t SOUND_INVENTORY_FULL = 40;
    static constexpr uint8_t SOUND_PICKED_POCKET = 41;
    static constexpr uint8_t SOUND_HIDDEN = 42, SOUND_AREA_NEGPLANE = 42;
    static constexpr uint8_t SOUND_SPELL_DISRUPTED = 43, SOUND_AREA_ZEVEZUZ = 43;
    static constexpr uint8_t SOUND_SET_TRAP = 44, SOUND_AREA_ZUROD = 44;
    static constexpr uint8_t SOUND_AREA_CUBE = 45;
    static constexpr uint8_t SOUND_AREA_VUVIVIRUR = 46;

    static constexpr int VOICE_GROUP_COUNT = 50;
    static constexpr int SOUND_SLOT_COUNT = 100;
    // Ticks: the longest that a line keeps a creature talking.
    static constexpr int32_t STANDARD_VERBAL_CONSTANT_LENGTH = 300;
};

class CGameSpriteVoice : public SpriteVoiceGroups {
public:
    // Ticks between two attack lines.
    static constexpr int16_t ATTACK_SOUND_DELAY = 90;
    // A creature that says something in its existence group is heard only this near the view's centre, squared.
    static constexpr int64_t EXISTENCE_RANGE_SQUARED = 1024 * 1024;
    static constexpr uint32_t PC_TEXT_COLOR = 0xD7C8A0;
    static constexpr uint32_t TEXT_COLOR = 0xBED7D7;
    // Engine mode 3 attacks with one of three slots from here.
    static constexpr int SOUND_SLOT_FIRST_ATTACK_CAMPAIGN = 15;

    explicit CGameSpriteVoice(CGameSprite& creature) : m_creature(creature) {}
    CGameSpriteVoice(const CGameSpriteVoice&) = delete;
    CGameSpriteVoice& operator=(const CGameSpriteVoice&) = delete;

    // The usable slots at the start of a group, up to the first that is not.
    int GetNumSounds(int firstSlot, int count) const;
    int GetNumSounds(uint8_t group, int& firstSlot) const;
    // `dyingLine` lets the dead say their last words. Outside a cut-scene `result` becomes 0xFFFFFFFF.
    bool CanSpeak(bool dyingLine, uint32_t& result) const;
    void PlaySound(uint8_t group, bool showText, bool setTalkTime, bool force);
    void VerbalConstant(int slot, bool overhead);
    // The slot that PlaySound would choose, without playing it. The rotations move on as they would.
    int GetSound(uint8_t group);
    // In frames.
    int GetLength(int slot) const;
    // The channel of its voice: 8 and its portrait for a party member, else 14.
    uint8_t GetChannel() const;
    // Those of its steps, its stance, its armour and its death; their owners play them.
    void SetFootstepChannel(SpriteSounds& sounds) const;

    CSound m_voiceSound;  // a new line cuts the one before
    int16_t m_nSelectCommonIndex = 0;
    int16_t m_nSelectsSinceRare = 0;  // or, in engine mode 1, commands
    int16_t m_nSelectRareIndex = 0;
    int16_t m_nSelectActionIndex = 0;
    bool m_bCommandSoundDue = false;  // from its selection until the next command line
    int32_t m_nTalkCountdown = 0;     // ticks that it still counts as talking
    int16_t m_nAttackSoundDelay = 0;
    int32_t m_nOverheadTextId = NO_OBJECT;  // the floating text last shown over its head

private:
    struct Line;

    uint32_t GetStrRef(int slot) const;
    Line FetchLine(int slot, bool prefetched) const;
    void ApplyCustomSound(int slot, Line& line, bool dropTextWhenReplaced) const;
    bool ChooseLine(uint8_t group, bool force, Line& line);
    int UniformPick(uint8_t group, int* count = nullptr) const;
    void PlayLine(Line& line, bool flat, bool setTalkTime);
    void ShowText(const Line& line, bool append) const;
    bool IsDyingSlot(int slot) const;

    CGameSprite& m_creature;
};
