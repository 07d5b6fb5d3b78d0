// People (0x5000 and 0x6000): a body that changes with its armour, under a weapon, a shield and a helmet. The files'
// names are made of codes: "CHMB" + armour level + "G1" for a body, height code + item code + "G1" for an item.
#pragma once

#include "world/animation/figure.h"

class CharacterAnimation : public FigureAnimation {
public:
    // The actions that both kinds of file have in the same place.
    static constexpr uint8_t SEQ_WALK_BAM = 0;
    static constexpr uint8_t SEQ_READY1H_BAM = 1;
    static constexpr uint8_t SEQ_READY2H_BAM = 3;
    static constexpr uint8_t SEQ_ATTACK_BAM = 0;
    static constexpr uint8_t SEQ_SHOOT_BAM = 0;
    // Each way of casting has an action for conjuring and then one for casting.
    static constexpr uint8_t SEQ_CONJURE1_BAM = 0, SEQ_CONJURE2_BAM = 2, SEQ_CONJURE3_BAM = 4, SEQ_CONJURE4_BAM = 6;
    static constexpr uint8_t SEQ_CAST1_BAM = 1, SEQ_CAST2_BAM = 3, SEQ_CAST3_BAM = 5, SEQ_CAST4_BAM = 7;

    static constexpr uint8_t RANGE_BOW = 1;
    static constexpr uint8_t RANGE_XBOW = 2;
    static constexpr uint8_t RANGE_SLING = 3;

    void EquipArmor(char level, const ColorRangeValues& colorRangeValues) override;
    void EquipHelmet(const CString& code, const ColorRangeValues& colorRangeValues) final;
    void EquipShield(const CString& code, const ColorRangeValues& colorRangeValues) final;
    void ChangeDirection(int16_t direction) override;
    CResRef GetSndArmor() const override;

    // Every layer has a place for each file, whether it fills it or not. Only old characters have the last.
    enum File : uint8_t { STANCE, CAST, SLASH, BACKSLASH, JAB, ODD_WALK, FILE_COUNT };
    // The endings of the files SLASH to JAB. Null leaves a file as it is.
    using AttackFiles = std::array<const char*, 3>;

protected:
    static constexpr char NO_ARMOR = '1';

    CharacterAnimation(uint16_t id, const char* section, FigureStyle style, size_t files);

    void TakeSoundsOfRace();
    void AddLayers(const ColorRangeValues& colorRangeValues, int16_t direction);

    Pose ChoosePose(int16_t sequence) override;
    virtual bool HoldsTwoHanded() const = 0;
    // What the layer's attack files end in now.
    virtual AttackFiles GetAttackFiles(LayerRole role) const = 0;

    CString GetStem(LayerRole role) const;
    // The item's name for the paper doll; empty unless it is shown.
    CString GetItemName(uint8_t range) const;
    void BindFiles(LayerRole role);
    // Both pass over a layer that the type does not have, or whose item is not there.
    void BindAttackFiles(LayerRole role) { BindAttackFiles(role, GetAttackFiles(role)); }
    void BindAttackFiles(LayerRole role, const AttackFiles& endings);
    void ChangeItem(LayerRole role, const CString& code, const ColorRangeValues& colorRangeValues);
    bool IsShown(LayerRole role) const { return FindLayer(role)->m_present; }
    void FollowBodyFrame();

    char m_armorCode = NO_ARMOR;
    char m_armorMaxCode = NO_ARMOR;
    char m_splitSuffix = 0;
    bool m_equipHelmet = true;
    CString m_heightCode;
    CString m_heightCodeHelmet;
    CString m_resRefShadow;
    CString m_weaponCode;
    CString m_shieldCode;
    CString m_helmetCode;

private:
    size_t m_fileCount = 0;
};

class CGameAnimationTypeCharacter final : public CharacterAnimation {
public:
    // The actions of the files, each of nine BAM sequences, and the digit that ends a split body's name for each.
    static constexpr uint8_t SEQ_HEADTURN1_BAM = 2;
    static constexpr uint8_t SEQ_DAMAGE_BAM = 4;
    static constexpr uint8_t SEQ_DIE_BAM = 5;
    static constexpr uint8_t SEQ_TWITCH_BAM = 6;
    static constexpr uint8_t SEQ_HEADTURN2_BAM = 7;
    static constexpr uint8_t SEQ_HEADTURN3_BAM = 8;
    static constexpr uint8_t SEQ_AWAKE_BAM = 9;
    static constexpr uint8_t SEQ_SLEEP_BAM = 10;

