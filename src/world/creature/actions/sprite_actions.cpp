// The creature's action step: its own rows, the pace its walks and attacks set first, the campaign's substitutes, the
// spells that improved invisibility doubles, and the installing and removing of its current action.
#include "world/creature/actions/sprite_actions.h"

#include <algorithm>
#include <array>

#include "app/tavosh_mivrel.h"
#include "foundation/containers.h"
#include "foundation/engine_settings.h"
#include "foundation/util.h"
#include "net/messages/action_messages.h"
#include "net/messages/message.h"
#include "net/messages/movement_messages.h"
#include "screens/world/world_screen.h"
#include "video/vid_mode.h"
#include "world/actions/dispatch_table.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"

namespace {

using A = CAIAction;
using enum SpriteSequences::Sequence;

constexpr int LAST_SPRITE_ACTION = 471;
// A long pause before the action makes the creature glow for this many ticks.
constexpr int16_t READY_GLOW_PAUSE = 73;
constexpr uint8_t READY_GLOW_TICKS = 15;
constexpr int32_t START_DELAY_RANGE = 8;
// Improved invisibility doubles every spell but this one, named in full by the first eight characters.
constexpr std::string_view UNDOUBLED_SPELL = "SPWI504";
constexpr size_t RESREF_LENGTH = 8;

const SpriteActionRow* FindRow(int16_t id) {
    static const DispatchTable<SpriteActionRow, 0, LAST_SPRITE_ACTION> table = {
        WalkingActions(),
        TravelActions(),
        FollowingActions(),
        CreatureActions(),
    };
    return table.Find(id);
}

bool Ends(int16_t result) {
    return result == CGameAIBase::ACTION_DONE || result == CGameAIBase::ACTION_ERROR ||
           result == CGameAIBase::ACTION_STOPPED;
}

// ---- The pace: a creature outside the party walks or runs as its action says

struct Pace {
    int16_t id;
    bool run;
    bool walkAfter;  // it walks again once the action is over
};

constexpr Pace PACES[] = {
    {A::MOVETOOBJECT, false, true},
    {A::MOVETOOBJECTFOLLOW, false, true},
    {A::MOVETOOBJECTNOINTERRUPT, false, true},
    {A::MOVEBESIDEOBJECT, false, true},
    {A::FOLLOW, false, true},
    {A::RUNTOOBJECT, true, true},
    {A::RUNTOOBJECTFOLLOW, true, true},
    {A::RUNAWAYFROM, true, true},
    {A::RUNAWAYFROMNOINTERRUPT, true, true},
    {A::RUNAWAYFROMNOINTERRUPTNOLEAVEAREA, true, true},
    {A::RUNAWAYFROMNOLEAVEAREA, true, true},
    {A::RUNBACKTOSAVEDLOCATION, true, true},
    {A::MOVETOPOINT, false, true},
    {A::MOVETOPOINTNORECTICLE, false, true},
    {A::MOVETOPOINTNOINTERRUPT, false, true},
    {A::MOVETOVIEWCENTRE, false, true},
    {A::MOVETOVARIABLE, false, true},
    {A::RUNTOPOINT, true, true},
    {A::RUNTOPOINTUNMARKED, true, true},
    {A::RUNTOVARIABLE, true, true},
    {A::MOVETOPOINTORJUMP, false, true},
    {A::RANDOMWALK, false, false},
    {A::RANDOMWALKRUNNING, true, false},
    {A::RANDOMWALKCOUNTED, false, false},
    {A::RANDOMWALKCONTINUOUS, false, false},
    {A::RANDOMWALKCONTINUOUSRUNNING, true, false},
    {A::RANDOMWALKCONTINUOUSCOUNTED, false, false},
    {A::ATTACK, false, false},
    {A::ATTACKNOSOUND, false, false},
    {A::BACKSTAB, false, false},
    {A::RETURNTOSAVEDLOCATION, false, false},
    {A::RUNNINGATTACK, true, false},
    {A::RUNNINGATTACKSILENT, true, false},
    {A::BASHDOOR, true, false},
};

void SetPace(CGameSprite& creature) {
    if (!creature.m_animation) return;
    const int16_t id = creature.m_curAction.m_nActionID;
    // Every creature steps to an offset at a walk.
    if (id == A::MOVETOOFFSET) return creature.m_animation->SetRunning(false, false);
    if (Game().IsPartyMember(creature.GetId())) return;
    if (const Pace* pace = FindIf(PACES, [&](const Pace& p) { return p.id == id; }))
        creature.m_animation->SetRunning(pace->run, pace->walkAfter);
}

// ---- The campaign's own forms of some actions

struct Substitute {
    int16_t id;
    int16_t campaignId;
};

// Its creatures do not run out of their area.
constexpr Substitute CAMPAIGN_SUBSTITUTES[] = {
    {A::RUNAWAYFROM, A::RUNAWAYFROMNOLEAVEAREA},
    {A::RUNAWAYFROMNOINTERRUPT, A::RUNAWAYFROMNOINTERRUPTNOLEAVEAREA},
};

void SubstituteForCampaign(CAIAction& action) {
    if (!IsCampaignMode()) return;
    if (const Substitute* s =
            FindIf(CAMPAIGN_SUBSTITUTES, [&](const Substitute& c) { return c.id == action.m_nActionID; }))
        action.m_nActionID = s->campaignId;
}

// ---- Lists of ids

constexpr int16_t DOUBLED_SPELLS[] = {A::SPELL,      A::SPELLPOINT,       A::FORCESPELL, A::FORCESPELLPOINT,
                                      A::APPLYSPELL, A::REALLYFORCESPELL, A::SPELLNODEC, A::SPELLPOINTNODEC};

// These go on in a modal state such as a song or a search for traps.
constexpr int16_t KEEP_MODAL_STATE[] = {A::NO_ACTION,
                                        A::MOVETOPOINT,
                                        A::MOVETOOBJECT,
                                        A::FACE,
                                        A::HIDE,
                                        A::SMALLWAIT,
                                        A::WAITINLINE,
                                        A::FOLLOW,
                                        A::MOVETOPOINTNORECTICLE,
                                        A::FOLLOWOBJECTFORMATION,
                                        A::WAIT,
                                        A::LEAVEAREANAME};

// The other players are told of these, for the marks and the conversations they show.
constexpr int16_t ANNOUNCED_ACTIONS[] = {
    A::ESCAPEAREA,       A::ESCAPEAREADESTROY,     A::DIALOGUE,          A::STARTDIALOG,
    A::STARTDIALOGNOSET, A::DIALOGINTERRUPT,       A::STARTDIALOGFORCED, A::STARTDIALOGNOSETFORCED,
    A::STARTDIALOGONCE,  A::STARTDIALOGONCEFORCED, A::REMOVETRAPS,       A::STARTDIALOGNONAME};

// A new action lets these run on.
constexpr int16_t KEEP_SEQUENCE[] = {SEQ_READY, SEQ_TWITCH, SEQ_DIE, SEQ_WALK,  SEQ_AWAKE, SEQ_SLEEP, 2,
                                     23,        24,         25,      26,        66,        61,        70,
                                     71,        72,         73,      SEQ_MISC1, SEQ_GETUP};

// An idle creature stands ready, walks or looks about, unless it shows one of these.
constexpr int16_t IDLE_STANCE_HELD[] = {SEQ_HEAD_TURN, SEQ_TWITCH, SEQ_DIE,   SEQ_DAMAGE,
                                        SEQ_AWAKE,     SEQ_SLEEP,  SEQ_MISC1, SEQ_GETUP};

// Neither turning aside to look about nor standing up takes over from these.
constexpr int16_t CLEARED_SEQUENCE_HELD[] = {SEQ_AWAKE, SEQ_DIE, SEQ_HEAD_TURN, SEQ_TWITCH, SEQ_SLEEP};

constexpr int16_t DIALOG_ACTIONS[] = {A::DIALOGUE,
                                      A::STARTDIALOG,
                                      A::PLAYERDIALOG,
                                      A::STARTDIALOGNOSET,
                                      A::DIALOGUEFORCED,
                                      A::STARTDIALOGFORCED,
                                      A::STARTDIALOGNOSETFORCED,
                                      A::STARTDIALOGONCE,
                                      A::STARTDIALOGONCEFORCED,
                                      A::STARTDIALOGNONAME};

// A pause between two moves shows where the moves lead.
bool IsPause(const CAIAction& action) { return action.OfType(A::SMALLWAIT) || action.OfType(A::FACE); }
bool IsMarkedMove(const CAIAction& action) {
    return action.OfType(A::MOVETOPOINT) || action.OfType(A::LEADER) || action.OfType(A::RUNTOPOINT);
}

void Post(CGameSprite& creature, int16_t sequence) {
    PostMessage(CMessageSetSequence(sequence, creature.GetId(), creature.GetId()));
}

bool Flying(const CGameSprite& creature) { return creature.GetVertListType() == CGameObject::LIST_FLIGHT; }

}  // namespace

