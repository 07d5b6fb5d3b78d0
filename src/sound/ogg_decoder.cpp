// Ogg Vorbis through vorbisfile, reading from an audio file or from memory.
#include "foundation/log.h"
#include "res/audio_file.h"
#include "sound/decoder_record.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::string_view MAGIC = "OggS";
constexpr int64_t MAX_FRAMES = int64_t{1} << 28;  // keeps the size in bytes inside an int
constexpr size_t LARGEST_READ = 1 << 16;

// ---- Where the compressed bytes come from ----

size_t ReadFile(void* destination, size_t size, size_t count, void* stream) {
    return size == 0 ? 0 : audio_fread(destination, size, count, static_cast<AudioFile*>(stream)) / size;
}

int SeekFile(void* stream, ogg_int64_t offset, int whence) {
    return audio_fseek(static_cast<AudioFile*>(stream), static_cast<long>(offset), whence);
}

long TellFile(void* stream) { return audio_ftell(static_cast<AudioFile*>(stream)); }

// The file is the caller's to close.
constexpr ov_callbacks FILE_CALLBACKS = {ReadFile, SeekFile, nullptr, TellFile};

struct Memory {
    ByteSpan data;
    size_t position = 0;
};

size_t ReadMemory(void* destination, size_t size, size_t count, void* source) {
    auto& memory = *static_cast<Memory*>(source);
    if (size == 0) return 0;
    count = std::min(count, (memory.data.size() - memory.position) / size);
    std::copy_n(memory.data.data() + memory.position, count * size, static_cast<uint8_t*>(destination));
    memory.position += count * size;
    return count;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto& memory = *static_cast<Memory*>(source);
    const auto size = static_cast<int64_t>(memory.data.size());
    const int64_t base = whence == SEEK_END ? size : whence == SEEK_CUR ? static_cast<int64_t>(memory.position) : 0;
    if (offset < -base || offset > size - base) return -1;
    memory.position = static_cast<size_t>(base + offset);
    return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<Memory*>(source)->position); }

constexpr ov_callbacks MEMORY_CALLBACKS = {ReadMemory, SeekMemory, nullptr, TellMemory};

// ---- The decoder ----

class OggDecoder final : public AudioDecoder {
public:
    explicit OggDecoder(ByteSpan data = {}) : m_memory{data} {}
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;
    ~OggDecoder() override { Clear(); }

    bool Open(void* source, const ov_callbacks& callbacks) {
        m_open = ov_open_callbacks(source, &m_file, nullptr, 0, callbacks) == 0;
        if (!m_open) return false;
        const vorbis_info* info = ov_info(&m_file, -1);
        const int64_t frames = ov_pcm_total(&m_file, -1);
        if (!info || info->channels <= 0 || info->channels > 2 || frames < 0 || frames > MAX_FRAMES) return false;
        m_channels = info->channels;
        m_sampleRate = static_cast<int>(info->rate);
        m_size = static_cast<int>(frames * m_channels * 2);
        return true;
    }

    bool OpenMemory() { return Open(&m_memory, MEMORY_CALLBACKS); }

    int Read(std::span<uint8_t> destination) {
        constexpr int BIG_ENDIAN_OUTPUT = 0;
        constexpr int SIGNED_OUTPUT = 1;

        if (!m_open) return -1;
        const size_t frame = static_cast<size_t>(m_channels) * sizeof(int16_t);
        size_t written = 0;
        while (destination.size() - written >= frame) {
            const auto wanted = static_cast<int>(std::min(destination.size() - written, LARGEST_READ));
            int link = 0;
            const long count = ov_read(&m_file, reinterpret_cast<char*>(&destination[written]), wanted,
                                       BIG_ENDIAN_OUTPUT, sizeof(int16_t), SIGNED_OUTPUT, &link);
            if (count == 0) break;
            const vorbis_info* info = ov_info(&m_file, link);
            if (count < 0 || !info || info->channels != m_channels || info->rate != m_sampleRate) {
                // What came before the damage is good, so it is handed over; the next read fails.
                Log("Damaged Ogg Vorbis sound data");
                Clear();
                return written > 0 ? static_cast<int>(written) : -1;
            }
            written += static_cast<size_t>(count);
        }
        return static_cast<int>(written);
    }

    int GetChannels() const { return m_channels; }
    int GetSampleRate() const { return m_sampleRate; }
    int GetSize() const { return m_size; }

private:
    void Clear() {
        if (m_open) ov_clear(&m_file);
        m_open = false;
    }

    Memory m_memory;
    OggVorbis_File m_file{};
    bool m_open = false;
    int m_channels = 0;
    int m_sampleRate = 0;
    int m_size = 0;
};

AudioDecoder* Finish(OggDecoder* decoder, bool opened, int* channels, int* sampleRate) {
    if (decoder && !opened) {
        DeleteDecoder(decoder);
        decoder = nullptr;
    }
    *channels = decoder ? decoder->GetChannels() : 0;
    *sampleRate = decoder ? decoder->GetSampleRate() : 0;
    return decoder;
}

}  // namespace

bool IsOggData(ByteSpan data) { return AsText(data).starts_with(MAGIC); }

AudioDecoder* Create_AudioDecoderOgg(AudioDecoderReadFunc, AudioFile* stream, int* channels, int* sampleRate,
                                     int* size) {
    OggDecoder* decoder = NewDecoder<OggDecoder>();
    const bool opened = decoder && stream && decoder->Open(stream, FILE_CALLBACKS);
    if (!opened) *size = 0;
    return Finish(decoder, opened, channels, sampleRate);
}

AudioDecoder* Create_AudioDecoderOggFromMemory(ByteSpan ogg, int* channels, int* sampleRate, int* size) {
    OggDecoder* decoder = NewDecoder<OggDecoder>(ogg);
    const bool opened = decoder && decoder->OpenMemory();
    *size = opened ? decoder->GetSize() : 0;
    return Finish(decoder, opened, channels, sampleRate);
}

int AudioDecoder_ReadOgg(AudioDecoder* decoder, void* destination, int byteCount) {
    if (!decoder || !destination || byteCount <= 0) return 0;
    return static_cast<OggDecoder&>(*decoder).Read(
        {static_cast<uint8_t*>(destination), static_cast<size_t>(byteCount)});
}

void AudioDecoder_CloseOgg(AudioDecoder* decoder) { DeleteDecoder(static_cast<OggDecoder*>(decoder)); }

int AudioDecoder_SizeOgg(const AudioDecoder* decoder) {
    return decoder ? static_cast<const OggDecoder&>(*decoder).GetSize() : 0;
}
