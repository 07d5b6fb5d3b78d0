// The mixer's say over the music: which song is current, where each was left, and how loud it is.
#include "sound/music_engine.h"
#include "sound/sound.h"
#include "sound/sound_mixer.h"

#include <algorithm>

namespace {

constexpr int QUIET_MUSIC_PERCENT = 35;

// In milliseconds; 0 for a transition that is no fade.
int FadeTime(uint32_t transition) {
    switch (transition) {
        case SONG_TRANSITION_FADE: return 1500;
        case SONG_TRANSITION_SLOW_FADE:
        case SONG_TRANSITION_SLOW_FADE_2: return 15000;
        case SONG_TRANSITION_QUICK_FADE: return 200;
        case SONG_TRANSITION_BLINK: return 10;
        default: return 0;
    }
}

}  // namespace

void musicPause() {
    if (CSound::m_pMixer) CSound::m_pMixer->GetMusic().Pause();
}

void musicUnpause() {
    if (CSound::m_pMixer) CSound::m_pMixer->GetMusic().Unpause();
}

// ---- Songs ----

bool CSoundMixer::SetMusicSongs(std::span<const CString> names) {
    if (!m_musicOn) return false;
    m_music->SetPath("install:/music/", "acm");
    m_music->LoadSongList(names);
    return true;
}

void CSoundMixer::StartSong(int song, uint32_t transition, bool restart) {
    if (!m_musicOn || m_music->GetVolume() == 0 || song == m_currentSong) return;
    if (song == NO_SONG) {
        EndMusic(transition);
        return;
    }

    CMusicPosition start = restart ? CMusicPosition{} : GetMusicPosition(song);
    if (start.section < 0) start = {};
    const SongPlace place{song, start.section, std::max(start.position, 0)};
    if (!m_music->DoesSongExist(song, place.section)) return;

    if (transition == SONG_TRANSITION_CUT) {
        m_music->ForceSection(place);
    } else if (transition == SONG_TRANSITION_SECTION_END) {
        m_music->SetSong(place);
    } else if (FadeTime(transition) > 0) {
        m_music->Fade(place, FadeTime(transition));
    }
    m_currentSong = m_lastSong = song;
}

void CSoundMixer::EndMusic(uint32_t transition) {
    if (FadeTime(transition) > 0 && transition != SONG_TRANSITION_FADE) {
        m_music->Fade({.song = NO_SONG}, FadeTime(transition));
    } else {
        StopMusic(transition == SONG_TRANSITION_CUT);
    }
    m_currentSong = m_lastSong = NO_SONG;
}

void CSoundMixer::StopMusic(bool force) {
    if (!m_musicOn || m_currentSong == NO_SONG) return;
    SetMusicPosition(m_currentSong, {m_music->GetSectionPlaying(), m_music->GetPosition()});
    if (force) {
        m_music->ForceStop();
    } else {
        m_music->Stop();
    }
    m_lastSong = m_currentSong;
    m_currentSong = NO_SONG;
}

void CSoundMixer::SetMusicSlot(int slot, int song) {
    if (m_musicOn && static_cast<size_t>(slot) < MUSIC_SLOTS) m_musicSlots[slot] = song;
}

void CSoundMixer::StartMusic(int slot, bool force) {
    if (!m_musicOn || static_cast<size_t>(slot) >= MUSIC_SLOTS) return;
    const int song = m_musicSlots[slot];
    if (song == m_currentSong) return;
    if (song == NO_SONG) {
        StopMusic(force);
        return;
    }
    if (force) {
        m_music->ForceSection({song});
    } else {
        m_music->SetSong({song});
    }
    m_currentSong = m_lastSong = song;
}

void CSoundMixer::UpdateMusic() {
    if (m_musicOn && m_music->GetVolume() != 0) soundUpdate();
}

// ---- Volume ----

void CSoundMixer::QuietMusic(bool quiet) {
    if (!m_musicOn) return;
    if (quiet && m_savedMusicVolume == 0) {
        m_savedMusicVolume = m_music->GetVolume();
        m_music->SetVolume(m_savedMusicVolume * QUIET_MUSIC_PERCENT / 100);
    } else if (!quiet && m_savedMusicVolume != 0) {
        m_music->SetVolume(m_savedMusicVolume);
        m_savedMusicVolume = 0;
    }
    UpdateMusic();
}

void CSoundMixer::SetMusicVolume(int percent) {
    if (!m_musicOn) return;
    const bool wasQuiet = m_savedMusicVolume != 0;
    m_savedMusicVolume = 0;
    m_music->SetVolume(static_cast<uint16_t>(int64_t{percent} * SoundStream::MAX_VOLUME / 100));
    if (wasQuiet) QuietMusic(true);
}
