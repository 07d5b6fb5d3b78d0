#include "foundation/random.h"
#include "world/animation/types/armed_monsters.h"
#include "world/animation/types/tables.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

// A weapon has no files for the last two.
enum File : uint8_t { SLASH, BACKSLASH, JAB, SHOOT, GET_UP, SLEEP, HIT, STAND, STANCE, CONJURE, CAST, WALK, DIE, DEAD };
constexpr std::array ENDINGS = {"A1", "A2", "A3", "A4", "GU", "SL", "GH", "SD", "SC", "SP", "CA", "WK", "DE", "TW"};
constexpr size_t WEAPON_FILES = DIE;

constexpr Pose READY{STANCE, 0, AS_READY};
constexpr PoseRow POSES[] = {
    {{SEQ_ATTACK_SLASH}, {SLASH}},
    {{SEQ_ATTACK_BACKSLASH}, {BACKSLASH}},
    {{SEQ_ATTACK_JAB}, {JAB}},
    {{SEQ_SHOOT}, {SHOOT}},
    {{SEQ_AWAKE}, {GET_UP}},
    {{SEQ_SLEEP}, {SLEEP}},
    {{SEQ_DAMAGE}, {HIT}},
    {{SEQ_HEAD_TURN}, {STAND}},
    {{SEQ_READY, SEQ_EMERGE, SEQ_HIDE}, READY},
    {{SEQ_CONJURE}, {CONJURE}},
    {{SEQ_CAST}, {CAST}},
    {{SEQ_WALK}, {WALK}},
    {{SEQ_DIE}, {DIE, 0, NO_WEAPONS}},
    {{SEQ_TWITCH}, {DEAD, 0, NO_WEAPONS}},
};

// The body is drawn twice, which is what gives these files' shadows and translucent parts their depth.
constexpr LayerOrderRow::Order WEAPON_ON_TOP = {LayerRole::Body, LayerRole::Body, LayerRole::Weapon};
constexpr LayerOrderRow::Order BODY_ON_TOP = {LayerRole::Body, LayerRole::Weapon, LayerRole::Body};
constexpr LayerOrderRow ORDER[] = {
    {DIR_SW, WEAPON_ON_TOP},
    {DIR_NNW, BODY_ON_TOP, WEAPON_ON_TOP},
    {DIR_N, BODY_ON_TOP},
    {DIR_SSE, WEAPON_ON_TOP, BODY_ON_TOP},
};

constexpr uint32_t BEETLE = WHOLE_BODY | FALLS_LIGHTLY;
// A family's other members are asked of the rule tables, after the family's common values.
// clang-format off
constexpr BuiltInRow ROWS[] = {
    {"E00x", "MCyc", FALLS_HEAVILY, 4, 8, 7}, {"E01x", "MEtn", FALLS_HEAVILY, 4, 8, 7},
    {"E02x", "MTan", FALLS_HEAVILY, 4, 8, 7}, {"E07x", "MMin", FALLS_HEAVILY, 4, 8, 3},
    {"E04x", "MHis", 0, 4, 8, 3}, {"E05x", "MLer", 0, 4, 8, 3}, {"E06x", "MLic", 0, 4, 8, 3},
    {"E08x", "MMum", COLD, 4, 8, {}, 37},
    {"E09x", "MTan", 0, 4, 8, 3}, {"E0Ax", "MTic", 0, 4, 8, 3}, {"E0Bx", "MTro", 0, 4, 8, 3},
    {"E0Cx", "MTsn", 0, 4, 8, 3}, {"E0Dx", "MUmb", 0, 4, 8, 3}, {"E0Ex", "MCor", 0, 9, 8, 3},
    {"E0F0", "MGIC", 0, 9, 8, 3}, {"E0F1", "MGLA", 0, 9, 8, 3}, {"E0F2", "MWAV", 0, 9, 8, 3},
    {"E0xx"},
    {"E1xx", "", ASK_RULES},
    {"E20x", "MBet", BEETLE, 6, 8}, {"E21x", "MBfi", BEETLE, 6, 8}, {"E22x", "MBbm", BEETLE, 6, 8},
    {"E23x", "MBrh", BEETLE, 10, 8, 7}, {"E2xx", "", BEETLE | ASK_RULES, 6, 8},
    {"E30x", "MGho", COLD, 6, 8, {}, 66}, {"E31x", "MGh2", COLD, 6, 8, {}, 66},
    {"E32x", "MGh3", COLD, 6, 8, {}, 66}, {"E3xx", "", COLD | ASK_RULES, 6, 8, {}, 66},
    {"E40x", "MGo1", FALLS_LIGHTLY, 6, 8}, {"E41x", "MGo2", FALLS_LIGHTLY, 6, 8}, {"E42x", "MGo3", FALLS_LIGHTLY, 6, 8},
    {"E43x", "MGo4", FALLS_LIGHTLY, 6, 8}, {"E4xx", "", FALLS_LIGHTLY | ASK_RULES, 6, 8},
    {"E50x", "MLiz", 0, 4, 8}, {"E51x", "MLi2", 0, 4, 8}, {"E52x", "MLi3", 0, 4, 8}, {"E5xx", "", ASK_RULES, 4, 8},
    {"E60x", "MMyc", 0, 6, 8}, {"E61x", "MMy2", 0, 6, 8},
    {"E70x", "MNo1", 0, 6, 8}, {"E71x", "MNo2", 0, 6, 8}, {"E72x", "MNo3", 0, 6, 8},
    {"E80x", "MOr1", 0, 6, 8}, {"E81x", "MOr2", 0, 6, 8}, {"E82x", "MOr3", 0, 6, 8},
    {"E83x", "MOr4", 0, 6, 8}, {"E84x", "MOr5", 0, 6, 8},
    {"E90x", "MSal", 0, 6, 8}, {"E91x", "MSa2", 0, 6, 8},
    {"EA0x", "MShr", 0, 6, 8}, {"EA1x", "MSh1", 0, 6, 8}, {"EA2x", "MSh2", 0, 6, 8},
    {"EB0x", "MSkt", 0, 6, 8}, {"EB1x", "MSka", 0, 6, 8}, {"EB2x", "MSkb", 0, 6, 8},
    {"EC0x", "MWig", 0, 6, 8}, {"EC1x", "MWi2", 0, 6, 8}, {"EC2x", "MWi3", 0, 6, 8},
    {"ED0x", "MYu1", 0, 6, 8}, {"ED1x", "MYu2", 0, 6, 8}, {"ED2x", "MYu3", 0, 6, 8},
    {"EE0x", "MZo2", 0, 6, 8}, {"EE1x", "MZo3", 0, 6, 8},
    {"EFxx", "MWWe", 0, 6, 8, {}, 56},
    {"Exxx", "", ASK_RULES, 6, 8},
};
// clang-format on