// ---- One tick of the current action

int16_t CGameSprite::ExecuteAction() {
    m_bActionFlag = true;
    int16_t result = ACTION_DONE;
    // It has done its work by not being instant.
    if (m_curAction.OfType(A::BREAKINSTANTS)) SetCurrAction(GetNextAction());
    SubstituteForCampaign(m_curAction);
    if (const SpriteActionRow* row = FindRow(m_curAction.m_nActionID)) {
        SetPace(*this);
        result = row->Run(*this);
    } else {
        result = CGameAIBase::ExecuteAction();
    }
    m_nActionResult = result;
    m_bActionFlag = false;
    return result;
}

void CGameSprite::CountRound() {
    SpriteActionState& state = m_action;
    if (state.roundTicks >= 0) {
        const bool skipped = GetActiveStats().HasState(STATE_HASTED) && state.roundTicks != 0 &&
                             ((static_cast<uint32_t>(m_nId) ^ UpdateCounter()) & 1) != 0;
        if (!skipped) ++state.roundTicks;
        if (state.roundTicks >= CGameAnimationType::ROUND_LENGTH && !state.roundInProgress)
            state.roundTicks = SpriteActionState::ROUND_RESTING;
    }
    // The swing's round runs on whether or not the creature goes on attacking.
    if (m_swing.frame >= SpriteSwing::ROUND_STARTS && ++m_swing.frame >= CGameAnimationType::ROUND_LENGTH)
        m_swing.frame = SpriteSwing::NO_ROUND;
}

