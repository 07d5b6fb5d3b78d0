// The short names in which the types write their tables. Only their source files include this.
#pragma once

#include "world/animation/description.h"
#include "world/animation/figure_tables.h"

using enum BuiltInRow::Trait;
using enum DescriptionKeys::Use;
using enum Pose::Trait;
using enum SpriteDirections::Direction;
using enum SpriteSequences::Sequence;

// The files whose names end so.
enum NumberedFiles : uint8_t { G1, G2, G3, G4, G5 };

// Two groups of nine-direction actions, which ordinary monsters share with some that come in parts.
inline constexpr PoseRow MONSTER_POSES[] = {
    {{SEQ_WALK}, {G1, 0, 0, '1'}},
    {{SEQ_READY, SEQ_EMERGE, SEQ_HIDE, SEQ_DEFEND}, {G1, 1, RANDOM_START | AS_READY}},
    {{SEQ_HEAD_TURN}, {G1, 2, RANDOM_START, '2'}},
    {{SEQ_DAMAGE}, {G1, 3, 0, '3'}},
    {{SEQ_DIE, SEQ_SLEEP, SEQ_AWAKE}, {G1, 4, NO_WEAPONS, '4'}},
    {{SEQ_TWITCH}, {G1, 5, NO_WEAPONS, '5'}},
    {{SEQ_ATTACK_SLASH}, {G2, 0}},
    {{SEQ_ATTACK_BACKSLASH}, {G2, 1, 0, '1'}},
    {{SEQ_ATTACK_JAB}, {G2, 2, 0, '2'}},
    {{SEQ_SHOOT}, {G2, 3, 0, '3'}},
    {{SEQ_CONJURE}, {G2, 5, NO_WEAPONS, '5'}},
    {{SEQ_CAST}, {G2, 6, NO_WEAPONS, '6'}},
};

// Three groups of sixteen-direction actions, likewise.
inline constexpr PoseRow SIXTEEN_DIRECTION_POSES[] = {
    {{SEQ_WALK}, {G1, 0}},
    {{SEQ_HEAD_TURN}, {G2, 0, RANDOM_START}},
    {{SEQ_READY, SEQ_CAST, SEQ_CONJURE}, {G2, 1}},
    {{SEQ_SHOOT, SEQ_EMERGE, SEQ_HIDE, SEQ_DEFEND}, {G2, 1, AS_READY}},
    {{SEQ_DAMAGE}, {G2, 2}},
    {{SEQ_DIE, SEQ_SLEEP, SEQ_AWAKE}, {G2, 3}},
    {{SEQ_TWITCH}, {G2, 4}},
    {{SEQ_ATTACK_SLASH}, {G3, 0}},
    {{SEQ_ATTACK_BACKSLASH}, {G3, 1}},
    {{SEQ_ATTACK_JAB}, {G3, 2}},
};
