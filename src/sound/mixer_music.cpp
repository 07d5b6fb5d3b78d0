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

// ---- Songs ----

bool CSoundMixer::SetMusicSongs(std::span<const CString> names) {
    if (!m_musicOn) return false;
    musicSetPath("install:/music/", "acm");
    musicLoadSongList(names.data(), static_cast<int>(names.size()));
    m_songCount = static_cast<int>(names.size());
    return true;
}

void CSoundMixer::StartSong(int song, uint32_t transition, bool restart) {
    if (!m_musicOn || musicGetVolume() == 0 || song == m_currentSong) return;
    if (song == NO_SONG) {
        EndMusic(transition);
        return;
    }

    CMusicPosition start = restart ? CMusicPosition{} : GetMusicPosition(song);
    if (start.section < 0) start = {};
    start.position = std::max(start.position, 0);
    if (!musicDoesSongExist(song, start.section)) return;

    if (transition == SONG_TRANSITION_CUT) {
        musicForceSection(song, start.section, start.position);
    } else if (transition == SONG_TRANSITION_SECTION_END) {
        musicSetSong(song, start.section, start.position);
    } else if (FadeTime(transition) > 0) {
        musicFade(song, start.section, start.position, FadeTime(transition));
    }
    m_currentSong = m_lastSong = song;
}

void CSoundMixer::EndMusic(uint32_t transition) {
    if (FadeTime(transition) > 0 && transition != SONG_TRANSITION_FADE) {
        musicFade(NO_SONG, 0, 0, FadeTime(transition));
    } else {
        StopMusic(transition == SONG_TRANSITION_CUT);
    }
    m_currentSong = m_lastSong = NO_SONG;
}

void CSoundMixer::StopMusic(bool force) {
    if (!m_musicOn || m_currentSong == NO_SONG) return;
    SetMusicPosition(m_currentSong, {musicGetSectionPlaying(), musicGetPosition()});
    if (force) {
        musicForceStop();
    } else {
        musicStop();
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
        musicForceSong(song);
    } else {
        musicSetSong(song, 0, 0);
    }
    m_currentSong = m_lastSong = song;
}

void CSoundMixer::UpdateMusic() {
    if (m_musicOn && musicGetVolume() != 0) soundUpdate();
}

// ---- Volume ----

void CSoundMixer::QuietMusic(bool quiet) {
    if (!m_musicOn) return;
    if (quiet && m_savedMusicVolume == 0) {
        m_savedMusicVolume = musicGetVolume();
        musicSetVolume(m_savedMusicVolume * QUIET_MUSIC_PERCENT / 100);
    } else if (!quiet && m_savedMusicVolume != 0) {
        musicSetVolume(m_savedMusicVolume);
        m_savedMusicVolume = 0;
    }
    UpdateMusic();
}

void CSoundMixer::SetMusicVolume(int percent) {
    if (!m_musicOn) return;
    const bool wasQuiet = m_savedMusicVolume != 0;
    m_savedMusicVolume = 0;
    musicSetVolume(static_cast<uint16_t>(int64_t{percent} * SOUND_MAX_VOLUME / 100));
    if (wasQuiet) QuietMusic(true);
}