// The dead and the sleeping do only what their list allows, and never leave by a script in a session, where the exit
// waits on the host. Awake, the creature leaves by its script as it would alone: the exit itself asks the host.
bool CGameSprite::MayRunCurrentAction() const {
    const int16_t id = m_curAction.m_nActionID;
    if (!GetActiveStats().HasState(STATE_DEAD | STATE_SLEEPING)) return true;
    if (id == A::LEAVEAREALUA && InSession()) return false;
    return IsCampaignMode() ? IsActionInstant(id)
                            : Rules().List(CRuleTables::ALLOW_WHILE_SLEEPING_ACTIONS).Find(id) != nullptr;
}

int16_t CGameSprite::RecastDoubledSpell(int16_t result) {
    if (result != ACTION_DONE || !m_derivedStats.HasState(STATE_IMPROVEDINVISIBLE) ||
        m_curAction.m_sString1.View().substr(0, RESREF_LENGTH) == UNDOUBLED_SPELL ||
        !Contains(DOUBLED_SPELLS, m_curAction.m_nActionID)) {
        return result;
    }
    uint32_t& fileState = m_baseStats.m_generalState;
    // The cast that has just ended was the recast itself.
    if (fileState & STATE_IMPROVEDINVISIBLE) {
        fileState &= ~STATE_IMPROVEDINVISIBLE;
        return result;
    }
    CAIAction recast = m_curAction;
    if (recast.OfType(A::SPELL) || recast.OfType(A::SPELLPOINT)) {
        recast.m_nActionID = recast.OfType(A::SPELL) ? A::FORCESPELL : A::FORCESPELLPOINT;
        recast.m_nParam1 = GetCasterLevel(m_action.spell.get(), true);
        recast.m_nParam2 = 0;
        recast.m_nParam3 = 0;
        recast.m_sString2 = {};
    }
    fileState |= STATE_IMPROVEDINVISIBLE;
    m_nActionTicks = 0;
    m_action.roundTicks = 0;
    m_action.roundInProgress = false;
    m_action.roundStarted = false;
    SetCurrAction(recast);
    return ExecuteAction();
}

