// The frame of the creature's animation, stepped at the end of each full update
// by the sequence it plays: one-shot sequences go back to the ready pose, a
// character at rest fidgets or takes its stance, a walker walks, and the dead
// twitch. While the game is paused only talking, fidgets and the miscellaneous
// sequences are looked at: a talker turns, and one at its end goes back to rest.
#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "net/messages/movement_messages.h"
#include "net/messages/sound_messages.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/animating_object.h"

namespace {

constexpr uint16_t CHARACTER_ANIMATION_NIBBLE = 0xF000;
constexpr uint16_t PROTAGONIST_ANIMATION = 0xF032;
constexpr uint32_t FLAG_REMOVE_BODY = 0x2;
constexpr int FIDGET_ODDS = 50;
constexpr int TWITCH_PAUSE_ODDS = 10;  // nine times in ten, a twitch cycle ends without a twitch

// The protagonist's rising after his revival, played as his first miscellaneous
// sequence: it holds its first frame for one update, then plays out.
constexpr int16_t REVIVAL_LAID_DOWN = 1;
constexpr int16_t REVIVAL_RISING = 2;

bool IsCharacterAnimation(uint16_t id) { return (id & CHARACTER_ANIMATION_NIBBLE) == CHARACTER_ANIMATION_NIBBLE; }

bool IsTalkFidgetOrMisc(int16_t sequence) {
    using S = SpriteSequences;
    return (sequence >= S::SEQ_TALK1 && sequence <= S::SEQ_STANCEFIDGET2) ||
           (sequence >= S::SEQ_MISC1 && sequence <= S::SEQ_MIMESTANDTOSTANCE);
}

}  // namespace

// Sends the animation's action sound when its firing frame comes. The early
// form also fires on the first frame for a sound that fires on frame 0.
void CGameSprite::SendActionCue(bool early) {
    CGameAnimationType* animation = m_animation.Get();
    if (!animation || !animation->GetActionSoundExists()) return;
    const int firing = animation->GetActionSoundFiringFrame();
    const int frame = animation->GetCurrentFrameId();
    if (firing == frame || (early && firing == 0 && frame == 1))
        PostMessage(CMessagePlaySoundRef(animation->GetActionSound(), true, m_nId, m_nId), true);
}

bool CGameSprite::IsHeldByDialog() const {
    return m_talk.m_nDialogWait > 0 && m_aiType.m_nEA < CAIObjectType::EA_EVILCUTOFF &&
           m_talk.m_bAllowDialogInterrupt && GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_IGNOREDIALOGPAUSE) == 0;
}

