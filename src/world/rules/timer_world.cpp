#include "world/rules/timer_world.h"

#include <utility>

#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "net/host/host_messages.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr uint32_t LONGEST_IGNORED_JUMP = CTimerWorld::TIMESCALE_MSEC_PER_SEC * CTimerWorld::TIMESCALE_SEC_PER_MIN;

}  // namespace

void CTimerWorld::UpdateTime(bool force) {
    if (!(force || m_bActive) || UpdateCounter() % 2 != 0) return;
    ++m_gameTime;
    CheckForTriggerEventAbsolute();
}

void CTimerWorld::StartTime() {
    m_bActive = true;
    if (Game().m_gameSave.InCutScene()) return;
    if (uint8_t& reveals = WorldScreen().m_panels.m_nUnhideCount; reveals != 0) {
        --reveals;
        WorldScreen().HideInterface();
    }
}

void CTimerWorld::StopTime() {
    m_bActive = false;
    m_nLastLevel = PERCENTAGE_RESET;
    if (m_gameTime != 0) {
        --m_gameTime;
        if (IsCampaignMode()) LuaRun("incrementHorribleClockHack()");
    }

    if (Game().m_gameSave.InCutScene()) return;
    const bool hidden = uiIsHidden();
    if (uint8_t& reveals = WorldScreen().m_panels.m_nUnhideCount; hidden || reveals != 0) ++reveals;
    if (hidden) WorldScreen().UnhideInterface();
}

bool CTimerWorld::AddCurrentTime(uint32_t ticks) {
    if (ticks <= LONGEST_IGNORED_JUMP) return true;
    if (IsSessionClient()) return HostMessages().TimeChangeToServer(ticks);

    m_gameTime += ticks;
    HostMessages().TimeSynchBroadcast(m_gameTime, true);
    CheckForTriggerEventPast();
    WorldScreen().m_pending.m_nTimeAdvanced = static_cast<int32_t>(ticks);
    return true;
}

bool CTimerWorld::AdvanceCurrentTime(uint32_t timeOfDay) {
    const uint32_t now = GetTimeOfDay();
    return AddCurrentTime(timeOfDay - now + (timeOfDay < now ? TIMESCALE_MSEC_PER_DAY : 0));
}

void CTimerWorld::CheckForTriggerEventAbsolute() {
    const DayPhase phase = GetDayPhase();
    const bool changing = phase == DayPhase::Dawn || phase == DayPhase::Dusk;
    if (changing || GetTimeOfDay() == TIME_DAY || GetTimeOfDay() == TIME_NIGHT) CheckForTriggerEventPast();
}

void CTimerWorld::CheckForTriggerEventPast() {
    CGameArea* area = Game().GetVisibleArea();
    if (!area || !area->m_bAreaLoaded) return;

    const DayPhase phase = GetDayPhase();
    const uint8_t level = phase == DayPhase::Dawn || phase == DayPhase::Dusk ? GetDaylight() : PERCENTAGE_RESET;
    const bool changed = std::exchange(m_nLastLevel, level) != level;
    if (phase == DayPhase::Day) {
        area->SetDay();
    } else if (phase == DayPhase::Night) {
        area->SetNight();
    } else if (changed && phase == DayPhase::Dawn) {
        area->SetDawn(level, true);
    } else if (changed) {
        area->SetDusk(level, true);
    }
}
