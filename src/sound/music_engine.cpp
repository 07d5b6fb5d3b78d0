#include "sound/music_engine.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <utility>

#include "foundation/log.h"
#include "sound/pcm_format.h"
#include "sound/song_table.h"
#include "sound/sound_stream.h"

namespace {

constexpr int MOST_PUMPS_FOR_A_FADE = 1000;
constexpr int FADE_BACK_MILLISECONDS = 1500;
constexpr int BUFFER_COUNT = 4;
constexpr int BUFFER_SIZE = 32768;  // 0.37 s of stereo at 22,050 Hz
constexpr uint32_t VOICE_TYPE = SOUND_TYPE_STREAMED | 0x20;
constexpr uint32_t VOICE_STATUS = 10;
constexpr int DUMMY_HANDLE = 1;

// What a fade leads to, in place of a song: nothing, or only the fade-in itself.
constexpr int FADE_NOTHING = -3;
constexpr int FADE_IN = -2;

struct SongPlace {
    int song = MUSIC_NO_SONG;
    int section = 0;
    int32_t position = 0;  // bytes of decoded sound
};

CString SameName(const CString& name) { return name; }

int RoundPosition(int position) { return std::max(position, 0) / BUFFER_SIZE * BUFFER_SIZE; }

struct Engine {
    SongTable songs;
    bool initialized = false;
    bool enabled = false;
    int pauseCount = 0;
    int volume = SOUND_MAX_VOLUME;
    MusicNameMangler mangler = SameName;
    AudioDecodeCheck decodeCheck = nullptr;

    int song = MUSIC_NO_SONG;
    int section = 0;
    CString tagPath;
    SongPlace next{0};                   // the song asked for; one past the last asks for silence
    SongPlace fadeTarget{FADE_NOTHING};  // what follows the running fade: a song, MUSIC_NO_SONG for silence