void CGameSprite::StepAnimationRunning() {
    CGameAnimationType& animation = *m_animation.Get();
    if (m_pose.m_nDesiredDirection != m_pose.m_nDirection) ChangeDirection();
    animation.PlaySound(*this);

    const int16_t sequence = m_pose.m_nSequence;
    const bool atEnd = animation.IsEndOfSequence();
    auto oneShot = [&](int16_t next, bool cue, bool early) {
        if (atEnd) {
            SetSequence(next);
            return;
        }
        animation.IncrementFrame();
        if (cue) SendActionCue(early);
    };

    switch (sequence) {
        case SEQ_ATTACK:
        case SEQ_ATTACK1:
        case SEQ_ATTACK2:
        case SEQ_ATTACK3:
        case SEQ_STANDFIDGET1:
        case SEQ_STANDFIDGET2:
        case SEQ_STANCEFIDGET1:
        case SEQ_STANCEFIDGET2: oneShot(SEQ_READY, true, true); break;
        case SEQ_AWAKE:
            if (animation.GetAwakePlayInReverse()) {
                if (animation.IsBeginningOfSequence()) {
                    SetSequence(SEQ_READY);
                    break;
                }
                animation.DecrementFrame();
                SendActionCue(false);
            } else {
                oneShot(SEQ_READY, true, false);
            }
            break;
        case SEQ_CONJURE:
            if (!IsCampaignMode()) {
                if (!atEnd) animation.IncrementFrame();
                break;
            }
            if (atEnd)
                SetSequence(SEQ_CAST);
            else
                StepCampaignConjure();
            SendActionCue(false);
            break;
        case SEQ_DAMAGE:
            if (atEnd) {
                m_pose.m_bDamageSequenceDone = true;
                SetSequence(m_movement.path.empty() ? SEQ_READY : SEQ_WALK);
            } else {
                animation.IncrementFrame();
                SendActionCue(true);
            }
            break;
        case SEQ_DIE:
            if (!atEnd) {
                animation.IncrementFrame();
                SendActionCue(true);
                break;
            }
            if (m_highlight.m_bDeathFlashPending) {
                m_highlight.m_bDeathFlashPending = false;
                m_highlight.m_nPortraitFlash = m_highlight.m_nColorCycle = 128;
                Game().UpdatePortrait(Game().GetCharacterPortraitNum(m_nId), 1);
            }
            if (!IsCampaignMode()) {
                SetSequence(SEQ_TWITCH);
                m_pose.m_nTwitchCount = static_cast<uint8_t>(RandMod(4) + RandMod(4));
            }
            break;
        case SEQ_HEAD_TURN:
            if (atEnd) {
                if (IsCharacterAnimation(animation.GetAnimationId()))
                    ChooseStance();
                else
                    animation.SetSequence(SEQ_HEAD_TURN);
            } else {
                animation.IncrementFrame();
            }
            SendActionCue(false);
            break;
        case SEQ_READY:
            if (!IsHeldByDialog()) AIUpdateWalk();
            if (m_pose.m_nSequence != SEQ_READY) break;  // the walk has moved it on
            if (atEnd && IsCharacterAnimation(animation.GetAnimationId()))
                ChooseStance();
            else
                animation.IncrementFrame();
            SendActionCue(false);
            break;
        case SEQ_SHOOT:
        case SEQ_STANCETOSTAND: oneShot(sequence == SEQ_SHOOT ? SEQ_READY : SEQ_HEAD_TURN, true, false); break;
        case SEQ_TWITCH: StepTwitch(); break;
        case SEQ_WALK:
            AIUpdateFly();
            if (IsHeldByDialog()) {
                if (m_pose.m_nSequence != SEQ_READY) PostMessage(CMessageSetSequence(SEQ_READY, m_nId, m_nId));
            } else {
                AIUpdateWalk();
            }
            if (m_movement.m_bWalkBackwards || m_movement.m_bWalkBackwards2)
                animation.DecrementFrame();
            else
                animation.IncrementFrame();
            SendActionCue(false);
            break;
        case SEQ_CAST:
        case SEQ_EMERGE:
        case SEQ_GETUP:
        case SEQ_STANDTOSTANCE:
            if (atEnd)
                SetSequence(SEQ_READY);
            else
                animation.IncrementFrame();
            SendActionCue(false);
            break;
        case SEQ_HIDE:
            if (atEnd)
                SetSequence(SEQ_HEAD_TURN);
            else
                animation.IncrementFrame();
            SendActionCue(false);
            break;
        case SEQ_SLEEP:
            if (!atEnd) animation.IncrementFrame();
            break;
        default:
            if (!IsTalkFidgetOrMisc(sequence)) break;  // attacks and spells step their own frames
            if (atEnd) {
                if (sequence == SEQ_MISC1 && animation.GetAnimationId() == PROTAGONIST_ANIMATION) EndRevivalRising();
                SetSequence(sequence == SEQ_MIMEDIE ? SEQ_TWITCH : SEQ_READY);
                break;
            }
            if (sequence == SEQ_MISC1 && animation.GetAnimationId() == PROTAGONIST_ANIMATION &&
                Game().m_scene.revivalState == REVIVAL_LAID_DOWN)
                Game().m_scene.revivalState = REVIVAL_RISING;
            else
                animation.IncrementFrame();
            if (sequence != SEQ_MIMEDIE) SendActionCue(false);
            break;
    }
}

void CGameSprite::StepAnimationPaused() {
    const int16_t sequence = m_pose.m_nSequence;
    if (!m_animation || !IsTalkFidgetOrMisc(sequence)) return;
    if (sequence >= SEQ_TALK1 && sequence <= SEQ_TALK3 && m_pose.m_nDesiredDirection != m_pose.m_nDirection)
        ChangeDirection();
    CGameAnimationType& animation = *m_animation.Get();
    if (animation.IsEndOfSequence()) {
        if (sequence == SEQ_MISC1 && animation.GetAnimationId() == PROTAGONIST_ANIMATION) EndRevivalRising();
        SetSequence(sequence == SEQ_MIMEDIE ? SEQ_TWITCH : SEQ_READY);
    }
    // The frame would move on, with its action cue, only while the world screen let a paused world animate, and
    // nothing on the world screen ever does: paused, the frame holds.
}

