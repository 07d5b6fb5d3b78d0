// The actions that count time: the object's own timers, and waits that last as long on the game clock whatever the
// creature's speed.
#include <algorithm>
#include <cstdint>

#include "app/tavosh_mivrel.h"
#include "foundation/containers.h"
#include "foundation/engine_settings.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "video/vid_mode.h"
#include "world/actions/action_table.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

// Frames of fade held for each second that a campaign wait skips in a conversation.
constexpr int32_t FADE_HOLD_PER_SECOND = 30;
// The wait that counts frames names its seconds at this many frames each.
constexpr int32_t FRAMES_PER_WAIT_SECOND = 30;

int16_t StartTimer(CGameAIBase& actor) {
    const ScriptTimer timer = {.seconds = actor.m_curAction.m_nParam2,
                               .id = static_cast<uint8_t>(actor.m_curAction.m_nParam1)};
    if (ScriptTimer* running = FindIf(actor.m_timers, [&](const ScriptTimer& other) { return other.id == timer.id; })) {
        *running = timer;
    } else {
        actor.m_timers.push_back(timer);
    }
    return CGameAIBase::ACTION_DONE;
}

// AI ticks to take off the wait in this tick: a hasted creature thinks on every update and so counts on every other
// one, a slowed creature on every fourth and so counts two.
int32_t TicksPassed(const CGameAIBase& actor) {
    const auto* creature = ObjectAs<CGameSprite>(&actor);
    if (IsCampaignMode() || !creature) return 1;
    const CDerivedStats& stats = creature->GetActiveStats();
    if (stats.HasState(STATE_HASTED))
        return ((static_cast<uint32_t>(actor.GetId()) ^ UpdateCounter()) & CGameObject::AI_SPEED_NORMAL) == 0 ? 1 : 0;
    if (stats.HasState(STATE_SLOWED)) return 2;
    return 1;
}

// The campaign does not wait through a conversation or a store: it holds the fade for as long instead.
bool SkippedInDialog(const CGameAIBase& actor) {
    if (!IsCampaignMode() || !Game().m_gameSave.InDialog()) return false;
    if (g_pTavoshMivrel && g_pTavoshMivrel->GetVideoMode())
        g_pTavoshMivrel->GetVideoMode()->HoldFadeIn(
            SaturatedProduct(actor.m_curAction.m_nParam1, FADE_HOLD_PER_SECOND));
    return true;
}

// The first integer counts down in place. A wait that is over already stays as it is.
int16_t CountDown(CGameAIBase& actor) {
    int32_t& left = actor.m_curAction.m_nParam1;
    if (left > 0) left -= TicksPassed(actor);
    return left > 0 ? CGameAIBase::ACTION_INTERRUPTABLE : CGameAIBase::ACTION_DONE;
}

// Seconds, made ticks on the first tick.
int16_t Wait(CGameAIBase& actor) {
    if (SkippedInDialog(actor)) return CGameAIBase::ACTION_DONE;
    CAIAction& action = actor.m_curAction;
    if (actor.m_nActionTicks == 0) {
        const int32_t ticksPerSecond =
            action.OfType(CAIAction::WAITBYFRAMERATE)
                ? CMivrel::TIMER_UPDATES_PER_SECOND * TICKS_PER_SECOND / FRAMES_PER_WAIT_SECOND
                : TICKS_PER_SECOND;
        action.m_nParam1 = SaturatedProduct(action.m_nParam1, ticksPerSecond);
    }
    return CountDown(actor);
}

// AI ticks.
int16_t SmallWait(CGameAIBase& actor) {
    if (SkippedInDialog(actor)) return CGameAIBase::ACTION_DONE;
    return CountDown(actor);
}

// Between two values, each as likely: the action becomes the plain one with its value drawn, once.
int32_t Between(int32_t first, int32_t second) {
    const int64_t low = std::min(first, second);
    const int64_t high = std::max(first, second);
    return static_cast<int32_t>(low + (((high - low + 1) * (Rand() & 0x7FFF)) >> 15));
}

int16_t WaitBetween(CGameAIBase& actor) {
    CAIAction& action = actor.m_curAction;
    action.m_nActionID = CAIAction::WAIT;
    action.m_nParam1 = Between(action.m_nParam1, action.m_nParam2);
    return Wait(actor);
}

int16_t StartTimerBetween(CGameAIBase& actor) {
    CAIAction& action = actor.m_curAction;
    action.m_nActionID = CAIAction::STARTTIMER;
    action.m_nParam2 = Between(action.m_nParam2, action.m_nParam3);
    return StartTimer(actor);
}

constexpr ActionRow ROWS[] = {
    {CAIAction::STARTTIMER, StartTimer},
    {CAIAction::WAIT, Wait},
    {CAIAction::WAITFROMRANDOMWALK, Wait},
    {CAIAction::WAITBYFRAMERATE, Wait},
    {CAIAction::SMALLWAIT, SmallWait},
    {CAIAction::WAITBETWEEN, WaitBetween},
    {CAIAction::STARTTIMERBETWEEN, StartTimerBetween},
};

}  // namespace

ActionRows TimerActions() { return ROWS; }
