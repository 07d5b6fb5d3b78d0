// The spawning that an area's description asks for: lists of entries that run on a timer, and one each for when the
// party comes and goes. A run answers with the sum of its entries' results.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "world/area/spawning/spawn.h"

class CMemINI;

class CSpawnList {
public:
    static constexpr const char* AliasListKey = "critters";
    static constexpr const char* IntervalKey = "interval";
    static constexpr const char* ControlKey = "control_var";
    static constexpr const char* SpawnTimesKey = "spawn_time_of_day";

    CSpawnList() = default;
    // Empty when there is no such section.
    CSpawnList(const CMemINI& ini, std::string_view sectionName);

    bool IsEmpty() const { return m_entries.empty(); }
    // Unless it is forced, the first call only starts the timer.
    int32_t Execute(CGameArea& area, bool force);

private:
    static constexpr uint32_t NEVER = 0x7FFFFFFF;

    std::vector<CSpawn> m_entries;
    std::optional<CSpawnVar> m_control;
    uint32_t m_hours = SPAWN_ALL_HOURS;
    uint32_t m_interval = NEVER;  // ticks
    std::optional<uint32_t> m_lastRun;
};

class CSpawnFile {
public:
    static constexpr const char* MainSectionKey = "spawn_main";
    static constexpr const char* EventListKey = "events";
    static constexpr const char* EnterEventKey = "enter";
    static constexpr const char* ExitEventKey = "exit";

    explicit CSpawnFile(const CMemINI& ini);

    // None of them does anything on a client.
    int32_t Execute(CGameArea& area);
    int32_t EnterSpawn(CGameArea& area);
    int32_t ExitSpawn(CGameArea& area);

private:
    std::vector<CSpawnList> m_timed;
    CSpawnList m_enter;
    CSpawnList m_exit;
};
