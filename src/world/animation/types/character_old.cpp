#include "world/animation/types/character.h"
#include "world/animation/types/tables.h"

namespace {

using enum CharacterAnimation::File;
using enum LayerRole;
using Old = CGameAnimationTypeCharacterOld;

constexpr PoseRow POSES[] = {
    {{SEQ_WALK}, {STANCE, Old::SEQ_WALK_BAM}},
    {{SEQ_HEAD_TURN}, {STANCE, Old::SEQ_HEAD_TURN_BAM, RANDOM_START}},
    {{SEQ_DAMAGE}, {STANCE, Old::SEQ_DAMAGE_BAM}},
    {{SEQ_DIE, SEQ_SLEEP, SEQ_AWAKE}, {STANCE, Old::SEQ_DIE1_BAM, NO_WEAPONS | NO_HELMET}},
    {{SEQ_TWITCH}, {STANCE, Old::SEQ_DIE2_BAM, NO_WEAPONS | NO_HELMET}},
    {{SEQ_SHOOT}, {SLASH, Old::SEQ_SHOOT_BAM}},
};
constexpr Pose SLING_SHOT{SLASH, Old::SEQ_SHOOT_SLING_BAM};

// In the order in which a weapon's attacks are taken in. A shield joins in only beside one weapon, or with a sling.
constexpr Old::AttackImage ONE_HANDED_IMAGES[] = {{Old::MELEE_1H_ATTACK1, false, "A1", SLASH, true},
                                                  {Old::MELEE_1H_ATTACK2, false, "A3", BACKSLASH, true},
                                                  {Old::MELEE_1H_ATTACK3, false, "A5", JAB, true}};
constexpr Old::AttackImage TWO_HANDED_IMAGES[] = {{Old::MELEE_2H_ATTACK1, false, "A2", SLASH, false},
                                                  {Old::MELEE_2H_ATTACK2, false, "A4", BACKSLASH, false},
                                                  {Old::MELEE_2H_ATTACK3, false, "A6", JAB, false}};
constexpr Old::AttackImage RANGED_IMAGES[] = {{Old::RANGE_BOW, true, "SA", SLASH, false},
                                              {Old::RANGE_XBOW, true, "SX", SLASH, false},
                                              {Old::RANGE_SLING, true, "A1", SLASH, true}};
constexpr std::span<const Old::AttackImage> ATTACK_IMAGES[] = {ONE_HANDED_IMAGES, TWO_HANDED_IMAGES, RANGED_IMAGES};
constexpr LayerRole ATTACKING_LAYERS[] = {LayerRole::Body, Shadow, Weapon, Shield, Helmet};

bool IsCalledFor(const Old::AttackImage& image, uint8_t mask) {
    return image.isValue ? mask == image.mask : (mask & image.mask) != 0;
}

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
    {"x4x0", "UDRZ", SLIGHT, {}, 5},
    {"x4x1", "UELM", OWN_COLORS | BAREHEADED, {}, 4},
    {"x4x2", "CMNK", SLIGHT | BAREHEADED, {}, 5},
    {"x4x3", "MSKL", SLIGHT | WHOLE_BODY | COLD, {}, 5, {}, 37},
    {"x4x4", "USAR", WARLORD, {}, 5},
    {"x4x5", "MDGU", WHOLE_BODY | COLD, {}, 5, {}, 34},
    {"x4x6", "MDGU", WHOLE_BODY | COLD, {}, 5, 7, 34},
    {"xxxx", "USAR", WARLORD, {}, 5},
};
// Any other id's. It leaves the table of sequence sounds as it was; a special figure's table is named after its body
// unless the general section named one.
constexpr const BuiltInRow& DEFAULT_ROW = ROWS[std::size(ROWS) - 1];
// Of the special figures only the monk has a paper doll.
constexpr IdPattern SPECIAL_FIGURES = "x4xx";
constexpr IdPattern MONKS = "x4x2";

}  // namespace

