#include "world/animation/types/ambient.h"

#include "foundation/util.h"
#include "world/animation/types/tables.h"
#include "world/game/globals.h"
#include "world/objects/game_object.h"
#include "world/rules/game_options.h"

namespace {

constexpr SequenceSet ONLY_READY = {SEQ_SHOOT, SEQ_ATTACK_SLASH, SEQ_ATTACK_BACKSLASH, SEQ_ATTACK_JAB, SEQ_EMERGE,
                                    SEQ_HIDE,  SEQ_DEFEND};

using Standing = StandingActions;
constexpr PoseRow STANDING_POSES[] = {
    {{SEQ_READY, SEQ_CAST, SEQ_CONJURE}, {G1, Standing::SEQ_READY2_BAM, RANDOM_START}},
    {{SEQ_WALK}, {G1, Standing::SEQ_READY2_BAM, RANDOM_START | AS_READY}},
    {ONLY_READY, {G1, Standing::SEQ_READY2_BAM, RANDOM_START | AS_READY}},
    {{SEQ_HEAD_TURN}, {G1, Standing::SEQ_READY1_BAM, RANDOM_START}},
    {{SEQ_DAMAGE}, {G1, Standing::SEQ_DAMAGE_BAM}},
    {{SEQ_DIE, SEQ_SLEEP, SEQ_AWAKE}, {G1, Standing::SEQ_DIE1_BAM}},
    {{SEQ_TWITCH}, {G1, Standing::SEQ_DIE2_BAM}},
};

using Walking = CGameAnimationTypeAmbient;
constexpr PoseRow WALKING_POSES[] = {
    {{SEQ_WALK}, {G1, Walking::SEQ_WALK_BAM}},
    {{SEQ_READY, SEQ_CAST, SEQ_CONJURE}, {G1, Walking::SEQ_READY2_BAM, RANDOM_START}},
    {ONLY_READY, {G1, Walking::SEQ_READY2_BAM, RANDOM_START | AS_READY}},
    {{SEQ_HEAD_TURN}, {G1, Walking::SEQ_READY1_BAM, RANDOM_START}},
    {{SEQ_DAMAGE}, {G1, Walking::SEQ_DAMAGE_BAM}},
    {{SEQ_DIE, SEQ_SLEEP, SEQ_AWAKE}, {G1, Walking::SEQ_DIE1_BAM}},
    {{SEQ_TWITCH}, {G1, Walking::SEQ_DIE2_BAM}},
};

constexpr PoseRow FLYING_POSES[] = {
    {ONLY_READY, {.traits = AS_READY}},
    {{SEQ_AWAKE, SEQ_DAMAGE, SEQ_DIE, SEQ_HEAD_TURN, SEQ_SLEEP}, {.traits = AS_READY}},
};
constexpr Pose SOAR{G1, CGameAnimationTypeFlying::SEQ_SOAR_BAM};
constexpr Pose FLAP{G1, CGameAnimationTypeFlying::SEQ_FLAP_BAM};
// By family: the bird soars once in so many times. The next family always flaps.
constexpr int SOAR_ODDS[] = {3, 5, 4, 6};

// A third digit other than 0 makes a woman.
// clang-format off
constexpr BuiltInRow TOWN_STATIC_ROWS[] = {
    {"4000", "SNOMC", UPRIGHT | WHOLE_BODY}, {"40x0", "SNOWC", UPRIGHT | WHOLE_BODY},
    {"4002", "SNOMM", UPRIGHT},              {"40x2", "SNOWM", UPRIGHT},
    {"40xx", "", UPRIGHT},
    {"4100", "SSIMC", UPRIGHT | WHOLE_BODY}, {"41x0", "SSIWC", UPRIGHT | WHOLE_BODY},
    {"41x1", "SSIMS", UPRIGHT | WHOLE_BODY},
    {"4102", "SSIMM", UPRIGHT},              {"41x2", "SSIWM", UPRIGHT},
    {"41xx", "", UPRIGHT},
    {"42xx", "SHMCM", UPRIGHT},
    {"43xx", "MSPLG1", UPRIGHT | WHOLE_BODY | OWN_COLORS, {}, {}, 5, 45},
    {"440x", "LHMC"}, {"44xx", "LHFC"},
    {"45xx", "LFAM"},
    {"46xx", "LDMF"},
    {"470x", "LEMF"}, {"47xx", "LEFF"},
    {"48xx", "LIMC"},
};
constexpr uint16_t FIRST_LYING_TOWN_ID = 0x4400;

constexpr uint32_t CATTLE = WHOLE_BODY | OWN_COLORS | FALLS_HEAVILY;
constexpr uint32_t CHILD = INVULNERABLE | FALLS_LIGHTLY;
constexpr BuiltInRow AMBIENT_STATIC_ROWS[] = {
    {"B0xx", "ACOW", CATTLE, {}, {}, 5},
    {"B1xx", "AHRS", CATTLE, {}, {}, 5},
    {"B20x", "NBEGL"},        {"B2xx", "NPROL"},
    {"B30x", "NBOYL", CHILD}, {"B3xx", "NGRLL", CHILD},
    {"B40x", "NFAML"},        {"B4xx", "NFAWL"},
    {"B50x", "NSIML"},        {"B5xx", "NSIWL"},
    {"B60x", "NNOML"},        {"B6xx", "NNOWL"},
    {"B7xx", "NSLVL"},
};

constexpr uint32_t BAT = WHOLE_BODY | OWN_COLORS | SMOOTH | FALLS_SILENTLY;
constexpr uint32_t VERMIN = WHOLE_BODY | OWN_COLORS | SMALL | FALLS_LIGHTLY;
constexpr BuiltInRow AMBIENT_ROWS[] = {
    {"C0xx", "ABAT", BAT, 8, {}, 0},
    {"C1xx", "ACAT", VERMIN, 4},
    {"C2xx", "ACHK", VERMIN, 3},
    {"C3xx", "ARAT", VERMIN, 4},
    {"C4xx", "ASQU", VERMIN, 4},
    {"C5xx", "ABAT", BAT | FLIES, 8},
    {"C60x", "NBEGH", 0, 6, 5},     {"C6xx", "NPROH", 0, 6, 5},
    {"C70x", "NBOYH", CHILD, 5, 4}, {"C7xx", "NGRLH", CHILD, 5, 4},
    {"C80x", "NFAMH", 0, 5, 5},     {"C8xx", "NFAWH", 0, 5, 5},
    {"C90x", "NSIMH", 0, 6, 5},     {"C9xx", "NSIWH", 0, 6, 5},
    {"CA0x", "NNOMH", 0, 6, 5},     {"CAxx", "NNOWH", 0, 6, 5},
    {"CBxx", "NSLVH", 0, 6, 5},
};
constexpr uint16_t HIGH_BAT_ID = 0xC500;

constexpr BuiltInRow FLYING_ROWS[] = {
    {"D0xx", "AEAGG1", OWN_COLORS, 8},
    {"D1xx", "AGULG1", OWN_COLORS, 8},
    {"D2xx", "AVULG1", OWN_COLORS, 8},
    {"D3xx", "ABIRG1", OWN_COLORS, 8},
    {"D4xx", "ABIRG1", OWN_COLORS, 8},
};
constexpr uint16_t INDOOR_BIRD_ID = 0xD400;
// clang-format on

}  // namespace

