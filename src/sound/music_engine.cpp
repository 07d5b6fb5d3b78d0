#include "sound/music_engine.h"

#include <algorithm>
#include <utility>

#include "sound/music_debug.h"

namespace {

constexpr int MOST_PUMPS_FOR_A_FADE = 1000;
constexpr int FADE_BACK_MILLISECONDS = 1500;

}  // namespace

// ---- Set-up ----

void MusicEngine::Init() {
    DropVoice();
    m_initialized = m_enabled = true;
    m_pauseCount = 0;
}

void MusicEngine::Reinit() {
    const int song = m_song;
    Init();
    if (m_songs.GetSong(song)) Play(song);
}

void MusicEngine::Shutdown() {
    DropVoice();
    m_initialized = false;
}

void MusicEngine::Close() {
    Shutdown();
    m_songs.Clear();
}

void MusicEngine::Enable(bool enabled) {
    m_enabled = enabled;
    if (!enabled) DropVoice();
}

MusicEngine::Result MusicEngine::LoadSongList(std::span<const CString> fileNames) {
    if (!m_initialized) return Result::NotInitialized;
    m_songs.Load(fileNames);
    m_song = NO_SONG;
    m_section = 0;
    m_next = {0};
    return Result::Ok;
}

std::unique_ptr<MusicFile> MusicEngine::OpenSection(int song, int section) const {
    const SongSection* found = m_songs.GetSection(song, section);
    return found ? MusicFile::Open(m_songs.GetFilePath(*m_songs.GetSong(song), found->name)) : nullptr;
}

// ---- Changing the song ----

// Without a file, the first read opens the section at its start.
MusicEngine::Result MusicEngine::StartVoice(const SongPlace& place, std::unique_ptr<MusicFile> file) {
    if (!m_initialized) return Result::NotInitialized;
    if (m_songs.GetCount() == 0) return Result::NoSongs;
    if (!m_enabled) return Result::Failed;

    DropVoice();
    m_song = place.song;
    m_section = place.section;
    m_next = {place.song};
    m_file = std::move(file);
    m_voice = std::make_unique<SoundStream>(static_cast<SoundStream::Client&>(*this));
    m_voice->SetVolume(m_volume);
    m_voice->PlayFromPosition(place.position);
    return Result::Ok;
}

void MusicEngine::DropVoice() {
    m_voice.reset();
    m_file.reset();
    m_fadeTarget.reset();
    m_song = NO_SONG;
    m_section = 0;
    m_next = {0};
}

MusicEngine::Result MusicEngine::Play(int song) { return StartVoice({song}, nullptr); }

MusicEngine::Result MusicEngine::ForceSection(const SongPlace& place) {
    m_fadeTarget.reset();
    musicDebug("forceSong(%d, %d, %d)\n", place.song, place.section, place.position);
    if (!m_initialized) return Result::NotInitialized;
    if (!m_songs.GetSong(place.song) || place.section < 0) return Result::Failed;
    if (!m_voice) return StartVoice(place, nullptr);

    auto file = OpenSection(place.song, place.section);
    return file ? StartVoice(place, std::move(file)) : Result::Failed;
}

MusicEngine::Result MusicEngine::SetSong(SongPlace place) {
    if (!m_initialized) return Result::NotInitialized;
    if (place.song < 0 || place.song > m_songs.GetCount()) place = {std::clamp(place.song, 0, m_songs.GetCount())};
    m_next = place;
    if (!m_voice) Play(place.song);
    return Result::Ok;
}

void MusicEngine::Fade(const SongPlace& place, int milliseconds) {
    if (!m_voice) {
        ForceSection(place);
        return;
    }
    if (place.song != NO_SONG) m_next = place;
    m_fadeTarget = place;
    m_voice->Fade(milliseconds, 0, SoundStream::AfterFade::Pause);
}

void MusicEngine::StepSong(int step) {
    const int last = m_songs.GetCount() - 1;
    const int song = m_next.song + step;
    const bool wraps = !m_voice || song < 0 || song > last;
    SetSong({!wraps ? song : step > 0 ? 0 : last});
}

MusicEngine::Result MusicEngine::ForceStop() {
    if (!m_initialized) return Result::NotInitialized;
    if (!m_voice) return Result::NoVoice;
    DropVoice();
    return Result::Ok;
}

// ---- The voice ----

void MusicEngine::FadeIn(int milliseconds) {
    if (!m_voice) return;
    m_fadeTarget.reset();
    m_voice->SetVolume(0);
    m_voice->Fade(milliseconds, m_volume, SoundStream::AfterFade::Continue);
}

void MusicEngine::WaitForFadeToFinish() {
    for (int pumps = 0; pumps < MOST_PUMPS_FOR_A_FADE && m_fadeTarget && m_fadeTarget->song >= 0; ++pumps)
        soundUpdate();
}

MusicEngine::Result MusicEngine::Pause() {
    if (!m_initialized) return Result::NotInitialized;
    if (!m_voice) return Result::NoVoice;
    m_voice->Pause();
    ++m_pauseCount;
    return Result::Ok;
}

MusicEngine::Result MusicEngine::Unpause() {
    if (!m_initialized) return Result::NotInitialized;
    const bool resume = m_pauseCount > 0 && --m_pauseCount == 0;
    if (!m_voice) return Result::NoVoice;
    if (resume) m_voice->Unpause();
    return Result::Ok;
}

void MusicEngine::SetVolume(int volume) {
    m_volume = volume;
    if (m_voice) m_voice->SetVolume(volume);
}

