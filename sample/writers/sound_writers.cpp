#include "writers/sound_writers.h"

#include <ogg/ogg.h>

#include "writers/vorbis_encoder.h"

Bytes WriteWav(const Recording& recording, int bitsPerSample) {
    constexpr uint16_t TAG_PCM = 1;
    constexpr uint32_t FORMAT_SIZE = 16;
    const auto frameSize = static_cast<uint16_t>(recording.channels * bitsPerSample / 8);
    const auto dataSize = static_cast<uint32_t>(recording.samples.size() * bitsPerSample / 8);

    ByteWriter out;
    out.WriteText("RIFF");
    out(uint32_t{});
    out.WriteText("WAVEfmt ");
    out(FORMAT_SIZE, TAG_PCM, As<uint16_t>(recording.channels), As<uint32_t>(recording.samplesPerSecond),
        static_cast<uint32_t>(recording.samplesPerSecond * frameSize), frameSize, As<uint16_t>(bitsPerSample));
    out.WriteText("data");
    out(dataSize);
    if (bitsPerSample == 8) {
        for (const int16_t sample : recording.samples) out(static_cast<uint8_t>((sample >> 8) + 128));
    } else {
        out(recording.samples);
    }
    out(Padding{dataSize % 2});
    out.Patch(4, out.Position() - 8);
    return out.Take();
}

Bytes WriteWavc(const Recording& recording, const AcmPacking& packing) {
    constexpr uint32_t HEADER_SIZE = 28;
    constexpr uint16_t BITS_PER_SAMPLE = 16;
    const Bytes acm = WriteAcm(recording, packing);

    ByteWriter out;
    out.WriteText("WAVCV1.0");
    out(static_cast<uint32_t>(recording.samples.size() * sizeof(int16_t)), static_cast<uint32_t>(acm.size()),
        HEADER_SIZE, As<uint16_t>(recording.channels), BITS_PER_SAMPLE, As<uint16_t>(recording.samplesPerSecond),
        Padding{2});
    out.WriteBytes(acm);
    return out.Take();
}

Bytes WriteDafs(std::span<const int16_t> prefix, ByteSpan acm) {
    ByteWriter out;
    out.WriteText("DAFS");
    for (const int shift : {24, 16, 8, 0}) out(static_cast<uint8_t>(prefix.size_bytes() >> shift));
    out(prefix);
    out.WriteBytes(acm);
    return out.Take();
}

Bytes WriteOgg(const Recording& recording) {
    constexpr int SERIAL_NUMBER = 1;
    std::vector<VorbisPacket> packets = EncodeVorbis(recording.samples, recording.channels, recording.samplesPerSecond);

    ByteWriter out;
    ogg_stream_state stream;
    ogg_stream_init(&stream, SERIAL_NUMBER);
    for (size_t i = 0; i < packets.size(); ++i) {
        ogg_packet packet{.packet = packets[i].bytes.data(),
                          .bytes = static_cast<long>(packets[i].bytes.size()),
                          .b_o_s = i == 0,
                          .e_o_s = i + 1 == packets.size(),
                          .granulepos = packets[i].endPosition,
                          .packetno = static_cast<ogg_int64_t>(i)};
        ogg_stream_packetin(&stream, &packet);
        // The sound begins on a page of its own.
        const auto takePage = i + 1 == VORBIS_HEADER_COUNT ? ogg_stream_flush : ogg_stream_pageout;
        for (ogg_page page; takePage(&stream, &page);) {
            out.WriteBytes({page.header, static_cast<size_t>(page.header_len)});
            out.WriteBytes({page.body, static_cast<size_t>(page.body_len)});
        }
    }
    ogg_stream_clear(&stream);
    return out.Take();
}

Bytes WriteWfx(const WfxSettings& settings) {
    ByteWriter out;
    out.WriteText("WFX V1.0");
    out(settings.range, settings.flags, settings.pitchVariance, settings.volumeVariance, Padding{240});
    return out.Take();
}
