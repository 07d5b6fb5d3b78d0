#include "video/webm_codecs.h"

#include <algorithm>
#include <cmath>

#include <vorbis/codec.h>
#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>

namespace {

ogg_packet AsOggPacket(ByteSpan bytes, bool first = false) {
    ogg_packet packet{};
    packet.packet = const_cast<uint8_t*>(bytes.data());
    packet.bytes = long(bytes.size());
    packet.b_o_s = first;
    packet.granulepos = -1;
    return packet;
}

// A length is written as bytes to be added up, the last of which is below 255.
uint64_t ReadLacedLength(ByteReader& reader) {
    uint64_t length = 0;
    for (uint8_t part = UINT8_MAX; part == UINT8_MAX; length += part) part = reader.Read<uint8_t>();
    return length;
}

int16_t ToSample(float level) { return std::isnan(level) ? 0 : int16_t(std::clamp(level, -1.0f, 1.0f) * INT16_MAX); }

}  // namespace

Vp8Decoder::Vp8Decoder(CSize size) : m_size(size), m_codec(std::make_unique<vpx_codec_ctx>()) {
    // Should this fail, so does every Decode.
    vpx_codec_dec_init(m_codec.get(), vpx_codec_vp8_dx(), nullptr, 0);
}

Vp8Decoder::~Vp8Decoder() { vpx_codec_destroy(m_codec.get()); }

bool Vp8Decoder::Decode(ByteSpan packet) {
    m_picture = {};
    if (packet.empty()) return false;
    const auto hasOurSize = [this](unsigned width, unsigned height) {
        return CSize{int(width), int(height)} == m_size;
    };

    // A key frame states a size of its own, which the decoder would allocate without asking.
    vpx_codec_stream_info_t info{.sz = sizeof info};
    vpx_codec_peek_stream_info(vpx_codec_vp8_dx(), packet.data(), unsigned(packet.size()), &info);
    if (info.is_kf && !hasOurSize(info.w, info.h)) return false;
    if (vpx_codec_decode(m_codec.get(), packet.data(), unsigned(packet.size()), nullptr, 0) != VPX_CODEC_OK)
        return false;

    vpx_codec_iter_t iterator = nullptr;
    const vpx_image_t* image = vpx_codec_get_frame(m_codec.get(), &iterator);
    if (image && hasOurSize(image->d_w, image->d_h)) {
        const auto plane = [image](int index) { return DrawPlane{image->planes[index], image->stride[index]}; };
        m_picture = {plane(VPX_PLANE_Y), plane(VPX_PLANE_U), plane(VPX_PLANE_V)};
    }
    return true;
}

struct VorbisPacketDecoder::State {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state synthesis{};
    vorbis_block block{};
};

VorbisPacketDecoder::VorbisPacketDecoder() : m_state(std::make_unique<State>()) {
    vorbis_info_init(&m_state->info);
    vorbis_comment_init(&m_state->comment);
}

VorbisPacketDecoder::~VorbisPacketDecoder() {
    vorbis_block_clear(&m_state->block);
    vorbis_dsp_clear(&m_state->synthesis);
    vorbis_comment_clear(&m_state->comment);
    vorbis_info_clear(&m_state->info);
}

std::unique_ptr<VorbisPacketDecoder> VorbisPacketDecoder::Open(ByteSpan lacedHeaders) {
    // The number of headers less one, the lengths of all but the last, and the headers.
    ByteReader reader(lacedHeaders);
    if (reader.Read<uint8_t>() != 2) return nullptr;
    const uint64_t identitySize = ReadLacedLength(reader);
    const uint64_t commentSize = ReadLacedLength(reader);
    ogg_packet headers[] = {AsOggPacket(reader.ReadBytes(identitySize), true),
                            AsOggPacket(reader.ReadBytes(commentSize)),
                            AsOggPacket(reader.ReadBytes(reader.Remaining()))};
    if (!reader.Ok()) return nullptr;

    std::unique_ptr<VorbisPacketDecoder> decoder(new VorbisPacketDecoder);
    State& state = *decoder->m_state;
    for (ogg_packet& header : headers) {
        if (vorbis_synthesis_headerin(&state.info, &state.comment, &header) != 0) return nullptr;
    }
    if (vorbis_synthesis_init(&state.synthesis, &state.info) != 0) return nullptr;
    vorbis_block_init(&state.synthesis, &state.block);
    return decoder;
}

int VorbisPacketDecoder::Channels() const { return m_state->info.channels == 2 ? 2 : 1; }

int VorbisPacketDecoder::SamplesPerSecond() const { return int(m_state->info.rate); }

void VorbisPacketDecoder::Decode(ByteSpan packet, std::vector<int16_t>& samples) {
    ogg_packet wrapped = AsOggPacket(packet);
    if (vorbis_synthesis(&m_state->block, &wrapped) != 0) return;
    vorbis_synthesis_blockin(&m_state->synthesis, &m_state->block);

    float** levels = nullptr;
    const int count = vorbis_synthesis_pcmout(&m_state->synthesis, &levels);
    const int channels = m_state->info.channels;
    for (int i = 0; i < count; ++i) {
        if (channels == 2) {
            samples.insert(samples.end(), {ToSample(levels[0][i]), ToSample(levels[1][i])});
            continue;
        }
        float sum = 0;
        for (int channel = 0; channel < channels; ++channel) sum += levels[channel][i];
        samples.push_back(ToSample(sum / std::sqrt(float(channels))));
    }
    vorbis_synthesis_read(&m_state->synthesis, count);
}

void VorbisPacketDecoder::Rewind() { vorbis_synthesis_restart(&m_state->synthesis); }
