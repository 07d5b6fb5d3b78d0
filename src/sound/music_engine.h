// Plays songs by streaming their sections back to back, and finds the way from one song to the next.
//
// Sections are read seconds before they are heard. "Current" is what is being read; "playing" is what is heard.
#pragma once

#include <memory>
#include <optional>

#include "sound/music_file.h"
#include "sound/section_size_manager.h"
#include "sound/song_table.h"
#include "sound/sound_stream.h"

struct SongPlace {
    int song = -1;
    int section = 0;
    int32_t position = 0;  // bytes of decoded sound
};

class MusicEngine final : private SoundStream::Client {
public:
    static constexpr int NO_SONG = -1;
    static constexpr int SECTION_TAG = -1;
    static constexpr int SECTION_ENDED = -2;

    enum class Result { Ok = 0, NotInitialized = 1, NoSongs = 2, NoVoice = 3, Failed = 5 };

    // ---- Set-up ----

    void Init();
    // As Init, but a song that was playing starts again from its top.
    void Reinit();
    // Shutdown keeps the songs; Close forgets them.
    void Shutdown();
    void Close();
    void Enable(bool enabled);
    void SetPath(std::string_view folder, std::string_view extension) { m_songs.SetPath(folder, extension); }
    Result LoadSongList(std::span<const CString> fileNames);
    const SongTable& GetSongs() const { return m_songs; }
    bool DoesSongExist(int song, int section) const { return OpenSection(song, section) != nullptr; }

    // ---- Changing the song. Out of silence a song starts at once, and SetSong starts it from its top. ----

    // At once. The position counts only when music is playing already.
    Result ForceSection(const SongPlace& place);
    // At the next end of a section that leads to the song. The place counts only on the way through a tag.
    Result SetSong(SongPlace place);
    // Fades out and then switches; to NO_SONG, stops.
    void Fade(const SongPlace& place, int milliseconds);
    Result Play(int song);
    void IncSong() { StepSong(1); }
    void DecSong() { StepSong(-1); }
    // At the next end of a section that has a tag. A song without tags loops on.
    void Stop() { SetSong({m_songs.GetCount()}); }
    Result ForceStop();

    // ---- The voice ----

    void FadeIn(int milliseconds);
    bool IsFading() const { return m_voice && m_voice->IsFading(); }
    void WaitForFadeToFinish();
    Result Pause();
    Result Unpause();
    bool IsPaused() const { return m_pauseCount > 0; }
    // 0 to SoundStream::MAX_VOLUME.
    void SetVolume(int volume);
    int GetVolume() const { return m_volume; }
    // Within the current section.
    Result SetPosition(int32_t position);

    // ---- Where it is ----

    int GetSong() const { return m_song; }
    int GetSection() const { return m_section; }
    int GetNextSong() const { return m_next.song; }
    CString GetSongName() const;
    // While a tag is read, the name of its file.
    CString GetSectionName() const;
    PcmFormat GetFormat() const { return m_format; }

    // -1 when unknown, except that the position is 0 in silence.
    int GetSongPlaying() const { return m_voice ? m_sections.GetSong(m_voice->GetPlayedBytes()) : NO_SONG; }
    int GetSectionPlaying() const { return m_voice ? m_sections.GetSection(m_voice->GetPlayedBytes()) : -1; }
    int32_t GetPosition() const;

private:
    SoundStream::Chunk ReadStream(std::span<uint8_t> buffer) override;
    void SeekStream(int64_t position) override;
    void OnStreamFinished() override;
    void OnFadeEnded() override;

    std::unique_ptr<MusicFile> OpenSection(int song, int section) const;
    Result StartVoice(const SongPlace& place, std::unique_ptr<MusicFile> file);
    void DropVoice();
    void StepSong(int step);

    size_t ReadFromFile(std::span<uint8_t> buffer);
    void NoteStreamed(size_t size, int64_t offsetInSection);
    void LeaveSection();
    void LeaveTag();
    void EnterSection(int song, int section);
    void EnterTag(const CString& tag);
    void EndStream();

    SongTable m_songs;
    bool m_initialized = false;
    bool m_enabled = false;
    int m_pauseCount = 0;
    int m_volume = SoundStream::MAX_VOLUME;

    int m_song = NO_SONG;
    int m_section = 0;
    CString m_tagPath;
    SongPlace m_next{0};                    // the song asked for; one past the last asks for silence
    std::optional<SongPlace> m_fadeTarget;  // what follows the running fade-out

    std::unique_ptr<SoundStream> m_voice;
    std::unique_ptr<MusicFile> m_file;
    PcmFormat m_format{2, 22050};
    int64_t m_streamedBytes = 0;  // since the voice was positioned
    yfSectionSizeManager m_sections;
};