CGameAnimationTypeCharacterOld::CGameAnimationTypeCharacterOld(uint16_t id, const ColorRangeValues& colorRangeValues,
                                                               int16_t direction)
    : CharacterAnimation(id, "character_old", {.poses = POSES, .compass = {8, DIR_NNE, 17, 16}, .order = ORDER},
                         FILE_COUNT) {
    m_resRefShadow = "CSHD";
    TakeSoundsOfRace();
    if (const BuiltInRow* row = Load(ROWS)) {
        m_heightCode = m_heightCodeHelmet = row->traits & SLIGHT ? "WPM" : "WPL";
        m_equipHelmet = !(row->traits & BAREHEADED);
        if (row->traits & BROAD_SHADOW) m_resRefShadow = "SSHD";
        if (row != &DEFAULT_ROW && !m_soundRef.IsValid()) m_soundRef = m_resRef;
    }
    TakeSpeedFromRules();
    CalculateEllipseRect();
    AllowEastFiles();
    AddLayer(Shadow, FILE_COUNT, MIRRORED_SHADOW_SUFFIX);
    BindFiles(Shadow);
    AddLayers(colorRangeValues, direction);
}

void CGameAnimationTypeCharacterOld::Describe(DescriptionKeys& keys) {
    keys("armor_max_code", m_armorMaxCode);
    keys("can_lie_down", m_canLieDown);
    keys("detected_by_infravision", m_detectedByInfravision);
    keys("equip_helmet", m_equipHelmet);
    keys("false_color", m_falseColor);
    keys("height_code", m_heightCode, UNREAD);
    keys("height_code_helmet", m_heightCodeHelmet, UNREAD);
    // Any key of those first letters that has the whole name in it; the helmet's differs from the 11th letter on.
    if (keys.Is("height_code") && ToLower(keys.Key()).Find("height_code") >= 0) {
        (ToLower(keys.Key()).Mid(10, 4) == "e_he" ? m_heightCodeHelmet : m_heightCode) = keys.Value();
    }
    keys("resref", m_resRef);
    keys("hide_weapons", m_hideWeapons, UNWRITTEN);
    keys("shadow", m_resRefShadow, UNWRITTEN);
}

Pose CGameAnimationTypeCharacterOld::ChoosePose(int16_t sequence) {
    return sequence == SEQ_SHOOT && m_attackMask == RANGE_SLING ? SLING_SHOT : CharacterAnimation::ChoosePose(sequence);
}

bool CGameAnimationTypeCharacterOld::HoldsTwoHanded() const {
    return m_attackMask & (MELEE_2H_ATTACK1 | MELEE_2H_ATTACK2 | MELEE_2H_ATTACK3);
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
    AttackFiles endings{};
    for (const auto images : ATTACK_IMAGES) {
        for (const AttackImage& image : images) {
            if (IsCalledFor(image, m_attackMask) && (role != Shield || image.withShield)) {
                endings[size_t(image.file - SLASH)] = image.ending;
            }
        }
    }
    return endings;
}

// A ranged kind replaces the mask, a blow adds to it.
void CGameAnimationTypeCharacterOld::TakeAttackImage(const AttackImage& image) {
    m_attackMask = image.isValue ? image.mask : uint8_t(m_attackMask | image.mask);
    for (const LayerRole role : ATTACKING_LAYERS) {
        AnimationLayer* layer = FindLayer(role);
        if ((role != Shield || image.withShield) && layer->m_present)
            layer->Bind(image.file, GetStem(role) + image.ending);
    }
}

// Only the files of what the weapon does change: a weapon that also shoots does that in place of its first blow, and
// the files of the blows it lacks stay as they were.
void CGameAnimationTypeCharacterOld::EquipWeapon(const CString& code, const ColorRangeValues& colorRangeValues,
                                                 uint32_t itemFlags, const AttackWeights& attackWeights) {
    m_attackMask = 0;
    ChangeItem(Weapon, code, colorRangeValues);
    m_weaponLeftHand = itemFlags & ITEM_LEFT_HAND;

    const auto& blows = itemFlags & ITEM_TWO_HANDED ? TWO_HANDED_IMAGES : ONE_HANDED_IMAGES;
    for (size_t i = 0; i < std::size(blows); ++i) {
        if (attackWeights[WEIGHT_SLASH + i]) TakeAttackImage(blows[i]);
    }
    for (size_t i = 0; i < std::size(RANGED_IMAGES); ++i) {
        if (attackWeights[WEIGHT_BOW + i]) TakeAttackImage(RANGED_IMAGES[i]);
    }
}

CString CGameAnimationTypeCharacterOld::GetAnimationResRef(uint8_t range) const {
    if (SPECIAL_FIGURES.Matches(m_animationID) && !MONKS.Matches(m_animationID)) return {};
    return range == RANGE_BODY ? GetStem(LayerRole::Body) : GetItemName(range);
}
