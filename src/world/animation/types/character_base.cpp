// What the two types of character have in common.
#include "foundation/engine_settings.h"
#include "foundation/util.h"
#include "world/animation/types/character.h"
#include "world/animation/types/tables.h"

namespace {

using Character = CGameAnimationTypeCharacter;
using Base = CharacterAnimation;

constexpr uint8_t CONJURES[] = {Base::SEQ_CONJURE1_BAM, Base::SEQ_CONJURE2_BAM, Base::SEQ_CONJURE3_BAM,
                                Base::SEQ_CONJURE4_BAM};
constexpr uint8_t CASTS[] = {Base::SEQ_CAST1_BAM, Base::SEQ_CAST2_BAM, Base::SEQ_CAST3_BAM, Base::SEQ_CAST4_BAM};

constexpr int CASTING_STYLES = int(std::size(CASTS));

constexpr int ARMOR_SOUND_VARIANTS = 7;

}  // namespace

CharacterAnimation::CharacterAnimation(uint16_t id, const char* section, FigureStyle style, size_t files)
    : FigureAnimation(id, section, style), m_fileCount(files) {
    m_steps = Steps::TerrainIfMissing;
    m_pathSmooth = true;
    m_moveScaleDefault = g_engineMode != 0 ? 9 : 8;
}

// The short races take quicker steps, and have less far to fall.
void CharacterAnimation::TakeSoundsOfRace() {
    const int race = VariantOf(m_animationID);
    const bool tall = race == 0 || race == 1 || race == 5;
    m_soundFreq = tall ? 5 : 4;
    if (!tall) m_soundDeath = LIGHT_FALL_SOUND;
}

void CharacterAnimation::AddLayers(const ColorRangeValues& colorRangeValues, int16_t direction) {
    AddLayer(LayerRole::Body, m_fileCount);
    BindFiles(LayerRole::Body);
    ColorBody(colorRangeValues);
    for (const LayerRole role : {LayerRole::Weapon, LayerRole::Shield, LayerRole::Helmet}) {
        AddItemLayer(role, m_fileCount, true);
    }
    Start({STANCE, SEQ_READY1H_BAM}, direction);
}

Pose CharacterAnimation::ChoosePose(int16_t sequence) {
    switch (sequence) {
        case SEQ_READY:
        case SEQ_EMERGE:
        case SEQ_HIDE:
            // Only split files read the digit.
            if (HoldsTwoHanded()) {
                return {STANCE, SEQ_READY2H_BAM, RANDOM_START | AS_READY | SHIELD_STAYS, Character::SEQ_READY2H_SPLIT};
            }
            return {STANCE, SEQ_READY1H_BAM, RANDOM_START | AS_READY, Character::SEQ_READY1H_SPLIT};
        case SEQ_CONJURE:
            return {CAST, CONJURES[CUtil::UtilRandInt(CASTING_STYLES)], NO_WEAPONS, Character::SEQ_CONJURE_SPLIT};
        case SEQ_CAST: return {CAST, CASTS[CUtil::UtilRandInt(CASTING_STYLES)], NO_WEAPONS, Character::SEQ_CAST_SPLIT};
        case SEQ_ATTACK_SLASH: return {SLASH, SEQ_ATTACK_BAM};
        case SEQ_ATTACK_BACKSLASH: return {BACKSLASH, SEQ_ATTACK_BAM};
        case SEQ_ATTACK_JAB: return {JAB, SEQ_ATTACK_BAM};
        default: return FigureAnimation::ChoosePose(sequence);
    }
}

void CharacterAnimation::ChangeDirection(int16_t direction) {
    FigureAnimation::ChangeDirection(direction);
    FollowBodyFrame();
}

void CharacterAnimation::FollowBodyFrame() {
    for (AnimationLayer& layer : m_layers) layer.Cell().FrameSet(Body().Cell().m_nCurrentFrame);
}

CString CharacterAnimation::GetStem(LayerRole role) const {
    switch (role) {
        case LayerRole::Weapon: return m_heightCode + m_weaponCode;
        case LayerRole::Shield: return m_heightCode + m_shieldCode;
        case LayerRole::Helmet: return m_heightCodeHelmet + m_helmetCode;
        case LayerRole::Shadow: return m_resRefShadow;
        default: return m_resRef + m_armorCode;
    }
}

// A paper doll's helmet goes by the weapons' height code.
CString CharacterAnimation::GetItemName(uint8_t range) const {
    if (range == RANGE_WEAPON && IsShown(LayerRole::Weapon)) return m_heightCode + m_weaponCode;
    if (range == RANGE_SHIELD && IsShown(LayerRole::Shield)) return m_heightCode + m_shieldCode;
    if (range == RANGE_HELMET && IsShown(LayerRole::Helmet)) return m_heightCode + m_helmetCode;
    return {};
}

void CharacterAnimation::BindFiles(LayerRole role) {
    AnimationLayer& layer = *FindLayer(role);
    const CString stem = GetStem(role);
    layer.Bind(STANCE, WithSplit(stem + "G1", role == LayerRole::Body ? m_splitSuffix : '\0'));
    if (role != LayerRole::Weapon && role != LayerRole::Shield) layer.Bind(CAST, stem + "CA");
    if (m_fileCount > ODD_WALK) layer.Bind(ODD_WALK, stem + "W2");
    BindAttackFiles(role);
}

void CharacterAnimation::BindAttackFiles(LayerRole role, const AttackFiles& endings) {
    AnimationLayer* layer = FindLayer(role);
    if (!layer || !layer->m_present) return;
    for (size_t i = 0; i < endings.size(); ++i) {
        if (endings[i]) layer->Bind(SLASH + i, GetStem(role) + endings[i]);
    }
}

void CharacterAnimation::ChangeItem(LayerRole role, const CString& code, const ColorRangeValues& colorRangeValues) {
    AnimationLayer& item = *FindLayer(role);
    TakeOff(item);
    (role == LayerRole::Weapon ? m_weaponCode : role == LayerRole::Shield ? m_shieldCode : m_helmetCode) = code;
    if (code.IsEmpty() || (m_hideWeapons && role != LayerRole::Helmet)) return;
    PutOn(item, Body().m_file == ODD_WALK ? ODD_WALK : STANCE, colorRangeValues);
    BindFiles(role);
}

void CharacterAnimation::EquipArmor(char level, const ColorRangeValues& colorRangeValues) {
    if (level > m_armorMaxCode) return;
    m_armorCode = level;
    BindFiles(LayerRole::Body);
    for (const int range : MATERIAL_RANGES) {
        Body().ClearEffects(range);
        Body().SetRange(range, colorRangeValues[size_t(range)]);
    }
}

void CharacterAnimation::EquipHelmet(const CString& code, const ColorRangeValues& colorRangeValues) {
    if (m_equipHelmet) ChangeItem(LayerRole::Helmet, code, colorRangeValues);
}

void CharacterAnimation::EquipShield(const CString& code, const ColorRangeValues& colorRangeValues) {
    ChangeItem(LayerRole::Shield, code, colorRangeValues);
}

CResRef CharacterAnimation::GetSndArmor() const {
    return m_armorCode == NO_ARMOR ? CResRef() : PickVariant(CString("ARM_0") + m_armorCode, ARMOR_SOUND_VARIANTS);
}
