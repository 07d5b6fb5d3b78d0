// Decoders that turn ACM and Ogg Vorbis data into signed 16-bit samples.
#pragma once

#include "foundation/bytes.h"
#include "sound/pcm_format.h"

#include <cstddef>
#include <memory>
#include <span>

class AudioDecoder {
public:
    virtual ~AudioDecoder() = default;

    // Writes whole samples and returns how many bytes that made. A short count means the end of the stream, or damage.
    virtual size_t Read(std::span<uint8_t> destination) = 0;

    const PcmFormat& GetFormat() const { return m_format; }
    // The size of the decoded stream in bytes, as its header claims.
    int64_t GetSize() const { return m_size; }

protected:
    PcmFormat m_format;
    int64_t m_size = 0;
};

bool IsOggData(ByteSpan data);

// Both answer null for data they do not accept. The data must outlive the decoder.
std::unique_ptr<AudioDecoder> Create_AudioDecoder(ByteSpan acm);
std::unique_ptr<AudioDecoder> Create_AudioDecoderOgg(ByteSpan ogg);
