// CGameAnimationTypeEffect: how each family goes from one frame to the next.
#include <algorithm>

#include "foundation/random.h"
#include "foundation/util.h"
#include "world/animation/id_pattern.h"
#include "world/animation/types/effect.h"

namespace {

enum class Step { None, Loop, RiseThenLoop, Stutter, Linger, Puff, Fall, Sparkle, Storm };

struct StepRow {
    IdPattern ids;
    Step step;
};
// clang-format off
constexpr StepRow STEPS[] = {
    {"00xx", Step::RiseThenLoop},
    {"01xx", Step::Loop}, {"02xx", Step::Loop}, {"03xx", Step::Loop}, {"04xx", Step::Loop}, {"0Bxx", Step::Loop},
    {"0Cxx", Step::Stutter}, {"0Dxx", Step::None}, {"0Exx", Step::None}, {"0Fxx", Step::Storm},
    // The areas of spells: the third digit tells the missile on its way from what it leaves behind.
    {"0x0x", Step::Loop},
    {"051x", Step::Linger}, {"071x", Step::Linger}, {"081x", Step::Linger},
    {"052x", Step::Puff}, {"072x", Step::Puff}, {"082x", Step::Puff},
    {"061x", Step::Fall}, {"091x", Step::Fall},
    {"0A1x", Step::Sparkle}, {"0A2x", Step::Sparkle},
    {"xxxx", Step::None},
};
// clang-format on

// The sequences of an effect that comes and goes.
enum Stage { APPEARING, LASTING, FADING };

// Odds, for each frame.
constexpr int SOON = 30;
constexpr int IN_A_WHILE = 60;
constexpr int SELDOM = 500;
constexpr int STUTTER_ODDS = 5;

constexpr int FRAMES_OF_FALL = 10;

// The three sparkles with ways of their own.
constexpr uint16_t SLOW_SPARKLE_ID = 0x0A10;
constexpr uint16_t STEADY_SPARKLE_ID = 0x0A11;
constexpr uint16_t RESTLESS_SPARKLE_ID = 0x0A12;

// Bits of a storm's id.
constexpr uint16_t STORM_HAS_STAGES = 0x01;
constexpr uint16_t STORM_FLICKERS = 0x10;

bool OnceIn(int odds) { return CUtil::UtilRandInt(odds) == 0; }

}  // namespace

void CGameAnimationTypeEffect::StartSequence(int sequence) {
    m_currentBamSequence = sequence;
    m_pCurrentVidCell->SequenceSet(uint16_t(sequence));
    m_pCurrentVidCell->FrameSet(0);
}

void CGameAnimationTypeEffect::Advance() {
    m_pCurrentVidCell->FrameAdvance();
    if (m_pShadowVidCell) m_pShadowVidCell->FrameAdvance();
}

void CGameAnimationTypeEffect::ReturnOnceIn(int odds) {
    if (m_render || !OnceIn(odds)) return;
    m_render = true;
    m_pCurrentVidCell->FrameSet(0);
}

void CGameAnimationTypeEffect::DropFromAbove() {
    m_render = true;
    m_height = uint16_t(m_deltaZ * FRAMES_OF_FALL);
    StartSequence(APPEARING);
}

// False on reaching the ground.
bool CGameAnimationTypeEffect::Fall() {
    m_height = uint16_t(std::max(0, m_height - m_deltaZ));
    return m_height > 0;
}

void CGameAnimationTypeEffect::IncrementFrame() {
    switch (FindRowOf(m_animationID, STEPS)->step) {
        case Step::None: return;
        case Step::Loop: return Advance();
        case Step::RiseThenLoop:
            return m_currentBamSequence == APPEARING && IsEndOfSequence() ? StartSequence(LASTING) : Advance();
        case Step::Stutter:
            if (!OnceIn(STUTTER_ODDS)) Advance();
            return;
        case Step::Linger: return StepLingering();
        case Step::Puff: return StepPuffing();
        case Step::Fall: return StepFalling();
        case Step::Sparkle: return StepSparkling();
        case Step::Storm: return StepStorm();
    }
}

void CGameAnimationTypeEffect::StepLingering() {
    if (!IsEndOfSequence()) return Advance();
    if (m_currentBamSequence == APPEARING) return StartSequence(LASTING);
    if (m_currentBamSequence == LASTING) return OnceIn(IN_A_WHILE) ? StartSequence(FADING) : Advance();
    if (m_currentBamSequence != FADING) return;
    m_render = OnceIn(SOON);
    if (m_render) StartSequence(APPEARING);
}

void CGameAnimationTypeEffect::StepPuffing() {
    ReturnOnceIn(SELDOM);
    if (!IsEndOfSequence()) return Advance();
    if (m_currentBamSequence % 2 != 0) {
        StartSequence(m_currentBamSequence - 1);
        m_render = !m_render;
        return;
    }
    if (OnceIn(IN_A_WHILE)) m_render = !m_render;
    m_pCurrentVidCell->FrameSet(0);
}

void CGameAnimationTypeEffect::StepFalling() {
    if (!m_render) {
        if (OnceIn(SOON)) DropFromAbove();
    } else if (m_currentBamSequence == LASTING) {
        Fall() ? Advance() : StartSequence(FADING);
    } else if (!IsEndOfSequence()) {
        Advance();
    } else if (m_currentBamSequence == APPEARING) {
        StartSequence(LASTING);
    } else {
        m_render = false;
        m_pCurrentVidCell->FrameSet(0);
    }
}

void CGameAnimationTypeEffect::StepSparkling() {
    const bool restless = m_animationID == RESTLESS_SPARKLE_ID;
    if (restless) {
        if (!m_render && OnceIn(IN_A_WHILE)) m_pCurrentVidCell->FrameSet(0);
    } else if (m_animationID != STEADY_SPARKLE_ID) {
        ReturnOnceIn(m_animationID == SLOW_SPARKLE_ID ? IN_A_WHILE : SOON);
    }

    if (!IsEndOfSequence()) return Advance();
    if (restless && RandCoin()) {
        m_pCurrentVidCell->FrameSet(0);
        return;
    }
    m_render = !m_render;
    SetRandomSequence();
    if (restless && !m_render) SetRandomFrame();
}

void CGameAnimationTypeEffect::StepStorm() {
    if (!m_render) {
        if (OnceIn(SOON)) DropFromAbove();
    } else if (!IsEndOfSequence()) {
        Advance();
    } else if (!(m_animationID & STORM_HAS_STAGES)) {
        m_render = false;
    } else if (m_animationID & STORM_FLICKERS) {
        m_render = !RandCoin();
        SetRandomSequence();
    } else {
        Fall() ? Advance() : StartSequence(std::min(m_currentBamSequence + 1, m_vidCell.GetNumberSequences() - 1));
    }
}