CGameAnimationTypeTownStatic::CGameAnimationTypeTownStatic(uint16_t id, const ColorRangeValues& colors,
                                                           int16_t direction)
    : FigureAnimation(id, "town_static",
                      {.poses = STANDING_POSES,
                       .compass = {DIR_COUNT, DIR_SSE},
                       .moreFlags = id >= FIRST_LYING_TOWN_ID ? RENDER_IGNORE_BASE_LINES : 0,
                       .tellsPalette = false}) {
    Load(TOWN_STATIC_ROWS, FALLS_SILENTLY);
    CalculateEllipseRect();
    AddLayer(LayerRole::Body, 1).Bind(G1, m_resRef);
    ColorBody(colors);
    m_currentBamDirection = direction;
    Start({G1, SEQ_READY2_BAM}, direction);
}

void CGameAnimationTypeTownStatic::Describe(DescriptionKeys& keys) {
    keys("can_lie_down", m_canLieDown);
    keys("false_color", m_falseColor);
    keys("resref", m_resRef);
}

CGameAnimationTypeAmbientStatic::CGameAnimationTypeAmbientStatic(uint16_t id, const ColorRangeValues& colors,
                                                                 int16_t direction)
    : FigureAnimation(id, "ambient_static",
                      {.poses = STANDING_POSES, .compass = {8, DIR_NNW, 15, 15}, .tellsPalette = false}) {
    Load(AMBIENT_STATIC_ROWS);
    CalculateEllipseRect();
    if (Options().m_gore) m_invulnerable = false;
    StartPlainBody(1, colors, {G1, SEQ_READY2_BAM}, direction);
}

