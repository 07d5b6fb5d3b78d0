// Ogg Vorbis through vorbisfile, reading from memory.
#include "foundation/log.h"
#include "sound/audio_decoder.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace {

constexpr char MAGIC[] = {'O', 'g', 'g', 'S'};
constexpr int64_t MAX_FRAMES = int64_t{1} << 40;  // keeps the size in bytes well inside its type
constexpr size_t LARGEST_READ = 1 << 16;

class OggDecoder final : public AudioDecoder {
public:
    explicit OggDecoder(ByteSpan data) : m_data(data) {}
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;
    ~OggDecoder() override { Close(); }

    bool Open() {
        m_open = ov_open_callbacks(this, &m_file, nullptr, 0, {ReadData, SeekData, nullptr, TellData}) == 0;
        if (!m_open) return false;
        m_format = FormatOfLink(-1);
        const int64_t frames = ov_pcm_total(&m_file, -1);
        if (frames < 0 || frames > MAX_FRAMES) return false;
        m_size = frames * m_format.BytesPerFrame();
        return m_format.nChannels > 0;
    }

    size_t Read(std::span<uint8_t> destination) override {
        constexpr int BIG_ENDIAN_OUTPUT = std::endian::native == std::endian::big;
        constexpr int SIGNED_OUTPUT = 1;

        size_t written = 0;
        while (m_open && destination.size() - written >= m_format.BytesPerFrame()) {
            const auto wanted = static_cast<int>(std::min(destination.size() - written, LARGEST_READ));
            int link = 0;
            const long count = ov_read(&m_file, reinterpret_cast<char*>(&destination[written]), wanted,
                                       BIG_ENDIAN_OUTPUT, sizeof(int16_t), SIGNED_OUTPUT, &link);
            if (count == 0) break;
            if (count < 0 || FormatOfLink(link) != m_format) {
                Log("Damaged Ogg Vorbis sound data");
                Close();
                break;
            }
            written += static_cast<size_t>(count);
        }
        return written;
    }

private:
    void Close() {
        if (m_open) ov_clear(&m_file);
        m_open = false;
    }

    PcmFormat FormatOfLink(int link) {
        const vorbis_info* info = ov_info(&m_file, link);
        if (!info) return {};
        return {static_cast<uint16_t>(info->channels), static_cast<uint32_t>(info->rate)};
    }

    static size_t ReadData(void* destination, size_t size, size_t count, void* source) {
        auto& self = *static_cast<OggDecoder*>(source);
        count = std::min(count, (self.m_data.size() - self.m_position) / size);
        std::copy_n(self.m_data.data() + self.m_position, count * size, static_cast<uint8_t*>(destination));
        self.m_position += count * size;
        return count;
    }

    static int SeekData(void* source, ogg_int64_t offset, int whence) {
        auto& self = *static_cast<OggDecoder*>(source);
        const auto size = static_cast<int64_t>(self.m_data.size());
        const int64_t base = whence == SEEK_END ? size : whence == SEEK_CUR ? static_cast<int64_t>(self.m_position) : 0;
        if (offset < -base || offset > size - base) return -1;
        self.m_position = static_cast<size_t>(base + offset);
        return 0;
    }

    static long TellData(void* source) { return static_cast<long>(static_cast<OggDecoder*>(source)->m_position); }

    ByteSpan m_data;
    size_t m_position = 0;
    OggVorbis_File m_file{};
    bool m_open = false;
};

}  // namespace

bool IsOggData(ByteSpan data) {
    return data.size() >= sizeof MAGIC && std::memcmp(data.data(), MAGIC, sizeof MAGIC) == 0;
}

std::unique_ptr<AudioDecoder> Create_AudioDecoderOgg(ByteSpan ogg) {
    auto decoder = std::make_unique<OggDecoder>(ogg);
    if (!decoder->Open()) return nullptr;
    return decoder;
}
