#include "world/area/spawning/spawn_file.h"

#include <algorithm>

#include "res/mem_ini.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"

CSpawnList::CSpawnList(const CMemINI& ini, std::string_view sectionName) {
    const CMemINISection* section = ini.GetSection(sectionName);
    const CMemINIValue* names = section ? section->Get(AliasListKey) : nullptr;
    if (!names) return;

    for (const std::string_view name : ReadValues(names->value)) {
        const CMemINISection* entry = ini.GetSection(name);
        if (auto spawn = entry ? CSpawn::Read(*entry) : std::nullopt) m_entries.push_back(std::move(*spawn));
    }
    // A negative interval becomes one that never passes.
    if (const CMemINIValue* interval = section->Get(IntervalKey))
        m_interval = std::max<uint32_t>(ParseInt(interval->value), TICKS_PER_SECOND);
    if (const CMemINIValue* hours = section->Get(SpawnTimesKey)) m_hours = ParseSpawnHours(hours->value);
    if (const CMemINIValue* control = section->Get(ControlKey)) m_control = CSpawnVar::IfScoped(control->value);
    if (m_control && m_control->GetName().GetLength() < 2) m_control.reset();
}

int32_t CSpawnList::Execute(CGameArea& area, bool force) {
    if (IsEmpty() || (m_control && m_control->GetValue(area) == 0)) return 0;
    const uint32_t hour = Game().m_worldTime.GetTimeOfDay() / CTimerWorld::TIMESCALE_MSEC_PER_HOUR;
    if (!(m_hours >> hour & 1)) return 0;

    const uint32_t now = GameTime();
    if (!force) {
        if (!m_lastRun) m_lastRun = now;
        // Stopping the clock takes a tick back, which must not pass for an age.
        const auto waited = static_cast<int32_t>(now - *m_lastRun);
        if (waited < 0 || static_cast<uint32_t>(waited) < m_interval) return 0;
    }
    m_lastRun = now;
    int32_t sum = 0;
    for (CSpawn& entry : m_entries) sum += entry.ExecuteSpawn(area);
    return sum;
}

CSpawnFile::CSpawnFile(const CMemINI& ini) {
    if (const CMemINIValue* events = ini.GetFast(MainSectionKey, EventListKey)) {
        for (const std::string_view name : ParseData(events->value)) {
            CSpawnList list(ini, name);
            if (!list.IsEmpty()) m_timed.push_back(std::move(list));
        }
    }
    if (const CMemINIValue* name = ini.GetFast(MainSectionKey, EnterEventKey)) m_enter = {ini, Trimmed(name->value)};
    if (const CMemINIValue* name = ini.GetFast(MainSectionKey, ExitEventKey)) m_exit = {ini, Trimmed(name->value)};
}

int32_t CSpawnFile::Execute(CGameArea& area) {
    if (IsSessionClient()) return 0;
    int32_t sum = 0;
    for (CSpawnList& list : m_timed) sum += list.Execute(area, false);
    return sum;
}

int32_t CSpawnFile::EnterSpawn(CGameArea& area) { return IsSessionClient() ? 0 : m_enter.Execute(area, true); }

int32_t CSpawnFile::ExitSpawn(CGameArea& area) { return IsSessionClient() ? 0 : m_exit.Execute(area, true); }

void CGameArea::LoadSpawnFile() { m_pSpawnFile = std::make_unique<CSpawnFile>(m_iniFile); }

void CGameArea::UpdateSpawns() {
    if (m_pSpawnFile) m_pSpawnFile->Execute(*this);
}

int32_t CGameArea::EnterSpawn() {
    return m_pSpawnFile && !Game().m_lifecycle.loading ? m_pSpawnFile->EnterSpawn(*this) : 0;
}

int32_t CGameArea::ExitSpawn() { return m_pSpawnFile ? m_pSpawnFile->ExitSpawn(*this) : 0; }
