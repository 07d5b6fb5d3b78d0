#include "writers/vorbis_encoder.h"

#include <algorithm>

#include <vorbis/vorbisenc.h>

#include "foundation/log.h"

std::vector<VorbisPacket> EncodeVorbis(std::span<const int16_t> samples, int channels, int samplesPerSecond) {
    constexpr float QUALITY = 0.5f;
    constexpr size_t BATCH = 1024;
    vorbis_info info;
    vorbis_info_init(&info);
    ENGINE_ASSERT(vorbis_encode_init_vbr(&info, channels, samplesPerSecond, QUALITY) == 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state analysis;
    vorbis_analysis_init(&analysis, &info);
    vorbis_block block;
    vorbis_block_init(&analysis, &block);

    std::vector<VorbisPacket> packets;
    const auto keep = [&](const ogg_packet& packet) {
        packets.push_back({ToBytes(ByteSpan(packet.packet, size_t(packet.bytes))), packet.granulepos});
    };
    ogg_packet headers[VORBIS_HEADER_COUNT];
    vorbis_analysis_headerout(&analysis, &comment, &headers[0], &headers[1], &headers[2]);
    std::for_each(std::begin(headers), std::end(headers), keep);

    // An empty batch ends the stream.
    for (size_t count = BATCH; count > 0; samples = samples.subspan(count * channels)) {
        count = std::min(BATCH, samples.size() / channels);
        float** levels = vorbis_analysis_buffer(&analysis, BATCH);
        for (size_t i = 0; i < count * channels; ++i) levels[i % channels][i / channels] = samples[i] / 32768.0f;
        vorbis_analysis_wrote(&analysis, int(count));
        while (vorbis_analysis_blockout(&analysis, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            for (ogg_packet packet; vorbis_bitrate_flushpacket(&analysis, &packet);) keep(packet);
        }
    }

    vorbis_block_clear(&block);
    vorbis_dsp_clear(&analysis);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return packets;
}