    SoundVoice* voice = nullptr;
    int file = 0;                // the audio file being read
    PcmFormat format{2, 22050};  // of what was read last
    int secondPartSize = 0;
    // The last read begins with this many bytes in this format, and the rest are in the format above.
    int firstPartSize = 0;
    PcmFormat firstPartFormat{2, 22050};
    int opens = 0;              // of files, ever
    int64_t streamedBytes = 0;  // since the voice was positioned
    yfSectionSizeManager sections;
};

Engine g_music;

// ---- Files ----

void CloseFile() {
    if (g_music.file > 0) audioCloseFile(g_music.file);
    g_music.file = 0;
}

PcmFormat FileFormat(int file) {
    return {static_cast<uint16_t>(audioChannels(file)), static_cast<uint32_t>(audioFrequency(file))};
}

// 0 when there is no such file. A damaged one opens, and reads as empty.
int OpenPiece(const CString& path) {
    if (path.IsEmpty()) return 0;
    const int file = audioOpen(g_music.mangler(path).c_str(), AUDIO_OPEN_BINARY);
    if (file <= 0) return 0;
    ++g_music.opens;
    return file;
}

CString SectionPath(int song, int section) {
    const SongSection* found = g_music.songs.GetSection(song, section);
    return found ? g_music.songs.GetFilePath(*g_music.songs.GetSong(song), found->name) : CString();
}

// ---- The voice ----

int ReadStream(int handle, void* destination, int length);
int SeekStream(int handle, int offset, int whence);
void OnVoiceEvent(SoundVoice* voice, int event, void* userData);

int OpenDummy(const char*, int) { return DUMMY_HANDLE; }
int Ignore(int) { return 0; }
int IgnoreWrite(int, const void*, int) { return 0; }
int TellStream(int) { return audioTell(g_music.file); }
int StreamSize(int) { return INT_MAX; }

void DropVoice() {
    if (SoundVoice* voice = std::exchange(g_music.voice, nullptr)) soundDelete(voice);
    CloseFile();
    g_music.fadeTarget = {FADE_NOTHING};
    g_music.song = MUSIC_NO_SONG;
    g_music.section = 0;
    g_music.next = {0};
}

// With no file open, the first read opens the section at its start.
int StartVoice(const SongPlace& place, int file) {
    g_music.secondPartSize = 0;
    int result = MUSIC_OK;
    if (!g_music.initialized) {
        result = MUSIC_NOT_INITIALIZED;
    } else if (g_music.songs.GetCount() == 0) {
        result = MUSIC_NO_SONGS;
    } else if (!g_music.enabled) {
        result = MUSIC_FAILED;
    }
    if (result != MUSIC_OK) {
        if (file > 0) audioCloseFile(file);
        return result;
    }

    DropVoice();
    g_music.voice = soundAllocate(VOICE_TYPE, VOICE_STATUS);
    if (!g_music.voice) {
        if (file > 0) audioCloseFile(file);
        return MUSIC_FAILED;
    }
    soundSetBuffers(g_music.voice, BUFFER_COUNT, BUFFER_SIZE);
    soundSetFileIO(g_music.voice, OpenDummy, Ignore, ReadStream, IgnoreWrite, SeekStream, TellStream, StreamSize);
    soundSetCallback(g_music.voice, OnVoiceEvent, nullptr);
    g_music.song = place.song;
    g_music.section = place.section;
    g_music.next = {place.song};
    g_music.file = file;
    soundLoad(g_music.voice, "empty");
    soundVolume(g_music.voice, g_music.volume);
    soundPlayFromPosition(g_music.voice, place.position);
    return MUSIC_OK;
}

int ForceSection(const SongPlace& place) {
    g_music.secondPartSize = 0;
    g_music.fadeTarget = {FADE_NOTHING};
    musicDebug("forceSong(%d, %d, %d)\n", place.song, place.section, place.position);
    if (!g_music.initialized) return MUSIC_NOT_INITIALIZED;
    if (!g_music.songs.GetSong(place.song) || place.section < 0) return MUSIC_FAILED;
    if (!g_music.voice) return StartVoice(place, 0);

    const int file = OpenPiece(SectionPath(place.song, place.section));
    return file > 0 ? StartVoice(place, file) : MUSIC_FAILED;
}

void StepSong(int step) {
    const int last = g_music.songs.GetCount() - 1;
    const int song = g_music.next.song + step;
    const bool wraps = !g_music.voice || song < 0 || song > last;
    musicSetSong(!wraps ? song : step > 0 ? 0 : last, -1, -1);
}

// ---- Feeding the voice ----

void NoteStreamed(int size, int64_t offsetInSection) {
    g_music.sections.Add(g_music.song, g_music.section, g_music.streamedBytes, size, offsetInSection);
    g_music.streamedBytes += size;
}

void EndStream() {
    CloseFile();
    g_music.song = g_music.songs.GetCount();
    g_music.section = MUSIC_SECTION_ENDED;
    g_music.next = {g_music.song};
}

void EnterSection(int song, int section) {
    CloseFile();
    g_music.song = song;
    g_music.section = section;
    g_music.file = OpenPiece(SectionPath(song, section));
}

void LeaveTag() {
    const SongPlace next = std::exchange(g_music.next, {g_music.next.song});
    EnterSection(next.song, std::max(next.section, 0));
    if (g_music.file > 0 && RoundPosition(next.position) > 0) {
        audioSeek(g_music.file, RoundPosition(next.position), SEEK_SET);
    }

    // A fade that the tag cut short would leave the new song at whatever volume it had reached.
    if (!soundFading(g_music.voice) && soundGetVolume(g_music.voice) != g_music.volume) {
        soundFadeContinue(g_music.voice, FADE_BACK_MILLISECONDS, g_music.volume);
    }
}

void EnterTag(const CString& tag) {
    CloseFile();
    g_music.tagPath = g_music.songs.GetFilePath(*g_music.songs.GetSong(g_music.song), tag);
    g_music.file = OpenPiece(g_music.tagPath);
    g_music.song = g_music.next.song;
    g_music.section = MUSIC_SECTION_TAG;
    // The tag takes the place of a fade across. A fade to silence must still get there: cleared, it would never end,
    // and the music that was asked to stop would play on.
    if (g_music.fadeTarget.song != MUSIC_NO_SONG) {
        g_music.fadeTarget = {FADE_NOTHING};
        soundClearFades();
    }
    if (g_music.file <= 0) LeaveTag();
}

void LeaveSection() {
    const SongSection* section = g_music.songs.GetSection(g_music.song, g_music.section);
    if (!section) return EndStream();

    const auto& exits = section->exits;
    if (exits.contains(g_music.next.song)) {
        EnterSection(g_music.next.song, exits.at(g_music.next.song));
    } else if (section->tag.IsEmpty() && exits.contains(g_music.song)) {
        EnterSection(g_music.song, exits.at(g_music.song));
    } else if (section->tag.IsEmpty() || section->tag == SongSection::TAG_END) {
        EndStream();
    } else if (section->tag == SongSection::TAG_NONE) {
        EnterSection(g_music.next.song, 0);
    } else {
        EnterTag(section->tag);
    }
}

// Moves on to what follows when the file ends.
int ReadFromFile(uint8_t* destination, int length) {
    const int offset = audioTell(g_music.file);
    int size = std::max(audioRead(g_music.file, destination, length), 0);
    size -= size % static_cast<int>(g_music.format.BytesPerFrame());
    NoteStreamed(size, offset);
    if (size == length) return size;

    if (g_music.section == MUSIC_SECTION_TAG) {
        LeaveTag();
    } else if (offset == 0 && size == 0) {  // a song of such sections would spin for ever
        EndStream();
    } else {
        LeaveSection();
    }
    return size;
}

// A read of anything but the length ends the stream. The file read last may have been opened during the read, and
// have a format of its own: the voice learns where its bytes begin from the second-part size.
int ReadStream(int, void* destination, int length) {
    auto* buffer = static_cast<uint8_t*>(destination);
    g_music.secondPartSize = 0;
    g_music.sections.DropBefore(soundGetDirectSoundBufferPosition(g_music.voice));

    const int opensAtStart = g_music.opens;
    g_music.firstPartSize = 0;
    int filled = 0;
    while (filled < length && g_music.section != MUSIC_SECTION_ENDED) {
        if (g_music.file <= 0) g_music.file = OpenPiece(SectionPath(g_music.song, g_music.section));
        if (g_music.file > 0) {
            const bool fresh = g_music.opens != opensAtStart;
            if (const PcmFormat format = FileFormat(g_music.file); format.IsPlayable()) g_music.format = format;
            if (filled == 0) g_music.firstPartFormat = g_music.format;
            const int part = ReadFromFile(buffer + filled, length - filled);
            if (fresh && filled > 0) g_music.secondPartSize += part;
            if (g_music.firstPartSize == filled && g_music.format == g_music.firstPartFormat) {
                g_music.firstPartSize += part;
            }
            filled += part;
        } else if (g_music.songs.GetSection(g_music.song, g_music.section)) {
            // The file is missing: keep time with silence, and look for it again on the next read.
            std::fill(buffer + filled, buffer + length, 0);
            NoteStreamed(length - filled, 0);
            if (g_music.firstPartSize == filled) g_music.firstPartSize = length;
            filled = length;
        } else {
            EndStream();
        }
    }
    return g_music.section == MUSIC_SECTION_ENDED && filled == length ? length + 1 : filled;
}

int SeekStream(int, int offset, int) {
    g_music.sections.Clear();
    g_music.streamedBytes = 0;
    // Going to where a decoded file is already would decode it again from its start.
    if (g_music.file <= 0 || offset == audioTell(g_music.file)) return offset;
    return audioSeek(g_music.file, offset, SEEK_SET);
}

void OnStreamFinished() {
    // The last buffers take over a second to play out, and a song may have been asked for in that time: forgotten
    // with the voice, it would never play.
    const SongPlace next = g_music.fadeTarget.song >= MUSIC_NO_SONG ? g_music.fadeTarget : g_music.next;
    DropVoice();
    g_music.tagPath = {};
    if (g_music.songs.GetSong(next.song)) {
        StartVoice(next, OpenPiece(SectionPath(next.song, next.section)));
    }
}

void OnFadeEnded() {
    const SongPlace target = std::exchange(g_music.fadeTarget, {FADE_NOTHING});
    if (target.song < MUSIC_NO_SONG) return;
    // A target that cannot be started leaves the voice paused in silence, and a song asked for later would wait for a
    // section boundary that never comes: the voice goes, so that the next song starts afresh.
    if (target.song == MUSIC_NO_SONG || ForceSection(target) != MUSIC_OK) {
        DropVoice();
        return;
    }
    soundVolume(g_music.voice, g_music.volume);
}

void OnVoiceEvent(SoundVoice* voice, int event, void*) {
    if (voice != g_music.voice) return;
    if (event == SOUND_EVENT_DONE) OnStreamFinished();
    if (event == SOUND_EVENT_FADE_ENDED) OnFadeEnded();
}

}  // namespace