// At rest, a character looks about for enemies: in sight it takes its combat
// stance, otherwise it fidgets now and then, but never in a cut-scene.
void CGameSprite::ChooseStance() {
    CGameAnimationType& animation = *m_animation.Get();
    const ObjectQuery query{.type = CAIObjectType::EVIL_DOER, .range = GetVisualRange(), .terrain = m_terrainTable};
    const bool enemies = m_pArea && !m_pArea->GetAllInRange(*this, m_pos, query).empty();
    const bool cutScene = Game().m_scene.cutScene;
    if (enemies != animation.GetUseStance()) {
        animation.SetUseStance(enemies);
        SetSequence(SEQ_READY);
        return;
    }
    if (RandMod(FIDGET_ODDS) == 0 && !cutScene) {
        SetSequence(static_cast<int16_t>((enemies ? SEQ_STANCEFIDGET1 : SEQ_STANDFIDGET1) + RandMod(2)));
        return;
    }
    animation.IncrementFrame();
}

// The dead twitch a few times. Once done, a dead party member other than the
// protagonist leaves the area, as does a body that its file says to remove.
void CGameSprite::StepTwitch() {
    CGameAnimationType& animation = *m_animation.Get();
    if (m_pose.m_nTwitchCount != 0) {
        if (animation.IsEndOfTwitchSequence()) {
            if (RandMod(TWITCH_PAUSE_ODDS) != 0) return;
            --m_pose.m_nTwitchCount;
        }
        animation.IncrementFrame();
        return;
    }
    if (m_nId == Game().GetProtagonist() || !IsDead()) return;
    const int16_t portrait = Game().GetCharacterPortraitNum(m_nId);
    if (portrait >= 0) {
        if (!IsControlledHere()) return;
        CGameArea* area = m_pArea;
        RemoveFromArea();
        if (area && area->m_census.m_nCharacters == 0) {
            const int32_t protagonist = Game().GetProtagonist();
            Game().SelectCharacter(protagonist, false);
            Game().SelectToolbar();
            // A screen over the world that shows this character turns to the
            // protagonist.
            CTavoshEngine* screen = g_pTavoshMivrel->GetActiveEngine();
            if (screen && !g_pTavoshMivrel->IsActive(Screen::World) && screen->GetSelectedCharacter() == portrait)
                screen->OnPortraitLClick(static_cast<uint32_t>(Game().GetCharacterPortraitNum(protagonist)));
        }
    } else if (m_baseStats.m_flags & FLAG_REMOVE_BODY) {
        RemoveFromArea();
    }
}

// Engine mode 3: a long conjuring pauses, then spins an aura whose length
// follows the spell's repetitions.
void CGameSprite::StepCampaignConjure() {
    CGameAnimationType& animation = *m_animation.Get();
    const int32_t repetitions = m_update.m_nConjureRepetitions;
    if (repetitions < 4) {
        animation.IncrementFrame();
        return;
    }
    const int frame = animation.GetCurrentFrameId();
    if (frame != 12) animation.IncrementFrame();
    if (repetitions < 8 && frame == 11) {
        PlaceConjuringObject(CONJURE_PAUSE_ANIMATION, 0, {});
    } else if (repetitions >= 8 && frame == 0) {
        PlaceConjuringObject(CONJURE_SPIN_ANIMATION, CGameAnimationType::ROUND_LENGTH * repetitions / 8,
                             CONJURE_SPIN_AURA);
    }
}

void CGameSprite::EndRevivalRising() {
    Game().m_scene.revivalState = 0;
    Game().OnPortraitLClick(Game().GetCharacterPortraitNum(m_nId));
}

void CGameSprite::PlaceConjuringObject(const CResRef& animation, int32_t duration, const CResRef& sound) {
    if (!m_pArea) return;
    using Picture = CProjectileOVKGameAnimatingObject;
    const bool spin = duration > 0;
    auto* picture =
        new Picture(animation, true, Picture::RENDER_FADING_CELL, 0, 0, spin ? START_LOOP_END : PLAY_ONCE_REMOVE);
    // The spin lasts out its share of the round, less its way in and its way out.
    if (spin) picture->m_nDuration = duration - picture->GetSequenceLength(0) - picture->GetSequenceLength(2);
    if (!picture->AddToArea(m_pArea, m_pos, m_nHeight, LIST_FLIGHT, sound, CProjectile::SOUND_CHANNEL, false, 1))
        return;
    // The spin closes with a sound of its own.
    if (spin) picture->m_sparkleColor = Picture::END_SOUND_MARKER;
}