void CGameAnimationTypeAmbientStatic::Describe(DescriptionKeys& keys) {
    keys("false_color", m_falseColor);
    keys("invulnerable", m_invulnerable);
    keys("resref", m_resRef);
}

CGameAnimationTypeAmbient::CGameAnimationTypeAmbient(uint16_t id, const ColorRangeValues& colors, int16_t direction)
    : FigureAnimation(id, "ambient",
                      {.poses = WALKING_POSES,
                       .compass = EIGHT_DIRECTIONS,
                       .steps = Steps::TerrainIfMissing,
                       .takesLight = id != HIGH_BAT_ID,
                       .hiddenByWalls = id != HIGH_BAT_ID,
                       .tellsFrame = false}) {
    Load(AMBIENT_ROWS);
    Settle();
    if (Options().m_gore) m_invulnerable = false;
    m_detectedByInfravision = m_listType != CGameObject::LIST_FLIGHT;
    StartPlainBody(1, colors, {G1, SEQ_READY2_BAM}, direction);
    if (id == HIGH_BAT_ID) RemoveShadow();
}

void CGameAnimationTypeAmbient::Describe(DescriptionKeys& keys) {
    keys("false_color", m_falseColor);
    keys("invulnerable", m_invulnerable);
    keys("list_type", m_listType);
    keys("path_smooth", m_pathSmooth);
    keys("resref", m_resRef);
}

int16_t CGameAnimationTypeAmbient::SetSequence(int16_t sequence) {
    const bool onlyReady = m_listType == CGameObject::LIST_FLIGHT && sequence != SEQ_WALK;
    return FigureAnimation::SetSequence(onlyReady ? int16_t{SEQ_READY} : sequence);
}

CGameAnimationTypeFlying::CGameAnimationTypeFlying(uint16_t id, const ColorRangeValues& colors, int16_t direction)
    : FigureAnimation(id, "flying",
                      {.poses = FLYING_POSES,
                       .takesLight = id == INDOOR_BIRD_ID,
                       .hiddenByWalls = id == INDOOR_BIRD_ID,
                       .tellsFrame = false,
                       .tellsPalette = false}) {
    m_colorChunks = NO_CHUNKS;
    m_soundDeath = {};
    m_canLieDown = m_detectedByInfravision = false;
    m_pathSmooth = true;
    m_listType = CGameObject::LIST_FLIGHT;
    Load(FLYING_ROWS);
    TakeSpeedFromRules();
    AddLayer(LayerRole::Body, 1).Bind(G1, m_resRef);
    ColorBody(colors);
    RemoveShadow();
    Start(FLAP, direction);
}

void CGameAnimationTypeFlying::Describe(DescriptionKeys& keys) {
    keys("false_color", m_falseColor);
    keys("resref", m_resRef);
}

Pose CGameAnimationTypeFlying::ChoosePose(int16_t sequence) {
    const size_t family = size_t(FamilyOf(m_animationID));
    if (sequence != SEQ_WALK || family > std::size(SOAR_ODDS)) return FigureAnimation::ChoosePose(sequence);
    return family < std::size(SOAR_ODDS) && CUtil::UtilRandInt(SOAR_ODDS[family]) == 0 ? SOAR : FLAP;
}
