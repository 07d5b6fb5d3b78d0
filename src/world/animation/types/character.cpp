#include "world/animation/types/character.h"

#include <algorithm>

#include "foundation/random.h"
#include "world/animation/types/tables.h"

namespace {

using enum CharacterAnimation::File;
using enum LayerRole;

constexpr PoseRow POSES[] = {
    {{SEQ_WALK}, {STANCE, 0, 0, '1'}},  {{SEQ_DAMAGE}, {STANCE, 4, 0, '4'}},
    {{SEQ_DIE}, {STANCE, 5, 0, '5'}},   {{SEQ_TWITCH}, {STANCE, 6, NO_WEAPONS | NO_HELMET, '6'}},
    {{SEQ_AWAKE}, {STANCE, 9, 0, '9'}}, {{SEQ_SLEEP}, {STANCE, 10, 0, '9'}},
    {{SEQ_ATTACK, SEQ_SHOOT}, {SLASH}},
};

// The first comes 60 times in 100, and the last 3.
constexpr Pose HEAD_TURNS[] = {{STANCE, 2, 0, '2'}, {STANCE, 7, 0, '7'}, {STANCE, 8, 0, '8'}};
constexpr int FIRST_HEAD_TURN_UP_TO = 19660;
constexpr int SECOND_HEAD_TURN_UP_TO = 30310;

constexpr LayerOrderRow ORDER[] = {
    {DIR_SW, {Body, Helmet, Shield, Weapon}},
    {DIR_NNW, {Weapon, Body, Helmet, Shield}, {Body, Helmet, Shield, Weapon}},
    {DIR_N, {Weapon, Body, Shield, Helmet}},
};

constexpr CharacterAnimation::AttackFiles TWO_WEAPON_FILES = {"A7", "A8", "A9"};
constexpr CharacterAnimation::AttackFiles SLING_FILES = {"SS"};

constexpr int ARMOR_LETTER = 3;
constexpr int PAPER_DOLL_LETTER = 1;

// An id's second digit is the calling, its third the sex and its last the race.
struct CallingRow {
    IdPattern ids;
    char armorMaxCode;
    char armorBase;
    char armorSpecific;
    bool helmet = true;
};
constexpr CallingRow CALLINGS[] = {{"x0xx", '4', 'B', 'C'},
                                   {"x1xx", '4', 'B', 'F'},
                                   {"x2xx", '4', 'W', 'W'},
                                   {"x3xx", '4', 'T', 'T', false},
                                   {"xxxx", '1', 'M', 'M'}};
constexpr IdPattern MAGES = "x2xx";

// The names lack their last letter, which is the calling's.
struct RaceRow {
    IdPattern ids;
    const char* body = nullptr;
    const char* paperDoll = nullptr;
    const char* height = nullptr;
    const char* shieldHeight = "";
};
// clang-format off
constexpr RaceRow RACES[] = {
    {"xx00", "CHM", "CHM", "WQL"},        {"xxx0", "CHF", "CHF", "WQN"},
    {"x5xx"},  // this calling has only the first race,
    {"x2x3"},  // and this race no mages
    {"xx01", "CEM", "CEM", "WQM"},        {"xxx1", "CEF", "CEF", "WQM"},
    {"xx02", "CDM", "CDM", "WQS"},        {"xxx2", "CDF", "CDF", "WQS"},
    {"xx03", "CIM", "CIM", "WQS", "WQH"}, {"xxx3", "CIF", "CIF", "WQS"},
    {"xx04", "CDM", "CGM", "WQS", "WQH"}, {"x2x4", "CDF", "CGF", "WQS", "WQH"}, {"xxx4", "CIF", "CGF", "WQS", "WQH"},
    {"xx05", "CHM", "COM", "WQL"},        {"xxx5", "CHF", "COF", "WQN"},
    {"xxxx"},
};
// clang-format on

}  // namespace

CGameAnimationTypeCharacter::CGameAnimationTypeCharacter(uint16_t id, const ColorRangeValues& colors, int16_t direction)
    : CharacterAnimation(id, "character", {.poses = POSES, .order = ORDER, .blending = Blending::AlwaysLit}, ODD_WALK) {
    m_armorMaxCode = '4';
    if (!Unmarshal(GetDescriptionName())) TakeBuiltInLook();
    Settle();
    AddLayers(colors, direction);
}

void CGameAnimationTypeCharacter::TakeBuiltInLook() {
    TakeSoundsOfRace();
    const CallingRow& calling = *FindRowOf(m_animationID, CALLINGS);
    const RaceRow& race = *FindRowOf(m_animationID, RACES);
    m_splitBams = true;
    m_resRefArmorBase = calling.armorBase;
    m_equipHelmet = calling.helmet;
    if (!race.body) {
        m_resRef = m_resRefPaperDoll = "CHMB";
        m_heightCode = m_heightCodeHelmet = "WQL";
        return;
    }
    m_armorMaxCode = calling.armorMaxCode;
    m_resRefArmorSpecific = calling.armorSpecific;
    m_resRef = CString(race.body) + calling.armorBase;
    m_resRefPaperDoll = CString(race.paperDoll) + calling.armorBase;
    m_heightCode = m_heightCodeHelmet = race.height;
    m_heightCodeShield = race.shieldHeight;
}

