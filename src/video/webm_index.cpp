#include "video/webm_index.h"

#include <algorithm>

#include <webm/callback.h>
#include <webm/reader.h>
#include <webm/webm_parser.h>

namespace {

using webm::Status;

constexpr Status DONE{Status::kOkCompleted};
constexpr uint64_t MAX_PICTURE_SIDE = 4096;
constexpr double NANOSECONDS_PER_MS = 1e6;
constexpr int64_t DEFAULT_PICTURE_TIME = 1000 / 30;
// A stamp further than this beyond the picture before it is damage, and would freeze the movie for that long.
constexpr int64_t MAX_PICTURE_TIME = 60'000;

class SpanReader final : public webm::Reader {
public:
    explicit SpanReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    Status Read(size_t wanted, uint8_t* buffer, uint64_t* got) override {
        const uint8_t* from = m_bytes.data() + m_position;
        const Status status = Skip(wanted, got);
        std::copy_n(from, *got, buffer);
        return status;
    }

    Status Skip(uint64_t wanted, uint64_t* got) override {
        *got = std::min<uint64_t>(wanted, m_bytes.size() - m_position);
        m_position += size_t(*got);
        return Status(*got == wanted ? Status::kOkCompleted : *got ? Status::kOkPartial : Status::kEndOfFile);
    }

    uint64_t Position() const override { return m_position; }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_position = 0;
};

class Indexer final : public webm::Callback {
public:
    Indexer(std::span<const uint8_t> file, WebmIndex& index) : m_file(file), m_index(index) {}

    int64_t PictureTime() const { return m_pictureTime; }

    Status OnElementBegin(const webm::ElementMetadata& element, webm::Action* action) override {
        *action = webm::Action::kRead;
        if (element.size == webm::kUnknownElementSize) return DONE;
        // The parser sets aside as much memory as an element claims to need.
        const auto body = Bytes(element.position + element.header_size, element.size);
        if (body.size() != element.size) return Status(Status::kElementOverflow);

        if (element.id == webm::Id::kBlockAdditional) {
            if (m_track == m_pictureTrack && !m_index.pictures.empty()) m_index.pictures.back().alpha = body;
            *action = webm::Action::kSkip;
        }
        return DONE;
    }

    Status OnInfo(const webm::ElementMetadata&, const webm::Info& info) override {
        m_msPerStamp = double(info.timecode_scale.value()) / NANOSECONDS_PER_MS;
        return DONE;
    }

    Status OnTrackEntry(const webm::ElementMetadata&, const webm::TrackEntry& track) override {
        const webm::Video& video = track.video.value();
        if (track.codec_id.value() == "V_VP8" && !m_pictureTrack) {
            const uint64_t width = video.pixel_width.value(), height = video.pixel_height.value();
            if (std::min(width, height) == 0 || std::max(width, height) > MAX_PICTURE_SIDE) {
                return Status(Status::kInvalidElementValue);
            }
            m_pictureTrack = track.track_number.value();
            m_index.width = int(width);
            m_index.height = int(height);
            m_pictureTime = int64_t(double(track.default_duration.value()) / NANOSECONDS_PER_MS);
        } else if (track.codec_id.value() == "A_VORBIS" && !m_soundTrack) {
            m_soundTrack = track.track_number.value();
            m_index.soundHeaders = track.codec_private.value();
        }
        return DONE;
    }

    Status OnClusterBegin(const webm::ElementMetadata&, const webm::Cluster& cluster, webm::Action* action) override {
        m_clusterStamp = double(cluster.timecode.value());
        *action = webm::Action::kRead;
        return DONE;
    }

    Status OnSimpleBlockBegin(const webm::ElementMetadata& element, const webm::SimpleBlock& block,
                              webm::Action* action) override {
        return OnBlockBegin(element, block, action);
    }

    Status OnBlockBegin(const webm::ElementMetadata&, const webm::Block& block, webm::Action* action) override {
        m_track = block.track_number;
        m_blockTime = int64_t(std::clamp((m_clusterStamp + block.timecode) * m_msPerStamp, 0.0, double(INT32_MAX)));
        *action = webm::Action::kRead;
        return DONE;
    }

    Status OnFrame(const webm::FrameMetadata& frame, webm::Reader* reader, uint64_t* remaining) override {
        const WebmPacket packet{m_blockTime, Bytes(frame.position, frame.size), {}};
        if (m_track == m_pictureTrack) m_index.pictures.push_back(packet);
        if (m_track == m_soundTrack) m_index.sound.push_back(packet);
        return Skip(reader, remaining);
    }

private:
    // Empty unless all of it lies in the file.
    std::span<const uint8_t> Bytes(uint64_t offset, uint64_t size) const {
        if (offset > m_file.size() || size > m_file.size() - offset) return {};
        return m_file.subspan(size_t(offset), size_t(size));
    }

    std::span<const uint8_t> m_file;
    WebmIndex& m_index;
    std::optional<uint64_t> m_pictureTrack;
    std::optional<uint64_t> m_soundTrack;
    int64_t m_pictureTime = 0;
    double m_msPerStamp = 1;
    double m_clusterStamp = 0;
    uint64_t m_track = 0;  // of the block being read
    int64_t m_blockTime = 0;
};

}  // namespace

std::optional<WebmIndex> WebmIndex::Read(std::span<const uint8_t> file) {
    WebmIndex index;
    Indexer indexer(file, index);
    SpanReader reader(file);
    if (!webm::WebmParser().Feed(&indexer, &reader).completed_ok() || index.pictures.empty()) return std::nullopt;

    int64_t previous = 0;
    int64_t pictureTime = DEFAULT_PICTURE_TIME;
    for (WebmPacket& picture : index.pictures) {
        if (picture.time - previous > MAX_PICTURE_TIME) return std::nullopt;
        if (picture.time > previous) pictureTime = picture.time - previous;
        previous = picture.time = std::max(picture.time, previous);
    }
    // The last picture stays for as long as the track says, or else as long as the one before it.
    if (indexer.PictureTime() > 0) pictureTime = std::min(indexer.PictureTime(), MAX_PICTURE_TIME);
    index.duration = previous + pictureTime;
    return index;
}