// ---- Set-up ----

int musicInit(AudioDecodeCheck check) {
    DropVoice();
    if (check) g_music.decodeCheck = check;
    audioInit(check);
    g_music.initialized = g_music.enabled = true;
    g_music.pauseCount = 0;
    return MUSIC_OK;
}

int musicReinit() {
    const int song = g_music.song;
    musicInit(nullptr);
    if (g_music.songs.GetSong(song)) musicPlay(song);
    return MUSIC_OK;
}

void musicShutdown() {
    DropVoice();
    g_music.initialized = false;
}

void musicClose() {
    if (g_music.initialized) {
        DropVoice();
        g_music.songs.Clear();
        audioClose();
    }
    g_music.initialized = false;
}

void musicSetPath(const char* folder, const char* extension) { g_music.songs.SetPath(folder, extension); }

int musicLoadSongList(const CString* names, int count) {
    if (!g_music.initialized) return MUSIC_NOT_INITIALIZED;
    g_music.songs.Load({names, static_cast<size_t>(std::max(count, 0))});
    g_music.song = MUSIC_NO_SONG;
    g_music.section = 0;
    g_music.next = {0};
    return MUSIC_OK;
}

int musicLoadSongs(int count, ...) {
    std::vector<CString> names;
    va_list arguments;
    va_start(arguments, count);
    for (int i = 0; i < count; ++i) names.emplace_back(va_arg(arguments, const char*));
    va_end(arguments);
    return musicLoadSongList(names.data(), count);
}

