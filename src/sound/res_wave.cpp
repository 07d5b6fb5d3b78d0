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

// Hands an ACM decoder the bytes of a sound in memory.
struct MemoryReader {
    ByteSpan data;

    static int Read(void* self, void* destination, int length) {
        auto& reader = *static_cast<MemoryReader*>(self);
        const size_t count = std::min(reader.data.size(), static_cast<size_t>(std::max(length, 0)));
        std::copy_n(reader.data.begin(), count, static_cast<uint8_t*>(destination));
        reader.data = reader.data.subspan(count);
        return static_cast<int>(count);
    }
};

// Decodes into the destination, and answers whether it was filled.
bool DecodeAcm(ByteSpan acm, std::span<uint8_t> destination) {
    MemoryReader reader{acm};
    int channels = 0, sampleRate = 0, samples = 0;
    AudioDecoder* decoder = Create_AudioDecoder(MemoryReader::Read, &reader, &channels, &sampleRate, &samples);
    if (!decoder) return false;
    const auto size = static_cast<int>(destination.size());
    const bool filled = AudioDecoder_Read(decoder, destination.data(), size) == size;
    AudioDecoder_Close(decoder);
    return filled;
}

bool DecodeOgg(ByteSpan ogg, std::span<uint8_t> destination) {
    int channels = 0, sampleRate = 0, size = 0;
    AudioDecoder* decoder = Create_AudioDecoderOggFromMemory(ogg, &channels, &sampleRate, &size);
    if (!decoder) return false;
    const auto wanted = static_cast<int>(destination.size());
    const bool filled = AudioDecoder_ReadOgg(decoder, destination.data(), wanted) == wanted;
    AudioDecoder_CloseOgg(decoder);
    return filled;
}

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

    MemoryReader acm{file.subspan(header.dataOffset)};
    int channels = 0, sampleRate = 0, samples = 0;
    AudioDecoder* decoder = Create_AudioDecoder(MemoryReader::Read, &acm, &channels, &sampleRate, &samples);
    if (!decoder) return {};
    AudioDecoder_Close(decoder);
    return {{header.channels, header.sampleRate},
            std::min<int64_t>(header.uncompressedSize, int64_t{samples} * 2),
            file.subspan(header.dataOffset),
            Wave::Coding::Acm};
}

CResWave::Wave CResWave::ReadOgg(ByteSpan file) {
    int channels = 0, sampleRate = 0, size = 0;
    AudioDecoder* decoder = Create_AudioDecoderOggFromMemory(file, &channels, &sampleRate, &size);
    if (!decoder) return {};
    AudioDecoder_CloseOgg(decoder);
    return {{static_cast<uint16_t>(channels), static_cast<uint32_t>(sampleRate)}, size, file, Wave::Coding::Ogg};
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
    switch (m_wave.coding) {
        case Wave::Coding::Plain: std::copy_n(m_wave.data.begin(), size, destination.begin()); return true;
        case Wave::Coding::Acm:
            if (DecodeAcm(m_wave.data, destination.first(size))) return true;
            break;
        case Wave::Coding::Ogg:
            if (DecodeOgg(m_wave.data, destination.first(size))) return true;
            break;
    }
    Log("Sound %s cannot be decoded", GetFileName().c_str());
    return false;
}
