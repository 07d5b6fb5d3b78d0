#include "sound/music_file.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "res/mount.h"
#include "sound/music_debug.h"

std::unique_ptr<MusicFile> MusicFile::Open(std::string_view path) {
    auto file = std::make_unique<MusicFile>();
    file->m_bytes = dimmLoadFile(path);
    if (file->m_bytes.empty()) return nullptr;
    file->Restart();
    if (!file->m_decoder) Log("Music file %s is damaged or of an unsupported kind", CString(path).c_str());
    return file;
}

void MusicFile::Restart() {
    const ByteSpan data = m_bytes.Span();
    m_position = 0;
    m_prefix = {};

    if (ByteReader reader(data); reader.ReadText(4) == "DAFS") {
        uint32_t size = 0;
        for (const uint8_t byte : reader.ReadBytes(sizeof size)) size = size << 8 | byte;
        m_prefix = reader.ReadBytes(size);
        m_decoder = Create_AudioDecoder(reader.ReadBytes(reader.Remaining()));
    } else {
        m_decoder = IsOggData(data) ? Create_AudioDecoderOgg(data) : Create_AudioDecoder(data);
    }
    if (!GetFormat().IsPlayable()) m_decoder.reset();
}

size_t MusicFile::Read(std::span<uint8_t> destination) {
    if (!m_decoder) return 0;
    const size_t count = m_decoder->Read(destination);
    const size_t replaced = std::min(count, m_prefix.size());
    std::copy_n(m_prefix.begin(), replaced, destination.begin());
    m_prefix = m_prefix.subspan(replaced);
    m_position += static_cast<int64_t>(count);
    return count;
}

int64_t MusicFile::Seek(int64_t position) {
    musicDebug("audioSeek: %d %d %d\n", 0, static_cast<int>(position), SEEK_SET);
    if (position < m_position) Restart();

    std::array<uint8_t, 4096> discarded;
    while (m_position < position) {
        const auto wanted = static_cast<size_t>(std::min<int64_t>(position - m_position, discarded.size()));
        if (Read(std::span(discarded).first(wanted)) < wanted) break;
    }
    return m_position;
}