MusicEngine::Result MusicEngine::SetPosition(int32_t position) {
    if (!m_voice) return Result::Failed;
    m_voice->SetPosition(position);
    return Result::Ok;
}

void MusicEngine::OnStreamFinished() {
    // The last buffers take over a second to play out, and a song may have been asked for in that time.
    const SongPlace next = m_fadeTarget.value_or(m_next);
    DropVoice();
    if (m_songs.GetSong(next.song)) StartVoice(next, OpenSection(next.song, next.section));
}

void MusicEngine::OnFadeEnded() {
    const std::optional<SongPlace> target = std::exchange(m_fadeTarget, std::nullopt);
    if (!target) return;
    if (target->song == NO_SONG || ForceSection(*target) != Result::Ok) DropVoice();
}

// ---- Where it is ----

CString MusicEngine::GetSongName() const { return m_songs.GetSong(m_song) ? m_songs.GetSong(m_song)->name : CString(); }

CString MusicEngine::GetSectionName() const {
    if (m_section == SECTION_TAG) return m_tagPath;
    const SongSection* section = m_songs.GetSection(m_song, m_section);
    return section ? section->name : CString();
}

int32_t MusicEngine::GetPosition() const {
    return m_voice ? static_cast<int32_t>(m_sections.GetSectionOffset(m_voice->GetPlayedBytes())) : 0;
}

// ---- Feeding the voice ----

void MusicEngine::SeekStream(int64_t position) {
    m_sections.Clear();
    m_streamedBytes = 0;
    if (m_file) m_file->Seek(position);
}

SoundStream::Chunk MusicEngine::ReadStream(std::span<uint8_t> buffer) {
    m_sections.DropBefore(m_voice->GetPlayedBytes());

    size_t filled = 0;
    while (filled < buffer.size() && m_section != SECTION_ENDED) {
        const std::span<uint8_t> rest = buffer.subspan(filled);
        if (!m_file) m_file = OpenSection(m_song, m_section);

        if (m_file) {
            if (const PcmFormat format = m_file->GetFormat(); format.IsPlayable() && format != m_format) {
                if (filled > 0) break;  // a buffer has one format
                m_format = format;
            }
            filled += ReadFromFile(rest);
        } else if (m_songs.GetSection(m_song, m_section)) {
            // The file is missing: keep time with silence, and look for it again on the next read.
            std::fill(rest.begin(), rest.end(), 0);
            NoteStreamed(rest.size(), 0);
            filled = buffer.size();
        } else {
            EndStream();
        }
    }
    return {filled, m_format, m_section == SECTION_ENDED};
}

// Moves on to what follows when the file ends.
size_t MusicEngine::ReadFromFile(std::span<uint8_t> buffer) {
    const int64_t offset = m_file->Tell();
    size_t size = m_file->Read(buffer);
    size -= size % m_format.BytesPerFrame();
    NoteStreamed(size, offset);
    if (size == buffer.size()) return size;

    if (m_section == SECTION_TAG) {
        LeaveTag();
    } else if (offset == 0 && size == 0) {  // a song of such sections would spin for ever
        EndStream();
    } else {
        LeaveSection();
    }
    return size;
}

void MusicEngine::NoteStreamed(size_t size, int64_t offsetInSection) {
    m_sections.Add(m_song, m_section, m_streamedBytes, static_cast<int64_t>(size), offsetInSection);
    m_streamedBytes += static_cast<int64_t>(size);
}

void MusicEngine::LeaveSection() {
    const SongSection* section = m_songs.GetSection(m_song, m_section);
    if (!section) return EndStream();

    const auto& exits = section->exits;
    if (exits.contains(m_next.song)) {
        EnterSection(m_next.song, exits.at(m_next.song));
    } else if (section->tag.IsEmpty() && exits.contains(m_song)) {
        EnterSection(m_song, exits.at(m_song));
    } else if (section->tag.IsEmpty() || section->tag == SongSection::TAG_END) {
        EndStream();
    } else if (section->tag == SongSection::TAG_NONE) {
        EnterSection(m_next.song, 0);
    } else {
        EnterTag(section->tag);
    }
}

void MusicEngine::EnterSection(int song, int section) {
    m_song = song;
    m_section = section;
    m_file = OpenSection(song, section);
}

void MusicEngine::EnterTag(const CString& tag) {
    m_tagPath = m_songs.GetFilePath(*m_songs.GetSong(m_song), tag);
    m_file = MusicFile::Open(m_tagPath);
    m_song = m_next.song;
    m_section = SECTION_TAG;
    // The tag takes the place of a fade across. A fade to silence must still get there.
    if (!m_fadeTarget || m_fadeTarget->song != NO_SONG) {
        m_fadeTarget.reset();
        m_voice->ClearFade();
    }
    if (!m_file) LeaveTag();
}

void MusicEngine::LeaveTag() {
    const SongPlace next = std::exchange(m_next, {m_next.song});
    EnterSection(next.song, std::max(next.section, 0));
    if (m_file) m_file->Seek(SoundStream::RoundPosition(next.position));

    // A fade that the tag cut short would leave the new song at whatever volume it had reached.
    if (!m_voice->IsFading() && m_voice->GetVolume() != m_volume) {
        m_voice->Fade(FADE_BACK_MILLISECONDS, m_volume, SoundStream::AfterFade::Continue);
    }
}

void MusicEngine::EndStream() {
    m_file.reset();
    m_song = m_songs.GetCount();
    m_section = SECTION_ENDED;
    m_next = {m_song};
}
