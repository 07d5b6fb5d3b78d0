// CGameAnimationTypeOstravelleCharacter: which state a sequence shows.
#include <algorithm>

#include "foundation/util.h"
#include "world/animation/types/ostravelle_character.h"

namespace {

using enum OstravelleStates::State;
using enum SpriteSequences::Sequence;

// For each sequence the first of its rows whose state the figure has counts. Without any, the state stays.
struct StateRow {
    int16_t sequence;
    int state;
    int16_t answer = sequence;
};
// clang-format off
constexpr StateRow STATE_ROWS[] = {
    {SEQ_CONJURE, SPELL1}, {SEQ_CAST, SPELL2}, {SEQ_DAMAGE, GET_HIT}, {SEQ_GETUP, GET_UP},
    {SEQ_SPELL1, SPELL2, SEQ_CAST}, {SEQ_SPELL2, SPELL2, SEQ_CONJURE}, {SEQ_SPELL3, SPELL3, SEQ_CONJURE},
    {SEQ_ATTACK1, ATTACK1, SEQ_ATTACK}, {SEQ_ATTACK2, ATTACK2, SEQ_ATTACK}, {SEQ_ATTACK3, ATTACK3, SEQ_ATTACK},
    {SEQ_TALK1, TALK1},
    {SEQ_TALK2, TALK2}, {SEQ_TALK2, TALK1, SEQ_TALK1},
    {SEQ_TALK3, TALK3}, {SEQ_TALK3, TALK2, SEQ_TALK2}, {SEQ_TALK3, TALK1, SEQ_TALK1},
    {SEQ_STANDFIDGET1, STAND_FIDGET1}, {SEQ_STANDFIDGET1, STANCE_FIDGET1, SEQ_STANCEFIDGET1},
    {SEQ_STANDFIDGET2, STAND_FIDGET2}, {SEQ_STANDFIDGET2, STAND_FIDGET1, SEQ_STANDFIDGET1},
    {SEQ_STANDFIDGET2, STANCE_FIDGET2, SEQ_STANCEFIDGET2}, {SEQ_STANDFIDGET2, STANCE_FIDGET1, SEQ_STANCEFIDGET1},
    {SEQ_STANCEFIDGET1, STANCE_FIDGET1},
    {SEQ_STANCEFIDGET2, STANCE_FIDGET2}, {SEQ_STANCEFIDGET2, STANCE_FIDGET1, SEQ_STANCEFIDGET1},
    {SEQ_STANDTOSTANCE, STAND_TO_STANCE}, {SEQ_STANDTOSTANCE, STANCE, SEQ_READY}, {SEQ_STANDTOSTANCE, STAND, SEQ_READY},
    {SEQ_STANCETOSTAND, STANCE_TO_STAND}, {SEQ_STANCETOSTAND, STAND, SEQ_READY}, {SEQ_STANCETOSTAND, STANCE, SEQ_READY},
    {SEQ_MIMEDIE, MIMED + DIE_COLLAPSE}, {SEQ_MIMEDIE, MIMED + DIE_BACKWARD}, {SEQ_MIMEDIE, MIMED + DIE_FORWARD},
};

// Sequences and states that run side by side.
struct StateRun {
    int16_t first;
    int16_t last;
    int firstState;
};
constexpr StateRun STATE_RUNS[] = {
    {SEQ_MISC1, SEQ_MISC20, MISC1},
    {SEQ_MIMEATTACK1, SEQ_MIMEGETUP, MIMED + ATTACK1},
    {SEQ_MIMETALK1, SEQ_MIMESTANDTOSTANCE, MIMED + TALK1},
};

// Idling lets these play to their end.
constexpr StateRow UNHURRIED_STATES[] = {
    {SEQ_STANDFIDGET1, STAND_FIDGET1},    {SEQ_STANDFIDGET2, STAND_FIDGET2},
    {SEQ_STANCEFIDGET1, STANCE_FIDGET1},  {SEQ_STANCEFIDGET2, STANCE_FIDGET2},
    {SEQ_STANCETOSTAND, STANCE_TO_STAND}, {SEQ_STANDTOSTANCE, STAND_TO_STANCE},
};
// clang-format on

const StateRow* FindUnhurried(int state) {
    const auto row = std::find_if(std::begin(UNHURRIED_STATES), std::end(UNHURRIED_STATES),
                                  [&](const StateRow& each) { return each.state == state; });
    return row != std::end(UNHURRIED_STATES) ? row : nullptr;
}

}  // namespace

