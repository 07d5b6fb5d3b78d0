#include "world/animation/types/character.h"
#include "world/animation/types/tables.h"

namespace {

using enum CharacterAnimation::File;
using enum LayerRole;

constexpr PoseRow POSES[] = {
    {{SEQ_WALK}, {STANCE, 0}},
    {{SEQ_HEAD_TURN}, {STANCE, 2, RANDOM_START}},
    {{SEQ_DAMAGE}, {STANCE, 5}},
    {{SEQ_DIE, SEQ_SLEEP, SEQ_AWAKE}, {STANCE, 6, NO_WEAPONS | NO_HELMET}},
    {{SEQ_TWITCH}, {STANCE, 7, NO_WEAPONS | NO_HELMET}},
    {{SEQ_SHOOT}, {SLASH, 0}},
};
constexpr Pose SLING_SHOT{SLASH, 1};
constexpr CharacterAnimation::AttackFiles SLING_FILES = {"A1"};

constexpr LayerOrderRow ORDER[] = {
    {DIR_SW, {Shadow, Body, Helmet, Shield, Weapon}},
    {DIR_NNW, {Shadow, Weapon, Body, Helmet, Shield}, {Shadow, Body, Helmet, Shield, Weapon}},
    {DIR_N, {Shadow, Shield, Weapon, Body, Helmet}},
    {DIR_SSE, {Shadow, Shield, Body, Helmet, Weapon}, {Shadow, Shield, Weapon, Body, Helmet}},
};

// The shadow's eastern files for a mirrored figure, drawn so that they come out on the right side.
constexpr char MIRRORED_SHADOW_SUFFIX = 'X';

constexpr uint32_t WARLORD = WHOLE_BODY | OWN_COLORS | BAREHEADED | UPRIGHT | BROAD_SHADOW;
constexpr BuiltInRow ROWS[] = {
    {"x4x0", "UDRZ", SLIGHT, {}, 5, {}, {}, {}, "UDRZ"},
    {"x4x1", "UELM", OWN_COLORS | BAREHEADED, {}, 4, {}, {}, {}, "UELM"},
    {"x4x2", "CMNK", SLIGHT | BAREHEADED, {}, 5, {}, {}, {}, "CMNK"},
    {"x4x3", "MSKL", SLIGHT | WHOLE_BODY | COLD, {}, 5, {}, 37, {}, "MSKL"},
    {"x4x4", "USAR", WARLORD, {}, 5, {}, {}, {}, "USAR"},
    {"x4x5", "MDGU", WHOLE_BODY | COLD, {}, 5, {}, 34, {}, "MDGU"},
    {"x4x6", "MDGU", WHOLE_BODY | COLD, {}, 5, 7, 34, {}, "MDGU"},
    {"xxxx", "USAR", WARLORD, {}, 5},
};
// Of the special figures only the monk has a paper doll.
constexpr IdPattern SPECIAL_FIGURES = "x4xx";
constexpr IdPattern MONKS = "x4x2";

}  // namespace

CGameAnimationTypeCharacterOld::CGameAnimationTypeCharacterOld(uint16_t id, const ColorRangeValues& colors,
                                                               int16_t direction)
    : CharacterAnimation(id, "character_old", {.poses = POSES, .compass = {8, DIR_NNE, 17, 16}, .order = ORDER},
                         FILE_COUNT),
      m_attackFiles(ONE_HANDED_FILES) {
    m_resRefShadow = "CSHD";
    TakeSoundsOfRace();
    if (const BuiltInRow* row = Load(ROWS)) {
        m_heightCode = m_heightCodeHelmet = row->traits & SLIGHT ? "WPM" : "WPL";
        m_equipHelmet = !(row->traits & BAREHEADED);
        if (row->traits & BROAD_SHADOW) m_resRefShadow = "SSHD";
    }
    TakeSpeedFromRules();
    CalculateEllipseRect();
    AllowEastFiles();
    AddLayer(Shadow, FILE_COUNT, MIRRORED_SHADOW_SUFFIX);
    BindFiles(Shadow);
    AddLayers(colors, direction);
}

