#include "world/animation/types/monster.h"

#include "world/animation/types/tables.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr size_t GROUPS = 2;

// This one sinks down and rises again, and is dead only once the last fight has gone far enough.
constexpr uint16_t RETURNING_ID = 0x7F3D;
constexpr const char* FINAL_FIGHT_VARIABLE = "FINALFIGHT";
constexpr int32_t LAST_RETURN = 7;
using Actions = MonsterActions;
constexpr Pose SINK{G1, Actions::SEQ_MEL_SLEEP_BAM, NO_WEAPONS, Actions::SEQ_MEL_SLEEP_SPLIT};
constexpr Pose RISE{G1, Actions::SEQ_MEL_AWAKE_BAM, NO_WEAPONS, Actions::SEQ_MEL_AWAKE_SPLIT};

struct NameRow {
    IdPattern ids;
    const char* name;
    const char* second = nullptr;
};
constexpr NameRow GLOWS[] = {{"7F3B", "MSOG"}, {"7F3C", "MASG"}};
constexpr NameRow SPLIT_PALETTES[] = {
    {"7312", "MFIEG1B", "MFIEG2B"}, {"7313", "MFIEG1B", "MFIEG2B"}, {"7314", "MFIEG31", "MFIEG3B"}};
// Monsters that borrow another's paper doll.
constexpr NameRow PAPER_DOLLS[] = {
    {"731x", "MFIE"}, {"7302", ""}, {"730x", "MEAE"}, {"7Exx", "MGWE"}, {"7F0F", "MTRO"}};
// Old monsters that have one for each variant.
struct IdRow {
    IdPattern ids;
};
constexpr IdRow NUMBERED_PAPER_DOLLS[] = {{"72xx"}, {"79xx"}, {"7Axx"}, {"7Bxx"}};

// By family: how many of its variants are old monsters.
constexpr int OLD_VARIANTS[] = {2, 2, 4, 0, 3, 2, 16, 3, 16, 5, 5, 7, 2, 16, 2, 0};

using Old = CGameAnimationTypeMonsterOld;
constexpr PoseRow OLD_POSES[] = {
    {{SEQ_WALK}, {G1, Old::SEQ_MOVE_BAM}},
    {{SEQ_READY, SEQ_CAST, SEQ_CONJURE}, {G1, Old::SEQ_READY2_BAM, RANDOM_START}},
    {{SEQ_EMERGE, SEQ_HIDE}, {G1, Old::SEQ_READY2_BAM, RANDOM_START | AS_READY}},
    {{SEQ_HEAD_TURN}, {G1, Old::SEQ_READY1_BAM, RANDOM_START}},
    {{SEQ_DAMAGE}, {G1, Old::SEQ_DAMAGE_BAM}},
    {{SEQ_DIE, SEQ_SLEEP, SEQ_AWAKE}, {G1, Old::SEQ_DIE1_BAM}},
    {{SEQ_TWITCH}, {G1, Old::SEQ_DIE2_BAM}},
    {{SEQ_ATTACK_SLASH, SEQ_ATTACK_JAB}, {G2, Old::SEQ_ATTACK1_BAM}},
    {{SEQ_ATTACK_BACKSLASH}, {G2, Old::SEQ_ATTACK2_BAM}},
    {{SEQ_SHOOT}, {G2, Old::SEQ_ATTACK3_BAM}},
};

using Large = CGameAnimationTypeMonsterLarge;
constexpr PoseRow LARGE_POSES[] = {
    {{SEQ_HEAD_TURN}, {G1, Large::SEQ_READY1_BAM, RANDOM_START}},
    {{SEQ_READY, SEQ_CONJURE}, {G1, Large::SEQ_READY2_BAM, RANDOM_START}},
    {{SEQ_SHOOT, SEQ_EMERGE, SEQ_HIDE, SEQ_DEFEND}, {G1, Large::SEQ_READY2_BAM, RANDOM_START | AS_READY}},
    {{SEQ_WALK}, {G1, Large::SEQ_MOVE_BAM}},
    {{SEQ_ATTACK_SLASH, SEQ_ATTACK_JAB}, {G2, Large::SEQ_ATTACK1_BAM}},
    {{SEQ_ATTACK_BACKSLASH}, {G2, Large::SEQ_ATTACK2_BAM}},
    {{SEQ_CAST}, {G3, Large::SEQ_CAST_BAM}},
    {{SEQ_DAMAGE}, {G3, Large::SEQ_DAMAGE_BAM}},
    {{SEQ_DIE, SEQ_SLEEP, SEQ_AWAKE}, {G3, Large::SEQ_DIE1_BAM}},
    {{SEQ_TWITCH}, {G3, Large::SEQ_DIE2_BAM}},
};