int musicLoadSongListFromFile(const char* listFile, const char* folder) {
    const std::vector<CString> names = g_music.songs.ReadNameList(folder, listFile);
    musicLoadSongList(names.data(), static_cast<int>(names.size()));
    return static_cast<int>(names.size());
}

int musicLoadFromList(const char* file) {
    const std::vector<CString> names = SongTable::ReadCountedList(g_music.mangler(file));
    return musicLoadSongList(names.data(), static_cast<int>(names.size()));
}

void musicSetFileIO(AudioFile* (*open)(const char*, const char*), size_t (*read)(void*, size_t, size_t, AudioFile*),
                    char* (*readLine)(char*, int, AudioFile*), long (*seek)(AudioFile*, long, int),
                    int (*close)(AudioFile*)) {
    audioSetFileIO(open, read, readLine, seek, close);
}

void musicSetNameMangler(MusicNameMangler mangler) {
    g_music.mangler = mangler ? mangler : SameName;
    SongTable::SetNameMangler(g_music.mangler);
}

void musicEnable(bool enabled) {
    g_music.enabled = enabled;
    if (!enabled && g_music.voice) DropVoice();
}

// ---- Changing the song ----

int musicForceSong(int song) { return musicForceSection(song, 0, 0); }

int musicForceSection(int song, int section, int position) { return ForceSection({song, section, position}); }

int musicSetSong(int song, int section, int position) {
    if (!g_music.initialized) return MUSIC_NOT_INITIALIZED;
    SongPlace place{song, section, position};
    if (song < 0 || song > g_music.songs.GetCount()) place = {std::clamp(song, 0, g_music.songs.GetCount()), -1, -1};
    g_music.next = place;
    if (!g_music.voice) musicPlay(place.song);
    return MUSIC_OK;
}

int musicPlay(int song) { return StartVoice({song}, 0); }

void musicStop() {
    if (!g_music.voice) {
        musicPlay(g_music.songs.GetCount());
        return;
    }
    g_music.next = {g_music.songs.GetCount()};
}

int musicForceStop() {
    if (!g_music.initialized) return MUSIC_NOT_INITIALIZED;
    if (!g_music.voice) return MUSIC_NO_VOICE;
    soundPause(g_music.voice);
    DropVoice();
    return MUSIC_OK;
}

void musicFade(int song, int section, int position, int milliseconds) {
    const SongPlace place{song, section, position};
    if (!g_music.voice) {
        ForceSection(place);
        return;
    }
    if (song != MUSIC_NO_SONG) g_music.next = place;
    g_music.fadeTarget = place;
    soundFadePause(g_music.voice, milliseconds, 0);
}

// The new song comes in as the old one dies away, by way of the fade's end.
void musicFadeAcross(int song, int section, int position, int milliseconds) {
    musicFade(song, section, position, milliseconds);
}

void musicIncSong() { StepSong(1); }

void musicDecSong() { StepSong(-1); }

// ---- The voice ----

