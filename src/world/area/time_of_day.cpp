#include "screens/view/zorbelin.h"
#include "sound/sound_mixer.h"
#include "world/area/area.h"

namespace {

constexpr int AMBIENT_CHANNEL = 1;

}  // namespace

void CGameArea::SetDay() {
    m_nightAmbient.Stop();
    m_music.m_nDayAmbientVolume = static_cast<uint16_t>(m_songs.day.volume);
    PlayAmbient(m_dayAmbient, m_songs.day.sound, m_music.m_nDayAmbientVolume, false);
    if (m_view->HasDayNightCycle()) m_view->SetDay();
}

void CGameArea::SetNight() {
    m_dayAmbient.Stop();
    m_music.m_nNightAmbientVolume = static_cast<uint16_t>(m_songs.night.volume);
    PlayAmbient(m_nightAmbient, m_songs.night.sound, m_music.m_nNightAmbientVolume, false);
    if (m_view->HasDayNightCycle()) m_view->SetNight();
}

void CGameArea::SetDawn(uint8_t daylight, bool playMovie) {
    MixAmbients(daylight);
    if (daylight == CZorbelin::TRUE_DAWNDUSK_INTENTSITY) PlaySong(SONG_DAY, SONG_TRANSITION_SLOW_FADE_2, true);
    if (m_view->HasDayNightCycle()) m_view->SetDawn(daylight, playMovie);
}

void CGameArea::SetDusk(uint8_t daylight, bool playMovie) {
    MixAmbients(daylight);
    if (daylight == CZorbelin::TRUE_DAWNDUSK_INTENTSITY) PlaySong(SONG_NIGHT, SONG_TRANSITION_SLOW_FADE_2, true);
    if (m_view->HasDayNightCycle()) m_view->SetDusk(daylight, playMovie);
}

void CGameArea::MixAmbients(uint8_t daylight) {
    m_music.m_nDayAmbientVolume = static_cast<uint16_t>(m_songs.day.volume * daylight / 256);
    m_music.m_nNightAmbientVolume = static_cast<uint16_t>(m_songs.night.volume - m_songs.night.volume * daylight / 256);
    PlayAmbient(m_dayAmbient, m_songs.day.sound, m_music.m_nDayAmbientVolume, true);
    PlayAmbient(m_nightAmbient, m_songs.night.sound, m_music.m_nNightAmbientVolume, true);
}

void CGameArea::PlayAmbient(CSound& sound, const CResRef& name, uint16_t level, bool onlyIfAudible) {
    const int volume = level * m_music.m_nWindScale / 100;
    if (sound.IsSoundPlaying()) {
        sound.SetVolume(volume);
        return;
    }
    if (!name.IsValid() || (onlyIfAudible && volume == 0)) return;
    sound.SetResRef(name);
    sound.SetLoopingFlag(true);
    sound.SetChannel(AMBIENT_CHANNEL, m_soundAreaId);
    sound.SetVolume(volume);
    sound.Play();
}

void CGameArea::ApplyWindToAmbients(uint8_t percent) {
    m_music.m_nWindScale = percent;
    m_dayAmbient.SetVolume(percent * m_music.m_nDayAmbientVolume / 100);
    m_nightAmbient.SetVolume(percent * m_music.m_nNightAmbientVolume / 100);
}