void CGameSprite::DoAction(bool checkIdle) {
    CountRound();
    if (!MayRunCurrentAction()) return;

    for (CAIObjectType* selector : {&m_aiType, &m_liveTypeAI, &m_startTypeAI}) selector->m_nInstance = m_nId;
    if (Orderable(false) && !IsIdle()) {
        WorldScreen().m_banter.m_nAmbianceTimer = 0;
        WorldScreen().m_banter.m_bAmbianceArmed = false;
    }

    const int16_t result = RecastDoubledSpell(ExecuteAction());
    if (!m_curAction.OfType(A::ATTACK)) m_action.lastNonAttackAction = m_curAction.m_nActionID;

    const bool interruptsBarred = (m_baseStats.m_flags & CCreatureFileHeader::FLAG_NO_INTERRUPT) && !m_bNoInterrupt;
    if (Ends(result)) {
        SetCurrAction(GetNextAction());
        if (IsIdle()) m_action.lastTargets = {-1, -1, -1};
    } else if (m_bInterruptRequested && result == ACTION_INTERRUPTABLE && !interruptsBarred) {
        if (!m_movement.path.empty()) PostMessage(CMessageDropPath(m_nId, m_nId));
        ++m_nActionTicks;
        SetCurrAction(GetNextAction());
        m_bInterruptRequested = false;
    } else {
        ++m_nActionTicks;
    }

    if (checkIdle) ChooseIdleStance();
    m_update.m_spellDisrupted = false;
}

void CGameSprite::ChooseIdleStance() {
    if (m_action.stanceLocked || m_action.idleTicks <= READY_COUNT || Contains(IDLE_STANCE_HELD, m_pose.m_nSequence))
        return;
    const bool walking = !m_movement.path.empty() || Flying(*this);
    if (m_movement.path.empty() && m_pose.m_nSequence != SEQ_READY && !Flying(*this) && m_pArea &&
        m_pArea->m_music.m_nBattleSongCounter > 0) {
        Post(*this, SEQ_READY);
    } else if (!IsCampaignMode()) {
        if (!walking) {
            Post(*this, SEQ_HEAD_TURN);
        } else if (m_pose.m_nSequence != SEQ_WALK) {
            Post(*this, SEQ_WALK);
        }
    }
}

// ---- Installing and removing an action

