#include "app/tavosh_mivrel.h"
#include "foundation/containers.h"
#include "net/messages/sound_messages.h"
#include "sound/sound_mixer.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"

#include <algorithm>

namespace {

constexpr int32_t NO_MUSIC = -1;
constexpr int32_t SILENT_SONG = 0;
constexpr int32_t FIXED_SONG = 34;
// A fight renews the battle counter only once it has run down this far.
constexpr int32_t BATTLE_RENEWAL = 30;
// The silence between the day's song and the night's, in ticks.
constexpr int32_t CHANGE_OF_DAY_DELAY = 600;

CSoundMixer& Mixer() { return *g_pTavoshMivrel->GetSoundMixer(); }

DayPhase Phase() { return Game().m_worldTime.GetDayPhase(); }

// The entry for a song type, or else the master area's.
int32_t SongOrMasters(const CGameArea& area, int32_t song, int16_t type) {
    const CGameArea* master = Game().m_pMasterArea;
    return song == AreaSongs::OF_MASTER_AREA && master && master != &area ? master->m_songs.songs[type] : song;
}

}  // namespace

uint8_t CGameArea::SetMusic(uint8_t songType, int32_t song) {
    if (int32_t* entry = ElementAt(m_songs.songs, songType)) *entry = song;
    return songType;
}

int32_t CGameArea::GetSong(int16_t songType) const {
    if (songType == SONG_FIXED) return FIXED_SONG;
    if (songType == SONG_DAY_OR_NIGHT)
        songType = Phase() == DayPhase::Day || Phase() == DayPhase::Dusk ? SONG_DAY : SONG_NIGHT;
    if (!IsIndexOf(m_songs.songs, songType)) return NO_MUSIC;

    int32_t song = m_songs.songs[songType];
    if (song == AreaSongs::BY_TIME_OF_DAY && Phase() == DayPhase::Day) song = m_songs.songs[SONG_DAY];
    if (song == AreaSongs::BY_TIME_OF_DAY && Phase() == DayPhase::Night) song = m_songs.songs[SONG_NIGHT];
    song = SongOrMasters(*this, song, songType);
    return song == SILENT_SONG ? NO_MUSIC : song;
}

void CGameArea::PlaySong(int16_t songType, uint32_t transition, bool broadcast) {
    const bool battle = songType == SONG_BATTLE;
    if (m_music.m_nCurrentSongType == SONG_BATTLE)
        transition = battle ? SONG_TRANSITION_SECTION_END : SONG_TRANSITION_SLOW_FADE;
    if (battle && m_music.m_nBattleSongCounter <= BATTLE_RENEWAL) {
        m_music.m_nBattleSongCounter = AreaMusic::BATTLE_SONG_COUNTER;
        if (broadcast) PostMessage(CMessageStartCombatMusic(m_nAIId, m_nAIId));
    }
    m_music.m_nCurrentSongType = songType;
    if (IsVisibleArea()) Mixer().StartSong(GetSong(songType), transition, battle);
}

void CGameArea::ChooseMusicOnArrival() {
    const int32_t playing = Mixer().GetCurrentSong();
    for (const int16_t type : {SONG_LOSE, SONG_BATTLE, SONG_WIN}) {
        if (playing >= 0 && playing == SongOrMasters(*this, m_songs.songs[type], type)) {
            m_music.m_nCurrentSongType = type;
            // An area counts down only its own fights: a fight's song brought from elsewhere, with this area's counter
            // run out long ago, would play on here for good. It ends at once unless the fight follows the party.
            if (type == SONG_BATTLE) m_music.m_nBattleSongCounter = std::max(m_music.m_nBattleSongCounter, 0);
            return;
        }
    }

    if (Phase() == DayPhase::Day) m_music.m_nCurrentSongType = SONG_DAY;
    if (Phase() == DayPhase::Night) m_music.m_nCurrentSongType = SONG_NIGHT;
    if (GetSong(m_music.m_nCurrentSongType) == playing) return;

    m_music.m_bMusicStarted = false;
    m_music.m_nSongDelay = AreaMusic::SONG_DELAY_COUNTER;
    if (playing == NO_MUSIC) Mixer().StartSong(SILENT_SONG, SONG_TRANSITION_CUT, false);
    Mixer().StartSong(NO_MUSIC, SONG_TRANSITION_QUICK_FADE, false);
}

void CGameArea::UpdateMusic() {
    int16_t& type = m_music.m_nCurrentSongType;
    int32_t& battleCounter = m_music.m_nBattleSongCounter;
    // Starting the battle song from here is no sign that the fight goes on.
    const auto playWithoutRenewing = [&](int16_t songType) {
        const int32_t before = battleCounter;
        PlaySong(songType, SONG_TRANSITION_FADE, false);
        battleCounter = before;
    };

    if (m_music.m_nSongDelay > 0 && --m_music.m_nSongDelay > 0) return;
    if (!std::exchange(m_music.m_bMusicStarted, true)) {
        if (type == SONG_NONE) return Mixer().StartSong(NO_MUSIC, SONG_TRANSITION_FADE, false);
        playWithoutRenewing(type);
        if (battleCounter >= 0) --battleCounter;
        return;
    }

    if (battleCounter > AreaMusic::BATTLE_SONG_COUNTER_POST_SONG_DEAD_ZONE) {
        if (Game().m_worldTime.m_bActive) --battleCounter;
        if (battleCounter <= 0 && type == SONG_BATTLE) PlaySong(SONG_DAY_OR_NIGHT, SONG_TRANSITION_SLOW_FADE, true);
        if (battleCounter > 0 && type != SONG_BATTLE) playWithoutRenewing(SONG_BATTLE);
    }
    if (Mixer().GetCurrentSong() == NO_MUSIC && !g_pTavoshMivrel->GetActiveEngine()->StopMusic()) type = SONG_NONE;

    const bool morning = Phase() == DayPhase::Day && type == SONG_NIGHT;
    if (morning || (Phase() == DayPhase::Night && type == SONG_DAY)) {
        PlaySong(SONG_NONE, SONG_TRANSITION_SLOW_FADE_2, true);
        type = morning ? SONG_DAY : SONG_NIGHT;
        m_music.m_bMusicStarted = false;
        m_music.m_nSongDelay = CHANGE_OF_DAY_DELAY;
    }
}
