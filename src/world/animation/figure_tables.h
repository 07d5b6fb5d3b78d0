// The kinds of table in which the types of figure say how they differ.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "world/animation/id_pattern.h"
#include "world/animation/layer.h"
#include "world/animation/sequences.h"

// What an id looks like when it has no description. Whatever a row leaves out stays as it is.
struct BuiltInRow {
    enum Trait : uint32_t {
        OWN_COLORS = 1 << 0,   // no colour ranges
        FALSE_COLOR = 1 << 1,  // has them although its table has not
        WHOLE_BODY = 1 << 2,   // leaves no chunks
        SMALL = 1 << 3,        // of ellipse
        SMOOTH = 1 << 4,       // of path
        SPLIT = 1 << 5,        // a file for each action
        COLD = 1 << 6,         // to infravision
        TRANSLUCENT = 1 << 7,
        LIGHT_SOURCE = 1 << 8,
        BRIGHTEST = 1 << 9,
        INVULNERABLE = 1 << 10,
        UPRIGHT = 1 << 11,  // cannot lie down
        FLIES = 1 << 12,

        // The body's fall is heard as that of a man unless one of these is given.
        FALLS_SILENTLY = 1 << 13,
        FALLS_LIGHTLY = 1 << 14,
        FALLS_HEAVILY = 1 << 15,

        // Left to the types that know them.
        DUAL_ATTACK = 1 << 16,
        CASTER = 1 << 17,
        BAREHEADED = 1 << 18,
        SLIGHT = 1 << 19,  // takes the smaller size of item
        BROAD_SHADOW = 1 << 20,
        ASK_RULES = 1 << 21,  // the rule tables may know the id better
    };

    IdPattern ids;
    const char* name = "";
    uint32_t traits = 0;
    std::optional<uint8_t> moveScale;
    std::optional<int16_t> soundFreq;
    std::optional<uint8_t> personalSpace;
    std::optional<uint8_t> colorBlood;
    const char* palette = nullptr;
    const char* soundRef = nullptr;
};

// Where a figure's files have a sequence: each action is a run of BAM sequences, one for each direction or two.
struct Pose {
    static constexpr uint8_t UNCHANGED = 0xFF;

    enum Trait : uint8_t {
        RANDOM_START = 1 << 0,  // so that a crowd does not fidget in step
        AS_READY = 1 << 1,      // SEQ_READY takes effect instead
        NO_WEAPONS = 1 << 2,
        NO_HELMET = 1 << 3,
        SHIELD_STAYS = 1 << 4,
    };

    uint8_t file = UNCHANGED;
    uint8_t action = 0;
    uint8_t traits = 0;
    char split = 0;  // ends the file's name where each action has a file of its own
};

class SequenceSet {
public:
    consteval SequenceSet(std::initializer_list<SpriteSequences::Sequence> sequences) {
        for (const int sequence : sequences) m_bits |= 1u << sequence;
    }

    constexpr bool Contains(int16_t sequence) const { return sequence >= 0 && sequence < 32 && m_bits >> sequence & 1; }

private:
    uint32_t m_bits = 0;
};

// The actions of an ordinary monster's two files, and the endings of their files where each action has its own.
struct MonsterActions {
    // clang-format off
    static constexpr uint8_t SEQ_MOVE_BAM = 0, SEQ_READY_BAM = 1, SEQ_HEADTURN_BAM = 2, SEQ_DAMAGE_BAM = 3,
                             SEQ_DIE1_BAM = 4, SEQ_TWITCH_BAM = 5, SEQ_MEL_SLEEP_BAM = 6, SEQ_MEL_AWAKE_BAM = 7;
    static constexpr char SEQ_MOVE_SPLIT = '1', SEQ_READY_SPLIT = 0, SEQ_HEADTURN_SPLIT = '2', SEQ_DAMAGE_SPLIT = '3',
                          SEQ_DIE1_SPLIT = '4', SEQ_TWITCH_SPLIT = '5', SEQ_MEL_SLEEP_SPLIT = '6',
                          SEQ_MEL_AWAKE_SPLIT = '7';

    static constexpr uint8_t SEQ_ATTACK1_BAM = 0, SEQ_ATTACK2_BAM = 1, SEQ_ATTACK3_BAM = 2, SEQ_SHOOT1_BAM = 3,
                             SEQ_SHOOT2_BAM = 4, SEQ_CONJURE_BAM = 5, SEQ_CAST_BAM = 6;
    static constexpr char SEQ_ATTACK1_SPLIT = 0, SEQ_ATTACK2_SPLIT = '1', SEQ_ATTACK3_SPLIT = '2',
                          SEQ_SHOOT1_SPLIT = '3', SEQ_SHOOT2_SPLIT = '4', SEQ_CONJURE_SPLIT = '5', SEQ_CAST_SPLIT = '6';
    // clang-format on
};

// The actions of a large monster's three files of sixteen directions: walking, standing and falling, fighting.
struct SixteenDirectionActions {
    static constexpr uint8_t SEQ_MOVE_BAM = 0;
    static constexpr uint8_t SEQ_READY1_BAM = 0, SEQ_READY2_BAM = 1, SEQ_DAMAGE_BAM = 2, SEQ_DIE1_BAM = 3,
                             SEQ_DIE2_BAM = 4;
    static constexpr uint8_t SEQ_ATTACK1_BAM = 0, SEQ_ATTACK2_BAM = 1, SEQ_ATTACK3_BAM = 2;
};

// A sequence without a row only starts the pose that is showing over again.
struct PoseRow {
    SequenceSet sequences;
    Pose pose;
};

// How the sixteen directions are laid out within an action.
struct Compass {
    uint8_t slots = 9;
    uint8_t lastWest = SpriteDirections::DIR_N;
    // Where there is no file for the east, direction d is the mirror image of direction `reflection` - d. The files
    // were drawn to these numbers, so the odd ones must stay.
    uint8_t reflection = 16;
    uint8_t walkReflection = 16;
};

// South to north by the west; the rest is always mirrored.
inline constexpr Compass NINE_DIRECTIONS{};
inline constexpr Compass EIGHT_DIRECTIONS{8, SpriteDirections::DIR_NNE, 17, 17};
inline constexpr Compass SIXTEEN_DIRECTIONS{16, SpriteDirections::DIR_NNE, 17, 16};

// The layers from back to front, for the directions up to `lastDirection`.
struct LayerOrderRow {
    using Order = std::array<LayerRole, 5>;

    int16_t lastDirection = 0;
    Order rightHanded{};
    Order leftHanded = rightHanded;
};
