#include "world/animation/types/multi_part.h"

#include <algorithm>

#include "world/animation/types/tables.h"

namespace {

constexpr uint8_t DRAGON_PARTS = 9;
constexpr uint8_t QUADRANTS = 4;
constexpr uint16_t SLOW_CAST_FRAME = 9;

constexpr PoseRow DRAGON_POSES[] = {
    {{SEQ_WALK}, {G1, 0}},
    {{SEQ_CONJURE}, {G2, 0}},
    {{SEQ_HEAD_TURN}, {G2, 0, RANDOM_START}},
    {{SEQ_READY, SEQ_EMERGE, SEQ_HIDE}, {G2, 0, RANDOM_START | AS_READY}},
    {{SEQ_ATTACK_SLASH, SEQ_ATTACK_BACKSLASH, SEQ_ATTACK_JAB}, {G3, 0}},
    {{SEQ_DAMAGE}, {G4, 0}},
    {{SEQ_DIE, SEQ_SLEEP, SEQ_AWAKE}, {G4, 1}},
    {{SEQ_TWITCH}, {G4, 2}},
    {{SEQ_CAST, SEQ_SHOOT}, {G5, 1}},
};

// A dragon has a palette for each group: the one named here, with the group's digit.
constexpr BuiltInRow DRAGON_ROWS[] = {
    {"12x0", "MDR1", 0, 14, 8, 13},
    {"12x1", "MDR2", 0, 14, 8, 13},
    {"12x2", "MDR3", 0, 14, 8, 13},
    {"12x3", "MDR1", 0, 14, 8, 13, {}, "MDR1_GR", "MDR4"},
    {"12x4", "MDR1", 0, 14, 8, 13, {}, "MDR1_AQ"},
    {"12x5", "MDR1", 0, 14, 8, 13, {}, "MDR1_BL", "MDR5"},
    {"12x6", "MDR1", 0, 14, 8, 13, {}, "MDR1_BR", "MDR6"},
    {"12x7", "MDR1", 0, 14, 8, 13, {}, "MDR1_MC"},
    {"12x8", "MDR1", 0, 14, 8, 13, {}, "MDR1_PU", "MDR7"},
    {"12xx", "", 0, 14, 8, 13},
};

constexpr bool IsKnownDragon(uint16_t id) { return id >= 0x1200 && id <= 0x1208; }
constexpr int32_t DRAGON_MOUTH_HEIGHT = 144;
// From south to north.
constexpr CPoint DRAGON_MOUTHS[] = {{12, 163},   {-96, 151},   {-180, 115}, {-225, 59}, {-233, 0},
                                    {-212, -58}, {-159, -101}, {-93, -128}, {-13, -144}};

constexpr uint32_t GIANT = OWN_COLORS | WHOLE_BODY | FALLS_HEAVILY;
constexpr size_t DEMON_GROUPS = 2;
constexpr BuiltInRow DEMON_ROWS[] = {{"xxxx", "MDEM", SMOOTH | SPLIT, 10, 8, 5}};
constexpr size_t QUADRANT_GROUPS = 3;
constexpr BuiltInRow QUADRANT_ROWS[] = {{"10xx", "MWYV", SMOOTH, 8, 8, 5}, {"11xx", "MTAN", CASTER, 8, 8, 5}};

}  // namespace

MultiPartAnimation::MultiPartAnimation(uint16_t id, const char* section, FigureStyle style)
    : FigureAnimation(id, section, style) {
    m_style.passes = Passes::EachPart;
    m_style.huge = true;
}

// A figure of no parts still has a layer to be asked about, which stays without files.
void MultiPartAnimation::AddParts(size_t groups, const ColorRangeValues& colors, bool bound) {
    for (int part = 0; part < std::max<int>(m_quadrants, 1); ++part) AddLayer(LayerRole::Body, groups);
    for (size_t group = 0; bound && group < groups; ++group) BindParts(group, m_resRef + NumberedFile(group), {});
    ColorBody(colors);
}

void MultiPartAnimation::BindParts(size_t group, const CString& prefix, const CString& ending) {
    for (size_t part = 0; part < m_quadrants; ++part) m_layers[part].Bind(group, prefix + char('1' + part) + ending);
}

void MultiPartAnimation::PulseInStep() {
    for (AnimationLayer& part : m_layers) part.PulseAt(m_animationID);
}

CGameAnimationTypeMonsterMulti::CGameAnimationTypeMonsterMulti(uint16_t id, const ColorRangeValues& colors,
                                                               int16_t direction)
    : MultiPartAnimation(
          id, "monster_multi",
          {.poses = DRAGON_POSES, .steps = Steps::NamedOrFirstVariant, .tellsPalette = false, .tellsResRef = false}) {
    m_falseColor = false;
    m_pathSmooth = true;
    m_colorChunks = NO_CHUNKS;
    if (const BuiltInRow* row = Load(DRAGON_ROWS, SPLIT | FALLS_HEAVILY); row && m_splitBams) {
        m_castFrame = SLOW_CAST_FRAME;
        m_quadrants = DRAGON_PARTS;
        for (size_t i = 0; row->palette && i < GROUPS; ++i) PaletteOf(i) = CString(row->palette) + char('1' + i);
    }
    Settle();
    // Split, a group's files are named when it is shown.
    AddParts(GROUPS, colors, !m_splitBams);
    PulseInStep();
    OnPose({G2, 0});
    Start({G2, 0}, direction);
}

void CGameAnimationTypeMonsterMulti::Describe(DescriptionKeys& keys) {
    keys("double_blit", m_doubleBlit);
    keys("quadrants", m_quadrants);
    keys("resref", m_resRef);
    keys("split_bams", m_splitBams);
    for (size_t group = 0; group < GROUPS; ++group) {
        keys(FormatString("palette%zu", group + 1).c_str(), PaletteOf(group),
             m_bNewPalette ? WHOLE : WHOLE | UNWRITTEN);
    }
}

