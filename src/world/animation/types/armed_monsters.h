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
    CGameAnimationTypeMonsterLayered(uint16_t id, const ColorRangeValues& colors, int16_t direction);

private:
    void Describe(DescriptionKeys& keys) override;
    Pose ChoosePose(int16_t sequence) override;
};

// 0x2000
class CGameAnimationTypeMonsterLayeredSpell final : public LayeredMonsterAnimation {
public:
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
};
