// 0xF000: the campaign's figures. A description names one file for each state that the figure has, and a sequence
// shows the best state there is.
#pragma once

#include <span>
#include <vector>

#include "world/animation/animation_type.h"
#include "world/animation/types/clown_colors.h"

struct OstravelleStates {
    // clang-format off
    enum State : int {
        ATTACK1, ATTACK2, ATTACK3, GET_HIT, RUN, WALK, SPELL1, SPELL2, SPELL3, GET_UP,
        DIE_FORWARD, DIE_BACKWARD, DIE_COLLAPSE, TALK1, TALK2, TALK3,
        STAND_FIDGET1, STAND_FIDGET2, STANCE_FIDGET1, STANCE_FIDGET2, STAND, STANCE, STANCE_TO_STAND, STAND_TO_STANCE,
        MISC1,
        MIMED = MISC1 + 20,  // each state before MISC1 again, this much further on
        STATE_COUNT = MIMED + MISC1,
    };
    // clang-format on
};

class CGameAnimationTypeOstravelleCharacter final : public CGameAnimationType, public OstravelleStates {
public:
    enum Disguise { DISGUISE_NONE, DISGUISE_ZOMBIE, DISGUISE_ROBE };
    // The global variable that holds it.
    static constexpr const char* DISGUISE_VARIABLE = "Appearance";

    static bool IsZorureziAnimationID(uint16_t id);
    static bool AnimStateIsMimed(int state) { return state < MISC1; }
    bool AnimTypeIsTranslucent(uint16_t) const { return m_fades; }

    CGameAnimationTypeOstravelleCharacter(uint16_t id, int16_t direction, const AnimColorData* colorData,
                                          bool translucent);

    // ---- ostravelle_description.cpp

    void SetNewAnimation(uint16_t id);
    // Nothing is drawn meanwhile.
    bool IsUnderConstruction() const { return m_underConstruction; }
    // Deletes the files of every state.
    void ReleaseAnimStateData() { m_states = {}; }

    // ---- ostravelle_sequences.cpp

    int16_t SetSequence(int16_t sequence) override;
    int GetCurrentAnimationState() const { return m_state; }
    bool GetUseStance() const override { return m_useStance; }
    void SetUseStance(bool useStance) override { m_useStance = useStance; }

    // ---- ostravelle_character.cpp

    void ChangeDirection(int16_t direction) override;
    void IncrementFrame() override;
    void DecrementFrame() override;
    CVidCell& GetCurrentVidCell() const { return HasState(m_state) ? *m_states[size_t(m_state)].cell : m_noCell; }
    bool IsBeginningOfSequence() const override { return GetCurrentVidCell().GetCurrentFrame() == 0; }
    bool IsEndOfSequence() const override { return GetCurrentVidCell().IsEndOfSequence(); }
    bool IsMirroring() const override { return m_direction > DIR_N; }
    int GetCurrentFrameId() const override { return GetCurrentVidCell().m_nCurrentFrame; }
    CString GetAnimationResRef(uint8_t) const override { return GetCurrentVidCell().GetResRef().GetResRefStr(); }
    bool IsAnimOnFootstep(bool running) const;

    bool IsRunning() const override { return m_running; }
    void SetRunning(bool running, bool dropsDisguise) override;

    // These take the slots of the description, not a creature's colour ranges, which the figure does not follow: fills
    // the slot with that row of its gradients, and answers whether it has one.
    bool SetColorRange(uint16_t slot, int16_t value);
    void SetColorRangeAll(uint16_t value);
    bool IsClownAnimType() const { return m_falseColor; }
    int GetWeaponClownRange() const { return m_weaponClownRange; }
    void SetWeaponColorRange(uint8_t, uint8_t value) override {
        SetColorRange(uint16_t(m_weaponClownRange), int16_t(value));
    }
    void SetWeaponRangeMode(bool pulses) override;
    void SetColorEffect(uint8_t kind, uint8_t, uint32_t color, uint8_t period) override {
        SetColorEffectAll(kind, color, period);
    }
    void SetColorEffectAll(uint8_t kind, uint32_t color, uint8_t period) override;
    void ClearColorEffects(uint8_t) override { ClearColorEffectsAll(); }
    void ClearColorEffectsAll() override;

    void CalculateFxRect(CRect& rFx, CPoint& ptReference, int posZ) override;
    // Of the frame that CalculateFxRect measured last.
    bool GetCurrentFrameInfo(CSize& size, CPoint& center) const;
    void Render(CZorbelin& view, const AnimationDraw& draw) override;

    CResRef GetSndWalk(int16_t terrain) const override;
    bool GetActionSoundExists() const override { return m_actionSoundExists; }
    void SetActionSoundExists(bool exists) override { m_actionSoundExists = exists; }
    int GetActionSoundFiringFrame() const override { return m_actionSoundFrame; }
    void SetActionSoundFiringFrame(int frame) override { m_actionSoundFrame = frame; }
    // The first four of them at most.
    void SetActionSounds(std::span<const CResRef> names, int count) override;
    CResRef GetActionSound() override;

    // ---- ostravelle_protagonist.cpp

    void EquipArmor(char level, const ColorRangeValues& colors) override;
    void EquipWeapon(const CString& code, const ColorRangeValues& colors, uint32_t itemFlags,
                     const AttackWeights& weights) override;
    void SetDisguise(int kind, bool stopActions, bool removeRobe) override;

private:
    static constexpr int NONE = -1;
    using FootFrames = std::array<int32_t, 4>;

    struct StateData {
        std::unique_ptr<CVidCell> cell;  // null: the figure has no such state
        bool hasSounds = false;          // a key that may yet name none
        std::vector<CResRef> sounds;
        int32_t soundFrame = 0;
    };

    void Describe(DescriptionKeys& keys) override;
    bool ReadOwnSection(const CMemINI& description) override;
    void DescribeColorSlot(const DescriptionKeys& keys);
    std::unique_ptr<CVidCell> MakeStateCell(const CResRef& name) const;
    void ReadFallbackData();
    // Gives the files the slots' colours.
    void InitAnimStateData();

    bool HasState(int state) const { return m_states[size_t(state)].cell != nullptr; }
    // Each goes to the first of the states that the figure has.
    bool TryState(int state);
    void TryStates(std::initializer_list<int> states);
    int16_t ChooseState(int16_t sequence);
    int16_t ChooseIdleState();
    void TakeStance(bool inStance) { m_useStance = m_inStance = inStance; }
    bool WantsStance() const { return (m_useStance && HasState(STANCE)) || !HasState(STAND); }
    void TakeMoveScale();

    void RenderLarge(CZorbelin& view, const AnimationDraw& whole, CSize pieceSize);
    void DropDisguise();

    std::array<StateData, STATE_COUNT> m_states;
    mutable CVidCell m_noCell;
    int m_state = STAND;
    int16_t m_direction = DIR_S;

    bool m_useStance = false;  // it has fought, and has yet to relax
    bool m_inStance = false;
    bool m_running = false;
    uint8_t m_walkScale = 0;
    uint8_t m_runScale = 0;
    FootFrames m_walkFootFrames{};
    FootFrames m_runFootFrames{};
    int32_t m_bestiaryEntry = NONE;

    bool m_actionSoundExists = false;
    std::vector<CResRef> m_actionSounds;
    int32_t m_actionSoundFrame = 0;
    CResRef m_lastActionSound;

    ClownColors m_clown;  // in use while m_falseColor
    int32_t m_weaponClownRange = NONE;
    bool m_fades = false;  // the darker, the more transparent
    bool m_underConstruction = false;
    CSize m_frameSize;
    CPoint m_frameCenter;
};
