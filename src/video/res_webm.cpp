#include "video/res_webm.h"

#include <algorithm>

#include "foundation/clock.h"
#include "foundation/log.h"
#include "video/draw.h"
#include "video/webm_codecs.h"
#include "video/webm_index.h"

namespace {

// How far the sound is decoded ahead, in milliseconds. A movie that falls further behind than this has run out of
// sound, so it goes on from where it stood instead of hurrying after the clock.
constexpr int64_t SOUND_LEAD = 500;

CResWebm::SpeakerFactory g_speakerFactory = nullptr;

}  // namespace

struct CResWebm::Playback {
    explicit Playback(WebmIndex movie) : index(std::move(movie)), colour(Size()) {}
    ~Playback() { DrawDeleteTexture(texture); }

    CSize Size() const { return {index.width, index.height}; }
    int64_t Time() const { return start ? int32_t(ClockMilliseconds() - *start) : 0; }
    bool ShowsLastPicture() const { return nextPicture == index.pictures.size(); }
    int64_t NextDue() const { return ShowsLastPicture() ? index.duration : index.pictures[nextPicture].time; }
    bool IsPictureDue(int64_t time, bool looping) const {
        return NextDue() <= time && (looping || !ShowsLastPicture());
    }

    void Begin(float volume) {
        start = ClockMilliseconds() - uint32_t(NextDue());
        if (sound && g_speakerFactory) speaker = g_speakerFactory(sound->Channels(), sound->SamplesPerSecond());
        if (speaker) speaker->SetVolume(volume);
    }

    void Rewind() {
        *start += uint32_t(index.duration);
        nextPicture = nextSound = 0;
        if (sound) sound->Rewind();
    }

    bool DecodePicture() {
        const WebmPacket& packet = index.pictures[nextPicture++];
        if (!packet.alpha.empty() && !alpha) alpha.emplace(Size());
        if (alpha) alpha->Decode(packet.alpha);
        return colour.Decode(packet.data);
    }

    void Upload() {
        const Vp8Decoder::Picture* picture = colour.GetPicture();
        if (!picture) return;
        const Vp8Decoder::Picture* opacity = alpha && withAlpha ? alpha->GetPicture() : nullptr;
        if (!DrawIsTexture(texture)) texture = DrawGenTexture(DrawFilter::Linear);
        DrawSetYuvTexture(texture, Size(), picture->y, picture->u, picture->v, opacity ? opacity->y : DrawPlane{});
        uploaded = true;
    }

    void FeedSpeaker() {
        if (!speaker) return;
        std::vector<int16_t> samples;
        for (; nextSound < index.sound.size() && index.sound[nextSound].time < Time() + SOUND_LEAD; ++nextSound) {
            sound->Decode(index.sound[nextSound].data, samples);
        }
        if (!samples.empty()) speaker->Queue(samples);
    }

    WebmIndex index;
    Vp8Decoder colour;
    std::optional<Vp8Decoder> alpha;
    std::unique_ptr<VorbisPacketDecoder> sound;
    std::unique_ptr<MovieSpeaker> speaker;
    std::optional<uint32_t> start;  // the clock at the movie's time 0
    size_t nextPicture = 0;
    size_t nextSound = 0;
    bool overran = false;  // the last Update took until the next picture was due
    bool damageLogged = false;
    int texture = 0;
    bool uploaded = false;
    bool withAlpha = false;
};

void CResWebm::SetSpeakerFactory(SpeakerFactory factory) { g_speakerFactory = factory; }

CResWebm::CResWebm() = default;
CResWebm::~CResWebm() = default;

bool CResWebm::Parse(std::span<uint8_t> data) {
    std::optional<WebmIndex> index = WebmIndex::Read(data);
    if (!index || !Vp8Decoder({index->width, index->height}).Decode(index->pictures.front().data)) return false;

    m_playback = std::make_unique<Playback>(std::move(*index));
    if (m_playback->index.soundHeaders.empty()) return true;
    m_playback->sound = VorbisPacketDecoder::Open(m_playback->index.soundHeaders);
    if (!m_playback->sound) Log("The sound of movie %s is damaged", GetFileName().c_str());
    return true;
}

