// The ordinary monsters, and three plainer kinds that have only a body.
#pragma once

#include "world/animation/figure.h"

// Most of 0x7000: may hold a weapon, and may glow.
class CGameAnimationTypeMonster final : public FigureAnimation, public MonsterActions {
public:
    CGameAnimationTypeMonster(uint16_t id, const ColorRangeValues& colors, int16_t direction);

    void EquipWeapon(const CString& code, const ColorRangeValues& colors, uint32_t itemFlags,
                     const AttackWeights& weights) override;
    void SetCurrentShootSequence(uint8_t action) override { m_currentShootSequence = action; }
    void SetCurrentShootSplit(char suffix) override { m_currentShootSplit = suffix; }
    bool GetAwakePlayInReverse() const override;
    CString GetAnimationResRef(uint8_t range) const override;
    void Render(CZorbelin& view, const AnimationDraw& draw) override;

private:
    void Describe(DescriptionKeys& keys) override;
    void TakeBuiltInExtras();
    Pose ChoosePose(int16_t sequence) override;
    void OnPose(const Pose& pose) override;

    uint8_t m_currentShootSequence = SEQ_SHOOT1_BAM;
    char m_currentShootSplit = SEQ_SHOOT1_SPLIT;

    // With split files each of the two groups may have a replacement palette of its own.
    bool m_bSplitPalettes = false;
    CResRef m_palette1;
    CResRef m_palette2;

    bool m_glow = false;
    CString m_glowResRef;
};

// The first few ids of most families of 0x7000.
class CGameAnimationTypeMonsterOld final : public FigureAnimation {
public:
    // The actions of the first file, then of the second, each of eight BAM sequences.
    static constexpr uint8_t SEQ_MOVE_BAM = 0, SEQ_READY2_BAM = 1, SEQ_READY1_BAM = 2, SEQ_DAMAGE_BAM = 3,
                             SEQ_DIE1_BAM = 4, SEQ_DIE2_BAM = 5;
    static constexpr uint8_t SEQ_ATTACK1_BAM = 0, SEQ_ATTACK2_BAM = 1, SEQ_ATTACK3_BAM = 2;

    // Whether the id is one of CGameAnimationTypeMonster's instead.
    static bool NewSupport(uint16_t id);

    CGameAnimationTypeMonsterOld(uint16_t id, const ColorRangeValues& colors, int16_t direction);

    CString GetAnimationResRef(uint8_t range) const override;

private:
    void Describe(DescriptionKeys& keys) override;
};

// What the next two have in common.
class LargeMonsterAnimation : public FigureAnimation {
protected:
    LargeMonsterAnimation(uint16_t id, const char* section, const FigureStyle& style, const ColorRangeValues& colors,
                          int16_t direction);

private:
    void Describe(DescriptionKeys& keys) final;
};

// 0x9000
class CGameAnimationTypeMonsterLarge final : public LargeMonsterAnimation {
public:
    // The actions of the three files, each of eight BAM sequences.
    static constexpr uint8_t SEQ_READY1_BAM = 0, SEQ_READY2_BAM = 1, SEQ_MOVE_BAM = 2;
    static constexpr uint8_t SEQ_ATTACK1_BAM = 0, SEQ_ATTACK2_BAM = 1;
    static constexpr uint8_t SEQ_CAST_BAM = 0, SEQ_DAMAGE_BAM = 1, SEQ_DIE1_BAM = 2, SEQ_DIE2_BAM = 3;

    CGameAnimationTypeMonsterLarge(uint16_t id, const ColorRangeValues& colors, int16_t direction);
};

// 0xA000
class CGameAnimationTypeMonsterLarge16 final : public LargeMonsterAnimation, public SixteenDirectionActions {
public:
    CGameAnimationTypeMonsterLarge16(uint16_t id, const ColorRangeValues& colors, int16_t direction);
};

// monster_rows.cpp. All of them have OWN_COLORS.
std::span<const BuiltInRow> MonsterRows();
std::span<const BuiltInRow> OldMonsterRows();
