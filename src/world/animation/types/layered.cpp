#include "foundation/random.h"
#include "world/animation/types/armed_monsters.h"
#include "world/animation/types/tables.h"

namespace {

constexpr size_t GROUPS = 2;

constexpr LayerOrderRow::Order WEAPON_IN_FRONT = {LayerRole::Body, LayerRole::Weapon};
constexpr LayerOrderRow::Order WEAPON_BEHIND = {LayerRole::Weapon, LayerRole::Body};
constexpr LayerOrderRow ORDER[] = {
    {DIR_SW, WEAPON_IN_FRONT},
    {DIR_NNW, WEAPON_BEHIND, WEAPON_IN_FRONT},
    {DIR_N, WEAPON_BEHIND},
    {DIR_SSE, WEAPON_IN_FRONT, WEAPON_BEHIND},
};

using Fighter = CGameAnimationTypeMonsterLayered;
constexpr PoseRow FIGHTER_POSES[] = {
    {{SEQ_WALK}, {G1, Fighter::SEQ_MOVE_BAM}},
    {{SEQ_READY, SEQ_CAST, SEQ_CONJURE}, {G1, Fighter::SEQ_READY2_BAM, RANDOM_START}},
    {{SEQ_EMERGE, SEQ_HIDE, SEQ_DEFEND}, {G1, Fighter::SEQ_READY2_BAM, RANDOM_START | AS_READY}},
    {{SEQ_HEAD_TURN}, {G1, Fighter::SEQ_READY1_BAM, RANDOM_START}},
    {{SEQ_DAMAGE}, {G1, Fighter::SEQ_DAMAGE_BAM}},
    {{SEQ_DIE, SEQ_SLEEP, SEQ_AWAKE}, {G1, Fighter::SEQ_DIE1_BAM, NO_WEAPONS}},
    {{SEQ_TWITCH}, {G1, Fighter::SEQ_DIE2_BAM, NO_WEAPONS}},
    {{SEQ_ATTACK_SLASH}, {G2, Fighter::SEQ_ATTACK1_BAM}},
    {{SEQ_ATTACK_BACKSLASH}, {G2, Fighter::SEQ_ATTACK2_BAM}},
    {{SEQ_SHOOT}, {G2, Fighter::SEQ_ATTACK3_BAM}},
};

using Caster = CGameAnimationTypeMonsterLayeredSpell;
constexpr PoseRow CASTER_POSES[] = {
    {{SEQ_WALK}, {G1, Caster::SEQ_MOVE_BAM}},
    {{SEQ_HEAD_TURN}, {G1, Caster::SEQ_READY1_BAM, RANDOM_START}},
    {{SEQ_READY, SEQ_CONJURE}, {G1, Caster::SEQ_READY2_BAM, RANDOM_START}},
    {{SEQ_EMERGE, SEQ_HIDE, SEQ_DEFEND}, {G1, Caster::SEQ_READY2_BAM, RANDOM_START | AS_READY}},
    {{SEQ_DAMAGE}, {G1, Caster::SEQ_DAMAGE_BAM}},
    {{SEQ_DIE, SEQ_SLEEP, SEQ_AWAKE}, {G1, Caster::SEQ_DIE1_BAM, NO_WEAPONS}},
    {{SEQ_TWITCH}, {G1, Caster::SEQ_DIE2_BAM, NO_WEAPONS}},
    {{SEQ_ATTACK_SLASH, SEQ_ATTACK_BACKSLASH, SEQ_ATTACK_JAB}, {G2, Caster::SEQ_ATTACK_BAM}},
    {{SEQ_CAST}, {G2, Caster::SEQ_CAST_BAM}},
    {{SEQ_SHOOT}, {G2, Caster::SEQ_SHOOT_BAM}},
};

constexpr BuiltInRow ROWS[] = {
    {"20xx", "MSIR", 0, 6, 5},
    {"21xx", "UVOL", INVULNERABLE | OWN_COLORS, 6, 5},
    {"22xx", "MOGM", DUAL_ATTACK | FALLS_HEAVILY, 6, 7, 3},
    {"23xx", "MDKN", DUAL_ATTACK | FALLS_HEAVILY | OWN_COLORS, 7, 7, 3},
    {"80xx", "MGNL", FALLS_HEAVILY, 5, 7},
    {"81xx", "MHOB", 0, 5, 7},
    {"82xx", "MKOB", FALLS_LIGHTLY, 6, 9},
};

struct WeaponsRow {
    IdPattern ids;
    const char* first;
    const char* second;
};
constexpr WeaponsRow WEAPONS[] = {{"20xx", "", "BW"},   {"21xx", "MS", ""},   {"22xx", "S1", ""},
                                  {"80xx", "S1", "HB"}, {"81xx", "S1", "BW"}, {"82xx", "SS", "BW"}};

}  // namespace

