// The world map screen.
#pragma once

#include "app/tavosh_engine.h"
#include "foundation/string.h"
#include "res/res_ref.h"
#include "world/rules/timer_world.h"

class CScreenWorldMap : public CTavoshEngine {
public:
    // The longest a journey counts towards the party's fatigue, in game ticks: thirty hours.
    static constexpr uint32_t FATIGUE_TIME_CAP = 30 * CTimerWorld::TIMESCALE_MSEC_PER_HOUR;

    // False when the map has no areas, and nothing is drawn.
    bool DrawMap(const CRect& rect);
    // `travelling` for a journey, with the party's way in `parameter`; `chooser` when this player picks the place.
    void StartWorldMap(bool travelling, int16_t parameter, bool chooser);
    // Whether the forced encounter waits in the area of that name (any area, for an empty name).
    bool IsForcedRandomEncounterActive(const CString& area) const;

    // The encounter that the party meets when it next enters an area from the map; none while the area is empty.
    CResRef m_forcedEncounterArea;
    CString m_forcedEncounterEntrance;
};
