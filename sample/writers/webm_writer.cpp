#include "writers/webm_writer.h"

#include <algorithm>

#include <libyuv/convert.h>
#include <libyuv/planar_functions.h>
#include <vpx/vp8cx.h>
#include <vpx/vpx_encoder.h>

#include "foundation/log.h"
#include "writers/vorbis_encoder.h"

namespace {

// Element ids, with their length marks.
enum Element : uint32_t {
    EBML = 0x1A45DFA3,
    DOC_TYPE = 0x4282,
    DOC_TYPE_VERSION = 0x4287,
    DOC_TYPE_READ_VERSION = 0x4285,
    SEGMENT = 0x18538067,
    INFO = 0x1549A966,
    TIMECODE_SCALE = 0x2AD7B1,
    MUXING_APP = 0x4D80,
    WRITING_APP = 0x5741,
    TRACKS = 0x1654AE6B,
    TRACK_ENTRY = 0xAE,
    TRACK_NUMBER = 0xD7,
    TRACK_UID = 0x73C5,
    TRACK_TYPE = 0x83,
    DEFAULT_DURATION = 0x23E383,
    CODEC_ID = 0x86,
    CODEC_PRIVATE = 0x63A2,
    VIDEO = 0xE0,
    PIXEL_WIDTH = 0xB0,
    PIXEL_HEIGHT = 0xBA,
    ALPHA_MODE = 0x53C0,
    AUDIO = 0xE1,
    SAMPLING_FREQUENCY = 0xB5,
    CHANNELS = 0x9F,
    CLUSTER = 0x1F43B675,
    TIMECODE = 0xE7,
    SIMPLE_BLOCK = 0xA3,
    BLOCK_GROUP = 0xA0,
    BLOCK = 0xA1,
    REFERENCE_BLOCK = 0xFB,
    BLOCK_ADDITIONS = 0x75A1,
    BLOCK_MORE = 0xA6,
    BLOCK_ADD_ID = 0xEE,
    BLOCK_ADDITIONAL = 0xA5,
};

// A track's number is also its type.
constexpr uint8_t PICTURE_TRACK = 1;
constexpr uint8_t SOUND_TRACK = 2;
constexpr uint32_t NANOSECONDS_PER_MS = 1'000'000;
constexpr int CLUSTER_TIME = 5000;
constexpr uint8_t NEUTRAL_CHROMA = 128;

struct Packet {
    uint8_t track = 0;
    int time = 0;
    bool key = true;
    Bytes data;
    Bytes alpha;
};

Bytes Join(std::initializer_list<Bytes> parts) {
    ByteWriter writer;
    for (const Bytes& part : parts) writer.WriteBytes(part);
    return writer.Take();
}

Bytes BigEndian(uint64_t value, int width) {
    Bytes bytes;
    while (width-- > 0) bytes.push_back(uint8_t(value >> 8 * width));
    return bytes;
}

Bytes Wrap(Element id, const Bytes& body) {
    constexpr uint32_t FOUR_BYTE_LENGTH = 0x10000000;
    return Join(
        {BigEndian(id, int(std::bit_width(uint32_t(id)) + 7) / 8), BigEndian(FOUR_BYTE_LENGTH | body.size(), 4), body});
}

Bytes Group(Element id, std::initializer_list<Bytes> children) { return Wrap(id, Join(children)); }
Bytes Number(Element id, uint32_t value) { return Wrap(id, BigEndian(value, 4)); }
Bytes Text(Element id, std::string_view text) { return Wrap(id, ToBytes(text)); }

// The colours, or else the alpha as a grey picture.
std::vector<Packet> EncodePictures(const MovieSource& movie, bool alpha) {
    const int width = movie.size.cx, height = movie.size.cy;
    vpx_codec_enc_cfg_t settings;
    vpx_codec_enc_config_default(vpx_codec_vp8_cx(), &settings, 0);
    settings.g_w = unsigned(width);
    settings.g_h = unsigned(height);
    settings.g_timebase = {1, movie.picturesPerSecond};
    settings.rc_max_quantizer = 12;
    settings.kf_mode = VPX_KF_DISABLED;  // colour and alpha must have their key frames in the same places
    vpx_codec_ctx_t codec;
    ENGINE_ASSERT(vpx_codec_enc_init(&codec, vpx_codec_vp8_cx(), &settings, 0) == VPX_CODEC_OK);
    vpx_image_t* image = vpx_img_alloc(nullptr, VPX_IMG_FMT_I420, settings.g_w, settings.g_h, 1);
    uint8_t* const* plane = image->planes;
    const int* pitch = image->stride;

    std::vector<Packet> packets;
    for (const std::vector<uint32_t>& picture : movie.pictures) {
        ENGINE_ASSERT(picture.size() == size_t(width) * size_t(height));
        const auto* pixels = reinterpret_cast<const uint8_t*>(picture.data());
        if (alpha) {
            libyuv::I420Rect(plane[0], pitch[0], plane[1], pitch[1], plane[2], pitch[2], 0, 0, width, height, 0,
                             NEUTRAL_CHROMA, NEUTRAL_CHROMA);
            libyuv::ARGBExtractAlpha(pixels, 4 * width, plane[0], pitch[0], width, height);
        } else {
            libyuv::ABGRToI420(pixels, 4 * width, plane[0], pitch[0], plane[1], pitch[1], plane[2], pitch[2], width,
                               height);
        }
        const int number = int(packets.size());
        vpx_codec_encode(&codec, image, number, 1, 0, VPX_DL_GOOD_QUALITY);
        vpx_codec_iter_t iterator = nullptr;
        const vpx_codec_cx_pkt_t* packet = vpx_codec_get_cx_data(&codec, &iterator);
        ENGINE_ASSERT(packet && packet->kind == VPX_CODEC_CX_FRAME_PKT);
        const auto& frame = packet->data.frame;
        packets.push_back({PICTURE_TRACK, number * 1000 / movie.picturesPerSecond,
                           (frame.flags & VPX_FRAME_IS_KEY) != 0,
                           ToBytes(ByteSpan(static_cast<const uint8_t*>(frame.buf), frame.sz))});
    }
    vpx_img_free(image);
    vpx_codec_destroy(&codec);
    return packets;
}

Bytes TrackEntry(uint8_t track, std::string_view codec, const Bytes& details) {
    return Group(TRACK_ENTRY, {Number(TRACK_NUMBER, track), Number(TRACK_UID, track), Number(TRACK_TYPE, track),
                               Text(CODEC_ID, codec), details});
}

Bytes PictureTrack(const MovieSource& movie) {
    return TrackEntry(PICTURE_TRACK, "V_VP8",
                      Join({Number(DEFAULT_DURATION, 1000 * NANOSECONDS_PER_MS / movie.picturesPerSecond),
                            Group(VIDEO, {Number(PIXEL_WIDTH, movie.size.cx), Number(PIXEL_HEIGHT, movie.size.cy),
                                          Number(ALPHA_MODE, movie.withAlpha)})}));
}

// Adds the sound's packets and gives its track.
Bytes EncodeSound(const MovieSource& movie, std::vector<Packet>& packets) {
    const std::vector<VorbisPacket> encoded = EncodeVorbis(movie.samples, movie.channels, movie.samplesPerSecond);
    int64_t position = 0;
    for (const VorbisPacket& packet : std::span(encoded).subspan(VORBIS_HEADER_COUNT)) {
        packets.push_back({SOUND_TRACK, int(position * 1000 / movie.samplesPerSecond), true, packet.bytes});
        position = packet.endPosition;
    }

    Bytes lengths{VORBIS_HEADER_COUNT - 1};
    for (const VorbisPacket& header : {encoded[0], encoded[1]}) {
        lengths.insert(lengths.end(), header.bytes.size() / UINT8_MAX, UINT8_MAX);
        lengths.push_back(uint8_t(header.bytes.size() % UINT8_MAX));
    }
    return TrackEntry(
        SOUND_TRACK, "A_VORBIS",
        Join({Group(CODEC_PRIVATE, {lengths, encoded[0].bytes, encoded[1].bytes, encoded[2].bytes}),
              Group(AUDIO, {Number(SAMPLING_FREQUENCY, std::bit_cast<uint32_t>(float(movie.samplesPerSecond))),
                            Number(CHANNELS, movie.channels)})}));
}

Bytes Block(const Packet& packet, int clusterTime, int pictureTime) {
    constexpr uint8_t ONE_BYTE_NUMBER = 0x80, KEY_FRAME = 0x80;
    const Bytes head = Join({{uint8_t(ONE_BYTE_NUMBER | packet.track)}, BigEndian(packet.time - clusterTime, 2)});
    if (packet.alpha.empty()) return Group(SIMPLE_BLOCK, {head, {packet.key ? KEY_FRAME : uint8_t(0)}, packet.data});
    return Group(
        BLOCK_GROUP,
        {Group(BLOCK, {head, {0}, packet.data}), packet.key ? Bytes() : Number(REFERENCE_BLOCK, -pictureTime),
         Wrap(BLOCK_ADDITIONS, Group(BLOCK_MORE, {Number(BLOCK_ADD_ID, 1), Wrap(BLOCK_ADDITIONAL, packet.alpha)}))});
}

}  // namespace