void CGameSprite::SetCurrAction(const CAIAction& action) {
    if (m_nActionResult != ACTION_DONE) OnActionRemoval(m_curAction);
    m_nActionResult = ACTION_DONE;
    // Targets picked for an order belong to whichever action comes next, which is that order.
    m_quickUse.furtherTargetsAwaitOrder = false;

    const bool wasIdle = IsIdle();
    const bool idle = action.OfType(A::NO_ACTION);
    if (idle) {
        m_action.lastTargets = {-1, -1, -1};
    } else if (CScreenWorld& world = WorldScreen();
               world.m_panels.m_bContainerShown && Game().m_pointer.containerUserId == m_nId) {
        // Only the panel that is open: the game keeps the last container's ids after it closes, and closing it again
        // would start the clock and push the world's menus over whatever screen is up.
        world.StopContainer();
    }

    m_action.targetPoint = {-1, -1};
    m_action.chaseTicks = 0;
    m_action.noAreaTicks = 0;
    m_nActionTicks = 0;
    m_action.roundInProgress = false;
    m_action.roundStarted = false;
    m_visuals.casting = false;  // a cast cut short takes its screen tint with it
    m_swing.busy = false;
    m_update.m_nConjureRepetitions = 0;
    m_bInterruptRequested = false;
    // Carrying too much is told again for the new action, once the last line's round is over.
    m_feedback.slowed.shown = m_feedback.stopped.shown = false;

    if (!Contains(KEEP_MODAL_STATE, action.m_nActionID)) SetModalState(0, true);
    if (!(wasIdle && idle)) ResolveTargetPoint(action, m_queuedActions.cbegin());
    if (!action.OfType(A::SELECTWEAPONABILITY)) {
        m_lastSelectedWeapon = m_equipment.m_selectedWeapon;
        m_lastSelectedWeaponAbility = static_cast<uint8_t>(m_equipment.m_selectedAbility);
    }

    const int16_t id = action.m_nActionID;
    // The base takes the action over, and binds its selectors.
    CGameAIBase::SetCurrAction(action);

    if (m_action.announcedAction != id) {
        if (Contains(ANNOUNCED_ACTIONS, id)) {
            PostMessage(CMessageSetCurrentActionId(id, m_nId, m_nId));
        } else if (m_action.announcedAction != 0) {
            PostMessage(CMessageSetCurrentActionId(int16_t{0}, m_nId, m_nId));
        }
    }
    ReleaseMarkedTarget();
    m_action.spell.reset();
    if (idle) return;

    // The missile readied for the old action's next shot.
    m_loadedProjectile.reset();
    m_action.startDelay = static_cast<int16_t>(
        CUtil::UtilRandInt(START_DELAY_RANGE, -GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_LUCK)));
    m_action.idleTicks = 0;
    const int16_t sequence = m_pose.m_nSequence;
    const bool keepsHeadTurn = sequence == SEQ_HEAD_TURN && (id == A::WAIT || id == A::APPLYSPELL ||
                                                             id == A::REALLYFORCESPELL || id == A::POLYMORPH);
    if (!Contains(KEEP_SEQUENCE, sequence) && !keepsHeadTurn) SetSequence(SEQ_READY);
    if (m_update.readyPause > READY_GLOW_PAUSE) m_action.readyGlow = READY_GLOW_TICKS;
}

void CGameSprite::ReleaseMarkedTarget() {
    int32_t& marked = m_marking.m_nMarkedTargetId;
    if (marked == NO_OBJECT) return;
    if (m_presence.m_bSelected && Orderable(false)) {
        if (auto* creature = FindObject<CGameSprite>(marked)) creature->m_marking.m_marker.SetType(CMarker::ELLIPSE);
    }
    marked = NO_OBJECT;
}