void CGameAnimationTypeCharacter::Describe(DescriptionKeys& keys) {
    keys("armor_max_code", m_armorMaxCode);
    keys("can_lie_down", m_canLieDown);
    keys("detected_by_infravision", m_detectedByInfravision);
    keys("double_blit", m_doubleBlit);
    keys("equip_helmet", m_equipHelmet);
    keys("split_bams", m_splitBams);
    keys("false_color", m_falseColor);
    keys("height_code", m_heightCode, WHOLE);
    keys("height_code_helmet", m_heightCodeHelmet, WHOLE);
    keys("height_code_shield", m_heightCodeShield, WHOLE);
    keys("resref", m_resRef, WHOLE);
    keys("resref_paperdoll", m_resRefPaperDoll, WHOLE);
    keys("resref_armor_base", m_resRefArmorBase, WHOLE);
    keys("resref_armor_specific", m_resRefArmorSpecific, WHOLE);
    keys("hide_weapons", m_hideWeapons, UNWRITTEN);
}

Pose CGameAnimationTypeCharacter::ChoosePose(int16_t sequence) {
    return sequence == SEQ_HEAD_TURN ? ChooseHeadTurn() : CharacterAnimation::ChoosePose(sequence);
}

Pose CGameAnimationTypeCharacter::ChooseHeadTurn() const {
    if (Rand() > FIRST_HEAD_TURN_UP_TO) return HEAD_TURNS[Rand() > SECOND_HEAD_TURN_UP_TO ? 2 : 1];
    const auto isShowing = [&](const Pose& pose) { return IsShowing(pose); };
    Pose pose = HEAD_TURNS[0];
    if (std::none_of(std::begin(HEAD_TURNS), std::end(HEAD_TURNS), isShowing)) pose.traits = RANDOM_START;
    return pose;
}

void CGameAnimationTypeCharacter::OnPose(const Pose& pose) {
    if (!m_splitBams) return;
    m_splitSuffix = pose.split;
    if (pose.file == STANCE) Body().Bind(STANCE, WithSplit(GetStem(LayerRole::Body) + "G1", m_splitSuffix));
}

void CGameAnimationTypeCharacter::IncrementFrame() {
    Body().Cell().FrameAdvance();
    FollowBodyFrame();
}

CharacterAnimation::AttackFiles CGameAnimationTypeCharacter::GetAttackFiles(LayerRole role) const {
    const auto bothHands = [&](const AttackFiles& files) { return role == Shield ? AttackFiles() : files; };
    switch (m_attackType) {
        case AttackType::OneHanded: return ONE_HANDED_FILES;
        case AttackType::TwoHanded: return bothHands(TWO_HANDED_FILES);
        case AttackType::TwoWeapons: return TWO_WEAPON_FILES;
        case AttackType::Bow: return bothHands(BOW_FILES);
        case AttackType::Crossbow: return bothHands(CROSSBOW_FILES);
        case AttackType::Sling: return SLING_FILES;
    }
    return {};
}

void CGameAnimationTypeCharacter::SetAttackType(AttackType type) {
    m_attackType = type;
    for (const AnimationLayer& layer : m_layers) BindAttackFiles(layer.GetRole());
}

void CGameAnimationTypeCharacter::EquipArmor(char level, const ColorRangeValues& colors) {
    if (level > m_armorMaxCode) return;
    m_resRef.SetAt(ARMOR_LETTER, level == m_armorMaxCode ? m_resRefArmorSpecific : m_resRefArmorBase);
    CharacterAnimation::EquipArmor(level, colors);
}

void CGameAnimationTypeCharacter::EquipWeapon(const CString& code, const ColorRangeValues& colors, uint32_t itemFlags,
                                              const AttackWeights& weights) {
    if (weights[WEIGHT_SLASH] || weights[WEIGHT_BACKSLASH] || weights[WEIGHT_JAB]) {
        if (itemFlags & ITEM_OFF_HAND) return EquipOffHWeapon(code, colors);
        if (!(itemFlags & ITEM_TWO_HANDED)) return Equip1HWeapon(code, colors);
        SetAttackType(AttackType::TwoHanded);
    } else if (weights[WEIGHT_BOW]) {
        SetAttackType(AttackType::Bow);
    } else if (weights[WEIGHT_CROSSBOW]) {
        SetAttackType(AttackType::Crossbow);
    } else if (weights[WEIGHT_SLING]) {
        SetAttackType(AttackType::Sling);
    } else {
        return;
    }
    ChangeItem(Weapon, code, colors);
    if (IsShown(Weapon)) m_weaponLeftHand = itemFlags & ITEM_LEFT_HAND;
}

void CGameAnimationTypeCharacter::Equip1HWeapon(const CString& code, const ColorRangeValues& colors) {
    if (!IsShown(Shield) || m_attackType != AttackType::TwoWeapons) SetAttackType(AttackType::OneHanded);
    ChangeItem(Weapon, code, colors);
}

// The second weapon takes the shield's layer.
void CGameAnimationTypeCharacter::EquipOffHWeapon(const CString& code, const ColorRangeValues& colors) {
    ChangeItem(Shield, code, colors);
    SetAttackType(IsShown(Shield) ? AttackType::TwoWeapons : AttackType::OneHanded);
}

CString CGameAnimationTypeCharacter::GetAnimationResRef(uint8_t range) const {
    if (range == RANGE_BODY) {
        CString name = m_resRefPaperDoll + m_armorCode;
        name.SetAt(ARMOR_LETTER, m_resRefArmorSpecific);
        return name;
    }
    CString name = GetItemName(range);
    if (range == RANGE_SHIELD && IsShown(Shield) && !m_heightCodeShield.IsEmpty()) {
        name = m_heightCodeShield + m_shieldCode;
    }
    name.SetAt(PAPER_DOLL_LETTER, 'P');
    return name;
}

// Robes do not clank.
CResRef CGameAnimationTypeCharacter::GetSndArmor() const {
    return MAGES.Matches(m_animationID) ? CResRef() : CharacterAnimation::GetSndArmor();
}