constexpr size_t LARGE_GROUPS = 3;
constexpr BuiltInRow LARGE_ROWS[] = {
    {"90xx", "MOGR", 0, 6, 8},
    {"A0xx", "MWYV", OWN_COLORS | WHOLE_BODY, 8, 8},
    {"A1xx", "MCAR", OWN_COLORS | WHOLE_BODY, 6, 16, 5, 56, nullptr, "mcwl"},
};

bool IsFinalFightOver() {
    const CGameArea* area = Game().GetVisibleArea();
    return area && area->m_variables.PeekValue(FINAL_FIGHT_VARIABLE) > LAST_RETURN;
}

}  // namespace

CGameAnimationTypeMonster::CGameAnimationTypeMonster(uint16_t id, const ColorRangeValues& colors, int16_t direction)
    : FigureAnimation(
          id, "monster",
          {.poses = MONSTER_POSES, .steps = Steps::TerrainIfMissing, .blending = Blending::SelfLit, .huge = true}) {
    if (Load(MonsterRows(), OWN_COLORS)) TakeBuiltInExtras();
    Settle();
    AddNumberedLayer(LayerRole::Body, m_resRef, GROUPS);
    if (m_glow) AddNumberedLayer(LayerRole::Glow, m_glowResRef, GROUPS).m_additive = true;
    AddItemLayer(LayerRole::Weapon, GROUPS, m_falseColor).m_additive = m_glow;
    ColorBody(colors);
    Start({G1, 1}, direction);
}

void CGameAnimationTypeMonster::TakeBuiltInExtras() {
    if (const NameRow* glow = FindRowOf(m_animationID, GLOWS)) {
        m_glow = true;
        m_glowResRef = glow->name;
    }
    if (const NameRow* palettes = FindRowOf(m_animationID, SPLIT_PALETTES)) {
        m_bSplitPalettes = true;
        m_palette1 = palettes->name;
        m_palette2 = palettes->second;
    }
}

void CGameAnimationTypeMonster::Describe(DescriptionKeys& keys) {
    keys("can_lie_down", m_canLieDown);
    keys("detected_by_infravision", m_detectedByInfravision);
    keys("false_color", m_falseColor);
    keys("path_smooth", m_pathSmooth);
    keys("resref", m_resRef);
    keys("split_bams", m_splitBams);
    keys("translucent", m_translucent);

    m_bSplitPalettes |= keys.Is("palette");
    if (m_bSplitPalettes) {
        keys("palette1", m_palette1, WHOLE);
        keys("palette2", m_palette2, WHOLE);
    }
    m_glow |= keys.Is("glow");
    keys("glow", m_glowResRef, UNWRITTEN);
    keys("hide_weapons", m_hideWeapons, UNWRITTEN);
    DescribeNewPalette(keys);
}

Pose CGameAnimationTypeMonster::ChoosePose(int16_t sequence) {
    if (sequence == SEQ_SHOOT) return {G2, m_currentShootSequence, 0, m_currentShootSplit};
    if (m_animationID == RETURNING_ID) {
        if (sequence == SEQ_AWAKE) return RISE;
        if (sequence == SEQ_SLEEP || (sequence == SEQ_DIE && !IsFinalFightOver())) return SINK;
    }
    return FigureAnimation::ChoosePose(sequence);
}

void CGameAnimationTypeMonster::OnPose(const Pose& pose) {
    if (!m_splitBams) return;
    const CString ending = WithSplit(NumberedFile(pose.file), pose.split);
    Body().Bind(pose.file, m_resRef + ending);
    if (m_glow) FindLayer(LayerRole::Glow)->Bind(pose.file, m_glowResRef + ending);
    if (m_bSplitPalettes) m_newPalette.SetResRef(pose.file == G1 ? m_palette1 : m_palette2);
}

bool CGameAnimationTypeMonster::GetAwakePlayInReverse() const { return m_animationID != RETURNING_ID; }