void CGameSprite::OnActionRemoval(CAIAction& action) {
    if (m_nActionResult == ACTION_DONE) return;
    ForgetSpellTargets(action);
    if (m_bActionFlag) {
        if (action.OfType(A::PLAYDEAD)) Post(*this, SEQ_AWAKE);
        return;
    }
    CGameAIBase::OnActionRemoval(action);
    switch (action.m_nActionID) {
        case A::ESCAPEAREA:
            if (action.m_sString1.IsEmpty()) break;
            {
                // The action goes before the jump, which may take the creature out of its area.
                const CAIAction escape = action;
                m_curAction = CAIAction::NULL_ACTION;
                PostMessage(CMessageStopEscapeArea(m_nId, m_nId));
                m_presence.m_bEscapingArea = false;
                JumpToArea(CResRef(escape.m_sString1.View()), {escape.m_nParam1, escape.m_nParam2},
                           static_cast<int16_t>(escape.m_nParam3), 0, false, {-1, -1});
            }
            break;
        case A::PLAYDEAD: Post(*this, SEQ_AWAKE); break;
        case A::PLAYERDIALOG:
            if (auto* partner = ObjectAs<CGameSprite>(FindTarget(action.m_target, TYPE_SPRITE))) {
                partner->m_talk.m_nDialogWait = 0;
                partner->m_talk.m_nDialogWaitId = 0;
            }
            break;
        case A::LEAVEAREANAME: {
            CZorGame& game = Game();
            game.m_gameSave.SetInputMode(-1);
            game.m_travel.fadePending = false;
            game.m_travel.fadeOwnerId = NO_OBJECT;
            if (CVidMode* video = g_pTavoshMivrel ? g_pTavoshMivrel->GetVideoMode() : nullptr) video->StopFade();
            break;
        }
        default: break;
    }
}

void CGameSprite::ClearAI(bool setSequence) {
    ClearActions(false);
    ClearTriggers();
    SetCurrAction(CAIAction::NULL_ACTION);
    m_curAction = CAIAction::NULL_ACTION;
    if (setSequence && !Contains(CLEARED_SEQUENCE_HELD, m_pose.m_nSequence) && !Flying(*this))
        Post(*this, SEQ_HEAD_TURN);
}

// ---- The point that the action shows

void CGameSprite::ResolveTargetPoint(const CAIAction& first, std::list<CAIAction>::const_iterator next) {
    const auto end = m_queuedActions.cend();
    const CAIAction* action = &first;
    // The action after the pauses that follow `next`, or null.
    const auto afterPauses = [&](std::list<CAIAction>::const_iterator& at) -> const CAIAction* {
        while (at != end && IsPause(*at)) ++at;
        return at == end ? nullptr : &*at++;
    };
    if (IsPause(*action)) action = afterPauses(next);

    CPoint& point = m_action.targetPoint;
    if (!action) {
        point = {-1, -1};
    } else if (action->OfType(A::PROTECTPOINT)) {
        point = action->m_ptDest;
    } else if (IsMarkedMove(*action)) {
        if (m_movement.m_flightProgress < m_movement.m_flightLength) return;
        // The last of a chain of moves wins.
        while (const CAIAction* following = afterPauses(next)) {
            if (!IsMarkedMove(*following)) break;
            action = following;
        }
        point = action->m_ptDest;
    } else {
        point = {-1, -1};
    }
}

void CGameSprite::ResolvePausedAction(const CAIAction& action, std::list<CAIAction>::const_iterator next) {
    if (m_movement.m_flightProgress < m_movement.m_flightLength) return;
    ResolveTargetPoint(action, next);
    if (action.OfType(A::MOVETOPOINT) || action.OfType(A::PROTECTPOINT) || action.OfType(A::RUNTOPOINT))
        ReleaseMarkedTarget();
}

// ---- Small services

int CGameSprite::ClearDialogActions() {
    if (!Contains(DIALOG_ACTIONS, m_curAction.m_nActionID)) return 0;
    SetCurrAction(CAIAction::NULL_ACTION);
    PostMessage(CMessageDropPath(m_nId, m_nId));
    return 1;
}

void CGameSprite::ClearStoredPaths() { m_formation.storedPaths.clear(); }

bool CGameSprite::SequenceFinished() const {
    if (!m_animation) return true;
    const int16_t sequence = m_pose.m_nSequence;
    const bool reversed = m_movement.m_bWalkBackwards || m_movement.m_bWalkBackwards2;
    if ((sequence == SEQ_AWAKE || sequence == SEQ_WALK) && reversed) return m_animation->IsBeginningOfSequence();
    return m_animation->IsEndOfSequence();
}