void musicFadeIn(int milliseconds) {
    if (!g_music.voice) return;
    soundVolume(g_music.voice, 0);
    soundFadeContinue(g_music.voice, milliseconds, g_music.volume);
    g_music.fadeTarget = {FADE_IN};
}

bool musicIsFading() { return g_music.voice && g_music.fadeTarget.song != FADE_NOTHING && soundFading(g_music.voice); }

void musicWaitForFadeToFinish() {
    for (int pumps = 0; pumps < MOST_PUMPS_FOR_A_FADE && g_music.fadeTarget.song >= 0; ++pumps) soundUpdate();
}

int musicPause() {
    if (!g_music.initialized) return MUSIC_NOT_INITIALIZED;
    if (!g_music.voice) return MUSIC_NO_VOICE;
    soundPause(g_music.voice);
    ++g_music.pauseCount;
    return MUSIC_OK;
}

int musicUnpause() {
    if (!g_music.initialized) return MUSIC_NOT_INITIALIZED;
    const bool resume = g_music.pauseCount > 0 && --g_music.pauseCount == 0;
    if (!g_music.voice) return MUSIC_NO_VOICE;
    if (resume) soundUnpause(g_music.voice);
    return MUSIC_OK;
}

bool musicPaused() { return g_music.pauseCount > 0; }

void musicSetVolume(int volume) {
    g_music.volume = std::clamp(volume, 0, SOUND_MAX_VOLUME);
    if (g_music.voice) soundVolume(g_music.voice, g_music.volume);
}

int musicGetVolume() { return g_music.volume; }

int musicSetPosition(int position) {
    if (!g_music.voice) return MUSIC_FAILED;
    return soundSetPosition(g_music.voice, position) == SOUND_OK ? MUSIC_OK : MUSIC_FAILED;
}

// ---- Where it is ----

int musicGetSong() { return g_music.song; }

int musicGetNextSong() { return g_music.next.song; }

int musicGetSection() { return g_music.section; }

CString musicGetSongName() {
    const Song* song = g_music.songs.GetSong(g_music.song);
    return song ? song->name : CString();
}

CString musicGetSectionName() {
    if (g_music.section == MUSIC_SECTION_TAG) return g_music.tagPath;
    const SongSection* section = g_music.songs.GetSection(g_music.song, g_music.section);
    return section ? section->name : CString();
}

std::vector<CString> musicGetSongList() {
    std::vector<CString> names;
    for (const Song& song : g_music.songs.GetSongs()) names.push_back(song.name);
    return names;
}

std::vector<CString> musicGetSectionList() {
    std::vector<CString> names;
    if (const Song* song = g_music.songs.GetSong(g_music.song)) {
        for (const SongSection& section : song->sections) names.push_back(section.name);
    }
    return names;
}

int musicGetSongIndex(const char* name) { return g_music.songs.GetSongIndex(name); }

int musicGetSectionIndex(const char* name) { return g_music.songs.GetSectionIndex(g_music.song, name); }

int musicGetSongSectionIndex(const char* songName, const char* sectionName) {
    return g_music.songs.GetSectionIndex(g_music.songs.GetSongIndex(songName), sectionName);
}

int musicGetChannels() { return g_music.voice ? g_music.format.nChannels : 0; }

int musicGetFrequency() { return g_music.voice ? static_cast<int>(g_music.format.nSamplesPerSec) : 0; }

bool musicDoesSongExist(int song, int section) {
    const int file = OpenPiece(SectionPath(song, section));
    if (file > 0) audioCloseFile(file);
    return file > 0;
}

int musicGetSecondSectionSize() { return g_music.secondPartSize; }

int musicGetFirstPartSize() { return g_music.firstPartSize; }

PcmFormat musicGetFirstPartFormat() { return g_music.firstPartFormat; }

void lower_string(char* text) {
    for (; text && *text; ++text) *text = static_cast<char>(std::tolower(static_cast<unsigned char>(*text)));
}

int musicGetSongPlaying() {
    return g_music.voice ? g_music.sections.GetSong(soundGetDirectSoundBufferPosition(g_music.voice)) : MUSIC_NO_SONG;
}

int musicGetSectionPlaying() {
    return g_music.voice ? g_music.sections.GetSection(soundGetDirectSoundBufferPosition(g_music.voice)) : -1;
}

int musicGetPosition() {
    if (!g_music.voice) return 0;
    return static_cast<int>(g_music.sections.GetSectionOffset(soundGetDirectSoundBufferPosition(g_music.voice)));
}
