#include "world/objects/ambient_sound.h"

#include <algorithm>

#include "foundation/random.h"
#include "sound/sound_mixer.h"
#include "world/area/area.h"
#include "world/area/file/area_file.h"
#include "world/objects/placing.h"
#include "world/rules/game_options.h"

namespace {

using Record = CAreaFileSoundObject;

constexpr uint16_t FULL_VOLUME = 100;
constexpr int CHANNEL_EVERYWHERE = 1;
constexpr int CHANNEL_LOOPING = 16;
constexpr int CHANNEL_OCCASIONAL = 17;

// Files that say "by day" and "by night" as 5:30 to 17:30 and the rest mean the hours of the clock's own day and night.
uint32_t WorkingSchedule(uint32_t hours) {
    switch (const uint32_t schedule = ScheduleFromFile(hours)) {
        case 0x03FFC0: return 0x3FFF80;
        case 0xFC003F: return 0xC0007F;
        default: return schedule;
    }
}

bool IsHeard(const CGameArea& area) {
    return CSound::m_pMixer && CSound::m_pMixer->GetActiveArea() == area.GetSoundAreaId();
}

}  // namespace

CGameSound* CGameSound::Create(CGameArea& area, const Record& record) {
    return PlaceObject(std::make_unique<CGameSound>(record), area, record.position, 0, LIST_BACK, record.name);
}

CGameSound::CGameSound(const Record& record)
    : AreaFixture(TYPE_SOUND), m_record(record), m_schedule(WorkingSchedule(record.schedule)) {
    m_record.volume = std::min(m_record.volume, FULL_VOLUME);
    if (record.soundCount == 1 && Has(Record::FLAG_LOOPING)) return;

    m_record.flags &= ~Record::FLAG_LOOPING;
    m_record.intervalVariance = static_cast<int32_t>(std::min<int64_t>(record.intervalVariance, record.interval / 2));
    m_lastIndex = SoundCount();
    DrawCountdown();
}

int CGameSound::SoundCount() const { return std::min<int>(m_record.soundCount, std::ssize(m_record.sounds)); }

void CGameSound::DrawCountdown() {
    const int64_t variance = m_record.intervalVariance;
    m_countdown = (m_record.interval + (2 * variance + 1) * Rand() / (RANDOM_MAX + 1) - variance) * TICKS_PER_SECOND;
}

bool CGameSound::IsForbidden() const {
    const CGameOptions& options = Options();
    return options.m_bLowMemSounds2 || (options.m_bLowMemSounds1 && Has(Record::FLAG_DISPENSABLE)) ||
           (options.m_bDisablePlacedSoundsDuringCombat && m_pArea->m_activity.m_nCombatCounter > 0);
}

void CGameSound::Play(const CResRef& name, int channel) {
    m_sound = {};
    m_sound.SetResRef(name);
    m_sound.SetChannel(channel, m_pArea->GetSoundAreaId());
    m_sound.SetLoopingFlag(Has(Record::FLAG_LOOPING));
    m_sound.SetFireForget(!Has(Record::FLAG_LOOPING));
    m_sound.SetPitchVariance(static_cast<int>(m_record.pitchVariance));
    m_sound.SetVolume(m_record.volume);
    m_sound.SetVolumeVariance(m_record.volumeVariance);
    if (Has(Record::FLAG_EVERYWHERE)) {
        m_sound.Play();
    } else {
        m_sound.SetRange(m_record.radius);
        m_sound.Play(m_pos.x, m_pos.y, 0);
    }
}

bool CGameSound::DoAIUpdate(bool active, uint32_t counter) {
    if (!CGameObject::DoAIUpdate(active, counter) || !IsActive()) return false;
    const bool scheduled = Game().m_worldTime.IsScheduledNow(m_schedule);
    if (Has(Record::FLAG_LOOPING)) {
        UpdateLoop(scheduled);
    } else if (scheduled && SoundCount() > 0 && --m_countdown < 0) {
        UpdateSet();
    }
    return false;
}

void CGameSound::UpdateLoop(bool scheduled) {
    if (scheduled == m_looping) return;
    // The mixer keeps a loop through a change of area, but takes none from an area that is not being heard.
    if (scheduled && (IsForbidden() || !IsHeard(*m_pArea))) return;
    m_looping = scheduled;
    if (scheduled) {
        Play(m_record.sounds[0], Has(Record::FLAG_EVERYWHERE) ? CHANNEL_EVERYWHERE : CHANNEL_LOOPING);
    } else {
        m_sound.Stop();
    }
}

void CGameSound::UpdateSet() {
    m_lastIndex = Has(Record::FLAG_RANDOM_ORDER) ? CUtil::UtilRandInt(SoundCount()) : (m_lastIndex + 1) % SoundCount();
    if (!IsForbidden()) Play(m_record.sounds[m_lastIndex], CHANNEL_OCCASIONAL);
    DrawCountdown();
}

void CGameSound::SetActive(bool active) {
    m_record.flags = active ? m_record.flags | Record::FLAG_ACTIVE : m_record.flags & ~Record::FLAG_ACTIVE;
    if (!active) UpdateLoop(false);
}

void CGameSound::RemoveFromArea() {
    UpdateLoop(false);
    AreaFixture::RemoveFromArea();
}

void CGameSound::MarshalInto(AreaContents& file) { file.sounds.push_back(m_record); }