// What an id falls back on that the rule tables do not know either.
constexpr const char* UNKNOWN_RESREF = "MMyc";
constexpr int32_t UNKNOWN_SOUND_FREQ = 8;

}  // namespace

CGameAnimationTypeMonsterDuvalen::CGameAnimationTypeMonsterDuvalen(uint16_t id, const ColorRangeValues&,
                                                                   int16_t direction)
    : FigureAnimation(id, "monster_duvalen",
                      {.poses = POSES,
                       .compass = EIGHT_DIRECTIONS,
                       .steps = Steps::TerrainIfMissing,
                       .order = ORDER,
                       .blending = Blending::SelfLit,
                       .hasRanges = false}) {
    if (const BuiltInRow* row = Load(ROWS); row && row->traits & ASK_RULES) AskRules();
    Settle();
    AllowEastFiles();
    AddLayer(LayerRole::Body, ENDINGS.size());
    for (size_t file = 0; file < ENDINGS.size(); ++file) Body().Bind(file, m_resRef + ENDINGS[file]);
    AddItemLayer(LayerRole::Weapon, WEAPON_FILES, false);
    if (!m_eastFiles) RemoveShadow();
    Start(READY, direction);
}

void CGameAnimationTypeMonsterDuvalen::AskRules() {
    const CRuleTables::ExtraAnimationFields fields{
        &m_detectedByInfravision, &m_colorBlood, &m_colorChunks, &m_soundFreq, &m_personalSpace, &m_resRef};
    if (Rules().GetExtraAnimation(m_animationID, fields) != 0) return;
    m_soundFreq = UNKNOWN_SOUND_FREQ;
    m_resRef = UNKNOWN_RESREF;
}

void CGameAnimationTypeMonsterDuvalen::Describe(DescriptionKeys& keys) {
    keys("detected_by_infravision", m_detectedByInfravision);
    keys("resref", m_resRef);
    keys("weapon_left_hand", m_weaponLeftHand, UNREAD);
    keys("hide_weapons", m_hideWeapons, UNWRITTEN);
}

Pose CGameAnimationTypeMonsterDuvalen::ChoosePose(int16_t sequence) {
    const Pose pose = FigureAnimation::ChoosePose(sequence);
    if (pose.file == Pose::UNCHANGED || Body().HasFile(pose.file)) return pose;
    switch (pose.file) {
        case SHOOT:
        case CONJURE:
        case CAST: return READY;
        case BACKSLASH: return {SLASH};
        case JAB: return {Body().HasFile(BACKSLASH) && !RandCoin() ? BACKSLASH : SLASH};
        default: return pose;
    }
}

void CGameAnimationTypeMonsterDuvalen::EquipWeapon(const CString& code, const ColorRangeValues& colors,
                                                   uint32_t itemFlags, const AttackWeights&) {
    AnimationLayer& weapon = *FindLayer(LayerRole::Weapon);
    TakeOff(weapon);
    m_weaponLeftHand = false;
    if (code.IsEmpty() || m_hideWeapons) return;
    for (size_t file = 0; file < WEAPON_FILES; ++file) weapon.Bind(file, m_resRef + code[0] + ENDINGS[file]);
    if (!weapon.HasFile(SLASH)) return;
    m_weaponLeftHand = itemFlags & ITEM_LEFT_HAND;
    PutOn(weapon, Body().m_file < WEAPON_FILES ? Body().m_file : size_t{WALK}, colors);
}
