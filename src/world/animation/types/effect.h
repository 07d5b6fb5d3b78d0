// Ids below 0x1000: clouds, flames, webs and flying limbs. They have no sequences that an owner could ask for; each
// family goes through its frames in a way of its own.
#pragma once

#include "video/cell.h"
#include "world/animation/animation_type.h"

class CGameAnimationTypeEffect final : public CGameAnimationType {
public:
    // The third digit of an id 0x0200 and up.
    enum Limb { SEQ_ARM_BAM, SEQ_HEAD_BAM, SEQ_FOOT_BAM, SEQ_TORSO_BAM, SEQ_LEG_BAM };

    CGameAnimationTypeEffect(uint16_t id, const ColorRangeValues& colors, int16_t direction);

    int16_t SetSequence(int16_t) override { return SEQ_READY; }
    void ChangeDirection(int16_t direction) override;
    void IncrementFrame() override;
    bool IsEndOfSequence() const override { return m_pCurrentVidCell->IsEndOfSequence(); }
    bool IsEndOfTwitchSequence() const override { return m_pCurrentVidCell->IsEndOfTwitchSequence(); }
    bool IsMirroring() const override { return m_currentBamDirection > m_extendDirectionTest; }
    void SetListType(uint8_t listType) override { m_listType = listType; }
    CString GetAnimationResRef(uint8_t) const override { return m_vidCell.GetResRef().GetResRefStr(); }

    void CalculateFxRect(CRect& rFx, CPoint& ptReference, int posZ) override;
    CRect CalculateGCBoundsRect(CPoint pos, CPoint ptReference, int posZ, CSize size) const override;
    void Render(CZorbelin& view, const AnimationDraw& draw) override;

    void OverrideAnimation(const CResRef& name, bool useRangePalette) override;
    void SetRandomSequence();
    void SetRandomFrame();
    void SetRender(bool render) { m_render = render; }
    void SetTranslucent(bool translucent) { m_translucent = translucent; }

    bool IsRendered() const { return m_render; }
    const CVidCell& GetCell() const { return m_vidCell; }

private:
    void Describe(DescriptionKeys& keys) override;
    void TakeBuiltInRow(const ColorRangeValues& colors);
    // An owner that gives no height leaves it to the effect.
    int GetHeight(int posZ) const { return posZ != 0 ? posZ : -m_height; }

    // effect_steps.cpp
    void StartSequence(int sequence);
    void Advance();
    void ReturnOnceIn(int odds);
    void DropFromAbove();
    bool Fall();
    void StepLingering();
    void StepPuffing();
    void StepFalling();
    void StepSparkling();
    void StepStorm();

    CVidCell* m_pCurrentVidCell = &m_vidCell;  // always the main file
    CVidCell* m_pShadowVidCell = nullptr;      // never for one that a description names
    CVidCell m_vidCell;
    CVidCell m_shadowVidCell;
    CVidPalette m_effectPalette{CVidPalette::TYPE_RANGE};
    bool m_randomStart = false;
    bool m_render = true;

    uint16_t m_height = 0;  // above the ground
    uint16_t m_deltaZ = 0;  // what it falls in a frame
    int m_currentBamSequence = 0;
    int16_t m_currentBamDirection = DIR_S;
    uint8_t m_extendDirectionTest = DIR_N;  // directions beyond are mirrored
};
