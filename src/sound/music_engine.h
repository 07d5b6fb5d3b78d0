// The music: songs made of sections, streamed back to back through one streaming voice, with the way from each
// section to the song asked for next. One engine serves the process. Main thread only.
//
// Sections are read seconds before they are heard. "Current" is what is being read; "playing" is what is heard.
#pragma once

#include <vector>

#include "foundation/string.h"
#include "sound/audio_file_access.h"
#include "sound/music_debug.h"
#include "sound/pcm_format.h"
#include "sound/section_size_manager.h"

constexpr int MUSIC_NO_SONG = -1;
// Sections that are not of the song's list.
constexpr int MUSIC_SECTION_TAG = -1;
constexpr int MUSIC_SECTION_ENDED = -2;

// What the starts and stops answer.
enum MusicResult : int {
    MUSIC_OK = 0,
    MUSIC_NOT_INITIALIZED = 1,
    MUSIC_NO_SONGS = 2,
    MUSIC_NO_VOICE = 3,
    MUSIC_FAILED = 5,
};

using MusicNameMangler = CString (*)(const CString& name);

// ---- Set-up ----

// Opens the audio files with the check, which says which files are decoded.
int musicInit(AudioDecodeCheck check);
// As musicInit with the check there is, but a song that was playing starts again from its top.
int musicReinit();
// Shutdown keeps the songs and the audio files; Close forgets them.
void musicClose();
void musicShutdown();
void musicSetPath(const char* folder, const char* extension);
// The names are those of the songs' description files, in the music folder.
int musicLoadSongList(const CString* names, int count);
int musicLoadSongs(int count, ...);
// A list of description files, a name on each line, in the folder; answers how many it found.
int musicLoadSongListFromFile(const char* listFile, const char* folder);
// A count, and then that many names of description files.
int musicLoadFromList(const char* file);
void musicSetFileIO(AudioFile* (*open)(const char*, const char*), size_t (*read)(void*, size_t, size_t, AudioFile*),
                    char* (*readLine)(char*, int, AudioFile*), long (*seek)(AudioFile*, long, int),
                    int (*close)(AudioFile*));
void musicSetNameMangler(MusicNameMangler mangler);
void musicEnable(bool enabled);

// ---- Changing the song. Out of silence a song starts at once, and musicSetSong starts it from its top. ----

int musicForceSong(int song);
// At once. The position counts only when music is playing already.
int musicForceSection(int song, int section, int position);
// At the next end of a section that leads to the song. The place counts only on the way through a tag.
int musicSetSong(int song, int section, int position);
int musicPlay(int song);
// At the next end of a section that has a tag. A song without tags loops on.
void musicStop();
int musicForceStop();
// Fades out and then switches; to MUSIC_NO_SONG, stops.
void musicFade(int song, int section, int position, int milliseconds);
void musicFadeAcross(int song, int section, int position, int milliseconds);
void musicIncSong();
void musicDecSong();

// ---- The voice ----

void musicFadeIn(int milliseconds);
bool musicIsFading();
void musicWaitForFadeToFinish();
// Counted: the music goes on after as many unpauses as there were pauses.
int musicPause();
int musicUnpause();
bool musicPaused();
// 0 to SOUND_MAX_VOLUME.
void musicSetVolume(int volume);
int musicGetVolume();
// Within the current section.
int musicSetPosition(int position);

// ---- Where it is ----

int musicGetSong();
int musicGetNextSong();
int musicGetSection();
CString musicGetSongName();
// While a tag is read, the name of its file.
CString musicGetSectionName();
std::vector<CString> musicGetSongList();
// Of the current song.
std::vector<CString> musicGetSectionList();
int musicGetSongIndex(const char* name);
int musicGetSectionIndex(const char* name);
int musicGetSongSectionIndex(const char* songName, const char* sectionName);
// Of the music read last.
int musicGetChannels();
int musicGetFrequency();
bool musicDoesSongExist(int song, int section);
// Bytes of the last read that came from a file opened during it.
int musicGetSecondSectionSize();
// A read can end in a file of another format. It begins with this many bytes in this format; the rest are in the
// format of musicGetChannels and musicGetFrequency.
int musicGetFirstPartSize();
PcmFormat musicGetFirstPartFormat();
void lower_string(char* text);

// What is heard: -1 when unknown, except that the position is 0 without music.
int musicGetSongPlaying();
int musicGetSectionPlaying();
int musicGetPosition();
