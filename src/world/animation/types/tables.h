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
namespace monster {
using A = MonsterActions;
inline constexpr PoseRow POSES[] = {
    {{SEQ_WALK}, {G1, A::SEQ_MOVE_BAM, 0, A::SEQ_MOVE_SPLIT}},
    {{SEQ_READY, SEQ_EMERGE, SEQ_HIDE, SEQ_DEFEND},
     {G1, A::SEQ_READY_BAM, RANDOM_START | AS_READY, A::SEQ_READY_SPLIT}},
    {{SEQ_HEAD_TURN}, {G1, A::SEQ_HEADTURN_BAM, RANDOM_START, A::SEQ_HEADTURN_SPLIT}},
    {{SEQ_DAMAGE}, {G1, A::SEQ_DAMAGE_BAM, 0, A::SEQ_DAMAGE_SPLIT}},
    {{SEQ_DIE, SEQ_SLEEP, SEQ_AWAKE}, {G1, A::SEQ_DIE1_BAM, NO_WEAPONS, A::SEQ_DIE1_SPLIT}},
    {{SEQ_TWITCH}, {G1, A::SEQ_TWITCH_BAM, NO_WEAPONS, A::SEQ_TWITCH_SPLIT}},
    {{SEQ_ATTACK_SLASH}, {G2, A::SEQ_ATTACK1_BAM, 0, A::SEQ_ATTACK1_SPLIT}},
    {{SEQ_ATTACK_BACKSLASH}, {G2, A::SEQ_ATTACK2_BAM, 0, A::SEQ_ATTACK2_SPLIT}},
    {{SEQ_ATTACK_JAB}, {G2, A::SEQ_ATTACK3_BAM, 0, A::SEQ_ATTACK3_SPLIT}},
    {{SEQ_SHOOT}, {G2, A::SEQ_SHOOT1_BAM, 0, A::SEQ_SHOOT1_SPLIT}},
    {{SEQ_CONJURE}, {G2, A::SEQ_CONJURE_BAM, NO_WEAPONS, A::SEQ_CONJURE_SPLIT}},
    {{SEQ_CAST}, {G2, A::SEQ_CAST_BAM, NO_WEAPONS, A::SEQ_CAST_SPLIT}},
};
}  // namespace monster
inline constexpr auto& MONSTER_POSES = monster::POSES;

// Three groups of sixteen-direction actions, likewise.
namespace sixteen {
using A = SixteenDirectionActions;
inline constexpr PoseRow POSES[] = {
    {{SEQ_WALK}, {G1, A::SEQ_MOVE_BAM}},
    {{SEQ_HEAD_TURN}, {G2, A::SEQ_READY1_BAM, RANDOM_START}},
    {{SEQ_READY, SEQ_CAST, SEQ_CONJURE}, {G2, A::SEQ_READY2_BAM}},
    {{SEQ_SHOOT, SEQ_EMERGE, SEQ_HIDE, SEQ_DEFEND}, {G2, A::SEQ_READY2_BAM, AS_READY}},
    {{SEQ_DAMAGE}, {G2, A::SEQ_DAMAGE_BAM}},
    {{SEQ_DIE, SEQ_SLEEP, SEQ_AWAKE}, {G2, A::SEQ_DIE1_BAM}},
    {{SEQ_TWITCH}, {G2, A::SEQ_DIE2_BAM}},
    {{SEQ_ATTACK_SLASH}, {G3, A::SEQ_ATTACK1_BAM}},
    {{SEQ_ATTACK_BACKSLASH}, {G3, A::SEQ_ATTACK2_BAM}},
    {{SEQ_ATTACK_JAB}, {G3, A::SEQ_ATTACK3_BAM}},
};
}  // namespace sixteen
inline constexpr auto& SIXTEEN_DIRECTION_POSES = sixteen::POSES;
