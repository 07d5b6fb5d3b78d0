#include "world/animation/types/character.h"

#include <algorithm>

#include "foundation/random.h"
#include "world/animation/types/tables.h"

namespace {

using enum CharacterAnimation::File;
using enum LayerRole;
using C = CGameAnimationTypeCharacter;

constexpr PoseRow POSES[] = {
    {{SEQ_WALK}, {STANCE, C::SEQ_WALK_BAM, 0, C::SEQ_WALK_SPLIT}},
    {{SEQ_DAMAGE}, {STANCE, C::SEQ_DAMAGE_BAM, 0, C::SEQ_DAMAGE_SPLIT}},
    {{SEQ_DIE}, {STANCE, C::SEQ_DIE_BAM, 0, C::SEQ_DIE_SPLIT}},
    {{SEQ_TWITCH}, {STANCE, C::SEQ_TWITCH_BAM, NO_WEAPONS | NO_HELMET, C::SEQ_TWITCH_SPLIT}},
    {{SEQ_AWAKE}, {STANCE, C::SEQ_AWAKE_BAM, 0, C::SEQ_AWAKE_SPLIT}},
    {{SEQ_SLEEP}, {STANCE, C::SEQ_SLEEP_BAM, 0, C::SEQ_SLEEP_SPLIT}},
    {{SEQ_ATTACK}, {SLASH, C::SEQ_ATTACK_BAM, 0, C::SEQ_ATTACK_SPLIT}},
    {{SEQ_SHOOT}, {SLASH, C::SEQ_SHOOT_BAM, 0, C::SEQ_SHOOT_SPLIT}},
};

// The first comes 60 times in 100, and the last 3.
constexpr Pose HEAD_TURNS[] = {{STANCE, C::SEQ_HEADTURN1_BAM, 0, C::SEQ_HEADTURN1_SPLIT},
                               {STANCE, C::SEQ_HEADTURN2_BAM, 0, C::SEQ_HEADTURN2_SPLIT},
                               {STANCE, C::SEQ_HEADTURN3_BAM, 0, C::SEQ_HEADTURN3_SPLIT}};
constexpr int FIRST_HEAD_TURN_UP_TO = 19660;
constexpr int SECOND_HEAD_TURN_UP_TO = 30310;

constexpr LayerOrderRow ORDER[] = {
    {DIR_SW, {Body, Helmet, Shield, Weapon}},
    {DIR_NNW, {Weapon, Body, Helmet, Shield}, {Body, Helmet, Shield, Weapon}},
    {DIR_N, {Weapon, Body, Shield, Helmet}},
};

constexpr CharacterAnimation::AttackFiles ONE_HANDED_FILES = {"A1", "A3", "A5"};
constexpr CharacterAnimation::AttackFiles TWO_HANDED_FILES = {"A2", "A4", "A6"};
constexpr CharacterAnimation::AttackFiles TWO_WEAPON_FILES = {"A7", "A8", "A9"};
constexpr CharacterAnimation::AttackFiles BOW_FILES = {"SA"};
constexpr CharacterAnimation::AttackFiles CROSSBOW_FILES = {"SX"};
constexpr CharacterAnimation::AttackFiles SLING_FILES = {"SS"};

constexpr int ARMOR_LETTER = 3;
constexpr int PAPER_DOLL_LETTER = 1;

// An id's second digit is the calling, its third the sex and its last the race. Callings share the columns of RACES.
struct CallingRow {
    IdPattern ids;
    size_t column;
    char armorMaxCode;
    char armorBase;
    char armorSpecific;
    bool helmet = true;
};
constexpr CallingRow CALLINGS[] = {{"x0xx", 0, '4', 'B', 'C'},
                                   {"x1xx", 0, '4', 'B', 'F'},
                                   {"x2xx", 1, '4', 'W', 'W'},
                                   {"x3xx", 2, '4', 'T', 'T', false},
                                   {"xxxx", 3, '1', 'M', 'M'}};
constexpr IdPattern MAGES = "x2xx";

// A figure's body, its paper doll where that differs, the items' height code and the paper doll's for a shield.
// Without a body it is the default figure's.
struct Look {
    const char* body = nullptr;
    const char* paperDoll = nullptr;
    const char* height = nullptr;
    const char* shieldHeight = "";
};
struct RaceRow {
    IdPattern ids;
    std::array<Look, 4> callings;
};
// clang-format off
constexpr RaceRow RACES[] = {
    {"xx00", {{{"CHMB", {}, "WQL"}, {"CHMW", {}, "WQL"}, {"CHMT", {}, "WQL"}, {"CHMM", {}, "WQL"}}}},
    {"xxx0", {{{"CHFB", {}, "WQN"}, {"CHFW", {}, "WQN"}, {"CHFT", {}, "WQN"}, {"CHFM", {}, "WQN"}}}},
    {"xx01", {{{"CEMB", {}, "WQM"}, {"CEMW", {}, "WQM"}, {"CEMT", {}, "WQM"}}}},
    {"xxx1", {{{"CEFB", {}, "WQM"}, {"CEFW", {}, "WQM"}, {"CEFT", {}, "WQM"}}}},
    {"xx02", {{{"CDMB", {}, "WQS"}, {"CDMW", {}, "WQS"}, {"CDMT", {}, "WQS"}}}},
    {"xxx2", {{{"CDFB", {}, "WQS"}, {"CDFW", {}, "WQS"}, {"CDFT", {}, "WQS"}}}},
    {"xx03", {{{"CIMB", {}, "WQS", "WQH"}, {}, {"CIMT", {}, "WQS", "WQH"}}}},
    {"xxx3", {{{"CIFB", {}, "WQS"}, {}, {"CIFT", {}, "WQS"}}}},
    {"xx04", {{{"CDMB", "CGMB", "WQS", "WQH"}, {"CDMW", "CGMW", "WQS", "WQH"}, {"CDMT", "CGMT", "WQS", "WQH"}}}},
    {"xxx4", {{{"CIFB", "CGFB", "WQS", "WQH"}, {"CDFW", "CGFW", "WQS", "WQH"}, {"CIFT", "CGFT", "WQS", "WQH"}}}},
    {"xx05", {{{"CHMB", "COMB", "WQL"}, {"CHMW", "COMW", "WQL"}, {"CHMT", "COMT", "WQL"}}}},
    {"xxx5", {{{"CHFB", "COFB", "WQN"}, {"CHFW", "COFW", "WQN"}, {"CHFT", "COFT", "WQN"}}}},
};
// clang-format on
// For any other id, and for a description that lacks them.
constexpr Look DEFAULT_LOOK{"CHMB", {}, "WQL"};
constexpr char DEFAULT_ARMOR_MAX_CODE = '4';
constexpr char DEFAULT_ARMOR_SPECIFIC = 'F';

}  // namespace