void CResWebm::Dump() {
    m_playback = nullptr;
    m_settings = {};
    CRes::Dump();
}

bool CResWebm::Update() {
    if (!m_playback) return false;
    Playback& playback = *m_playback;
    // A machine that decodes more slowly than the movie runs must still get to draw it.
    if (std::exchange(playback.overran, false)) return false;

    if (!playback.start) playback.Begin(m_settings.volume);
    const int64_t lag = playback.Time() - playback.NextDue();
    if (lag > SOUND_LEAD) *playback.start += uint32_t(lag);

    const uint32_t now = ClockMilliseconds();
    bool decoded = false;
    for (; playback.IsPictureDue(int32_t(now - *playback.start), m_settings.looping); decoded = true) {
        if (playback.ShowsLastPicture()) playback.Rewind();
        if (!playback.DecodePicture() && !std::exchange(playback.damageLogged, true)) {
            Log("Picture %d of movie %s is damaged", GetFrame(), GetFileName().c_str());
        }
    }
    playback.FeedSpeaker();
    if (decoded) playback.uploaded = false;
    playback.overran = decoded && playback.IsPictureDue(playback.Time(), m_settings.looping);
    return decoded;
}

bool CResWebm::Complete() const {
    return !m_playback || (!m_settings.looping && m_playback->ShowsLastPicture() && GetFrameWaitTime() <= 0);
}

int CResWebm::GetFrame() const { return m_playback ? std::max(0, int(m_playback->nextPicture) - 1) : 0; }

int CResWebm::GetFrameWaitTime() const {
    return m_playback && m_playback->start ? int(m_playback->NextDue() - m_playback->Time()) : 0;
}

CSize CResWebm::GetSize() const { return m_playback ? m_playback->Size() : CSize{}; }

void CResWebm::SetTiling(float scaleX, float scaleY) {
    m_settings.tiled = true;
    m_settings.scaleX = scaleX;
    m_settings.scaleY = scaleY;
}

void CResWebm::SetVolume(float volume) {
    m_settings.volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_playback && m_playback->speaker) m_playback->speaker->SetVolume(m_settings.volume);
}

void CResWebm::Render() const {
    if (!m_playback) return;
    Playback& playback = *m_playback;
    const bool withAlpha = m_settings.transparency != OPAQUE_MOVIE;
    if (std::exchange(playback.withAlpha, withAlpha) != withAlpha || !playback.uploaded ||
        !DrawIsTexture(playback.texture)) {
        playback.Upload();
    }
    if (!DrawIsTexture(playback.texture)) return;

    const DrawStateScope state;
    DrawAlphaBlending();
    if (m_settings.transparency == ALPHA_ADDED) DrawBlendFunc(DrawBlend::SrcAlpha, DrawBlend::One);
    DrawColor(OPAQUE_WHITE);
    DrawColorTone(m_settings.grey ? DrawTone::Grey : DrawTone::None);
    DrawEnable(DrawFeature::Texture);
    DrawSetTextureRepeat(playback.texture, m_settings.tiled);
    DrawBindTexture(playback.texture);

    const CRect& rect = m_settings.rect;
    const float texelsX =
        float(playback.index.width) * (m_settings.tiled ? float(rect.Width()) * m_settings.scaleX : 1);
    const float texelsY =
        float(playback.index.height) * (m_settings.tiled ? float(rect.Height()) * m_settings.scaleY : 1);
    DrawBegin(DrawMode::TriangleStrip);
    for (const bool bottom : {false, true}) {
        for (const bool right : {false, true}) {
            DrawTexCoord(right ? texelsX : 0, bottom ? texelsY : 0);
            DrawVertex(float(right ? rect.right : rect.left), float(bottom ? rect.bottom : rect.top));
        }
    }
    DrawEnd();
}