void CGameAnimationTypeCharacterOld::Describe(DescriptionKeys& keys) {
    keys("armor_max_code", m_armorMaxCode);
    keys("can_lie_down", m_canLieDown);
    keys("detected_by_infravision", m_detectedByInfravision);
    keys("equip_helmet", m_equipHelmet);
    keys("false_color", m_falseColor);
    keys("height_code", m_heightCode, UNREAD);
    keys("height_code_helmet", m_heightCodeHelmet, UNREAD);
    if (keys.Is("height_code") && StartsWithNoCase(keys.Key(), "height_code")) {
        (StartsWithNoCase(keys.Key(), "height_code_he") ? m_heightCodeHelmet : m_heightCode) = keys.Value();
    }
    keys("resref", m_resRef);
    keys("hide_weapons", m_hideWeapons, UNWRITTEN);
    keys("shadow", m_resRefShadow, UNWRITTEN);
}

Pose CGameAnimationTypeCharacterOld::ChoosePose(int16_t sequence) {
    return sequence == SEQ_SHOOT && m_sling ? SLING_SHOT : CharacterAnimation::ChoosePose(sequence);
}

int16_t CGameAnimationTypeCharacterOld::SetSequence(int16_t sequence) {
    if (sequence != SEQ_WALK) m_currentBamDirection &= ~1;
    return CharacterAnimation::SetSequence(sequence);
}

void CGameAnimationTypeCharacterOld::ChangeDirection(int16_t direction) {
    if (m_walking) {
        for (AnimationLayer& layer : m_layers) layer.m_file = direction & 1 ? ODD_WALK : STANCE;
    }
    CharacterAnimation::ChangeDirection(direction);
}

CharacterAnimation::AttackFiles CGameAnimationTypeCharacterOld::GetAttackFiles(LayerRole role) const {
    return role != Shield || m_shieldJoinsIn ? m_attackFiles : AttackFiles();
}

void CGameAnimationTypeCharacterOld::SetAttackFiles(const AttackFiles& files, bool withShield) {
    m_attackFiles = files;
    m_shieldJoinsIn = withShield;
    for (const AnimationLayer& layer : m_layers) BindAttackFiles(layer.GetRole());
}

// Only the blows that the weapon deals get new files. A weapon that also shoots does that in place of the first.
void CGameAnimationTypeCharacterOld::EquipWeapon(const CString& code, const ColorRangeValues& colors,
                                                 uint32_t itemFlags, const AttackWeights& weights) {
    ChangeItem(Weapon, code, colors);
    m_weaponLeftHand = itemFlags & ITEM_LEFT_HAND;

    const bool twoHanded = itemFlags & ITEM_TWO_HANDED;
    AttackFiles blows = twoHanded ? TWO_HANDED_FILES : ONE_HANDED_FILES;
    for (size_t i = 0; i < blows.size(); ++i) {
        if (!weights[WEIGHT_SLASH + i]) blows[i] = nullptr;
    }
    SetAttackFiles(blows, !twoHanded);
    if (weights[WEIGHT_BOW]) SetAttackFiles(BOW_FILES, false);
    if (weights[WEIGHT_CROSSBOW]) SetAttackFiles(CROSSBOW_FILES, false);
    if (weights[WEIGHT_SLING]) SetAttackFiles(SLING_FILES, true);

    m_sling = weights[WEIGHT_SLING] != 0;
    const bool shoots = m_sling || weights[WEIGHT_BOW] || weights[WEIGHT_CROSSBOW];
    m_twoHanded = twoHanded && !shoots && blows != AttackFiles();
}

CString CGameAnimationTypeCharacterOld::GetAnimationResRef(uint8_t range) const {
    if (SPECIAL_FIGURES.Matches(m_animationID) && !MONKS.Matches(m_animationID)) return {};
    return range == RANGE_BODY ? GetStem(LayerRole::Body) : GetItemName(range);
}