LayeredMonsterAnimation::LayeredMonsterAnimation(uint16_t id, const char* section, FigureStyle style)
    : FigureAnimation(id, section, style) {
    m_steps = Steps::Named;
    m_style.compass = EIGHT_DIRECTIONS;
    m_style.order = ORDER;
}

const BuiltInRow* LayeredMonsterAnimation::Build(const ColorRangeValues& colors, int16_t direction) {
    const BuiltInRow* row = Load(ROWS);
    if (const WeaponsRow* weapons = row ? FindRowOf(m_animationID, WEAPONS) : nullptr) {
        m_weaponResRef = {weapons->first, weapons->second};
    }
    Settle();
    StartPlainBody(GROUPS, colors, ChoosePose(SEQ_READY), direction);
    AddItemLayer(LayerRole::Weapon, GROUPS, m_falseColor);
    return row;
}

void LayeredMonsterAnimation::DescribeFiles(DescriptionKeys& keys) {
    keys("resref", m_resRef, WHOLE);
    keys("resref_weapon1", m_weaponResRef[0], WHOLE);
    keys("resref_weapon2", m_weaponResRef[1], WHOLE);
}

void LayeredMonsterAnimation::EquipWeapon(const CString& code, const ColorRangeValues& colors, uint32_t itemFlags,
                                          const AttackWeights&) {
    AnimationLayer& weapon = *FindLayer(LayerRole::Weapon);
    TakeOff(weapon);
    const bool shown = !code.IsEmpty() && !m_hideWeapons && (code == m_weaponResRef[0] || code == m_weaponResRef[1]);
    m_weapon2Equipped = shown && code != m_weaponResRef[0];
    m_weaponLeftHand = shown && itemFlags & ITEM_LEFT_HAND;
    if (!shown) return;
    for (size_t file = 0; file < GROUPS; ++file) weapon.Bind(file, m_resRef + code[0] + NumberedFile(file));
    PutOn(weapon, Body().m_file, colors);
}

CGameAnimationTypeMonsterLayered::CGameAnimationTypeMonsterLayered(uint16_t id, const ColorRangeValues& colors,
                                                                   int16_t direction)
    : LayeredMonsterAnimation(id, "monster_layered", {.poses = FIGHTER_POSES}) {
    Build(colors, direction);
}

void CGameAnimationTypeMonsterLayered::Describe(DescriptionKeys& keys) {
    DescribeFiles(keys);
    keys("hide_weapons", m_hideWeapons, WHOLE | UNWRITTEN);
}

Pose CGameAnimationTypeMonsterLayered::ChoosePose(int16_t sequence) {
    if (IsBlow(sequence) && m_weapon2Equipped) sequence = SEQ_SHOOT;
    if (sequence == SEQ_ATTACK_JAB) sequence = RandCoin() ? SEQ_ATTACK_BACKSLASH : SEQ_ATTACK_SLASH;
    return FigureAnimation::ChoosePose(sequence);
}

CGameAnimationTypeMonsterLayeredSpell::CGameAnimationTypeMonsterLayeredSpell(uint16_t id,
                                                                             const ColorRangeValues& colors,
                                                                             int16_t direction)
    : LayeredMonsterAnimation(
          id, "monster_layered_spell",
          {.poses = CASTER_POSES, .tellsFrame = false, .tellsPalette = false, .tellsResRef = false}) {
    if (const BuiltInRow* row = Build(colors, direction)) m_dualAttack = row->traits & DUAL_ATTACK;
}

void CGameAnimationTypeMonsterLayeredSpell::Describe(DescriptionKeys& keys) {
    keys("dual_attack", m_dualAttack);
    keys("false_color", m_falseColor);
    keys("invulnerable", m_invulnerable);
    DescribeFiles(keys);
    keys("hide_weapons", m_hideWeapons, UNWRITTEN);
}

Pose CGameAnimationTypeMonsterLayeredSpell::ChoosePose(int16_t sequence) {
    if (m_dualAttack && sequence == SEQ_SHOOT) return FigureAnimation::ChoosePose(SEQ_DEFEND);
    if (m_dualAttack && IsBlow(sequence) && !RandCoin()) return FigureAnimation::ChoosePose(SEQ_SHOOT);
    return FigureAnimation::ChoosePose(sequence);
}
