#include "sound/res_wave.h"

#include <algorithm>

#include "foundation/log.h"
#include "sound/audio_decoder.h"

namespace {

// A sound is decoded whole, and a few compressed bytes can claim any length. This is 25 minutes at CD quality.
constexpr int64_t MAX_WAVE_SIZE = 256 << 20;

struct WavcHeader {
    uint32_t uncompressedSize = 0;
    uint32_t compressedSize = 0;
    uint32_t dataOffset = 0;
    uint16_t channels = 0;
    uint16_t sampleRate = 0;

    // After the signature. The sample width is passed over: ACM data always decodes to 16 bits.
    static void Fields(auto& io, auto& self) {
        io(self.uncompressedSize, self.compressedSize, self.dataOffset, self.channels, Padding{2}, self.sampleRate);
    }
};

PcmFormat ReadFormatChunk(ByteSpan chunk) {
    constexpr uint16_t TAG_PCM = 1;
    constexpr uint16_t TAG_EXTENSIBLE = 0xFFFE;
    constexpr size_t EXTENSIBLE_TAG_OFFSET = 24;

    ByteReader reader(chunk);
    uint16_t tag = 0;
    PcmFormat format;
    reader(tag, format.nChannels, format.nSamplesPerSec, Padding{6}, format.wBitsPerSample);
    if (tag == TAG_EXTENSIBLE) tag = reader.At(EXTENSIBLE_TAG_OFFSET).Read<uint16_t>();
    return reader.Ok() && tag == TAG_PCM ? format : PcmFormat{};
}

}  // namespace

CResWave::Wave CResWave::ReadRiff(ByteSpan file) {
    ByteReader reader(file);
    reader(Padding{8});
    if (reader.ReadText(4) != "WAVE") return {};

    Wave wave;
    while (!reader.AtEnd()) {
        const std::string_view name = reader.ReadText(4);
        const auto size = reader.Read<uint32_t>();
        // Recorders that cannot seek leave a size that is too large.
        const ByteSpan chunk = reader.ReadBytes(std::min<size_t>(size, reader.Remaining()));
        reader.Skip(size % 2);
        if (name == "fmt ") wave.format = ReadFormatChunk(chunk);
        if (name == "data") wave.data = chunk;
    }
    wave.size = static_cast<int64_t>(wave.data.size());
    return wave;
}

CResWave::Wave CResWave::ReadWavc(ByteSpan file) {
    ByteReader reader(file);
    WavcHeader header;
    if (reader.ReadText(8) != "WAVCV1.0" || !reader(header)) return {};
    if (header.dataOffset > file.size() || header.compressedSize > file.size()) return {};

    const ByteSpan acm = file.subspan(header.dataOffset);
    const auto decoder = Create_AudioDecoder(acm);
    if (!decoder) return {};
    return {{header.channels, header.sampleRate},
            std::min<int64_t>(header.uncompressedSize, decoder->GetSize()),
            acm,
            Create_AudioDecoder};
}

CResWave::Wave CResWave::ReadOgg(ByteSpan file) {
    const auto decoder = Create_AudioDecoderOgg(file);
    if (!decoder) return {};
    return {decoder->GetFormat(), decoder->GetSize(), file, Create_AudioDecoderOgg};
}

bool CResWave::Parse(std::span<uint8_t> data) {
    Wave wave = IsOggData(data) ? ReadOgg(data) : AsText(data).starts_with("RIFF") ? ReadRiff(data) : ReadWavc(data);
    if (!wave.format.IsPlayable() || wave.size < wave.format.BytesPerFrame() || wave.size > MAX_WAVE_SIZE) {
        Log("Sound %s is damaged or of an unsupported kind", GetFileName().c_str());
        m_wave = {};
        return false;
    }
    wave.size -= wave.size % wave.format.BytesPerFrame();
    m_wave = wave;
    return true;
}

void CResWave::Dump() {
    m_wave = {};
    CRes::Dump();
}

bool CResWave::CopyWaveData(std::span<uint8_t> destination) const {
    const size_t size = GetWaveSize();
    if (size == 0 || destination.size() < size) return false;
    if (!m_wave.createDecoder) {
        std::copy_n(m_wave.data.begin(), size, destination.begin());
        return true;
    }
    const auto decoder = m_wave.createDecoder(m_wave.data);
    if (decoder && decoder->Read(destination.first(size)) == size) return true;
    Log("Sound %s cannot be decoded", GetFileName().c_str());
    return false;
}