    static constexpr char SEQ_WALK_SPLIT = '1';
    static constexpr char SEQ_READY1H_SPLIT = 0;  // the file without a digit
    static constexpr char SEQ_HEADTURN1_SPLIT = '2';
    static constexpr char SEQ_READY2H_SPLIT = '3';
    static constexpr char SEQ_DAMAGE_SPLIT = '4';
    static constexpr char SEQ_DIE_SPLIT = '5';
    static constexpr char SEQ_TWITCH_SPLIT = '6';
    static constexpr char SEQ_HEADTURN2_SPLIT = '7';
    static constexpr char SEQ_HEADTURN3_SPLIT = '8';
    static constexpr char SEQ_AWAKE_SPLIT = '9';
    static constexpr char SEQ_SLEEP_SPLIT = '9';
    // The attacks and the spells have files of their own.
    static constexpr char SEQ_ATTACK_SPLIT = 0, SEQ_SHOOT_SPLIT = 0, SEQ_CAST_SPLIT = 0, SEQ_CONJURE_SPLIT = 0;

    // The kinds of attack, by the weapons held: one of the three ranged ones, or one of these.
    static constexpr uint8_t MELEE_1H_ATTACK = 4;
    static constexpr uint8_t MELEE_2H_ATTACK = 5;
    static constexpr uint8_t MELEE_1HLR_MASK = 16;  // a weapon in the off hand, and maybe one in the other
    static constexpr uint8_t MELEE_1HL_ATTACK = 17;
    static constexpr uint8_t MELEE_1HR_ATTACK = 18;

    CGameAnimationTypeCharacter(uint16_t id, const ColorRangeValues& colorRangeValues, int16_t direction);

    void EquipArmor(char level, const ColorRangeValues& colorRangeValues) override;
    void EquipWeapon(const CString& code, const ColorRangeValues& colorRangeValues, uint32_t itemFlags,
                     const AttackWeights& attackWeights) override;
    void IncrementFrame() override;
    CString GetAnimationResRef(uint8_t range) const override;
    CResRef GetSndArmor() const override;

private:
    void Describe(DescriptionKeys& keys) override;
    void TakeBuiltInLook();
    Pose ChoosePose(int16_t sequence) override;
    Pose ChooseHeadTurn() const;
    void OnPose(const Pose& pose) override;
    bool HoldsTwoHanded() const override { return m_attackType == MELEE_2H_ATTACK; }
    AttackFiles GetAttackFiles(LayerRole role) const override;

    void Equip1HWeapon(const CString& code, const ColorRangeValues& colorRangeValues);
    void EquipOffHWeapon(const CString& code, const ColorRangeValues& colorRangeValues);
    // Gives the body and the helmet the attack files of the kind of attack.
    void TakeAttackType(uint8_t attackType);

    uint8_t m_attackType = MELEE_1H_ATTACK;
    CString m_resRefPaperDoll;
    CString m_heightCodeShield;  // for the paper doll only
    // The body's fourth letter below the heaviest armour, and in it.
    char m_resRefArmorBase = 'B';
    char m_resRefArmorSpecific = 0;
    int32_t m_doubleBlit = 0;  // only kept
};

// Eight directions but for walking, and a shadow of its own.
class CGameAnimationTypeCharacterOld final : public CharacterAnimation {
public:
    // The actions of the files, each of eight BAM sequences.
    static constexpr uint8_t SEQ_HEAD_TURN_BAM = 2;
    static constexpr uint8_t SEQ_DAMAGE_BAM = 5;
    static constexpr uint8_t SEQ_DIE1_BAM = 6;
    static constexpr uint8_t SEQ_DIE2_BAM = 7;  // lying dead
    static constexpr uint8_t SEQ_SHOOT_SLING_BAM = 1;

    // The blows that the weapon deals, each a bit of m_attackMask, which otherwise holds one of the ranged kinds.
    static constexpr uint8_t MELEE_1H_ATTACK1 = 4, MELEE_1H_ATTACK2 = 8, MELEE_1H_ATTACK3 = 16;
    static constexpr uint8_t MELEE_2H_ATTACK1 = 32, MELEE_2H_ATTACK2 = 64, MELEE_2H_ATTACK3 = 128;

    // Whether the id is one of CGameAnimationTypeCharacter's instead.
    static bool NewSupport(uint16_t id) { return FamilyOf(id) <= 3 || FamilyOf(id) == 5; }

    CGameAnimationTypeCharacterOld(uint16_t id, const ColorRangeValues& colorRangeValues, int16_t direction);

    void EquipWeapon(const CString& code, const ColorRangeValues& colorRangeValues, uint32_t itemFlags,
                     const AttackWeights& attackWeights) override;
    int16_t SetSequence(int16_t sequence) override;
    void ChangeDirection(int16_t direction) override;
    CString GetAnimationResRef(uint8_t range) const override;

    // A file that the mask may call for: its ending, and the file whose place it takes.
    struct AttackImage {
        uint8_t mask;
        bool isValue;  // the mask must be this rather than have it
        const char* ending;
        File file;
        bool withShield;
    };

private:
    void Describe(DescriptionKeys& keys) override;
    Pose ChoosePose(int16_t sequence) override;
    bool HoldsTwoHanded() const override;
    AttackFiles GetAttackFiles(LayerRole role) const override;
    void TakeAttackImage(const AttackImage& image);

    uint8_t m_attackMask = MELEE_1H_ATTACK1 | MELEE_1H_ATTACK2 | MELEE_1H_ATTACK3;
};