void CGameAnimationTypeMonster::EquipWeapon(const CString& code, const ColorRangeValues& colors, uint32_t,
                                            const AttackWeights& weights) {
    AnimationLayer& weapon = *FindLayer(LayerRole::Weapon);
    TakeOff(weapon);
    if (code.IsEmpty() || m_hideWeapons) return;
    for (size_t file = 0; file < GROUPS; ++file) weapon.Bind(file, m_resRef + NumberedFile(file) + code);
    if (!weapon.HasFile(G1)) return;

    m_currentShootSequence = weights[WEIGHT_SLING] ? SEQ_SHOOT2_BAM : SEQ_SHOOT1_BAM;
    m_currentShootSplit = weights[WEIGHT_SLING] ? SEQ_SHOOT2_SPLIT : SEQ_SHOOT1_SPLIT;
    PutOn(weapon, Body().m_file, colors);
}

CString CGameAnimationTypeMonster::GetAnimationResRef(uint8_t range) const {
    const NameRow* doll = FindRowOf(m_animationID, PAPER_DOLLS);
    return doll && range == RANGE_BODY ? doll->name : FigureAnimation::GetAnimationResRef(range);
}

void CGameAnimationTypeMonster::Render(CZorbelin& view, const AnimationDraw& asked) {
    AnimationDraw draw = asked;
    if (m_glow && !m_translucent) draw.transparency = 0;
    FigureAnimation::Render(view, draw);
}

bool CGameAnimationTypeMonsterOld::NewSupport(uint16_t id) { return VariantOf(id) >= OLD_VARIANTS[FamilyOf(id)]; }

CGameAnimationTypeMonsterOld::CGameAnimationTypeMonsterOld(uint16_t id, const ColorRangeValues& colors,
                                                           int16_t direction)
    : FigureAnimation(id, "monster_old", {.poses = OLD_POSES, .compass = EIGHT_DIRECTIONS, .steps = Steps::Named}) {
    Load(OldMonsterRows(), OWN_COLORS);
    Settle();
    StartPlainBody(GROUPS, colors, {G1, 1}, direction);
}

void CGameAnimationTypeMonsterOld::Describe(DescriptionKeys& keys) {
    keys("detected_by_infravision", m_detectedByInfravision);
    keys("false_color", m_falseColor);
    keys("resref", m_resRef);
    keys("translucent", m_translucent);
    DescribeNewPalette(keys);
}

CString CGameAnimationTypeMonsterOld::GetAnimationResRef(uint8_t range) const {
    if (range != RANGE_BODY) return {};
    if (FindRowOf(m_animationID, NUMBERED_PAPER_DOLLS)) return m_resRef + char('0' + VariantOf(m_animationID));
    const NameRow* doll = FindRowOf(m_animationID, PAPER_DOLLS);
    return doll ? doll->name : m_resRef;
}

LargeMonsterAnimation::LargeMonsterAnimation(uint16_t id, const char* section, const FigureStyle& style,
                                             const ColorRangeValues& colors, int16_t direction)
    : FigureAnimation(id, section, style) {
    Load(LARGE_ROWS, FALLS_HEAVILY);
    Settle();
    StartPlainBody(LARGE_GROUPS, colors, {G1, 1}, direction);
}

void LargeMonsterAnimation::Describe(DescriptionKeys& keys) {
    keys("false_color", m_falseColor);
    keys("resref", m_resRef);
}

CGameAnimationTypeMonsterLarge::CGameAnimationTypeMonsterLarge(uint16_t id, const ColorRangeValues& colors,
                                                               int16_t direction)
    : LargeMonsterAnimation(id, "monster_large",
                            {.poses = LARGE_POSES, .compass = EIGHT_DIRECTIONS, .steps = Steps::Named}, colors,
                            direction) {}

CGameAnimationTypeMonsterLarge16::CGameAnimationTypeMonsterLarge16(uint16_t id, const ColorRangeValues& colors,
                                                                   int16_t direction)
    : LargeMonsterAnimation(id, "monster_large16",
                            {.poses = SIXTEEN_DIRECTION_POSES, .compass = SIXTEEN_DIRECTIONS, .steps = Steps::Named},
                            colors, direction) {
    m_pathSmooth = true;
}
