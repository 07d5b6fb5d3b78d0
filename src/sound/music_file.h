// A music file, read as decoded 16-bit samples. Sizes and positions are in bytes of those.
//
// It holds Ogg Vorbis data, ACM data, or "DAFS": a big-endian count, that many bytes of samples that stand in for the
// first decoded ones, and then ACM data.
#pragma once

#include <memory>
#include <string_view>

#include "res/res_bytes.h"
#include "sound/audio_decoder.h"

class MusicFile {
public:
    // Null when there is no such file. A damaged one opens, is logged, and is empty.
    static std::unique_ptr<MusicFile> Open(std::string_view path);

    // A short count means the end, whether the proper one or damage.
    size_t Read(std::span<uint8_t> destination);
    // Decodes its way there, from the start unless the position lies ahead. Answers the position reached.
    int64_t Seek(int64_t position);
    int64_t Tell() const { return m_position; }
    int64_t GetSize() const { return m_decoder ? m_decoder->GetSize() : 0; }
    PcmFormat GetFormat() const { return m_decoder ? m_decoder->GetFormat() : PcmFormat{}; }

private:
    void Restart();

    ResBytes m_bytes;
    std::unique_ptr<AudioDecoder> m_decoder;
    ByteSpan m_prefix;  // what is left of it
    int64_t m_position = 0;
};
