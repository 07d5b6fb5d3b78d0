// The two decoders of a movie, each fed one packet at a time.
#pragma once

#include <memory>
#include <vector>

#include "foundation/bytes.h"
#include "foundation/geometry.h"
#include "video/draw.h"

struct vpx_codec_ctx;

class Vp8Decoder {
public:
    struct Picture {
        DrawPlane y, u, v;
    };

    explicit Vp8Decoder(CSize size);
    ~Vp8Decoder();

    // False for a damaged packet, or one of another size.
    bool Decode(ByteSpan packet);
    // Of the last packet, until the next; null when that gave none.
    const Picture* GetPicture() const { return m_picture.y.bytes ? &m_picture : nullptr; }

private:
    CSize m_size;
    std::unique_ptr<vpx_codec_ctx> m_codec;
    Picture m_picture;
};

class VorbisPacketDecoder {
public:
    // Null when the headers are damaged.
    static std::unique_ptr<VorbisPacketDecoder> Open(ByteSpan lacedHeaders);
    ~VorbisPacketDecoder();

    // 1 or 2: surround sound is mixed down to one.
    int Channels() const;
    int SamplesPerSecond() const;
    // Appends the packet's samples; a damaged one has none.
    void Decode(ByteSpan packet, std::vector<int16_t>& samples);
    void Rewind();

private:
    struct State;

    VorbisPacketDecoder();

    std::unique_ptr<State> m_state;
};