Bytes WriteWebm(const MovieSource& movie) {
    std::vector<Packet> packets = EncodePictures(movie, false);
    if (movie.withAlpha) {
        std::vector<Packet> alpha = EncodePictures(movie, true);
        for (size_t i = 0; i < packets.size(); ++i) packets[i].alpha = std::move(alpha[i].data);
    }
    const Bytes soundTrack = movie.samples.empty() ? Bytes() : EncodeSound(movie, packets);
    std::stable_sort(packets.begin(), packets.end(), [](const Packet& a, const Packet& b) { return a.time < b.time; });

    ByteWriter clusters;
    for (auto packet = packets.begin(); packet != packets.end();) {
        const int clusterTime = packet->time;
        ByteWriter blocks;
        for (; packet != packets.end() && packet->time < clusterTime + CLUSTER_TIME; ++packet) {
            blocks.WriteBytes(Block(*packet, clusterTime, 1000 / movie.picturesPerSecond));
        }
        clusters.WriteBytes(Group(CLUSTER, {Number(TIMECODE, clusterTime), blocks.Take()}));
    }

    return Join({Group(EBML, {Text(DOC_TYPE, "webm"), Number(DOC_TYPE_VERSION, 2), Number(DOC_TYPE_READ_VERSION, 2)}),
                 Group(SEGMENT, {Group(INFO, {Number(TIMECODE_SCALE, NANOSECONDS_PER_MS), Text(MUXING_APP, "Vantgard"),
                                              Text(WRITING_APP, "Vantgard")}),
                                 Group(TRACKS, {PictureTrack(movie), soundTrack}), clusters.Take()})});
}