CResRef& CGameAnimationTypeMonsterMulti::PaletteOf(size_t group) {
    static constexpr CResRef CGameAnimationTypeMonsterMulti::*PALETTES[GROUPS] = {
        &CGameAnimationTypeMonsterMulti::m_palette1, &CGameAnimationTypeMonsterMulti::m_palette2,
        &CGameAnimationTypeMonsterMulti::m_palette3, &CGameAnimationTypeMonsterMulti::m_palette4,
        &CGameAnimationTypeMonsterMulti::m_palette5};
    return this->*PALETTES[group];
}

void CGameAnimationTypeMonsterMulti::OnPose(const Pose& pose) { m_newPalette.SetResRef(PaletteOf(pose.file)); }

// Split, there is a file for each direction too: MDR12905 is group 2, part 9, action 0 and direction 5.
void CGameAnimationTypeMonsterMulti::ChangeDirection(int16_t direction) {
    FigureAnimation::ChangeDirection(direction);
    if (!m_splitBams) return;
    const size_t group = Body().m_file;
    BindParts(group, m_resRef + char('1' + group), FormatString("%d%d", m_currentBamSequence, GetShownDirection()));
}

void CGameAnimationTypeMonsterMulti::CalculateFxRectMax(CRect& rFx, CPoint& ptReference, int posZ) {
    CalculateFxRect(rFx, ptReference, posZ);
}

int32_t CGameAnimationTypeMonsterMulti::GetCastHeight() const {
    return IsKnownDragon(m_animationID) ? DRAGON_MOUTH_HEIGHT : FigureAnimation::GetCastHeight();
}

CPoint CGameAnimationTypeMonsterMulti::GetCastingOffset() const {
    if (!IsKnownDragon(m_animationID)) return {};
    const CPoint mouth = DRAGON_MOUTHS[GetShownDirection()];
    return {DrawsMirrored() ? -mouth.x : mouth.x, mouth.y};
}

CGameAnimationTypeMonsterMultiNew::CGameAnimationTypeMonsterMultiNew(uint16_t id, const ColorRangeValues& colors,
                                                                     int16_t direction)
    : MultiPartAnimation(
          id, "multi_new",
          {.poses = MONSTER_POSES, .steps = Steps::TerrainIfMissing, .blending = Blending::SelfLitNoGlow}) {
    if (Load(DEMON_ROWS, GIANT)) {
        m_castFrame = SLOW_CAST_FRAME;
        m_quadrants = QUADRANTS;
    }
    Settle();
    AddParts(DEMON_GROUPS, colors);
    Start({G1, 1}, direction);
}

void CGameAnimationTypeMonsterMultiNew::Describe(DescriptionKeys& keys) {
    keys("can_lie_down", m_canLieDown);
    keys("detected_by_infravision", m_detectedByInfravision);
    keys("false_color", m_falseColor);
    keys("path_smooth", m_pathSmooth);
    keys("quadrants", m_quadrants);
    keys("resref", m_resRef);
    keys("split_bams", m_splitBams);
    keys("translucent", m_translucent);
}

Pose CGameAnimationTypeMonsterMultiNew::ChoosePose(int16_t sequence) {
    return sequence == SEQ_DEFEND ? Pose() : FigureAnimation::ChoosePose(sequence);
}

void CGameAnimationTypeMonsterMultiNew::OnPose(const Pose& pose) {
    if (m_splitBams) BindParts(pose.file, m_resRef + NumberedFile(pose.file), WithSplit({}, pose.split));
}

CGameAnimationTypeMonsterQuadrant::CGameAnimationTypeMonsterQuadrant(uint16_t id, const ColorRangeValues& colors,
                                                                     int16_t direction)
    : MultiPartAnimation(id, "monster_quadrant",
                         {.poses = SIXTEEN_DIRECTION_POSES,
                          .compass = SIXTEEN_DIRECTIONS,
                          .steps = Steps::NamedOrFirstVariant,
                          .moreFlags = RENDER_NEAREST}) {
    if (const BuiltInRow* row = Load(QUADRANT_ROWS, GIANT)) {
        m_quadrants = QUADRANTS;
        m_caster = m_extendDirection = (row->traits & CASTER) != 0;
    }
    Settle();
    if (m_extendDirection) AllowEastFiles();
    AddParts(QUADRANT_GROUPS, colors);
    PulseInStep();

    // Files that were drawn for mirroring about north have a shadow that bears it.
    if (m_style.compass.lastWest == DIR_N) {
        m_style.compass.reflection = DIR_COUNT;
    } else if (!m_extendDirection) {
        RemoveShadow();
    } else {
        m_style.softShadow = m_eastFiles;
    }
    Start({G1, 1}, direction);
}

void CGameAnimationTypeMonsterQuadrant::Describe(DescriptionKeys& keys) {
    keys("caster", m_caster);
    keys("extend_direction", m_extendDirection, WHOLE);
    keys("extend_direction_test", m_style.compass.lastWest, WHOLE);
    keys("false_color", m_falseColor);
    keys("path_smooth", m_pathSmooth);
    keys("quadrants", m_quadrants);
    keys("resref", m_resRef);
}

Pose CGameAnimationTypeMonsterQuadrant::ChoosePose(int16_t sequence) {
    if (m_caster && sequence == SEQ_CAST) return FigureAnimation::ChoosePose(SEQ_ATTACK_JAB);
    if (m_caster && sequence == SEQ_ATTACK_JAB) return FigureAnimation::ChoosePose(SEQ_ATTACK_SLASH);
    return FigureAnimation::ChoosePose(sequence);
}
