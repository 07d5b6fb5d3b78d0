// Monsters of eight directions whose weapon goes in front of the body or behind it, as they turn.
#pragma once

#include "world/animation/figure.h"

// Knows two kinds of weapon.
class LayeredMonsterAnimation : public FigureAnimation {
public:
    static constexpr size_t WEAPON_ANIMATION_NUM = 2;

    void EquipWeapon(const CString& code, const ColorRangeValues& colors, uint32_t itemFlags,
                     const AttackWeights& weights) final;

protected:
    LayeredMonsterAnimation(uint16_t id, const char* section, FigureStyle style);

    // Answers the built-in row, if it took one.
    const BuiltInRow* Build(const ColorRangeValues& colors, int16_t direction);
    void DescribeFiles(DescriptionKeys& keys);

    std::array<CString, WEAPON_ANIMATION_NUM> m_weaponResRef;  // their animation codes
    bool m_weapon2Equipped = false;
};

// 0x8000
class CGameAnimationTypeMonsterLayered final : public LayeredMonsterAnimation {
public:
    // The actions of the first file, then of the second, each of eight BAM sequences.
    static constexpr uint8_t SEQ_MOVE_BAM = 0, SEQ_READY2_BAM = 1, SEQ_READY1_BAM = 2, SEQ_DAMAGE_BAM = 3,
                             SEQ_DIE1_BAM = 4, SEQ_DIE2_BAM = 5;
    static constexpr uint8_t SEQ_ATTACK1_BAM = 0, SEQ_ATTACK2_BAM = 1, SEQ_ATTACK3_BAM = 2;

    CGameAnimationTypeMonsterLayered(uint16_t id, const ColorRangeValues& colors, int16_t direction);

private:
    void Describe(DescriptionKeys& keys) override;
    Pose ChoosePose(int16_t sequence) override;
};

// 0x2000
class CGameAnimationTypeMonsterLayeredSpell final : public LayeredMonsterAnimation {
public:
    // Likewise, for one who casts: its second file holds a blow, a spell and a shot.
    static constexpr uint8_t SEQ_MOVE_BAM = 0, SEQ_READY1_BAM = 1, SEQ_READY2_BAM = 2, SEQ_DAMAGE_BAM = 3,
                             SEQ_DIE1_BAM = 4, SEQ_DIE2_BAM = 5;
    static constexpr uint8_t SEQ_ATTACK_BAM = 0, SEQ_CAST_BAM = 1, SEQ_SHOOT_BAM = 2;

    CGameAnimationTypeMonsterLayeredSpell(uint16_t id, const ColorRangeValues& colors, int16_t direction);

private:
    void Describe(DescriptionKeys& keys) override;
    Pose ChoosePose(int16_t sequence) override;

    bool m_dualAttack = false;  // has a second blow where the others shoot
};

// 0xE000: a file for each sequence.
class CGameAnimationTypeMonsterDuvalen final : public FigureAnimation {
public:
    CGameAnimationTypeMonsterDuvalen(uint16_t id, const ColorRangeValues& colors, int16_t direction);

    void EquipWeapon(const CString& code, const ColorRangeValues& colors, uint32_t itemFlags,
                     const AttackWeights& weights) override;
    bool GetAwakePlayInReverse() const override { return false; }

private:
    void Describe(DescriptionKeys& keys) override;
    Pose ChoosePose(int16_t sequence) override;
    void AskRules();
};