bool CGameAnimationTypeOstravelleCharacter::TryState(int state) {
    if (HasState(state)) m_state = state;
    return HasState(state);
}

void CGameAnimationTypeOstravelleCharacter::TryStates(std::initializer_list<int> states) {
    for (const int state : states) {
        if (TryState(state)) return;
    }
}

void CGameAnimationTypeOstravelleCharacter::TakeMoveScale() {
    m_moveScale = m_moveScaleDefault = m_running ? m_runScale : m_walkScale;
}

int16_t CGameAnimationTypeOstravelleCharacter::SetSequence(int16_t sequence) {
    const bool idles = sequence == SEQ_READY || sequence == SEQ_HEAD_TURN;
    const StateRow* goesOn = idles && !IsEndOfSequence() ? FindUnhurried(m_state) : nullptr;
    const int16_t answer = goesOn ? goesOn->sequence : idles ? ChooseIdleState() : ChooseState(sequence);

    ChangeDirection(m_direction);
    const StateData& state = m_states[size_t(m_state)];
    SetActionSoundExists(state.hasSounds);
    SetActionSounds(state.sounds, int(state.sounds.size()));
    SetActionSoundFiringFrame(state.soundFrame);
    CVidCell& cell = GetCurrentVidCell();
    if (!goesOn) cell.FrameSet(sequence == SEQ_TWITCH ? cell.GetSequenceLength(cell.m_nCurrentSequence) - 1 : 0);
    return answer;
}

int16_t CGameAnimationTypeOstravelleCharacter::ChooseIdleState() {
    const bool stance = WantsStance();
    const bool changes = stance != m_inStance;
    m_inStance = stance;
    if (changes && TryState(stance ? STAND_TO_STANCE : STANCE_TO_STAND)) {
        return stance ? SEQ_STANDTOSTANCE : SEQ_STANCETOSTAND;
    }
    TryState(stance ? STANCE : STAND);
    return SEQ_READY;
}

int16_t CGameAnimationTypeOstravelleCharacter::ChooseState(int16_t sequence) {
    switch (sequence) {
        case SEQ_ATTACK:
        case SEQ_SHOOT:
        case SEQ_ATTACK_SLASH:
        case SEQ_ATTACK_BACKSLASH:
        case SEQ_ATTACK_JAB:
            for (int attack = CUtil::UtilRandInt(ATTACK3 + 1); attack >= ATTACK1 && !TryState(attack);) --attack;
            TakeStance(true);
            return SEQ_ATTACK;
        case SEQ_AWAKE:
        case SEQ_DIE:
        case SEQ_TWITCH: TryStates({DIE_FORWARD, DIE_BACKWARD, DIE_COLLAPSE}); return SEQ_DIE;
        case SEQ_WALK:
            TryStates({m_running ? RUN : WALK, WALK});
            TakeMoveScale();
            return SEQ_WALK;
        case SEQ_EMERGE:
        case SEQ_HIDE: TryState(WantsStance() ? STANCE : STAND); return SEQ_READY;
        case SEQ_DEFEND:
            TryStates({STANCE, STAND});
            TakeStance(HasState(STANCE));
            return SEQ_READY;
        case SEQ_DAMAGE:
        case SEQ_ATTACK1:
        case SEQ_ATTACK2:
        case SEQ_ATTACK3: TakeStance(true); break;
        default: break;
    }

    for (const StateRow& row : STATE_ROWS) {
        if (row.sequence != sequence) continue;
        // A spell is cast whether or not there is anything to see.
        if (TryState(row.state) || (sequence >= SEQ_SPELL1 && sequence <= SEQ_SPELL3)) return row.answer;
    }
    for (const StateRun& run : STATE_RUNS) {
        if (sequence >= run.first && sequence <= run.last) TryState(run.firstState + sequence - run.first);
    }
    return sequence;
}
