#include "world/animation/types/burrower.h"

#include "world/animation/types/tables.h"

namespace {

constexpr size_t GROUPS = 3;
constexpr BuiltInRow ROWS[] = {{"30xx", "MAKH", WHOLE_BODY | FALLS_HEAVILY, 6, {}, 5}};

using A = CGameAnimationTypeMonsterAnkheg;
constexpr PoseRow BELOW_GROUND[] = {
    {{SEQ_WALK, SEQ_DIE, SEQ_TWITCH, SEQ_SLEEP}, {G1, A::SEQ_MOVE_BAM}},
    {{SEQ_HEAD_TURN}, {G2, A::SEQ_READY1_BAM, RANDOM_START}},
    {{SEQ_READY, SEQ_AWAKE, SEQ_CAST, SEQ_CONJURE, SEQ_DAMAGE, SEQ_SHOOT, SEQ_ATTACK_SLASH, SEQ_ATTACK_BACKSLASH,
      SEQ_ATTACK_JAB, SEQ_HIDE, SEQ_DEFEND},
     {G2, A::SEQ_READY1_BAM, RANDOM_START | AS_READY}},
    {{SEQ_EMERGE}, {G2, A::SEQ_EMERGE_BAM}},
};

constexpr Pose REARING{G1, A::SEQ_READY2_BAM, RANDOM_START};
constexpr PoseRow ABOVE_GROUND[] = {
    {{SEQ_DIE, SEQ_SLEEP, SEQ_AWAKE}, {G1, A::SEQ_DIE1_BAM}},
    {{SEQ_TWITCH}, {G1, A::SEQ_DIE2_BAM}},
    {{SEQ_READY, SEQ_CONJURE, SEQ_DAMAGE, SEQ_HEAD_TURN, SEQ_WALK, SEQ_EMERGE, SEQ_DEFEND}, REARING},
    {{SEQ_HIDE}, {G2, A::SEQ_HIDE_BAM}},
    {{SEQ_ATTACK_SLASH, SEQ_ATTACK_JAB, SEQ_SHOOT}, {G3, A::SEQ_ATTACK1_BAM}},
    {{SEQ_ATTACK_BACKSLASH, SEQ_CAST}, {G3, A::SEQ_ATTACK2_BAM}},
};

}  // namespace

CGameAnimationTypeMonsterAnkheg::CGameAnimationTypeMonsterAnkheg(uint16_t id, const ColorRangeValues&,
                                                                 int16_t direction)
    : FigureAnimation(
          id, "monster_ankheg",
          {.compass = EIGHT_DIRECTIONS, .passes = Passes::EachLayer, .hasRanges = false, .tellsResRef = false}) {
    Load(ROWS);
    Settle();
    m_eastFiles = !m_mirror;
    // Nine sequences reach from south to north, so the mirror lies at north whatever the description says: with
    // another threshold a direction would show a slot of the next action, or none.
    if (m_mirror) m_style.compass = NINE_DIRECTIONS;
    AddNumberedLayer(LayerRole::Ground, m_resRef + "D", GROUPS);
    AddNumberedLayer(LayerRole::Body, m_resRef, GROUPS);
    Start(REARING, direction);
}

void CGameAnimationTypeMonsterAnkheg::Describe(DescriptionKeys& keys) {
    keys("resref", m_resRef, WHOLE);
    keys("mirror", m_mirror, WHOLE | UNWRITTEN);
    keys("extend_direction", m_style.compass.lastWest, WHOLE | UNWRITTEN);
}

int16_t CGameAnimationTypeMonsterAnkheg::SetSequence(int16_t sequence) {
    m_style.poses = m_aboveGround ? std::span<const PoseRow>(ABOVE_GROUND) : BELOW_GROUND;
    if (sequence == SEQ_EMERGE || sequence == SEQ_HIDE) m_aboveGround = sequence == SEQ_EMERGE;
    return FigureAnimation::SetSequence(sequence);
}
