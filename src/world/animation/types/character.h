// People (0x5000 and 0x6000): a body that changes with its armour, under a weapon, a shield and a helmet. The files'
// names are made of codes: "CHMB" + armour level + "G1" for a body, height code + item code + "G1" for an item.
#pragma once

#include "world/animation/figure.h"

class CharacterAnimation : public FigureAnimation {
public:
    void EquipArmor(char level, const ColorRangeValues& colors) override;
    void EquipHelmet(const CString& code, const ColorRangeValues& colors) final;
    void EquipShield(const CString& code, const ColorRangeValues& colors) final;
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
    void AddLayers(const ColorRangeValues& colors, int16_t direction);

    Pose ChoosePose(int16_t sequence) override;
    virtual bool HoldsTwoHanded() const = 0;
    virtual AttackFiles GetAttackFiles(LayerRole role) const = 0;

    CString GetStem(LayerRole role) const;
    // The item's name for the paper doll; empty unless it is shown.
    CString GetItemName(uint8_t range) const;
    void BindFiles(LayerRole role);
    // Passes over a layer that the type does not have, or whose item is not there.
    void BindAttackFiles(LayerRole role);
    void ChangeItem(LayerRole role, const CString& code, const ColorRangeValues& colors);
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
    CGameAnimationTypeCharacter(uint16_t id, const ColorRangeValues& colors, int16_t direction);

    void EquipArmor(char level, const ColorRangeValues& colors) override;
    void EquipWeapon(const CString& code, const ColorRangeValues& colors, uint32_t itemFlags,
                     const AttackWeights& weights) override;
    void IncrementFrame() override;
    CString GetAnimationResRef(uint8_t range) const override;
    CResRef GetSndArmor() const override;

private:
    enum class AttackType { OneHanded, TwoHanded, TwoWeapons, Bow, Crossbow, Sling };

    void Describe(DescriptionKeys& keys) override;
    void TakeBuiltInLook();
    Pose ChoosePose(int16_t sequence) override;
    Pose ChooseHeadTurn() const;
    void OnPose(const Pose& pose) override;
    bool HoldsTwoHanded() const override { return m_attackType == AttackType::TwoHanded; }
    AttackFiles GetAttackFiles(LayerRole role) const override;

    void Equip1HWeapon(const CString& code, const ColorRangeValues& colors);
    void EquipOffHWeapon(const CString& code, const ColorRangeValues& colors);
    void SetAttackType(AttackType type);

    AttackType m_attackType = AttackType::OneHanded;
    CString m_resRefPaperDoll;
    CString m_heightCodeShield;  // for the paper doll only
    // The body's fourth letter below the heaviest armour, and in it.
    char m_resRefArmorBase = 'B';
    char m_resRefArmorSpecific = 'F';
    int32_t m_doubleBlit = 0;  // only kept
};

// Eight directions but for walking, and a shadow of its own.
class CGameAnimationTypeCharacterOld final : public CharacterAnimation {
public:
    // Whether the id is one of CGameAnimationTypeCharacter's instead.
    static bool NewSupport(uint16_t id) { return FamilyOf(id) <= 3 || FamilyOf(id) == 5; }

    CGameAnimationTypeCharacterOld(uint16_t id, const ColorRangeValues& colors, int16_t direction);

    void EquipWeapon(const CString& code, const ColorRangeValues& colors, uint32_t itemFlags,
                     const AttackWeights& weights) override;
    int16_t SetSequence(int16_t sequence) override;
    void ChangeDirection(int16_t direction) override;
    CString GetAnimationResRef(uint8_t range) const override;

private:
    void Describe(DescriptionKeys& keys) override;
    Pose ChoosePose(int16_t sequence) override;
    bool HoldsTwoHanded() const override { return m_twoHanded; }
    AttackFiles GetAttackFiles(LayerRole role) const override;
    void SetAttackFiles(const AttackFiles& files, bool withShield);

    AttackFiles m_attackFiles;
    bool m_shieldJoinsIn = true;
    bool m_twoHanded = false;
    bool m_sling = false;
};

inline constexpr CharacterAnimation::AttackFiles ONE_HANDED_FILES = {"A1", "A3", "A5"};
inline constexpr CharacterAnimation::AttackFiles TWO_HANDED_FILES = {"A2", "A4", "A6"};
inline constexpr CharacterAnimation::AttackFiles BOW_FILES = {"SA"};
inline constexpr CharacterAnimation::AttackFiles CROSSBOW_FILES = {"SX"};
