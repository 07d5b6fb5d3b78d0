// A place in an area where random creatures appear, out of sight, when the party comes near at the right hours.
#pragma once

#include <cstdint>
#include <optional>

#include "world/area/file/area_records.h"
#include "world/objects/fixture.h"

class CGameSpawning : public AreaFixture {
public:
    using Record = CAreaFileRandomMonsterSpawningPoint;

    static constexpr int32_t RANDOM_ENCOUNTER_RANGE = 800;  // pixels

    static bool IsKind(uint8_t type) { return type == TYPE_SPAWNING; }
    static CGameSpawning* Create(CGameArea& area, const Record& record);

    explicit CGameSpawning(const Record& record);

    // Does the work itself, and never asks for AIUpdate.
    bool DoAIUpdate(bool active, uint32_t counter) override;
    bool CompressTime(uint32_t ticks) override;
    // While the point is off screen, an arrow towards it.
    void Render(CGameArea* area, CVidMode* mode) override;
    void MarshalInto(AreaContents& file) override;

    // Makes a group that looks at `facing`, if the point is ready and unseen. Levels of 0 are counted afresh.
    void Spawn(CPoint facing, int32_t partyLevels);
    void SetEnabled(bool enabled) { m_record.enabled = enabled; }
    const Record& GetRecord() const { return m_record; }

    // The record's values, as the game's difficulty changes them.
    int32_t GetDifficulty(int32_t partyLevels) const;
    int32_t GetFrequency() const;
    int32_t GetMaximum() const;
    int32_t GetProbability(int32_t percent) const;
    // An entry, drawn by weight.
    int32_t GetRandomCreatureType() const;

    int32_t m_nDisplayCountdown = 0;  // ticks for which the arrow shows

private:
    class Encounter;

    bool Has(uint16_t flag) const { return (m_record.flags & flag) != 0; }
    int32_t EntryCount() const;
    bool IsArmed() const;
    bool IsSeen(CPoint point) const;
    bool IsAttemptDue() const;
    bool RollForEncounter() const;
    // Where the last one stands that was looked at, if anybody is in range.
    std::optional<CPoint> FindParty() const;

    Record m_record;
};
