// A sound placed in an area: one that loops, or up to ten that take turns at uneven intervals.
#pragma once

#include <cstdint>

#include "sound/sound.h"
#include "world/area/file/area_records.h"
#include "world/objects/fixture.h"

class CGameSound : public AreaFixture {
public:
    static bool IsKind(uint8_t type) { return type == TYPE_SOUND; }
    static CGameSound* Create(CGameArea& area, const CAreaFileSoundObject& record);

    explicit CGameSound(const CAreaFileSoundObject& record);

    // Does the work itself, and never asks for AIUpdate.
    bool DoAIUpdate(bool active, uint32_t counter) override;
    void RemoveFromArea() override;
    void MarshalInto(AreaContents& file) override;

    bool IsActive() const { return Has(CAreaFileSoundObject::FLAG_ACTIVE); }
    void SetActive(bool active);
    // The last one that it played, or loops.
    const CResRef& GetCurrentSound() const { return m_sound.GetResRef(); }

private:
    bool Has(uint32_t flag) const { return (m_record.flags & flag) != 0; }
    int SoundCount() const;
    bool IsForbidden() const;
    void DrawCountdown();
    void Play(const CResRef& name, int channel);
    void UpdateLoop(bool scheduled);
    void UpdateSet();

    CAreaFileSoundObject m_record;
    uint32_t m_schedule = 0;
    CSound m_sound;
    bool m_looping = false;
    int64_t m_countdown = 0;  // updates
    int m_lastIndex = 0;
};