CGameAnimationTypeCharacter::CGameAnimationTypeCharacter(uint16_t id, const ColorRangeValues& colorRangeValues,
                                                         int16_t direction)
    : CharacterAnimation(id, "character", {.poses = POSES, .order = ORDER, .blending = Blending::AlwaysLit}, ODD_WALK) {
    m_armorMaxCode = DEFAULT_ARMOR_MAX_CODE;
    m_resRefArmorSpecific = DEFAULT_ARMOR_SPECIFIC;
    if (!Unmarshal(GetDescriptionName())) TakeBuiltInLook();
    Settle();
    AddLayers(colorRangeValues, direction);
}

void CGameAnimationTypeCharacter::TakeBuiltInLook() {
    TakeSoundsOfRace();
    const CallingRow& calling = *FindRowOf(m_animationID, CALLINGS);
    const RaceRow* race = FindRowOf(m_animationID, RACES);
    const Look* look = race ? &race->callings[calling.column] : nullptr;
    m_splitBams = true;
    m_resRefArmorBase = calling.armorBase;
    m_equipHelmet = calling.helmet;
    if (look && look->body) {
        m_armorMaxCode = calling.armorMaxCode;
        m_resRefArmorSpecific = calling.armorSpecific;
    } else {
        look = &DEFAULT_LOOK;
        m_armorMaxCode = DEFAULT_ARMOR_MAX_CODE;
        m_resRefArmorSpecific = DEFAULT_ARMOR_SPECIFIC;
    }
    m_resRef = look->body;
    m_resRefPaperDoll = look->paperDoll ? look->paperDoll : look->body;
    m_heightCode = m_heightCodeHelmet = look->height;
    m_heightCodeShield = look->shieldHeight;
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

// A shield strikes only beside one weapon, or with a sling; only an off-hand weapon takes the files of two.
CharacterAnimation::AttackFiles CGameAnimationTypeCharacter::GetAttackFiles(LayerRole role) const {
    if (role == Shield) {
        return m_attackType == MELEE_1H_ATTACK ? ONE_HANDED_FILES
               : m_attackType == RANGE_SLING   ? SLING_FILES
                                               : AttackFiles();
    }
    if (m_attackType & MELEE_1HLR_MASK) return TWO_WEAPON_FILES;
    switch (m_attackType) {
        case MELEE_1H_ATTACK: return ONE_HANDED_FILES;
        case MELEE_2H_ATTACK: return TWO_HANDED_FILES;
        case RANGE_BOW: return BOW_FILES;
        case RANGE_XBOW: return CROSSBOW_FILES;
        case RANGE_SLING: return SLING_FILES;
        default: return {};
    }
}

void CGameAnimationTypeCharacter::TakeAttackType(uint8_t attackType) {
    m_attackType = attackType;
    BindAttackFiles(LayerRole::Body);
    BindAttackFiles(Helmet);
}

void CGameAnimationTypeCharacter::EquipArmor(char level, const ColorRangeValues& colorRangeValues) {
    if (level > m_armorMaxCode) return;
    m_resRef.SetAt(ARMOR_LETTER, level == m_armorMaxCode ? m_resRefArmorSpecific : m_resRefArmorBase);
    CharacterAnimation::EquipArmor(level, colorRangeValues);
}

// The weapon's files follow from the kind of attack, which is settled first.
void CGameAnimationTypeCharacter::EquipWeapon(const CString& code, const ColorRangeValues& colorRangeValues,
                                              uint32_t itemFlags, const AttackWeights& attackWeights) {
    if (attackWeights[WEIGHT_SLASH] || attackWeights[WEIGHT_BACKSLASH] || attackWeights[WEIGHT_JAB]) {
        if (itemFlags & ITEM_OFF_HAND) return EquipOffHWeapon(code, colorRangeValues);
        if (!(itemFlags & ITEM_TWO_HANDED)) return Equip1HWeapon(code, colorRangeValues);
        TakeAttackType(MELEE_2H_ATTACK);
    } else if (attackWeights[WEIGHT_BOW]) {
        TakeAttackType(RANGE_BOW);
    } else if (attackWeights[WEIGHT_CROSSBOW]) {
        TakeAttackType(RANGE_XBOW);
    } else if (attackWeights[WEIGHT_SLING]) {
        TakeAttackType(RANGE_SLING);
        BindAttackFiles(Shield, SLING_FILES);
    } else {
        return;
    }
    ChangeItem(Weapon, code, colorRangeValues);
    if (IsShown(Weapon)) m_weaponLeftHand = itemFlags & ITEM_LEFT_HAND;
}

// Beside an off-hand weapon, only the new weapon's files change.
void CGameAnimationTypeCharacter::Equip1HWeapon(const CString& code, const ColorRangeValues& colorRangeValues) {
    const bool offHandHeld = IsShown(Shield) && (m_attackType & MELEE_1HL_ATTACK) == MELEE_1HL_ATTACK;
    if (offHandHeld) {
        m_attackType = MELEE_1HL_ATTACK | MELEE_1HR_ATTACK;
    } else {
        if (IsShown(Shield) && m_attackType == RANGE_SLING) BindAttackFiles(Shield, ONE_HANDED_FILES);
        TakeAttackType(MELEE_1H_ATTACK);
    }
    ChangeItem(Weapon, code, colorRangeValues);
}

// The second weapon takes the shield's layer. The first joins it in the files of two only from a one-handed grip.
void CGameAnimationTypeCharacter::EquipOffHWeapon(const CString& code, const ColorRangeValues& colorRangeValues) {
    if (code.IsEmpty() || m_hideWeapons) {
        TakeAttackType(MELEE_1H_ATTACK);
        BindAttackFiles(Weapon);
        ChangeItem(Shield, code, colorRangeValues);
        return;
    }
    const bool twoWeapons = (m_attackType & MELEE_1HR_ATTACK) == MELEE_1HR_ATTACK || m_attackType == MELEE_1H_ATTACK;
    if (twoWeapons && !m_weaponCode.IsEmpty()) {
        TakeAttackType(MELEE_1HL_ATTACK | MELEE_1HR_ATTACK);
        BindAttackFiles(Weapon);
    } else {
        TakeAttackType(MELEE_1HL_ATTACK);
    }
    ChangeItem(Shield, code, colorRangeValues);
    BindAttackFiles(Shield, TWO_WEAPON_FILES);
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
